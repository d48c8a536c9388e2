#include "FatEmpenho.h"

#include <cmath>

#include "FatComum.h"
#include "Pesquisa.h"
#include "VXCurrencyEdit.h"
#include "VXDBGrid.h"
#include "vcl/extctrls.h"
#include "vcl/layout.h"
#include "vcl/stdctrls.h"
#include "vcl/uidriver.h"

using namespace vcl;

thread_local TfmFatEmpenho* fmFatEmpenho = nullptr;

VX_LAYOUT(TfmFatEmpenho,
          VX_MEMBERS(pnlEdita, pnlBotoes, pnlConfirma, cmbTipo, rdgTipo, CbSub, EdtCodMen, edtTexto, edtValor,
                     PqMensagem, dbgDados, dsDados, btnIncluir, BtnAltera, BtExcluir, BtSaida, SbConfirmar, SbDesistir)
              VX_HANDLERS(FormClose, dbgDadosCellClick, dbgDadosColEnter, btnIncluirClick, BtnAlteraClick,
                          BtExcluirClick, BtSaidaClick, SbConfirmarClick, SbDesistirClick, cmbTipoChange, cmbTipoExit,
                          rdgTipoClick, EdtCodMenChange, EdtCodMenExit, edtValorExit, PqMensagemFechaPesquisa))

namespace {

// The kinds of the box, in its order, and the letter each stores.
const char* const kTipos[] = {"Acréscimo", "Desconto", "Desc. Condicional", "Observação"};
constexpr int kObservacao = 3;
constexpr const char* kTextoLivre = "9999900";

int IndiceDoTipo(const String& tipo) {
  if (tipo == "A") return 0;
  if (tipo == "D") return 1;
  if (tipo == "C") return 2;
  if (tipo == "O" || tipo == "S") return kObservacao;  // observations stored by others ("O") or here ("S")
  return -1;
}

}  // namespace

TfmFatEmpenho::TfmFatEmpenho(TComponent* AOwner) : TForm(AOwner) {
  LoadLayout(this);
  fmFatEmpenho = this;
  Barra(false);
}

TfmFatEmpenho::~TfmFatEmpenho() {
  if (fmFatEmpenho == this) fmFatEmpenho = nullptr;
}

void TfmFatEmpenho::FormClose(TObject*, TCloseAction& Action) {
  dsDados->SetDataSet(nullptr);
  Action = caFree;
}

void TfmFatEmpenho::Inicializa() { dsDados->SetDataSet(FTab); }

void TfmFatEmpenho::Barra(bool Value) {
  pnlConfirma->SetVisible(Value);
  pnlBotoes->SetVisible(!Value);
  pnlEdita->SetEnabled(Value);
  edtTexto->SetText("");
  edtValor->SetValue(0);
  EdtCodMen->SetText("");
  cmbTipo->SetItemIndex(-1);
  CbSub->SetEnabled(true);
  if (!Value) {
    edtValor->SetVisible(true);
    cmbTipo->SetEnabled(true);
    rdgTipo->SetEnabled(true);
    if (dbgDados->CanFocus()) SetActiveControl(dbgDados);
  }
}

void TfmFatEmpenho::MostraLinha() {
  if (!FTab || !FTab->Active() || FTab->IsEmpty()) return;
  const int i = IndiceDoTipo(Trim(FTab->FieldByName("Tipo")->AsString()));
  if (i >= 0) cmbTipo->SetItemIndex(i);
  rdgTipo->SetItemIndex(FTab->FieldByName("TipoVal")->AsString() == "P" ? 0 : 1);
  CbSub->SetChecked(FTab->FieldByName("Subtotal")->AsString() != "N");
  EdtCodMen->SetText(FTab->FieldByName("Codigo")->AsString());
  edtTexto->SetText(FTab->FieldByName("Descricao")->AsString());
  edtValor->SetValue(rdgTipo->ItemIndex() == 0 ? FTab->FieldByName("Preco")->AsFloat()
                                                : FTab->FieldByName("Valor")->AsFloat());
}

void TfmFatEmpenho::dbgDadosCellClick(TColumn*) { MostraLinha(); }

void TfmFatEmpenho::dbgDadosColEnter(TObject*) { MostraLinha(); }

void TfmFatEmpenho::btnIncluirClick(TObject*) {
  bAlt = false;
  Barra(true);
  CbSub->SetChecked(true);
  if (cmbTipo->CanFocus()) SetActiveControl(cmbTipo);
}

void TfmFatEmpenho::BtnAlteraClick(TObject*) {
  if (cmbTipo->ItemIndex() < 0 || !FTab || FTab->IsEmpty()) {
    Application->MessageBox("Selecione um Registro.", Caption(), MB_ICONINFORMATION);
    return;
  }
  Barra(true);
  MostraLinha();
  linhaAlterada_ = FTab->GetBookmark();
  bAlt = true;
  cmbTipo->SetEnabled(false);
  rdgTipo->SetEnabled(false);
  CbSub->SetEnabled(false);
  if (edtTexto->CanFocus()) SetActiveControl(edtTexto);
}

void TfmFatEmpenho::BtExcluirClick(TObject*) {
  if (FTab && FTab->Active() && !FTab->IsEmpty()) FTab->Delete();
}

void TfmFatEmpenho::BtSaidaClick(TObject*) { Close(); }

void TfmFatEmpenho::SbDesistirClick(TObject*) {
  bAlt = false;
  Barra(false);
}

void TfmFatEmpenho::cmbTipoChange(TObject*) {
  CbSub->SetChecked(false);
  const bool valor = cmbTipo->ItemIndex() != kObservacao;
  edtValor->SetVisible(valor);
  CbSub->SetVisible(valor);
  rdgTipo->SetVisible(valor);
}

void TfmFatEmpenho::cmbTipoExit(TObject*) {
  if (cmbTipo->ItemIndex() < 0) {
    cmbTipo->SetItemIndex(kObservacao);
    cmbTipoChange(cmbTipo);
  }
  EdtCodMen->SetText("");
  if (EdtCodMen->CanFocus()) SetActiveControl(EdtCodMen);
}

void TfmFatEmpenho::rdgTipoClick(TObject*) {
  edtValor->SetDisplayFormat(rdgTipo->ItemIndex() == 0 ? ",0.00 %" : "R$ ,0.00");
}

void TfmFatEmpenho::EdtCodMenChange(TObject*) {
  edtTexto->SetText(fat::Coluna("MENSAGEM", "CODMEN", Trim(EdtCodMen->Text()), "DESCRICAO"));
}

void TfmFatEmpenho::EdtCodMenExit(TObject*) {
  const String tipo = cmbTipo->Text();
  if (Trim(EdtCodMen->Text()).empty() && !tipo.empty() && (tipo[0] == 'D' || tipo[0] == 'A' || tipo[0] == 'O'))
    EdtCodMen->SetText(kTextoLivre);
}

void TfmFatEmpenho::edtValorExit(TObject*) {
  const String tipo = cmbTipo->Text();
  if (rdgTipo->ItemIndex() == 0 && edtValor->Value() > 100 && !tipo.empty() && tipo[0] == 'D') {
    Application->MessageBox("Impossível Desconto Maior que 100%.", Caption(), MB_ICONINFORMATION);
    if (edtValor->CanFocus()) SetActiveControl(edtValor);
    return;
  }
  if (SbConfirmar->CanFocus()) SetActiveControl(SbConfirmar);
}

void TfmFatEmpenho::PqMensagemFechaPesquisa(TObject*) {
  EdtCodMen->SetText(fat::Texto(PqMensagem->RetornoPesquisa("CODMEN")));
}

void TfmFatEmpenho::SbConfirmarClick(TObject*) {
  if (!FTab || !FTab->Active()) {
    Barra(false);
    return;
  }
  const String subtotal = CbSub->Checked() ? "S" : "N";
  String tipoVal = rdgTipo->ItemIndex() == 0 ? "P" : "V";
  String tipo;
  switch (cmbTipo->ItemIndex()) {
    case 0: tipo = "A"; break;
    case 1: tipo = "D"; break;
    case 2: tipo = "C"; break;
    case kObservacao:
      tipo = "S";
      tipoVal = "O";
      break;
    default: tipo = Copy(cmbTipo->Text(), 1, 1); break;
  }
  const double quantia = fat::Decimais(edtValor->Value(), 4);
  const double valor = tipoVal == "V" ? quantia : 0, preco = tipoVal == "P" ? quantia : 0;
  if (!bAlt) {
    int ordem = 0;
    if (!FTab->IsEmpty()) {
      const TBookmark b = FTab->GetBookmark();
      FTab->Last();
      ordem = int(FTab->FieldByName("Ordem")->AsInteger());
      FTab->GotoBookmark(b);
    }
    FTab->Append();
    FTab->FieldByName("Ordem")->SetAsInteger(ordem + 1);
    FTab->FieldByName("Codigo")->SetAsString(EdtCodMen->Text());
    FTab->FieldByName("Descricao")->SetAsString(edtTexto->Text());
    FTab->FieldByName("TipoVal")->SetAsString(tipoVal);
    FTab->FieldByName("Subtotal")->SetAsString(subtotal);
    FTab->FieldByName("Valor")->SetAsFloat(valor);
    FTab->FieldByName("Preco")->SetAsFloat(preco);
    FTab->FieldByName("Tipo")->SetAsString(tipo);
    if (TField* g = FTab->FindField("Gravar")) g->SetAsString("S");
    FTab->Post();
  } else if (FTab->BookmarkValid(linhaAlterada_)) {
    // The line shown when "&Alterar" was pressed, whatever its kind ("S" or "O" for an observation)
    // or the code typed since.
    FTab->GotoBookmark(linhaAlterada_);
    FTab->Edit();
    FTab->FieldByName("Codigo")->SetAsString(EdtCodMen->Text());
    FTab->FieldByName("Descricao")->SetAsString(edtTexto->Text());
    const bool percentual = FTab->FieldByName("TipoVal")->AsString() == "P";
    const bool texto = FTab->FieldByName("TipoVal")->AsString() == "O";
    FTab->FieldByName("Valor")->SetAsFloat(texto || percentual ? 0 : quantia);
    FTab->FieldByName("Preco")->SetAsFloat(percentual ? quantia : 0);
    FTab->Post();
  }
  bAlt = false;
  Barra(false);
}

void TfmFatEmpenho::Adiciona(int tipo, double valor, const String& texto) {
  btnIncluirClick(this);
  cmbTipo->SetItemIndex(tipo);
  cmbTipoChange(cmbTipo);
  CbSub->SetChecked(true);
  rdgTipo->SetItemIndex(1);
  rdgTipoClick(rdgTipo);
  edtValor->SetValue(valor);
  edtTexto->SetText(texto);
  SbConfirmarClick(this);
}

void TfmFatEmpenho::AdicionaDesconto(double Valor) { Adiciona(1, Valor, "DESCONTO.."); }

void TfmFatEmpenho::AdicionaAcrescimo(double Valor) { Adiciona(0, Valor, "ACRESCIMO.."); }

void TfmFatEmpenho::AdicionaObservacao(const String& obs) { Adiciona(kObservacao, 0, obs); }
