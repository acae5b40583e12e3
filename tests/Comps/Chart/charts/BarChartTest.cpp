// The bar chart: extents, bar rectangles for both orientations and the group styles, bar
// styles, custom drawing with a shadow, labels, clicks, the zoomed window, setters, streaming.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "BarTestSupport.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Vcl/Picture.h"

namespace pxtest {
namespace {

TPXBarChart* NewBars(TBarPanel& P, std::initializer_list<double> Numbers) {
  auto* C = P.Add<TPXBarChart>();
  for (double N : Numbers) C->GetValues()->Add(N);
  return C;
}

TEST(BarChart, ExtentsSpanTheIndexesAndKeepTheBaseInside) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {});
  TPXBarChartValues* V = C->GetValues();
  // Empty: both category extents are -0.5.
  EXPECT_EQ(V->GetAxisMinimum(0), -0.5);
  EXPECT_EQ(V->GetAxisMaximum(0), -0.5);
  for (int I = 0; I < 10; ++I) V->Add(10 + I);
  EXPECT_EQ(V->GetAxisMinimum(0), -0.5);
  EXPECT_EQ(V->GetAxisMaximum(0), 9.5);
  // The value axis holds the grid origin even when every number is above it.
  P.Left()->GetGrid()->SetOrigin(5);
  EXPECT_EQ(V->GetAxisMinimum(1), 5);
  EXPECT_EQ(V->GetAxisMaximum(1), 19);
  P.Left()->GetGrid()->SetOrigin(50);
  EXPECT_EQ(V->GetAxisMaximum(1), 50);
  // Horizontal bars swap the dimensions; the base is still the vertical axis's origin.
  C->SetOrientation(TBarOrientation::boHorizontal);
  EXPECT_EQ(V->GetAxisMaximum(1), 9.5);
  EXPECT_EQ(V->GetAxisMinimum(0), 10);
  EXPECT_EQ(V->GetAxisMaximum(0), 50);
  // Stacked to 100 percent the numbers span 0..100.
  C->SetGroupStyle(TPXGroupStyle::gsStacked100);
  EXPECT_EQ(V->GetAxisMinimum(0), 0);
  EXPECT_EQ(V->GetAxisMaximum(0), 100);
}

TEST(BarChart, TenVerticalBarsStandOnTheirIndexes) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {});
  for (int I = 0; I < 10; ++I) C->GetValues()->Add(10);
  C->SetBarSizePct(60);
  P.Range(P.Bottom(), -0.5, 9.5);
  P.Range(P.Left(), 0, 100);
  const auto R = Rects(Record(C, TRect(0, 0, 100, 100)));
  ASSERT_EQ(R.size(), 10u);
  // Value i covers i - 0.3 .. i + 0.3: pixels 10i + 2 .. 10i + 8.
  for (int I = 0; I < 10; ++I) EXPECT_EQ(R[I], TRect(10 * I + 2, 90, 10 * I + 8, 100)) << I;
  EXPECT_EQ(C->GetBarSize(), 6);
}

// One bar's rectangle (the second chart's when Second is given) on a 0..100 plot of 100 pixels,
// categories -0.5..0.5.
struct TRectCase {
  const char* Name;
  TBarOrientation Orientation;
  TPXGroupStyle Group;
  bool UseOrigin;
  double First, Second;  // numbers of value 0 of the first and the second chart (NaN: none)
  TRect Expected;
};

TEST(BarChart, BarRectanglesForBothOrientationsAndTheGroupStyles) {
  const double None = std::nan("");
  const TRectCase Cases[] = {
      // Vertical bars from the origin 50 (number 20: 20..50); without UseOrigin from 0.
      {"vertical origin", TBarOrientation::boVertical, TPXGroupStyle::gsNone, true, 20, None, {15, 50, 85, 80}},
      {"vertical no origin", TBarOrientation::boVertical, TPXGroupStyle::gsNone, false, 20, None, {15, 80, 85, 100}},
      // Horizontal bars without grouping span 0..number, whatever the origin.
      {"horizontal", TBarOrientation::boHorizontal, TPXGroupStyle::gsNone, true, 20, None, {0, 15, 20, 85}},
      // Stacked: the second chart from Max(first, origin) to the sum.
      {"stacked below origin", TBarOrientation::boVertical, TPXGroupStyle::gsStacked, true, 20, 10, {15, 50, 85, 70}},
      {"stacked above origin", TBarOrientation::boVertical, TPXGroupStyle::gsStacked, true, 60, 10, {15, 30, 85, 40}},
      {"stacked horizontal", TBarOrientation::boHorizontal, TPXGroupStyle::gsStacked, false, 20, 10, {20, 15, 30, 85}},
      // Stacked to 100 percent: shares of the value axis 0..100 (first 30 of 40 = 75%).
      {"stacked 100", TBarOrientation::boVertical, TPXGroupStyle::gsStacked100, true, 30, 10, {15, 0, 85, 25}},
      {"stacked 100 horizontal", TBarOrientation::boHorizontal, TPXGroupStyle::gsStacked100, true, 30, 10,
       {75, 15, 100, 85}},
  };
  for (const TRectCase& T : Cases) {
    TBarPanel P;
    P.Left()->GetGrid()->SetOrigin(50);
    TPXBarChart* A = NewBars(P, {T.First});
    A->SetUseOrigin(T.UseOrigin);
    A->SetOrientation(T.Orientation);
    TPXBarChart* Last = A;
    if (!std::isnan(T.Second)) {
      TPXBarChart* B = NewBars(P, {T.Second});
      B->SetOrientation(T.Orientation);
      Last = B;
    }
    A->SetGroupStyle(T.Group);
    TPXChartAxis* Cat = T.Orientation == TBarOrientation::boVertical ? P.Bottom() : P.Left();
    P.Range(Cat, -0.5, 0.5);
    const auto R = Rects(Record(Last, TRect(0, 0, 100, 100)));
    ASSERT_EQ(R.size(), 1u) << T.Name;
    EXPECT_EQ(R[0], T.Expected) << T.Name;
  }
}

TEST(BarChart, ACategoryOfAHundredPercentStackWithTotalZeroDrawsAndHitsNothing) {
  TBarPanel P;
  TPXBarChart* A = NewBars(P, {0, 5});
  TPXBarChart* B = NewBars(P, {0, 5});
  A->SetGroupStyle(TPXGroupStyle::gsStacked100);
  B->SetBarSizePct(60);
  P.Range(P.Bottom(), -0.5, 1.5);
  const auto R = Rects(Record(B, TRect(0, 0, 100, 100)));
  ASSERT_EQ(R.size(), 1u);
  EXPECT_EQ(R[0], TRect(60, 0, 90, 50));
  P.Paint();
  // A click where the empty category's bar would stand selects nothing.
  B->Select(TRect(25, 99, 25, 99), TPXChartSelectionAction::saSelect);
  EXPECT_FALSE(B->GetValues()->GetItem(0)->GetSelected());
}

TEST(BarChart, DrawBarStyles) {
  struct TStyleCase {
    TBarChartStyle Style;
    const char* FirstCall;
  };
  const TStyleCase Cases[] = {
      {TBarChartStyle::brRectangle, "Rectangle"}, {TBarChartStyle::brEllipse, "Ellipse"},
      {TBarChartStyle::brImage, "Rectangle"},     {TBarChartStyle::brRoundRect, "RoundRect"},
      {TBarChartStyle::brTriangleUp, "Polygon"},  {TBarChartStyle::brTriangleDown, "Polygon"},
      {TBarChartStyle::brDiamond, "Polygon"},     {TBarChartStyle::brStar, "Polygon"},
      {TBarChartStyle::brCross, "Polygon"},       {TBarChartStyle::brGradient, "FillRect"},
      {TBarChartStyle::brArrow, "Polygon"},
  };
  for (const TStyleCase& T : Cases) {
    TBarPanel P;
    TPXBarChart* C = NewBars(P, {-20});
    C->SetBarStyle(T.Style);
    P.Range(P.Bottom(), -0.5, 0.5);
    P.Range(P.Left(), -50, 50);
    const auto Log = Record(C, TRect(0, 0, 100, 100));
    ASSERT_FALSE(Log.empty()) << static_cast<int>(T.Style);
    EXPECT_EQ(Log.front().Name, T.FirstCall) << static_cast<int>(T.Style);
    if (T.Style == TBarChartStyle::brArrow) {
      // The arrow's tip is on the bar's top edge (y 50) although the number is negative: the
      // head (as long as the bar is wide) is narrow at the top and wide further down.
      std::unique_ptr<TBitmap> Bmp(TBitmap::Create());
      Bmp->SetSize(100, 100);
      Bmp->GetCanvas()->SetAntialias(false);
      C->Draw(Bmp->GetCanvas(), TRect(0, 0, 100, 100));
      auto Ink = [&](int X, int Y) { return (Bmp->GetCanvas()->GetPixel(X, Y) & 0xFFFFFF) != 0xFFFFFF; };
      EXPECT_TRUE(Ink(50, 51));
      EXPECT_FALSE(Ink(40, 52));
      EXPECT_TRUE(Ink(40, 80));
      EXPECT_FALSE(Ink(50, 49));
    }
  }
  // A value with its own style draws it; ParentStyle back on gives the chart's again.
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {10});
  P.Range(P.Bottom(), -0.5, 0.5);
  C->GetValues()->GetItem(0)->SetStyle(TBarChartStyle::brEllipse);
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetParentStyle());
  EXPECT_EQ(Record(C, TRect(0, 0, 100, 100)).front().Name, "Ellipse");
  C->GetValues()->GetItem(0)->SetParentStyle(true);
  EXPECT_EQ(Record(C, TRect(0, 0, 100, 100)).front().Name, "Rectangle");
}

TEST(BarChart, CustomDrawingWithAShadowAndAVetoThatKeepsTheLabel) {
  TBarPanel P;
  P.Panel->GetChartShadow()->SetVisible(true);
  TPXBarChart* C = NewBars(P, {50});
  C->GetValues()->GetItem(0)->SetCaption("Fifty");
  C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coValueLabels});
  P.Range(P.Bottom(), -0.5, 0.5);
  std::vector<TRect> Calls;
  std::vector<TColor> Brushes;
  bool Veto = false;
  C->OnCustomDrawValue = [&](TObject*, TCanvas* Canvas, const TRect& R, TPXBarChartValue*, bool& DefaultDraw) {
    Calls.push_back(R);
    Brushes.push_back(Canvas->GetBrush()->GetColor());
    DefaultDraw = !Veto;
  };
  auto Log = Record(C, TRect(0, 0, 100, 100));
  // Shadow first (moved by the shadow size and the pen), in the shadow's brush, then the bar.
  ASSERT_EQ(Calls.size(), 2u);
  const TPXChartShadow* S = P.Panel->GetChartShadow();
  EXPECT_EQ(Brushes[0], S->GetBrush()->GetColor());
  EXPECT_EQ(Brushes[1], C->GetValues()->GetItem(0)->GetColor());
  EXPECT_EQ(Calls[0], OffsetRect(TRect(15, 50, 85, 100), S->GetSize(), S->GetSize()));
  EXPECT_EQ(Rects(Log).size(), 2u);
  // A veto suppresses both figures but not the label.
  Veto = true;
  Calls.clear();
  Log = Record(C, TRect(0, 0, 100, 100));
  EXPECT_EQ(Calls.size(), 2u);
  EXPECT_TRUE(Rects(Log).empty());
  bool Label = false;
  for (const TCanvasCall& Call : Log) Label = Label || Call.Text == "Fifty";
  EXPECT_TRUE(Label);
}

TEST(BarChart, ClicksSelectWithActionsZeroToTwo) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {50, 80});
  P.Range(P.Bottom(), -0.5, 1.5);
  P.Paint();
  TPXBarChartValue* V = C->GetValues()->GetItem(1);
  // Bar 1 covers x 215..385 and y 60..300 on the 400 x 300 plot.
  const TRect Inside(300, 200, 300, 200), Outside(300, 30, 300, 30);
  C->Select(Outside, TPXChartSelectionAction::saSelect);
  EXPECT_FALSE(V->GetSelected());
  C->Select(Inside, TPXChartSelectionAction::saSelect);
  EXPECT_TRUE(V->GetSelected());
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetSelected());
  C->Select(Inside, TPXChartSelectionAction::saClear);
  EXPECT_FALSE(V->GetSelected());
  C->Select(Inside, TPXChartSelectionAction::saToggle);
  EXPECT_TRUE(V->GetSelected());
  C->Select(Inside, TPXChartSelectionAction::saToggle);
  EXPECT_FALSE(V->GetSelected());
  // A drag rectangle that touches both bars selects both.
  C->Select(TRect(100, 250, 300, 280), TPXChartSelectionAction::saSelect);
  EXPECT_EQ(C->GetValues()->GetSelCount(), 2);
}

TEST(BarChart, ASortedZoomedWindowDrawsItsCategoriesOnly) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {});
  for (int I = 0; I < 10; ++I) C->GetValues()->Add(I + 1);
  P.Range(P.Bottom(), -0.5, 9.5);
  P.Bottom()->SetZoomMinimum(2.3);
  P.Bottom()->SetZoomMaximum(5.7);
  // Unsorted values are all visited, sorted ones only the zoomed categories 2..6.
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 10u);
  C->GetValues()->SetSorted(true);
  C->Changed();
  EXPECT_EQ(C->GetFirstIndex(), 2);
  EXPECT_EQ(C->GetLastIndex(), 6);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 5u);
}

TEST(BarChart, SettersClampAndOrientationTurnsTheGroup) {
  TBarPanel P;
  TPXBarChart* A = NewBars(P, {1});
  TPXBarChart* B = NewBars(P, {1});
  TPXBarChart* Other = NewBars(P, {1});
  Other->SetGroup(1);
  A->SetBarSizePct(0);
  EXPECT_EQ(A->GetBarSizePct(), 1);
  A->SetBarSizePct(101);
  EXPECT_EQ(A->GetBarSizePct(), 100);
  A->GetValues()->GetItem(0)->SetImageIndex(-7);
  EXPECT_EQ(A->GetValues()->GetItem(0)->GetImageIndex(), -1);
  // Without grouping only the chart turns; grouped, every bar chart of its group.
  A->SetOrientation(TBarOrientation::boHorizontal);
  EXPECT_EQ(B->GetOrientation(), TBarOrientation::boVertical);
  A->SetOrientation(TBarOrientation::boVertical);
  A->SetGroupStyle(TPXGroupStyle::gsStacked);
  B->SetOrientation(TBarOrientation::boHorizontal);
  EXPECT_EQ(A->GetOrientation(), TBarOrientation::boHorizontal);
  EXPECT_EQ(Other->GetOrientation(), TBarOrientation::boVertical);
  // Orientation and UseOrigin report a value change but keep the preview.
  A->SetPreview(true);
  A->SetUseOrigin(false);
  A->SetOrientation(TBarOrientation::boVertical);
  EXPECT_TRUE(A->GetPreview());
}

// Fault: horizontal bars on a fixed vertical range kept the window of the first draw, so new
// values were not drawn and after deletions the loops ran past the values.
TEST(BarChart, HorizontalBarsFollowChangesOnAFixedCategoryAxis) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {1, 2});
  C->SetOrientation(TBarOrientation::boHorizontal);
  P.Range(P.Left(), -0.5, 9.5);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 2u);
  for (int I = 0; I < 4; ++I) C->GetValues()->Add(5);
  EXPECT_EQ(C->GetLastIndex(), 5);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 6u);
  C->GetValues()->Delete(5);
  C->GetValues()->Delete(4);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 4u);
  P.Paint();
  C->Select(TRect(0, 0, 400, 300), TPXChartSelectionAction::saSelect);
  EXPECT_EQ(C->GetValues()->GetSelCount(), 4);
}

// Fault: the step was measured from the pixel of 0, which saturates far outside a zoomed window
// (10^5 bars on a date axis zoomed to ten): the bar size went wrong.
TEST(BarChart, TheStepIsMeasuredInsideAFarZoomedWindow) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  const double Start = EncodeDate(2020, 1, 1);
  C->GetValues()->BeginUpdate();
  for (int I = 0; I < 100000; ++I) C->GetValues()->Add(Start + I, 10);
  C->GetValues()->EndUpdate();
  P.Range(P.Bottom(), Start - 0.35, Start + 100000);
  P.Bottom()->SetZoomMinimum(Start + 50000 - 0.5);
  P.Bottom()->SetZoomMaximum(Start + 50009.5);
  const auto R = Rects(Record(C, TRect(0, 0, 1000, 100)));
  // Ten X units over 1000 pixels: 100 pixels a step, 70 a bar; one value beyond each side.
  EXPECT_EQ(C->GetBarSize(), 70);
  ASSERT_EQ(R.size(), 12u);
  EXPECT_EQ(R[1], TRect(15, 90, 85, 100));
}

// Fault: reading Style cleared ParentStyle, so a value with ParentStyle True and Style 3 read
// back with ParentStyle False.
TEST(BarChart, AFormFileReadsBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXBarChart* C = TPXBarChart::Create(Form.get());
  C->SetName("Bars");
  C->SetParent(Form.get());
  C->SetBarSizePct(55);
  C->SetBarStyle(TBarChartStyle::brArrow);
  C->SetOrientation(TBarOrientation::boHorizontal);
  C->SetUseOrigin(false);
  C->GetValues()->Add(3, "Three", -1, 2);
  TPXBarChartValue* V = C->GetValues()->Add(4);
  V->SetStyle(TBarChartStyle::brRoundRect);
  V->SetParentStyle(true);
  const String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B = dynamic_cast<TPXBarChart*>(Back->FindComponent("Bars"));
  ASSERT_TRUE(B);
  EXPECT_EQ(B->GetValues()->GetCount(), 2);
  EXPECT_TRUE(B->GetValues()->GetItem(1)->GetParentStyle());
  EXPECT_EQ(B->GetValues()->GetItem(1)->GetStyle(), TBarChartStyle::brRoundRect);
  EXPECT_EQ(B->GetValues()->GetItem(0)->GetImageIndex(), 2);
  EXPECT_EQ(B->GetBarStyle(), TBarChartStyle::brArrow);
  EXPECT_FALSE(B->GetPreview());
}

// Fault: freeing the chart released its image list through the setter, reporting a change of
// a chart half torn down.
TEST(BarChart, FreeingTheChartLetsTheImageListGoQuietly) {
  std::unique_ptr<TImageList> Images(TImageList::Create(nullptr));
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {1});
  C->SetImageList(Images.get());
  int Changes = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  delete C;
  EXPECT_EQ(Changes, 0);
  // The list no longer knows the chart: freeing it later is safe.
  Images.reset();
  // A list freed first clears the chart's reference.
  TPXBarChart* D = NewBars(P, {1});
  std::unique_ptr<TImageList> More(TImageList::Create(nullptr));
  D->SetImageList(More.get());
  More.reset();
  EXPECT_EQ(D->GetImageList(), nullptr);
}

TEST(BarChart, PreviewAndRegistry) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {});
  C->SetPreview(true);
  ASSERT_EQ(C->GetValues()->GetCount(), 5);
  EXPECT_EQ(C->GetValues()->GetItem(3)->GetCaption(), "Development");
  EXPECT_EQ(C->GetValues()->GetItem(3)->GetDefValue(), 4000);
  // The unit registers its five classes in order.
  const std::vector<std::string> Order = {"TPXBarChart", "TPXEQChart", "TPXSparseBarChart", "TPXHighLowAverageChart",
                                          "TPXCandleStickChart"};
  size_t Next = 0;
  for (TPXCustomChartClass Class : PXBarChartsClasses()) {
    while (Next < Order.size() && Order[Next] != Class->ClassName()) ++Next;
    ASSERT_LT(Next, Order.size()) << Class->ClassName();
    EXPECT_EQ(GetChartClass(Class->GetChartType()), Class);
    EXPECT_EQ(FindClass(Class->ClassName()), Class);
  }
  std::vector<std::string> Units;
  for (const TPackageUnit& U : PackageUnits) Units.push_back(U.Name);
  auto At = [&](const char* N) { return std::find(Units.begin(), Units.end(), N) - Units.begin(); };
  EXPECT_LT(At("PXCharts"), At("PXBarCharts"));
  EXPECT_LT(At("PXBarCharts"), static_cast<std::ptrdiff_t>(Units.size()));
}

// A selected value of the bar family: one pixel more pen with coSelectionPen, the selection colour
// on the brush with coSelectionColor; what an option leaves alone stays the value's own look
// (the candle's up or down brush, the EQ chart's top colour, the bar's colour).
TEST(BarFamily, SelectedValuesTakeTheSelectionLook) {
  struct TLook {
    TColor Brush;
    Integer PenWidth;
    bool operator==(const TLook&) const = default;
  };
  TBarPanel P;
  const std::vector<std::pair<const char*, TPXCustomChart*>> Charts = {
      {"bar", NewBars(P, {4})}, {"EQ", P.Add<TPXEQChart>()}, {"candle", P.Add<TPXCandleStickChart>()}};
  Charts[1].second->GetValues()->Add({40.0, 60.0});
  static_cast<TPXCandleStickChart*>(Charts[2].second)->GetValues()->Add(1, 10, 20, 25, 5);
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  const TChartOptions Both{TChartOption::coSelectionPen, TChartOption::coSelectionColor};
  for (const auto& [Name, C] : Charts) {
    SCOPED_TRACE(Name);
    C->SetSelectionColor(clFuchsia);
    C->SetOptions(C->GetOptions() - Both - TChartOptions{TChartOption::coValueColors});
    TPXChartValue* V = C->GetValues()->GetItem(0);
    auto Look = [&] {
      C->SetCanvasResources(Canvas.get(), V, true, true);
      return TLook{Canvas->GetBrush()->GetColor(), Canvas->GetPen()->GetWidth()};
    };
    const TLook Own = Look();
    ASSERT_NE(Own.Brush, clFuchsia);
    V->SetSelected(true);
    EXPECT_EQ(Look(), Own);
    C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coSelectionPen});
    EXPECT_EQ(Look(), (TLook{Own.Brush, Own.PenWidth + 1}));
    C->SetOptions(C->GetOptions() + Both);
    EXPECT_EQ(Look(), (TLook{clFuchsia, Own.PenWidth + 1}));
    C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coSelectionPen});
    EXPECT_EQ(Look(), (TLook{clFuchsia, Own.PenWidth}));
    V->SetSelected(false);
    EXPECT_EQ(Look(), Own);
  }
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

// The draw loop sets canvas resources only where two values differ and draws plain bars itself.
// The picture must equal drawing every value on its own, which a custom-draw handler that leaves
// the default drawing forces.
std::vector<TColor> Picture(TPXCustomChart* C, bool EachOnItsOwn) {
  auto* Bars = dynamic_cast<TPXCustomBarChart*>(C);
  Bars->OnCustomDrawValue = nullptr;
  if (EachOnItsOwn) Bars->OnCustomDrawValue = [](TObject*, TCanvas*, const TRect&, TPXBarChartValue*, bool&) {};
  std::unique_ptr<TBitmap> Bmp(TBitmap::Create());
  Bmp->SetSize(400, 300);
  C->Draw(Bmp->GetCanvas(), TRect(0, 0, 400, 300));
  std::vector<TColor> Pixels;
  for (Integer Y = 0; Y < 300; ++Y)
    for (Integer X = 0; X < 400; ++X) Pixels.push_back(Bmp->GetCanvas()->GetPixel(X, Y));
  return Pixels;
}

TEST(BarChart, SharedResourcesKeepThePixels) {
  // 3000 bars on 400 pixels: most are narrower than a pixel and draw nothing; values with a
  // style of their own (arrows) keep the loop from passing over runs of them.
  for (int Count : {300, 3000})
    for (bool Horizontal : {false, true})
      for (bool ValueColors : {false, true})
        for (bool Arrows : {false, true}) {
        TBarPanel P;
        auto* C = P.Add<TPXBarChart>();
        C->SetOrientation(Horizontal ? TBarOrientation::boHorizontal : TBarOrientation::boVertical);
        C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
        if (!ValueColors) C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueColors});
        const TColor Colors[] = {clRed, clRed, clBlue, clGreen};
        for (int I = 0; I < Count; ++I) {
          TPXBarChartValue* V = C->GetValues()->Add((I * 37) % 100 - 40, "", Colors[(I / 7) % 4]);
          if (I % 25 == 0) V->SetSelected(true);
          if (Arrows && I % 50 == 7) V->SetStyle(TBarChartStyle::brArrow);
        }
        P.Range(Horizontal ? P.Left() : P.Bottom(), -0.5, Count - 0.5);
        P.Range(Horizontal ? P.Bottom() : P.Left(), -50, 70);
        EXPECT_TRUE(Picture(C, false) == Picture(C, true)) << Count << Horizontal << ValueColors << Arrows;
      }
  // Candles switch between the up and the down look.
  TBarPanel P;
  auto* C = P.Add<TPXCandleStickChart>();
  double Close = 50;
  for (int I = 0; I < 300; ++I) {
    const double Open = Close;
    Close = Open + (I * 7) % 11 - 5;
    C->GetValues()->Add(I, Open, Close, std::max(Open, Close) + 2, std::min(Open, Close) - 2);
    if (I % 40 == 0) C->GetValues()->GetItem(I)->SetSelected(true);
  }
  P.Range(P.Bottom(), -1, 300);
  P.Range(P.Left(), 0, 120);
  EXPECT_TRUE(Picture(C, false) == Picture(C, true));
}

// Bars narrower than a pixel still reach a custom-draw handler, each with its whole height.
TEST(BarChart, ThinBarsReachTheCustomDrawHandlerWhole) {
  TBarPanel P;
  auto* C = P.Add<TPXBarChart>();
  for (int I = 0; I < 3000; ++I) C->GetValues()->Add(50);
  P.Range(P.Bottom(), -0.5, 2999.5);
  P.Range(P.Left(), 0, 100);
  int Calls = 0, Whole = 0;
  C->OnCustomDrawValue = [&](TObject*, TCanvas*, const TRect& R, TPXBarChartValue*, bool&) {
    ++Calls;
    Whole += R.Height() > 0;
  };
  P.Paint();
  EXPECT_EQ(Calls, 3000);
  EXPECT_EQ(Whole, 3000);
}

// The collection knows whether any value has a look of its own, through every way a value
// changes, joins or leaves.
TEST(BarChart, OwnLooksAreKnownAsValuesChangeJoinAndLeave) {
  TBarPanel P;
  TPXBarChartValues* V = NewBars(P, {1, 2, 3, 4})->GetValues();
  struct Step {
    const char* Name;
    std::function<void()> Do;
    bool Own;
  };
  const Step Steps[] = {
      {"plain values", [] {}, false},
      {"a style of its own", [&] { V->GetItem(1)->SetStyle(TBarChartStyle::brArrow); }, true},
      {"the chart's style again", [&] { V->GetItem(1)->SetParentStyle(true); }, false},
      {"an image", [&] { V->GetItem(2)->SetImageIndex(0); }, true},
      {"the value with the image deleted", [&] { V->Delete(2); }, false},
      {"an own style assigned to a second value",
       [&] {
         V->GetItem(V->GetCount() - 1)->SetStyle(TBarChartStyle::brEllipse);
         V->GetItem(0)->Assign(V->GetItem(V->GetCount() - 1));
       },
       true},
      {"one of the two deleted", [&] { V->Delete(V->GetCount() - 1); }, true},
      {"the other assigned a plain look", [&] { V->GetItem(0)->Assign(V->GetItem(1)); }, false},
      {"added with an image", [&] { V->Add(6, "", -1, 3); }, true},
      {"cleared", [&] { V->Clear(); }, false},
  };
  for (const Step& S : Steps) {
    S.Do();
    EXPECT_EQ(V->HasOwnLooks(), S.Own) << S.Name;
  }
}

// Category captions as the axis walks its labels from the top down: the index only goes down,
// to the last category not past the label's value.
TEST(BarChart, CategoryCaptionsFollowTheLabelWalk) {
  TBarPanel P;
  TPXBarChart* C = NewBars(P, {1, 2, 3, 4, 5});
  for (int I = 0; I < 5; ++I) C->GetValues()->GetItem(I)->SetCaption(String(1, char('A' + I)));
  struct Step {
    double Value;
    Integer Index;
    const char* Caption;
  };
  const Step Walk[] = {{9, 4, "E"},   {4, 4, "E"},  {3.5, 3, "D"},  {3.9, 3, "D"}, {0.2, 0, "A"},
                       {2, 0, "A"},   {-7, 0, "A"}, {NAN, 0, "A"}};
  Integer Index = 4;
  for (const Step& S : Walk) {
    EXPECT_EQ(C->GetAxisCaption(P.Bottom(), Index, S.Value), S.Caption) << S.Value;
    EXPECT_EQ(Index, S.Index) << S.Value;
  }
  Index = 3;
  EXPECT_EQ(C->GetAxisCaption(P.Bottom(), Index, -1e300), "A");
  EXPECT_EQ(Index, 0);
}

}  // namespace
}  // namespace pxtest
