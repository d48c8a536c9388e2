// The smaller controls: the web-browser stand-in, the check list box, the spin edit and the colour dialog.
#include <algorithm>

#include "vcl/checklst.h"
#include "vcl/dialogs.h"
#include "vcl/props.h"
#include "vcl/spin.h"
#include "vcl/webbrowser.h"

namespace vcl {

// ---------------------------------------------------------------- web browser

TWebBrowser::TWebBrowser(TComponent* AOwner) : TWinControl(AOwner) {
  width_ = 300;
  height_ = 150;
}

void TWebBrowser::Navigate(const String& url) {
  bool cancela = false;
  if (OnBeforeNavigate2) OnBeforeNavigate2(this, url, cancela);
  if (cancela) return;
  url_ = url;
  document_.clear();
  readyState_ = READYSTATE_COMPLETE;
}

void TWebBrowser::GetEventInfos(std::vector<const TEventInfo*>& out) const {
  TWinControl::GetEventInfos(out);
  static const TEventInfo events[] = {VX_EVENT(TWebBrowser, OnBeforeNavigate2)};
  AppendInfos(out, events);
}

void TWebBrowser::LoadDocument(const String& bytes) {
  if (!HasDocument()) throw EInvalidOperation("O navegador não tem documento");
  document_ = bytes;
  ++loads_;
}

// ---------------------------------------------------------------- check list box

bool TCheckListBox::Checked(int i) const {
  return i >= 0 && i < Items().Count() && size_t(i) < checked_.size() && checked_[size_t(i)];
}

void TCheckListBox::SetChecked(int i, bool v) {
  if (i < 0 || i >= Items().Count()) return;
  if (checked_.size() < size_t(Items().Count())) checked_.resize(size_t(Items().Count()), 0);
  checked_[size_t(i)] = v;
}

void TCheckListBox::ToggleByUser(int i) {
  if (i < 0 || i >= Items().Count()) return;
  SetChecked(i, !Checked(i));
  if (OnClickCheck) OnClickCheck(this);
}

// ---------------------------------------------------------------- spin edit

TSpinEdit::TSpinEdit(TComponent* AOwner) : TCustomEdit(AOwner) { text_ = "0"; }

int64_t TSpinEdit::Clamp(int64_t v) const {
  if (MinValue == 0 && MaxValue == 0) return v;
  return std::clamp(v, MinValue, std::max(MinValue, MaxValue));
}

int64_t TSpinEdit::Value() const {
  int64_t v = 0;
  if (!TryStrToInt(Trim(Text()), v)) return 0;
  return Clamp(v);
}

void TSpinEdit::SetValue(int64_t v) { SetText(IntToStr(Clamp(v))); }

void TSpinEdit::DefaultKeyDown(Word& key, TShiftState shift) {
  if (key == VK_UP || key == VK_DOWN) {
    key == VK_UP ? Up() : Down();
    key = 0;
    return;
  }
  TCustomEdit::DefaultKeyDown(key, shift);
}

void TSpinEdit::DefaultKeyPress(char32_t& key) {
  if (key >= 32 && !(key >= '0' && key <= '9') && key != '-') {
    key = 0;
    return;
  }
  TCustomEdit::DefaultKeyPress(key);
}

// ---------------------------------------------------------------- colour dialog

bool TColorDialog::Execute() {
  String value = ColorToString(Color);
  if (!InputQuery("Cor", "Cor:", value)) return false;
  try {
    Color = StringToColor(Trim(value));
  } catch (const EConvertError&) {
    return false;
  }
  return true;
}

}  // namespace vcl
