// The 44-digit access key of an electronic document (NF-e, NFC-e, CT-e, MDF-e).
#pragma once

#include "vcl/sysutils.h"

namespace NFe {

// The check digit of the first 43 digits: modulus 11 with weights 2 to 9 from the rightmost digit;
// a remainder of 0 or 1 gives 0, any other r gives 11 - r. Raises vcl::Exception unless the text
// holds 43 digits.
int DigitoChave(const vcl::String& digitos43);

// The key: state code (2 digits), year and month of issue (YYMM), issuer's CNPJ (a CPF is
// left-padded with zeros to 14), model (2), series (3), number (9), issue form (1) and numeric code
// (8), each left-padded with zeros, followed by the check digit. Raises vcl::Exception naming the
// part that is not made of digits or is too long.
vcl::String MontaChave(const vcl::String& cUF, const vcl::String& aamm, const vcl::String& cnpj,
                       const vcl::String& modelo, const vcl::String& serie, const vcl::String& numero,
                       const vcl::String& tpEmis, const vcl::String& cNF);

// Whether the text is 44 digits whose last is the check digit of the others.
bool ChaveValida(const vcl::String& chave);

}  // namespace NFe
