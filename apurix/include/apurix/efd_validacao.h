// Document checks the EFD writers report through OnError.
#pragma once

#include <cstdint>
#include <string_view>

namespace apurix {

// Check digits of a CNPJ (14 digits) or CPF (11 digits); dots, slashes and hyphens are ignored.
// An empty value passes; a run of one repeated digit fails.
bool EfdCNPJValido(std::string_view cnpj);
bool EfdCPFValido(std::string_view cpf);
// One of the 27 federative unit codes (upper case, exact).
bool EfdUFValida(std::string_view uf);
// State registration of the federative unit: "ISENTO" and an empty value pass; otherwise the
// length, prefix and check digits of that unit's rule.
bool EfdIEValida(std::string_view ie, std::string_view uf);
// The postal code (8 digits, "-" and "." ignored) lies in one of the unit's ranges.
bool EfdCEPValido(std::string_view cep, std::string_view uf);
// Municipality code: 7 digits, a state prefix of the national table and the national check digit
// (with the codes the table holds outside that rule).
bool EfdCodMunicipioValido(int64_t codigo);
// Item genre: two digits, 00 to 99.
bool EfdGeneroValido(std::string_view codGen);

}  // namespace apurix
