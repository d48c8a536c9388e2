#include "Funcoes/Custos.h"

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"
#include "VXDatabase.h"

namespace Funcoes {

using namespace negocio;

double GeraPreco(const String& Numero, const String&, const String& Setor, const String& Parte, const String&,
                 const String& Cor, const String& Tam, double) {
  TVXDatabase& db = DadosFuncoes().Database();
  const String fluxo = DBLocal("FLUXO");
  auto anteriores = bd::Abre(
      db,
      "SELECT FL.ORDEM, F3.OP, F3.PARTE, MAX(F3.UNITARIO) FROM " + DBLocal("FACCAO3") + " F3 LEFT JOIN " +
          DBLocal("FACCAO") + " F ON F.NUMERO = F3.NUMERO AND F3.ID_ANT = F.IDENTIFICADOR LEFT JOIN " + fluxo +
          " FL ON F.FLUXO = FL.CODIGO AND F3.OP = FL.SETOR WHERE F3.NUMERO = :N AND F3.PARTE = :P AND FL.ORDEM < "
          "(SELECT MIN(FL2.ORDEM) FROM " + fluxo + " FL2 WHERE FL2.CODIGO = FL.CODIGO AND FL2.SETOR = :S) "
          "GROUP BY FL.ORDEM, F3.OP, F3.PARTE",
      {{"N", Numero}, {"P", Parte}, {"S", Setor}});
  double p = 0;
  for (auto& l : anteriores.Linhas) p += Num(l[3]);
  const double pis = vcl::StrToFloatDef(CampoEmpresa(db, "EMP_PIS"), 0);
  const double cofins = vcl::StrToFloatDef(CampoEmpresa(db, "EMP_COFINS"), 0);
  p = p - pis * p / 100 - cofins * p / 100;

  String faixa = "'*'";
  for (int i = 1; i <= 24; ++i) faixa += " || COALESCE(X.TAM" + String(i < 10 ? "0" : "") + vcl::IntToStr(i) + ", '') || '*'";
  auto material = bd::Abre(db,
                           "SELECT SUM(O.CUSTO * O.CONSUMO) FROM " + DBLocal("PCPFTOF") + " O LEFT JOIN " +
                               DBLocal("PCPFAIXA") + " X ON X.FAIXA = O.FAIXA WHERE O.NUMERO = :N AND O.COR = :C "
                               "AND O.PARTE = :P AND O.SETOR IN (SELECT F.OP FROM " + DBLocal("FACCAO") +
                               " F WHERE F.NUMERO = :N2) AND CAST(" + faixa + " AS VARCHAR(150)) LIKE :T",
                           {{"N", Numero}, {"C", Cor}, {"P", Parte}, {"N2", Numero}, {"T", "%*" + Tam + "*%"}});
  const double c = material.Vazio() ? 0 : Num(material.Linhas[0][0]);
  return c + p;
}

double CustoFormacaoPreco(const String& Artigo, const String& CodCli) {
  auto r = bd::Abre(DadosFuncoes().Database(),
                    "SELECT SUM(CAST(QUANTIDADE * CUSTO AS NUMERIC(12,4))) FROM " + DBLocal("PRECO_ITEN") +
                        " WHERE ARTIGO = :A AND CODCLI = :C",
                    {{"A", Artigo}, {"C", CodCli}});
  return r.Vazio() ? 0 : Num(r.Linhas[0][0]);
}

}  // namespace Funcoes
