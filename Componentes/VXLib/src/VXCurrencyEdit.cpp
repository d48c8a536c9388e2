#include "VXCurrencyEdit.h"

#include "vcl/forms.h"
#include "vcl/uidriver.h"

using namespace vcl;

TVXCustomCurrEdit::TVXCustomCurrEdit(TComponent* AOwner) : TCustomMaskEdit(AOwner) {
  alignment_ = taRightJustify;
  // A new edit shows 0 through the display format.
  Show("0");
  DataChanged();
}

String TVXCustomCurrEdit::BareNumber(const String& s) {
  const TFormatSettings& fs = FormatSettings();
  String t = StringReplace(s, String(1, fs.ThousandSeparator), "");
  String out;
  for (char c : t)
    if ((c >= '0' && c <= '9') || c == '-' || c == fs.DecimalSeparator) out += c;
  return out;
}

double TVXCustomCurrEdit::TextToNumber(const String& s) {
  double v = 0;
  return TryStrToFloat(BareNumber(s), v) ? v : 0;
}

double TVXCustomCurrEdit::Value() const { return TextToNumber(text_); }

void TVXCustomCurrEdit::SetValue(double v) {
  Show(FloatToStr(v));
  DataChanged();
}

String TVXCustomCurrEdit::Text() const { return FloatToStr(Value()); }

void TVXCustomCurrEdit::SetText(const String& v) {
  Show(v);
  DataChanged();
}

void TVXCustomCurrEdit::SetDisplayFormat(const String& v) {
  displayFormat_ = v;
  DataChanged();
}

void TVXCustomCurrEdit::SetDecimalPlaces(int v) {
  decimalPlaces_ = v;
  DataChanged();
}

void TVXCustomCurrEdit::DataChanged() {
  if (!Trim(displayFormat_).empty()) Show(FormatFloat(displayFormat_, Value()));
  const double v = Value();
  auto avisa = [&](const char* texto, double limite) {
    Application->MessageBox(texto + FormatFloat(displayFormat_, limite), text_, MB_ICONINFORMATION);
  };
  if (MinValue != 0 && v < MinValue) avisa("Valor inválido. O mínimo aceitável é ", MinValue);
  if (MaxValue != 0 && v > MaxValue) avisa("Valor inválido. O máximo aceitável é ", MaxValue);
}

void TVXCustomCurrEdit::DoEnter() {
  if (Value() == 0) Show("");
  Show(BareNumber(text_));
  if (!text_.empty()) {
    String fmt = "0.";
    if (decimalPlaces_ > 0) fmt += String(size_t(decimalPlaces_), DecimalPlacesAlways ? '0' : '#');
    Show(FormatFloat(fmt, TextToNumber(text_)));
  }
  TCustomMaskEdit::DoEnter();
}

void TVXCustomCurrEdit::DoExit() {
  if (text_.empty()) Show("0");
  try {
    DataChanged();
  } catch (...) {
    // The form keeps the focus here when an exit handler raises.
    SelectAll();
    throw;
  }
  TCustomMaskEdit::DoExit();
}

void TVXCustomCurrEdit::KeyPress(char32_t& key) {
  if (OnKeyPress) OnKeyPress(this, key);
  const TFormatSettings& fs = FormatSettings();
  const bool aceita = key == 8 || key == '-' || (key >= '0' && key <= '9') ||
                      key == char32_t((unsigned char)fs.DecimalSeparator) ||
                      key == char32_t((unsigned char)fs.ThousandSeparator);
  if (!aceita) key = 0;
  if (key) DefaultKeyPress(key);
}

void TVXCustomCurrEdit::GetPropInfos(std::vector<const TPropInfo*>& out) const {
  TCustomMaskEdit::GetPropInfos(out);
  using C = TVXCustomCurrEdit;
  static const TPropInfo props[] = {
      {"DisplayFormat", [](const TComponent& c) { return Variant(static_cast<const C&>(c).DisplayFormat()); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).SetDisplayFormat(v.AsString()); }},
      {"DecimalPlaces", [](const TComponent& c) { return Variant(static_cast<const C&>(c).DecimalPlaces()); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).SetDecimalPlaces(int(v.AsInteger())); }},
      {"DecimalPlacesAlways", [](const TComponent& c) { return Variant(static_cast<const C&>(c).DecimalPlacesAlways); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).DecimalPlacesAlways = v.AsBoolean(); }},
      {"MinValue", [](const TComponent& c) { return Variant(static_cast<const C&>(c).MinValue); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).MinValue = v.AsFloat(); }},
      {"MaxValue", [](const TComponent& c) { return Variant(static_cast<const C&>(c).MaxValue); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).MaxValue = v.AsFloat(); }},
      {"Value", [](const TComponent& c) { return Variant(static_cast<const C&>(c).Value()); },
       [](TComponent& c, const Variant& v) { static_cast<C&>(c).SetValue(v.AsFloat()); }},
  };
  for (const TPropInfo& p : props) out.push_back(&p);
}
