#include "FuncaoFat/Fci.h"

#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Parametros.h"

namespace FuncaoFat {

using namespace Funcoes;
using namespace Funcoes::negocio;

namespace {

bool FormaDeFci(const String& n) {
  if (n.size() != 36) return false;
  for (size_t p : {8, 13, 18, 23})
    if (n[p] != '-') return false;
  return true;
}

}  // namespace

String BuscaNrFCI(const String& Tipo, const String& Codigo, const String& Origem, const String& UF,
                  double& Percentual) {
  Percentual = 0;
  TVXDatabase& db = DadosFuncoes().Database();
  if (UF == CampoEmpresa(db, "EMP_ESTADO") || vcl::Trim(BuscaParametro("FAT", 130)) != "S") return {};
  if (Origem.empty() || String("3458").find(Origem[0]) == String::npos) return {};
  const String t = DBLocal("NOTA_FCI");
  auto r = bd::Abre(db,
                    "SELECT NRFCI, PCFCI FROM " + t + " F WHERE F.TIPO = :T AND F.CODIGO = :C AND F.NRANO_MES ="
                    " (SELECT MAX(F2.NRANO_MES) FROM " + t + " F2 WHERE F2.TIPO = :T2 AND F2.CODIGO = :C2"
                    " AND F2.NRFCI IS NOT NULL)",
                    {{"T", Tipo}, {"C", Codigo}, {"T2", Tipo}, {"C2", Codigo}}, 1);
  if (r.Vazio()) return {};
  const String numero = Txt(r.Linhas[0][0]);
  if (!FormaDeFci(numero)) return {};
  Percentual = Num(r.Linhas[0][1]);
  return numero;
}

}  // namespace FuncaoFat
