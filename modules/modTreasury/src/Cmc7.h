// The cheque's magnetic line (CMC-7) as a reader types it: 34 characters, three digit fields
// between separators, "<BBBAAAAD<CCCNNNNNNT>DCCCCCCCCCCD:". Each field carries a modulo-10 check
// digit: field 2's digit sits in field 1, field 1's at the head of field 3, field 3's at its end.
#pragma once

#include "vcl/sysutils.h"

namespace tesouraria {

struct TLinhaCmc7 {
  vcl::String banco;    // characters 2 to 4
  vcl::String agencia;  // 5 to 8
  vcl::String numero;   // 14 to 19
  vcl::String conta;    // 26 to 31
};

// Modulo 10 of a digit string, weights 2, 1, 2 ... from the right, digits of each product summed.
int Modulo10Cmc7(const vcl::String& digitos);
// True with the fields when the line has 34 characters, digits where digits belong and its three
// check digits right; false otherwise (r untouched).
bool LeCmc7(const vcl::String& linha, TLinhaCmc7& r);

}  // namespace tesouraria
