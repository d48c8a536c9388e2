#include "PagLiberaAP.h"

#include <cmath>

#include "Funcoes/Consulta.h"
#include "Funcoes/Credito.h"
#include "Funcoes/Interface.h"
#include "Funcoes/Relatorios.h"
#include "Pesquisa.h"
#include "Regras/Liberacao.h"
#include "Tabela.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "VXTable.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/memds.h"
#include "vcl/menus.h"
#include "vcl/report.h"
#include "vcl/stdctrls.h"

using namespace vcl;

TfmPagLiberaAP* fmPagLiberaAP = nullptr;

VX_LAYOUT(TfmPagLiberaAP,
          VX_MEMBERS(dtInicio, dtFim, DtEmiIni, DtEmiFim, dtEntradaIni, dtEntradaFim, txtCodFornecedor, txtGrupoFornec,
                     txtCodGrupo, txtHistorico, edtSituacao, EdtNota, edtNumAP, EdtNomeFornecedor, EdtDescGrupoFornec,
                     EdtDescGrupo, EdtDescHistorico, EdtDescSituacao, PqFornecedor, PqGrupoFornec, PqGrupo,
                     PqHistorico, PqSituacao, cbTipoAP, CbTipoDev, cbTodasEmpresas, RgTipo, BtnConsulta, BitBtn1,
                     BitBtn2, BitBtn3, BitBtn4, BitBtn5, BtFechar, QryConsulta, QryGrava, tbDados, DsDados,
                     DBGridApagar, EdtValor, EdtValPago, PopupMenu1, IncluirObservacaoAP1, prReport)
              VX_HANDLERS(FormCreate, FormShow, FormClose, CodigoChange, PqFechaPesquisa, BtnConsultaClick,
                          BitBtn1Click, BitBtn2Click, BitBtnTodosClick, BtFecharClick, DBGridApagarDblClick,
                          DBGridApagarKeyPress, DBGridApagarTitleClick, DBGridApagarDrawColumnCell, PopupMenu1Popup,
                          IncluirObservacaoAP1Click))

namespace {

TDateTime DataDe(const TVXDateEdit* e, TDateTime padrao) {
  TDateTime d = 0;
  return TVXDateEdit::TextoEhData(Trim(e->Text()), &d) ? d : padrao;
}

String Texto(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsString() : String();
}

TFieldType TipoLista(TFieldType t) {
  switch (t) {
    case ftDate:
    case ftDateTime:
    case ftTimeStamp: return ftDate;
    case ftSmallint:
    case ftInteger:
    case ftWord:
    case ftLargeint: return ftInteger;
    case ftFloat:
    case ftCurrency:
    case ftBCD:
    case ftFMTBcd: return ftFloat;
    default: return ftString;
  }
}

}  // namespace

TfmPagLiberaAP::TfmPagLiberaAP(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmPagLiberaAP = this;
}

void TfmPagLiberaAP::FormCreate(TObject*) {
  tbDados->BeforePost = [this](TDataSet* d) { TbDadosBeforePost(d); };
  dtInicio->SetDate(EncodeDate(1980, 1, 1));
  dtFim->SetDate(std::floor(Date()));
  for (TVXDateEdit* d : {DtEmiIni, dtEntradaIni}) d->SetDate(EncodeDate(1980, 1, 1));
  for (TVXDateEdit* d : {DtEmiFim, dtEntradaFim}) d->SetDate(EncodeDate(2050, 12, 31));
}

void TfmPagLiberaAP::FormShow(TObject*) {
  auto* pagamento = Tabela ? dynamic_cast<TDataSet*>(Tabela->FindComponent("tbPagamento")) : nullptr;
  if (pagamento && pagamento->Active()) {
    Application->MessageBox("Já Existe uma Tela do Contas a Pagar Aberta.", Caption(), MB_ICONINFORMATION);
    Close();
  }
}

void TfmPagLiberaAP::FormClose(TObject*, TCloseAction& Action) {
  tbDados->Close();
  if (fmPagLiberaAP == this) fmPagLiberaAP = nullptr;
  Action = caFree;
}

void TfmPagLiberaAP::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == txtCodFornecedor)
    EdtNomeFornecedor->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", txtCodFornecedor->Text()));
  else if (Sender == txtGrupoFornec)
    EdtDescGrupoFornec->SetText(Descricao("GRUPO_CLI", "DESCRICAO", "CODIGO", txtGrupoFornec->Text()));
  else if (Sender == txtCodGrupo)
    EdtDescGrupo->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", txtCodGrupo->Text()));
  else if (Sender == txtHistorico)
    EdtDescHistorico->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", txtHistorico->Text()));
  else if (Sender == edtSituacao)
    EdtDescSituacao->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", edtSituacao->Text()));
}

void TfmPagLiberaAP::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> pares[] = {
      {PqFornecedor, {txtCodFornecedor, "CODCLI"}}, {PqGrupoFornec, {txtGrupoFornec, "CODIGO"}},
      {PqGrupo, {txtCodGrupo, "CODIGO"}},           {PqHistorico, {txtHistorico, "HISTORICO"}},
      {PqSituacao, {edtSituacao, "CODIGO"}}};
  for (const auto& [pq, alvo] : pares)
    if (Sender == pq) {
      const String v = Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second));
      if (!v.empty()) alvo.first->SetText(v);
    }
}

void TfmPagLiberaAP::BtnConsultaClick(TObject*) {
  Pagar::TFiltroLiberacao f;
  f.VencimentoDe = DataDe(dtInicio, EncodeDate(1980, 1, 1));
  f.VencimentoAte = DataDe(dtFim, std::floor(Date()));
  f.EmissaoDe = DataDe(DtEmiIni, EncodeDate(1980, 1, 1));
  f.EmissaoAte = DataDe(DtEmiFim, EncodeDate(2050, 12, 31));
  f.EntradaDe = DataDe(dtEntradaIni, EncodeDate(1980, 1, 1));
  f.EntradaAte = DataDe(dtEntradaFim, EncodeDate(2050, 12, 31));
  f.Fornecedor = txtCodFornecedor->Text();
  f.GrupoFornecedor = txtGrupoFornec->Text();
  f.Classe = txtCodGrupo->Text();
  f.Historico = txtHistorico->Text();
  f.Situacao = edtSituacao->Text();
  f.Nota = EdtNota->Text();
  f.NumAp = edtNumAP->Text();
  f.AP = cbTipoAP->Checked();
  f.Devolucao = CbTipoDev->Checked();
  f.Busca = RgTipo->ItemIndex();
  f.TodasEmpresas = cbTodasEmpresas->Checked();
  Funcoes::Ocupado(true, this);
  try {
    Funcoes::consulta::Parametros p;
    const auto r = Funcoes::consulta::AbreComColunas(Pagar::SqlLiberacao(f, p), p);
    tbDados->DisableControls();
    tbDados->Close();
    tbDados->Fields().Clear();
    tbDados->FieldDefs().Clear();
    for (size_t i = 0; i < r.colunas.size(); ++i) {
      const TFieldType t = TipoLista(r.tipos[i]);
      tbDados->FieldDefs().Add(r.colunas[i], t, t == ftString ? 100 : 0);
    }
    tbDados->CreateDataSet();
    for (const char* c : {"VALOR", "VAL_PAG", "SALDO"})
      if (auto* n = dynamic_cast<TNumericField*>(tbDados->FindField(c))) n->SetDisplayFormat("#,##0.00");
    tbDados->Tag = 2;
    for (const auto& l : r.linhas) {
      tbDados->Append();
      for (size_t i = 0; i < l.size(); ++i)
        if (!l[i].IsNull()) tbDados->Fields()[int(i)]->SetValue(l[i]);
      tbDados->Post();
    }
    tbDados->Tag = 0;
    tbDados->First();
    tbDados->EnableControls();
  } catch (const std::exception& e) {
    tbDados->Tag = 0;
    tbDados->EnableControls();
    Funcoes::Ocupado(false);
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Totaliza();
  Funcoes::Ocupado(false);
}

void TfmPagLiberaAP::Totaliza() {
  int64_t valor = 0, pago = 0;
  if (tbDados->Active()) {
    tbDados->DisableControls();
    const auto marca = tbDados->RecNo();
    for (tbDados->First(); !tbDados->Eof(); tbDados->Next()) {
      valor += std::llround(tbDados->FieldByName("VALOR")->AsFloat() * 100.0);
      pago += std::llround(tbDados->FieldByName("VAL_PAG")->AsFloat() * 100.0);
    }
    if (marca > 0) tbDados->SetRecNo(marca);
    tbDados->EnableControls();
  }
  EdtValor->SetValue(valor / 100.0);
  EdtValPago->SetValue(pago / 100.0);
}

void TfmPagLiberaAP::TbDadosBeforePost(TDataSet* d) {
  TField* bloqueio = d->FieldByName("BLOQUEIO");
  const String texto = Pagar::TextoBloqueio(bloqueio->AsString());
  bloqueio->SetAsString(texto);
  if (d->State() == dsInsert) d->FieldByName("BLOQUEIO_ORIG")->SetAsString(texto);
  if (d->Tag == 2 || texto.empty() || texto[0] != 'N') return;
  if (!Funcoes::ValidaLimiteUsuario("4", d->FieldByName("VALOR")->AsFloat(), true, false)) {
    const Variant antes = bloqueio->OldValue();
    bloqueio->SetAsString(antes.IsNull() ? String() : antes.AsString());
    Abort();
  }
}

void TfmPagLiberaAP::MarcaLinha(const String& texto) {
  try {
    tbDados->Edit();
    tbDados->FieldByName("BLOQUEIO")->SetAsString(texto);
    tbDados->Post();
  } catch (const EAbort&) {
    tbDados->Cancel();
  }
}

void TfmPagLiberaAP::DBGridApagarDblClick(TObject*) {
  if (!tbDados->Active() || tbDados->IsEmpty()) return;
  const String atual = Texto(tbDados, "BLOQUEIO");
  MarcaLinha(!atual.empty() && (atual[0] == 'S' || atual[0] == 'A') ? "Não Bloqueia" : "Sim Bloqueia");
}

void TfmPagLiberaAP::BitBtnTodosClick(TObject* Sender) {
  if (!tbDados->Active() || tbDados->IsEmpty()) return;
  const String texto = Sender == BitBtn3 ? "Não Bloqueia" : Sender == BitBtn4 ? "Sim Bloqueia" : "Análise";
  tbDados->DisableControls();
  for (tbDados->First(); !tbDados->Eof(); tbDados->Next()) MarcaLinha(texto);
  tbDados->First();
  tbDados->EnableControls();
}

void TfmPagLiberaAP::DBGridApagarKeyPress(TObject*, char32_t& Key) {
  if (Key >= 'a' && Key <= 'z') Key = Key - 'a' + 'A';
  if (Key != 'A' && Key != 'N' && Key != 'S' && Key != 8 && Key != 9 && Key != 3) Key = 0;
}

void TfmPagLiberaAP::DBGridApagarTitleClick(TColumn* Column) {
  if (Column && tbDados->Active() && tbDados->FindField(Column->FieldName()))
    tbDados->SetIndexFieldNames(Column->FieldName());
}

void TfmPagLiberaAP::DBGridApagarDrawColumnCell(TObject*, const TRect&, int, TColumn*, TGridDrawState) {
  if (!tbDados->Active() || tbDados->IsEmpty()) return;
  const String b = Texto(tbDados, "BLOQUEIO");
  if (b.empty()) return;
  DBGridApagar->CellFont().SetColor(b[0] == 'S' ? clRed : b[0] == 'N' ? clGreen : clBlue);
}

void TfmPagLiberaAP::BitBtn1Click(TObject*) {
  if (!tbDados->Active()) return;
  if (tbDados->State() == dsEdit || tbDados->State() == dsInsert) tbDados->Post();
  std::vector<Pagar::TLinhaLiberacao> linhas;
  for (tbDados->First(); !tbDados->Eof(); tbDados->Next()) {
    Pagar::TLinhaLiberacao l;
    l.NumAp = Texto(tbDados, "NUM_AP");
    l.Emp = Texto(tbDados, "EMP");
    l.Bloqueio = Texto(tbDados, "BLOQUEIO");
    l.BloqueioOrig = Texto(tbDados, "BLOQUEIO_ORIG");
    l.Saldo = tbDados->FieldByName("SALDO")->AsFloat();
    TField* v = tbDados->FieldByName("DT_VEN");
    l.Vencto = v->IsNull() ? 0 : v->AsDateTime();
    linhas.push_back(l);
  }
  Funcoes::Ocupado(true, this);
  try {
    Pagar::GravaLiberacao(linhas, this);
  } catch (const std::exception& e) {
    Funcoes::Ocupado(false);
    tbDados->First();
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Funcoes::Ocupado(false);
  tbDados->EmptyDataSet();
  Totaliza();
}

void TfmPagLiberaAP::BitBtn2Click(TObject*) {
  if (!prTxReport) prTxReport = new TprTxReport(this);
  Funcoes::Chama_Relatorio(prReport, prTxReport, "WPagLiberaAP", this, "", true, false, "", "", false, false, false);
}

void TfmPagLiberaAP::BtFecharClick(TObject*) { Close(); }

void TfmPagLiberaAP::PopupMenu1Popup(TObject*) {
  TField* f = DBGridApagar->SelectedField();
  IncluirObservacaoAP1->SetVisible(tbDados->Active() && !tbDados->IsEmpty() && f && f->FieldName() == "OBS");
}

void TfmPagLiberaAP::IncluirObservacaoAP1Click(TObject*) {
  if (!tbDados->Active() || tbDados->IsEmpty()) return;
  String texto;
  if (!Funcoes::InputBoxMemo("Incluir Observação AP.", "Observação", texto, 100)) return;
  const String obs = Pagar::ObservacaoComTexto(texto, Texto(tbDados, "OBS"));
  try {
    Pagar::GravaObservacao(Texto(tbDados, "NUM_AP"), Texto(tbDados, "EMP"), obs);
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  const int tag = tbDados->Tag;
  tbDados->Tag = 2;  // the block is not what changed
  tbDados->Edit();
  tbDados->FieldByName("OBS")->SetAsString(obs);
  tbDados->Post();
  tbDados->Tag = tag;
}
