#include "AlteraPagar.h"

#include <cmath>

#include "Contabil.h"
#include "CtasPagar.h"
#include "DataTela.h"
#include "Funcoes/Consulta.h"
#include "Funcoes/Login.h"
#include "Funcoes/Parametros.h"
#include "Pesquisa.h"
#include "Regras/Alteracao.h"
#include "Regras/Parcelas.h"
#include "Regras/Titulos.h"
#include "VXCurrencyEdit.h"
#include "VXDateEdit.h"
#include "VXQuery.h"
#include "vcl/db.h"
#include "vcl/extctrls.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

TfmAlteraPagar* fmAlteraPagar = nullptr;

VX_LAYOUT(TfmAlteraPagar,
          VX_MEMBERS(txtNum_AP, EdtDupli, txtDupli, txtCodCre, EdtDescForn, txtNum_OS, EdtDescClasse, txtHistorico,
                     EdtDescHist, txtBanco, EdtDescBanco, EdtSit, EdtDescSit, edtLote, edtLinhaDig, EdtBarra, txtObs,
                     CbTipo, dtDt_Emi, dtDt_Ent, dtDt_Ven, txtValor, PqAFornecedor, PqAClasse, PqHistorico, PqBanco,
                     PqSituacao, btn_grava, BitBtn1, BitBtn3, BitBtn2)
              VX_HANDLERS(FormCreate, FormClose, CodigoChange, CodigoExit, EdtDupliExit, txtValorExit, dtDt_VenExit,
                          edtLinhaDigExit, PqFechaPesquisa, btn_gravaClick, BitBtn1Click, BitBtn3Click, BitBtn2Click))

namespace {

String Campo(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? Trim(f->AsString()) : String();
}
TDateTime Data(TDataSet* d, const char* campo) {
  TField* f = d->FindField(campo);
  return f && !f->IsNull() ? f->AsDateTime() : 0;
}

const char* const kStatus[] = {"N", "A", "O", "DV"};

TfmCtasPagar* fmCtasPagarAtual() { return dynamic_cast<TfmCtasPagar*>(Application->FindComponent("fmCtasPagar")); }

}  // namespace

TfmAlteraPagar::TfmAlteraPagar(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmAlteraPagar = this;
}

void TfmAlteraPagar::FormCreate(TObject*) {
  txtNum_AP->SetEnabled(false);
  const String estado = fmCtasPagarAtual() ? fmCtasPagarAtual()->PanelSituacao->Caption() : String();
  const bool travado = (Trim(Funcoes::BuscaParametro("FIN", 40)) == "S" && estado != "Orçamento") || estado == "Antecipação";
  if (travado)
    for (TControl* c : std::initializer_list<TControl*>{txtCodCre, PqAFornecedor, txtValor, dtDt_Emi, dtDt_Ent})
      c->SetEnabled(false);
}

void TfmAlteraPagar::FormClose(TObject*, TCloseAction& Action) {
  if (fmAlteraPagar == this) fmAlteraPagar = nullptr;
  Action = caFree;
}

String TfmAlteraPagar::Status() const {
  const int i = CbTipo->ItemIndex();
  return i >= 0 && i < 4 ? kStatus[i] : "N";
}

void TfmAlteraPagar::BuscaDados(TObject*) {
  TfmCtasPagar* c = fmCtasPagarAtual();
  if (!c) return;
  c->MostraTitulo();
  TDataSet* q = c->qryAPagar;
  if (!q->Active() || q->IsEmpty()) return;
  txtNum_AP->SetText(Campo(q, "NUM_AP"));
  EdtDupli->SetText(Campo(q, "DUPLI"));
  txtDupli->SetText(Campo(q, "DOCTO"));
  dtDt_Emi->SetDate(Data(q, "DT_EMI"));
  dtDt_Ent->SetDate(Data(q, "DT_ATUAL"));
  dtDt_Ven->SetDate(Data(q, "DT_VEN"));
  txtValor->SetValue(q->FieldByName("VALOR")->AsFloat());
  txtCodCre->SetText(Campo(q, "CODCRE"));
  EdtDescForn->SetText(Campo(q, "NOME"));
  txtNum_OS->SetText(Campo(q, "NUM_OS"));
  txtHistorico->SetText(Campo(q, "HISTORICO"));
  txtBanco->SetText(Campo(q, "BANCO"));
  EdtSit->SetText(Campo(q, "SITUACAO"));
  edtLote->SetText(Campo(q, "LOTE"));
  edtLinhaDig->SetText(Campo(q, "NRBANCO"));
  EdtBarra->SetText(Campo(q, "BARRA"));
  txtObs->SetText(Campo(q, "OBS"));
  const String status = Campo(q, "STATUS");
  CbTipo->SetItemIndex(0);
  for (int i = 0; i < 4; ++i)
    if (status == kStatus[i]) CbTipo->SetItemIndex(i);
  if (status == "DV") CbTipo->SetEnabled(false);
  const bool orcamento = status == "O";
  BitBtn1->SetVisible(orcamento);
  BitBtn3->SetVisible(orcamento);
  if (Funcoes::consulta::NumeroTexto(c->txtSaldo->Text()) <= 0)
    for (TControl* w : std::initializer_list<TControl*>{txtNum_AP, EdtBarra, txtDupli, EdtDupli, dtDt_Emi, dtDt_Ent,
                                                              txtCodCre, PqAFornecedor, txtValor, dtDt_Ven, CbTipo,
                                                              BitBtn1, BitBtn3})
      w->SetEnabled(false);
  DtEmiOrig = pagar::DataDe(dtDt_Emi);
  DtEntOrig = pagar::DataDe(dtDt_Ent);
  vValor = vValorOrig = Pagar::Arred2(txtValor->Value());
}

void TfmAlteraPagar::CodigoChange(TObject* Sender) {
  using Funcoes::consulta::Descricao;
  if (Sender == txtCodCre) EdtDescForn->SetText(Descricao("ENTIDADE", "NOME", "CODCLI", txtCodCre->Text()));
  if (Sender == txtNum_OS) EdtDescClasse->SetText(Descricao("SUBGRUPO", "DESCRICAO", "CODIGO", txtNum_OS->Text()));
  if (Sender == txtHistorico) EdtDescHist->SetText(Descricao("HISTCP", "DESCRICAO", "HISTORICO", txtHistorico->Text()));
  if (Sender == txtBanco) EdtDescBanco->SetText(Descricao("CADBAN", "NOME_BANCO", "BANCO", txtBanco->Text()));
  if (Sender == EdtSit) EdtDescSit->SetText(Descricao("TABSIT", "DESCRICAO", "CODIGO", EdtSit->Text()));
}

bool TfmAlteraPagar::Avisa(const String& texto, TWinControl* foco) {
  if (!texto.empty()) Application->MessageBox(texto, Caption(), MB_ICONINFORMATION);
  if (foco && foco->CanFocus()) SetActiveControl(foco);
  return false;
}

void TfmAlteraPagar::CodigoExit(TObject* Sender) {
  struct Regra {
    TEdit* edit;
    TPesquisa* pq;
    const char* raiz;
    const char* chave;
    const char* invalido;
  } const regras[] = {{txtCodCre, PqAFornecedor, "ENTIDADE", "CODCLI", "Fornecedor Inválido."},
                      {txtNum_OS, PqAClasse, "SUBGRUPO", "CODIGO", "Classe Inválida."},
                      {txtHistorico, PqHistorico, "HISTCP", "HISTORICO", "Histórico Inválido."},
                      {txtBanco, PqBanco, "CADBAN", "BANCO", "Banco Inválido."},
                      {EdtSit, PqSituacao, "TABSIT", "CODIGO", "Situação não encontrada."}};
  for (const Regra& r : regras) {
    if (Sender != r.edit) continue;
    const String codigo = Trim(r.edit->Text());
    if (codigo.empty()) {
      r.pq->AbrePesquisa();
      return;
    }
    if (Funcoes::consulta::Descricao(r.raiz, r.chave, r.chave, codigo).empty()) {
      Avisa(r.invalido, r.edit);
      return;
    }
    if (r.edit == txtNum_OS &&
        Trim(Funcoes::consulta::Descricao("SUBGRUPO", "TP_CONTA", "CODIGO", codigo)) == "T")
      Avisa("Não é possível fazer lançamentos em classe do tipo Título.", r.edit);
  }
}

void TfmAlteraPagar::EdtDupliExit(TObject*) {
  if (Trim(EdtDupli->Text()).empty()) Avisa("Duplicata inexistente.", EdtDupli);
}

void TfmAlteraPagar::txtValorExit(TObject*) { vValorOrig = Pagar::Arred2(txtValor->Value()); }

void TfmAlteraPagar::dtDt_VenExit(TObject*) {
  if (pagar::DataDe(dtDt_Emi) > pagar::DataDe(dtDt_Ven))
    Avisa("Vencimento menor que a emissão. Impossível continuar.", dtDt_Ven);
}

void TfmAlteraPagar::edtLinhaDigExit(TObject*) {
  const String linha = Trim(edtLinhaDig->Text());
  if (linha.empty()) return;
  const auto barra = Pagar::BarraDaLinha(linha);
  if (barra)
    EdtBarra->SetText(*barra);
  else
    Application->MessageBox("Linha digitável inválida.", Caption(), MB_ICONINFORMATION);
}

void TfmAlteraPagar::PqFechaPesquisa(TObject* Sender) {
  const std::pair<TPesquisa*, std::pair<TEdit*, const char*>> pares[] = {
      {PqAFornecedor, {txtCodCre, "CODCLI"}}, {PqAClasse, {txtNum_OS, "CODIGO"}},
      {PqHistorico, {txtHistorico, "HISTORICO"}}, {PqBanco, {txtBanco, "BANCO"}},
      {PqSituacao, {EdtSit, "CODIGO"}}};
  for (const auto& [pq, alvo] : pares)
    if (Sender == pq) {
      const String v = Funcoes::consulta::Texto(pq->RetornoPesquisa(alvo.second));
      if (!v.empty()) alvo.first->SetText(v);
    }
}

void TfmAlteraPagar::btn_gravaClick(TObject*) {
  vValorOrig = Pagar::Arred2(txtValor->Value());
  if (txtValor->Enabled() && txtValor->Value() <= 0) return void(Avisa("Valor Inválido.", txtValor));
  if (txtCodCre->Enabled() && Trim(txtCodCre->Text()).empty()) return void(Avisa("Fornecedor Inválido.", txtCodCre));
  if (txtNum_OS->Enabled() && Trim(txtNum_OS->Text()).empty()) return void(Avisa("Classe Inválida.", txtNum_OS));
  if (txtHistorico->Enabled() && Trim(txtHistorico->Text()).empty())
    return void(Avisa("Histórico Inválido.", txtHistorico));
  if (txtBanco->Enabled() && Trim(txtBanco->Text()).empty()) return void(Avisa("Banco Inválido.", txtBanco));
  const String status = Status();
  const TDateTime emi = pagar::DataDe(dtDt_Emi), ent = pagar::DataDe(dtDt_Ent), ven = pagar::DataDe(dtDt_Ven);
  if (vValor != vValorOrig && status != "O") {
    if (Contabil::PeriodoConciliado(ent, "CX") || Contabil::PeriodoConciliado(ven, "CX"))
      return void(Avisa("", txtValor));
  }
  if (std::floor(ent) != std::floor(DtEntOrig) && status != "O" && Contabil::PeriodoConciliado(ent, "CX"))
    return void(Avisa("", dtDt_Ent));
  if (std::floor(emi) != std::floor(DtEmiOrig) && Contabil::PeriodoConciliado(emi, "CX"))
    return void(Avisa("", dtDt_Emi));
  if (ent < emi)
    return void(Avisa("A data de entrada não pode ser menor que a data de Emissão.", dtDt_Ent));
  Pagar::TAlteracaoPagar a;
  a.NumAp = Trim(txtNum_AP->Text());
  a.Status = status;
  a.CodCre = Trim(txtCodCre->Text());
  a.Docto = Trim(txtDupli->Text());
  a.Classe = Trim(txtNum_OS->Text());
  a.Banco = Trim(txtBanco->Text());
  a.Obs = txtObs->Text();
  a.Historico = Trim(txtHistorico->Text());
  a.Situacao = Trim(EdtSit->Text());
  a.Barra = Trim(EdtBarra->Text());
  a.Dupli = Trim(EdtDupli->Text());
  a.Linha = Trim(edtLinhaDig->Text());
  a.Emissao = emi;
  a.Entrada = ent;
  a.Vencto = ven;
  a.Valor = txtValor->Value();
  try {
    Pagar::GravaAlteracao(a, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Close();
}

void TfmAlteraPagar::BitBtn1Click(TObject*) {
  const TDateTime ent = pagar::DataDe(dtDt_Ent);
  if (Contabil::PeriodoConciliado(ent, "CX")) return;
  if (Application->MessageBox("Tem certeza que deseja Transformar este orçamento em AP?", "Confirmação",
                              MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  Pagar::TAlteracaoPagar a;
  a.NumAp = Trim(txtNum_AP->Text());
  a.CodCre = Trim(txtCodCre->Text());
  a.Docto = Trim(txtDupli->Text());
  a.Classe = Trim(txtNum_OS->Text());
  a.Historico = Trim(txtHistorico->Text());
  a.Obs = txtObs->Text();
  a.Entrada = ent;
  a.Valor = txtValor->Value();
  try {
    Pagar::GeraAPDoOrcamento(a, this);
  } catch (const EAbort&) {
    return;
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  BuscaDados(this);
  Close();
}

void TfmAlteraPagar::BitBtn3Click(TObject*) {
  if (Application->MessageBox("Deseja baixar o orçamento?", Caption(), MB_YESNO | MB_ICONQUESTION | MB_DEFBUTTON2) !=
      IDYES)
    return;
  try {
    Pagar::BaixaOrcamento(Trim(txtNum_AP->Text()));
  } catch (const std::exception& e) {
    Application->MessageBox(e.what(), Caption(), MB_ICONERROR);
    return;
  }
  Close();
}

void TfmAlteraPagar::BitBtn2Click(TObject*) { Close(); }
