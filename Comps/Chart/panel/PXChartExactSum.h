// TPXExactSum: a sum of doubles kept exactly (a fixed-point number wide enough for every finite
// double), read back rounded once to the nearest double. Adding and subtracting the same value
// leaves the sum as it was, so a rolling window can drop its oldest value by subtraction and
// still read the same sum a rebuild over the remaining values gives, whatever the order.
#pragma once

#include <array>
#include <cstdint>

namespace px {

class TPXExactSum {
 public:
  // Adds a finite value (non-finite values are the caller's to leave out).
  void Add(double V) { Accumulate(V, false); }
  void Subtract(double V) { Accumulate(V, true); }
  TPXExactSum& operator+=(double V) {
    Add(V);
    return *this;
  }
  // The exact sum rounded to nearest, ties to even; +0.0 for an empty sum.
  double Value() const;

 private:
  // Digits of 32 bits in 64-bit cells, least significant first; bit 0 weighs 2^-1074 (the
  // smallest subnormal). Cells carry lazily and are normalised before they could overflow.
  static constexpr int kDigits = 70;
  using TDigits = std::array<int64_t, kDigits>;
  void Accumulate(double V, bool Negate);
  static void Normalize(TDigits& D);
  TDigits FDigits{};
  uint32_t FPending = 0;  // additions since the last normalisation
};

}  // namespace px
