// The exact sum: one rounding at the end, whatever the order and size of the terms.
#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <vector>

#include "Comps/Chart/panel/PXChartExactSum.h"

namespace pxtest {
namespace {

using px::TPXExactSum;

double SumOf(const std::vector<double>& Terms) {
  TPXExactSum S;
  for (double T : Terms) S.Add(T);
  return S.Value();
}

TEST(ExactSum, RoundsTheExactSumOnce) {
  const double Tiny = std::ldexp(1.0, -53);
  struct {
    std::vector<double> Terms;
    double Expected;
  } Cases[] = {
      {{}, 0.0},
      {{1e300, 1, -1e300}, 1},
      {{0.1, 0.2, 0.3}, 0.6},  // added one by one in doubles: 0.6000000000000001
      {{-2.5, 1}, -1.5},
      {{DBL_TRUE_MIN, DBL_TRUE_MIN}, 2 * DBL_TRUE_MIN},
      {{DBL_MIN, -DBL_TRUE_MIN}, DBL_MIN - DBL_TRUE_MIN},  // a subnormal result
      {{1, Tiny}, 1},                                   // a tie goes to the even neighbour
      {{1 + 2 * Tiny, Tiny}, 1 + 4 * Tiny},
      {{1, Tiny, std::ldexp(1.0, -200)}, 1 + 2 * Tiny},  // just above the tie
      {{-1, -Tiny, -std::ldexp(1.0, -200)}, -1 - 2 * Tiny},
      {{DBL_MAX, DBL_MAX}, INFINITY},
      {{-DBL_MAX, -DBL_MAX, DBL_MAX}, -DBL_MAX},
      {{0.0, -0.0}, 0.0},
  };
  for (const auto& C : Cases) {
    double Got = SumOf(C.Terms);
    EXPECT_EQ(Got, C.Expected) << C.Terms.size() << " terms";
    EXPECT_EQ(std::signbit(Got), std::signbit(C.Expected));
  }
}

TEST(ExactSum, SubtractingTheTermsAddedLeavesTheRest) {
  const std::vector<double> Terms = {1e308, 3.25, -7e-300, 0.1, 1e16, -1e308, DBL_TRUE_MIN};
  TPXExactSum S;
  for (double T : Terms) S.Add(T);
  for (size_t I = 0; I + 1 < Terms.size(); ++I) {
    S.Subtract(Terms[I]);
    EXPECT_EQ(S.Value(), SumOf(std::vector<double>(Terms.begin() + static_cast<long>(I) + 1, Terms.end())))
        << "after dropping " << I + 1;
  }
  S.Subtract(DBL_TRUE_MIN);
  EXPECT_EQ(S.Value(), 0.0);
  EXPECT_FALSE(std::signbit(S.Value()));
}

}  // namespace
}  // namespace pxtest
