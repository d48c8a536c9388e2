#include "Funcoes/Frete.h"

#include <cmath>
#include <map>

#include "Banco.h"
#include "Funcoes/Login.h"
#include "Negocio.h"

namespace Funcoes {

using namespace negocio;

namespace {

// The columns of a price band used here.
const char* const kColunas[] = {"REGIAO", "TP_FAIXA", "PESO_INI", "PRECO", "PRECO_TON", "PRECO_EXC", "FRETE_MIN", "TAXA", "PEDAGIO", "GRIS", "GRIS_MIN", "AD_VALOR", "AD_VALOR_MIN", "AD_VALOR_NF", "TRF", "TRF_MIN", "TDE", "TDE_MIN", "TADM", "SUFRAMA", "SEFAZ", "TP_ICMS", "TRT", "TRT_MIN"};

vcl::Variant Primeiro(const bd::Resultado& r) { return r.Vazio() ? vcl::Variant() : r.Linhas[0][0]; }

String ListaColunas() {
  String r;
  for (const char* c : kColunas) r += (r.empty() ? "TABPRE_TRAN." : ", TABPRE_TRAN.") + String(c);
  return r;
}

double Arredonda(double v, const char* padrao) { return vcl::StrToFloatDef(vcl::FormatFloat(padrao, v), 0); }

// x% of the value, raised to the minimum.
double Percentual(double perc, double minimo, double valor) { return std::max(perc * valor / 100, minimo); }

}  // namespace

double ValorFrete(const String& CodCli, const String& CodTran, double Valor, double Peso, double Cubagem,
                  const String& Cep) {
  TVXDatabase& db = DadosFuncoes().Database();
  String destino = Cep;
  if (destino.empty())
    destino = Txt(Primeiro(bd::Abre(db, "SELECT CEP_ENT FROM " + DBLocal("ENTIDADE") + " WHERE CODCLI = :C",
                                    {{"C", CodCli}}, 1)));

  const String cidade = Txt(
      Primeiro(bd::Abre(db, "SELECT COD_CID FROM " + DBLocal("CADCEP") + " WHERE CEP = :C", {{"C", destino}}, 1)));
  double aliquota = 0;
  if (!cidade.empty()) {
    const String estado = Txt(Primeiro(
        bd::Abre(db, "SELECT COD_EST FROM " + DBLocal("CIDADE") + " WHERE COD_CID = :C", {{"C", cidade}}, 1)));
    if (!estado.empty())
      aliquota = Num(Primeiro(
          bd::Abre(db, "SELECT ALIQUOTA FROM " + DBLocal("TABUF") + " WHERE SIGLA_EST = :E", {{"E", estado}}, 1)));
  }

  String transp = CodTran;
  const String matriz =
      Txt(Primeiro(bd::Abre(db, "SELECT CODTRAN FROM " + DBLocal("TABTRAN") + " WHERE CODIGO = :C", {{"C", CodTran}}, 1)));
  if (!matriz.empty()) transp = matriz;

  const String tabela = DBLocal("TABPRE_TRAN");
  // Of several matching bands the one of the lowest kind, start and region is taken.
  auto faixa = bd::Abre(
      db,
      "SELECT " + ListaColunas() + " FROM " + tabela + " TABPRE_TRAN INNER JOIN " + DBLocal("TRANS_REGIAO") +
          " TRANS_REGIAO ON (TABPRE_TRAN.CODTRAN = TRANS_REGIAO.CODTRAN"
          "   AND TABPRE_TRAN.REGIAO = TRANS_REGIAO.TABELA"
          "   AND TRANS_REGIAO.CEP <= :CEP1"
          "   AND TRANS_REGIAO.CEP_FIM >= :CEP2)"
          " WHERE TABPRE_TRAN.CODTRAN = :T"
          " AND ((VALOR_DE <= :V1 AND VALOR_ATE >= :V2)"
          "      OR (COALESCE(VALOR_DE,0) = 0 AND COALESCE(VALOR_ATE,0) = 0))"
          " AND ((TABPRE_TRAN.PESO_INI <= :P1 AND TABPRE_TRAN.PESO_FIM >= :P2 AND TABPRE_TRAN.TP_FAIXA = 'P')"
          "   OR (TABPRE_TRAN.PESO_INI <= :V3 AND TABPRE_TRAN.PESO_FIM >= :V4 AND TABPRE_TRAN.TP_FAIXA = 'V')"
          "   OR (TABPRE_TRAN.PESO_INI <= :C1 AND TABPRE_TRAN.PESO_FIM >= :C2 AND TABPRE_TRAN.TP_FAIXA = 'C'))"
          " ORDER BY TABPRE_TRAN.TP_FAIXA, TABPRE_TRAN.PESO_INI, TABPRE_TRAN.REGIAO",
      {{"CEP1", destino}, {"CEP2", destino}, {"T", transp}, {"V1", Valor}, {"V2", Valor}, {"P1", Peso}, {"P2", Peso},
       {"V3", Valor}, {"V4", Valor}, {"C1", Cubagem}, {"C2", Cubagem}}, 1);

  std::map<String, vcl::Variant> f;
  if (!faixa.Vazio())
    for (size_t i = 0; i < std::size(kColunas); ++i) f[kColunas[i]] = faixa.Linhas[0][i];
  auto n = [&](const char* c) {
    auto it = f.find(c);
    return it == f.end() ? 0.0 : Num(it->second);
  };
  auto t = [&](const char* c) {
    auto it = f.find(c);
    return it == f.end() ? String() : Txt(it->second);
  };

  const double limite = Num(Primeiro(bd::Abre(
      db, "SELECT MAX(PESO_INI) AS LIMITE FROM " + tabela + " WHERE CODTRAN = :T AND REGIAO = :R AND TP_FAIXA IN ('P','C')",
      {{"T", transp}, {"R", t("REGIAO")}}, 1)));

  const double gris = Percentual(n("GRIS"), n("GRIS_MIN"), Valor);
  const double adValorNF = Arredonda(n("AD_VALOR_NF"), "0.00");
  const double adValor = (adValorNF == 0 || Valor >= adValorNF) ? Percentual(n("AD_VALOR"), n("AD_VALOR_MIN"), Valor) : 0;
  const double trf = Percentual(n("TRF"), n("TRF_MIN"), Valor);
  const double tde = Percentual(n("TDE"), n("TDE_MIN"), Valor);
  const double adm = n("TADM") * Valor / 100;

  const double pedagio = std::max(n("PEDAGIO") * std::ceil(Peso / 100), n("PEDAGIO"));

  const String tipo = t("TP_FAIXA");
  const double precoExc = Arredonda(n("PRECO_EXC"), "0.0000");
  double frete = 0;
  if ((tipo == "P" || tipo == "C") && n("PESO_INI") == limite && precoExc > 0) {
    const double excesso = (tipo == "C" ? Cubagem : Peso) - limite;
    if (n("PRECO_TON") > 0) frete = n("PRECO_TON") * limite / 1000 + excesso * precoExc + n("PRECO");
    else if (n("PRECO") > 0) frete = n("PRECO") + excesso * precoExc;
  } else if (n("PRECO_TON") > 0) {
    frete = n("PRECO_TON") * Peso / 1000 + n("PRECO");
  } else if (n("PRECO") > 0) {
    frete = n("PRECO");
  }
  frete = std::max(frete, n("FRETE_MIN"));

  double total = n("TAXA") + frete + pedagio + gris + adValor + n("SUFRAMA") + n("SEFAZ") + trf + tde + adm;
  if (t("TP_ICMS") != "N") {
    if (aliquota >= 100)
      throw vcl::EZeroDivide("Alíquota de ICMS do destino inválida para o cálculo do frete: " +
                             vcl::FloatToStr(aliquota) + ".");
    total = total / ((100 - aliquota) / 100);
  }
  return total + Percentual(n("TRT"), n("TRT_MIN"), total);
}

}  // namespace Funcoes
