// The date typed in a date edit of the payables screens.
#pragma once

#include <cmath>

#include "VXDateEdit.h"

namespace pagar {

// The edit's date, 0 when its text is not one.
inline vcl::TDateTime DataDe(const TVXDateEdit* e) {
  vcl::TDateTime d = 0;
  return TVXDateEdit::TextoEhData(vcl::Trim(e->Text()), &d) ? d : 0;
}
// The same without the time of day, as the reports compare days.
inline vcl::TDateTime DiaDe(const TVXDateEdit* e) { return std::floor(DataDe(e)); }

}  // namespace pagar
