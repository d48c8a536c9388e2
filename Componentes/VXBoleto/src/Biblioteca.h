// The boleto library behind the interface IVXoBoleto: the beneficiary and file data apply to every
// title; each CriarTituloNaLista opens a title that the title setters after it fill. The slips are
// laid out by a report template (the default one built in, or one given by BuscaLayout) and
// printed or written as PDF; the remittance file comes out of the text template set by
// SetaLayoutRemessa. Errors are kept as the library's error text (MensagemErro).
#pragma once

#include "UntIoBoleto.h"

namespace vxboleto {

// A new library object with one reference.
IVXoBoleto* NovaBiblioteca();

}  // namespace vxboleto
