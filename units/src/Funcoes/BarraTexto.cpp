#include "Funcoes/BarraTexto.h"

#include <algorithm>

#include "vcl/dialogs.h"
#include "vcl/extctrls.h"
#include "vcl/richedit.h"
#include "vcl/spin.h"
#include "vcl/stdctrls.h"

using namespace vcl;

namespace Funcoes {

namespace {

bool Livre(const TDBRichEdit* e) { return e && e->Tag != 1; }

}  // namespace

void TBarraTexto::CarregaFontes() const {
  if (!FontName) return;
  std::vector<String> fontes = ScreenFonts();
  std::sort(fontes.begin(), fontes.end());
  FontName->Items().Clear();
  for (const String& f : fontes) FontName->Items().Add(f);
}

void TBarraTexto::Atualiza() const {
  if (!Editor) return;
  Editor->Tag = 1;
  const TCharFormat f = Editor->SelAttributes();
  if (Bold) Bold->SetDown(f.Style.Contains(fsBold));
  if (Italic) Italic->SetDown(f.Style.Contains(fsItalic));
  if (Underline) Underline->SetDown(f.Style.Contains(fsUnderline));
  if (FontSize) FontSize->SetText(IntToStr(f.Size));
  if (FontName) {
    const int i = FontName->Items().IndexOf(f.Name);
    if (i >= 0) FontName->SetItemIndex(i);
    else FontName->SetText(f.Name);
  }
  if (FontColor) FontColor->SetSelected(f.Color);
  Editor->Tag = 0;
}

void TBarraTexto::Ativa(bool ativo) const {
  if (Barra) Barra->SetEnabled(ativo);
  for (TSpeedButton* b : {Bold, Italic, Underline, Mark})
    if (b) b->SetEnabled(ativo);
  if (Editor) Editor->SetReadOnly(!ativo);
}

namespace {

void Estilo(TDBRichEdit* e, TSpeedButton* b, TFontStyle st) {
  if (!Livre(e) || !b) return;
  TFontStyles s = e->SelAttributes().Style;
  b->Down() ? s.Include(st) : s.Exclude(st);
  e->SetSelStyle(s);
}

}  // namespace

void TBarraTexto::BoldClick() const { Estilo(Editor, Bold, fsBold); }
void TBarraTexto::ItalicClick() const { Estilo(Editor, Italic, fsItalic); }
void TBarraTexto::UnderlineClick() const { Estilo(Editor, Underline, fsUnderline); }

void TBarraTexto::FontNameChange() const {
  if (!Livre(Editor) || !FontName || FontName->ItemIndex() < 0) return;
  Editor->SetSelName(FontName->Items()[FontName->ItemIndex()]);
}

void TBarraTexto::FontSizeChange() const {
  if (!Livre(Editor) || !FontSize) return;
  const int64_t n = StrToIntDef(Trim(FontSize->Text()), 0);
  if (n > 0 && n <= 1638) Editor->SetSelSize(int(n));
}

void TBarraTexto::FontColorChange() const {
  if (!Livre(Editor) || !FontColor) return;
  Editor->SetSelColor(FontColor->Selected());
}

void TBarraTexto::MarkTextClick() const {
  if (!Livre(Editor) || !ColorDialog) return;
  if (ColorDialog->Execute()) Editor->SetSelBackColor(ColorDialog->Color);
}

}  // namespace Funcoes
