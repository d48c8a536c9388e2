#include "VXColorButton.h"

#include "vcl/report.h"

using namespace vcl;

TVXColorButton::TVXColorButton(TComponent* AOwner) : TBitBtn(AOwner) {
  auto anterior = Font().OnChange;
  Font().OnChange = [this, anterior] {
    if (anterior) anterior();
    Repaint();
  };
}

void TVXColorButton::SetBackColor(TColor v) {
  if (v == FBackColor) return;
  FBackColor = v;
  Repaint();
}

void TVXColorButton::SetForeColor(TColor v) {
  if (v == FForeColor) return;
  FForeColor = v;
  Repaint();
}

void TVXColorButton::SetHoverColor(TColor v) {
  if (v == FHoverColor) return;
  FHoverColor = v;
  Repaint();
}

void TVXColorButton::MouseEnter() {
  FBackBeforeHoverColor = FBackColor;
  SetBackColor(FHoverColor);
  Repaint();
}

void TVXColorButton::MouseLeave() {
  SetBackColor(FBackBeforeHoverColor);
  Repaint();
}

void TVXColorButton::SetButtonStyle(bool ADefault) {
  if (ADefault == isFocused_) return;
  isFocused_ = ADefault;
  Repaint();
}

void TVXColorButton::SetEnabled(bool v) {
  TBitBtn::SetEnabled(v);
  Repaint();
}

void TVXColorButton::DoEnter() {
  SetButtonStyle(true);
  TBitBtn::DoEnter();
}

void TVXColorButton::DoExit() {
  SetButtonStyle(Default());
  TBitBtn::DoExit();
}

TVXColorButton::Desenho TVXColorButton::Pinta(bool pressionado) const {
  Desenho d;
  const TRect item{0, 0, Width(), Height()};
  TRect a = item;
  auto encolhe = [](TRect& r, int n) { r = {r.Left + n, r.Top + n, r.Right - n, r.Bottom - n}; };
  const bool temFoco = Focused();
  if (isFocused_ || temFoco) {
    d.MolduraFoco = true;
    encolhe(a, 1);
  }
  if (pressionado) {
    d.Pressionado = true;
    encolhe(a, 1);
    a = {a.Left + 1, a.Top + 1, a.Right + 1, a.Bottom + 1};
  } else {
    d.MolduraBotao = true;
    d.MolduraInativa = !Enabled();
    encolhe(a, 2);  // the frame's own width
  }
  d.Face = a;
  d.Cor = FBackColor;
  d.Texto = Caption();
  d.CorTexto = FForeColor;
  d.Relevo = !Enabled();
  TprCanvas c;
  c.Font.Name = Font().Name();
  c.Font.Size = Font().Size();
  const int w = c.TextWidth(d.Texto), h = c.TextHeight(d.Texto);
  const int x = a.Left + (a.Width() - w) / 2, y = a.Top + (a.Height() - h) / 2;
  d.RetanguloTexto = {x, y, x + w, y + h};
  if (isFocused_ && temFoco) {
    d.RetanguloFoco = true;
    d.Foco = item;
    encolhe(d.Foco, 4);
  }
  return d;
}
