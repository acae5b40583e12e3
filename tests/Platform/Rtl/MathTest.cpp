/*
 * Checks numeric helpers, largely through tables of inputs and expected results that dwell on the
 * edges: rounding ties, values outside the integer ranges, NaN, infinities and empty data.
 * Conversions to integers clamp where they would overflow and turn NaN into 0. Sums of no data are
 * 0, while means and variances raise. The random test reseeds a shared generator before each
 * sequence it compares.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "Platform/Rtl/Math.h"
#include "Platform/Rtl/SysUtils.h"

using namespace px;

namespace {

const double NaN = std::numeric_limits<double>::quiet_NaN();
const double Inf = std::numeric_limits<double>::infinity();
const Int64 I64Max = std::numeric_limits<Int64>::max();
const Int64 I64Min = std::numeric_limits<Int64>::min();

TEST(MathTest, RoundHalfToEvenAndSaturate) {
  // The two neighbours of 2.5 go to 2 and 3, so the even rule applies to the exact tie alone.
  // 9223372036854775808 is 2^63, one more than the largest Int64, and must clamp rather than wrap.
  struct {
    double X;
    Int64 Expected;
  } Cases[] = {
      {0.5, 0},
      {1.5, 2},
      {2.5, 2},
      {3.5, 4},
      {-0.5, 0},
      {-1.5, -2},
      {-2.5, -2},
      {2.4999999999999996, 2},
      {2.5000000000000004, 3},
      {-2.6, -3},
      {4503599627370497.0, 4503599627370497},  // 2^52 + 1: already whole
      {9007199254740993.0, 9007199254740992},  // not representable; the double is 2^53
      {9223372036854775808.0, I64Max},
      {1E300, I64Max},
      {-1E300, I64Min},
      {Inf, I64Max},
      {-Inf, I64Min},
      {NaN, 0},
  };
  for (const auto& C : Cases) EXPECT_EQ(Round(C.X), C.Expected) << C.X;
}

TEST(MathTest, TruncCeilFloorFrac) {
  EXPECT_EQ(Trunc(2.7), 2);
  EXPECT_EQ(Trunc(-2.7), -2);
  EXPECT_EQ(Trunc(1E19), I64Max);
  EXPECT_EQ(Trunc(NaN), 0);
  EXPECT_EQ(Ceil(1.1), 2);
  EXPECT_EQ(Ceil(-0.5), 0);
  EXPECT_EQ(Floor(-1.1), -2);
  EXPECT_EQ(Floor(-1E300), I64Min);
  // The fraction keeps the sign of its argument: -2.75 minus its whole part -2 is -0.75.
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
  // Subtracting the whole part from infinity would give NaN, so 0 is the result fixed here.
  EXPECT_EQ(Frac(Inf), 0);

  // Values are cut towards zero before they count as out of range: 2147483647.5 becomes the
  // maximum itself, and -2147483648.9 the minimum. 3E9 really lies outside and is clamped.
  struct {
    double X;
    Integer Expected;
  } Sat[] = {{-2.9, -2},
             {2147483647.5, 2147483647},
             {3E9, std::numeric_limits<Integer>::max()},
             {-3E9, std::numeric_limits<Integer>::min()},
             {-2147483648.9, std::numeric_limits<Integer>::min()},
             {NaN, 0},
             {-Inf, std::numeric_limits<Integer>::min()}};
  for (const auto& C : Sat) EXPECT_EQ(SaturateToInt(C.X), C.Expected) << C.X;
}

TEST(MathTest, SameValueDefaultTolerance) {
  // The default tolerance is relative to the smaller magnitude (1E-12), at least 1E-12.
  struct {
    // For 1000 the tolerance is 1000 * 1E-12 = 1E-9, so a difference of 0.9E-9 passes and 1.1E-9
    // fails. For 1E20 it is 1E8, so 0.9E8 passes and 1.1E8 fails.
    double A, B;
    bool Same;
  } Cases[] = {
      {1000, 1000 + 0.9E-9, true},
      {1000, 1000 + 1.1E-9, false},
      {0, 0.9E-12, true},
      {0, 1E-12, true},  // the edge is inclusive
      {0, 1.1E-12, false},
      {-1E-13, 1E-13, true},
      {-1, 1, false},
      {1E20, 1.0000000000009E20, true},
      {1E20, 1.0000000000011E20, false},
      {1E-3, 1E-3 + 0.9E-12, true},  // small values use the 1E-12 floor
      {Inf, Inf, true},
      {Inf, -Inf, false},
      {Inf, 1E308, false},
      {NaN, NaN, false},
      {NaN, 1, false},
  };
  for (const auto& C : Cases) {
    EXPECT_EQ(SameValue(C.A, C.B), C.Same) << C.A << " " << C.B;
    // Swapping the arguments must not change the answer, which holds because the tolerance comes
    // from the smaller magnitude and not from the first argument.
    EXPECT_EQ(SameValue(C.B, C.A), C.Same) << C.B << " " << C.A;
  }
  EXPECT_TRUE(SameValue(1, 1.5, 0.5));
  EXPECT_FALSE(SameValue(1, 1.6, 0.5));
  EXPECT_TRUE(IsZero(1E-12));
  EXPECT_FALSE(IsZero(1.1E-12));
  EXPECT_TRUE(IsZero(-0.1, 0.2));
  EXPECT_FALSE(IsZero(-0.3, 0.2));
  EXPECT_FALSE(IsZero(NaN));
}

TEST(MathTest, SignLogsAndPowers) {
  EXPECT_EQ(Sign(-0.0), 0);
  EXPECT_EQ(Sign(NaN), 0);
  EXPECT_EQ(Sign(-3.0), -1);
  EXPECT_EQ(Sign(Int64(5)), 1);
  EXPECT_DOUBLE_EQ(Log10(1000), 3);
  EXPECT_DOUBLE_EQ(LogN(2, 8), 3);
  EXPECT_NEAR(LogN(10, 1000), 3, 1E-15);
  EXPECT_EQ(Log10(0), -Inf);
  EXPECT_TRUE(std::isnan(Log10(-1)));
  EXPECT_DOUBLE_EQ(Power(2, 0.5), std::sqrt(2.0));
  EXPECT_EQ(Power(0, 0), 1);
  // A negative base with a fractional exponent gives NaN, not the real cube root -2. A whole
  // exponent, as in the next line, works.
  EXPECT_TRUE(std::isnan(Power(-8, 1.0 / 3)));
  EXPECT_EQ(Power(-2, 3), -8);
  EXPECT_EQ(IntPower(2, 10), 1024);
  EXPECT_EQ(IntPower(2, -2), 0.25);
  EXPECT_EQ(IntPower(-2, 3), -8);
  // The smallest Integer has no positive counterpart, so an implementation can't simply negate the
  // exponent. A base of 1 still gives 1, and 2 to that power is too small for a double and becomes
  // 0.
  EXPECT_EQ(IntPower(1, std::numeric_limits<Integer>::min()), 1);
  EXPECT_EQ(IntPower(2, std::numeric_limits<Integer>::min()), 0);
}

TEST(MathTest, MinMaxEnsureRange) {
  EXPECT_EQ(Min(3, -2), -2);
  EXPECT_EQ(Max(Int64(3), Int64(7)), 7);
  EXPECT_EQ(Max(1.5, -1.5), 1.5);
  EXPECT_EQ(EnsureRange(5, 0, 3), 3);
  EXPECT_EQ(EnsureRange(-1, 0, 3), 0);
  EXPECT_EQ(EnsureRange(5, 3, 0), 3);  // inverted range: the minimum wins
  EXPECT_EQ(EnsureRange(2.5, 0.0, 1.0), 1.0);
}

TEST(MathTest, Statistics) {
  // The mean is 4 and the deviations are -2, 0 and 2, so their squares add up to 8. The sample
  // variance divides by 2 and gives 4; the population variance divides by 3.
  const std::vector<double> D{2, 4, 6};
  EXPECT_DOUBLE_EQ(Sum(D), 12);
  EXPECT_DOUBLE_EQ(Mean(D), 4);
  EXPECT_DOUBLE_EQ(TotalVariance(D), 8);
  EXPECT_DOUBLE_EQ(Variance(D), 4);
  EXPECT_DOUBLE_EQ(StdDev(D), 2);
  EXPECT_DOUBLE_EQ(PopnVariance(D), 8.0 / 3);
  EXPECT_DOUBLE_EQ(PopnStdDev(D), std::sqrt(8.0 / 3));
  EXPECT_DOUBLE_EQ(SumOfSquares(D), 56);
  EXPECT_DOUBLE_EQ(Norm(D), std::sqrt(56.0));
  double M = 0, S = 0;
  MeanAndStdDev(D, M, S);
  EXPECT_DOUBLE_EQ(M, 4);
  EXPECT_DOUBLE_EQ(S, 2);

  // Far from zero the deviations keep their precision.
  const std::vector<double> Far{1E9 + 4, 1E9 + 7, 1E9 + 13, 1E9 + 16};
  // The mean is 1E9 + 10 and the deviations -6, -3, 3 and 6 give 90 / 3 = 30. Subtracting sums of
  // squares near 1E18 would lose these digits, so deviations must be taken from the mean first.
  EXPECT_NEAR(Variance(Far), 30, 1E-6);

  const std::vector<double> One{5};
  // One value leaves a divisor of n - 1 = 0; the result is defined as 0 instead of raising or
  // giving NaN.
  EXPECT_EQ(Variance(One), 0);
  EXPECT_EQ(StdDev(One), 0);
  EXPECT_EQ(PopnVariance(One), 0);
  MeanAndStdDev(One, M, S);
  EXPECT_EQ(M, 5);
  EXPECT_EQ(S, 0);
}

TEST(MathTest, EmptyData) {
  const std::vector<double> E;
  EXPECT_EQ(Sum(E), 0);
  EXPECT_EQ(SumOfSquares(E), 0);
  EXPECT_EQ(TotalVariance(E), 0);
  EXPECT_EQ(Norm(E), 0);
  EXPECT_THROW(Mean(E), EArgumentException);
  EXPECT_THROW(Variance(E), EArgumentException);
  EXPECT_THROW(StdDev(E), EArgumentException);
  EXPECT_THROW(PopnVariance(E), EArgumentException);
  EXPECT_THROW(PopnStdDev(E), EArgumentException);
  double M = 1, S = 1;
  EXPECT_THROW(MeanAndStdDev(E, M, S), EArgumentException);
}

}  // namespace

TEST(MathTest, RandomRepeatsForASeedAndStaysInRange) {
  SetRandSeed(1234);
  std::vector<Integer> First;
  for (int I = 0; I < 200; ++I) First.push_back(Random(100));
  SetRandSeed(1234);
  std::vector<Integer> Again;
  for (int I = 0; I < 200; ++I) Again.push_back(Random(100));
  EXPECT_EQ(First, Again);
  // Holds for this seed and generator, not in general: 200 fair draws out of 100 miss a given
  // number about 13 times in 100. Changing the seed, the count or the generator can break these
  // two checks.
  EXPECT_EQ(*std::min_element(First.begin(), First.end()), 0);
  EXPECT_EQ(*std::max_element(First.begin(), First.end()), 99);
  // Another seed, another sequence.
  SetRandSeed(1235);
  std::vector<Integer> Other;
  for (int I = 0; I < 200; ++I) Other.push_back(Random(100));
  EXPECT_NE(First, Other);
  for (int I = 0; I < 1000; ++I) {
    double X = Random();
    ASSERT_GE(X, 0.0);
    ASSERT_LT(X, 1.0);
  }
  // A range of 0 has no numbers to draw from, yet it gives 0; only a negative range raises.
  EXPECT_EQ(Random(0), 0);
  EXPECT_THROW(Random(-1), EArgumentException);
}
