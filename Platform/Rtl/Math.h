// Rounding, comparison with tolerance, powers and logarithms, and the statistics routines the
// charts use.
//
// Conversions from double to an integer never overflow: they saturate at the limits of the
// result type and give 0 for NaN.
#pragma once

#include <span>

#include "Platform/Rtl/Types.h"

namespace px {

// Tolerance used by SameValue and IsZero when no epsilon is given.
inline constexpr double DoubleResolution = 1E-15 * 1000;

bool IsNan(double X);
bool IsInfinite(double X);

// Rounds half to even (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
Int64 Round(double X);
// Toward zero, toward +infinity, toward -infinity.
Int64 Trunc(double X);
Int64 Ceil(double X);
Int64 Floor(double X);
// X - Trunc(X), keeping the sign of X.
double Frac(double X);
// Truncates toward zero into a 32-bit integer, saturating; NaN gives 0.
Integer SaturateToInt(double X);

// True when A and B differ by at most Epsilon. Epsilon 0 means the default tolerance
// Max(Min(|A|, |B|) * DoubleResolution, DoubleResolution). Equal values (also equal infinities)
// are always the same; NaN is never the same as anything.
bool SameValue(double A, double B, double Epsilon = 0);
// |A| <= Epsilon, with DoubleResolution when Epsilon is 0.
bool IsZero(double A, double Epsilon = 0);

// -1, 0 or 1 (NaN gives 0).
Integer Sign(double X);
Integer Sign(Int64 X);

double Log10(double X);
// Logarithm of X to the base Base.
double LogN(double Base, double X);
double Power(double Base, double Exponent);
double IntPower(double Base, Integer Exponent);

inline Integer Min(Integer A, Integer B) { return A < B ? A : B; }
inline Int64 Min(Int64 A, Int64 B) { return A < B ? A : B; }
inline Cardinal Min(Cardinal A, Cardinal B) { return A < B ? A : B; }
inline Single Min(Single A, Single B) { return A < B ? A : B; }
inline double Min(double A, double B) { return A < B ? A : B; }
inline Integer Max(Integer A, Integer B) { return A > B ? A : B; }
inline Int64 Max(Int64 A, Int64 B) { return A > B ? A : B; }
inline Cardinal Max(Cardinal A, Cardinal B) { return A > B ? A : B; }
inline Single Max(Single A, Single B) { return A > B ? A : B; }
inline double Max(double A, double B) { return A > B ? A : B; }

// Value limited to [AMin, AMax] (AMin wins when the range is inverted).
Integer EnsureRange(Integer Value, Integer AMin, Integer AMax);
Int64 EnsureRange(Int64 Value, Int64 AMin, Int64 AMax);
double EnsureRange(double Value, double AMin, double AMax);

// Statistics over a data set. Sum, SumOfSquares, TotalVariance and Norm of an empty set are 0.
// Mean, the variances and the standard deviations raise EArgumentException for an empty set; the
// sample variance and standard deviation of a single value are 0.
double Sum(std::span<const double> Data);
double SumOfSquares(std::span<const double> Data);  // sum of x^2
double Norm(std::span<const double> Data);          // sqrt(SumOfSquares)
double Mean(std::span<const double> Data);
double TotalVariance(std::span<const double> Data);  // sum of (x - mean)^2
double Variance(std::span<const double> Data);       // TotalVariance / (n - 1)
double PopnVariance(std::span<const double> Data);   // TotalVariance / n
double StdDev(std::span<const double> Data);         // sqrt(Variance)
double PopnStdDev(std::span<const double> Data);     // sqrt(PopnVariance)
// Mean and sample standard deviation together.
void MeanAndStdDev(std::span<const double> Data, double& AMean, double& AStdDev);

// Degrees to radians.
inline double DegToRad(double Degrees) { return Degrees * (3.14159265358979323846 / 180.0); }

// ---- pseudo-random numbers ----
// One process-wide generator with a settable seed, so a sequence can be repeated: the same seed
// gives the same numbers. It starts at seed 0; Randomize seeds it from the clock.
Cardinal GetRandSeed();
void SetRandSeed(Cardinal Seed);
void Randomize();
// A whole number 0 <= n < Range (0 for Range 0); a negative Range raises EArgumentException.
Integer Random(Integer Range);
// A number 0 <= x < 1.
double Random();

}  // namespace px
