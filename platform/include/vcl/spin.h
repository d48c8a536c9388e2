// An edit of a whole number with up and down buttons.
#pragma once

#include "vcl/stdctrls.h"

namespace vcl {

class TSpinEdit : public TCustomEdit {
public:
  explicit TSpinEdit(TComponent* AOwner);
  // The text as a number (0 when it is none), kept within MinValue..MaxValue unless both are 0.
  int64_t Value() const;
  void SetValue(int64_t v);
  int64_t MinValue = 0, MaxValue = 0;
  int64_t Increment = 1;
  // The up and down buttons (and the arrow keys).
  void Up() { SetValue(Value() + Increment); }
  void Down() { SetValue(Value() - Increment); }
  void DefaultKeyDown(Word& key, TShiftState shift) override;
  void DefaultKeyPress(char32_t& key) override;

private:
  int64_t Clamp(int64_t v) const;
};

}  // namespace vcl
