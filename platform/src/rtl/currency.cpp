// Currency: 64-bit integer scaled by 10000; products and quotients round to even at 4 decimals.
#include <cmath>

#include "vcl/sysutils.h"

namespace vcl {

namespace {
using i128 = __int128;

[[noreturn]] void Overflow() { throw EInvalidOp("Operação de ponto flutuante inválida"); }

int64_t Checked(i128 v) {
  if (v > INT64_MAX || v < INT64_MIN) Overflow();
  return int64_t(v);
}

// n / d rounded to nearest, ties to even.
i128 DivRoundEven(i128 n, i128 d) {
  if (d < 0) {
    n = -n;
    d = -d;
  }
  i128 q = n / d, r = n % d;  // truncated
  const i128 twice = (r < 0 ? -r : r) * 2;
  if (twice > d || (twice == d && (q & 1))) q += n < 0 ? -1 : 1;
  return q;
}
}  // namespace

Currency::Currency(double v) {
  // Scaled in extended precision and rounded to even, as the original FPU conversion.
  const long double scaled = static_cast<long double>(v) * 10000.0L;
  if (!std::isfinite(scaled) || scaled >= 9223372036854775808.0L || scaled < -9223372036854775808.0L) Overflow();
  raw = int64_t(std::nearbyint(scaled));
}

Currency Currency::operator*(Currency o) const {
  return FromRaw(Checked(DivRoundEven(i128(raw) * o.raw, 10000)));
}

Currency Currency::operator/(Currency o) const {
  if (o.raw == 0) throw EZeroDivide("Divisão de ponto flutuante por zero");
  return FromRaw(Checked(DivRoundEven(i128(raw) * 10000, o.raw)));
}

}  // namespace vcl
