// Replacement of one colour of a product by another in its items and in the documents and
// technical data that refer to the product in that colour.
#pragma once

#include "vcl/sysutils.h"

namespace Produtos {

// The updates, in order; no commit (the caller runs them with the log row as one operation).
void TrocaCor(const vcl::String& produto, const vcl::String& antiga, const vcl::String& nova);

}  // namespace Produtos
