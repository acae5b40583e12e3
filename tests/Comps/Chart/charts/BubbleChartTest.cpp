// The bubble chart: size order, radii for both size options, the size statistics and padding,
// labels, size clamps, zoom, the preview, streaming and registration.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "BarTestSupport.h"
#include "Comps/Chart/charts/PXBubbleCharts.h"

namespace pxtest {
namespace {

TPXBubbleChart* NewBubbles(TBarPanel& P) {
  auto* C = P.Add<TPXBubbleChart>();
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  return C;
}

TEST(BubbleChart, ValuesStayInSizeOrderAndTheSmallestIsDrawnLast) {
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  TPXBubbleChartValues* V = C->GetValues();
  V->Add(10, 10, 10);
  V->Add(50, 50, 30);
  V->Add(90, 90, 20);
  EXPECT_EQ(V->GetItem(0)->GetSize(), 30);
  EXPECT_EQ(V->GetItem(2)->GetSize(), 10);
  V->GetItem(2)->SetSize(40);
  EXPECT_EQ(V->GetItem(0)->GetSize(), 40);
  const auto Drawn = Rects(Record(C), "Ellipse");
  ASSERT_EQ(Drawn.size(), 3u);
  // Last drawn: the value at (90, 90), now the smallest.
  EXPECT_LT(Drawn[2].Width(), Drawn[0].Width());
  EXPECT_GT(Drawn[2].Left, 80);
}

TEST(BubbleChart, RadiiForBothSizeOptions) {
  // Sizes 0, 50, 100 on axes 0..100 over 1000 pixels: radii from 0.05 * 100 / 4 to 0.25 * 100 / 4.
  struct TCase {
    TSizeOption Option;
    double Size;
    Integer Width;
  };
  const TCase Cases[] = {
      {TSizeOption::szDiameter, 100, 125}, {TSizeOption::szDiameter, 50, 75}, {TSizeOption::szDiameter, 0, 25},
      {TSizeOption::szArea, 100, 125},     {TSizeOption::szArea, 50, 96},     {TSizeOption::szArea, 0, 25},
  };
  for (const TCase& T : Cases) {
    TBarPanel P;
    TPXBubbleChart* C = NewBubbles(P);
    C->SetSizeOption(T.Option);
    for (double S : {0.0, 50.0, 100.0}) C->GetValues()->Add(50, 50, S);
    TPXBubbleChartValue* V = nullptr;
    for (TPXBubbleChartValue* X : *C->GetValues())
      if (X->GetSize() == T.Size) V = X;
    ASSERT_TRUE(V);
    // The radius in axis units, and the drawn width in pixels (10 a unit).
    EXPECT_NEAR(C->BubbleRadius(V) * 20, T.Width, 1) << static_cast<int>(T.Option) << " " << T.Size;
    const TRect Drawn = Rects(Record(C, TRect(0, 0, 1000, 1000)), "Ellipse")[V->GetIndex()];
    EXPECT_NEAR(Drawn.Width(), T.Width, 1) << static_cast<int>(T.Option) << " " << T.Size;
  }
  // Equal sizes all draw at the largest bubble.
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  C->GetValues()->Add(50, 50, 7);
  C->GetValues()->Add(20, 20, 7);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 1000, 1000)), "Ellipse"),
            (std::vector<TRect>{TRect(438, 437, 563, 562), TRect(138, 737, 263, 862)}));
  // Radius of a value: sqrt(Size / pi) by area, Size / 2 by diameter.
  TPXBubbleChartValue* V = C->GetValues()->GetItem(0);
  V->SetSize(10);
  EXPECT_DOUBLE_EQ(V->GetRadius(), std::sqrt(10 / 3.141592653589793));
  C->SetSizeOption(TSizeOption::szDiameter);
  EXPECT_EQ(V->GetRadius(), 5);
}

TEST(BubbleChart, SizeStatisticsAndPaddingAlikeRebuiltOrFolded) {
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  TPXBubbleChartValues* V = C->GetValues();
  V->Add(0.0, 0.0, 10.0);
  V->GetMaxValue(0);  // fresh, so the next Adds fold in
  V->Add(100, 50, -40);
  V->Add(40, 20, 20);
  auto Extents = [&] {
    return std::vector<double>{V->GetMinValue(0), V->GetMaxValue(0), V->GetMinValue(1), V->GetMaxValue(1),
                               V->GetMinValue(2), V->GetMaxValue(2)};
  };
  // Padded by 0.25 * min(100, 50) / 2; a hidden negative size counts 0.
  const std::vector<double> Folded = Extents();
  EXPECT_EQ(Folded, (std::vector<double>{-6.25, 106.25, -6.25, 56.25, 0, 20}));
  V->InvalidateMetaData();
  EXPECT_EQ(Extents(), Folded);
  // A parameterless Add goes past the values, not past the padding.
  TPXBubbleChartValue* Next = V->Add();
  EXPECT_EQ(Next->GetX(), 101);
  V->Delete(Next->GetIndex());
  // Fault: these two changed the statistics and padding without marking them stale.
  C->SetNegativeSizeVisible(true);
  EXPECT_EQ(V->GetMaxValue(2), 40);
  C->SetMaxBubbleSize(0.5);
  EXPECT_EQ(V->GetMaxValue(0), 112.5);
  // A negative size is not drawn while hidden.
  C->SetNegativeSizeVisible(false);
  EXPECT_EQ(Rects(Record(C), "Ellipse").size(), 2u);
}

TEST(BubbleChart, SizeClampsAndTheirOrderInAFormFile) {
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  C->SetMinBubbleSize(0.005f);
  EXPECT_FLOAT_EQ(C->GetMinBubbleSize(), 0.01f);
  C->SetMinBubbleSize(0.4f);
  EXPECT_FLOAT_EQ(C->GetMinBubbleSize(), 0.25f);
  C->SetMaxBubbleSize(20);
  EXPECT_FLOAT_EQ(C->GetMaxBubbleSize(), 10);
  C->SetMaxBubbleSize(0.1f);
  EXPECT_FLOAT_EQ(C->GetMaxBubbleSize(), 0.25f);
  // Fault: Min was clamped to the stored Max while read, before Max was read: Min 0.3 with
  // Max 0.5 read back as 0.25.
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  auto* B = TPXBubbleChart::Create(Form.get());
  B->SetName("Bubbles");
  B->SetParent(Form.get());
  B->SetMaxBubbleSize(0.5f);
  B->SetMinBubbleSize(0.3f);
  B->GetValues()->Add(1, 2, 3, "one");
  B->SetAlignment(T2DTextAlignment::txBottomRight);
  B->SetSizeOption(TSizeOption::szDiameter);
  B->SetStyle(TPXShapeStyle::ssDiamond);
  const String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* R = dynamic_cast<TPXBubbleChart*>(Back->FindComponent("Bubbles"));
  ASSERT_TRUE(R);
  EXPECT_FLOAT_EQ(R->GetMinBubbleSize(), 0.3f);
  EXPECT_FLOAT_EQ(R->GetMaxBubbleSize(), 0.5f);
  EXPECT_EQ(R->GetSizeOption(), TSizeOption::szDiameter);
  EXPECT_EQ(R->GetValues()->GetItem(0)->GetSize(), 3);
  // A file with Min above Max gets Min = Max once loaded.
  String Crossed = Text;
  Crossed.replace(Crossed.find("MinBubbleSize = 0.3"), 19, "MinBubbleSize = 0.7");
  auto Fixed = ReadBack(Crossed);
  EXPECT_FLOAT_EQ(dynamic_cast<TPXBubbleChart*>(Fixed->FindComponent("Bubbles"))->GetMinBubbleSize(), 0.5f);
}

// Fault: the bubble rectangle came with Top below Bottom, so the label's height was negative and
// top or bottom placements put the text outside the bubble.
TEST(BubbleChart, LabelsStandInTheBubbleByAlignment) {
  struct TCase {
    T2DTextAlignment Align;
    bool Top, Bottom;  // text at the top or bottom edge of the bubble
  };
  const TCase Cases[] = {{T2DTextAlignment::txTopCenter, true, false},
                         {T2DTextAlignment::txCenter, false, false},
                         {T2DTextAlignment::txBottomRight, false, true}};
  for (const TCase& T : Cases) {
    TBarPanel P;
    auto* C = P.Add<TPXBubbleChart>();
    C->GetValues()->Add(50, 50, 10, "Label");
    C->SetAlignment(T.Align);
    const auto Log = Record(C, TRect(0, 0, 1000, 1000));
    const auto Ellipses = Rects(Log, "Ellipse");
    ASSERT_EQ(Ellipses.size(), 1u);
    const TRect B = Ellipses[0];
    Integer TextY = -1;
    for (const TCanvasCall& Call : Log)
      if (Call.Text == "Label" && Call.Args.size() >= 2) TextY = Call.Args[1];
    ASSERT_GE(TextY, 0) << static_cast<int>(T.Align);
    EXPECT_GE(TextY, B.Top) << static_cast<int>(T.Align);
    EXPECT_LT(TextY, B.Bottom) << static_cast<int>(T.Align);
    if (T.Top) {
      EXPECT_LT(TextY, B.Top + 5);
    } else if (T.Bottom) {
      EXPECT_GT(TextY, B.Bottom - 25);
    } else {
      EXPECT_NEAR(TextY, (B.Top + B.Bottom) / 2 - 6, 4);
    }
  }
}

// Fault: sorted by size, bubbles inherited the X walk of the zoomed window, so few were drawn.
TEST(BubbleChart, EveryBubbleIsDrawnAndHitWhateverTheZoom) {
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  for (int I = 0; I < 10; ++I) C->GetValues()->Add(I * 10, 50, 10 + I);
  P.Bottom()->SetZoomMinimum(60);
  P.Bottom()->SetZoomMaximum(95);
  EXPECT_EQ(C->GetFirstIndex(), 0);
  EXPECT_EQ(C->GetLastIndex(), 9);
  EXPECT_EQ(Rects(Record(C), "Ellipse").size(), 10u);
  P.Paint();
  C->Select(P.Plot(), TPXChartSelectionAction::saSelect);
  EXPECT_EQ(C->GetValues()->GetSelCount(), 4);  // X 60, 70, 80, 90 lie in the window
}

TEST(BubbleChart, PreviewAndRegistry) {
  TBarPanel P;
  TPXBubbleChart* C = NewBubbles(P);
  C->SetPreview(true);
  ASSERT_EQ(C->GetValues()->GetCount(), 10);
  EXPECT_EQ(C->GetValues()->GetItem(0)->GetSize(), 87);
  EXPECT_EQ(C->GetValues()->GetItem(9)->GetSize(), 31);
  EXPECT_EQ(GetChartClass(TPXChartType::ctBubble), TPXBubbleChart::StaticClass());
  std::vector<std::string> Units;
  for (const TPackageUnit& U : PackageUnits) Units.push_back(U.Name);
  auto At = [&](const char* N) { return std::find(Units.begin(), Units.end(), N) - Units.begin(); };
  EXPECT_EQ(At("PXBubbleCharts"), At("PXBarCharts") + 1);
  // The bar unit's five classes come before the bubble chart in the registry.
  const auto Listed = RegisteredChartClasses();
  auto Pos = [&](TClass K) { return std::find(Listed.begin(), Listed.end(), K) - Listed.begin(); };
  EXPECT_LT(Pos(TPXCandleStickChart::StaticClass()), Pos(TPXBubbleChart::StaticClass()));
  EXPECT_LT(Pos(TPXBarChart::StaticClass()), Pos(TPXEQChart::StaticClass()));
}

}  // namespace
}  // namespace pxtest
