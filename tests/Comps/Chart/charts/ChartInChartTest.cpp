// Chart-in-chart: who owns a sub-chart through assigning, deleting, freeing and moving; the
// refusals; thresholds, restored state, axis updates and text boxes while drawing; form files.
// The sanitizers catch double frees and dangling sub-charts.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

// A chart-in-chart whose axis units are pixels in (0, 0, 1000, 1000).
TPXChartInChart* MakeHost(TComponent* Owner) {
  TPXChartInChart* C = TPXChartInChart::Create(Owner);
  C->SetBounds(0, 0, 1000, 1000);
  FixAxes(C, 1000);
  return C;
}

TPXCustomChart* PieOn(TComponent* Owner) {
  TPXPieChart* P = TPXPieChart::Create(Owner);
  P->GetValues()->Add(3.0);
  P->GetValues()->Add(5.0);
  return P;
}

const TRect Plot(0, 0, 1000, 1000);

template <class T>
TPXCustomChartClass ClassOf() {
  return static_cast<TPXCustomChartClass>(T::StaticClass());
}

TEST(ChartInChartValue, SubChartTypeMakesAndFreesAnOwnedChart) {
  std::unique_ptr<TPXChartInChart> C(MakeHost(nullptr));
  TPXChartInChartValue* V = C->GetValues()->Add(PXRect(0, 0, 100, 100), TPXShapeStyle::ssRectangle);
  V->SetSubChartType(TPXChartType::ctPie);
  TPXCustomChart* Pie = V->GetSubChart();
  ASSERT_NE(dynamic_cast<TPXPieChart*>(Pie), nullptr);
  EXPECT_EQ(Pie->Owner(), nullptr);
  V->SetSubChartType(TPXChartType::ctPie);  // same code: nothing
  EXPECT_EQ(V->GetSubChart(), Pie);
  V->SetSubChartType(TPXChartType::ctBase);  // freed (a leak or a double free would show)
  EXPECT_EQ(V->GetSubChart(), nullptr);
  V->SetSubChartType(TPXChartType::ctArea);
  EXPECT_EQ(V->GetSubChartType(), TPXChartType::ctArea);
  // The class Adds make owned charts too; the value frees them with itself.
  TPXChartInChartValue* W = C->GetValues()->Add(ClassOf<TPXLineChart>(), 1.0, 2.0);
  EXPECT_EQ(W->GetSubChartType(), TPXChartType::ctLine);
  C->GetValues()->Delete(W->GetIndex());
}

TEST(ChartInChartValue, AFormsChartIsOnlyHookedAndKeepsItsOwnHandler) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* C = MakeHost(Form.get());
  TPXCustomChart* Sub = PieOn(Form.get());
  int HostCalls = 0;
  Sub->OnChange = [&](TObject*) { ++HostCalls; };
  Sub->OnChange.Name = "SubChange";
  int Repaints = 0;
  C->OnValueChange = [&](TObject*, TPXChartValue*) { ++Repaints; };
  TPXChartInChartValue* V = C->GetValues()->Add(Sub, 1.0, 2.0, "a");
  Repaints = 0;
  Sub->SetColor(clRed);
  EXPECT_EQ(HostCalls, 1);  // the host's handler is still called
  EXPECT_GE(Repaints, 1);   // and the chart-in-chart hears of the change
  EXPECT_EQ(Sub->OnChange.Name, "SubChange");
  // Deleting the value unhooks the chart and gives it back its own handler.
  C->GetValues()->Delete(V->GetIndex());
  Repaints = 0;
  Sub->SetColor(clBlue);
  EXPECT_EQ(HostCalls, 2);
  EXPECT_EQ(Repaints, 0);
  // Freeing a hooked chart leaves its value without a sub-chart.
  TPXChartInChartValue* W = C->GetValues()->Add(Sub, 1.0, 2.0, "b");
  delete Sub;
  EXPECT_EQ(W->GetSubChart(), nullptr);
  EXPECT_EQ(W->GetSubChartType(), TPXChartType::ctBase);
}

TEST(ChartInChartValue, AssignClonesAndLetsTheOldSubChartGoAsItsOwnerSays) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* C = MakeHost(Form.get());
  TPXChartInChartValue* Src = C->GetValues()->Add(ClassOf<TPXPieChart>(), 1.0, 1.0);
  Src->GetSubChart()->SetColor(clOlive);
  // Over an owned sub-chart: that one is freed once, the copy is a clone of its own.
  TPXChartInChartValue* Dest = C->GetValues()->Add(ClassOf<TPXAreaChart>(), 2.0, 2.0);
  Src->SetTextBoxAlignment(T2DTextAlignment::txCenter);
  Dest->Assign(Src);
  ASSERT_NE(Dest->GetSubChart(), nullptr);
  EXPECT_NE(Dest->GetSubChart(), Src->GetSubChart());
  EXPECT_EQ(Dest->GetSubChartType(), TPXChartType::ctPie);
  EXPECT_EQ(Dest->GetSubChart()->GetColor(), clOlive);
  EXPECT_EQ(Dest->GetTextBoxAlignment(), T2DTextAlignment::txCenter);
  // Over a form's chart: the form's chart lives on, unhooked, and is no longer referenced.
  TPXCustomChart* Kept = PieOn(Form.get());
  TPXChartInChartValue* Hooked = C->GetValues()->Add(Kept, 3.0, 3.0);
  Hooked->Assign(Src);
  EXPECT_NE(Hooked->GetSubChart(), Kept);
  EXPECT_EQ(Kept->Owner(), Form.get());
  delete Kept;  // nobody hears of it any more, and nobody refers to it
  EXPECT_NE(Hooked->GetSubChart(), nullptr);
}

TEST(ChartInChartValue, MovedOrFirstGivenValuesStillHearOfTheirSubChartsEnd) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* A = MakeHost(Form.get());
  TPXChartInChart* B = MakeHost(Form.get());
  TPXCustomChart* Sub = PieOn(Form.get());
  TPXCustomChart* Sub2 = PieOn(Form.get());
  TPXChartInChartValue* V = A->GetValues()->Add(Sub, 1.0, 1.0);
  V->SetCollection(B->GetValues());
  // A value given its sub-chart before it joins a chart.
  TPXChartInChartValue* Loose = TPXChartInChartValue::Create(nullptr);
  Loose->SetSubChart(Sub2);
  Loose->SetCollection(B->GetValues());
  delete Sub;
  delete Sub2;
  EXPECT_EQ(V->GetSubChart(), nullptr);
  EXPECT_EQ(Loose->GetSubChart(), nullptr);
  // Two values of one chart on one form chart: freeing one value keeps the other hearing.
  TPXCustomChart* Shared = PieOn(Form.get());
  TPXChartInChartValue* First = A->GetValues()->Add(Shared, 1.0, 1.0);
  TPXChartInChartValue* Second = A->GetValues()->Add(Shared, 2.0, 2.0);
  A->GetValues()->Delete(First->GetIndex());
  delete Shared;
  EXPECT_EQ(Second->GetSubChart(), nullptr);
}

TEST(ChartInChartValue, RefusesCyclesAndUnownedChartsHeldTwice) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* A = MakeHost(Form.get());
  TPXChartInChart* B = MakeHost(Form.get());
  TPXChartInChartValue* VA = A->GetValues()->Add(1.0, 1.0);
  EXPECT_THROW(VA->SetSubChart(A), EPXChartException);
  const Integer Before = A->GetValues()->GetCount();
  EXPECT_THROW(A->GetValues()->Add(A, 1.0, 1.0), EPXChartException);
  EXPECT_EQ(A->GetValues()->GetCount(), Before);  // the refused value is not left behind
  // A draws B, so B cannot draw A.
  VA->SetSubChart(B);
  TPXChartInChartValue* VB = B->GetValues()->Add(1.0, 1.0);
  EXPECT_THROW(VB->SetSubChart(A), EPXChartException);
  // Nor may a value that holds A move into B.
  TPXChartInChart* Other = MakeHost(Form.get());
  TPXChartInChartValue* HoldsA = Other->GetValues()->Add(A, 1.0, 1.0);
  EXPECT_THROW(HoldsA->SetCollection(B->GetValues()), EPXChartException);
  EXPECT_EQ(HoldsA->GetCollection(), Other->GetValues());
  // An owned chart belongs to one value only.
  TPXChartInChartValue* Owner = B->GetValues()->Add(ClassOf<TPXPieChart>(), 2.0, 2.0);
  TPXChartInChartValue* Taker = B->GetValues()->Add(3.0, 3.0);
  EXPECT_THROW(Taker->SetSubChart(Owner->GetSubChart()), EPXChartException);
  EXPECT_EQ(Taker->GetSubChart(), nullptr);
  // Drawing stays finite.
  EXPECT_NO_THROW(Record(A, Plot));
}

TEST(ChartInChart, FreeingTheChartLetsEverySubChartGo) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXCustomChart* Sub = PieOn(Form.get());
  int HostCalls = 0;
  Sub->OnChange = [&](TObject*) { ++HostCalls; };
  TPXChartInChart* C = MakeHost(Form.get());
  C->GetValues()->Add(Sub, 1.0, 1.0);
  C->GetValues()->Add(ClassOf<TPXPieChart>(), 2.0, 2.0);  // freed with the chart
  delete C;
  Sub->SetColor(clRed);
  EXPECT_EQ(HostCalls, 1);
  // And the other way round: the form frees its charts in whatever order.
  TPXChartInChart* D = MakeHost(Form.get());
  D->GetValues()->Add(Sub, 1.0, 1.0);
  Form.reset();
}

// What the sub-chart sees while it draws.
struct TSeen {
  bool AxesVisible;
  bool AxisLabels;
  bool ValueLabels;
};

TEST(ChartInChart, ThresholdsSimplifySmallSubChartsAndEverythingIsPutBack) {
  struct TCase {
    Integer W, H;
    TSeen Want;
  };
  // The sub-chart area is the inside of a plain rectangle: a twentieth of its width less on
  // every side (134 x 134 gives 122 x 122).
  const TCase Cases[] = {
      {134, 134, {false, true, true}},  // 122 x 122: below the axis threshold only
      {90, 134, {false, true, true}},   // 82 x 122: one side at the label threshold or above
      {180, 100, {true, true, true}},   // 162 x 82: one side at the axis threshold or above
      {56, 56, {false, false, false}},  // 52 x 52: below both
  };
  for (const TCase& T : Cases) {
    std::unique_ptr<TForm> Form(TForm::Create(nullptr));
    TPXChartInChart* C = MakeHost(Form.get());
    C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
    TPXCustomChart* Sub = PieOn(Form.get());
    Sub->SetOptions(Sub->GetOptions() + TChartOptions{TChartOption::coValueLabels});
    int HostCalls = 0;
    Sub->OnChange = [&](TObject*) { ++HostCalls; };
    C->GetValues()->Add(Sub, PXRect(100, 100, T.W, T.H), TPXShapeStyle::ssRectangle);
    TPXChartAxis* H = C->GetSubChartHorizontalAxis();
    TPXChartAxis* V = C->GetSubChartVerticalAxis();
    const TAxisOptions HOptions = H->GetOptions();
    std::vector<TSeen> Seen;
    Sub->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool&) {
      Seen.push_back({H->GetVisible() && V->GetVisible(), H->GetOptions().Contains(TAxisOption::aoLabels),
                      Sub->GetOptions().Contains(TChartOption::coValueLabels)});
    };
    Record(C, Plot);
    ASSERT_EQ(Seen.size(), 1u) << T.W << " x " << T.H;
    EXPECT_EQ(Seen[0].AxesVisible, T.Want.AxesVisible) << T.W << " x " << T.H;
    EXPECT_EQ(Seen[0].AxisLabels, T.Want.AxisLabels) << T.W << " x " << T.H;
    EXPECT_EQ(Seen[0].ValueLabels, T.Want.ValueLabels) << T.W << " x " << T.H;
    // Put back: options, visibility and change handlers (the host's handler still runs).
    EXPECT_EQ(H->GetOptions(), HOptions);
    EXPECT_TRUE(H->GetVisible() && V->GetVisible());
    EXPECT_TRUE(Sub->GetOptions().Contains(TChartOption::coValueLabels));
    Sub->SetColor(clRed);
    EXPECT_EQ(HostCalls, 1);
  }
}

TEST(ChartInChart, ASubChartThatRaisesWhileDrawingLeavesNothingChanged) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* C = MakeHost(Form.get());
  TPXCustomChart* Sub = PieOn(Form.get());
  Sub->SetOptions(Sub->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  int HostCalls = 0, AxisChanges = 0;
  Sub->OnChange = [&](TObject*) { ++HostCalls; };
  C->GetValues()->Add(Sub, PXRect(10, 10, 50, 50), TPXShapeStyle::ssRectangle);
  TPXChartAxis* H = C->GetSubChartHorizontalAxis();
  const TAxisOptions HOptions = H->GetOptions();
  Sub->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool&) { throw std::runtime_error("drawing failed"); };
  EXPECT_THROW(Record(C, Plot), std::runtime_error);
  EXPECT_EQ(H->GetOptions(), HOptions);
  EXPECT_TRUE(H->GetVisible());
  EXPECT_TRUE(C->GetSubChartVerticalAxis()->GetVisible());
  EXPECT_TRUE(Sub->GetOptions().Contains(TChartOption::coValueLabels));
  C->OnChange = [&](TObject*) { ++AxisChanges; };
  H->SetMinimum(-3);  // the axis reports to the chart again
  EXPECT_GE(AxisChanges, 1);
  Sub->SetColor(clRed);
  EXPECT_EQ(HostCalls, 1);
}

TEST(ChartInChart, OnUpdateAxisSparesTheRangesOnlyWhenBothAreHandled) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* C = MakeHost(Form.get());
  TPXLineChart* Sub = TPXLineChart::Create(Form.get());
  Sub->GetValues()->Add(0, 0);
  Sub->GetValues()->Add(10, 20);
  C->GetValues()->Add(Sub, PXRect(0, 0, 400, 400), TPXShapeStyle::ssRectangle);
  TPXChartAxis* H = C->GetSubChartHorizontalAxis();
  TPXChartAxis* V = C->GetSubChartVerticalAxis();
  std::vector<TPXChartAxis*> Asked;
  bool Both = false;
  C->OnUpdateAxis = [&](TObject*, TPXChartAxis* Axis, bool& Handled) {
    Asked.push_back(Axis);
    Handled = Both || Axis == H;
    if (Both) {
      Axis->SetMinimum(-500);
      Axis->SetMaximum(500);
    }
  };
  // One axis handled: both ranges follow the sub-chart's values.
  Sub->GetValues()->Add(100, 200);
  Record(C, Plot);
  EXPECT_GE(H->GetMaximum(), 100);
  EXPECT_GE(V->GetMaximum(), 200);
  // Both handled: the host's ranges stay.
  Both = true;
  Sub->GetValues()->Add(1000, 2000);
  Record(C, Plot);
  EXPECT_EQ(H->GetMaximum(), 500);
  EXPECT_EQ(V->GetMaximum(), 500);
  EXPECT_EQ(Asked, (std::vector<TPXChartAxis*>{H, V, H, V}));
}

TEST(ChartInChart, TheLabelGoesIntoTheValuesTextBox) {
  struct TCase {
    T2DTextAlignment Box;
    TPoint TopLeft;
  };
  // The shape spans (100, 100) to (300, 200) in pixels.
  const TCase Cases[] = {{T2DTextAlignment::txBottomCenter, {100, 200}},
                         {T2DTextAlignment::txCenter, {100, 100}},
                         {T2DTextAlignment::txTopLeft, {-100, 0}},
                         {T2DTextAlignment::txCenterRight, {300, 100}},
                         {static_cast<T2DTextAlignment>(9), {100, 100}}};
  for (const TCase& T : Cases) {
    std::unique_ptr<TPXChartInChart> C(MakeHost(nullptr));
    TPXChartInChartValue* V = C->GetValues()->Add(PXRect(100, 800, 200, 100), TPXShapeStyle::ssRectangle, "a");
    V->SetTextBoxAlignment(T.Box);
    V->SetAlignment(T2DTextAlignment::txTopLeft);  // a single line at the box's corner
    std::vector<TCanvasCall> Texts;
    for (const TCanvasCall& Call : Calls(Record(C.get(), Plot), "DrawText"))
      if ((static_cast<Cardinal>(Call.Args[4]) & DT_CALCRECT) == 0) Texts.push_back(Call);
    ASSERT_EQ(Texts.size(), 1u);
    EXPECT_EQ(TPoint(Texts[0].Args[0], Texts[0].Args[1]), T.TopLeft) << static_cast<int>(T.Box);
    EXPECT_EQ(Texts[0].Args[2] - Texts[0].Args[0], 200);
  }
}

TEST(ChartInChart, VetoedOrInvertedShapesStillDrawTheSubChart) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartInChart* C = MakeHost(Form.get());
  TPXCustomChart* Sub = PieOn(Form.get());
  C->GetValues()->Add(Sub, PXRect(100, 100, 300, 300), TPXShapeStyle::ssRectangle);
  int Drawn = 0;
  Sub->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool&) { ++Drawn; };
  C->OnCustomDrawValue = [](TObject*, TCanvas*, const TRect&, TPXPointChartValue*, bool& DefaultDraw) {
    DefaultDraw = false;
  };
  auto Log = Record(C, Plot);
  EXPECT_EQ(Drawn, 1);
  EXPECT_TRUE(Calls(Log, "Rectangle").empty());  // the shape itself is vetoed
  C->OnCustomDrawValue = nullptr;
  TPXChartAxis* H = C->GetHorizontalAxis();
  H->SetOptions(H->GetOptions() + TAxisOptions{TAxisOption::aoInverted});
  Record(C, Plot);
  EXPECT_EQ(Drawn, 2);
}

TEST(ChartInChart, SettingsGlyphAndDesignTimeSamples) {
  std::unique_ptr<TPXChartInChart> C(MakeHost(nullptr));
  EXPECT_EQ(C->GetDefaultShape()->GetStyle(), TPXShapeStyle::ssRaisedRectangle);
  EXPECT_EQ(C->GetDefaultShape()->GetAlignment(), T2DTextAlignment::txTopCenter);
  EXPECT_EQ(C->GetSubChartVerticalAxis()->GetTitle()->GetAngle(), 90);
  C->SetLabelThreshold(-5);
  EXPECT_EQ(C->GetLabelThreshold(), 0);
  // A value created here gets the font and alignment through the added notification.
  TPXChartInChartValue* V = C->GetValues()->Add(1.0, 1.0);
  EXPECT_EQ(V->GetAlignment(), T2DTextAlignment::txTopCenter);
  EXPECT_EQ(V->GetTextBoxAlignment(), T2DTextAlignment::txBottomCenter);
  // The glyph of a value with a sub-chart is the sub-chart's.
  V->SetSubChartType(TPXChartType::ctPie);
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  Canvas->SetRecorder(&Log);
  C->DrawGlyph(Canvas.get(), V, TRect(0, 0, 16, 16));
  std::vector<TCanvasCall> Own;
  Canvas->SetRecorder(&Own);
  V->GetSubChart()->DrawGlyph(Canvas.get(), TRect(0, 0, 16, 16));
  ASSERT_FALSE(Log.empty());
  EXPECT_EQ(Log.size(), Own.size());

  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  Owner->SetDesigning(true);
  TPXChartInChart* D = TPXChartInChart::Create(Owner.get());
  ASSERT_EQ(D->GetValues()->GetCount(), 5);
  TPXChartInChartValue* M = D->GetValues()->GetItem(3);
  EXPECT_EQ(M->GetCaption(), "Marketing");
  EXPECT_EQ(M->GetSubChartType(), TPXChartType::ctPie);
  EXPECT_EQ(M->GetValues(), (TPXChartValueTypeArray{300, 100, 100, 100}));
  EXPECT_GT(M->GetSubChart()->GetValues()->GetCount(), 0);
  EXPECT_FALSE(M->GetSubChart()->GetOptions().Contains(TChartOption::coValueLabels));
}

TEST(ChartInChartForm, ValuesReadBackWithTheirStyleAndAFreshSubChart) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  TPXChartInChart* C = TPXChartInChart::Create(Form.get());
  C->SetName("Charts1");
  C->SetPanel(P);
  C->SetAxisThreshold(40);
  C->GetSubChartHorizontalAxis()->SetOptions(TAxisOptions{TAxisOption::aoGrid});
  // Style 0 and alignment 4 are class defaults, not the default shape's.
  TPXChartInChartValue* V = C->GetValues()->Add(ClassOf<TPXPieChart>(), PXRect(1, 2, 30, 40),
                                                TPXShapeStyle::ssRectangle, "pie");
  V->SetAlignment(T2DTextAlignment::txCenter);
  V->SetTextBoxAlignment(T2DTextAlignment::txTopRight);
  C->GetValues()->Add(5.0, 6.0, "plain");
  String Text = WriteComponentToText(Form.get());
  const String Own = Text.substr(Text.find("object Charts1"));
  EXPECT_EQ(Own.find("DefaultShape.Style"), String::npos) << Own;  // the creation values
  EXPECT_EQ(Own.find("DefaultShape.Alignment"), String::npos) << Own;
  EXPECT_EQ(Own.find("Title.Angle"), String::npos) << Own;

  auto Back = ReadBack(Text);
  auto* R = dynamic_cast<TPXChartInChart*>(Back->FindComponent("Charts1"));
  ASSERT_NE(R, nullptr);
  EXPECT_EQ(R->GetAxisThreshold(), 40);
  EXPECT_EQ(R->GetSubChartHorizontalAxis()->GetOptions(), TAxisOptions{TAxisOption::aoGrid});
  ASSERT_EQ(R->GetValues()->GetCount(), 2);
  TPXChartInChartValue* RV = R->GetValues()->GetItem(0);
  EXPECT_EQ(RV->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_EQ(RV->GetAlignment(), T2DTextAlignment::txCenter);
  EXPECT_EQ(RV->GetTextBoxAlignment(), T2DTextAlignment::txTopRight);
  EXPECT_NE(dynamic_cast<TPXPieChart*>(RV->GetSubChart()), nullptr);
  EXPECT_EQ(RV->GetSubChart()->Owner(), nullptr);
  TPXChartInChartValue* RP = R->GetValues()->GetItem(1);
  EXPECT_EQ(RP->GetStyle(), TPXShapeStyle::ssRaisedRectangle);
  EXPECT_EQ(RP->GetSubChart(), nullptr);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
