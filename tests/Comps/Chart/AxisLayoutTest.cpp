// Axis layout: label steps, the label walk and label rectangles.
#include <gtest/gtest.h>

#include <algorithm>

#include <cmath>
#include <limits>
#include <vector>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartAxisLayout.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Vcl/Canvas.h"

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

// Steps are the doubles nearest 2, 5, 10 or 25 times a power of ten, found by the decade's
// integer exponent: no drift at the boundaries of the table.
TEST(AxisLabelStep, NewSpacingIsExactAtTheDecadeBoundaries) {
  struct Case {
    double X, Expected;
  };
  const Case Cases[] = {{5, 10},     {25, 50},   {50, 100},   {500, 1000}, {0.05, 0.1}, {0.5, 1},
                        {2e-7, 5e-7}, {5e-9, 1e-8}, {15, 25},  {0.15, 0.2}, {1e22, 2.5e22}};
  for (const Case& C : Cases) EXPECT_EQ(AxisNewSpacing(C.X), C.Expected) << C.X;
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

// ---- the axis band ----

// A bottom axis over 0..30 drawn on a 400 x 300 canvas without antialiasing, its calls recorded.
class AxisBand : public ::testing::Test {
 protected:
  void SetUp() override {
    Canvas->CreateSurface(400, 300);
    Canvas->SetAntialias(false);
    Canvas->SetRecorder(&Calls);
    Axis->SetLocation(TPXChartAxisLocation::axBottom);
    Range(0, 30);
  }
  void Clear() {
    Canvas->GetBrush()->SetStyle(TBrushStyle::bsSolid);
    Canvas->GetBrush()->SetColor(clWhite);
    Canvas->FillRect(Full);
  }
  void Range(double Min, double Max) {
    Axis->SetMaximum(Max);
    Axis->SetMinimum(Min);
  }
  // Paints the axis in R and returns the texts written, in order.
  std::vector<String> Paint(const TRect& R = Full) {
    Calls.clear();
    Axis->Draw(Canvas.get(), R);
    std::vector<String> T;
    for (const TCanvasCall& C : Calls)
      if (C.Name == "TextOut") T.push_back(C.Text);
    return T;
  }
  // The rectangles of the labels written by the last Paint (text cells at their TextOut point).
  std::vector<TRect> LabelCells() {
    std::vector<TRect> Cells;
    for (const TCanvasCall& C : Calls)
      if (C.Name == "TextOut") {
        const TSize E = Canvas->TextExtent(C.Text);
        Cells.push_back({C.Args[0], C.Args[1], C.Args[0] + E.cx, C.Args[1] + E.cy});
      }
    return Cells;
  }

  static constexpr TRect Full{0, 0, 400, 300};
  std::unique_ptr<TCanvas> Canvas{TCanvas::Create()};
  std::unique_ptr<TPXChartAxis> Axis{TPXChartAxis::Create()};
  std::vector<TCanvasCall> Calls;
};

using Texts = std::vector<String>;

TEST_F(AxisBand, LabelsStepDownFromTheSnappedMaximum) {
  EXPECT_EQ(Paint(), (Texts{"30", "25", "20", "15", "10", "5", "0"}));
  EXPECT_EQ(Axis->GetGrid()->GetMajorGridInterval(), 5);
  EXPECT_EQ(Axis->GetGrid()->GetMajorGridStart(), 30);
  // Each label is centred on its value's pixel.
  const std::vector<TRect> Cells = LabelCells();
  for (size_t I = 0; I < Cells.size(); ++I) {
    const Integer X = Axis->AxisToPixel(30 - 5.0 * I, Full);
    EXPECT_LE(std::abs((Cells[I].Left + Cells[I].Right) / 2 - X), 1) << I;
  }
}

// The first step is a tenth of the range, found exactly (pow and log10 made 0..50 step by 5).
TEST_F(AxisBand, TheStepComesFromATenthOfTheRange) {
  struct Case {
    double Max, Step;
  };
  const Case Cases[] = {{50, 10}, {250, 50}, {500, 100}, {5000, 1000}, {0.5, 0.1}, {30, 5}};
  const TRect Wide(0, 0, 4000, 20);
  for (const Case& C : Cases) EXPECT_EQ(Axis->GetLabelSpacing(Canvas.get(), Wide, 0, C.Max), C.Step) << C.Max;
}

// Labels are First - k * Step with the window's ends compared within a tolerance of the step,
// so that floating point neither starts them a step early nor drops an end label.
TEST_F(AxisBand, LabelsReachBothEndsOfTheWindow) {
  Range(0, 0.3);
  EXPECT_EQ(Paint(), (Texts{"0.3", "0.25", "0.2", "0.15", "0.1", "0.05", "0"}));
  EXPECT_DOUBLE_EQ(Axis->GetGrid()->GetMajorGridStart(), 0.3);
  Axis->SetLabelIncrement(0.1);
  Range(0.3, 1);
  EXPECT_EQ(Paint(), (Texts{"1", "0.9", "0.8", "0.7", "0.6", "0.5", "0.4", "0.3"}));
  Range(0, 0.7);
  EXPECT_EQ(Paint(), (Texts{"0.7", "0.6", "0.5", "0.4", "0.3", "0.2", "0.1", "0"}));
}

// A date-time label outside 0001..9999 is empty; the pass goes on with the others, and neither
// measuring nor painting raises.
TEST_F(AxisBand, DateTimeLabelsOutsideTheCalendarAreEmpty) {
  Axis->SetLabelStyle(TAxisLabelStyle::lsDateTime);
  Axis->SetDateTimeFormat("yyyy");
  Range(2000000, 4000000);  // 9999-12-31 is day 2958465
  EXPECT_NO_THROW(Axis->CalculateBounds(Canvas.get(), Full));
  Texts T;
  EXPECT_NO_THROW(T = Paint());
  EXPECT_NE(std::find(T.begin(), T.end(), ""), T.end());
  EXPECT_NE(std::find(T.begin(), T.end(), "7375"), T.end());  // day 2000000
  EXPECT_EQ(Axis->FormatValue(-1e9), "");
}

TEST_F(AxisBand, FixedAndMinimumIncrements) {
  Axis->SetLabelIncrement(7);
  EXPECT_EQ(Paint(), (Texts{"28", "21", "14", "7", "0"}));
  Axis->SetLabelIncrement(2.5);  // cut to its integer part
  EXPECT_EQ(Paint().size(), 16u);
  Axis->SetLabelIncrement(0);
  Axis->SetMinStepIncrement(10);
  EXPECT_EQ(Paint(), (Texts{"30", "20", "10", "0"}));
}

TEST_F(AxisBand, WithoutSnapTheLabelsCountDownFromMaximum) {
  Range(0, 100);
  Axis->SetZoomMaximum(47);
  Axis->SetZoomMinimum(12);
  Axis->SetLabelIncrement(10);
  Axis->SetSnapGrid(false);
  EXPECT_EQ(Paint(), (Texts{"40", "30", "20"}));
  Axis->SetSnapGrid(true);
  Axis->SetMaximum(95);
  EXPECT_EQ(Paint(), (Texts{"40", "30", "20"}));
}

TEST_F(AxisBand, LabelTexts) {
  struct Case {
    const char* Name;
    double Min, Max;
    String Format, DateTimeFormat;
    bool Logarithmic;
    Texts Expected;
  };
  const double Jan1 = EncodeDate(2024, 1, 1);
  const Case Cases[] = {
      {"thousands", 0, 3000, "#,##0.###", "", false, {"3,000", "2,500", "2,000", "1,500", "1,000", "500", "0"}},
      {"decimals", 0, 1, "0.00", "", false, {"1.00", "0.80", "0.60", "0.40", "0.20", "0.00"}},
      {"empty format", 0, 1, "", "", false, {"1.0000", "0.8000", "0.6000", "0.4000", "0.2000", "0.0000"}},
      {"date-times", Jan1, Jan1 + 2, "", "mm-dd hh:nn", false,
       {"01-03 00:00", "01-02 12:00", "01-02 00:00", "01-01 12:00", "01-01 00:00"}},
      {"logarithmic", 0, 100, "#,##0.###", "", true, {"100", "75", "50", "25", "0"}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    Range(C.Min, C.Max);
    Axis->SetFormat(C.Format);
    Axis->SetDateTimeFormat(C.DateTimeFormat);
    Axis->SetLabelStyle(C.DateTimeFormat.empty() ? TAxisLabelStyle::lsNumbers : TAxisLabelStyle::lsDateTime);
    TAxisOptions O = Axis->GetOptions();
    if (C.Logarithmic)
      O.Include(TAxisOption::aoLogarithmic);
    else
      O.Exclude(TAxisOption::aoLogarithmic);
    Axis->SetOptions(O);
    EXPECT_EQ(Paint(), C.Expected);
  }
}

TEST_F(AxisBand, CaptionLabelsComeFromTheActiveChart) {
  Axis->SetLabelStyle(TAxisLabelStyle::lsCaptions);
  EXPECT_EQ(Paint(), Texts(7, ""));  // no chart: empty captions
  std::unique_ptr<pxtest::TTestChart> Chart{pxtest::TTestChart::Create(nullptr)};
  for (const char* C : {"a", "b", "c", "d"})
    Chart->GetValues()->Add({double(Chart->GetValues()->GetCount()), 5.0}, C);
  Axis->GetCharts()->Add(Chart.get());
  Range(0, 3);
  Axis->SetLabelIncrement(1);
  EXPECT_EQ(Paint(), (Texts{"d", "c", "b", "a"}));
  Axis->GetCharts()->Remove(Chart.get());
}

TEST_F(AxisBand, DrawnLabelsNeverOverlap) {
  // Long labels on every side, linear and logarithmic (where the labels crowd at one end).
  struct Case {
    TPXChartAxisLocation Location;
    bool Logarithmic;
  };
  const Case Cases[] = {{TPXChartAxisLocation::axBottom, false}, {TPXChartAxisLocation::axTop, false},
                        {TPXChartAxisLocation::axLeft, false},   {TPXChartAxisLocation::axRight, false},
                        {TPXChartAxisLocation::axBottom, true},  {TPXChartAxisLocation::axLeft, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Location) * 10 + C.Logarithmic);
    Axis->SetLocation(C.Location);
    Range(0, 1000);
    Axis->SetFormat("'a rather long label of '0");
    Axis->SetLabelIncrement(C.Logarithmic ? 50 : 0);
    TAxisOptions O = Axis->GetOptions();
    if (C.Logarithmic) O.Include(TAxisOption::aoLogarithmic);
    Axis->SetOptions(O);
    Paint();
    const std::vector<TRect> Cells = LabelCells();
    ASSERT_GE(Cells.size(), 2u);
    for (size_t I = 0; I < Cells.size(); ++I)
      for (size_t J = I + 1; J < Cells.size(); ++J) EXPECT_FALSE(AxisLabelsOverlap(Cells[I], Cells[J])) << I << " " << J;
    O.Exclude(TAxisOption::aoLogarithmic);
    Axis->SetOptions(O);
  }
}

// The pixel column or row of the axis line in the canvas, searched across the band from the
// side of the plot: -1 when there is none.
Integer FindAxisLine(TCanvas* C, TPXChartAxisLocation L, const TRect& R) {
  const bool Vertical = L == TPXChartAxisLocation::axLeft || L == TPXChartAxisLocation::axRight;
  const Integer Mid = Vertical ? (R.Top + R.Bottom) / 2 : (R.Left + R.Right) / 2;
  // A line crosses the middle and its quarter points.
  const auto Line = [&](Integer P) {
    for (Integer Q : {Mid, (Mid + (Vertical ? R.Top : R.Left)) / 2 + 1, (Mid + (Vertical ? R.Bottom : R.Right)) / 2})
      if ((Vertical ? C->GetPixel(P, Q) : C->GetPixel(Q, P)) != clBlack) return false;
    return true;
  };
  const Integer Lo = Vertical ? R.Left : R.Top;
  const Integer Hi = Vertical ? R.Right : R.Bottom;
  for (Integer P = Lo; P < Hi; ++P)
    if (Line(P)) return P;
  return -1;
}

TEST_F(AxisBand, MeasuredBandEndsAtThePaintedAxisLine) {
  Axis->GetTitle()->SetText("Title");
  Axis->GetGrid()->SetDrawOptions({});  // no grid lines across the plot: only the axis line
  for (TPXChartAxisLocation L : {TPXChartAxisLocation::axLeft, TPXChartAxisLocation::axRight,
                                 TPXChartAxisLocation::axBottom, TPXChartAxisLocation::axTop}) {
    SCOPED_TRACE(static_cast<int>(L));
    Axis->SetLocation(L);
    Clear();
    Axis->CalculateBounds(Canvas.get(), Full);
    const bool Vertical = L == TPXChartAxisLocation::axLeft || L == TPXChartAxisLocation::axRight;
    const Integer Band = Vertical ? Axis->GetWidth() : Axis->GetHeight();
    EXPECT_EQ(Vertical ? Axis->GetHeight() : Axis->GetWidth(), 0);
    EXPECT_GT(Band, 10);
    Paint();
    Integer Expected = 0;
    switch (L) {
      case TPXChartAxisLocation::axLeft: Expected = Full.Left + Band; break;
      case TPXChartAxisLocation::axRight: Expected = Full.Right - Band; break;
      case TPXChartAxisLocation::axBottom: Expected = Full.Bottom - Band; break;
      case TPXChartAxisLocation::axTop: Expected = Full.Top + Band; break;
    }
    EXPECT_EQ(FindAxisLine(Canvas.get(), L, Full), Expected);
    // The texts (title and labels) lie in the band, outside the plot side of the line.
    for (const TRect& T : LabelCells()) {
      switch (L) {
        case TPXChartAxisLocation::axLeft: EXPECT_LE(T.Right, Expected); break;
        case TPXChartAxisLocation::axRight: EXPECT_GT(T.Left, Expected); break;
        case TPXChartAxisLocation::axBottom: EXPECT_GE(T.Top, Expected); break;
        case TPXChartAxisLocation::axTop: EXPECT_LE(T.Bottom, Expected); break;
      }
    }
  }
}

TEST_F(AxisBand, BottomBandHoldsTitleLabelLineAndTicks) {
  Axis->GetTitle()->SetText("Title");
  TPoint Offset;
  Canvas->SetFont(Axis->GetTitle()->GetFont());
  const Integer TitleH = GetRotatedTextExtent(Canvas.get(), 0, "Title", Offset).Y;
  Canvas->SetFont(Axis->GetLabels()->GetFont());
  const Integer LineH = Canvas->TextHeight("A");
  Axis->CalculateBounds(Canvas.get(), Full);
  EXPECT_EQ(Axis->GetHeight(), TitleH + 2 * 3 + LineH + 4);
  // Without labels their line goes; the grid keeps the step of the last label pass.
  TAxisOptions O = Axis->GetOptions();
  O.Exclude(TAxisOption::aoLabels);
  Axis->SetOptions(O);
  Axis->CalculateBounds(Canvas.get(), Full);
  EXPECT_EQ(Axis->GetHeight(), TitleH + 2 * 3 + 4);
  EXPECT_EQ(Axis->GetGrid()->GetMajorGridInterval(), 5);
  // Without major ticks the axis line sits on the labels.
  Axis->GetGrid()->SetTickLength(0);
  O.Exclude(TAxisOption::aoTitle);
  Axis->SetOptions(O);
  Axis->CalculateBounds(Canvas.get(), Full);
  EXPECT_EQ(Axis->GetHeight(), 0);
}

TEST_F(AxisBand, InwardPositionMovesTheAxisIntoThePlot) {
  Axis->SetLocation(TPXChartAxisLocation::axLeft);
  Axis->GetGrid()->SetDrawOptions({});
  Axis->CalculateBounds(Canvas.get(), Full);
  const Integer Plain = Axis->GetWidth();
  Axis->SetInwardPosition(50);
  Axis->CalculateBounds(Canvas.get(), Full);
  EXPECT_EQ(Axis->GetWidth(), Plain + 200);
  Clear();
  Paint();
  EXPECT_EQ(FindAxisLine(Canvas.get(), TPXChartAxisLocation::axLeft, Full), Plain + 200);
}

TEST_F(AxisBand, TitleAlignmentOnVerticalAxes) {
  // Left-justified puts a left axis's title at the bottom of the band, a right axis's at the top.
  Axis->GetTitle()->SetText("Title");
  Axis->GetTitle()->SetAngle(90);
  TAxisOptions O = Axis->GetOptions();
  O.Exclude(TAxisOption::aoLabels);
  Axis->SetOptions(O);
  struct Case {
    TPXChartAxisLocation Location;
    TAlignment Alignment;
    bool AtBottom;
  };
  const Case Cases[] = {{TPXChartAxisLocation::axLeft, TAlignment::taLeftJustify, true},
                        {TPXChartAxisLocation::axLeft, TAlignment::taRightJustify, false},
                        {TPXChartAxisLocation::axRight, TAlignment::taLeftJustify, false},
                        {TPXChartAxisLocation::axRight, TAlignment::taRightJustify, true}};
  for (const Case& C : Cases) {
    SCOPED_TRACE(static_cast<int>(C.Location) * 10 + static_cast<int>(C.Alignment));
    Axis->SetLocation(C.Location);
    Axis->GetTitle()->SetAlignment(C.Alignment);
    const Texts T = Paint();
    ASSERT_EQ(T, Texts{"Title"});
    const TRect Cell = LabelCells().front();
    EXPECT_EQ(Cell.Top > Full.Bottom / 2, C.AtBottom) << Cell.Top;
    EXPECT_EQ(Cell.Left < Full.Right / 2, C.Location == TPXChartAxisLocation::axLeft) << Cell.Left;
  }
}

TEST_F(AxisBand, RightLabelsStartAtTheWidestLabelsColumn) {
  Axis->SetLocation(TPXChartAxisLocation::axRight);
  Range(0, 1000);
  TAxisOptions O = Axis->GetOptions();
  O.Exclude(TAxisOption::aoTitle);
  Axis->SetOptions(O);
  Axis->CalculateBounds(Canvas.get(), Full);
  const Integer Widest = Axis->GetMaxLabelWidth();
  EXPECT_EQ(Widest, Canvas->TextWidth("1,000"));
  Paint();
  for (const TRect& T : LabelCells()) EXPECT_EQ(T.Left, Full.Right - Widest) << T.Top;
}

TEST_F(AxisBand, DegenerateWindowsAndStepsEnd) {
  // An empty window draws no labels; a tiny fixed increment and a range at the limits of the
  // double precision still end.
  Range(5, 5);
  EXPECT_TRUE(Paint().empty());
  Range(0, 100);
  Axis->SetLabelIncrement(1e-9);
  EXPECT_LE(Paint().size(), size_t(MaxAxisLabelSteps) + 1);
  Axis->SetLabelIncrement(0);
  Range(1e20, std::nextafter(1e20, 2e20));
  EXPECT_LE(Paint().size(), size_t(MaxAxisLabelSteps) + 1);
  Range(-1e308, 1e308);
  Paint();
}

TEST_F(AxisBand, ExtremeLengthsAndRectanglesDoNotOverflow) {
  const Integer Big = std::numeric_limits<Integer>::max();
  Axis->GetTitle()->SetText("T");
  Axis->SetTitleMargin(Big);
  Axis->GetGrid()->SetTickLength(Big);
  Axis->GetGrid()->SetInnerLength(Big);
  Axis->GetGrid()->SetMinorTickLength(Big);
  for (TPXChartAxisLocation L : {TPXChartAxisLocation::axLeft, TPXChartAxisLocation::axRight,
                                 TPXChartAxisLocation::axBottom, TPXChartAxisLocation::axTop}) {
    Axis->SetLocation(L);
    for (Integer Inward : {0, Big, -Big}) {
      Axis->SetInwardPosition(Inward);
      for (const TRect& R : {Full, TRect(-Big, -Big, Big, Big), TRect(400, 300, 0, 0)}) {
        Axis->CalculateBounds(Canvas.get(), R);
        Paint(R);
      }
    }
  }
  EXPECT_THROW(Axis->CalculateBounds(nullptr, Full), EArgumentException);
  EXPECT_THROW(Axis->GetLabelSpacing(nullptr, Full, 0, 1), EArgumentException);
}

TEST_F(AxisBand, IsDrawingOnlyWhilePainting) {
  bool SeenDrawing = false;
  Axis->GetTitle()->OnDraw = [&](TObject*, TCanvas*, const TRect&) { SeenDrawing = Axis->GetIsDrawing(); };
  Axis->GetTitle()->SetText("T");
  Paint();
  EXPECT_TRUE(SeenDrawing);
  EXPECT_FALSE(Axis->GetIsDrawing());
  // Also when the drawing fails.
  Axis->GetTitle()->OnDraw = [](TObject*, TCanvas*, const TRect&) { throw Exception("boom"); };
  EXPECT_THROW(Paint(), Exception);
  EXPECT_FALSE(Axis->GetIsDrawing());
}

}  // namespace
