// A list box with a check box on every item.
#pragma once

#include "vcl/stdctrls.h"

namespace vcl {

class TCheckListBox : public TListBox {
public:
  using TListBox::TListBox;
  // Items added later start unchecked; an index out of range reads false and is ignored on writing.
  bool Checked(int i) const;
  void SetChecked(int i, bool v);
  // A user clicking the check box of item i: toggles it and fires OnClickCheck.
  void ToggleByUser(int i);
  TNotifyEvent OnClickCheck;

private:
  std::vector<char> checked_;
};

}  // namespace vcl
