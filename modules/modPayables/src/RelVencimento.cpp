#include "RelVencimento.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Relatorios.h"
#include "Funcoes/Sql.h"
#include "Pesquisa.h"
#include "Regras/Titulos.h"
#include "Regras/Vencimentos.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

VX_LAYOUT(TfmRelVencimento,
          VX_MEMBERS(DtEmiIni, DtEmiFim, dtEntraIni, dtEntraFim, edt1_VencIni, edt1_VencFin, EdtVenctoOriIni,
                     EdtVenctoOriFin, DtDigIni, DtDigFim, DtConsBaixa, edtHistIni, edtHistFim, edt1_grupo,
                     EdtDesSubGrupo, EdtCodFor, EdtNomeForn, edtContClasse, edtDescContClasse, EdtGrupoCli,
                     EdtSituacao, PqHistIni, PqHisFim, PqAClasse, PqFornec, PqContClasse, PQGCliente, PqSituacao,
                     SpeedButton1, SpeedButton2, cbBaixas, cb1_total, cb1_totalMes, cb1_descon, cbRelEmpresa,
                     cbTipoAP, cbTipoAnt, cbTipoOrc, RgOrdem, rgSit, BtnExecutaSQL, BtnImprimir, BitBtn5,
                     tbRelatorio, tbTemp1, DsRelatorio, DBGridRelatorio, prReport)
              VX_HANDLERS(FormCreate, FormClose, DtEmiFimEnter, CodigoChange, PqFechaPesquisa, SpeedButtonClick,
                          BtnExecutaSQLClick, BtnImprimirClick, BitBtn5Click, DBGridRelatorioTitleClick))

namespace {

struct Campo {
  const char* nome;
  TFieldType tipo;
  int tamanho;
};
// The list's fields; the first 21 and the next ones come from the statement's columns in order.
const Campo kRelatorio[] = {
    {"NUM_AP", ftString, 6},       {"DUPLI", ftString, 18},      {"DT_VEN", ftDate, 0},
    {"DT_EMI", ftDate, 0},         {"DT_ATUAL", ftDate, 0},      {"BANCO", ftString, 3},
    {"NOME_BANCO", ftString, 40},  {"NOME", ftString, 80},       {"SITUACAO", ftString, 2},
    {"DESCRICAO", ftString, 50},   {"OBS", ftString, 100},       {"TELEFONE", ftString, 30},
    {"CODCRE", ftString, 5},       {"HISTORICO", ftString, 4},   {"DESC_HIST", ftString, 50},
    {"STATUS", ftString, 2},       {"VALOR", ftFloat, 0},        {"SALDO", ftFloat, 0},
    {"CLASSE", ftString, 6},       {"DESC_CLASSE", ftString, 50}, {"EMPRESA", ftString, 4},
    {"JURO", ftFloat, 0},          {"DESCONTO", ftFloat, 0},     {"VAL_PAG", ftFloat, 0},
    {"VAL_DEV", ftFloat, 0},       {"DIAS_PAGTO", ftInteger, 0}, {"OPCAO", ftString, 10},
    {"TIPO", ftString, 10},        {"ORDEM", ftString, 20},      {"SITUACAO1", ftString, 10},
    {"VI", ftDate, 0},             {"VF", ftDate, 0},            {"EI", ftDate, 0},
    {"EF", ftDate, 0},             {"DT_VEN_ORIG", ftDateTime, 0}, {"EMP_NOME", ftString, 80},
    {"BLOQUEIO_FORN", ftString, 20}, {"FANTASIA", ftString, 70},
};
constexpr int kDiasPagto = 25;  // the statement's payment date becomes the days before the due date

TDateTime DataDe(const TVXDateEdit* e, TDateTime padrao) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? d : padrao;
}

String Dois(int n) { return n < 10 ? "0" + IntToStr(n) : IntToStr(n); }

}  // namespace

TfmRelVencimento::TfmRelVencimento(TComponent* AOwner) : TForm(AOwner) { LoadLayout(this); }

void TfmRelVencimento::CriaConjuntos() {
  tbRelatorio->Close();
  tbRelatorio->FieldDefs().Clear();
  for (const Campo& c : kRelatorio) tbRelatorio->FieldDefs().Add(c.nome, c.tipo, c.tamanho);
  tbRelatorio->CreateDataSet();
  for (const char* c : {"VALOR", "SALDO", "JURO", "DESCONTO", "VAL_PAG", "VAL_DEV"})
    if (auto* n = dynamic_cast<TNumericField*>(tbRelatorio->FindField(c))) n->SetDisplayFormat("###,##0.00");
  tbTemp1->Close();
  tbTemp1->FieldDefs().Clear();
  for (int i = 1; i <= 10; ++i) tbTemp1->FieldDefs().Add("VENCIDAS" + Dois(i), ftFloat);
  for (int i = 1; i <= 10; ++i) tbTemp1->FieldDefs().Add("VENCEM" + Dois(i), ftFloat);
  for (int i = 1; i <= 10; ++i) tbTemp1->FieldDefs().Add("CONTVENCEM" + Dois(i), ftInteger);
  for (int i = 1; i <= 10; ++i) tbTemp1->FieldDefs().Add("CONTVENCID" + Dois(i), ftInteger);
  tbTemp1->CreateDataSet();
}

void TfmRelVencimento::FormCreate(TObject*) {
  for (TVXDateEdit* d : {DtEmiIni, dtEntraIni, edt1_VencIni, EdtVenctoOriIni, DtDigIni, DtConsBaixa})
    d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtEmiFim, dtEntraFim, edt1_VencFin, EdtVenctoOriFin, DtDigFim})
    d->SetDate(EncodeDate(2050, 12, 31));
  CriaConjuntos();
}

void TfmRelVencimento::FormClose(TObject*, TCloseAction& Action) {
  tbRelatorio->Close();
  tbTemp1->Close();
  Action = caFree;
}

void TfmRelVencimento::DtEmiFimEnter(TObject*) { DtEmiFim->SetDate(DataDe(DtEmiIni, EncodeDate(1980, 1, 1))); }

void TfmRelVencimento::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == edt1_grupo)
    EdtDesSubGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", edt1_grupo->Text()));
  else if (Sender == EdtCodFor)
    EdtNomeForn->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", EdtCodFor->Text()));
  else if (Sender == edtContClasse)
    edtDescContClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CONTA", edtContClasse->Text()));
}

void TfmRelVencimento::PqFechaPesquisa(TObject* Sender) {
  auto* pq = dynamic_cast<TPesquisa*>(Sender);
  if (!pq) return;
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> codigos[] = {
      {PqHistIni, {edtHistIni, "HISTORICO"}}, {PqHisFim, {edtHistFim, "HISTORICO"}},
      {PqAClasse, {edt1_grupo, "CODIGO"}},    {PqFornec, {EdtCodFor, "CODCLI"}},
      {PqContClasse, {edtContClasse, "CONTA"}}};
  for (const auto& [p, alvo] : codigos)
    if (p == pq) {
      const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second)));
      if (!v.empty()) alvo.first->SetText(v);
      return;
    }
  TEdit* lista = pq == PQGCliente ? EdtGrupoCli : pq == PqSituacao ? EdtSituacao : nullptr;
  if (!lista) return;
  const String v = Trim(Funcoes::consulta::Texto(pq->RetornoPesquisa("CODIGO")));
  if (v.empty()) return;
  lista->SetText(Trim(lista->Text()).empty() ? Funcoes::Aspas(v) : lista->Text() + "," + Funcoes::Aspas(v));
}

void TfmRelVencimento::SpeedButtonClick(TObject* Sender) {
  if (Sender == SpeedButton1) EdtSituacao->SetText("");
  if (Sender == SpeedButton2) EdtGrupoCli->SetText("");
}

void TfmRelVencimento::BtnExecutaSQLClick(TObject*) {
  const TDateTime hoje = std::floor(Date());
  Pagar::TFiltroVencimento f;
  f.VencDe = DataDe(edt1_VencIni, 0);
  f.VencAte = DataDe(edt1_VencFin, 0);
  f.EmiDe = DataDe(DtEmiIni, 0);
  f.EmiAte = DataDe(DtEmiFim, 0);
  f.EntDe = DataDe(dtEntraIni, 0);
  f.EntAte = DataDe(dtEntraFim, 0);
  f.DigDe = DataDe(DtDigIni, 0);
  f.DigAte = DataDe(DtDigFim, 0);
  f.OrigDe = DataDe(EdtVenctoOriIni, 0);
  f.OrigAte = DataDe(EdtVenctoOriFin, 0);
  f.Grupos = EdtGrupoCli->Text();
  f.Situacoes = EdtSituacao->Text();
  f.Classe = edt1_grupo->Text();
  f.Fornecedor = EdtCodFor->Text();
  f.ContaClasse = edtContClasse->Text();
  f.HistDe = edtHistIni->Text();
  f.HistAte = edtHistFim->Text();
  f.Baixas = cbBaixas->Checked();
  f.BaixasDesde = DataDe(DtConsBaixa, EncodeDate(1980, 1, 1));
  f.AP = cbTipoAP->Checked();
  f.Antecipacao = cbTipoAnt->Checked();
  f.Orcamento = cbTipoOrc->Checked();
  f.Situacao = rgSit->ItemIndex();
  f.Ordem = RgOrdem->ItemIndex();
  f.TodasEmpresas = cbRelEmpresa->Checked();
  String opcao;
  for (TCheckBox* c : {cbBaixas, cb1_total, cb1_totalMes, cb1_descon}) opcao += c->Checked() ? "S" : "N";
  String tipo = String(f.AP ? "AP-" : "") + (f.Antecipacao ? "ANT-" : "") + (f.Orcamento ? "ORC" : "");
  const String ordem = RgOrdem->ItemIndex() >= 0 ? RgOrdem->Items()[RgOrdem->ItemIndex()] : String();
  const String situacao = rgSit->ItemIndex() >= 0 ? rgSit->Items()[rgSit->ItemIndex()] : String();

  Funcoes::Ocupado(true, this);
  Pagar::TAgeing ageing;
  tbRelatorio->DisableControls();
  try {
    tbRelatorio->EmptyDataSet();
    Funcoes::consulta::Parametros p;
    const auto linhas = Funcoes::consulta::Abre(Pagar::SqlVencimento(f, p), p);
    for (const auto& l : linhas) {
      tbRelatorio->Append();
      size_t col = 0;
      for (int i = 0; i < int(std::size(kRelatorio)) && col < l.size(); ++i) {
        const Campo& c = kRelatorio[i];
        TField* campo = tbRelatorio->FieldByName(c.nome);
        if (i == kDiasPagto) {
          const Variant& pagto = l[col++];
          const Variant& vencto = l[2];
          campo->SetAsInteger(pagto.IsNull() || vencto.IsNull()
                                  ? 0
                                  : int(std::floor(vencto.AsDateTime()) - std::floor(pagto.AsDateTime())));
          i += 8;  // OPCAO to EF are the screen's own, filled below
          continue;
        }
        const Variant& v = l[col++];
        if (c.tipo == ftFloat || c.tipo == ftInteger)
          campo->SetAsFloat(v.IsNull() ? 0.0 : v.AsFloat());
        else if (c.tipo == ftDate || c.tipo == ftDateTime) {
          if (!v.IsNull() && v.AsDateTime() > 0) campo->SetAsDateTime(c.tipo == ftDate ? std::floor(v.AsDateTime()) : v.AsDateTime());
        } else
          campo->SetAsString(v.IsNull() ? String() : v.AsString());
      }
      tbRelatorio->FieldByName("OPCAO")->SetAsString(opcao);
      tbRelatorio->FieldByName("TIPO")->SetAsString(tipo);
      tbRelatorio->FieldByName("ORDEM")->SetAsString(ordem);
      tbRelatorio->FieldByName("SITUACAO1")->SetAsString(situacao);
      tbRelatorio->FieldByName("VI")->SetAsDateTime(f.VencDe);
      tbRelatorio->FieldByName("VF")->SetAsDateTime(f.VencAte);
      tbRelatorio->FieldByName("EI")->SetAsDateTime(f.EmiDe);
      tbRelatorio->FieldByName("EF")->SetAsDateTime(f.EmiAte);
      tbRelatorio->Post();
      const TDateTime vencto = l[2].IsNull() ? hoje : std::floor(l[2].AsDateTime());
      ageing.Soma(int(hoje - vencto), l[16].IsNull() ? 0.0 : l[16].AsFloat());
    }
    tbRelatorio->First();
  } catch (const std::exception& e) {
    tbRelatorio->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  tbRelatorio->EnableControls();
  tbTemp1->Append();
  for (int i = 0; i < 10; ++i) {
    tbTemp1->FieldByName("VENCIDAS" + Dois(i + 1))->SetAsFloat(Pagar::Arred2(ageing.Vencidas[i]));
    tbTemp1->FieldByName("VENCEM" + Dois(i + 1))->SetAsFloat(Pagar::Arred2(ageing.Vencem[i]));
    tbTemp1->FieldByName("CONTVENCEM" + Dois(i + 1))->SetAsInteger(ageing.ContVencem[i]);
    tbTemp1->FieldByName("CONTVENCID" + Dois(i + 1))->SetAsInteger(ageing.ContVencidas[i]);
  }
  tbTemp1->Post();
  Funcoes::Ocupado(false);
}

void TfmRelVencimento::BtnImprimirClick(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagVen", this, "", true, false, "", "", false, false, false);
}

void TfmRelVencimento::BitBtn5Click(TObject*) { Close(); }

void TfmRelVencimento::DBGridRelatorioTitleClick(TColumn* Column) {
  if (Column && tbRelatorio->FindField(Column->FieldName())) tbRelatorio->SetIndexFieldNames(Column->FieldName());
}
