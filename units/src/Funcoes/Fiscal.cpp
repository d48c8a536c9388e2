#include "Funcoes/Fiscal.h"

#include <cmath>
#include <map>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"

namespace Funcoes {

using namespace negocio;

bool ValidaNatureza(const String& cliente, const String& natureza) {
  TVXDatabase& db = DadosFuncoes().Database();
  auto e = bd::Abre(db,
                    "SELECT CIDADE.COD_EST FROM " + DBLocal("ENTIDADE") + " ENTIDADE LEFT JOIN " + DBLocal("CADCEP") +
                        " CADCEP ON (ENTIDADE.CEP = CADCEP.CEP) LEFT JOIN " + DBLocal("CIDADE") +
                        " CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) WHERE ENTIDADE.CODCLI = :C",
                    {{"C", cliente}}, 1);
  const String estado = e.Vazio() ? String() : Txt(e.Linhas[0][0]);
  auto n = bd::Abre(db, "SELECT CFOP FROM " + DBLocal("NATUREZA") + " WHERE NATUREZA = :N", {{"N", natureza}}, 1);
  String cfop = n.Vazio() ? String() : Txt(n.Linhas[0][0]);
  if (cfop.empty()) cfop = natureza;
  const char inicio = cfop.empty() ? ' ' : cfop[0];
  if (CampoEmpresa(db, "EMP_ESTADO") != estado) return inicio != '1' && inicio != '5';
  return inicio != '2' && inicio != '3' && inicio != '6';
}

String TrocaCST(const String& tipo, const String& cst) {
  if (vcl::Trim(cst).empty()) return cst;
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT COD_ENT FROM " + DBLocal("TABTRI") + " WHERE TIPO = :T AND CODIGO = :C",
                    {{"T", tipo}, {"C", cst}}, 1);
  const String ent = r.Vazio() ? String() : Txt(r.Linhas[0][0]);
  return ent.empty() ? cst : ent;
}

bool ValidaTransportadora(const String& transportadora) {
  return !bd::Abre(DadosFuncoes().Database(),
                   "SELECT CODIGO, ATIVO FROM " + DBLocal("TABTRAN") +
                       " WHERE CODIGO = :C AND COALESCE(ATIVO,'S') <> 'N'",
                   {{"C", transportadora}}, 1)
              .Vazio();
}

bool ValidaCertificados(const String& produto, const String& cliente, vcl::TDateTime data, String& mensagem,
                        const String& tipo) {
  mensagem.clear();
  TVXDatabase& db = DadosFuncoes().Database();
  auto exigidos = bd::Abre(db,
                           "SELECT CERT.CODCERT, CERT.DESCRICAO FROM " + DBLocal("PRODUTO") + " PROD INNER JOIN " +
                               DBLocal("MARCA_CERT") + " MARCA_CERT ON (PROD.MARCA = MARCA_CERT.MARCA) INNER JOIN " +
                               DBLocal("CERTIFICADOS") + " CERT ON (MARCA_CERT.CODCERT = CERT.CODCERT)"
                               " WHERE PROD.CODIGO = :P AND CERT.TIPO = :T",
                           {{"P", produto}, {"T", tipo}});
  if (exigidos.Vazio()) return true;
  auto tidos = bd::Abre(db,
                        "SELECT ENT_CERT.CODCERT, ENT_CERT.DT_VALIDADE FROM " + DBLocal("ENTIDADE_CERT") +
                            " ENT_CERT WHERE ENT_CERT.CODCLI = :C",
                        {{"C", cliente}});
  std::map<String, vcl::Variant> validade;
  for (auto& l : tidos.Linhas) validade.emplace(Txt(l[0]), l[1]);
  bool ok = true;
  const double dia = std::floor(data);
  for (auto& l : exigidos.Linhas) {
    auto it = validade.find(Txt(l[0]));
    const String descricao = l[1].IsNull() ? String() : l[1].AsString();
    if (it == validade.end()) {
      ok = false;
      mensagem += "\r  " + descricao + " - Inexistente";
    } else if (it->second.IsNull() || std::floor(it->second.AsDateTime()) < dia) {
      ok = false;
      mensagem += "\r  " + descricao + " - Vencido";
    }
  }
  return ok;
}

}  // namespace Funcoes
