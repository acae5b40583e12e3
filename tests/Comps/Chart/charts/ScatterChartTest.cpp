// Scatter charts: the closed figure before the markers, its styles and elements, which read as
// before after drawing; settings and form files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

using E = TBasicChart;
using S = TLineChartStyle;

std::unique_ptr<TPXScatterChart> MakeScatter() {
  std::unique_ptr<TPXScatterChart> C(TPXScatterChart::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  C->SetOptions(TChartOptions{});
  C->SetColor(clAqua);
  // A triangle in the order added (X not sorted): pixels (50, 10), (90, 90), (10, 90).
  for (auto [X, Y] : {std::pair{50.0, 90.0}, {90, 10}, {10, 10}}) C->GetValues()->Add(X, Y);
  return C;
}

std::vector<std::string> Names(const std::vector<TCanvasCall>& Log) {
  std::vector<std::string> R;
  for (const TCanvasCall& C : Log)
    if (C.Name == "Polyline" || C.Name == "Polygon" || C.Name == "Rectangle") R.push_back(C.Name);
  return R;
}

const TCanvasPoints Triangle = {{50, 10}, {90, 90}, {10, 90}};

TEST(ScatterChart, DefaultsDrawOneSmoothFilledFigureThenTheMarkers) {
  auto C = MakeScatter();
  auto Log = Record(C.get());
  EXPECT_EQ(Names(Log), (std::vector<std::string>{"Polygon", "Rectangle", "Rectangle", "Rectangle"}));
  const TCanvasCall Area = Calls(Log, "Polygon")[0];
  EXPECT_EQ(Area.BrushColor, clAqua);
  // The smooth curve through the points in the order added and back to the first.
  TCanvasPoints Closed = Triangle;
  Closed.push_back(Triangle[0]);
  EXPECT_EQ(Area.Points, BezierPolygonPoints(Closed, false, false, 1));
  EXPECT_EQ(Area.Points.front(), Area.Points.back());
  // Closed smooth style: the curve is closed by the drawing services.
  C->SetLineStyle(S::lcSmoothClosed);
  EXPECT_EQ(Calls(Record(C.get()), "Polygon")[0].Points, BezierPolygonPoints(Closed, true, false, 1));
}

TEST(ScatterChart, StepStylesDrawAPolygonAndAStraightClosedLine) {
  auto C = MakeScatter();
  C->SetLineStyle(S::lcStepHorizontal);
  C->SetLineChartElements({E::bcLine, E::bcArea});
  C->GetPointsInfo()->SetVisible(false);
  auto Log = Record(C.get());
  auto F = Figures(Log);
  ASSERT_EQ(F.size(), 5u);
  EXPECT_EQ(F[0].Name, "Polygon");
  EXPECT_EQ(F[0].Points, (TCanvasPoints{{50, 10}, {90, 90}, {10, 90}, {50, 10}}));
  // The line: the first value's own piece, two straight pieces and the one back to the first.
  EXPECT_EQ(F[1].Points, (TCanvasPoints{{50, 10}, {50, 10}}));
  EXPECT_EQ(F[2].Points, (TCanvasPoints{{50, 10}, {90, 90}}));
  EXPECT_EQ(F[3].Points, (TCanvasPoints{{90, 90}, {10, 90}}));
  EXPECT_EQ(F[4].Points, (TCanvasPoints{{10, 90}, {50, 10}}));
  // Style and elements read as before the drawing.
  EXPECT_EQ(C->GetLineStyle(), S::lcStepHorizontal);
  EXPECT_EQ(C->GetLineChartElements(), (TBasicCharts{E::bcLine, E::bcArea}));
}

TEST(ScatterChart, SmoothLineWithoutAreaClosesBackToTheFirstValue) {
  auto C = MakeScatter();
  C->SetLineChartElements({E::bcLine});
  C->GetPointsInfo()->SetVisible(false);
  C->GetValues()->GetItem(0)->SetSelected(true);
  C->SetSelectionColor(clRed);
  C->GetPen()->SetColor(clBlue);
  auto F = Figures(Record(C.get()));
  // A piece per value and the piece back to the first, which is the first value's.
  ASSERT_EQ(F.size(), 4u);
  EXPECT_EQ(F[3].Points.front(), Triangle[2]);
  EXPECT_EQ(F[3].Points.back(), Triangle[0]);
  EXPECT_EQ(F[3].PenColor, clRed);
  EXPECT_EQ(F[2].PenColor, clBlue);
}

TEST(ScatterChart, SettingsAndSamples) {
  auto C = MakeScatter();
  EXPECT_EQ(C->ChartClass()->GetChartType(), TPXChartType::ctScatter);
  std::unique_ptr<TPXScatterChart> D(TPXScatterChart::Create(nullptr));
  EXPECT_TRUE(D->GetCloseLine());
  EXPECT_EQ(D->GetLineStyle(), S::lcSmooth);
  EXPECT_EQ(D->GetLineChartElements(), TBasicCharts{E::bcArea});
  EXPECT_EQ(D->GetOptions().Mask(), 1815u);
  EXPECT_FALSE(D->GetValues()->GetSorted());
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  Owner->SetDesigning(true);
  TPXScatterChart* P = TPXScatterChart::Create(Owner.get());
  ASSERT_EQ(P->GetValues()->GetCount(), 10);
  EXPECT_EQ(P->GetValues()->GetItem(9)->GetCaption(), "Manufacturing, International");
  EXPECT_EQ(P->GetValues()->GetItem(4)->GetY(), 301);
  EXPECT_TRUE(P->GetPreview());
}

TEST(ScatterChartForm, ReadsBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXScatterChart* C = TPXScatterChart::Create(Form.get());
  C->SetName("Scatter1");
  C->SetPanel(P);
  C->GetValues()->Add(1, 2, "a");
  C->GetValues()->Add(5, 1);
  C->GetValues()->Add(3, 4);
  String Text = WriteComponentToText(Form.get());
  const String Own = Text.substr(Text.find("object Scatter1"));
  for (const char* Absent : {"Options", "LineStyle", "LineChartElements"})
    EXPECT_EQ(Own.find(Absent), String::npos) << Absent << " in\n" << Own;
  C->SetLineStyle(S::lcStraight);
  C->SetLineChartElements({E::bcLine});
  Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  auto* D = dynamic_cast<TPXScatterChart*>(Back->FindComponent("Scatter1"));
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->GetLineStyle(), S::lcStraight);
  EXPECT_EQ(D->GetLineChartElements(), TBasicCharts{E::bcLine});
  ASSERT_EQ(D->GetValues()->GetCount(), 3);
  EXPECT_EQ(D->GetValues()->GetItem(1)->GetX(), 5);  // the order added
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
