// The export of the boleto library: "VXfBoleto" stores a new interface (one reference owned by
// the caller) in its output parameter.
#pragma once

#include "UntIoBoleto.h"

using TBoleto = void (*)(IVXoBoleto** Boleto);
constexpr const char* kVXfBoleto = "VXfBoleto";
