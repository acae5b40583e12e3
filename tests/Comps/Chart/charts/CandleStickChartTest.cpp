// The candlestick chart: prices kept inside High..Low, the Add overloads, candles of styles 0..7
// as drawn, the up and down looks, custom drawing, the preview and streaming.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "BarTestSupport.h"
#include "Comps/Chart/panel/PXChartShadow.h"

namespace pxtest {
namespace {

struct TPrices {
  double X, Average, High, Low, Close, Open;
  bool operator==(const TPrices&) const = default;
};
TPrices Prices(TPXCandleStickChartValue* V) {
  return {V->GetX(), V->GetAverage(), V->GetHigh(), V->GetLow(), V->GetClose(), V->GetOpen()};
}

TEST(CandleStickChart, PricesWidenTheRangeAndTheAddOverloads) {
  TBarPanel P;
  auto* C = P.Add<TPXCandleStickChart>();
  TPXCandleStickChartValues* V = C->GetValues();
  // One price on an empty collection: every price is it.
  EXPECT_EQ(Prices(V->Add(7.0)), (TPrices{1, 7, 7, 7, 7, 7}));
  // Four prices: the open is the last close, and High and Low widen to it.
  EXPECT_EQ(Prices(V->Add(2, 9, 12, 8)), (TPrices{2, 10, 12, 7, 9, 7}));
  // One price on a filled collection: the four-price Add with High = Low = the close.
  EXPECT_EQ(Prices(V->Add(4.0)), (TPrices{3, 4, 9, 4, 4, 9}));
  // Six prices: Open above High lifts High; the average is taken as given.
  EXPECT_EQ(Prices(V->Add(5, 30, 20, 25, 10, 99)), (TPrices{5, 99, 30, 10, 20, 30}));
  EXPECT_EQ(Prices(V->Add(6, 1, 2, 3, 0)), (TPrices{6, 1.5, 3, 0, 2, 1}));
  TPXCandleStickChartValue* A = V->GetItem(4);
  A->SetClose(40);
  EXPECT_EQ(A->GetHigh(), 40);
  A->SetClose(15);
  EXPECT_EQ(A->GetHigh(), 40);
  A->SetOpen(-5);
  EXPECT_EQ(A->GetLow(), -5);
  // The setters mark the statistics stale: the value axis follows.
  EXPECT_EQ(V->GetAxisMinimum(1), -5);
  EXPECT_EQ(V->GetAxisMaximum(1), 40);
}

// A candle on a 100 x 100 plot, X -1..1 (bar 40..60), prices 0..100: High 80 (y 20), Low 20
// (y 80); the drawing calls per style.
TEST(CandleStickChart, CandlesOfEveryStyle) {
  using TLine = std::array<Integer, 4>;
  struct TCase {
    int Style;
    bool Body;
    std::vector<TLine> Lines;
  };
  const TLine UpperWick{50, 20, 50, 40}, LowerWick{50, 80, 50, 60}, TopCap{40, 20, 60, 20}, BottomCap{40, 80, 60, 80};
  const TLine Span{50, 20, 50, 80}, HighTick{40, 40, 50, 40}, LowTick{50, 60, 60, 60};
  // The average mark (style 1 of the spans) at y 50, two pixels beyond the bar on each side.
  const TLine MarkLeft{38, 50, 50, 50}, MarkRight{50, 50, 62, 50};
  const TCase Cases[] = {
      {0, true, {}},
      {1, true, {UpperWick, LowerWick}},
      {2, true, {TopCap, UpperWick, BottomCap, LowerWick}},
      {3, false, {Span, HighTick, LowTick}},
      {4, true, {MarkLeft, MarkRight}},
      {5, true, {MarkLeft, MarkRight, UpperWick, LowerWick}},
      {6, true, {MarkLeft, MarkRight, TopCap, UpperWick, BottomCap, LowerWick}},
      {7, false, {MarkLeft, MarkRight, Span, HighTick, LowTick}},
  };
  for (const TCase& T : Cases) {
    TBarPanel P;
    auto* C = P.Add<TPXCandleStickChart>();
    C->SetBarSizePct(40);
    C->SetAverageLinePct(1);
    C->GetValues()->Add(0, 40, 60, 80, 20);
    C->SetCandleStickStyle(static_cast<TCandleStickStyle>(T.Style));
    P.Range(P.Bottom(), -1, 1);
    const auto Log = Record(C);
    std::vector<TLine> Lines;
    Integer X = 0, Y = 0;
    for (const TCanvasCall& Call : Log) {
      if (Call.Name == "MoveTo") X = Call.Args[0], Y = Call.Args[1];
      if (Call.Name == "LineTo") {
        Lines.push_back({X, Y, Call.Args[0], Call.Args[1]});
        // The mark and line-only candles draw in the brush colour; the wicks in the pen.
        const bool Mark = T.Style >= 4 && Lines.size() <= 2;
        EXPECT_EQ(Call.PenColor, Mark || T.Style % 4 == 3 ? 0x008000 : C->GetUpShape()->GetPen()->GetColor())
            << T.Style;
      }
    }
    EXPECT_EQ(Lines, T.Lines) << T.Style;
    const auto Bodies = Rects(Log);
    if (T.Body) {
      ASSERT_EQ(Bodies.size(), 1u) << T.Style;
      EXPECT_EQ(Bodies[0], TRect(40, 40, 60, 60)) << T.Style;
      // The average mark goes first, behind the body.
      if (T.Style >= 4) {
        auto Names_ = Names(Log);
        EXPECT_LT(std::find(Names_.begin(), Names_.end(), "LineTo"), std::find(Names_.begin(), Names_.end(), "Rectangle"));
      }
    } else {
      EXPECT_TRUE(Bodies.empty()) << T.Style;
    }
  }
}

// The shadow pass draws every candle's body and wicks moved by Size + the shadow pen's width - 1
// in the shadow's direction, for each candle of the paint alike.
TEST(CandleStickChart, ShadowsMoveEveryCandleByTheShadowOffset) {
  struct TCase {
    TPXShadowDirection Direction;
    Integer SX, SY;
  };
  const TCase Cases[] = {{TPXShadowDirection::sdRightDown, 1, 1},
                         {TPXShadowDirection::sdLeftDown, -1, 1},
                         {TPXShadowDirection::sdRightUp, 1, -1},
                         {TPXShadowDirection::sdLeftUp, -1, -1}};
  for (const TCase& T : Cases)
    for (const Integer PenWidth : {1, 3}) {
      TBarPanel P;
      TPXChartShadow* S = P.Panel->GetChartShadow();
      S->SetVisible(true);
      S->SetDirection(T.Direction);
      S->SetSize(4);
      S->GetPen()->SetWidth(PenWidth);
      auto* C = P.Add<TPXCandleStickChart>();
      C->GetValues()->Add(0, 40, 60, 80, 20);
      C->GetValues()->Add(1, 70, 30, 90, 10);
      P.Range(P.Bottom(), -1, 2);
      const auto Log = Record(C);
      // Per candle: the shadow's body and wicks, then the candle's.
      std::vector<TRect> Shadows, Candles;
      std::vector<std::array<Integer, 2>> ShadowEnds, CandleEnds;
      bool InShadow = false;
      for (const TCanvasCall& Call : Log) {
        if (Call.Name == "Rectangle") InShadow = Call.BrushColor == S->GetBrush()->GetColor();
        if (Call.Name == "Rectangle") (InShadow ? Shadows : Candles).push_back(TRect(Call.Args[0], Call.Args[1], Call.Args[2], Call.Args[3]));
        if (Call.Name == "MoveTo" || Call.Name == "LineTo")
          (InShadow ? ShadowEnds : CandleEnds).push_back({Call.Args[0], Call.Args[1]});
      }
      const std::string Where = std::to_string(int(T.Direction)) + " pen " + std::to_string(PenWidth);
      ASSERT_EQ(Shadows.size(), 2u) << Where;
      ASSERT_EQ(Candles.size(), 2u) << Where;
      ASSERT_EQ(ShadowEnds.size(), 8u) << Where;
      ASSERT_EQ(CandleEnds.size(), 8u) << Where;
      const Integer D = 4 + PenWidth - 1;
      for (size_t I = 0; I < 2; ++I) EXPECT_EQ(Shadows[I], OffsetRect(Candles[I], T.SX * D, T.SY * D)) << Where;
      for (size_t I = 0; I < 8; ++I)
        EXPECT_EQ(ShadowEnds[I], (std::array<Integer, 2>{CandleEnds[I][0] + T.SX * D, CandleEnds[I][1] + T.SY * D}))
            << Where;
    }
}

TEST(CandleStickChart, ClosingAtTheOpenFallsAndLooksDown) {
  TBarPanel P;
  auto* C = P.Add<TPXCandleStickChart>();
  C->SetBarSizePct(40);
  C->GetValues()->Add(0, 50, 50, 80, 20);
  C->GetValues()->Add(1, 60, 40, 80, 20);
  P.Range(P.Bottom(), -1, 2);
  std::vector<TRect> Bodies;
  std::vector<TColor> Colors;
  C->OnCustomDrawValue = [&](TObject*, TCanvas* Canvas, const TRect& R, TPXBarChartValue*, bool&) {
    Bodies.push_back(R);
    Colors.push_back(Canvas->GetBrush()->GetColor());
  };
  Record(C);
  // Both fall: the down look, and the body handed over with its value-axis edges swapped.
  ASSERT_EQ(Bodies.size(), 2u);
  EXPECT_EQ(Bodies[0], TRect(27, 50, 40, 50));
  EXPECT_EQ(Bodies[1], TRect(60, 60, 73, 40));
  EXPECT_EQ(Colors, (std::vector<TColor>{0x0000FF, 0x0000FF}));
  C->OnCustomDrawValue = nullptr;
  C->GetDownShape()->SetStyle(TBarChartStyle::brEllipse);
  // The zero-height body of the first leaves no figure.
  EXPECT_EQ(Rects(Record(C), "Ellipse"), std::vector<TRect>{TRect(60, 40, 73, 60)});
  // A value with its own bar style keeps it whatever the shapes say.
  C->GetValues()->GetItem(1)->SetStyle(TBarChartStyle::brRoundRect);
  EXPECT_EQ(Rects(Record(C), "RoundRect").size(), 1u);
  // With per-value colours the value's own colour.
  C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coValueColors});
  C->GetValues()->GetItem(0)->SetColor(clYellow);
  EXPECT_EQ(C->GetColor(C->GetValues()->GetItem(0)), clYellow);
}

TEST(CandleStickChart, CustomDrawingOnlyForTheBody) {
  TBarPanel P;
  auto* C = P.Add<TPXCandleStickChart>();
  C->GetValues()->Add(0, 40, 60, 80, 20);
  P.Range(P.Bottom(), -1, 1);
  int Custom = 0;
  C->OnCustomDrawValue = [&](TObject*, TCanvas*, const TRect&, TPXBarChartValue*, bool& DefaultDraw) {
    ++Custom;
    DefaultDraw = false;
  };
  auto Log = Record(C);
  EXPECT_EQ(Custom, 1);
  EXPECT_TRUE(Rects(Log).empty());
  EXPECT_EQ(Calls(Log, "LineTo").size(), 2u);  // the wicks stay
  C->SetCandleStickStyle(TCandleStickStyle::cdLine);
  Record(C);
  EXPECT_EQ(Custom, 1);
}

TEST(CandleStickChart, PreviewAndFormFile) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  auto* C = TPXCandleStickChart::Create(Form.get());
  C->SetName("Candles");
  C->SetParent(Form.get());
  C->SetPreview(true);
  ASSERT_EQ(C->GetValues()->GetCount(), 22);
  EXPECT_EQ(C->GetValues()->GetItem(21)->GetX(), EncodeDate(2014, 10, 30));
  EXPECT_EQ(C->GetValues()->GetItem(1)->GetOpen(), C->GetValues()->GetItem(0)->GetClose());
  // Creation values are the defaults: style 1, options without per-value colours, the shapes'
  // colours; none is written.
  String Text = WriteComponentToText(Form.get());
  for (const char* Name : {"Style", "Options", "UpShape.Brush.Color", "DownShape.Brush.Color", "Values"})
    EXPECT_EQ(Text.find(std::string("    ") + Name + " ="), std::string::npos) << Name << "\n" << Text;
  C->GetValues()->Clear();
  C->GetValues()->Add(1, 10, 12, 15, 9, 30);  // an average outside Low..High reads back as written
  C->GetUpShape()->GetBrush()->SetColor(clTeal);
  C->GetDownShape()->SetStyle(TBarChartStyle::brDiamond);
  C->SetCandleStickStyle(TCandleStickStyle::cdWicksCapsAverage);
  Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B = dynamic_cast<TPXCandleStickChart*>(Back->FindComponent("Candles"));
  ASSERT_TRUE(B);
  EXPECT_EQ(Prices(B->GetValues()->GetItem(0)), (TPrices{1, 30, 15, 9, 12, 10}));
  EXPECT_EQ(B->GetUpShape()->GetBrush()->GetColor(), clTeal);
  EXPECT_EQ(B->GetDownShape()->GetStyle(), TBarChartStyle::brDiamond);
  EXPECT_EQ(B->GetCandleStickStyle(), TCandleStickStyle::cdWicksCapsAverage);
  EXPECT_FALSE(B->GetOptions().Contains(TChartOption::coValueColors));
}

}  // namespace
}  // namespace pxtest
