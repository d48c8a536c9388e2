#include "VXDBEdit.h"

using namespace vcl;

TVXCustomDBEdit::TVXCustomDBEdit(TComponent* AOwner) : TDBEdit(AOwner) { SetupInternalLabel(); }

void TVXCustomDBEdit::SetupInternalLabel() {
  if (editLabel_) return;
  editLabel_ = new TVXBoundLabel(this);
  editLabel_->FreeNotification(this);
  editLabel_->SetFocusControl(this);
}

void TVXCustomDBEdit::Notification(TComponent* c, TOperation op) {
  TDBEdit::Notification(c, op);
  if (op == TOperation::opRemove && c == editLabel_) editLabel_ = nullptr;
}

void TVXCustomDBEdit::PlaceLabel() {
  if (editLabel_) VXPlaceBoundLabel(*this, *editLabel_, labelPosition_, labelSpacing_);
}

void TVXCustomDBEdit::SetLabelPosition(TLabelPosition p) {
  if (!editLabel_) return;
  labelPosition_ = p;
  PlaceLabel();
}

void TVXCustomDBEdit::SetLabelSpacing(int s) {
  labelSpacing_ = s;
  PlaceLabel();
}

void TVXCustomDBEdit::SetParent(TWinControl* p) {
  TDBEdit::SetParent(p);
  if (editLabel_) {
    editLabel_->SetParent(p);
    editLabel_->SetVisible(true);
  }
}

void TVXCustomDBEdit::SetBounds(int l, int t, int w, int h) {
  TDBEdit::SetBounds(l, t, w, h);
  PlaceLabel();
}

void TVXCustomDBEdit::SetVisible(bool v) {
  TDBEdit::SetVisible(v);
  if (editLabel_) editLabel_->SetVisible(v);
}

void TVXCustomDBEdit::SetEnabled(bool v) {
  TDBEdit::SetEnabled(v);
  if (editLabel_) editLabel_->SetEnabled(v);
}

void TVXCustomDBEdit::SetTipoCampo(TVXTipoCampo t) {
  tipoCampo_ = t;
  struct Tipo {
    const char* mask;
    int width;
  };
  static const Tipo tipos[] = {{"", 0},
                               {"!\\(\\0xx99\\)9999-9999;1; ", 100},
                               {"99999\\-999;1; ", 60},
                               {"!99:99;1; ", 33},
                               {"!99:99:99;1; ", 52},
                               {"999\\.999\\.999\\-99;1; ", 82},
                               {"99\\.999\\.999\\/9999\\-99;1; ", 107}};
  mascara_ = tipos[t].mask;
  if (tipos[t].width > 0) SetWidth(tipos[t].width);
}

void TVXCustomDBEdit::DoEnter() {
  if (TField* f = Field()) f->SetEditMask(mascara_);
  TDBEdit::DoEnter();
}

TVXEdit::TVXEdit(TComponent* AOwner) : TEdit(AOwner) {
  SetBounds(0, 0, 121, 21);
  panel_ = new TPanel(this);
  panel_->SetParent(this);
  panel_->SetColor(clBackground);
  panel_->SetCursor(crDrag);
  panel_->SetBounds(Width() - 15, 1, 10, 10);
  SetEditRect();
}

void TVXEdit::SetEditRect() { editRect_ = {0, 0, ClientWidth() - (panel_ ? panel_->Width() : 0) - 2, ClientHeight() + 1}; }

void TVXEdit::SetBounds(int l, int t, int w, int h) {
  TEdit::SetBounds(l, t, w, h);
  if (panel_) {
    panel_->SetBounds(Width() - 15, 1, 10, 10);
    SetEditRect();
  }
}
