#include "Comps/Chart/panel/PXChartExactSum.h"

#include <bit>
#include <cmath>

namespace px {

namespace {
constexpr int64_t kMask = 0xFFFFFFFF;
// Each addition moves a cell by less than 2^32; 2^30 of them keep it far from 2^63.
constexpr uint32_t kNormalizeEvery = 1u << 30;
}  // namespace

void TPXExactSum::Accumulate(double V, bool Negate) {
  uint64_t Bits = std::bit_cast<uint64_t>(V);
  uint64_t Exp = (Bits >> 52) & 0x7FF;
  uint64_t Mant = Bits & ((uint64_t{1} << 52) - 1);
  if (Exp == 0 && Mant == 0) return;
  // V = Mant * 2^(Pos - 1074)
  int Pos = 0;
  if (Exp != 0) {
    Mant |= uint64_t{1} << 52;
    Pos = static_cast<int>(Exp) - 1;
  }
  bool Negative = ((Bits >> 63) != 0) != Negate;
  int K = Pos / 32;
  unsigned __int128 W = static_cast<unsigned __int128>(Mant) << (Pos % 32);
  int64_t D0 = static_cast<int64_t>(W & kMask);
  int64_t D1 = static_cast<int64_t>((W >> 32) & kMask);
  int64_t D2 = static_cast<int64_t>(W >> 64);
  if (Negative) {
    D0 = -D0;
    D1 = -D1;
    D2 = -D2;
  }
  FDigits[K] += D0;
  FDigits[K + 1] += D1;
  FDigits[K + 2] += D2;
  if (++FPending == kNormalizeEvery) {
    Normalize(FDigits);
    FPending = 0;
  }
}

void TPXExactSum::Normalize(TDigits& D) {
  // Every cell but the top one into 0..2^32-1; the top one keeps the sign.
  int64_t Carry = 0;
  for (int I = 0; I < kDigits - 1; ++I) {
    int64_t X = D[I] + Carry;
    D[I] = X & kMask;
    Carry = X >> 32;  // arithmetic shift: floor division
  }
  D[kDigits - 1] += Carry;
}

double TPXExactSum::Value() const {
  TDigits D = FDigits;
  Normalize(D);
  bool Negative = D[kDigits - 1] < 0;
  if (Negative) {
    for (int64_t& X : D) X = -X;
    Normalize(D);
  }
  int H = kDigits - 1;
  while (H >= 0 && D[H] == 0) --H;
  if (H < 0) return 0.0;
  // The top three digits, and whether anything below them is set.
  auto Digit = [&](int I) { return I >= 0 ? static_cast<uint64_t>(D[I]) : uint64_t{0}; };
  unsigned __int128 Top = (static_cast<unsigned __int128>(Digit(H)) << 64) |
                          (static_cast<unsigned __int128>(Digit(H - 1)) << 32) | Digit(H - 2);
  bool Sticky = false;
  for (int I = 0; I < H - 2; ++I) Sticky |= D[I] != 0;
  int Length = 64 + static_cast<int>(std::bit_width(Digit(H)));
  int Shift = Length > 53 ? Length - 53 : 0;
  uint64_t Result = static_cast<uint64_t>(Top >> Shift);
  if (Shift > 0) {
    unsigned __int128 Rest = Top & ((static_cast<unsigned __int128>(1) << Shift) - 1);
    unsigned __int128 Half = static_cast<unsigned __int128>(1) << (Shift - 1);
    if (Rest > Half || (Rest == Half && (Sticky || (Result & 1) != 0))) ++Result;
  }
  // Result has at most 54 bits (2^53 after rounding up), so the conversion is exact and the
  // scaling only overflows to infinity where the sum does.
  double M = std::ldexp(static_cast<double>(Result), Shift + 32 * (H - 2) - 1074);
  return Negative ? -M : M;
}

}  // namespace px
