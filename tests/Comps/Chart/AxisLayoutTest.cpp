// Axis layout: label steps, the label walk and label rectangles.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "Comps/Chart/panel/PXChartAxisLayout.h"

namespace {

using namespace px;

TEST(AxisLabelStep, NewSpacingRoundsUpToTwoFiveTenOrTwentyFive) {
  struct Case {
    double X, Expected;
  };
  const Case Cases[] = {{0.3, 0.5}, {3, 5},     {30, 50}, {250, 500}, {1, 2},       {10, 25},
                        {24.99, 25}, {25, 50}, {1.99, 2}, {4.9, 5},   {0.02, 0.05}, {3e6, 5e6}};
  for (const Case& C : Cases) EXPECT_NEAR(AxisNewSpacing(C.X), C.Expected, C.Expected * 1e-12) << C.X;
}

TEST(AxisLabelStep, NewSpacingOfNoPositiveFiniteNumberIsZero) {
  const double Inf = std::numeric_limits<double>::infinity();
  for (double X : {0.0, -1.0, Inf, -Inf, std::nan("")}) EXPECT_EQ(AxisNewSpacing(X), 0) << X;
  // The extremes of the double range still give a step.
  EXPECT_GT(AxisNewSpacing(1e-310), 0);
  EXPECT_TRUE(std::isfinite(AxisNewSpacing(1e307)));
}

TEST(AxisLabelStep, StepDoublesUntilTheWidestLabelFits) {
  // 0..30 on 400 pixels: step 5 is 67 pixels, the gap 10 % of 400.
  const auto Width = [](Integer W) { return [W](double) { return W; }; };
  EXPECT_EQ(AxisMajorGridSpacing(5, 67, 400, 0, 40, 30, Width(20)), 5);
  // A 150-pixel label does not fit 107 pixels: the step doubles once, and 150 + 40 then holds it.
  EXPECT_EQ(AxisMajorGridSpacing(5, 67, 400, 0, 40, 30, Width(150)), 10);
  // Labels that grow with their value double the step once per wider label found.
  std::vector<double> Seen;
  const auto Growing = [&Seen](double V) {
    Seen.push_back(V);
    return V < 0 ? Integer(60) : Integer(V > 20 ? 200 : 10);
  };
  EXPECT_EQ(AxisMajorGridSpacing(5, 67, 400, 0, 40, 30, Growing), 10);
  EXPECT_EQ(Seen.front(), 25);  // the walk starts one step below Maximum
}

TEST(AxisLabelStep, WalksEndForDegenerateInput) {
  // Empty labels over a zero pixel step and no gap, an inverted rectangle (negative gap) and an
  // overflowing step: every call returns.
  const auto Zero = [](double) { return Integer(0); };
  EXPECT_EQ(AxisMajorGridSpacing(1, 0, 1000, 0, 0, 10, Zero), 1);
  const auto Ten = [](double) { return Integer(10); };
  EXPECT_EQ(AxisMajorGridSpacing(1, 5, 0, 400, -40, 10, Ten), 2);
  // Ever wider labels double the step until it overflows.
  Integer Calls = 0;
  const auto Wider = [&Calls](double) { return ++Calls * 10; };
  EXPECT_EQ(AxisMajorGridSpacing(1e300, 1, 400, 0, 0, 1e308, Wider), 0);
}

TEST(AxisLabelStep, RoundingAndMinimumIncrement) {
  struct Case {
    double Step, MinStep, Expected;
  };
  const Case Cases[] = {{0.5, 0, 0.5}, {12.5, 0, 12}, {2.5, 0, 2}, {12.5, 20, 20}, {5, 10, 10}, {0.3, 0.25, 0.3}};
  for (const Case& C : Cases) EXPECT_EQ(AxisRoundStep(C.Step, C.MinStep), C.Expected) << C.Step;
}

TEST(AxisLabelStep, TooFineStepsAreCoarsened) {
  EXPECT_EQ(AxisLimitStep(7, 0, 100), 7);
  const double S = AxisLimitStep(1e-9, 0, 100);
  EXPECT_LE(100 / S, MaxAxisLabelSteps);
  EXPECT_GE(100 / S, MaxAxisLabelSteps / 5);
  EXPECT_EQ(AxisLimitStep(0, 0, 100), 0);
}

TEST(AxisLabelWalk, FirstLabelAndValues) {
  // Snapped: Trunc(ZoomMaximum / step) * step toward zero, then down to the window.
  EXPECT_EQ(AxisSnapStart(30, 5), 30);
  EXPECT_EQ(AxisSnapStart(47, 10), 40);
  EXPECT_EQ(AxisSnapStart(-2.5, 1), -2);
  EXPECT_EQ(AxisFirstLabelAtOrBelow(-2, -2.5, 1), -3);
  // Unsnapped: counted down from Maximum 100 into the window 12..47.
  EXPECT_EQ(AxisFirstLabelAtOrBelow(100, 47, 10), 40);
  EXPECT_EQ(AxisFirstLabelAtOrBelow(30, 30, 5), 30);

  std::vector<double> V;
  AxisWalkLabels(40, 12, 10, [&V](double X) {
    V.push_back(X);
    return true;
  });
  EXPECT_EQ(V, (std::vector<double>{40, 30, 20}));
}

TEST(AxisLabelWalk, StepBelowThePrecisionOfTheValuesEnds) {
  // 1e20 and its neighbour are 16384 apart; a step of 2500 does not change 1e20 when subtracted.
  const double Lo = 1e20;
  const double Hi = std::nextafter(Lo, 2e20);
  Integer Count = 0;
  AxisWalkLabels(Hi, Lo, 2500, [&Count](double) { return ++Count < 1000000; });
  EXPECT_LE(Count, MaxAxisLabelSteps + 2);
  EXPECT_LE(AxisFirstLabelAtOrBelow(1e20 + 65536, Lo, 2500), 1e20 + 65536);
}

TEST(AxisLabelRect, AlignmentPlacesTheTextCellAtTheAnchor) {
  const TPoint A{100, 50};
  const TSize E{21, 13};
  EXPECT_EQ(AxisLabelRect(A, E, TAlignment::taLeftJustify), TRect(79, 37, 100, 50));
  EXPECT_EQ(AxisLabelRect(A, E, TAlignment::taRightJustify), TRect(100, 50, 121, 63));
  // Centred: the whole odd-sized cell, not one pixel short of it.
  EXPECT_EQ(AxisLabelRect(A, E, TAlignment::taCenter), TRect(90, 44, 111, 57));
}

TEST(AxisLabelRect, OverlapSharesAPixel) {
  const TRect A{0, 0, 10, 10};
  EXPECT_TRUE(AxisLabelsOverlap(A, TRect(9, 0, 20, 10)));
  EXPECT_FALSE(AxisLabelsOverlap(A, TRect(10, 0, 20, 10)));  // touching
  EXPECT_FALSE(AxisLabelsOverlap(A, TRect(0, 10, 10, 20)));
  EXPECT_FALSE(AxisLabelsOverlap(A, TRect(5, 5, 5, 5)));  // empty text
}

}  // namespace
