// Line and area charts: the figures of each style and element set, baselines, colours, hidden
// values, the window of values, the smooth styles and their labels, settings and form files.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

template <class T = TPXLineChart>
std::unique_ptr<T> MakeChart(std::initializer_list<std::pair<double, double>> Points) {
  std::unique_ptr<T> C(T::Create(nullptr));
  FixAxes(C.get());
  for (auto [X, Y] : Points) C->GetValues()->Add(X, Y);
  return C;
}

// The figures of a log as text: "Polyline (1,2) (3,4)".
std::vector<std::string> FigureTexts(const std::vector<TCanvasCall>& Log) {
  std::vector<std::string> R;
  for (const TCanvasCall& C : Figures(Log)) R.push_back(C.Name + " " + Text(C.Points));
  return R;
}

using Figs = std::vector<std::string>;
using E = TBasicChart;
using S = TLineChartStyle;

TEST(LineChart, FiguresPerStyleAndElements) {
  // Pixels (10, 50) and (30, 20): X is the value's X, Y is 100 - the value's Y.
  struct TCase {
    const char* Name;
    TLineChartStyle Style;
    TBasicCharts Elements;
    Figs Expected;
  } Cases[] = {
      {"straight line", S::lcStraight, {E::bcLine}, {"Polyline (10,50) (10,50)", "Polyline (10,50) (30,20)"}},
      {"step horizontal first", S::lcStepHorizontal, {E::bcLine},
       {"Polyline (10,50) (10,50) (10,50)", "Polyline (10,50) (30,50) (30,20)"}},
      {"step vertical first", S::lcStepVertical, {E::bcLine},
       {"Polyline (10,50) (10,50) (10,50)", "Polyline (10,50) (10,20) (30,20)"}},
      // The first value's own piece is the edge up from the baseline, drawn as a line.
      {"area", S::lcStraight, {E::bcArea},
       {"Polyline (10,100) (10,50) (10,50) (10,100)", "Polygon (10,100) (10,50) (30,20) (30,100)"}},
      {"area with steps", S::lcStepHorizontal, {E::bcArea},
       {"Polyline (10,100) (10,50) (10,50) (10,50) (10,100)",
        "Polygon (10,100) (10,50) (30,50) (30,20) (30,100)"}},
      // With both elements only the area is drawn; its outline is the line.
      {"line and area", S::lcStraight, {E::bcLine, E::bcArea},
       {"Polyline (10,100) (10,50) (10,50) (10,100)", "Polygon (10,100) (10,50) (30,20) (30,100)"}},
      {"no elements", S::lcStraight, {}, {"Polyline (10,50) (10,50)"}},
  };
  for (const TCase& C : Cases) {
    auto Chart = MakeChart({{10, 50}, {30, 80}});
    Chart->SetLineStyle(C.Style);
    Chart->SetLineChartElements(C.Elements);
    EXPECT_EQ(FigureTexts(Record(Chart.get())), C.Expected) << C.Name;
  }
}

TEST(LineChart, AreasFillDownToTheGridOriginWhenItShows) {
  auto Chart = MakeChart<TPXAreaChart>({{10, 50}, {30, 80}});
  TPXAxisGrid* Grid = Chart->GetVerticalAxis()->GetGrid();
  Grid->SetOrigin(25);
  // Without the origin line the plot's bottom is the baseline.
  Grid->SetDrawOptions(Grid->GetDrawOptions() - TAxisDrawGridOptions{TAxisDrawGridOption::dgOriginLine});
  EXPECT_EQ(FigureTexts(Record(Chart.get())).back(), "Polygon (10,100) (10,50) (30,20) (30,100)");
  Grid->SetDrawOptions(Grid->GetDrawOptions() + TAxisDrawGridOptions{TAxisDrawGridOption::dgOriginLine});
  EXPECT_EQ(FigureTexts(Record(Chart.get())).back(), "Polygon (10,75) (10,50) (30,20) (30,75)");
  // An origin outside the window draws no line and is no baseline.
  Grid->SetOrigin(150);
  EXPECT_EQ(FigureTexts(Record(Chart.get())).back(), "Polygon (10,100) (10,50) (30,20) (30,100)");
}

TEST(LineChart, SegmentColoursFollowSelectionValueColoursAndPen) {
  auto Chart = MakeChart({{10, 10}, {20, 20}, {30, 30}, {40, 40}});
  Chart->GetPen()->SetColor(clBlue);
  Chart->SetSelectionColor(clLime);
  TPX2DChartValues* V = Chart->GetValues();
  V->GetItem(1)->SetColor(clRed);
  V->GetItem(2)->SetColor(clMaroon);
  V->GetItem(2)->SetSelected(true);
  V->GetItem(3)->SetColor(clOlive);
  auto PenColors = [&] {
    std::vector<TColor> R;
    for (const TCanvasCall& C : Figures(Record(Chart.get()))) R.push_back(C.PenColor);
    return R;
  };
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueColors});
  EXPECT_EQ(PenColors(), (std::vector<TColor>{clBlue, clBlue, clLime, clBlue}));
  Chart->SetOptions(Chart->GetOptions() + TChartOptions{TChartOption::coValueColors});
  TColor C0 = V->GetItem(0)->GetColor();
  EXPECT_EQ(PenColors(), (std::vector<TColor>{C0, clRed, clLime, clOlive}));
  // Areas: the outline in the pen's colour, the fill by the same rule with the chart's colour.
  Chart->SetLineChartElements({E::bcArea});
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueColors});
  std::vector<TColor> Brushes, Pens;
  for (const TCanvasCall& C : Calls(Record(Chart.get()), "Polygon")) {
    Brushes.push_back(C.BrushColor);
    Pens.push_back(C.PenColor);
  }
  EXPECT_EQ(Brushes, (std::vector<TColor>{clBlue, clLime, clBlue}));  // a line chart's colour is its pen's
  EXPECT_EQ(Pens, (std::vector<TColor>{clBlue, clBlue, clBlue}));
}

TEST(LineChart, AHiddenValueLeavesAGapAndTheNextPieceStartsAtItsPoint) {
  auto Chart = MakeChart({{10, 10}, {50, 50}, {90, 10}});
  Chart->GetValues()->GetItem(1)->SetVisible(false);
  EXPECT_EQ(FigureTexts(Record(Chart.get())), (Figs{"Polyline (10,90) (10,90)", "Polyline (50,50) (90,90)"}));
  // Opacity 0 hides the same way; a scaled value's piece is scaled about its middle.
  Chart->GetValues()->GetItem(1)->SetVisible(true);
  Chart->GetValues()->GetItem(1)->SetOpacity(0);
  Chart->GetValues()->GetItem(2)->SetScale(2);
  EXPECT_EQ(FigureTexts(Record(Chart.get())), (Figs{"Polyline (10,90) (10,90)", "Polyline (30,30) (110,110)"}));
}

TEST(LineChart, OneValueDrawsNothingNotEvenItsLabel) {
  auto Chart = MakeChart({{10, 10}});
  Chart->GetValues()->GetItem(0)->SetCaption("alone");
  ASSERT_TRUE(Chart->GetOptions().Contains(TChartOption::coValueLabels));
  auto Log = Record(Chart.get());
  EXPECT_TRUE(Figures(Log).empty());
  EXPECT_TRUE(Calls(Log, "DrawText").empty());
}

TEST(LineChart, LabelsStandAboveTheirValues) {
  auto Chart = MakeChart({{10, 10}, {50, 50}});
  Chart->GetValues()->GetItem(0)->SetCaption("a");
  Chart->GetValues()->GetItem(1)->SetCaption("b");
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  const Integer H = Canvas->TextHeight("W");
  auto Labels = Calls(Record(Chart.get()), "DrawText");
  ASSERT_EQ(Labels.size(), 2u);
  EXPECT_EQ(Labels[0].Text, "a");
  EXPECT_EQ(Labels[0].Args[0], 10);
  EXPECT_EQ(Labels[0].Args[1], 90 - H - H / 2);  // centred one text height above the point
  EXPECT_EQ(Labels[1].Args[0], 50);
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  EXPECT_TRUE(Calls(Record(Chart.get()), "DrawText").empty());
}

TEST(LineChart, TheWindowOfValuesIsWidenedForTheCurve) {
  auto Chart = MakeChart({{10, 10}, {50, 50}, {90, 10}});
  // A window before the first value: the chart draws value 0 only, the curve takes value 1 too.
  Chart->GetHorizontalAxis()->SetZoomMinimum(0);
  Chart->GetHorizontalAxis()->SetZoomMaximum(5);
  Chart->UpdateAxisInfo(Chart->GetHorizontalAxis());
  ASSERT_EQ(Chart->GetFirstIndex(), 0);
  ASSERT_EQ(Chart->GetLastIndex(), 0);
  Integer First = -1, Last = -1;
  TCanvasPoints Pts = Chart->BuildPoints(TRect(0, 0, 100, 100), First, Last);
  EXPECT_EQ(First, 0);
  EXPECT_EQ(Last, 1);
  EXPECT_EQ(Pts.size(), 2u);
  // The straight style draws only the window; the smooth one the curve through both.
  EXPECT_EQ(Figures(Record(Chart.get())).size(), 1u);
  Chart->SetLineStyle(S::lcSmooth);
  EXPECT_EQ(Figures(Record(Chart.get())).size(), 2u);
}

TEST(LineChart, SmoothCurveIsCutIntoOnePiecePerValue) {
  auto Chart = MakeChart({{10, 10}, {40, 60}, {60, 20}, {90, 80}});
  Chart->SetLineStyle(S::lcSmooth);
  Chart->GetPen()->SetColor(clBlue);
  Chart->SetSelectionColor(clLime);
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueColors});
  Chart->GetValues()->GetItem(1)->SetSelected(true);
  auto Pieces = Figures(Record(Chart.get()));
  ASSERT_EQ(Pieces.size(), 4u);
  // The first value's piece is its point; each other piece runs from the previous value's point
  // to its own, and together they are the whole curve.
  const TCanvasPoints Pts = {{10, 90}, {40, 40}, {60, 80}, {90, 20}};
  const TCanvasPoints Curve = BezierPolygonPoints(Pts, false, false, 1);
  EXPECT_EQ(Pieces[0].Points, TCanvasPoints{Pts[0]});
  TCanvasPoints Joined = Pieces[0].Points;
  for (size_t I = 1; I < 4; ++I) {
    EXPECT_EQ(Pieces[I].Points.front(), Pts[I - 1]) << I;
    EXPECT_EQ(Pieces[I].Points.back(), Pts[I]) << I;
    Joined.insert(Joined.end(), Pieces[I].Points.begin() + 1, Pieces[I].Points.end());
  }
  EXPECT_EQ(Joined, Curve);
  // The selected value's piece in the selection colour, the pieces after it in the pen's again.
  EXPECT_EQ(Pieces[1].PenColor, clLime);
  EXPECT_EQ(Pieces[2].PenColor, clBlue);
  EXPECT_EQ(Pieces[3].PenColor, clBlue);
  // As areas every piece is closed down to the baseline.
  Chart->SetLineChartElements({E::bcArea});
  auto Areas = Calls(Record(Chart.get()), "Polygon");
  ASSERT_EQ(Areas.size(), 4u);
  EXPECT_EQ(Areas[2].Points.front(), TPoint(40, 100));
  EXPECT_EQ(Areas[2].Points[1], Pts[1]);
  EXPECT_EQ(Areas[2].Points.back(), TPoint(60, 100));
}

TEST(LineChart, SmoothPiecesAreCutByPositionNotByMatchingPixels) {
  // Values 0 and 1 fall on one pixel; the curve between them is a small loop to the left that
  // belongs to value 1. Searching the curve for value 1's pixel would stop at its start and give
  // the loop to value 2.
  auto Chart = MakeChart({{10, 50}, {10.2, 50}, {90, 50}});
  Chart->SetLineStyle(S::lcSmooth);
  Chart->SetOptions(TChartOptions{});
  Chart->SetSelectionColor(clLime);
  Chart->GetValues()->GetItem(1)->SetSelected(true);
  auto Pieces = Figures(Record(Chart.get()));
  ASSERT_EQ(Pieces.size(), 3u);
  auto MinX = [](const TCanvasCall& C) {
    Integer M = C.Points.front().X;
    for (const TPoint& P : C.Points) M = std::min(M, P.X);
    return M;
  };
  EXPECT_EQ(Pieces[1].PenColor, clLime);
  EXPECT_LT(MinX(Pieces[1]), 10) << Text(Pieces[1].Points);
  EXPECT_EQ(Pieces[1].Points.back(), TPoint(10, 50));
  EXPECT_EQ(MinX(Pieces[2]), 10) << Text(Pieces[2].Points);
  EXPECT_EQ(Pieces[2].Points.front(), TPoint(10, 50));
}

TEST(LineChart, ClosedSmoothCurveDrawsOnceAndLabelsEachValueAtItsPoint) {
  auto Chart = MakeChart({{10, 10}, {30, 60}, {50, 20}, {70, 70}, {90, 30}});
  Chart->SetLineStyle(S::lcSmoothClosed);
  for (Integer I = 0; I < 5; ++I) Chart->GetValues()->GetItem(I)->SetCaption(std::string(1, char('a' + I)));
  // A window that starts after the first value: the labels still sit on their own values.
  Chart->GetHorizontalAxis()->SetZoomMinimum(45);
  Chart->GetHorizontalAxis()->SetZoomMaximum(100);
  Chart->UpdateAxisInfo(Chart->GetHorizontalAxis());
  ASSERT_EQ(Chart->GetFirstIndex(), 1);
  TRect R(0, 0, 100, 100);
  auto Log = Record(Chart.get(), R);
  EXPECT_EQ(Figures(Log).size(), 1u);
  auto Labels = Calls(Log, "DrawText");
  ASSERT_EQ(Labels.size(), 4u);
  for (size_t K = 0; K < Labels.size(); ++K) {
    TPX2DChartValue* V = Chart->GetValues()->GetItem(static_cast<Integer>(K) + 1);
    EXPECT_EQ(Labels[K].Text, V->GetCaption());
    EXPECT_EQ(Labels[K].Args[0], Chart->ValuePoint(V, R).X) << K;
  }
}

TEST(LineChart, SettingsAndCreationValues) {
  std::unique_ptr<TPXLineChart> L(TPXLineChart::Create(nullptr));
  EXPECT_EQ(L->GetOptions().Mask(), 1939u);
  EXPECT_EQ(L->ChartClass()->GetChartType(), TPXChartType::ctLine);
  EXPECT_EQ(L->GetLineChartElements(), TBasicCharts{E::bcLine});
  EXPECT_EQ(L->GetPen()->GetWidth(), 2);
  EXPECT_TRUE(L->GetValues()->GetSorted());
  EXPECT_TRUE(L->EnforceSingleOption);
  // Option 2 never sticks while EnforceSingleOption is set.
  L->SetOptions(TChartOptions{TChartOption::coSingleValues, TChartOption::coValueLabels});
  EXPECT_EQ(L->GetOptions(), TChartOptions{TChartOption::coValueLabels});
  L->EnforceSingleOption = false;
  L->SetOptions(TChartOptions{TChartOption::coSingleValues});
  EXPECT_EQ(L->GetOptions(), TChartOptions{TChartOption::coSingleValues});
  // A line chart's colour is its pen's; an area chart's its brush's.
  L->SetColor(clRed);
  EXPECT_EQ(L->GetPen()->GetColor(), clRed);
  std::unique_ptr<TPXAreaChart> A(TPXAreaChart::Create(nullptr));
  EXPECT_EQ(A->GetOptions().Mask(), 1811u);
  EXPECT_EQ(A->ChartClass()->GetChartType(), TPXChartType::ctArea);
  EXPECT_EQ(A->GetLineChartElements(), TBasicCharts{E::bcArea});
  A->SetColor(clGreen);
  EXPECT_EQ(A->GetBrush()->GetColor(), clGreen);
  // Assign copies style and elements, not EnforceSingleOption.
  A->SetLineStyle(S::lcStepVertical);
  L->Assign(A.get());
  EXPECT_EQ(L->GetLineStyle(), S::lcStepVertical);
  EXPECT_EQ(L->GetLineChartElements(), TBasicCharts{E::bcArea});
  EXPECT_FALSE(L->EnforceSingleOption);
}

TEST(LineChart, DesignTimeSamples) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  Owner->SetDesigning(true);
  TPXLineChart* L = TPXLineChart::Create(Owner.get());
  EXPECT_TRUE(L->GetPreview());
  ASSERT_EQ(L->GetValues()->GetCount(), 5);
  EXPECT_EQ(L->GetValues()->GetItem(2)->GetCaption(), "Manufacturing");
  EXPECT_EQ(L->GetValues()->GetItem(4)->GetX(), 400);
  EXPECT_EQ(L->GetValues()->GetItem(4)->GetY(), 500);
}

TEST(LineChart, ShadowPassDrawsTheSeriesFirstInTheShadowsColours) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetParent(Form.get());
  P->GetChartShadow()->SetVisible(true);
  P->GetChartShadow()->GetBrush()->SetColor(clGray);
  P->GetChartShadow()->GetPen()->SetColor(clGray);
  TPXLineChart* L = TPXLineChart::Create(Form.get());
  L->SetPanel(P);
  FixAxes(L);
  L->GetValues()->Add(10, 50, "a");
  L->GetValues()->Add(30, 80, "b");
  L->GetPen()->SetColor(clBlue);
  L->SetOptions(L->GetOptions() - TChartOptions{TChartOption::coValueColors});
  auto Log = Record(L);
  auto F = Figures(Log);
  ASSERT_EQ(F.size(), 4u);
  // Offset by the shadow's size plus its pen's width less one.
  const Integer Off = P->GetChartShadow()->GetSize();
  EXPECT_EQ(F[1].PenColor, clGray);
  EXPECT_EQ(F[1].Points, (TCanvasPoints{{10 + Off, 50 + Off}, {30 + Off, 20 + Off}}));
  EXPECT_EQ(F[3].PenColor, clBlue);
  EXPECT_EQ(F[3].Points, (TCanvasPoints{{10, 50}, {30, 20}}));
  EXPECT_EQ(Calls(Log, "DrawText").size(), 2u);  // no labels in the shadow pass
  // Option 5 switches the pass off.
  L->SetOptions(L->GetOptions() + TChartOptions{TChartOption::coNoShadow});
  EXPECT_EQ(Figures(Record(L)).size(), 2u);
}

TEST(LineChartForm, LineAndAreaChartsReadBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXLineChart* L = TPXLineChart::Create(Form.get());
  L->SetName("Line1");
  L->SetPanel(P);
  L->GetValues()->Add(1, 2.5, "first", -1);
  L->GetValues()->Add(3, -4, "", -1);
  L->GetValues()->SetDateTimeAxes(TXYSet{TXYDimension::xyX});
  TPXAreaChart* A = TPXAreaChart::Create(Form.get());
  A->SetName("Area1");
  A->SetPanel(P);
  A->SetLineStyle(S::lcSmooth);
  A->GetValues()->Add(2, 7);
  String Text = WriteComponentToText(Form.get());
  const String Line = Text.substr(Text.find("object Line1"), Text.find("object Area1") - Text.find("object Line1"));
  // Creation values are not written: options 1939 (area 1811), pen width 2, style 0.
  for (const char* Absent : {"Options", "Pen.Width", "LineStyle"})
    EXPECT_EQ(Line.find(Absent), String::npos) << Absent << " in\n" << Line;
  EXPECT_NE(Line.find("X = 3.0"), String::npos) << Line;
  EXPECT_NE(Line.find("Values.DateTimeAxes = [xyX]"), String::npos) << Line;
  EXPECT_EQ(Line.find("AsDateTime"), String::npos) << Line;  // the numbers are written once
  const String Area = Text.substr(Text.find("object Area1"));
  EXPECT_EQ(Area.find("Options"), String::npos) << Area;
  EXPECT_NE(Area.find("LineStyle = lcSmooth"), String::npos) << Area;

  auto Back = ReadBack(Text);
  auto* L2 = dynamic_cast<TPXLineChart*>(Back->FindComponent("Line1"));
  auto* A2 = dynamic_cast<TPXAreaChart*>(Back->FindComponent("Area1"));
  ASSERT_TRUE(L2 && A2);
  EXPECT_EQ(L2->GetOptions().Mask(), 1939u);
  EXPECT_EQ(L2->GetPen()->GetWidth(), 2);
  ASSERT_EQ(L2->GetValues()->GetCount(), 2);
  EXPECT_EQ(L2->GetValues()->GetItem(0)->GetY(), 2.5);
  EXPECT_EQ(L2->GetValues()->GetItem(1)->GetX(), 3);
  EXPECT_EQ(L2->GetValues()->GetItem(0)->GetCaption(), "first");
  EXPECT_EQ(L2->GetValues()->GetDateTimeAxes(), TXYSet{TXYDimension::xyX});
  EXPECT_EQ(A2->GetLineStyle(), S::lcSmooth);
  EXPECT_EQ(A2->GetOptions().Mask(), 1811u);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  // A changed pen width and options are written.
  L->GetPen()->SetWidth(1);
  L->SetOptions(TChartOptions{TChartOption::coShowInLegend});
  Text = WriteComponentToText(Form.get());
  EXPECT_NE(Text.find("Pen.Width = 1"), String::npos);
  EXPECT_NE(Text.find("Options = [coShowInLegend]"), String::npos);
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

TEST(LineChartImage, EachStyleDrawsThroughItsValues) {
  // A V of three values on a 200 x 200 bitmap (axes 0..200): the line passes every value's
  // pixel in every style, and the area fills below the middle value.
  for (TLineChartStyle Style : {S::lcStraight, S::lcStepHorizontal, S::lcStepVertical, S::lcSmooth,
                                S::lcSmoothClosed}) {
    for (bool Area : {false, true}) {
      if (Area && Style == S::lcSmoothClosed) continue;  // the closed curve is never filled
      // An area chart fills with its own colour (a line chart's colour is its pen's).
      std::unique_ptr<TPXCustomLineChart> C(Area ? static_cast<TPXCustomLineChart*>(TPXAreaChart::Create(nullptr))
                                                 : TPXLineChart::Create(nullptr));
      FixAxes(C.get(), 200);
      C->SetOptions(TChartOptions{});
      C->GetPen()->SetColor(clBlue);
      C->GetBrush()->SetColor(clYellow);
      C->SetLineStyle(Style);
      C->SetLineChartElements(Area ? TBasicCharts{E::bcLine, E::bcArea} : TBasicCharts{E::bcLine});
      C->GetValues()->Add(20, 160);
      C->GetValues()->Add(100, 40);
      C->GetValues()->Add(180, 160);
      const std::string Name = "line-style-" + std::to_string(int(Style)) + (Area ? "-area" : "");
      auto B = Render(C.get(), 200, 200, Name);
      for (auto [X, Y] : {std::pair{20, 40}, {100, 160}})
        EXPECT_EQ(PixelAt(B.get(), X, Y), clBlue) << Name << " at " << X << "," << Y;
      if (Area) {
        EXPECT_EQ(PixelAt(B.get(), 90, 190), clYellow) << Name;
        EXPECT_EQ(PixelAt(B.get(), 5, 190), clWhite) << Name;  // nothing left of the first value
      }
    }
  }
}

}  // namespace
}  // namespace pxtest
