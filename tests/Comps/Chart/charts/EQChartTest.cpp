// The EQ chart: value and peak, segments and their colours, spacing, the single-segment style,
// the peak mark, extents, the preview and streaming.
#include <gtest/gtest.h>

#include "BarTestSupport.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Rtl/Math.h"
#include "Platform/Vcl/Graphics.h"

namespace pxtest {
namespace {

// An EQ chart of one value on a 100 x 100 plot: categories -0.5..0.5, scale 0..100; without
// per-value colours, so the bars step towards MaxColor.
TPXEQChart* OneBar(TBarPanel& P, double Value, double High = -1) {
  auto* C = P.Add<TPXEQChart>();
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueColors});
  C->GetValues()->Add(Value, High < 0 ? Value : High);
  P.Range(P.Bottom(), -0.5, 0.5);
  return C;
}

// The segments drawn (FillRect calls before the peak mark) with their brush colours.
std::vector<TCanvasCall> Segments(TPXEQChart* C) {
  auto Log = Calls(Record(C), "FillRect");
  if (C->GetEQOptions().Contains(TEQOption::eoPeakMark) && !Log.empty()) Log.pop_back();
  return Log;
}

TEST(EQChart, ValueAndPeakStayInStep) {
  TBarPanel P;
  auto* C = P.Add<TPXEQChart>();
  TPXEQChartValue* V = C->GetValues()->Add(40, 20);  // taken as given
  EXPECT_EQ(V->GetHigh(), 20);
  V->SetDefValue(50);
  EXPECT_EQ(V->GetHigh(), 50);
  V->SetDefValue(30);
  EXPECT_EQ(V->GetHigh(), 50);
  V->SetHigh(10);
  EXPECT_EQ(V->GetDefValue(), 10);
  V->SetDefValue(25);
  C->GetValues()->ResetHigh();
  EXPECT_EQ(V->GetHigh(), 25);
  // The axes: categories by index, values on the fixed scale whatever the numbers.
  C->GetValues()->Add(500);
  EXPECT_EQ(C->GetValues()->GetAxisMinimum(0), -0.5);
  EXPECT_EQ(C->GetValues()->GetAxisMaximum(0), 1.5);
  EXPECT_EQ(C->GetValues()->GetAxisMaximum(1), 100);
  C->SetMin(-20);
  EXPECT_EQ(C->GetValues()->GetAxisMinimum(1), -20);
  C->SetOrientation(TBarOrientation::boHorizontal);
  EXPECT_EQ(C->GetValues()->GetAxisMaximum(1), 1.5);
  EXPECT_EQ(C->GetValues()->GetAxisMaximum(0), 100);
  // Setters keep Min <= Max and clamp.
  C->SetMax(-30);
  EXPECT_EQ(C->GetMin(), -30);
  C->SetMin(10);
  EXPECT_EQ(C->GetMax(), 10);
  C->SetSubdivisions(0);
  EXPECT_EQ(C->GetSubdivisions(), 1);
  C->SetSpacing(-4);
  EXPECT_EQ(C->GetSpacing(), 0);
}

TEST(EQChart, SegmentColoursStepFromMinColor) {
  TBarPanel P;
  TPXEQChart* C = OneBar(P, 100);
  const auto S = Segments(C);
  ASSERT_EQ(S.size(), 20u);
  // 12 less red and 12 more green a segment: the 20th is 0x00E41B, not MaxColor.
  EXPECT_EQ(S[0].BrushColor, 0x0000FF);
  EXPECT_EQ(S[1].BrushColor, 0x000CF3);
  EXPECT_EQ(S[19].BrushColor, 0x00E41B);
  // Fault: the steps did byte arithmetic on system colours; they start from the RGB.
  C->SetMinColor(clBtnFace);
  const auto T = Segments(C);
  EXPECT_EQ(T[0].BrushColor, ColorToDrawRGB(clBtnFace));
  EXPECT_EQ(T[1].BrushColor, 0xE4F0E4);
  // Without colour steps every segment takes the bar's brush (MaxColor without value colours).
  C->SetEQOptions(TEQOptions{TEQOption::eoPeakMark});
  for (const TCanvasCall& Seg : Segments(C)) EXPECT_EQ(Seg.BrushColor, 0x00FF00);
}

TEST(EQChart, SegmentsSpacingAndStyles) {
  struct TCase {
    const char* Name;
    TEQChartStyle Style;
    Integer Spacing;
    bool Clip;
    double Value;
    std::vector<TRect> Expected;  // with 4 segments of 25
  };
  const TCase Cases[] = {
      // Spacing 10: each segment 22.5 of 25 units; the first one at least, below Min too.
      {"spacing 10", TEQChartStyle::eqSegmented, 10, false, 30, {{3, 77, 98, 100}, {3, 52, 98, 75}}},
      {"below min", TEQChartStyle::eqSegmented, 10, false, -5, {{3, 77, 98, 100}}},
      // Spacing 0: an end that meets the next start is pulled back a pixel.
      {"spacing 0", TEQChartStyle::eqSegmented, 0, false, 30, {{3, 76, 98, 100}, {3, 51, 98, 75}}},
      // Clipping cuts the last segment at the value.
      {"clipped", TEQChartStyle::eqSegmented, 0, true, 30, {{3, 76, 98, 100}, {3, 70, 98, 75}}},
      {"at max", TEQChartStyle::eqSegmented, 0, false, 100, {{3, 76, 98, 100}, {3, 51, 98, 75}, {3, 26, 98, 50},
                                                            {3, 1, 98, 25}}},
      // One segment, the one holding the value; none at Max.
      {"single", TEQChartStyle::eqSingleSegment, 0, false, 60, {{3, 26, 98, 50}}},
      {"single at max", TEQChartStyle::eqSingleSegment, 0, false, 100, {}},
  };
  for (const TCase& T : Cases) {
    TBarPanel P;
    TPXEQChart* C = OneBar(P, T.Value);
    C->SetSubdivisions(4);
    C->SetStyle(T.Style);
    C->SetSpacing(T.Spacing);
    TEQOptions O{TEQOption::eoColorSteps};
    if (T.Clip) O.Include(TEQOption::eoClipLastSegment);
    C->SetEQOptions(O);
    std::vector<TRect> Got;
    for (const TCanvasCall& Seg : Segments(C)) Got.push_back(TRect(Seg.Args[0], Seg.Args[1], Seg.Args[2], Seg.Args[3]));
    EXPECT_EQ(Got, T.Expected) << T.Name;
  }
}

TEST(EQChart, PeakMarkAndEmptyScale) {
  TBarPanel P;
  TPXEQChart* C = OneBar(P, 30, 70);
  auto Fills = Calls(Record(C), "FillRect");
  ASSERT_FALSE(Fills.empty());
  // One pixel across the bar at the peak, coloured 70% of the way from MinColor.
  EXPECT_EQ(Fills.back().Args, (std::vector<Integer>{3, 30, 98, 31}));
  EXPECT_EQ(Fills.back().BrushColor, InterpolateColor(0x0000FF, C->GetColor(), 0.7));
  // Max = Min lights nothing and marks nothing.
  C->SetMax(0);
  EXPECT_TRUE(Calls(Record(C), "FillRect").empty());
}

TEST(EQChart, TheShadowHasNoColourSteps) {
  TBarPanel P;
  P.Panel->GetChartShadow()->SetVisible(true);
  TPXEQChart* C = OneBar(P, 5);
  C->SetSubdivisions(10);
  const auto Fills = Calls(Record(C), "FillRect");
  // Shadow: one segment in the shadow's brush; then the bar's segment in MinColor.
  ASSERT_GE(Fills.size(), 2u);
  EXPECT_EQ(Fills[0].BrushColor, ColorToDrawRGB(P.Panel->GetChartShadow()->GetBrush()->GetColor()));
  EXPECT_EQ(Fills[1].BrushColor, 0x0000FF);
  EXPECT_EQ(C->GetEQOptions(), (TEQOptions{TEQOption::eoColorSteps, TEQOption::eoPeakMark}));
}

TEST(EQChart, PreviewAndFormFile) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  auto* C = TPXEQChart::Create(Form.get());
  C->SetName("EQ");
  C->SetParent(Form.get());
  SetRandSeed(7);
  C->SetPreview(true);
  ASSERT_EQ(C->GetValues()->GetCount(), 7);
  SetRandSeed(7);
  for (int I = 0; I < 7; ++I) EXPECT_EQ(C->GetValues()->GetItem(I)->GetDefValue(), Random(100)) << I;
  // The creation values (BarSizePct 95, Max 100, ...) are not written.
  String Text = WriteComponentToText(Form.get());
  for (const char* Name : {"BarSizePct", "Max", "Min", "Subdivisions", "Values.Items"})
    EXPECT_EQ(Text.find(std::string("    ") + Name + " ="), std::string::npos) << Name;
  C->GetValues()->Clear();
  C->GetValues()->Add(60, 30);  // a peak below the value reads back as written
  C->SetStyle(TEQChartStyle::eqSingleSegment);
  C->SetMax(250);
  C->SetEQOptions(TEQOptions{TEQOption::eoClipLastSegment});
  Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B = dynamic_cast<TPXEQChart*>(Back->FindComponent("EQ"));
  ASSERT_TRUE(B);
  EXPECT_EQ(B->GetValues()->GetItem(0)->GetDefValue(), 60);
  EXPECT_EQ(B->GetValues()->GetItem(0)->GetHigh(), 30);
  EXPECT_EQ(B->GetMax(), 250);
  EXPECT_EQ(B->GetBarSizePct(), 95);
}

}  // namespace
}  // namespace pxtest

namespace pxtest {
namespace {

TEST(EQChart, ASingleSegmentBarIsHitOnItsLitSegmentOnly) {
  TBarPanel P;
  auto* C = P.Add<TPXEQChart>();
  C->GetValues()->Add(60);
  C->SetSubdivisions(4);
  C->SetStyle(TEQChartStyle::eqSingleSegment);
  P.Range(P.Bottom(), -0.5, 0.5);
  P.Paint();
  // The lit segment starts at 50 and is a quarter of the plot high.
  const TRect Plot = P.Plot();
  const TRect Hit = C->GetBarRect(Plot, C->GetValues()->GetItem(0));
  EXPECT_EQ(Hit.Bottom, P.Left()->AxisToPixel(50.0, Plot));
  EXPECT_EQ(Hit.Height(), Plot.Height() / 4);
  const Integer X = (Hit.Left + Hit.Right) / 2;
  // Inside the bar from the base, below the lit segment: no hit.
  C->Select(TRect(X, Hit.Bottom + 20, X, Hit.Bottom + 20), TPXChartSelectionAction::saSelect);
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetSelected());
  C->Select(TRect(X, Hit.Top + 5, X, Hit.Top + 5), TPXChartSelectionAction::saSelect);
  EXPECT_TRUE(C->GetValues()->GetItem(0)->GetSelected());
}

}  // namespace
}  // namespace pxtest
