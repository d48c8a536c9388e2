// Order grouping: the pending lines of a source order move into a destination order of the same
// customer, representative and commercial terms; the source is cancelled with the note "AGP".
// Runs on the shared connection inside the caller's operation scope.
#pragma once

#include <stdexcept>

#include "vcl/sysutils.h"

namespace vendas::agrupa {

using vcl::String;

// A refusal; the message is the user's.
struct EAgrupa : std::runtime_error {
  using std::runtime_error::runtime_error;
};

// Checks the destination (pending quantity, no reservation); throws EAgrupa.
void ValidaDestino(const String& destino);

// The SELECT of the candidate sources of a destination (columns NUMERO, DT_EMISSAO, ENTREGA, PED_CLI,
// ART_CLI, RIS), with the destination's values written as literals the system built.
String SqlCandidatos(const String& destino);

// Moves the source's pending lines into the destination and closes the source, after the line check
// (same code, colour and size at another price refuses) and with both orders' edit locks taken for
// the operation (an order another user is editing refuses). Throws EAgrupa with nothing written
// once the caller's scope rolls back.
void Agrupa(const String& destino, const String& origem);

}  // namespace vendas::agrupa
