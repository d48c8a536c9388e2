#include "VXDateEdit.h"

#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

TVXMonthCalendar::TVXMonthCalendar(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 191, 154);  // the calendar's own minimum size
}

TVXDateEdit::TVXDateEdit(TComponent* AOwner) : TEdit(AOwner) {
  SetWidth(88);
  SetHeight(21);
  SetMaxLength(10);
  calendar_ = new TVXMonthCalendar(this);
  calendar_->SetVisible(false);
  button_ = new TSpeedButton(this);
  button_->SetFlat(true);
  button_->SetWidth(18);
  button_->SetCursor(crArrow);
  button_->SetParent(this);
  button_->SetAlign(alRight);
  button_->OnClick = [this](TObject*) { ButtonClick(); };
  SetEditRect();
}

bool TVXDateEdit::TextoEhData(const String& s, TDateTime* out) {
  if (s.size() != 10 || s[2] != '/' || s[5] != '/') return false;
  for (int i : {0, 1, 3, 4, 6, 7, 8, 9})
    if (s[size_t(i)] < '0' || s[size_t(i)] > '9') return false;
  TDateTime d;
  if (!TryEncodeDate(std::stoi(s.substr(6, 4)), std::stoi(s.substr(3, 2)), std::stoi(s.substr(0, 2)), d)) return false;
  if (out) *out = d;
  return true;
}

TDateTime TVXDateEdit::Date() const {
  TDateTime d;
  return TextoEhData(Text(), &d) ? d : Now();
}

void TVXDateEdit::SetDate(TDateTime d) { SetText(DateToStr(d)); }

void TVXDateEdit::SetEditRect() { editRect_ = {0, 0, ClientWidth() - button_->Width() - 2, ClientHeight() + 1}; }

void TVXDateEdit::Resized() {
  TEdit::Resized();
  if (button_) SetEditRect();
}

void TVXDateEdit::SetBounds(int l, int t, int w, int h) {
  TEdit::SetBounds(l, t, w, h);
  if (button_) SetEditRect();
}

void TVXDateEdit::ButtonClick(int mouseX) {
  if (CanFocus()) SetFocus();
  calendar_->SetParent(Parent());
  calendar_->SetVisible(!calendar_->Visible());
  int w = calendar_->Width();  // width 1 asked: the calendar keeps its minimum
  int top = Top() + Height();
  int left = w > Left() + mouseX ? Left() : Left() + Width() - w;
  calendar_->SetBounds(left, top, w, calendar_->Height());
  TDateTime d;
  calendar_->Date = TextoEhData(Text(), &d) ? d : Date();
}

void TVXDateEdit::CalendarDblClick(int mouseY) {
  if (mouseY < Height() + 45 || mouseY > Height() + 135) return;
  SetText(DateToStr(calendar_->Date));
  calendar_->SetVisible(false);
}

void TVXDateEdit::SetVisible(bool v) {
  TEdit::SetVisible(v);
  if (!v && calendar_ && calendar_->Visible()) calendar_->SetVisible(false);
}

void TVXDateEdit::Click() {
  calendar_->SetVisible(false);
  TEdit::Click();
}

void TVXDateEdit::DoExit() {
  TEdit::DoExit();
  String t = Text();
  if (ValidaData && !Trim(t).empty() && t != MascaraVazia && !TextoEhData(t)) {
    TCustomForm* f = dynamic_cast<TCustomForm*>(Owner());
    if (!f) f = ParentForm();
    Application->MessageBox("Data inválida.", f ? f->Caption() : String(), MB_OK | MB_ICONERROR);
    if (CanFocus()) SetFocus();
  }
  if (calendar_->Visible() && !calendar_->Focused()) calendar_->SetVisible(false);
}

void TVXDateEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_DELETE) {
    key = 0;
    if (!ReadOnly()) Mascara(U' ');  // overwrites the character at the caret with a blank
    return;
  }
  TEdit::DefaultKeyDown(key, shift);
}

void TVXDateEdit::DefaultKeyPress(char32_t& key) {
  if (key == 27) {
    if (calendar_->Visible()) calendar_->SetVisible(false);
    return;
  }
  if (ReadOnly()) return;
  char32_t k = key;
  key = 0;
  bool aceito = k == 8 || k == ' ' || k == '.' || k == '/' || (k >= '0' && k <= '9') || k == 'T' || k == 't';
  if (!aceito) return;
  if (k == 'T' || k == 't') {
    SetText(DateToStr(Date()));
    SetSelStart(10);
    return;
  }
  int len = Length(Text());
  if (SelLength() > 0 && SelLength() >= len) {
    char32_t c = k;
    if (k == '/') return;
    TEdit::DefaultKeyPress(c);  // the character replaces the whole text
    return;
  }
  if (k == 8) {
    int p = SelStart();
    if (p <= 0) return;
    --p;
    if (p != 2 && p != 5) Sobrescreve(p, " ");
    SetSelStart(p);
    SetSelLength(0);
    return;
  }
  Mascara(k == '.' ? U' ' : k);
}

void TVXDateEdit::Sobrescreve(int pos, const String& ch) {
  String t = Text();
  while (Length(t) < pos) t += " ";
  t = Copy(t, 1, pos) + ch + Copy(t, pos + 2, 1 << 20);
  SetText(t);
}

void TVXDateEdit::Mascara(char32_t k) {
  int p = SelStart();
  if (k == '/' && p != 2 && p != 5) return;
  if (p >= 10) return;
  if (p == 2 || p == 5) {
    Sobrescreve(p, "/");
    SetSelStart(p + 1);
    SetSelLength(0);
    if (k == '/') return;
    p = SelStart();
  }
  String ch = k == ' ' ? String(" ") : String(1, char(k));
  Sobrescreve(p, ch);
  SetSelStart(p + 1);
  SetSelLength(0);
}

TVXDBDateEdit::TVXDBDateEdit(TComponent* AOwner) : TVXDateEdit(AOwner) {
  link_.Control = this;
  link_.OnDataChange = [this](TObject*) { DataChange(); };
}

TVXDBDateEdit::~TVXDBDateEdit() { link_.SetDataSource(nullptr); }

void TVXDBDateEdit::DataChange() {
  TField* f = link_.Field();
  SetText(f ? f->Text() : String());
}
