#include "RelCrdForn.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Login.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

VX_LAYOUT(TfmRelCrdForn,
          VX_MEMBERS(dtEmiIni, dtEmiFim, dtVctIni, dtVctFim, DtDigIni, DtDigFin, EdtBanco, EdtNomeBanco,
                     Edit_Fornecedor, EdtNomeFornec, Edit_Grupo, EdtCodGrupo, EdtCodHist, EdtSituacao, EdtDocto,
                     PqBanco, PqFornecedor, PqClasse, PqGrupo, PqHistorico, PqSituacao, SpeedButton1, SpeedButton2,
                     SpeedButton3, SpeedButton4, CbSituacao, EdtJuros, rdbTipoDuplicata, cbTipoAP, cbTipoAnt,
                     cbTipoOrc, cbRelEmpresa, ckbQuebra_Grupo, BtnExecutaSQL, BtnImprimir, BitBtn5, tbRelatorio,
                     DsRelatorio, DBGridRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, PqFechaPesquisa, SpeedButtonClick, BtnExecutaSQLClick,
                          BtnImprimirClick, BitBtn5Click, DBGridRelatorioTitleClick))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
// The list's fields; the first 24 come from the statement's columns in order.
const Campo kCampos[] = {
    {"CODIGO", ftString, 5},      {"NOME", ftString, 80},       {"STATUS", ftString, 2},
    {"EMISSAO", ftDate, 0},       {"NUM_AP", ftString, 6},      {"VENCTO", ftDate, 0},
    {"DATA_ORIG", ftDate, 0},     {"BANCO", ftString, 3},       {"SITUACAO", ftString, 2},
    {"DESCSITUACAO", ftString, 50}, {"DUPLI", ftString, 18},    {"VALOR", ftFloat, 0},
    {"HISTORICO", ftString, 4},   {"DESC_HIST", ftString, 50},  {"OBSERVACAO", ftString, 100},
    {"CLASSE", ftString, 6},      {"DESC_CLASSE", ftString, 50}, {"DT_DIGITA", ftDate, 0},
    {"DOCUMENTO", ftString, 15},  {"DESCONTO", ftFloat, 0},     {"JUROS", ftFloat, 0},
    {"VALOR_PAGO", ftFloat, 0},   {"VAL_DEV", ftFloat, 0},      {"DT_ULT_PAGTO", ftDate, 0},
    {"BLOQUEIO", ftString, 1},    {"EMPRESA", ftString, 4},     {"TIPO_DOC", ftString, 3},
    {"DIAS_ATRASO", ftInteger, 0}, {"DIAS_PAG_ATRASO", ftInteger, 0}, {"JUROS_MORA", ftFloat, 0},
    {"VI", ftDate, 0},            {"VF", ftDate, 0},            {"EI", ftDate, 0},
    {"EF", ftDate, 0},            {"TITULO", ftString, 10},
};
constexpr size_t kDaConsulta = 26;  // CODIGO .. EMPRESA

TDateTime DataDe(const TVXDateEdit* e, TDateTime padrao) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? std::floor(d) : padrao;
}

}  // namespace

TfmRelCrdForn::TfmRelCrdForn(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelCrdForn::FormCreate(TObject*) {
  for (TVXDateEdit* d : {dtEmiIni, dtVctIni, DtDigIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {dtEmiFim, dtVctFim, DtDigFin}) d->SetDate(EncodeDate(2050, 12, 31));
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kCampos) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
  for (const char* c : {"VALOR", "DESCONTO", "JUROS", "VALOR_PAGO", "VAL_DEV", "JUROS_MORA"})
    if (auto* n = dynamic_cast<TNumericField*>(tbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
}

void TfmRelCrdForn::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  Action = caFree;
}

void TfmRelCrdForn::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == EdtBanco) EdtNomeBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", EdtBanco->Text()));
  if (Sender == Edit_Fornecedor)
    EdtNomeFornec->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", Edit_Fornecedor->Text()));
}

void TfmRelCrdForn::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  if (pq == PqBanco || pq == PqFornecedor) {
    const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(pq == PqBanco ? "BANCO" : "CODCLI")));
    if (!v.empty()) (pq == PqBanco ? EdtBanco : Edit_Fornecedor)->SetText(v);
    return;
  }
  TEdit* lista = pq == PqClasse ? Edit_Grupo : pq == PqGrupo ? EdtCodGrupo : pq == PqHistorico ? EdtCodHist : EdtSituacao;
  const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(pq == PqHistorico ? "HISTORICO" : "CODIGO")));
  if (!v.empty())
    lista->SetText(Trim(lista->Text()).empty() ? Funcoes::Aspas(v) : lista->Text() + "," + Funcoes::Aspas(v));
}

void TfmRelCrdForn::SpeedButtonClick(TObject* Sender) {
  if (Sender == SpeedButton1) EdtSituacao->SetText("");
  if (Sender == SpeedButton2) Edit_Grupo->SetText("");
  if (Sender == SpeedButton3) EdtCodGrupo->SetText("");
  if (Sender == SpeedButton4) EdtCodHist->SetText("");
}

void TfmRelCrdForn::BtnExecutaSQLClick(TObject*) {
  const TDateTime hoje = std::floor(Date());
  const TDateTime ei = DataDe(dtEmiIni, 0), ef = DataDe(dtEmiFim, 0), vi = DataDe(dtVctIni, 0),
                  vf = DataDe(dtVctFim, 0);
  const int situacao = rdbTipoDuplicata->ItemIndex();
  const char* const titulos[] = {"TOTAL", "PENDENTE", "PAGAS"};
  String s =
      "SELECT PAGTO.CODCRE AS CODIGO, FORNECED.NOME, PAGTO.STATUS, PAGTO.DT_EMI AS EMISSAO, PAGTO.NUM_AP, "
      "PAGTO.DT_VEN AS VENCTO, PAGTO.DATA_ORIG, PAGTO.BANCO, PAGTO.SITUACAO, TABSIT.DESCRICAO AS DESCSITUACAO, "
      "PAGTO.DUPLI, PAGTO.VALOR, PAGTO.HISTORICO, HISTCP.DESCRICAO AS DESC_HIST, PAGTO.OBS AS OBSERVACAO, "
      "PAGTO.NUM_OS AS CLASSE, SUBGRUPO.DESCRICAO AS DESC_CLASSE, PAGTO.DT_ATUAL AS DT_DIGITA, "
      "PAGTO.DOCTO AS DOCUMENTO, PAGTO.DESCONTO, PAGTO.JUROS, PAGTO.VAL_PAG AS VALOR_PAGO, PAGTO.VAL_DEV, "
      "(SELECT MAX(B.DT_LAN) FROM {PAGTO1} B WHERE B.NUM_AP = PAGTO.NUM_AP) AS DT_ULT_PAGTO, PAGTO.BLOQUEIO, "
      "CAST('{}' AS VARCHAR(4)) AS EMPRESA "
      "FROM {PAGTO} PAGTO "
      "LEFT JOIN {ENTIDADE} FORNECED ON (PAGTO.CODCRE = FORNECED.CODCLI) "
      "LEFT JOIN {CADBAN} CADBAN ON (PAGTO.BANCO = CADBAN.BANCO) "
      "LEFT JOIN {SUBGRUPO} SUBGRUPO ON (PAGTO.NUM_OS = SUBGRUPO.CODIGO) "
      "LEFT JOIN {HISTCP} HISTCP ON (PAGTO.HISTORICO = HISTCP.HISTORICO) "
      "LEFT JOIN {TABSIT} TABSIT ON (PAGTO.SITUACAO = TABSIT.CODIGO) "
      "WHERE PAGTO.DT_EMI >= :EMI1 AND PAGTO.DT_EMI <= :EMI2 AND PAGTO.DT_ATUAL >= :DIG1 AND PAGTO.DT_ATUAL <= :DIG2 "
      "AND PAGTO.DT_VEN >= :VEN1 AND PAGTO.DT_VEN <= :VEN2 ";
  Funcoes::consulta::Parametros p{{"EMI1", Variant::FromDate(ei)},
                                  {"EMI2", Variant::FromDate(ef)},
                                  {"DIG1", Variant::FromDate(DataDe(DtDigIni, 0))},
                                  {"DIG2", Variant::FromDate(DataDe(DtDigFin, 0))},
                                  {"VEN1", Variant::FromDate(vi)},
                                  {"VEN2", Variant::FromDate(vf)}};
  s += "AND (PAGTO.STATUS IS NULL OR PAGTO.STATUS = ''";
  if (cbTipoAP->Checked()) s += " OR PAGTO.STATUS = 'N'";
  if (cbTipoAnt->Checked()) s += " OR PAGTO.STATUS = 'A'";
  if (cbTipoOrc->Checked()) s += " OR PAGTO.STATUS = 'O'";
  s += ") ";
  if (situacao == 1) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) > 0 ";
  if (situacao == 2) s += "AND (PAGTO.VALOR + PAGTO.JUROS - (PAGTO.VAL_PAG + PAGTO.DESCONTO + PAGTO.VAL_DEV)) <= 0 ";
  auto igual = [&](const String& v, const char* coluna, const char* nome) {
    if (Trim(v).empty()) return;
    s += String("AND ") + coluna + " = :" + nome + " ";
    p.push_back({nome, Variant(Trim(v))});
  };
  igual(EdtDocto->Text(), "PAGTO.DOCTO", "DOCTO");
  igual(EdtBanco->Text(), "PAGTO.BANCO", "BANCO");
  igual(Edit_Fornecedor->Text(), "PAGTO.CODCRE", "FORN");
  using Funcoes::consulta::CodigosDaLista;
  using Funcoes::consulta::CondicaoEm;
  const String classes = CondicaoEm("PAGTO.NUM_OS", "CL", CodigosDaLista(Edit_Grupo->Text()), p);
  if (!classes.empty()) {
    if (CbSituacao->ItemIndex() == 1)
      s += "AND NOT (" + classes.substr(4, classes.size() - 5) + ") ";
    else
      s += classes;
  }
  s += CondicaoEm("PAGTO.SITUACAO", "SI", CodigosDaLista(EdtSituacao->Text()), p);
  s += CondicaoEm("FORNECED.GRUPO", "GR", CodigosDaLista(EdtCodGrupo->Text()), p);
  s += CondicaoEm("PAGTO.HISTORICO", "HI", CodigosDaLista(EdtCodHist->Text()), p);
  s = cbRelEmpresa->Checked() ? Funcoes::UnionTodasEmpresas(s, "PAGTO", true) : Funcoes::DBLocal_SQL(s);
  s += ckbQuebra_Grupo->Checked() ? " ORDER BY 6, 2, 1, 5" : " ORDER BY 2, 1, 6";
  const double taxa = EdtJuros->Value();

  Funcoes::Ocupado(true, this);
  tbRelatorio->DisableControls();
  try {
    tbRelatorio->EmptyDataSet();
    for (const auto& l : Funcoes::consulta::Abre(s, p)) {
      tbRelatorio->Append();
      for (size_t i = 0; i < kDaConsulta && i < l.size(); ++i) {
        TField* f = tbRelatorio->FieldByName(kCampos[i].nome);
        if (kCampos[i].tipo == ftFloat)
          f->SetAsFloat(Funcoes::consulta::Numero(l[i]));
        else if (kCampos[i].tipo == ftDate) {
          if (!l[i].IsNull() && l[i].AsDateTime() > 0) f->SetAsDateTime(std::floor(l[i].AsDateTime()));
        } else
          f->SetAsString(Funcoes::consulta::Texto(l[i]));
      }
      const String status = Trim(Funcoes::consulta::Texto(l[2]));
      tbRelatorio->FieldByName("TIPO_DOC")->SetAsString(status == "N" ? "DUP" : status == "A" ? "ANT" : status == "O" ? "ORC" : "");
      const TDateTime vencto = l[5].IsNull() ? hoje : std::floor(l[5].AsDateTime());
      const int atraso = int(hoje - vencto);
      tbRelatorio->FieldByName("DIAS_ATRASO")->SetAsInteger(atraso);
      tbRelatorio->FieldByName("DIAS_PAG_ATRASO")
          ->SetAsInteger(l[23].IsNull() ? 0 : int(std::floor(l[23].AsDateTime()) - vencto));
      using Funcoes::consulta::Numero;
      const double saldo = Numero(l[11]) + Numero(l[20]) - (Numero(l[21]) + Numero(l[19]) + Numero(l[22]));
      tbRelatorio->FieldByName("JUROS_MORA")->SetAsFloat(Pagar::Arred2(taxa * saldo * atraso / 100.0 / 30.0));
      tbRelatorio->FieldByName("VI")->SetAsDateTime(vi);
      tbRelatorio->FieldByName("VF")->SetAsDateTime(vf);
      tbRelatorio->FieldByName("EI")->SetAsDateTime(ei);
      tbRelatorio->FieldByName("EF")->SetAsDateTime(ef);
      tbRelatorio->FieldByName("TITULO")->SetAsString(situacao >= 0 && situacao <= 2 ? titulos[situacao] : "TOTAL");
      tbRelatorio->Post();
    }
    tbRelatorio->First();
  } catch (const std::exception& e) {
    tbRelatorio->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  tbRelatorio->EnableControls();
  Funcoes::Ocupado(false);
}

void TfmRelCrdForn::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagFornec", this, "", true, false, "", "", false, false, false);
}

void TfmRelCrdForn::BitBtn5Click(TObject*) { Close(); }

void TfmRelCrdForn::DBGridRelatorioTitleClick(TColumn* Column) {
  if (Column && tbRelatorio->FindField(Column->FieldName())) tbRelatorio->SetIndexFieldNames(Column->FieldName());
}
