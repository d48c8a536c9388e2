// The NF-e item taxes: COFINS, PIS, IPI, ICMS (with ICMS-ST, FCP and the interstate difference for
// final consumers) and the approximate tax burden.
#include "FuncaoFat/Icms.h"
#include "FuncaoFat/NFe.h"
#include "Funcoes/Banco.h"
#include "Funcoes/Login.h"
#include "Funcoes/Negocio.h"
#include "Funcoes/Parametros.h"
#include "NFeMonta.h"
#include "vcl/db.h"

namespace FuncaoFat::nfe {

using namespace Funcoes;
using namespace Funcoes::negocio;

namespace {

struct Contribuicao {
  const char* colunaCst;
  const char* colunaBase;
  const char* colunaPerc;
  const char* cst;
  const char* base;
  const char* aliquota;
  const char* qtde;
  const char* aliquotaQtde;
  const char* valor;
};

constexpr Contribuicao kCofins{"ITEM_TRIB_COFINS", "ITEM_BASE_COFINS", "ITEM_PERC_COFINS", "CST_S06", "vBC_S07",
                               "pCOFINS_S08", "qBCProd_S09", "vAliqProd_S10", "vCOFINS_S11"};
constexpr Contribuicao kPis{"ITEM_TRIB_PIS", "ITEM_BASE_PIS", "ITEM_PERC_PIS", "CST_Q06", "vBC_Q07",
                            "pPIS_Q08", "qBCProd_Q10", "vAliqProd_Q11", "vPIS_Q09"};

String CstOu99(Linha& l, const char* coluna) {
  const String cst = vcl::Trim(l.S(coluna));
  return cst.empty() ? String("99") : cst;
}

// Returns the item's value of the contribution.
double Contribuicao(Contexto& c, const struct Contribuicao& t) {
  Linha& l = c.linha;
  const String cst = CstOu99(l, t.colunaCst);
  const double base = l.F(t.colunaBase), aliquota = l.F(t.colunaPerc);
  const double valor = Arredonda(base / 100 * aliquota);
  c.Set(t.cst, cst);
  if (cst == "03") {
    c.Set(t.qtde, Ponto(l.F("ITEM_QTDE"), 4));
    c.Set(t.aliquotaQtde, Ponto(aliquota, 4));
    c.Set(t.valor, Ponto(valor, 2));
  } else if (cst != "04" && cst != "06" && cst != "07" && cst != "08" && cst != "09") {
    c.Set(t.base, Ponto(base, 2));
    c.Set(t.aliquota, Ponto(aliquota, 2));
    c.Set(t.valor, Ponto(valor, 2));
  }
  return valor;
}

String Primeiro(const bd::Resultado& r) { return r.Vazio() ? String() : Txt(r.Linhas[0][0]); }

void Ipi(Contexto& c) {
  Linha& l = c.linha;
  const String cst = CstOu99(l, "ITEM_TRIB_IPI");
  const String enquadramento = Primeiro(bd::Abre(
      c.db, "SELECT ENQ_IPI FROM " + DBLocal("TRIBCST") + " WHERE CODTRIB = :C AND TIPO = 'IP' AND NATUREZA = :N",
      {{"C", cst}, {"N", l.S("ITEM_NATUREZA")}}, 1));
  c.Set("cEnq_O06", enquadramento.empty() ? String("999") : enquadramento);
  const double base = l.F("ITEM_BASE_IPI"), aliquota = l.F("ITEM_PERC_IPI");
  if (IFinNFe == 4 && sParamCOM110 != "S") {
    c.Set("pDevol_UA02", "100.00");
    c.Set("vIPIDevol_UA04", Ponto(base / 100 * aliquota, 2));
    return;
  }
  const String calculo = Primeiro(bd::Abre(
      c.db, "SELECT TP_CALC FROM " + DBLocal("TABTRI") + " WHERE CODIGO = :C AND TIPO = 'IP'", {{"C", cst}}, 1));
  c.Set("CST_O09", cst);
  if (calculo == "Q") {
    c.Set("qUnid_O11", Ponto(l.F("ITEM_QTDE"), 4));
    c.Set("vUnid_O12", Ponto(aliquota, 4));
    c.Set("vIPI_O14", Ponto(aliquota * base, 2));
  } else {
    c.Set("vBC_O10", Ponto(base, 2));
    c.Set("pIPI_O13", Ponto(aliquota, 2));
    c.Set("vIPI_O14", Ponto(base / 100 * aliquota, 2));
  }
}

// The ICMS-ST rule of the customer's state for the item: mode, base reduction and rate.
struct RegraST {
  String modo = "0";
  double reducao = 0, aliquota = 0, mva = 0;
};

RegraST BuscaRegraST(Contexto& c) {
  Linha& l = c.linha;
  RegraST r;
  if (l.F("ITEM_PERC_ST") <= 0) return r;
  auto q = bd::Abre(c.db,
                    "SELECT REDUCAO.MOD_CALC, REDUCAO.RED_ST, REDUCAO.ALIQ_INT, TABUF.ALIQ_INT FROM " +
                        DBLocal("ENTIDADE") + " ENTIDADE INNER JOIN " + DBLocal("CADCEP") +
                        " CADCEP ON (CADCEP.CEP = ENTIDADE.CEP) INNER JOIN " + DBLocal("CIDADE") +
                        " CIDADE ON (CIDADE.COD_CID = CADCEP.COD_CID) INNER JOIN " + DBLocal("TABUF") +
                        " TABUF ON (TABUF.SIGLA_EST = CIDADE.COD_EST) INNER JOIN " + DBLocal("REDUCAO") +
                        " REDUCAO ON (REDUCAO.TABFIS = :CLAFIS AND REDUCAO.ESTADO = CIDADE.COD_EST"
                        " AND REDUCAO.TIPO = ENTIDADE.TIPO AND REDUCAO.TRIBUTACAO = ENTIDADE.SIMPLES"
                        " AND REDUCAO.TP_OPER = :TPOPER AND (REDUCAO.MOD_CALC <= '5' OR REDUCAO.MOD_CALC IS NULL))"
                        " WHERE ENTIDADE.CODCLI = :C ORDER BY REDUCAO.MOD_CALC",
                    {{"CLAFIS", l.S("ITEM_CLA_FIS")}, {"TPOPER", l.S("NOTA_NATUREZA_TIPO")}, {"C", l.S("CLIENTE_CODCLI")}},
                    1);
  if (q.Vazio()) return r;
  const auto& v = q.Linhas[0];
  const String modo = Txt(v[0]);
  r.modo = modo.empty() ? String("0") : modo;
  r.reducao = Num(v[1]);
  r.aliquota = Num(v[2]) > 0 ? Num(v[2]) : Num(v[3]);
  r.mva = l.F("ITEM_PERC_ST");
  return r;
}

class Icms {
public:
  explicit Icms(Contexto& c) : c_(c), l_(c.linha) {}

  void Escreve() {
    regra_ = BuscaRegraST(c_);
    valor_ = Arredonda(l_.F("ITEM_BASE_ICMS") / 100 * l_.F("ITEM_PERC_ICMS") - l_.F("ITEM_VALOR_DIF"));
    fcp_ = Arredonda(l_.F("ITEM_BASE_ICMS") / 100 * l_.F("EMI_FCP"));
    destino_ = Arredonda(l_.F("ITEM_VAL_ICMS_DEST"));
    cst_ = l_.S("ITEM_CLA_TRIB");
    origem_ = vcl::Trim(l_.S("ITEM_ORIGEM"));
    if (origem_.empty()) origem_ = "0";
    double valorFcp = 0, valorDifal = 0;
    ICMSDIFAL(l_.S("NOTA_NATUREZA"), l_.S("NOTA_CODCLI"), l_.S("ITEM_CLA_FIS"), l_.F("ITEM_PERC_ICMS"),
              l_.F("ITEM_BASE_ICMS"), l_.F("ITEM_PERC_RED"), valorFcp, valorDifal, baseDifal_, aliquotaDupla_,
              vcl::Date(), true);
    difal_ = c_.Get("idDest_B11a") == "2" && c_.Get("indFinal_B25a") == "1" && c_.Get("indIEDest_E16a") == "9";

    if (c_.emp.regime == "1") Simples();
    else Normal();

    Estado& e = c_.est;
    e.vTotICMS += valor_;
    e.vTotICMSUFDest += destino_;
    if (!marcado_) {
      e.vTotFCP += fcp_;
      e.vTotFCPST += l_.F("ITEM_VALOR_ST_FCP");
      e.vTotFCPSTRet += retidoFcpSt_;
    }
  }

private:
  void Set(const char* campo, const String& v) { c_.Set(campo, v); }
  void Set(const char* campo, double v) { c_.Set(campo, Ponto(v, 2)); }

  void TagsST() {
    Set("modBCST_N18", regra_.modo);
    if (regra_.modo == "4") Set("pMVAST_N19", regra_.mva);
    if (regra_.reducao > 0) Set("pRedBCST_N20", regra_.reducao);
    Set("vBCST_N21", l_.F("ITEM_BASE_ST"));
    Set("pICMSST_N22", regra_.aliquota);
    Set("vICMSST_N23", l_.F("ITEM_VALOR_ST"));
  }

  void TagsFcpST() {
    if (l_.F("ITEM_VALOR_ST_FCP") <= 0) return;
    Set("vBCFCPST_N23a", l_.F("ITEM_BASE_ST"));
    Set("pFCPST_N23b", l_.F("CLIENTE_FCP"));
    Set("vFCPST_N23d", l_.F("ITEM_VALOR_ST_FCP"));
  }

  // The item's own ICMS: base, rate and value.
  void TagsIcms() {
    Set("vBC_N15", l_.F("ITEM_BASE_ICMS"));
    Set("pICMS_N16", l_.F("ITEM_PERC_ICMS"));
    Set("vICMS_N17", valor_);
  }

  void TagsFcp(bool comBase) {
    if (fcp_ <= 0) return;
    if (comBase) Set("vBCFCP_N17a", l_.F("ITEM_BASE_ICMS"));
    Set("pFCP_N17b", l_.F("EMI_FCP"));
    Set("vFCP_N17c", fcp_);
  }

  void Desoneracao() {
    if (l_.F("NOTA_VAL_DESONERA") > 0) Set("motDesICMS_N28", c_.Get("ISUF_E18").empty() ? "9" : "7");
  }

  double BaseDifal(double alternativa) const { return baseDifal_ > 0 ? baseDifal_ : alternativa; }
  double AliquotaDestino() const { return aliquotaDupla_ > 0 ? aliquotaDupla_ : l_.F("CLIENTE_ALIQ_INT"); }

  void Simples() {
    if (difal_) {
      Set("vBCUFDest_NA03", BaseDifal(l_.F("ITEM_VALOR")));
      Set("pFCPUFDest_NA05", l_.F("CLIENTE_FCP"));
      Set("pICMSUFDest_NA07", AliquotaDestino());
      Set("pICMSInter_NA09", l_.F("CLIENTE_ALIQUOTA"));
      Set("pICMSInterPart_NA11", "100.00");
      Set("vFCPUFDest_NA13", l_.F("ITEM_VAL_FCP"));
      Set("vICMSUFDest_NA15", destino_);
      Set("vICMSUFRemet_NA17", "0");
    }
    auto item = [&](const char* tag) { return NumeroDoKit(c_.Get(tag)); };
    const double outras = vcl::Copy(l_.S("ITEM_COMP_BASE_ICMS"), 4, 1) == "N" ? 0 : item("vOutro_I17a");
    const double base = l_.F("ITEM_VALOR") + outras + item("vFrete_I15") + item("vSeg_I16") - item("vDesc_I17");
    const double credito = c_.emp.impEsp * base / 100;
    const String& csosn = cst_;
    auto credita = [&] {
      Set("pCredSN_N29", c_.emp.impEsp);
      Set("vCredICMSSN_N30", credito);
    };
    const bool listado = csosn == "101" || csosn == "102" || csosn == "103" || csosn == "300" || csosn == "400" ||
                         csosn == "201" || csosn == "202" || csosn == "500" || csosn == "900";
    if (!listado) return;
    Set("orig_N11", origem_);
    Set("CST_N12", "");
    Set("CSOSN_N12a", csosn);
    if (csosn == "101") {
      credita();
    } else if (csosn == "201") {
      TagsST();
      credita();
      TagsFcpST();
    } else if (csosn == "202") {
      TagsST();
      TagsFcpST();
    } else if (csosn == "500") {
      for (const char* tag : {"vBCSTRet_N26", "pST_N26a", "vICMSSubstituto_N26b", "vICMSSTRet_N27"}) Set(tag, "0.00");
    } else if (csosn == "900") {
      Set("modBC_N13", "3");
      TagsIcms();
      Set("modBCST_N18", regra_.modo);
      Set("vBCST_N21", l_.F("ITEM_BASE_ST"));
      Set("pICMSST_N22", regra_.aliquota);
      Set("vICMSST_N23", l_.F("ITEM_VALOR_ST"));
      credita();
      TagsFcpST();
    }
  }

  void Normal() {
    if (difal_ && l_.S("NOTA_NATUREZA_TIPO") != "R") {
      marcado_ = true;
      const double base = BaseDifal(l_.F("ITEM_BASE_ICMS"));
      Set("vBCUFDest_NA03", base);
      Set("pICMSUFDest_NA07", AliquotaDestino());
      Set("pICMSInter_NA09", l_.F("ITEM_PERC_ICMS"));
      Set("pICMSInterPart_NA11", "100.00");
      Set("vBCFCPUFDest_NA04", base);
      Set("vFCPUFDest_NA13", l_.F("ITEM_VAL_FCP"));
      Set("pFCPUFDest_NA05", l_.F("CLIENTE_FCP"));
      Set("vICMSUFDest_NA15", destino_);
      Set("vICMSUFRemet_NA17", l_.F("ITEM_VAL_ICMS_REMET"));
    }
    const String& cst = cst_;
    const bool listado = cst == "00" || cst == "10" || cst == "20" || cst == "30" || cst == "40" || cst == "41" ||
                         cst == "50" || cst == "51" || cst == "60" || cst == "70" || cst == "90";
    if (!listado) return;
    Set("orig_N11", origem_);
    Set("CST_N12", cst);
    // Items carrying the difference leave FCP to its own group.
    const bool fcp = !marcado_;
    if (cst == "00") {
      Set("modBC_N13", "3");
      TagsIcms();
      if (fcp) TagsFcp(false);
    } else if (cst == "10") {
      TagsIcms();
      TagsST();
      Set("modBC_N13", l_.F("ITEM_VALOR_ST") <= 0 ? "3" : "0");
      if (fcp) {
        TagsFcp(true);
        TagsFcpST();
      }
    } else if (cst == "20") {
      Set("modBC_N13", "3");
      Set("pRedBC_N14", l_.F("ITEM_PERC_RED"));
      TagsIcms();
      if (fcp) TagsFcp(true);
    } else if (cst == "30") {
      Set("modBCST_N18", regra_.modo);
      if (regra_.modo == "4") Set("pMVAST_N19", regra_.mva);
      Set("pRedBCST_N20", regra_.reducao);
      Set("vBCST_N21", l_.F("ITEM_BASE_ST"));
      Set("pICMSST_N22", regra_.aliquota);
      Set("vICMSST_N23", l_.F("ITEM_VALOR_ST"));
      Desoneracao();
      if (fcp) TagsFcpST();
    } else if (cst == "40" || cst == "41" || cst == "50") {
      Desoneracao();
    } else if (cst == "51") {
      Set("modBC_N13", "3");
      Set("pRedBC_N14", l_.F("ITEM_PERC_RED"));
      if (l_.F("ITEM_BASE_ICMS") > 0) {
        TagsIcms();
        if (fcp) TagsFcp(true);
      }
      const double diferido = l_.F("ITEM_VALOR_DIF");
      if (diferido > 0) {
        Set("vBC_N15", l_.F("ITEM_BASE_ICMS"));
        Set("pICMS_N16", l_.F("ITEM_PERC_ICMS"));
        Set("vICMSOp_N16a", diferido + valor_);
        Set("pDif_N16b", l_.F("ITEM_PERC_DIF"));
        Set("vICMSDif_N16c", diferido);
        Set("vICMS_N17", valor_);
      }
    } else if (cst == "60") {
      Set("vBCSTRet_N26", l_.F("ITEM_BASE_ST"));
      Set("pST_N26a", "0.00");
      Set("vICMSSubstituto_N26b", "0.00");
      Set("vICMSSTRet_N27", l_.F("ITEM_VALOR_ST"));
      Set("vBCSTDest_N31", "0.00");
      Set("vICMSSTDest_N32", "0.00");
      if (fcp && l_.F("ITEM_VALOR_ST_FCP") > 0) {
        retidoFcpSt_ = l_.F("ITEM_VALOR_ST_FCP");
        Set("vBCFCPSTRet_N27a", l_.F("ITEM_BASE_ST"));
        Set("pFCPSTRet_N27b", l_.F("CLIENTE_FCP"));
        Set("vFCPSTRet_N27d", retidoFcpSt_);
      }
    } else {  // "70", "90"
      if (l_.F("ITEM_PERC_RED") > 0) Set("pRedBC_N14", l_.F("ITEM_PERC_RED"));
      TagsIcms();
      Set("modBCST_N18", regra_.modo);
      Set("vBCST_N21", l_.F("ITEM_BASE_ST"));
      Set("pICMSST_N22", regra_.aliquota);
      Set("vICMSST_N23", l_.F("ITEM_VALOR_ST"));
      Set("modBC_N13", cst == "70" && l_.F("ITEM_VALOR_ST") > 0 ? "0" : "3");
      if (fcp) {
        TagsFcp(true);
        TagsFcpST();
      }
      if (IFinNFe == 2) {
        Set("vBC_N15", "0");
        Set("pICMS_N16", "0");
      }
    }
  }

  Contexto& c_;
  Linha& l_;
  RegraST regra_;
  double valor_ = 0, fcp_ = 0, destino_ = 0, baseDifal_ = 0, aliquotaDupla_ = 0, retidoFcpSt_ = 0;
  String cst_, origem_;
  bool difal_ = false, marcado_ = false;
};

void CargaTributaria(Contexto& c) {
  Linha& l = c.linha;
  if (vcl::Trim(BuscaParametro("FAT", 280)) == "S") {
    double soma = 0;
    for (const char* tag : {"vICMS_N17", "vIPI_O14", "vPIS_Q09", "vCOFINS_S11", "vCredICMSSN_N30"})
      soma += NumeroDoKit(c.Get(tag));
    c.Set("vTotTrib_M02", Ponto(soma, 2));
    c.est.vTotTrib += soma;
  }
  if (vcl::Trim(BuscaParametro("FAT", 280)) == "T" && l.F("ITEM_VALOR") > 0) {
    const double valor = vcl::StrToFloat(vcl::FormatFloat("0.00", l.F("ITEM_VALOR") / 100 * l.F("ITEM_CLA_FIS_IBPT")));
    c.est.vTotTrib += valor;
    c.Set("vTotTrib_M02", Ponto(valor, 2));
  }
}

}  // namespace

void ImpostosItem(Contexto& c) {
  c.est.vTotCOFINS += Contribuicao(c, kCofins);
  c.est.vTotPIS += Contribuicao(c, kPis);
  Ipi(c);
  Icms(c).Escreve();
  CargaTributaria(c);
}

}  // namespace FuncaoFat::nfe
