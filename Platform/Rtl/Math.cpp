#include "Platform/Rtl/Math.h"

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <limits>

#include "Platform/Rtl/SysUtils.h"

namespace px {

namespace {

// Converts an integral-valued double to Int64, saturating; NaN gives 0.
Int64 SaturateToInt64(double X) {
  if (std::isnan(X)) return 0;
  // 2^63 is exactly representable; every double below it converts without overflow.
  constexpr double Limit = 9223372036854775808.0;
  if (X >= Limit) return std::numeric_limits<Int64>::max();
  if (X < -Limit) return std::numeric_limits<Int64>::min();
  return static_cast<Int64>(X);
}

void RequireData(std::span<const double> Data, const char* Routine) {
  if (Data.empty()) throw EArgumentException(String(Routine) + " needs at least one value");
}

}  // namespace

bool IsNan(double X) { return std::isnan(X); }
bool IsInfinite(double X) { return std::isinf(X); }

Int64 Round(double X) {
  if (!std::isfinite(X)) return SaturateToInt64(X);
  double F = std::floor(X);
  double Diff = X - F;  // exact for doubles: F and X share the exponent range
  if (Diff > 0.5 || (Diff == 0.5 && std::fmod(F, 2.0) != 0)) F += 1;
  return SaturateToInt64(F);
}

Int64 Trunc(double X) { return SaturateToInt64(std::trunc(X)); }
Int64 Ceil(double X) { return SaturateToInt64(std::ceil(X)); }
Int64 Floor(double X) { return SaturateToInt64(std::floor(X)); }

double Frac(double X) {
  if (std::isinf(X)) return 0;
  return X - std::trunc(X);
}

Integer SaturateToInt(double X) {
  if (std::isnan(X)) return 0;
  double T = std::trunc(X);
  if (T >= 2147483647.0) return std::numeric_limits<Integer>::max();
  if (T <= -2147483648.0) return std::numeric_limits<Integer>::min();
  return static_cast<Integer>(T);
}

bool SameValue(double A, double B, double Epsilon) {
  if (A == B) return true;
  // Unequal infinities (or NaN) are never close, whatever tolerance their magnitude would give.
  if (!std::isfinite(A) || !std::isfinite(B)) return false;
  if (Epsilon == 0) Epsilon = std::fmax(std::fmin(std::fabs(A), std::fabs(B)) * DoubleResolution, DoubleResolution);
  return A > B ? (A - B) <= Epsilon : (B - A) <= Epsilon;
}

bool IsZero(double A, double Epsilon) {
  if (Epsilon == 0) Epsilon = DoubleResolution;
  return std::fabs(A) <= Epsilon;
}

Integer Sign(double X) { return X > 0 ? 1 : (X < 0 ? -1 : 0); }
Integer Sign(Int64 X) { return X > 0 ? 1 : (X < 0 ? -1 : 0); }

double Log10(double X) { return std::log10(X); }
double LogN(double Base, double X) { return std::log(X) / std::log(Base); }
double Power(double Base, double Exponent) { return std::pow(Base, Exponent); }

double IntPower(double Base, Integer Exponent) {
  // Widen first: -INT_MIN does not fit an Integer.
  Int64 N = Exponent;
  UInt64 E = static_cast<UInt64>(N < 0 ? -N : N);
  double Result = 1;
  double B = Base;
  while (E != 0) {
    if (E & 1) Result *= B;
    B *= B;
    E >>= 1;
  }
  return N < 0 ? 1 / Result : Result;
}

Integer EnsureRange(Integer Value, Integer AMin, Integer AMax) {
  if (Value > AMax) Value = AMax;
  if (Value < AMin) Value = AMin;
  return Value;
}

Int64 EnsureRange(Int64 Value, Int64 AMin, Int64 AMax) {
  if (Value > AMax) Value = AMax;
  if (Value < AMin) Value = AMin;
  return Value;
}

double EnsureRange(double Value, double AMin, double AMax) {
  if (Value > AMax) Value = AMax;
  if (Value < AMin) Value = AMin;
  return Value;
}

double Sum(std::span<const double> Data) {
  double S = 0;
  for (double X : Data) S += X;
  return S;
}

double SumOfSquares(std::span<const double> Data) {
  double S = 0;
  for (double X : Data) S += X * X;
  return S;
}

double Norm(std::span<const double> Data) { return std::sqrt(SumOfSquares(Data)); }

double Mean(std::span<const double> Data) {
  RequireData(Data, "Mean");
  return Sum(Data) / static_cast<double>(Data.size());
}

double TotalVariance(std::span<const double> Data) {
  if (Data.empty()) return 0;
  // Two passes: the sum of squared deviations from the mean, which keeps its precision for data
  // far from zero.
  double M = Sum(Data) / static_cast<double>(Data.size());
  double S = 0;
  for (double X : Data) S += (X - M) * (X - M);
  return S;
}

double Variance(std::span<const double> Data) {
  RequireData(Data, "Variance");
  if (Data.size() == 1) return 0;
  return TotalVariance(Data) / static_cast<double>(Data.size() - 1);
}

double PopnVariance(std::span<const double> Data) {
  RequireData(Data, "PopnVariance");
  return TotalVariance(Data) / static_cast<double>(Data.size());
}

double StdDev(std::span<const double> Data) {
  RequireData(Data, "StdDev");
  return std::sqrt(Variance(Data));
}

double PopnStdDev(std::span<const double> Data) {
  RequireData(Data, "PopnStdDev");
  return std::sqrt(PopnVariance(Data));
}

void MeanAndStdDev(std::span<const double> Data, double& AMean, double& AStdDev) {
  RequireData(Data, "MeanAndStdDev");
  AMean = Mean(Data);
  AStdDev = StdDev(Data);
}

}  // namespace px

namespace px {

namespace {
Cardinal RandState = 0;

// One step of a 32-bit mixing generator: the state walks by a fixed odd constant and each
// output is a scrambled copy of it, so every seed gives a full-period sequence.
Cardinal NextRandom() {
  Cardinal Z = (RandState += 0x6D2B79F5u);
  Z = (Z ^ (Z >> 15)) * (Z | 1u);
  Z ^= Z + (Z ^ (Z >> 7)) * (Z | 61u);
  return Z ^ (Z >> 14);
}
}  // namespace

Cardinal GetRandSeed() { return RandState; }
void SetRandSeed(Cardinal Seed) { RandState = Seed; }

void Randomize() {
  SetRandSeed(static_cast<Cardinal>(std::chrono::steady_clock::now().time_since_epoch().count()));
}

Integer Random(Integer Range) {
  if (Range < 0) throw EArgumentException("Random needs a range of 0 or more, not " + std::to_string(Range));
  return static_cast<Integer>((static_cast<UInt64>(NextRandom()) * static_cast<UInt64>(Range)) >> 32);
}

double Random() { return NextRandom() / 4294967296.0; }

}  // namespace px
