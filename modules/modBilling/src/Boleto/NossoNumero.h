// The bank's title numbers ("nosso número") of the boleto issue: a new number from the account's
// sequence, else the portfolio's, else derived from the instalment number; each number taken is
// stored at once as the last number of both sequences. The rows of the account and the portfolio
// are locked for the whole issue, so two stations issuing for the same account never read the same
// sequence value: the second waits until the first's operation ends.
#pragma once

#include "vcl/sysutils.h"

class TVXDatabase;

namespace boleto {

using vcl::String;

// The instalment number cut to its last five digits (letters of "ISENTO" kept) and padded to the
// width the agreement's length asks: 10 for 7 characters, 5 for 6, 7 for 4, none otherwise.
String NossoNumeroDaDuplicata(const String& numero, const String& convenio);

// Locks the account's row and the portfolio's row until the caller's operation ends (waiting for a
// station that holds them; a conflict reported when the other commits is tried again).
// sufixo: the company's table suffix ("_001").
void TravaSequencias(TVXDatabase& db, const String& sufixo, const String& conta, const String& carteira);

// Takes a new number for the instalment and stores it as the last one of the portfolio and of the
// account when the account keeps a sequence. Call inside the operation that TravaSequencias locked.
String ProximoNossoNumero(TVXDatabase& db, const String& sufixo, const String& conta, const String& carteira,
                          const String& convenio, const String& numeroDuplicata);

}  // namespace boleto
