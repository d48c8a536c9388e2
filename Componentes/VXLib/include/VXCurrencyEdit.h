// The edit for money and other decimal numbers: the bare number while typing, the number through a
// display format (reais by default) once the edit is left, and a warning outside the allowed range.
#pragma once

#include "vcl/stdctrls.h"

class TVXCustomCurrEdit : public vcl::TCustomMaskEdit {
public:
  explicit TVXCustomCurrEdit(vcl::TComponent* AOwner);

  const vcl::String& DisplayFormat() const { return displayFormat_; }
  void SetDisplayFormat(const vcl::String& v);
  int DecimalPlaces() const { return decimalPlaces_; }
  void SetDecimalPlaces(int v);
  bool DecimalPlacesAlways = false;
  // 0: no limit on that side.
  double MinValue = 0;
  double MaxValue = 0;

  // The number in the shown text; 0 when there is none.
  double Value() const;
  // Shows the number in plain form, then reformats.
  void SetValue(double v);
  // Reads the plain number text of Value ("1234,5"); writing shows the text, then reformats.
  vcl::String Text() const override;
  void SetText(const vcl::String& v) override;

  // Formats the shown text with DisplayFormat and warns when the number is out of range.
  virtual void DataChanged();

  void DoEnter() override;
  void DoExit() override;
  void KeyPress(char32_t& key) override;
  void GetPropInfos(std::vector<const vcl::TPropInfo*>& out) const override;

  // Thousand separators removed, then every character other than a digit, "-" and the decimal
  // separator.
  static vcl::String BareNumber(const vcl::String& s);
  static double TextToNumber(const vcl::String& s);

private:
  void Show(const vcl::String& shown) { vcl::TCustomMaskEdit::SetText(shown); }
  vcl::String displayFormat_ = "R$ ,0.00;-R$ ,0.00";
  int decimalPlaces_ = 2;
};

class TVXCurrEdit : public TVXCustomCurrEdit {
public:
  using TVXCustomCurrEdit::TVXCustomCurrEdit;
};
