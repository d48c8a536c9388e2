#include "FuncaoFat/Icms.h"

#include "FuncaoFat/Comum.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"

namespace FuncaoFat {

using namespace Funcoes;
using namespace Funcoes::negocio;
using detalhe::Arredonda2;
using detalhe::Arredonda2C;

namespace {

// The customer joined to the state of its postal code's city.
const char* const kClienteEstado =
    " FROM {ENTIDADE} E"
    " INNER JOIN {CADCEP} C ON (C.CEP = E.CEP)"
    " INNER JOIN {CIDADE} CI ON (CI.COD_CID = C.COD_CID)"
    " INNER JOIN {TABUF} U ON (U.SIGLA_EST = CI.COD_EST)";

// Columns of a rule row read by the functions below, in this order.
enum Coluna {
  cReducao, cNatureza, cTabTrib, cDestaca, cModo, cAliqInt, cAliqST, cRedST, cPercFCP,
  cUfFCP, cUfAliquota, cUfAliqInt, cClienteST, cEstado
};

// The first rule of the customer's state for the classification, operation type and modes.
bd::Resultado Regra(const String& claFis, const String& codCli, const String& tpOper, const String& modos) {
  const String tp = vcl::Trim(tpOper).empty() ? String("V") : tpOper;
  return bd::Abre(DadosFuncoes().Database(),
                  DBLocal_SQL("SELECT R.REDUCAO, R.NATUREZA, R.TABTRIB, R.DESTACA_IMP, R.MOD_CALC, R.ALIQ_INT,"
                              " R.ALIQ_ST, R.RED_ST, R.PERC_FCP, U.PERC_FCP, U.ALIQUOTA, U.ALIQ_INT, E.ALIQ_ST,"
                              " CI.COD_EST" +
                              String(kClienteEstado) +
                              " INNER JOIN {REDUCAO} R ON (R.TABFIS = :TABFIS AND R.ESTADO = CI.COD_EST"
                              " AND R.TIPO = E.TIPO AND R.TRIBUTACAO = E.SIMPLES)"
                              " WHERE E.CODCLI = :CODCLI AND R.TP_OPER = :TP AND " + modos +
                              " ORDER BY R.MOD_CALC"),
                  {{"TABFIS", claFis}, {"CODCLI", codCli}, {"TP", tp}}, 1);
}

void Impoe(const std::vector<vcl::Variant>& r, String& natureza, String& tabTrib, String& destaca) {
  if (!Txt(r[cNatureza]).empty()) natureza = Txt(r[cNatureza]);
  if (!Txt(r[cTabTrib]).empty()) tabTrib = Txt(r[cTabTrib]);
  if (!Txt(r[cDestaca]).empty()) destaca = Txt(r[cDestaca]);
}

double Percentual(const String& modo, const String& claFis, const String& codCli, const String& tpOper,
                  String& natureza, String& tabTrib, String& destaca) {
  auto r = Regra(claFis, codCli, tpOper, "R.MOD_CALC = '" + modo + "'");
  if (r.Vazio()) return 0;
  Impoe(r.Linhas[0], natureza, tabTrib, destaca);
  return Num(r.Linhas[0][cReducao]);
}

// The first positive of the rule's value and the state's.
double RegraOuEstado(double regra, double estado) { return regra > 0 ? regra : estado; }

}  // namespace

double ReducaoICMS(const String& ClaFis, const String& CodCli, const String& TpOper, String& Natureza,
                   String& TabTrib, String& DestacaImp) {
  return Percentual("9", ClaFis, CodCli, TpOper, Natureza, TabTrib, DestacaImp);
}

double DiferimentoICMS(const String& ClaFis, const String& CodCli, const String& TpOper, String& Natureza,
                       String& TabTrib, String& DestacaImp) {
  return Percentual("8", ClaFis, CodCli, TpOper, Natureza, TabTrib, DestacaImp);
}

double ICMSSubstituicaoTributaria(const String& ClaFis, const String& CodCli, const String& TpOper, double BaseICMS,
                                  double AliqICMS, double Qtde, double& BaseST, double& MargemST, double& ValorFCPST,
                                  String& Natureza, String& TabTrib, String& DestacaImp) {
  ValorFCPST = 0;
  auto rr = Regra(ClaFis, CodCli, TpOper, "(R.MOD_CALC <= '5' OR R.MOD_CALC IS NULL)");
  if (rr.Vazio()) return 0;
  const auto& r = rr.Linhas[0];
  Impoe(r, Natureza, TabTrib, DestacaImp);

  const double fcp = RegraOuEstado(Num(r[cPercFCP]), Num(r[cUfFCP]));
  String modo = Txt(r[cModo]);
  if (modo.empty()) modo = "0";
  const double margemRegra = Num(r[cReducao]);
  const double internaEstado = Num(r[cUfAliqInt]);
  const double interna = RegraOuEstado(Num(r[cAliqInt]), internaEstado);
  const double fatorCliente = Num(r[cClienteST]);

  double resultado = 0;
  if (fatorCliente > 0) {
    if (internaEstado == 0)
      throw vcl::EZeroDivide("Alíquota interna do estado " + Txt(r[cEstado]) +
                             " não cadastrada: não é possível calcular a base do ICMS ST.");
    const double proprio = Arredonda2(BaseICMS * AliqICMS / 100);
    const double st = Arredonda2(fatorCliente * BaseST);
    BaseST = (st + proprio) / (internaEstado / 100);
    MargemST = fatorCliente * 100;
    resultado = st;
  } else if (modo == "0" || modo == "4") {
    const double aliqPropria = RegraOuEstado(Num(r[cAliqST]), AliqICMS);
    BaseST = Arredonda2((1 + margemRegra) * BaseST);
    const double reducaoST = Num(r[cRedST]);
    if (reducaoST > 0) BaseST -= BaseST * reducaoST / 100;
    const double impostoST = Arredonda2(interna * BaseST / 100);
    MargemST = margemRegra * 100;
    resultado = impostoST - Arredonda2(BaseICMS * aliqPropria / 100);
  } else if (modo == "5") {
    const double aliqPropria = AliqICMS == 0 ? Num(r[cUfAliquota]) : AliqICMS;
    const double bruta = margemRegra * Qtde;
    const double impostoST = Arredonda2(bruta * interna / 100);
    const double proprio = Arredonda2(BaseST * aliqPropria / 100);
    // No margin can be expressed over an empty base.
    MargemST = BaseST != 0 ? (bruta / BaseST - 1) * 100 : 0;
    BaseST = Arredonda2(bruta);
    resultado = impostoST - proprio;
  }
  if (fcp > 0 && resultado > 0) ValorFCPST = Arredonda2(fcp * BaseST / 100);
  return resultado;
}

double ICMSDIFAL(const String& Natureza, const String& CodCli, const String& ClaFis, double AliqICMS, double Base,
                 double PercRed, double& ValorFCP, double& ValorDIFAL, double& BaseDIFAL, double& Regra,
                 vcl::TDateTime, bool) {
  ValorFCP = 0;
  BaseDIFAL = 0;
  Regra = 0;
  TVXDatabase& db = DadosFuncoes().Database();
  auto nat = bd::Abre(db, "SELECT CONS_FINAL, TIPO, CFOP FROM " + DBLocal("NATUREZA") + " WHERE NATUREZA = :N",
                      {{"N", Natureza}}, 1);
  const String consFinal = nat.Vazio() ? String() : Txt(nat.Linhas[0][0]);
  const String tipoNat = nat.Vazio() ? String() : Txt(nat.Linhas[0][1]);
  String operacao = nat.Vazio() ? String() : Txt(nat.Linhas[0][2]);
  if (operacao.empty()) operacao = vcl::Trim(Natureza);
  if (operacao.empty() || (operacao[0] != '2' && operacao[0] != '6') || consFinal != "S" || tipoNat == "R")
    return 0;

  auto cli = bd::Abre(db,
                      DBLocal_SQL("SELECT CI.COD_EST, U.ALIQUOTA, U.ALIQ_INT, U.PERC_FCP, E.TIPO, E.SIMPLES" +
                                  String(kClienteEstado) + " WHERE E.CODCLI = :C"),
                      {{"C", CodCli}}, 1);
  if (cli.Vazio()) return 0;
  const auto& c = cli.Linhas[0];
  const String uf = Txt(c[0]);
  auto regra = bd::Abre(db,
                        "SELECT MOD_CALC, REDUCAO, ALIQ_ST, ALIQ_INT, PERC_FCP FROM " + DBLocal("REDUCAO") +
                            " WHERE TABFIS = :F AND ESTADO = :E AND TIPO = :T AND TRIBUTACAO = :S AND TP_OPER = :O"
                            " AND MOD_CALC IN ('6','7') ORDER BY MOD_CALC",
                        {{"F", ClaFis}, {"E", uf}, {"T", Txt(c[4])}, {"S", Txt(c[5])}, {"O", tipoNat}}, 1);
  const bool temRegra = !regra.Vazio();
  auto daRegra = [&](int i) { return temRegra ? Num(regra.Linhas[0][size_t(i)]) : 0.0; };
  const double l = RegraOuEstado(daRegra(2), Num(c[1]));
  const double h = RegraOuEstado(daRegra(3), Num(c[2]));
  const double g = RegraOuEstado(daRegra(4), Num(c[3]));

  const double proprio = Arredonda2C(Base * AliqICMS / 100);
  double base = Base;
  if (temRegra && Txt(regra.Linhas[0][0]) == "7") {
    if (h >= 100)
      throw vcl::EZeroDivide("Alíquota interna do estado " + uf + " inválida para a base dupla do DIFAL: " +
                             vcl::FloatToStr(h) + "%.");
    base = (Base - Base * l / 100) / ((100 - h) / 100);
    Regra = daRegra(1);
  }
  BaseDIFAL = base;

  double diferenca;
  if (CampoEmpresa(db, "EMP_REGIME_TRIB") == "1") {
    diferenca = base * h / 100 - Base * l / 100;
  } else {
    diferenca = base * h / 100 - proprio;
    const String ufEmpresa = CampoEmpresa(db, "EMP_ESTADO");
    auto red = bd::Abre(db,
                        "SELECT REDUCAO FROM " + DBLocal("REDUCAO") +
                            " WHERE TABFIS = :F AND ESTADO = :E AND TIPO = '2' AND TRIBUTACAO = 'N'"
                            " AND TP_OPER = 'V' AND MOD_CALC = '9'",
                        {{"F", ClaFis}, {"E", ufEmpresa}}, 1);
    const double r = red.Vazio() ? 0 : Num(red.Linhas[0][0]);
    if (r > 0) {
      // The item's unreduced base cannot be recovered from a fully reduced one.
      const double reduzida = PercRed < 100 ? (100 - r) * base / (100 - PercRed) : 0;
      auto uf2 = bd::Abre(db, "SELECT ALIQUOTA FROM " + DBLocal("TABUF") + " WHERE SIGLA_EST = :E",
                          {{"E", ufEmpresa}}, 1);
      const double aliqEmpresa = uf2.Vazio() || uf2.Linhas[0][0].IsNull() ? 1 : Num(uf2.Linhas[0][0]);
      diferenca = aliqEmpresa * reduzida / 100 - proprio;
    }
  }
  if (diferenca <= 0) diferenca = 0;
  ValorDIFAL = Arredonda2(diferenca);
  ValorFCP = Arredonda2(base * g / 100);
  return 0;
}

}  // namespace FuncaoFat
