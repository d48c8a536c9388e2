#include "vcl/stdctrls.h"

#include <algorithm>

#include "vcl/props.h"
#include "rtl/utf_internal.h"
#include "vcl/forms.h"

namespace vcl {

using detail::ToU32;
using detail::ToU8;

namespace {
char32_t Upper(char32_t c) {
  if (c >= 'a' && c <= 'z') return c - 32;
  if ((c >= 0xE0 && c <= 0xFE && c != 0xF7)) return c - 32;
  return c;
}
char32_t Lower(char32_t c) {
  if (c >= 'A' && c <= 'Z') return c + 32;
  if ((c >= 0xC0 && c <= 0xDE && c != 0xD7)) return c + 32;
  return c;
}
bool IsLetter(char32_t c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0x24F && c != 0xD7 && c != 0xF7); }
bool IsDigit(char32_t c) { return c >= '0' && c <= '9'; }
const char* const kAlignments[] = {"taLeftJustify", "taRightJustify", "taCenter"};
const char* const kLayouts[] = {"tlTop", "tlCenter", "tlBottom"};
const char* const kCharCases[] = {"ecNormal", "ecUpperCase", "ecLowerCase"};
const char* const kScrollStyles[] = {"ssNone", "ssHorizontal", "ssVertical", "ssBoth"};
const char* const kBitBtnKinds[] = {"bkCustom", "bkOK",    "bkCancel", "bkHelp",   "bkYes", "bkNo",
                                    "bkClose",  "bkAbort", "bkRetry",  "bkIgnore", "bkAll"};
const char* const kButtonLayouts[] = {"blGlyphLeft", "blGlyphRight", "blGlyphTop", "blGlyphBottom"};
const char* const kComboStyles[] = {"csDropDown", "csSimple", "csDropDownList", "csOwnerDrawFixed", "csOwnerDrawVariable"};
TAlignment AlignmentFrom(const Variant& v) { return TAlignment(EnumFromVariant(v, kAlignments, "um alinhamento válido")); }
}  // namespace

// ---------------------------------------------------------------- TCustomLabel

TCustomLabel::TCustomLabel(TComponent* AOwner) : TGraphicControl(AOwner) {
  width_ = 65;
  height_ = 13;
}

void TCustomLabel::SetFocusControl(TWinControl* c) {
  if (focusControl_) RemoveFreeNotification(focusControl_);
  focusControl_ = c;
  if (c) FreeNotification(c);
}

void TCustomLabel::Notification(TComponent* c, TOperation op) {
  TGraphicControl::Notification(c, op);
  if (op == TOperation::opRemove && c == focusControl_) focusControl_ = nullptr;
}

void TCustomLabel::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TGraphicControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomLabel, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TCustomLabel, "AutoSize", o.AutoSize(), o.SetAutoSize(v.AsBoolean())),
      VX_PROP(TCustomLabel, "WordWrap", o.WordWrap(), o.SetWordWrap(v.AsBoolean())),
      VX_PROP(TCustomLabel, "Transparent", o.Transparent(), o.SetTransparent(v.AsBoolean())),
      VX_PROP(TCustomLabel, "Alignment", String(kAlignments[o.Alignment()]), o.SetAlignment(AlignmentFrom(v))),
      VX_PROP(TCustomLabel, "Layout", String(kLayouts[o.Layout()]),
              o.SetLayout(TTextLayout(EnumFromVariant(v, kLayouts, "um leiaute de texto válido")))),
      VX_PROP_REF(TCustomLabel, "FocusControl", TWinControl, FocusControl, SetFocusControl),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- TCustomEdit

TCustomEdit::TCustomEdit(TComponent* AOwner) : TWinControl(AOwner) {
  tabStop_ = true;
  color_ = clWindow;
  width_ = 121;
  height_ = 21;
}

String TCustomEdit::ApplyCase(const String& s) const {
  if (charCase_ == ecNormal) return s;
  std::u32string u = ToU32(s);
  for (auto& c : u) c = charCase_ == ecUpperCase ? Upper(c) : Lower(c);
  return ToU8(u);
}

void TCustomEdit::SetCharCase(TEditCharCase c) {
  charCase_ = c;
  String t = ApplyCase(text_);
  if (t != text_) {
    text_ = t;
    Change();
  }
}

void TCustomEdit::SetText(const String& v) {
  String t = ApplyCase(v);
  modified_ = false;
  if (t == text_) return;
  text_ = t;
  selStart_ = 0;
  selLength_ = 0;
  Change();
}

void TCustomEdit::Change() {
  if (OnChange) OnChange(this);
}

String TCustomEdit::DisplayText() const {
  if (!passwordChar_) return text_;
  std::u32string u(ToU32(text_).size(), passwordChar_);
  return ToU8(u);
}

void TCustomEdit::SetSelStart(int v) {
  int n = int(ToU32(text_).size());
  selStart_ = std::clamp(v, 0, n);
  selLength_ = 0;
}

void TCustomEdit::SetSelLength(int v) {
  int n = int(ToU32(text_).size());
  selLength_ = std::clamp(v, 0, n - selStart_);
}

String TCustomEdit::SelText() const {
  std::u32string u = ToU32(text_);
  int s = std::min<int>(selStart_, int(u.size()));
  return ToU8(u.substr(size_t(s), size_t(std::min<int>(selLength_, int(u.size()) - s))));
}

void TCustomEdit::SetSelText(const String& v) { UserInsert(v); }

void TCustomEdit::SelectAll() {
  selStart_ = 0;
  selLength_ = int(ToU32(text_).size());
}

void TCustomEdit::UserInsert(const String& s) {
  if (readOnly_) return;
  std::u32string u = ToU32(text_);
  int start = std::clamp(selStart_, 0, int(u.size()));
  int len = std::clamp(selLength_, 0, int(u.size()) - start);
  u.erase(size_t(start), size_t(len));
  std::u32string ins = ToU32(ApplyCase(s));
  if (maxLength_ > 0) {
    int room = std::max(0, maxLength_ - int(u.size()));
    if (int(ins.size()) > room) ins.resize(size_t(room));
  }
  u.insert(size_t(start), ins);
  selStart_ = start + int(ins.size());
  selLength_ = 0;
  String t = ToU8(u);
  if (t == text_) return;
  text_ = t;
  modified_ = true;
  Change();
}

void TCustomEdit::UserDelete(bool backward) {
  if (readOnly_) return;
  std::u32string u = ToU32(text_);
  int start = std::clamp(selStart_, 0, int(u.size()));
  int len = std::clamp(selLength_, 0, int(u.size()) - start);
  if (len == 0) {
    if (backward) {
      if (start == 0) return;
      --start;
    } else if (start >= int(u.size())) {
      return;
    }
    len = 1;
  }
  u.erase(size_t(start), size_t(len));
  selStart_ = start;
  selLength_ = 0;
  text_ = ToU8(u);
  modified_ = true;
  Change();
}

void TCustomEdit::DoEnter() {
  if (autoSelect_) SelectAll();
  TWinControl::DoEnter();
}

void TCustomEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  int n = int(ToU32(text_).size());
  switch (key) {
    case VK_DELETE: UserDelete(false); break;
    case VK_LEFT: SetSelStart(selLength_ ? selStart_ : selStart_ - 1); break;
    case VK_RIGHT: SetSelStart(selLength_ ? selStart_ + selLength_ : selStart_ + 1); break;
    case VK_HOME: SetSelStart(0); break;
    case VK_END: SetSelStart(n); break;
    default: break;
  }
}

void TCustomEdit::DefaultKeyPress(char32_t& key) {
  if (key == 8) UserDelete(true);
  else if (key >= 32 && key != 127) UserInsert(ToU8(std::u32string(1, key)));
}

void TCustomEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomEdit, "Text", o.Text(), o.SetText(v.AsString())),
      VX_PROP(TCustomEdit, "ReadOnly", o.ReadOnly(), o.SetReadOnly(v.AsBoolean())),
      VX_PROP(TCustomEdit, "MaxLength", o.MaxLength(), o.SetMaxLength(int(v.AsInteger()))),
      VX_PROP(TCustomEdit, "PasswordChar", ToU8(o.PasswordChar() ? std::u32string(1, o.PasswordChar()) : std::u32string()),
              { auto u = ToU32(v.AsString()); o.SetPasswordChar(u.empty() ? 0 : u[0]); }),
      VX_PROP(TCustomEdit, "CharCase", String(kCharCases[o.CharCase()]),
              o.SetCharCase(TEditCharCase(EnumFromVariant(v, kCharCases, "uma caixa de texto válida")))),
      VX_PROP(TCustomEdit, "AutoSelect", o.AutoSelect(), o.SetAutoSelect(v.AsBoolean())),
      VX_PROP(TCustomEdit, "Alignment", String(kAlignments[o.Alignment()]), o.SetAlignment(AlignmentFrom(v))),
  };
  AppendInfos(out, props);
}

void TCustomEdit::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TCustomEdit, OnChange)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- TCustomMaskEdit

void TCustomMaskEdit::SetEditMask(const String& m) {
  // The characters typed carry over to the new mask; the old literals and blanks do not (a CPF
  // becoming a CNPJ keeps its digits, not its dots and dash in the CNPJ's input positions).
  String oldText;
  if (mask_.empty()) {
    oldText = text_;
  } else {
    std::u32string u = ToU32(text_), r;
    for (size_t i = 0; i < mask_.size() && i < u.size(); ++i)
      if (!mask_[i].literal && u[i] != blank_ && u[i] != U' ') r.push_back(u[i]);
    oldText = ToU8(r);
  }
  editMask_ = m;
  mask_.clear();
  saveLiterals_ = true;
  blank_ = '_';
  std::u32string u = ToU32(m);
  size_t i = 0;
  int caseMode = 0;
  for (; i < u.size(); ++i) {
    char32_t c = u[i];
    if (c == ';') break;
    if (c == '\\' && i + 1 < u.size()) {
      mask_.push_back({true, u[++i], 0});
      continue;
    }
    if (c == '!') continue;
    if (c == '<' && i + 1 < u.size() && u[i + 1] == '>') {
      caseMode = 0;
      ++i;
      continue;
    }
    if (c == '>') { caseMode = 1; continue; }
    if (c == '<') { caseMode = 2; continue; }
    switch (c) {
      case '0': case '9': case '#': case 'L': case 'l': case 'A': case 'a': case 'C': case 'c':
        mask_.push_back({false, c, caseMode});
        break;
      case '_': mask_.push_back({true, ' ', 0}); break;
      default: mask_.push_back({true, c, 0}); break;
    }
  }
  if (i < u.size()) {  // ";save literals;blank"
    size_t j = i + 1;
    String save;
    while (j < u.size() && u[j] != ';') save += char(u[j++]);
    saveLiterals_ = Trim(save) != "0";
    if (j < u.size() && j + 1 < u.size()) blank_ = u[j + 1];
  }
  if (mask_.empty()) return;
  text_ = EmptyText();
  if (!Trim(oldText).empty()) SetText(oldText);
}

String TCustomMaskEdit::EmptyText() const {
  std::u32string r;
  for (auto& p : mask_) r.push_back(p.literal ? p.ch : blank_);
  return ToU8(r);
}

bool TCustomMaskEdit::Accepts(const Pos& p, char32_t c) const {
  switch (p.ch) {
    case '0': case '9': return IsDigit(c);
    case '#': return IsDigit(c) || c == '+' || c == '-';
    case 'L': case 'l': return IsLetter(c);
    case 'A': case 'a': return IsLetter(c) || IsDigit(c);
    default: return c >= 32;
  }
}

String TCustomMaskEdit::Text() const {
  if (mask_.empty()) return text_;
  std::u32string u = ToU32(text_), r;
  for (size_t i = 0; i < mask_.size() && i < u.size(); ++i) {
    if (mask_[i].literal && !saveLiterals_) continue;
    r.push_back(!mask_[i].literal && u[i] == blank_ ? U' ' : u[i]);
  }
  return ToU8(r);
}

void TCustomMaskEdit::SetText(const String& v) {
  if (mask_.empty()) return TCustomEdit::SetText(v);
  std::u32string in = ToU32(v), out;
  size_t k = 0;
  for (auto& p : mask_) {
    if (p.literal) {
      out.push_back(p.ch);
      if (k < in.size() && in[k] == p.ch) ++k;
      continue;
    }
    char32_t c = blank_;
    if (k < in.size()) {
      char32_t x = in[k++];
      if (x != ' ' && x != blank_ && Accepts(p, x)) c = p.caseMode == 1 ? Upper(x) : p.caseMode == 2 ? Lower(x) : x;
    }
    out.push_back(c);
  }
  String t = ToU8(out);
  modified_ = false;
  if (t == text_) return;
  text_ = t;
  selStart_ = selLength_ = 0;
  Change();
}

bool TCustomMaskEdit::IsComplete() const {
  if (mask_.empty()) return true;
  std::u32string u = ToU32(text_);
  bool anyFilled = false, missing = false;
  for (size_t i = 0; i < mask_.size() && i < u.size(); ++i) {
    if (mask_[i].literal) continue;
    bool blank = u[i] == blank_ || u[i] == ' ';
    anyFilled = anyFilled || !blank;
    char32_t m = mask_[i].ch;
    if (blank && (m == '0' || m == 'L' || m == 'A' || m == 'C')) missing = true;
  }
  return !anyFilled || !missing;
}

void TCustomMaskEdit::ValidateEdit() const {
  if (!IsComplete()) throw Exception("Valor de entrada inválido. Use a tecla Esc para abandonar as alterações");
}

void TCustomMaskEdit::DoExit() {
  if (modified_) ValidateEdit();
  TCustomEdit::DoExit();
}

void TCustomMaskEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  if (mask_.empty() || key != VK_DELETE) return TCustomEdit::DefaultKeyDown(key, shift);
  if (readOnly_) return;
  std::u32string u = ToU32(text_);
  int from = selStart_, to = selLength_ ? selStart_ + selLength_ : selStart_ + 1;
  for (int i = from; i < to && i < int(u.size()); ++i)
    if (!mask_[size_t(i)].literal) u[size_t(i)] = blank_;
  selLength_ = 0;
  String t = ToU8(u);
  if (t != text_) {
    text_ = t;
    modified_ = true;
    Change();
  }
}

void TCustomMaskEdit::DefaultKeyPress(char32_t& key) {
  if (mask_.empty()) return TCustomEdit::DefaultKeyPress(key);
  if (readOnly_) return;
  std::u32string u = ToU32(text_);
  int n = int(mask_.size());
  if (key == 8) {
    int from = selLength_ ? selStart_ : selStart_ - 1, to = selLength_ ? selStart_ + selLength_ : selStart_;
    while (!selLength_ && from >= 0 && mask_[size_t(from)].literal) --from, --to;
    if (from < 0) return;
    for (int i = from; i < to && i < n; ++i)
      if (!mask_[size_t(i)].literal) u[size_t(i)] = blank_;
    selStart_ = from;
    selLength_ = 0;
  } else if (key >= 32) {
    int pos = selStart_;
    if (selLength_) {
      for (int i = selStart_; i < selStart_ + selLength_ && i < n; ++i)
        if (!mask_[size_t(i)].literal) u[size_t(i)] = blank_;
      selLength_ = 0;
    }
    if (pos < n && mask_[size_t(pos)].literal && mask_[size_t(pos)].ch == key) {  // typing the literal skips it
      selStart_ = pos + 1;
      return;
    }
    while (pos < n && mask_[size_t(pos)].literal) ++pos;
    if (pos >= n || !Accepts(mask_[size_t(pos)], key)) return;
    const Pos& p = mask_[size_t(pos)];
    u[size_t(pos)] = p.caseMode == 1 ? Upper(key) : p.caseMode == 2 ? Lower(key) : key;
    ++pos;
    while (pos < n && mask_[size_t(pos)].literal) ++pos;
    selStart_ = pos;
  } else {
    return;
  }
  String t = ToU8(u);
  if (t == text_) return;
  text_ = t;
  modified_ = true;
  Change();
}

void TCustomMaskEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomEdit::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomMaskEdit, "EditMask", o.EditMask(), o.SetEditMask(v.AsString())),
      VX_PROP_RO(TCustomMaskEdit, "EditText", o.EditText()),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- TCustomMemo

TCustomMemo::TCustomMemo(TComponent* AOwner) : TCustomEdit(AOwner), lines_(new TStringList()) {
  width_ = 185;
  height_ = 89;
  lines_->OnChange = [this](TObject*) {
    if (inLinesChange_) return;
    String t = lines_->Text();
    if (t.size() >= 2 && t.compare(t.size() - 2, 2, "\r\n") == 0) t.resize(t.size() - 2);
    text_ = t;
    Change();
  };
}

String TCustomMemo::Text() const { return text_; }

void TCustomMemo::SetText(const String& v) {
  String t = ApplyCase(v);
  modified_ = false;
  if (t == text_) return;
  text_ = t;
  inLinesChange_ = true;
  lines_->SetText(t);
  inLinesChange_ = false;
  selStart_ = selLength_ = 0;
  Change();
}

void TCustomMemo::UserInsert(const String& s) {
  TCustomEdit::UserInsert(s);
  inLinesChange_ = true;
  lines_->SetText(text_);
  inLinesChange_ = false;
}

void TCustomMemo::UserDelete(bool backward) {
  // A line break is one step for the user.
  std::u32string u = ToU32(text_);
  if (!selLength_) {
    if (backward && selStart_ >= 2 && u[size_t(selStart_ - 2)] == '\r' && u[size_t(selStart_ - 1)] == '\n') {
      selStart_ -= 2;
      selLength_ = 2;
    } else if (!backward && selStart_ + 1 < int(u.size()) && u[size_t(selStart_)] == '\r' && u[size_t(selStart_ + 1)] == '\n') {
      selLength_ = 2;
    }
  }
  TCustomEdit::UserDelete(backward);
  inLinesChange_ = true;
  lines_->SetText(text_);
  inLinesChange_ = false;
}

bool TCustomMemo::WantsKey(Word key, TShiftState shift) const {
  if (key == VK_RETURN) return wantReturns_ || shift.Contains(ssCtrl);
  if (key == VK_TAB) return wantTabs_;
  return false;
}

void TCustomMemo::DefaultKeyPress(char32_t& key) {
  if (key == '\r') {
    if (!readOnly_) UserInsert("\r\n");
    return;
  }
  if (key == '\t') {
    if (wantTabs_ && !readOnly_) UserInsert("\t");
    return;
  }
  TCustomEdit::DefaultKeyPress(key);
}

void TCustomMemo::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomEdit::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomMemo, "Lines", o.Lines().Text(), o.SetText(v.AsString())),
      VX_PROP(TCustomMemo, "WantReturns", o.WantReturns(), o.SetWantReturns(v.AsBoolean())),
      VX_PROP(TCustomMemo, "WantTabs", o.WantTabs(), o.SetWantTabs(v.AsBoolean())),
      VX_PROP(TCustomMemo, "WordWrap", o.WordWrap(), o.SetWordWrap(v.AsBoolean())),
      VX_PROP(TCustomMemo, "ScrollBars", String(kScrollStyles[o.ScrollBars()]),
              o.SetScrollBars(TScrollStyle(EnumFromVariant(v, kScrollStyles, "um estilo de barras válido")))),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- buttons

TButtonControl::TButtonControl(TComponent* AOwner) : TWinControl(AOwner) {
  tabStop_ = true;
  width_ = 75;
  height_ = 25;
}

void TButton::Click() {
  if (modalResult_ != mrNone)
    if (TCustomForm* f = ParentForm()) f->SetModalResult(modalResult_);
  TControl::Click();
}

void TButton::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_SPACE && shift.Empty()) {
    key = 0;
    Click();
  }
}

void TButton::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TButtonControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TButton, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TButton, "Default", o.Default(), o.SetDefault(v.AsBoolean())),
      VX_PROP(TButton, "Cancel", o.Cancel(), o.SetCancel(v.AsBoolean())),
      VX_PROP(TButton, "ModalResult", o.ModalResult(), o.SetModalResult(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TBitBtn::SetKind(TBitBtnKind k) {
  kind_ = k;
  static const struct {
    TModalResult mr;
    const char* caption;
  } kinds[] = {{mrNone, ""},       {mrOk, "OK"},          {mrCancel, "Cancelar"}, {mrNone, "&Ajuda"},
               {mrYes, "&Sim"},     {mrNo, "&Não"},        {mrNone, "&Fechar"},    {mrAbort, "Abortar"},
               {mrRetry, "&Repetir"}, {mrIgnore, "&Ignorar"}, {mrAll, "&Todos"}};
  if (k == bkCustom) return;
  modalResult_ = kinds[k].mr;
  SetCaption(kinds[k].caption);
  if (k == bkOK || k == bkYes) default_ = true;
  if (k == bkCancel || k == bkNo) cancel_ = true;
}

void TBitBtn::Click() {
  if (kind_ == bkClose)
    if (TCustomForm* f = ParentForm()) {
      f->Close();
      return;
    }
  TButton::Click();
}

void TBitBtn::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TButton::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TBitBtn, "Spacing", o.Spacing(), o.SetSpacing(int(v.AsInteger()))),
      VX_PROP(TBitBtn, "NumGlyphs", o.NumGlyphs(), o.SetNumGlyphs(int(v.AsInteger()))),
      VX_PROP(TBitBtn, "Kind", String(kBitBtnKinds[o.Kind()]),
              o.SetKind(TBitBtnKind(EnumFromVariant(v, kBitBtnKinds, "um tipo de botão válido")))),
      VX_PROP(TBitBtn, "Layout", String(kButtonLayouts[o.Layout()]),
              o.SetLayout(TButtonLayout(EnumFromVariant(v, kButtonLayouts, "uma posição de imagem válida")))),
  };
  AppendInfos(out, props);
}

void TSpeedButton::SetDown(bool v) {
  if (v == down_) return;
  if (groupIndex_ == 0) v = false;
  down_ = v;
  if (v && parent_)
    for (TControl* c : parent_->ControlList())
      if (auto* s = dynamic_cast<TSpeedButton*>(c); s && s != this && s->groupIndex_ == groupIndex_) s->down_ = false;
}

void TSpeedButton::Click() {
  if (groupIndex_ != 0) {
    if (!down_) SetDown(true);
    else if (allowAllUp_) down_ = false;
  }
  TControl::Click();
}

void TSpeedButton::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TGraphicControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TSpeedButton, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TSpeedButton, "Flat", o.Flat(), o.SetFlat(v.AsBoolean())),
      VX_PROP(TSpeedButton, "Down", o.Down(), o.SetDown(v.AsBoolean())),
      VX_PROP(TSpeedButton, "GroupIndex", o.GroupIndex(), o.SetGroupIndex(int(v.AsInteger()))),
      VX_PROP(TSpeedButton, "AllowAllUp", o.AllowAllUp(), o.SetAllowAllUp(v.AsBoolean())),
      VX_PROP(TSpeedButton, "Spacing", o.Spacing(), o.SetSpacing(int(v.AsInteger()))),
      VX_PROP(TSpeedButton, "NumGlyphs", o.NumGlyphs(), o.SetNumGlyphs(int(v.AsInteger()))),
  };
  AppendInfos(out, props);
}

void TGroupBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TGroupBox, "Caption", o.Caption(), o.SetCaption(v.AsString())),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- check box, radio button

TCheckBox::TCheckBox(TComponent* AOwner) : TButtonControl(AOwner) { width_ = 97; height_ = 17; }

void TCheckBox::SetState(TCheckBoxState s) {
  if (s == state_) return;
  state_ = s;
  Click();
}

void TCheckBox::Toggle() {
  switch (state_) {
    case cbUnchecked: SetState(cbChecked); break;
    case cbChecked: SetState(allowGrayed_ ? cbGrayed : cbUnchecked); break;
    case cbGrayed: SetState(cbUnchecked); break;
  }
}

void TCheckBox::DefaultKeyPress(char32_t& key) {
  if (key == ' ') Toggle();
}

void TCheckBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TButtonControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCheckBox, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TCheckBox, "Checked", o.Checked(), o.SetChecked(v.AsBoolean())),
      VX_PROP(TCheckBox, "AllowGrayed", o.AllowGrayed(), o.SetAllowGrayed(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

TRadioButton::TRadioButton(TComponent* AOwner) : TButtonControl(AOwner) { width_ = 113; height_ = 17; }

void TRadioButton::SetChecked(bool v) {
  if (v == checked_) return;
  checked_ = v;
  if (!v) return;
  if (parent_)
    for (TControl* c : parent_->ControlList())
      if (auto* r = dynamic_cast<TRadioButton*>(c); r && r != this) r->checked_ = false;
  Click();
}

void TRadioButton::DefaultKeyPress(char32_t& key) {
  if (key == ' ') SetChecked(true);
}

void TRadioButton::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TButtonControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TRadioButton, "Caption", o.Caption(), o.SetCaption(v.AsString())),
      VX_PROP(TRadioButton, "Checked", o.Checked(), o.SetChecked(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

// ---------------------------------------------------------------- combo box

TCustomComboBox::TCustomComboBox(TComponent* AOwner) : TCustomEdit(AOwner), items_(new TStringList()) {
  width_ = 145;
  autoSelect_ = true;
  items_->OnChange = [this](TObject*) {
    if (itemIndex_ >= items_->Count()) {
      itemIndex_ = -1;
      if (style_ == csDropDownList) text_.clear();
    }
  };
}

void TCustomComboBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_->Count()) i = -1;
  itemIndex_ = i;
  text_ = i >= 0 ? items_->Get(i) : String();
  selStart_ = selLength_ = 0;
}

void TCustomComboBox::SetText(const String& v) {
  int i = -1;
  for (int k = 0; k < items_->Count(); ++k)
    if (SameText(items_->Get(k), v)) {
      i = k;
      break;
    }
  if (style_ == csDropDownList) {
    SetItemIndex(i);
    return;
  }
  itemIndex_ = i;
  text_ = ApplyCase(v);
  modified_ = false;
}

void TCustomComboBox::SelectByUser(int index) {
  if (index < 0 || index >= items_->Count())
    throw EOutOfRange("Índice de lista fora dos limites (" + IntToStr(index) + ")");
  SetItemIndex(index);
  Click();
  if (OnSelect) OnSelect(this);
  else Change();
}

void TCustomComboBox::DefaultKeyDown(Word& key, TShiftState shift) {
  int n = items_->Count();
  if ((key == VK_DOWN || key == VK_UP) && n > 0) {
    int i = itemIndex_ + (key == VK_DOWN ? 1 : -1);
    if (itemIndex_ < 0) i = 0;
    if (i >= 0 && i < n && i != itemIndex_) SelectByUser(i);
    key = 0;
    return;
  }
  if (style_ != csDropDownList) TCustomEdit::DefaultKeyDown(key, shift);
}

void TCustomComboBox::DefaultKeyPress(char32_t& key) {
  if (style_ != csDropDownList) {
    TCustomEdit::DefaultKeyPress(key);
    int i = -1;
    for (int k = 0; k < items_->Count(); ++k)
      if (SameText(items_->Get(k), text_)) {
        i = k;
        break;
      }
    itemIndex_ = i;
    return;
  }
  // A drop-down list: a character selects the next item that starts with it.
  if (key < 32) return;
  String ch = ToU8(std::u32string(1, key));
  int n = items_->Count();
  for (int step = 1; step <= n; ++step) {
    int k = (itemIndex_ + step + n) % n;
    if (AnsiCompareText(Copy(items_->Get(k), 1, 1), ch) == 0) {
      SelectByUser(k);
      return;
    }
  }
}

void TCustomComboBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomEdit::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TCustomComboBox, "Items", o.Items().Text(), o.Items().SetText(v.AsString())),
      VX_PROP(TCustomComboBox, "ItemIndex", o.ItemIndex(), o.SetItemIndex(int(v.AsInteger()))),
      VX_PROP(TCustomComboBox, "Style", String(kComboStyles[o.Style()]),
              o.SetStyle(TComboBoxStyle(EnumFromVariant(v, kComboStyles, "um estilo de lista válido")))),
      VX_PROP(TCustomComboBox, "DropDownCount", o.DropDownCount(), o.SetDropDownCount(int(v.AsInteger()))),
      VX_PROP(TCustomComboBox, "Sorted", o.Sorted(), o.SetSorted(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

void TCustomComboBox::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TCustomEdit::GetEventInfos(out);
  static const TEventInfo events[] = {VX_NOTIFY(TCustomComboBox, OnSelect), VX_NOTIFY(TCustomComboBox, OnDropDown),
                                      VX_NOTIFY(TCustomComboBox, OnCloseUp)};
  AppendInfos(out, events);
}

// ---------------------------------------------------------------- list box

TListBox::TListBox(TComponent* AOwner) : TWinControl(AOwner), items_(new TStringList()) {
  tabStop_ = true;
  color_ = clWindow;
  items_->OnChange = [this](TObject*) {
    selected_.resize(size_t(items_->Count()), 0);
    if (itemIndex_ >= items_->Count()) itemIndex_ = -1;
  };
}

int TListBox::ItemIndex() const { return itemIndex_ < items_->Count() ? itemIndex_ : -1; }

void TListBox::SetItemIndex(int i) {
  if (i < -1 || i >= items_->Count()) i = -1;
  itemIndex_ = i;
  if (!multiSelect_) {
    selected_.assign(size_t(items_->Count()), 0);
    if (i >= 0) selected_[size_t(i)] = 1;
  }
}

bool TListBox::Selected(int i) const {
  if (i < 0 || i >= items_->Count()) throw EOutOfRange("Índice de lista fora dos limites (" + IntToStr(i) + ")");
  return size_t(i) < selected_.size() && selected_[size_t(i)];
}

void TListBox::SetSelected(int i, bool v) {
  if (i < 0 || i >= items_->Count()) throw EOutOfRange("Índice de lista fora dos limites (" + IntToStr(i) + ")");
  selected_.resize(size_t(items_->Count()), 0);
  if (!multiSelect_ && v) selected_.assign(selected_.size(), 0);
  selected_[size_t(i)] = v;
  if (v) itemIndex_ = i;
}

int TListBox::SelCount() const {
  if (!multiSelect_) return -1;
  int n = 0;
  for (int i = 0; i < items_->Count() && size_t(i) < selected_.size(); ++i) n += selected_[size_t(i)] ? 1 : 0;
  return n;
}

void TListBox::ClearSelection() {
  selected_.assign(size_t(items_->Count()), 0);
  if (!multiSelect_) itemIndex_ = -1;
}

void TListBox::DefaultKeyDown(Word& key, TShiftState shift) {
  int n = items_->Count();
  if ((key == VK_DOWN || key == VK_UP) && n > 0) {
    int i = std::clamp(itemIndex_ + (key == VK_DOWN ? 1 : -1), 0, n - 1);
    if (i != itemIndex_) {
      SetItemIndex(i);
      Click();
    }
    key = 0;
  }
}

void TListBox::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TWinControl::GetPropInfos(out);
  static const TPropInfo props[] = {
      VX_PROP(TListBox, "Items", o.Items().Text(), o.Items().SetText(v.AsString())),
      VX_PROP(TListBox, "ItemIndex", o.ItemIndex(), o.SetItemIndex(int(v.AsInteger()))),
      VX_PROP(TListBox, "MultiSelect", o.MultiSelect(), o.SetMultiSelect(v.AsBoolean())),
      VX_PROP(TListBox, "Sorted", o.Sorted(), o.SetSorted(v.AsBoolean())),
  };
  AppendInfos(out, props);
}

}  // namespace vcl
