// The children of a goods document: complementary text, tax-collection and referenced documents,
// instalments, last entry with ST, observation and ICMS adjustments, and the per-item ICMS rounding.
#include <cmath>
#include <memory>

#include "VXQuery.h"
#include "consulta_fluxo.h"
#include "frm_apurix.h"
#include "funcao.h"

namespace apurix {

using namespace vcl;

namespace {
String SerieReferencia(const String& serie) { return Length(serie) >= 4 ? serie : PadLeft(serie, 4, U'0'); }
String IEDe(const String& inscricao) {
  const String ie = LimpaTexto(inscricao);
  return UpperCase(Trim(ie)) == "ISENTO" ? String() : ie;
}
}  // namespace

void TFrmApurix::Grava0150DaConsulta(TVXQuery& q) {
  auto c = [&](const char* n) { return q.FieldByName(n)->AsString(); };
  Grava0150(c("CODCLI"), c("NOME"), c("COD_PAIS"), c("CNPJ"), c("INSCRICAO"), c("SUFRAMA"), c("ENDERECO"),
            c("NUM_END"), c("COMPLEMENTO"), c("BAIRRO"), c("TIPO_CLI"), c("CODMUN"));
}

String TFrmApurix::DadosAdicionaisNF(const String& sFatura, const String& sTpEmi, const String& sCredor) {
  TStringList linhas;
  linhas.SetText(S("MENSAGEM"));
  if (sTpEmi == "0") {
    Abre(*QryAux, {"SELECT NOTAITEN.DESCRICAO FROM " + DBLocalECF("NOTAITEN") + " NOTAITEN",
                   "INNER JOIN " + DBLocalECF("NOTA") + " NOTA ON (NOTA.FATURA = NOTAITEN.FATURA)",
                   "WHERE NOTAITEN.FATURA = " + AspasSimples(sFatura), "AND NOTAITEN.EMPENHO = 'S'",
                   "AND (NOTAITEN.COR = 'O' OR NOTAITEN.COR = 'E')", "AND NOTAITEN.TIPO = 'S'",
                   "AND NOTA.CODCLI = " + AspasSimples(sCredor)});
    for (QryAux->First(); !QryAux->Eof(); QryAux->Next()) {
      TStringList partes;
      partes.SetText(" / " + QryAux->FieldByName("DESCRICAO")->AsString());
      for (int i = 0; i < partes.Count(); ++i) linhas.Add(partes[i]);
    }
  }
  String texto;
  for (int i = 0; i < linhas.Count(); ++i) texto += " " + linhas[i];
  texto = Trim(StringReplace(texto, "|", ""));
  return Copy(texto, 1, 255);
}

void TFrmApurix::GravaC112(const String&) {
  std::unique_ptr<TVXQuery> q(NovaConsulta());
  Abre(*q, {"SELECT PAGTO.OBS, PAGTO.BARRA, PAGTO.VALOR, PAGTO.DT_VEN, PAGTO1.DT_LAN",
            "FROM " + DBLocalECF("PAGTO") + " PAGTO",
            "LEFT JOIN " + DBLocalECF("PAGTO1") + " PAGTO1 ON (PAGTO.NUM_AP = PAGTO1.NUM_AP)",
            "LEFT JOIN " + DBLocalECF("SUBGRUPO") + " SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO)",
            "WHERE PAGTO.DOCTO = " + AspasSimples(S("NOTA")), "AND PAGTO.SERIE = " + AspasSimples(S("SERIE")),
            "AND SUBGRUPO.TIPO = " + AspasSimples("Impostos")});
  for (q->First(); !q->Eof(); q->Next()) {
    auto* r = SPED->Bloco_C()->RegistroC112New();
    r->COD_DA = daGNRE;
    r->UF = S("ESTCEP");
    r->NUM_DA = q->FieldByName("OBS")->AsString();
    r->COD_AUT = q->FieldByName("BARRA")->AsString();
    r->VL_DA = Currency(q->FieldByName("VALOR")->AsFloat());
    r->DT_VCTO = q->FieldByName("DT_VEN")->AsDateTime();
    r->DT_PGTO = q->FieldByName("DT_LAN")->AsString().empty() ? r->DT_VCTO : q->FieldByName("DT_LAN")->AsDateTime();
  }
}

void TFrmApurix::GravaC113(const String&) {
  QryAux->Close();
  auto emitente = [this] {
    Grava0150(sCodEmitente, Qry0150->FieldByName("NOME")->AsString(), Qry0150->FieldByName("COD_PAIS")->AsString(),
              Qry0150->FieldByName("CNPJ")->AsString(), Qry0150->FieldByName("INSCRICAO")->AsString(),
              Qry0150->FieldByName("SUFRAMA")->AsString(), Qry0150->FieldByName("ENDERECO")->AsString(),
              Qry0150->FieldByName("NUM_END")->AsString(), Qry0150->FieldByName("COMPLEMENTO")->AsString(),
              Qry0150->FieldByName("BAIRRO")->AsString(), Qry0150->FieldByName("TIPO_CLI")->AsString(),
              Qry0150->FieldByName("CODMUN")->AsString());
  };
  auto c = [this](const char* n) { return QryAux->FieldByName(n)->AsString(); };
  if (S("TP_EMI") == "1") {
    Abre(*QryAux, {"SELECT 0 AS TP_EMI, NF_FRETE.CODCLI, NF_FRETE.SERIE, NOTA.DT_EMISSAO, NOTA.CHAVE_NFE, NF_FRETE.NOTA",
                   "FROM " + DBLocalECF("NF_FRETE") + " NF_FRETE",
                   "INNER JOIN " + DBLocalECF("NOTA") +
                       " NOTA ON (SUBSTRING(NOTA.FATURA FROM 1 FOR 6) = SUBSTRING(NF_FRETE.NOTA FROM 1 FOR 6) "
                       "AND NOTA.SERIE = NF_FRETE.SERIE)",
                   "WHERE SUBSTRING(NF_FRETE.NR_FRETE FROM 1 FOR 6) = " + AspasSimples(Copy(S("NOTA"), 1, 6)),
                   "AND NF_FRETE.CODCRE = " + AspasSimples(S("CREDOR"))});
    for (QryAux->First(); !QryAux->Eof(); QryAux->Next()) {
      emitente();
      auto* r = SPED->Bloco_C()->RegistroC113New();
      r->IND_OPER = tpSaidaPrestacao;
      r->IND_EMIT = edEmissaoPropria;
      r->COD_PART = sCodEmitente;
      r->COD_MOD = "55";
      r->SER = SerieReferencia(c("SERIE"));
      r->NUM_DOC = Copy(c("NOTA"), 1, 6);
      r->DT_DOC = QryAux->FieldByName("DT_EMISSAO")->AsDateTime();
      r->CHV_DOCe = c("CHAVE_NFE");
    }
    return;
  }
  const String nota = AspasSimples(S("NOTA"));
  const String cidade = DBLocalECF("CIDADE"), cep = DBLocalECF("CADCEP"), entidade = DBLocalECF("ENTIDADE");
  Abre(*QryAux,
       {"SELECT 0 AS IND_OPER, NOTA_REF.CHAVE, NOTA.CODCLI, NOTA.SERIE, NOTA.FATURA, NOTA.DT_EMISSAO, NATUREZA.TP_BASE,",
        "ENTIDADE.NOME, ENTIDADE.COD_PAIS, ENTIDADE.CNPJ, ENTIDADE.INSCRICAO, ENTIDADE.SUFRAMA, ENTIDADE.ENDERECO,",
        "ENTIDADE.NUM_END, ENTIDADE.COMPLEMENTO, ENTIDADE.BAIRRO, ENTIDADE.TIPO AS TIPO_CLI, CIDADE.COD_CID AS CODMUN",
        "FROM " + DBLocalECF("NOTA_REF") + " NOTA_REF",
        "INNER JOIN " + DBLocalECF("NOTA") + " NOTA ON (NOTA_REF.CHAVE = NOTA.CHAVE_NFE)",
        "LEFT JOIN " + DBLocalECF("NATUREZA") + " NATUREZA ON (NOTA.NATUREZA = NATUREZA.NATUREZA)",
        "LEFT JOIN " + entidade + " ENTIDADE ON (NOTA.CODCLI = ENTIDADE.CODCLI)",
        "LEFT JOIN " + cep + " CEP ON (ENTIDADE.CEP = CEP.CEP)",
        "LEFT JOIN " + cidade + " CIDADE ON (CEP.COD_CID = CIDADE.COD_CID)",
        "WHERE NOTA_REF.FATURA = " + nota + " AND NOTA_REF.MODELO <> '2D'",
        "AND NOTA.CHAVE_NFE IS NOT NULL AND NOTA.CHAVE_NFE <> ''", "UNION",
        "SELECT 1 AS IND_OPER, NOTA_REF.CHAVE, NOTA_ENTRA.CREDOR AS CODCLI, NOTA_ENTRA.SERIE,",
        "NOTA_ENTRA.NOTAFISCAL AS FATURA, NOTA_ENTRA.DT_EMISSAO, '2' AS TP_BASE,",
        "ENTIDADE2.NOME, ENTIDADE2.COD_PAIS, ENTIDADE2.CNPJ, ENTIDADE2.INSCRICAO, ENTIDADE2.SUFRAMA,",
        "ENTIDADE2.ENDERECO, ENTIDADE2.NUM_END, ENTIDADE2.COMPLEMENTO, ENTIDADE2.BAIRRO, ENTIDADE2.TIPO AS TIPO_CLI,",
        "CIDADE2.COD_CID AS CODMUN", "FROM " + DBLocalECF("NOTA_REF") + " NOTA_REF",
        "INNER JOIN " + DBLocalECF("NOTA_ENTRA") + " NOTA_ENTRA ON (NOTA_REF.CHAVE = NOTA_ENTRA.NSU)",
        "LEFT JOIN " + entidade + " ENTIDADE2 ON (NOTA_ENTRA.CREDOR = ENTIDADE2.CODCLI)",
        "LEFT JOIN " + cep + " CEP2 ON (ENTIDADE2.CEP = CEP2.CEP)",
        "LEFT JOIN " + cidade + " CIDADE2 ON (CEP2.COD_CID = CIDADE2.COD_CID)",
        "WHERE NOTA_REF.FATURA = " + nota + " AND NOTA_REF.MODELO <> '2D'",
        "AND NOTA_ENTRA.NSU IS NOT NULL AND NOTA_ENTRA.NSU <> ''"});
  const String tpNat = S("TP_NAT");
  for (QryAux->First(); !QryAux->Eof(); QryAux->Next()) {
    const bool propria = QryAux->FieldByName("IND_OPER")->AsInteger() == 0;
    if (propria) emitente();
    else Grava0150DaConsulta(*QryAux);
    auto* r = SPED->Bloco_C()->RegistroC113New();
    r->IND_OPER = propria ? (tpNat == "1" ? tpSaidaPrestacao : tpEntradaAquisicao) : tpEntradaAquisicao;
    r->IND_EMIT = propria ? edEmissaoPropria : edTerceiros;
    r->COD_PART = propria ? sCodEmitente : c("CODCLI");
    r->COD_MOD = "55";
    r->SER = SerieReferencia(c("SERIE"));
    r->NUM_DOC = propria ? Copy(c("FATURA"), 1, 6) : c("FATURA");
    r->DT_DOC = QryAux->FieldByName("DT_EMISSAO")->AsDateTime();
    r->CHV_DOCe = c("CHAVE");
  }
}

void TFrmApurix::GravaC140() {
  const String tpEmi = S("TP_EMI"), abrevi = S("ABREVI");
  const bool modelo = abrevi == "01" || (CbDupTodos->Checked() && (tpEmi == "0" || tpEmi == "1"));
  if (!modelo) return;
  const bool receber = tpEmi == "0";
  if (receber) {
    const String receb = DBLocalECF("RECEBER");
    Abre(*QryDuplicata, {"SELECT RECEBER.FATURA, RECEBER.NUMERO, RECEBER.DT_VENCTO, RECEBER.VALOR2,",
                         "(SELECT SUM(REC.VALOR2) FROM " + receb +
                             " REC WHERE REC.FATURA = RECEBER.FATURA) AS VALOR_TOT",
                         "FROM " + receb + " RECEBER", "WHERE RECEBER.FATURA = " + AspasSimples(S("NOTA")),
                         "AND RECEBER.STATUS = 'N'", "ORDER BY RECEBER.NUMERO"});
  } else {
    const String pagto = DBLocalECF("PAGTO"), credor = AspasSimples(S("CREDOR")), serie = AspasSimples(S("SERIE"));
    Abre(*QryDuplicata, {"SELECT PAGAR.DOCTO AS FATURA, PAGAR.DUPLI AS NUMERO, PAGAR.DT_VEN AS DT_VENCTO, PAGAR.VALOR,",
                         "(SELECT SUM(PAG.VALOR) FROM " + pagto + " PAG WHERE PAG.DOCTO = PAGAR.DOCTO AND PAG.CODCRE = " +
                             credor + " AND PAG.SERIE = " + serie + " AND PAG.STATUS = 'N') AS VALOR_TOT",
                         "FROM " + pagto + " PAGAR", "WHERE PAGAR.DOCTO = " + AspasSimples(NumeroNota),
                         "AND PAGAR.CODCRE = " + credor, "AND PAGAR.SERIE = " + serie, "AND PAGAR.STATUS = 'N'",
                         "ORDER BY PAGAR.DUPLI"});
  }
  if (QryDuplicata->IsEmpty()) return;
  TBloco_C& c = *SPED->Bloco_C();
  QryDuplicata->First();
  auto* c140 = c.RegistroC140New();
  c140->IND_EMIT = receber ? edEmissaoPropria : edTerceiros;
  c140->IND_TIT = tcDuplicata;
  c140->NUM_TIT = QryDuplicata->FieldByName("FATURA")->AsString();
  c140->QTD_PARC = QryDuplicata->RecordCount();
  c140->VL_TIT = Currency(QryDuplicata->FieldByName("VALOR_TOT")->AsFloat());
  for (; !QryDuplicata->Eof(); QryDuplicata->Next()) {
    const String numero = QryDuplicata->FieldByName("NUMERO")->AsString();
    auto* c141 = c.RegistroC141New();
    if (auto p = numero.find('/'); p != String::npos) c141->NUM_PARC = numero.substr(p + 1, 2);
    else if (auto h = numero.find('-'); h != String::npos) c141->NUM_PARC = numero.substr(h + 1, 2);
    else c141->NUM_PARC = numero.size() > 2 ? numero.substr(numero.size() - 2) : numero;
    c141->DT_VCTO = QryDuplicata->FieldByName("DT_VENCTO")->AsDateTime();
    c141->VL_PARC = Currency(QryDuplicata->FieldByName(receber ? "VALOR2" : "VALOR")->AsFloat());
  }
}

void TFrmApurix::GravaC176(TDateTime, const String& sCodigo, const String&) {
  TVXQuery& q = *QryUlt_Entrada;
  if (q.IsEmpty()) return;
  auto c = [&](const char* n) { return q.FieldByName(n)->AsString(); };
  if (q.Locate("CODIGO", Variant(sCodigo))) {
    auto* r = SPED->Bloco_C()->RegistroC176New();
    r->COD_MOD_ULT_E = c("COD_MOD_ULT_E");
    r->NUM_DOC_ULT_E = c("NUM_DOC_ULT_E");
    r->SER_ULT_E = c("SER_ULT_E");
    r->DT_ULT_E = q.FieldByName("DT_ULT_E")->AsDateTime();
    r->COD_PART_ULT_E = c("COD_PART_ULT_E");
    r->QUANT_ULT_E = q.FieldByName("QUANT_ULT_E")->AsFloat();
    r->VL_UNIT_ULT_E = q.FieldByName("VL_UNIT_ULT_E")->AsFloat();
    r->VL_UNIT_BC_ST = q.FieldByName("VL_UNIT_BC_ST")->AsFloat();
  }
  const String part = c("COD_PART_ULT_E");
  if (Trim(part).empty() || Locate2("0150", part, true)) return;
  auto* r = SPED->Bloco_0()->Registro0150New();
  r->COD_PART = c("CODCLI");
  r->NOME = c("NOME");
  r->COD_PAIS = c("COD_PAIS");
  (c("TIPO") == "2" ? r->CNPJ : r->CPF) = LimpaTexto(c("CNPJ"));
  r->IE = IEDe(c("INSCRICAO"));
  r->COD_MUN = int(StrToIntDef(Trim(c("COD_CID")), 0));
  r->SUFRAMA = LimpaTexto(c("SUFRAMA"));
  r->ENDERECO = c("ENDERECO");
  r->NUM = c("NUM_END");
  r->COMPL = c("COMPLEMENTO");
  r->BAIRRO = c("BAIRRO");
}

void TFrmApurix::GravaC195() {
  auto* r = SPED->Bloco_C()->RegistroC195New();
  r->COD_OBS = "01";
  r->TXT_COMPL = "Observação Ajuste de ICMS";
}

void TFrmApurix::GravaC197() {
  Grava0200(S("CODIGO"), S("BARRA"));
  double v = F("VAL_ICMS_DIF");
  if (F("ALIQ_DIF") != 0 && F("VAL_ICMS_DIF") == 0) v = F("BASE_ICMS_DIF") / 100 * F("ALIQ_DIF");
  auto* r = SPED->Bloco_C()->RegistroC197New();
  r->COD_AJ = S("COD_AJUS_DIF");
  r->DESCR_COMPL_AJ = BuscaDescComp(r->COD_AJ);
  if (S("TP_EMI") == "0") r->COD_ITEM = S("CODIGO");
  if (v != 0 && r->COD_AJ != "SC50000999") {
    r->VL_BC_ICMS = M("BASE_ICMS_DIF");
    r->ALIQ_ICMS = M("ALIQ_DIF");
  }
  r->VL_ICMS = Currency(v);
  r->VL_OUTROS = Currency();
  const String tpNat = S("TP_NAT");
  if (tpNat == "1") ApuracaoICMS_E100(Currency(), Currency(), Currency(), r->VL_ICMS);
  else if (tpNat == "2") ApuracaoICMS_E100(Currency(), Currency(), r->VL_ICMS, Currency());
}

String TFrmApurix::BuscaDescComp(const String& Codigo) {
  if (Codigo == "SC20000008")
    return "NF: " + NumeroNota + "; DT: " + DateToStr(D("DT_EMISSAO")) + "; CNPJ:" + S("CNPJ");
  return Trim(EdtTTD->Text());
}

void TFrmApurix::VerificaDiferICMS(TListaDifICMS& poLstItens) {
  poLstItens.clear();
  if (!itensDifProntos_) {
    // One pass of its own over the document query (which is read one row at a time).
    TConsultaFluxo q;
    q.SetDatabase(VXDatabase1);
    q.SQL().SetText(QryNota->SQL().Text());
    q.AbreFluxo();
    auto c = [&q](const char* n) { return q.FieldByName(n); };
    for (; !q.Fim(); q.Avanca()) {
      if (c("TP_EMI")->AsString() != "0") continue;
      TItemDif it;
      it.ValorICM = c("VALOR_ICM")->AsFloat();
      it.ValorIcmsItem = c("VALOR_ICMS_ITEM")->AsFloat();
      it.BaseIcmsItem = c("BASE_ICMS_ITEM")->AsFloat();
      it.DifItem = c("VAL_ICMS_DIF_ITEM")->AsFloat();
      it.IcmsItem = c("ICMS_ITEM")->AsFloat();
      it.CodTri = c("CODTRI")->AsString();
      it.CodAjus = c("COD_AJUS_DIF")->AsString();
      it.NrItens = c("NR_ITENS")->AsInteger();
      itensDif_[c("NOTA")->AsString()].push_back(std::move(it));
    }
    itensDifProntos_ = true;
  }
  auto achado = itensDif_.find(NumeroNota);
  if (achado == itensDif_.end() || achado->second.empty()) return;
  const auto& itens = achado->second;

  std::vector<bool> zero(itens.size(), false);
  double soma = 0;
  for (size_t p = 0; p < itens.size(); ++p) {
    const TItemDif& it = itens[p];
    const String s = Copy(it.CodTri, 2, 2);
    double d;
    if (s == "00" || s == "10" || s == "20" || s == "70") d = it.ValorIcmsItem;
    else if (it.BaseIcmsItem <= 0) d = 0;
    else if (it.DifItem >= it.ValorIcmsItem) d = it.ValorIcmsItem;
    else if (it.CodAjus == "SC50000999" || it.CodAjus == "SC20000008") d = it.ValorIcmsItem;
    else d = it.ValorIcmsItem - it.DifItem;
    if (d != 0) soma += d;
    else zero[p] = true;
  }
  // Amounts in whole cents from here on.
  int64_t x = std::llround((itens.front().ValorICM - Arredonda2(soma)) * 100);
  if (x == 0) return;
  int64_t zeros = 0;
  for (bool z : zero) zeros += z;
  const int64_t partes = itens.front().NrItens - zeros;
  if (partes <= 0) return;
  int64_t passo = x / partes;
  if (x % partes != 0) passo += x > 0 ? 1 : -1;
  for (size_t p = 0; p < itens.size() && x != 0; ++p) {
    const TItemDif& it = itens[p];
    if (zero[p] || it.BaseIcmsItem == 0) continue;
    const double taxa = (it.ValorIcmsItem + double(passo) / 100) / it.BaseIcmsItem * 100;
    if (std::fabs(taxa - it.IcmsItem) >= 0.5) continue;
    poLstItens.emplace_back(int(p + 1), passo);
    x -= passo;
  }
}

}  // namespace apurix
