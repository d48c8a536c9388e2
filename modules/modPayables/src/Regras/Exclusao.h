// The delete of one payable title: the title, the titles it grouped given back, its accounting and
// apportionment (and the advance's bank movement), and the audit row, as one operation.
#pragma once

#include "vcl/sysutils.h"

namespace vcl {
class TObject;
}

namespace Pagar {

using vcl::String;

// The first refusal of the delete's data checks (reconciled entry, payments, incoming invoice), or empty.
String ChecaExclusao(const String& numAp);

void ExcluiTitulo(const String& numAp, vcl::TObject* form);

}  // namespace Pagar
