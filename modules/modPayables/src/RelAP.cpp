#include "RelAP.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Tabela.h"
#include "VXDBGrid.h"
#include "VXDatabase.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TFmRelAP,
          VX_MEMBERS(DtIni, DtFin, Dt_Emi_ini, Dt_Emi_Fim, Dt_Dig_de, Dt_Dig_Ate, EdtAPIni, EdtAPFin, edtForneced,
                     EdtNomeForneced, edtCodHist, EdtDescHist, edtCodSit, edtSubGrupo, PqForneced, PqHist, PqSit,
                     PqSubGrupo, BtLimpaSit, BtLimpaSubGrupo, CbAntec, cbCont, RgSit, RgImpressas, BtConsultar, BtImp,
                     BtFechar, QryRelatorio, QryRateio, QryCont, DsRelatorio, DsRateio, DBGrid13, DBGrid1, prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, BtLimpaClick, EdtAPFinEnter,
                          BtConsultarClick, BtImpClick, BtFecharClick, DBGrid13KeyDown))

namespace {

bool DataDe(const TVXDateEdit* e, TDateTime& d) { return TVXDateEdit::TextoEhData(Trim(e->Text()), &d); }

void Abre(TVXQuery* q, const String& sql, const Funcoes::consulta::Parametros& p) {
  q->Close();
  q->SQL().SetText(sql);
  for (const auto& [nome, valor] : p) q->ParamByName(nome)->Value = valor;
  q->Open();
}

}  // namespace

TFmRelAP::TFmRelAP(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TFmRelAP::FormCreate(TObject*) {
  for (TVXQuery* q : {QryRelatorio, QryRateio, QryCont}) q->SetDatabase(Tabela->IBDatabase);
  for (TVXDateEdit* d : {DtIni, Dt_Emi_ini}) d->SetDate(EncodeDate(1900, 1, 1));
  for (TVXDateEdit* d : {DtFin, Dt_Emi_Fim}) d->SetDate(EncodeDate(2050, 1, 1));
}

void TFmRelAP::FormClose(TObject*, TCloseAction& Action) { Action = caFree; }

void TFmRelAP::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == edtForneced) EdtNomeForneced->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", edtForneced->Text()));
  if (Sender == edtCodHist) EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", edtCodHist->Text()));
}

void TFmRelAP::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  if (pq == PqForneced || pq == PqHist) {
    TEdit* e = pq == PqForneced ? edtForneced : edtCodHist;
    const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(pq == PqForneced ? "CODCLI" : "HISTORICO")));
    if (!v.empty()) e->SetText(v);
    return;
  }
  TEdit* lista = pq == PqSit ? edtCodSit : edtSubGrupo;
  const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa("CODIGO")));
  if (!v.empty())
    lista->SetText(Trim(lista->Text()).empty() ? Funcoes::Aspas(v) : lista->Text() + "," + Funcoes::Aspas(v));
}

void TFmRelAP::BtLimpaClick(TObject* Sender) { (Sender == BtLimpaSit ? edtCodSit : edtSubGrupo)->SetText(""); }

void TFmRelAP::EdtAPFinEnter(TObject*) { EdtAPFin->SetText(EdtAPIni->Text()); }

void TFmRelAP::Consulta() {
  // The conditions shared by the three lists; `antecipacoes` lets advances into the payables only.
  Funcoes::consulta::Parametros p;
  auto condicoes = [&](bool antecipacoes) {
    String s = " WHERE PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 AND PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2";
    TDateTime d = 0;
    if (DataDe(Dt_Dig_de, d)) s += " AND PAGTO.DT_ATUAL >= :DIG1";
    if (DataDe(Dt_Dig_Ate, d)) s += " AND PAGTO.DT_ATUAL <= :DIG2";
    s += antecipacoes ? " AND (PAGTO.STATUS = 'N' OR PAGTO.STATUS = 'A')" : " AND (PAGTO.STATUS = 'N')";
    for (size_t i = 0; i < removidas_.size(); ++i) s += (i ? ", :DEL" : " AND PAGTO.NUM_AP NOT IN (:DEL") + IntToStr(int(i));
    if (!removidas_.empty()) s += ")";
    if (!Trim(EdtAPIni->Text()).empty()) s += " AND PAGTO.NUM_AP >= :AP1";
    if (!Trim(EdtAPFin->Text()).empty()) s += " AND PAGTO.NUM_AP <= :AP2";
    if (!Trim(edtForneced->Text()).empty()) s += " AND PAGTO.CODCRE = :FORN";
    if (!Trim(edtCodHist->Text()).empty()) s += " AND PAGTO.HISTORICO <> :HIST";
    Funcoes::consulta::Parametros lista;
    s += " " + Funcoes::consulta::CondicaoEm("PAGTO.SITUACAO", "SI", Funcoes::consulta::CodigosDaLista(edtCodSit->Text()), lista);
    s += " " + Funcoes::consulta::CondicaoEm("PAGTO.NUM_OS", "CL", Funcoes::consulta::CodigosDaLista(edtSubGrupo->Text()), lista);
    if (RgImpressas->ItemIndex() == 1) s += " AND (PAGTO.VEZES < 1 OR PAGTO.VEZES IS NULL)";
    if (RgSit->ItemIndex() == 1)
      s += " AND ((PAGTO.VALOR + PAGTO.JUROS) > (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV))";
    if (p.empty()) {
      TDateTime a = 0, b = 0;
      DataDe(DtIni, a), DataDe(DtFin, b);
      p.push_back({"VEN1", Variant::FromDate(std::floor(a))});
      p.push_back({"VEN2", Variant::FromDate(std::floor(b))});
      DataDe(Dt_Emi_ini, a), DataDe(Dt_Emi_Fim, b);
      p.push_back({"EMI1", Variant::FromDate(std::floor(a))});
      p.push_back({"EMI2", Variant::FromDate(std::floor(b))});
      if (DataDe(Dt_Dig_de, d)) p.push_back({"DIG1", Variant::FromDate(std::floor(d))});
      if (DataDe(Dt_Dig_Ate, d)) p.push_back({"DIG2", Variant::FromDate(std::floor(d))});
      for (size_t i = 0; i < removidas_.size(); ++i) p.push_back({"DEL" + IntToStr(int(i)), Variant(removidas_[i])});
      if (!Trim(EdtAPIni->Text()).empty()) p.push_back({"AP1", Variant(Trim(EdtAPIni->Text()))});
      if (!Trim(EdtAPFin->Text()).empty()) p.push_back({"AP2", Variant(Trim(EdtAPFin->Text()))});
      if (!Trim(edtForneced->Text()).empty()) p.push_back({"FORN", Variant(Trim(edtForneced->Text()))});
      if (!Trim(edtCodHist->Text()).empty()) p.push_back({"HIST", Variant(Trim(edtCodHist->Text()))});
      p.insert(p.end(), lista.begin(), lista.end());
    }
    return s;
  };
  const String titulos = condicoes(CbAntec->Checked());
  const String subconsulta = "(SELECT DISTINCT PAGTO.NUM_AP FROM {PAGTO} PAGTO" + condicoes(false) + ")";
  Abre(QryRelatorio,
       Funcoes::DBLocal_SQL(
           "SELECT PAGTO.STATUS, PAGTO.NUM_AP, PAGTO.DT_VEN, PAGTO.DT_EMI, PAGTO.DT_ATUAL, PAGTO.DATA_ORIG, "
           "PAGTO.CODCRE, FORNECED.CEP, CIDADE.NOME_CID AS NOMCEP, CIDADE.COD_EST AS ESTCEP, FORNECED.NOME, "
           "FORNECED.CNPJ, FORNECED.TELEFONE, HISTCP.DESCRICAO AS HISTORICO, PAGTO.DUPLI, PAGTO.JUROS, PAGTO.DESCONTO, "
           "(SELECT SUM(PAGTO1.VAL_PAG) FROM {PAGTO1} PAGTO1 WHERE PAGTO.NUM_AP = PAGTO1.NUM_AP) AS VALOR_PAGO, "
           "PAGTO.VALOR AS VALOR_ORIG, PAGTO.VAL_NOTA, SUBGRUPO.DESCRICAO AS SUBGRUPO, PAGTO.OBS, PAGTO.SITUACAO, "
           "TABSIT.DESCRICAO AS DESCSIT, FORNECED.BANCO, BANCO.NOME_BANCO, FORNECED.CONTA, FORNECED.AGENCIA, "
           "PAGTO.VAL_DEV, FORNECED.OBS_FINAN FROM {PAGTO} PAGTO "
           "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
           "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
           "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
           "LEFT JOIN {CADCEP} CADCEP ON (FORNECED.CEP = CADCEP.CEP) "
           "LEFT JOIN {CIDADE} CIDADE ON (CADCEP.COD_CID = CIDADE.COD_CID) "
           "LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
           "LEFT JOIN {CADBAN} BANCO ON (FORNECED.BANCO = BANCO.BANCO)" + titulos + " ORDER BY PAGTO.NUM_AP"),
       p);
  Abre(QryRateio,
       Funcoes::DBLocal_SQL("SELECT RATEIO.NUMERO AS NUM_AP, RATEIO.CONTA AS CLASSE, SUBGRUPO.DESCRICAO AS DESCCLASSE, "
                            "RATEIO.CENTROCUSTO, CENTROCUSTO.DESCRICAO AS DESCCENTROCUSTO, RATEIO.PERC_RAT, "
                            "RATEIO.VALOR_RAT FROM {CENTRO_RATEIO} RATEIO "
                            "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (RATEIO.CONTA = SUBGRUPO.CODIGO) "
                            "LEFT JOIN {CENTROCUSTO} CENTROCUSTO ON (RATEIO.CENTROCUSTO = CENTROCUSTO.CODIGO) "
                            "WHERE RATEIO.TIPO = 'CP' AND RATEIO.NUMERO IN " + subconsulta),
       p);
  QryCont->Close();
  if (cbCont->Checked())
    Abre(QryCont,
         Funcoes::DBLocal_SQL("SELECT CONTABIL.NUMERO, CONTABIL.DOCTO, CONTABIL.CONTA_D, CONTA_D.DESCRICAO AS DESC_CONTA_D, "
                              "CONTABIL.CONTA_C, CONTA_C.DESCRICAO AS DESC_CONTA_C, CONTABIL.VALOR, CONTABIL.DATA, "
                              "CONTABIL.OBSERVACAO FROM {CONTABIL} CONTABIL "
                              "LEFT OUTER JOIN {CONTA_CONT} CONTA_D ON (CONTABIL.CONTA_D = CONTA_D.CODIGO) "
                              "LEFT OUTER JOIN {CONTA_CONT} CONTA_C ON (CONTABIL.CONTA_C = CONTA_C.CODIGO) "
                              "WHERE (CONTABIL.TIPO = 'CP' OR CONTABIL.TIPO = 'EF') AND CONTABIL.NUMERO IN " +
                              subconsulta),
         p);
  for (TVXQuery* q : {QryRelatorio, QryRateio, QryCont})
    if (q->Active())
      for (TField* f : q->Fields().List())
        if (auto* n = dynamic_cast<TNumericField*>(f)) n->SetDisplayFormat(",0.00");
}

void TFmRelAP::BtConsultarClick(TObject*) {
  removidas_.clear();
  Funcoes::Ocupado(true, this);
  try {
    Consulta();
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
}

void TFmRelAP::DBGrid13KeyDown(TObject*, Word& Key, TShiftState) {
  if (Key != VK_DELETE || !QryRelatorio->Active() || QryRelatorio->IsEmpty()) return;
  removidas_.push_back(Trim(QryRelatorio->FieldByName("NUM_AP")->AsString()));
  try {
    Consulta();
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
  }
}

void TFmRelAP::BtImpClick(TObject*) {
  if (QryRelatorio->Active() && !QryRelatorio->IsEmpty()) {
    TVXDatabase& db = Funcoes::consulta::Banco();
    try {
      TVXOperacao op(db);
      for (QryRelatorio->First(); !QryRelatorio->Eof(); QryRelatorio->Next())
        Funcoes::consulta::Executa("UPDATE " + Funcoes::DBLocal("PAGTO") +
                                       " SET VEZES = COALESCE(VEZES, 0) + 1 WHERE NUM_AP = :N",
                                   {{"N", Variant(QryRelatorio->FieldByName("NUM_AP")->AsString())}});
      db.CommitRetaining();
    } catch (const std::exception& e) {
      Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
      return;
    }
    QryRelatorio->First();
  }
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagAp", this, "", true, false, "", "", false, false, false);
}

void TFmRelAP::BtFecharClick(TObject*) { Close(); }
