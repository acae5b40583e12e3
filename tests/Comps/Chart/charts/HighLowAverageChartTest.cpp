// The high-low-average chart: the numbers kept in order, the Add overloads, the statistics and
// extents, the three styles in pixels, the preview and streaming.
#include <gtest/gtest.h>

#include "BarTestSupport.h"

namespace pxtest {
namespace {

struct TNumbers {
  double X, Average, High, Low;
  bool operator==(const TNumbers&) const = default;
};
TNumbers Numbers(TPXHighLowAverageChartValue* V) { return {V->GetX(), V->GetAverage(), V->GetHigh(), V->GetLow()}; }

TEST(HighLowAverageChart, SettersPushAndAddOverloadsKeepLowAverageHighInOrder) {
  TBarPanel P;
  auto* C = P.Add<TPXHighLowAverageChart>();
  TPXHighLowAverageChartValues* V = C->GetValues();
  // (X, High 1, Low 5): the average 3 lifts High and lowers Low to it.
  EXPECT_EQ(Numbers(V->Add(2, 1, 5)), (TNumbers{2, 3, 3, 3}));
  EXPECT_EQ(Numbers(V->Add(4, 6, 10, 2)), (TNumbers{4, 6, 10, 2}));
  EXPECT_EQ(Numbers(V->Add(3, 12, 10, 2)), (TNumbers{3, 12, 12, 2}));
  EXPECT_EQ(Numbers(V->Add(7.5)), (TNumbers{5, 7.5, 7.5, 7.5}));
  EXPECT_EQ(Numbers(V->Add()), (TNumbers{6, 0, 0, 0}));
  TPXHighLowAverageChartValue* A = V->GetItem(2);  // X 4: 6, 10, 2
  A->SetHigh(4);
  EXPECT_EQ(Numbers(A), (TNumbers{4, 4, 4, 2}));
  A->SetLow(8);
  EXPECT_EQ(Numbers(A), (TNumbers{4, 8, 8, 8}));
  A->SetAverage(-1);
  EXPECT_EQ(Numbers(A), (TNumbers{4, -1, 8, -1}));
}

TEST(HighLowAverageChart, StatisticsSpanTheRangesAndTheSettersMarkThemStale) {
  TBarPanel P;
  auto* C = P.Add<TPXHighLowAverageChart>();
  TPXHighLowAverageChartValues* V = C->GetValues();
  V->Add(1, 5.5, 6, 5);
  V->GetMaxValue(1);  // fresh, so the next Add folds in
  V->Add(2, 5, 10, 0);
  EXPECT_EQ(V->GetAxisMinimum(1), 0);
  EXPECT_EQ(V->GetAxisMaximum(1), 10);
  V->InvalidateMetaData();
  EXPECT_EQ(V->GetAxisMinimum(1), 0);
  EXPECT_EQ(V->GetAxisMaximum(1), 10);
  // No origin in the value extents; X with half a bar.
  P.Left()->GetGrid()->SetOrigin(-50);
  EXPECT_EQ(V->GetAxisMinimum(1), 0);
  EXPECT_DOUBLE_EQ(V->GetAxisMaximum(0), 2.35);
  V->GetItem(1)->SetHigh(20);
  EXPECT_EQ(V->GetAxisMaximum(1), 20);
  // Fault: stacked to 100 percent every extent was 0; spans do not stack.
  C->SetGroupStyle(TPXGroupStyle::gsStacked100);
  EXPECT_EQ(V->GetAxisMaximum(1), 20);
  EXPECT_DOUBLE_EQ(V->GetAxisMinimum(0), 0.65);
}

// One value X 0, Low 20, Average 40, High 80 on a 100 x 100 plot (X -1..1, numbers 0..100),
// drawn in white with a black pen and brush colour red; the pixels per style.
TEST(HighLowAverageChart, StylesInPixels) {
  struct TCase {
    THighLowAverageStyle Style;
    std::vector<TPoint> Ink, Blank;
  };
  const TCase Cases[] = {
      // A bar from y 20 to 80 and average ticks outside it at y 60.
      {THighLowAverageStyle::hlBar, {{50, 40}, {37, 60}, {63, 60}}, {{33, 60}, {67, 60}}},
      // A line at x 50 and a mark across the bar, sticking out by the tick.
      {THighLowAverageStyle::hlLine, {{50, 30}, {36, 60}, {45, 60}, {62, 60}}, {{45, 40}, {45, 21}, {33, 60}, {66, 60}}},
      // Plus caps at High and Low.
      {THighLowAverageStyle::hlLineCaps, {{50, 30}, {45, 20}, {45, 80}}, {{45, 40}}},
      // Nothing for the value.
      {static_cast<THighLowAverageStyle>(3), {}, {{50, 40}, {50, 60}}},
  };
  for (const TCase& T : Cases) {
    auto* Bmp = TBitmap::Create();
    std::unique_ptr<TBitmap> Own(Bmp);
    Bmp->SetSize(100, 100);
    Bmp->GetCanvas()->SetAntialias(false);
    TBarPanel P;
    auto* C = P.Add<TPXHighLowAverageChart>();
    C->GetValues()->Add(0, 40, 80, 20, "", clRed);
    C->SetBarSizePct(30);
    C->SetStyle(T.Style);
    P.Range(P.Bottom(), -1, 1);
    C->Draw(Bmp->GetCanvas(), TRect(0, 0, 100, 100));
    for (TPoint Pt : T.Ink)
      EXPECT_NE(Bmp->GetCanvas()->GetPixel(Pt.X, Pt.Y) & 0xFFFFFF, 0xFFFFFFu)
          << static_cast<int>(T.Style) << " at " << Pt.X << "," << Pt.Y;
    for (TPoint Pt : T.Blank)
      EXPECT_EQ(Bmp->GetCanvas()->GetPixel(Pt.X, Pt.Y) & 0xFFFFFF, 0xFFFFFFu)
          << static_cast<int>(T.Style) << " at " << Pt.X << "," << Pt.Y;
  }
}

TEST(HighLowAverageChart, AverageMarkAndCustomDrawing) {
  TBarPanel P;
  auto* C = P.Add<TPXHighLowAverageChart>();
  C->GetValues()->Add(0, 50, 50, 50);
  P.Range(P.Bottom(), -1, 1);
  C->SetAverageLinePct(0);
  EXPECT_EQ(C->GetAverageLinePct(), 1);
  int Custom = 0;
  C->OnCustomDrawValue = [&](TObject*, TCanvas*, const TRect&, TPXBarChartValue*, bool&) { ++Custom; };
  // High = Low: the mark stands at the span's top; the tick is at least 2 pixels.
  auto Log = Record(C, TRect(0, 0, 100, 100));
  EXPECT_EQ(Custom, 1);
  std::vector<std::vector<Integer>> Moves;
  for (const TCanvasCall& Call : Log)
    if (Call.Name == "MoveTo") Moves.push_back(Call.Args);
  ASSERT_EQ(Moves.size(), 2u);
  EXPECT_EQ(Moves[0], (std::vector<Integer>{33 - 2, 50}));
  // The custom-draw event belongs to style 0 only.
  C->SetStyle(THighLowAverageStyle::hlLineCaps);
  Record(C, TRect(0, 0, 100, 100));
  EXPECT_EQ(Custom, 1);
  EXPECT_FALSE(C->WantsCaptions(P.Bottom()));
}

TEST(HighLowAverageChart, PreviewAndFormFile) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  auto* C = TPXHighLowAverageChart::Create(Form.get());
  C->SetName("HLA");
  C->SetParent(Form.get());
  C->SetPreview(true);
  TPXHighLowAverageChartValues* V = C->GetValues();
  ASSERT_EQ(V->GetCount(), 10);
  const int Days[] = {1, 2, 5, 6, 7, 8, 9, 12, 13, 14};
  for (int I = 0; I < 10; ++I) EXPECT_EQ(V->GetItem(I)->GetX(), EncodeDate(2014, 10, Days[I])) << I;
  EXPECT_EQ(V->GetItem(0)->GetAverage(), 350);
  EXPECT_TRUE(V->GetIsDateTime());
  // Preview values are not streamed; real ones read back.
  EXPECT_EQ(ReadBack(WriteComponentToText(Form.get()))->FindComponent("HLA") != nullptr, true);
  V->Clear();
  V->Add(1, 5, 9, 2, "one");
  V->Add(2, 4, 4, 4);
  C->SetStyle(THighLowAverageStyle::hlLine);
  C->SetAverageLinePct(44);
  const String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B = dynamic_cast<TPXHighLowAverageChart*>(Back->FindComponent("HLA"));
  ASSERT_TRUE(B);
  EXPECT_EQ(Numbers(B->GetValues()->GetItem(0)), (TNumbers{1, 5, 9, 2}));
  EXPECT_EQ(B->GetAverageLinePct(), 44);
}

}  // namespace
}  // namespace pxtest
