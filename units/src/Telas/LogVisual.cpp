#include "Funcoes/LogVisual.h"

#include "Funcoes/Telas.h"
#include "vcl/comctrls.h"
#include "vcl/extctrls.h"

using namespace vcl;

void TRichEdit::FormataSelecao(TColor cor, TFontStyles estilo, int tamanho) {
  Formato f;
  f.Inicio = SelStart();
  f.Tamanho = SelLength();
  f.Cor = cor;
  f.Estilo = estilo;
  f.TamanhoFonte = tamanho;
  Formatos.push_back(f);
}

String TRichEdit::TextoCorrido() const {
  String t;
  for (int i = 0; i < Lines().Count(); ++i) t += (i ? "\n" : "") + Lines().Get(i);
  return t;
}

namespace Funcoes {

namespace {
TCustomForm* Janela(const char* nome) { return dynamic_cast<TCustomForm*>(Application->FindComponent(nome)); }
}  // namespace

void LogVisual(const String& Texto, TColor Cor, TFontStyles Estilo, int Tamanho, bool NovaLinha, const String& Titulo,
               bool NoTopo) {
  TCustomForm* janela = Janela("fmGuiaUsuario");
  if (!janela) {
    if (!FindClassInfo("TFmGuiaUsuario")) return;
    Carrega_Form("modFoundation", "TFmGuiaUsuario", "", false, false);
    janela = Janela("fmGuiaUsuario");
    if (!janela) return;
  }
  auto* rich = dynamic_cast<TRichEdit*>(janela->FindComponent("EdtUsuario"));
  if (!rich) return;
  if (auto* edita = dynamic_cast<TControl*>(janela->FindComponent("EdtEdita"))) edita->SetText("S");
  rich->SetReadOnly(false);

  if (!Titulo.empty()) {
    janela->SetCaption(Titulo);
    rich->Clear();
    rich->Formatos.clear();
    if (janela->Visible() && rich->CanFocus()) janela->SetActiveControl(rich);
    return;
  }

  janela->Show();
  rich->SetColor(clInactiveBorder);
  TStringList& linhas = rich->Lines();
  int ultima = linhas.Count() - 1;
  int fimUltima = Length(rich->TextoCorrido());  // end of the old last line
  if (NovaLinha || ultima < 0) {
    linhas.Add(Texto);
    if (ultima < 0) fimUltima = -1;
  } else {
    linhas.Put(ultima, linhas.Get(ultima) + " " + Texto);
  }
  rich->SetSelStart(fimUltima + 1);
  rich->SetSelLength(Length(Texto));
  rich->FormataSelecao(Cor, Estilo, Tamanho);
  rich->SetSelStart(Length(rich->TextoCorrido()));
  rich->SetSelLength(0);
  rich->SetReadOnly(true);

  if (NoTopo) {
    janela->SetFormStyle(fsStayOnTop);
    janela->Show();
    if (auto* aba = dynamic_cast<TTabSheet*>(janela->FindComponent("TabSheet2"))) aba->SetTabVisible(false);
  }
}

void Notifica(const String& Titulo, const String& Texto, TPopupMenu* Menu, const TCloseEvent& AoFechar) {
  TCustomForm* janela = Janela("fmNotifica");
  if (!janela) return;
  if (auto* l = dynamic_cast<TControl*>(janela->FindComponent("Label1"))) l->SetCaption(Titulo);
  if (auto* l = dynamic_cast<TControl*>(janela->FindComponent("lbTextoCorpo"))) l->SetCaption(Texto);
  if (auto* img = dynamic_cast<TControl*>(janela->FindComponent("Image2"))) img->SetPopupMenu(Menu);
  if (AoFechar) janela->OnClose = AoFechar;
  janela->Show();
}

}  // namespace Funcoes
