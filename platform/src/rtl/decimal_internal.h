// Decimal digit strings used by number formatting: value = 0.d1d2d3... x 10^exp.
#pragma once

#include <cstdint>
#include <string>

namespace vcl::detail {

struct Dec {
  std::string digits;  // no leading or trailing zeros; empty for zero
  int exp = 0;         // digits before the decimal point when positive
  bool IsZero() const { return digits.empty(); }
};

enum class Tie { AwayFromZero, ToEven };

// Builds a Dec from a plain digit string with `intLen` digits before the point.
Dec MakeDec(std::string digits, int intLen);
// Rounds to `decimals` places after the point (negative: tens, hundreds...).
Dec RoundDec(const Dec& d, int decimals, Tie tie = Tie::AwayFromZero);
// The exact value of a finite double (sign dropped).
Dec ExactDec(double a);
// |a| rounded to `decimals` places, from its exact binary value, ties away from zero.
Dec RoundBinary(double a, int decimals);
// |a| rounded to `sig` significant digits, from its exact binary value, ties away from zero.
Dec RoundBinarySig(double a, int sig);
// The exact value of a currency (sign dropped).
Dec CurrencyDec(int64_t raw);

}  // namespace vcl::detail
