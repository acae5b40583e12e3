// Point charts: markers in both size modes, hits, shadows under custom drawing, image lists,
// the widened statistics, settings and form files.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

std::unique_ptr<TPXPointChart> MakePoints(std::initializer_list<std::pair<double, double>> Points) {
  std::unique_ptr<TPXPointChart> C(TPXPointChart::Create(nullptr));
  C->SetBounds(0, 0, 100, 100);
  FixAxes(C.get());
  for (auto [X, Y] : Points) C->GetValues()->Add(X, Y);
  return C;
}

// The rectangles of a log's Rectangle calls (markers and their shadows), with their brush colours.
struct TShape {
  TRect R;
  TColor Brush;
};
std::vector<TShape> Shapes(const std::vector<TCanvasCall>& Log) {
  std::vector<TShape> R;
  for (const TCanvasCall& C : Log)
    if (C.Name == "Rectangle") R.push_back({TRect(C.Args[0], C.Args[1], C.Args[2], C.Args[3]), C.BrushColor});
  return R;
}
std::vector<TRect> Rects(const std::vector<TCanvasCall>& Log) {
  std::vector<TRect> R;
  for (const TShape& S : Shapes(Log)) R.push_back(S.R);
  return R;
}

TEST(PointChart, MarkersInAxisUnitsOrPixels) {
  auto C = MakePoints({{50, 50}, {20, 80}});
  // 10 x 10 axis units: 10 pixels in a 100-pixel plot, 20 in a 200-pixel one.
  EXPECT_EQ(Rects(Record(C.get())), (std::vector<TRect>{{45, 45, 55, 55}, {15, 15, 25, 25}}));
  EXPECT_EQ(Rects(Record(C.get(), TRect(0, 0, 200, 200)))[0], TRect(90, 90, 110, 110));
  // Fixed size: pixels whatever the plot.
  C->SetFixedSizePoints(true);
  C->GetPointsInfo()->SetWidth(8);
  C->GetPointsInfo()->SetHeight(4);
  EXPECT_EQ(Rects(Record(C.get(), TRect(0, 0, 200, 200)))[0], TRect(96, 98, 104, 102));
  // A scaled value grows its marker about the middle.
  C->GetValues()->GetItem(0)->SetScale(2);
  EXPECT_EQ(Rects(Record(C.get()))[0], TRect(42, 46, 58, 54));
  // Hidden or transparent values draw no marker.
  C->GetValues()->GetItem(0)->SetOpacity(0);
  C->GetValues()->GetItem(1)->SetVisible(false);
  EXPECT_TRUE(Rects(Record(C.get())).empty());
}

TEST(PointChart, OneValueDrawsItsMarkerAndLabel) {
  auto C = MakePoints({{50, 50}});
  C->GetValues()->GetItem(0)->SetCaption("only");
  C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  auto Log = Record(C.get());
  EXPECT_EQ(Rects(Log).size(), 1u);
  auto Labels = Calls(Log, "DrawText");
  ASSERT_EQ(Labels.size(), 1u);
  EXPECT_EQ(Labels[0].Args[0], 50);  // centred over the marker
}

TEST(PointChart, MarkersOverTheLineCarryTheLabels) {
  auto C = MakePoints({{20, 20}, {80, 80}});
  C->SetLineChartElements({TBasicChart::bcLine});
  C->GetPen()->SetColor(clNavy);
  C->GetPointsInfo()->GetPen()->SetColor(clRed);
  C->SetOptions(TChartOptions{TChartOption::coValueLabels});
  C->GetValues()->GetItem(0)->SetCaption("a");
  C->GetValues()->GetItem(1)->SetCaption("b");
  auto Log = Record(C.get());
  // The line first, its pieces in the chart pen's colour; then the markers with their labels.
  std::vector<std::string> Names;
  for (const TCanvasCall& L : Log)
    if (L.Name == "Polyline" || L.Name == "Rectangle" || L.Name == "DrawText") Names.push_back(L.Name);
  EXPECT_EQ(Names, (std::vector<std::string>{"Polyline", "Polyline", "Rectangle", "DrawText", "Rectangle",
                                             "DrawText"}));
  EXPECT_EQ(Figures(Log)[1].PenColor, clNavy);
  EXPECT_EQ(Calls(Log, "Rectangle")[0].PenColor, clRed);
  // Hidden markers: no markers, and the line draws the labels itself.
  C->GetPointsInfo()->SetVisible(false);
  Log = Record(C.get());
  EXPECT_TRUE(Rects(Log).empty());
  EXPECT_EQ(Calls(Log, "DrawText").size(), 2u);
}

TEST(PointChart, ACustomDrawVetoLeavesOutMarkerAndLabelButNotTheShadow) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetParent(Form.get());
  P->GetChartShadow()->SetVisible(true);
  P->GetChartShadow()->GetBrush()->SetColor(clGray);
  TPXPointChart* C = TPXPointChart::Create(Form.get());
  C->SetPanel(P);
  FixAxes(C);
  C->SetOptions(TChartOptions{TChartOption::coValueLabels});
  C->SetColor(clRed);
  C->GetValues()->Add(50, 50, "a");
  C->GetValues()->Add(20, 20, "b");
  std::vector<Integer> Asked;
  C->OnCustomDrawValue = [&](TObject*, TCanvas*, const TRect&, TPXPointChartValue* V, bool& DefaultDraw) {
    Asked.push_back(V->GetIndex());
    DefaultDraw = V->GetIndex() != 0;
  };
  auto Log = Record(C);
  EXPECT_EQ(Asked, (std::vector<Integer>{0, 1}));
  auto S = Shapes(Log);
  const Integer Off = P->GetChartShadow()->GetSize();
  ASSERT_EQ(S.size(), 3u);
  EXPECT_EQ(S[0].Brush, clGray);  // value 0: its shadow only
  EXPECT_EQ(S[0].R.BottomRight(), TPoint(55 + Off, 55 + Off));
  EXPECT_EQ(S[1].Brush, clGray);  // value 1: shadow, marker
  EXPECT_EQ(S[2].Brush, clRed);
  auto Labels = Calls(Log, "DrawText");
  ASSERT_EQ(Labels.size(), 1u);
  EXPECT_EQ(Labels[0].Text, "b");
}

TEST(PointChart, SelectionHitsTheMarker) {
  auto C = MakePoints({{50, 50}});
  TPXPointChartValue* V = C->GetValues()->GetItem(0);
  using A = TPXChartSelectionAction;
  // 10 x 10 axis units: the marker spans 45..55; a rectangle touching its edge hits it.
  EXPECT_TRUE(V->Selectable(TRectF(55, 40, 60, 60), A::saSelect));
  EXPECT_FALSE(V->Selectable(TRectF(55.5f, 40, 60, 60), A::saSelect));
  // Fixed 10 pixels over the chart's 100 pixels: 10 units, at a zoom of 2 only 5.
  C->SetFixedSizePoints(true);
  EXPECT_TRUE(V->Selectable(TRectF(55, 40, 60, 60), A::saSelect));
  C->GetHorizontalAxis()->SetZoomMinimum(25);
  C->GetHorizontalAxis()->SetZoomMaximum(75);
  C->GetVerticalAxis()->SetZoomMinimum(25);
  C->GetVerticalAxis()->SetZoomMaximum(75);
  EXPECT_TRUE(V->Selectable(TRectF(52.5f, 40, 60, 60), A::saSelect));
  EXPECT_FALSE(V->Selectable(TRectF(53, 40, 60, 60), A::saSelect));
  // The actions as for every value: toggling a selected value gives false.
  V->SetSelected(true);
  EXPECT_FALSE(V->Selectable(TRectF(45, 45, 55, 55), A::saToggle));
  // Without an owning point chart the point decides.
  std::unique_ptr<TPXPointChartValues> Free(TPXPointChartValues::Create(nullptr, TPXPointChartValue::StaticClass()));
  TPXPointChartValue* W = Free->Add(50, 50);
  EXPECT_FALSE(W->Selectable(TRectF(52, 40, 60, 60), A::saSelect));
  EXPECT_TRUE(W->Selectable(TRectF(50, 40, 60, 60), A::saSelect));
}

TEST(PointChart, ImageListGivesTheMarkerSizeAndIsForgottenWhenFreed) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  auto C = MakePoints({{50, 50}});
  TImageList* List = TImageList::Create(Owner.get());
  List->SetSize(24, 16);
  C->SetImageList(List);
  EXPECT_EQ(C->GetPointsInfo()->GetHeight(), 16);
  EXPECT_EQ(C->GetPointsInfo()->GetWidth(), 24);
  // Letting go of the list keeps the marker size.
  C->SetImageList(nullptr);
  EXPECT_EQ(C->GetPointsInfo()->GetWidth(), 24);
  C->SetImageList(List);
  C->GetPointsInfo()->SetWidth(7);
  delete List;
  EXPECT_EQ(C->GetImageList(), nullptr);
  EXPECT_EQ(C->GetPointsInfo()->GetWidth(), 7);
}

TEST(PointChart, ImageMarkersDrawTheValuesImage) {
  auto C = MakePoints({{50, 50}, {20, 20}});
  std::unique_ptr<TImageList> List(TImageList::Create(nullptr));
  List->SetSize(10, 10);
  std::unique_ptr<TBitmap> Strip(TBitmap::Create());
  Strip->SetSize(10, 10);
  Strip->GetCanvas()->GetBrush()->SetColor(clFuchsia);
  Strip->GetCanvas()->FillRect(TRect(0, 0, 10, 10));
  List->Add(Strip.get());
  C->SetImageList(List.get());
  C->GetPointsInfo()->SetStyle(TPXShapeStyle::ssImage);
  C->GetPointsInfo()->SetDefaultStyle(TPXShapeStyle::ssEllipse);
  C->GetValues()->GetItem(0)->SetImageIndex(0);  // value 1 has none: the default style
  auto B = Render(C.get(), 100, 100, "point-image-markers");
  EXPECT_EQ(PixelAt(B.get(), 50, 50), clFuchsia);
  EXPECT_NE(PixelAt(B.get(), 20, 80), clWhite);
  EXPECT_EQ(PixelAt(B.get(), 15, 75), clWhite);  // the ellipse leaves its corners
}

TEST(PointChart, PointSettings) {
  auto C = MakePoints({});
  TPXCustomChartPointInfo* I = C->GetPointsInfo();
  EXPECT_EQ(I->Owner(), C.get());
  I->SetWidth(-3);
  EXPECT_EQ(I->GetWidth(), 0);
  I->SetDefaultStyle(TPXShapeStyle::ssDiamond);
  I->SetDefaultStyle(TPXShapeStyle::ssImage);
  EXPECT_EQ(I->GetDefaultStyle(), TPXShapeStyle::ssDiamond);
  // The chart's colour is the markers' brush colour.
  C->SetColor(clTeal);
  EXPECT_EQ(I->GetBrush()->GetColor(), clTeal);
  // Creation values.
  EXPECT_EQ(C->GetOptions().Mask(), 1815u);
  EXPECT_FALSE(C->EnforceSingleOption);
  EXPECT_FALSE(C->GetValues()->GetSorted());
  EXPECT_TRUE(C->GetLineChartElements().Empty());
  EXPECT_EQ(C->ChartClass()->GetChartType(), TPXChartType::ctPoint);
  // Assign copies the settings and the fixed size.
  auto D = MakePoints({});
  D->GetPointsInfo()->SetHeight(33);
  D->GetPointsInfo()->SetStyle(TPXShapeStyle::ssStar);
  D->SetFixedSizePoints(true);
  C->Assign(D.get());
  EXPECT_EQ(I->GetHeight(), 33);
  EXPECT_EQ(I->GetStyle(), TPXShapeStyle::ssStar);
  EXPECT_TRUE(C->GetFixedSizePoints());
}

TEST(PointValues, StatisticsAreWidenedByHalfAMarker) {
  auto C = MakePoints({{10, 20}, {30, -5}});
  TPXPointChartValues* V = C->GetValues();
  EXPECT_EQ(V->GetMinValue(0), 5);
  EXPECT_EQ(V->GetMaxValue(0), 35);
  EXPECT_EQ(V->GetMinValue(1), -10);
  EXPECT_EQ(V->GetMaxValue(1), 25);
  EXPECT_EQ(V->GetSum(0), 40);  // sums are not padded
  // A new marker size widens them anew.
  C->GetPointsInfo()->SetWidth(4);
  EXPECT_EQ(V->GetMaxValue(0), 32);
  // Without an owning point chart the padding is 10.
  std::unique_ptr<TPXPointChartValues> Free(TPXPointChartValues::Create(nullptr, TPXPointChartValue::StaticClass()));
  Free->Add(0, 0);
  EXPECT_EQ(Free->GetMinValue(0), -10);
  EXPECT_EQ(Free->GetMaxValue(1), 10);
}

TEST(PointValues, FoldedAndRebuiltStatisticsAgree) {
  auto C = MakePoints({});
  TPXPointChartValues* V = C->GetValues();
  const double Points[][2] = {{3, 4}, {-2, 9}, {8, -1}, {1.5, 0.25}, {8, 12}};
  for (const auto& P : Points) {
    V->Add(P[0], P[1]);
    V->GetMaxValue(0);  // fresh: the next Add folds its value in
  }
  std::vector<double> Folded, Rebuilt;
  for (Integer D = 0; D < 2; ++D)
    for (double S : {V->GetMinValue(D), V->GetMaxValue(D), V->GetSum(D), V->GetAbsSum(D)}) Folded.push_back(S);
  V->InvalidateMetaData();
  for (Integer D = 0; D < 2; ++D)
    for (double S : {V->GetMinValue(D), V->GetMaxValue(D), V->GetSum(D), V->GetAbsSum(D)}) Rebuilt.push_back(S);
  EXPECT_EQ(Folded, Rebuilt);
  EXPECT_EQ(Folded, (std::vector<double>{-7, 13, 18.5, 22.5, -6, 17, 24.25, 26.25}));
}

// Under a limit the widened statistics and the largest X stay fresh as the oldest values leave
// and equal a rebuild: the leaving value holds the widened maximum, the next one takes over.
TEST(PointValues, RollingWindowStatisticsEqualARebuild) {
  auto C = MakePoints({});
  TPXPointChartValues* V = C->GetValues();
  V->SetLimit(4);
  const double Ys[] = {5, 9, 9, -2, 3, 1, 1, 0, 7, -4, 2, 2};
  for (double Y : Ys) {
    // A one-number Add goes one past the largest X: as a rebuild finds it.
    std::unique_ptr<TPXChartValues> Before(V->Clone());
    const double X = static_cast<TPXPointChartValues*>(Before.get())->Add(Y)->GetX();
    EXPECT_EQ(V->Add(Y)->GetX(), X) << "after " << Y;
    V->Add(X - 0.5, -Y);
    std::unique_ptr<TPXChartValues> Rebuilt(V->Clone());
    std::vector<double> Cached, Fresh;
    for (Integer D = 0; D < 2; ++D) {
      for (double S : {V->GetMinValue(D), V->GetMaxValue(D), V->GetSum(D), V->GetAbsSum(D)}) Cached.push_back(S);
      for (double S : {Rebuilt->GetMinValue(D), Rebuilt->GetMaxValue(D), Rebuilt->GetSum(D), Rebuilt->GetAbsSum(D)})
        Fresh.push_back(S);
    }
    EXPECT_FALSE(V->GetNeedMetaUpdate());
    EXPECT_EQ(Cached, Fresh) << "after " << Y;
  }
}

TEST(PointValues, OneNumberAddGoesOnePastTheLargestXWithoutThePadding) {
  auto C = MakePoints({});
  std::vector<double> X;
  for (int I = 0; I < 3; ++I) X.push_back(C->GetValues()->Add(5.0)->GetX());
  EXPECT_EQ(X, (std::vector<double>{1, 2, 3}));
  // Also after a rebuild, and while the padding stays in the axis range.
  C->GetValues()->Add(0.1, 1.0);
  C->GetValues()->InvalidateMetaData();
  EXPECT_EQ(C->GetValues()->GetMaxValue(0), 8);
  EXPECT_EQ(C->GetValues()->Add(2.0)->GetX(), 4);
  // The same in a collection without chart (padding 10).
  std::unique_ptr<TPXPointChartValues> Free(TPXPointChartValues::Create(nullptr, TPXPointChartValue::StaticClass()));
  Free->Add(5.0);
  EXPECT_EQ(Free->Add(5.0, "", -1, 3)->GetX(), 2);
}

TEST(PointChart, DesignTimeSamples) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  Owner->SetDesigning(true);
  TPXPointChart* C = TPXPointChart::Create(Owner.get());
  EXPECT_TRUE(C->GetPreview());
  ASSERT_EQ(C->GetValues()->GetCount(), 10);
  EXPECT_EQ(C->GetValues()->GetItem(6)->GetX(), 7);
  EXPECT_EQ(C->GetValues()->GetItem(6)->GetY(), 93);
  EXPECT_EQ(C->GetValues()->GetItem(6)->GetImageIndex(), -1);
}

TEST(PointChartForm, ValuesSettingsAndImageListReadBack) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TImageList* List = TImageList::Create(Form.get());
  List->SetName("Images1");
  List->SetSize(24, 16);
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXPointChart* C = TPXPointChart::Create(Form.get());
  C->SetName("Points1");
  C->SetPanel(P);
  C->SetImageList(List);
  // Sizes of their own after the list's: the file must keep them.
  C->GetPointsInfo()->SetWidth(7);
  C->GetPointsInfo()->SetHeight(9);
  C->GetPointsInfo()->SetStyle(TPXShapeStyle::ssDiamond);
  C->GetPointsInfo()->GetPen()->SetColor(clMaroon);
  C->SetFixedSizePoints(true);
  C->SetColor(clOlive);
  C->GetValues()->Add(3, 4, "p", -1, 2);
  C->GetValues()->Add(5, 6);
  String Text = WriteComponentToText(Form.get());
  const String Own = Text.substr(Text.find("object Points1"));
  EXPECT_EQ(Own.find("Options"), String::npos) << Own;  // 1815
  EXPECT_NE(Own.find("LineChartElements = []"), String::npos) << Own;
  EXPECT_NE(Own.find("ImageList = Images1"), String::npos) << Own;
  EXPECT_NE(Own.find("ImageIndex = -1"), String::npos) << Own;  // always written

  auto Back = ReadBack(Text);
  auto* D = dynamic_cast<TPXPointChart*>(Back->FindComponent("Points1"));
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->GetImageList(), Back->FindComponent("Images1"));
  EXPECT_EQ(D->GetPointsInfo()->GetWidth(), 7);
  EXPECT_EQ(D->GetPointsInfo()->GetHeight(), 9);
  EXPECT_EQ(D->GetPointsInfo()->GetStyle(), TPXShapeStyle::ssDiamond);
  EXPECT_EQ(D->GetPointsInfo()->GetPen()->GetColor(), clMaroon);
  EXPECT_TRUE(D->GetFixedSizePoints());
  EXPECT_EQ(D->GetColor(), clOlive);
  ASSERT_EQ(D->GetValues()->GetCount(), 2);
  EXPECT_EQ(D->GetValues()->GetItem(0)->GetImageIndex(), 2);
  EXPECT_EQ(D->GetValues()->GetItem(1)->GetY(), 6);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
