// The legend element: its lines (charts or the active chart's values), their rebuilding, the
// layout for each alignment, and the drawing of frame, shadow, glyphs and texts.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "ChartTestSupport.h"
#include "GraphicTestSupport.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

// Records where each line is drawn.
class TRecordingLegend : public TPXChartLegend {
  PX_CLASS(TRecordingLegend, TPXChartLegend)
 public:
  struct TCall {
    Integer Index, X, Y;
  };
  void DrawLabel(TCanvas* Canvas, Integer Index, Integer X, Integer Y, Integer W) override {
    Calls.push_back({Index, X, Y});
    inherited::DrawLabel(Canvas, Index, X, Y, W);
  }
  std::vector<TCall> Calls;

 protected:
  using TPXChartLegend::TPXChartLegend;
};
PX_IMPLEMENT_CLASS(TRecordingLegend)

// A panel with three charts captioned A, B and C; each has the values 1, 2, 3 with captions.
class TChartLegendFixture : public ::testing::Test {
 protected:
  void SetUp() override {
    Panel.reset(TTestPanel::Create(nullptr));
    const char* Names[] = {"A", "B", "C"};
    for (Integer I = 0; I < 3; ++I) {
      Charts[I].reset(TTestChart::Create(nullptr));
      Charts[I]->SetCaption(Names[I]);
      Charts[I]->SetColor(PXRGB(200, 10 * I, 0));
      for (Integer V = 1; V <= 3; ++V) Charts[I]->GetValues()->Add(V, String(Names[I]) + std::to_string(V));
      Charts[I]->SetPanel(Panel.get());
    }
    Legend.reset(TRecordingLegend::Create(Panel.get()));
  }
  void TearDown() override {
    Legend.reset();
    for (auto& C : Charts) C.reset();
    Panel.reset();
  }
  std::vector<String> Texts() {
    std::vector<String> R;
    TStrings* L = Legend->GetLines();
    for (Integer I = 0; I < L->GetCount(); ++I) R.push_back(L->Get(I));
    return R;
  }
  void ShowOnly(Integer I) {
    for (Integer J = 0; J < 3; ++J) Charts[J]->SetVisible(J == I);
  }
  std::unique_ptr<TTestPanel> Panel;
  std::unique_ptr<TTestChart> Charts[3];
  std::unique_ptr<TRecordingLegend> Legend;
};

TEST_F(TChartLegendFixture, LinesListChartsOrTheActiveChartsValues) {
  // Several charts listed: the automatic style shows charts, each line's object its chart.
  EXPECT_TRUE(Legend->IsShowingCharts());
  EXPECT_EQ(Texts(), (std::vector<String>{"A", "B", "C"}));
  EXPECT_EQ(Legend->GetLines()->GetObject(1), Charts[1].get());

  // Hidden charts and charts not listed in the legend are left out; FirstIndex skips charts.
  Charts[1]->SetVisible(false);
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Texts(), (std::vector<String>{"A", "C"}));
  Legend->SetFirstIndex(1);
  EXPECT_EQ(Texts(), (std::vector<String>{"C"}));

  // One chart left in the legend: its visible values, from FirstIndex, in the text style.
  Legend->SetFirstIndex(0);
  ShowOnly(2);
  Charts[2]->GetValues()->GetItem(1)->SetVisible(false);
  Legend->SetTextStyle(TPXLegendTextStyle::tsCaption);
  EXPECT_FALSE(Legend->IsShowingCharts());
  EXPECT_EQ(Texts(), (std::vector<String>{"C1", "C3"}));
  EXPECT_EQ(Legend->GetLines()->GetObject(1), Charts[2]->GetValues()->GetItem(2));
  Legend->SetFirstIndex(2);
  EXPECT_EQ(Texts(), (std::vector<String>{"C3"}));

  // Style 1 lists the one visible chart; style 3 adds its last value.
  Legend->SetFirstIndex(0);
  Legend->SetLegendStyle(TPXLegendStyle::lgCharts);
  EXPECT_EQ(Texts(), (std::vector<String>{"C"}));
  Legend->SetLegendStyle(TPXLegendStyle::lgChartsLastValue);
  EXPECT_EQ(Texts(), (std::vector<String>{"C C3"}));
  EXPECT_EQ(Legend->FormatValue(Charts[0].get(), 1), "A2");
}

// The panel's own legend is marked by the panel when charts come, go and change.
TEST_F(TChartLegendFixture, ThePanelsLegendFollowsItsChartsAndFont) {
  TPXChartLegend* L = Panel->GetLegend();
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->Owner(), Panel.get());
  EXPECT_EQ(L->GetLines()->GetCount(), 3);
  std::unique_ptr<TTestChart> D(TTestChart::Create(nullptr));
  D->SetCaption("D");
  D->SetPanel(Panel.get());
  EXPECT_EQ(L->GetLines()->GetCount(), 4);
  Charts[0]->SetCaption("Renamed");
  EXPECT_EQ(L->GetLines()->Get(0), "Renamed");
  D.reset();
  EXPECT_EQ(L->GetLines()->GetCount(), 3);
  Panel->GetFont()->SetSize(Panel->GetFont()->GetSize() + 6);
  EXPECT_EQ(L->GetFont()->GetSize(), Panel->GetFont()->GetSize());
}

// Lines that no longer fit the panel are collected again although nothing marked them: the
// active chart was hidden, or hiding a chart turned an automatic legend from charts to values.
TEST_F(TChartLegendFixture, LinesFollowTheActiveChartAndTheAutomaticStyle) {
  Legend->SetTextStyle(TPXLegendTextStyle::tsCaption);
  ShowOnly(0);
  Charts[1]->SetVisible(true);
  EXPECT_EQ(Texts(), (std::vector<String>{"A", "B"}));
  Charts[1]->SetVisible(false);
  EXPECT_EQ(Texts(), (std::vector<String>{"A1", "A2", "A3"}));
  // The active chart is hidden: its values (which may be freed next) are not kept.
  Charts[1]->SetVisible(true);
  Legend->SetLegendStyle(TPXLegendStyle::lgValues);
  EXPECT_EQ(Texts()[0], "A1");
  Charts[0]->SetVisible(false);
  Charts[0]->GetValues()->Clear();
  EXPECT_EQ(Texts(), (std::vector<String>{"B1", "B2", "B3"}));
}

TEST_F(TChartLegendFixture, MaxRowsCapsTheLinesCollectedIncludingTheHostsOwn) {
  Legend->SetMaxRows(2);
  EXPECT_EQ(Texts(), (std::vector<String>{"A", "B"}));
  // A legend whose event adds three lines with MaxRows 4 gets one chart line.
  Legend->OnGetLegendStrings = [](TObject*, TStrings* S) {
    S->Add("x");
    S->Add("y");
    S->Add("z");
  };
  Legend->SetMaxRows(4);
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Texts(), (std::vector<String>{"x", "y", "z", "A"}));
  // The panel's event adds its lines after the legend's own, before the charts.
  Panel->OnGetLegendStrings = [](TObject*, TStrings* S) { S->Add("panel"); };
  Legend->SetMaxRows(6);
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Texts(), (std::vector<String>{"x", "y", "z", "panel", "A", "B"}));
  Panel->OnGetLegendStrings = nullptr;
  // A value legend with MaxRows 1 lists one value.
  ShowOnly(0);
  Legend->OnGetLegendStrings = nullptr;
  Legend->SetLegendStyle(TPXLegendStyle::lgValues);
  Legend->SetMaxRows(1);
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Legend->GetLines()->GetCount(), 1);
  // All values invisible: no lines.
  for (TPXChartValue* V : *Charts[0]->GetValues()) V->SetVisible(false);
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Legend->GetLines()->GetCount(), 0);
}

TEST_F(TChartLegendFixture, LinesAreRebuiltOnlyWhenMarkedAndNeverWhenFixed) {
  ASSERT_EQ(Texts().size(), 3u);
  EXPECT_FALSE(Legend->GetNeedsUpdate());
  Charts[0]->SetCaption("Renamed");
  EXPECT_EQ(Texts()[0], "A");  // not marked: the lines stay
  // Each of these marks the lines; MaxRows does not.
  struct {
    const char* Name;
    std::function<void()> Change;
    bool Marks;
  } Cases[] = {
      {"FirstIndex", [&] { Legend->SetFirstIndex(Legend->GetFirstIndex() ? 0 : 1); }, true},
      {"LegendStyle", [&] { Legend->SetLegendStyle(TPXLegendStyle::lgCharts); }, true},
      {"TextStyle", [&] { Legend->SetTextStyle(TPXLegendTextStyle::tsPercent); }, true},
      {"MaxRows", [&] { Legend->SetMaxRows(7); }, false},
      {"BoxSize", [&] { Legend->SetBoxSize(12); }, false},
  };
  for (auto& C : Cases) {
    Legend->GetLines();
    C.Change();
    EXPECT_EQ(Legend->GetNeedsUpdate(), C.Marks) << C.Name;
  }
  Legend->SetFirstIndex(0);
  EXPECT_EQ(Texts()[0], "Renamed");

  // Fixed lines are the host's: kept as they are although marked.
  Legend->SetFixed(true);
  Legend->GetLines()->Clear();
  Legend->GetLines()->Add("mine");
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Texts(), (std::vector<String>{"mine"}));
  Legend->SetFixed(false);
  EXPECT_TRUE(Legend->GetNeedsUpdate());
  EXPECT_EQ(Texts().size(), 3u);

  // A handler that reads the lines while they are collected gets them as they stand.
  Integer Seen = -1;
  Legend->OnGetLegendStrings = [&](TObject*, TStrings* S) {
    S->Add("first");
    Seen = Legend->GetLines()->GetCount();
  };
  Legend->SetNeedsUpdate(true);
  EXPECT_EQ(Texts().size(), 4u);
  EXPECT_EQ(Seen, 1);
}

TEST(ChartLegend, SettersClampAndReport) {
  std::unique_ptr<TPXChartLegend> L(TPXChartLegend::Create());
  Integer Changes = 0;
  L->OnChange = [&](TObject*) { ++Changes; };
  L->SetMaxColumns(0);
  L->SetMaxRows(-4);
  L->SetBoxSize(2);
  L->SetFirstIndex(-3);
  L->SetMaxWidthPct(0);
  EXPECT_EQ(L->GetMaxColumns(), 1);
  EXPECT_EQ(L->GetMaxRows(), 1);
  EXPECT_EQ(L->GetBoxSize(), 4);
  EXPECT_EQ(L->GetFirstIndex(), 0);
  EXPECT_EQ(L->GetMaxWidthPct(), 1);
  L->SetMaxWidthPct(250);
  EXPECT_EQ(L->GetMaxWidthPct(), 100);
  EXPECT_EQ(Changes, 6);
  L->SetMaxWidthPct(100);
  EXPECT_EQ(Changes, 6);

  // Negative margins become 0, with one report for the change.
  Changes = 0;
  L->GetMargins()->SetRect(TRect(-2, 5, -1, 6));
  EXPECT_EQ(L->GetMargins()->GetRect(), TRect(0, 5, 0, 6));
  EXPECT_EQ(Changes, 1);

  // The shadow follows the frame's shape; no frame leaves it alone.
  EXPECT_EQ(L->GetShadow()->GetStyle(), TPXShapeStyle::ssRectangle);
  L->SetRectStyle(TPXLegendRectStyle::lrRoundRect);
  EXPECT_EQ(L->GetShadow()->GetStyle(), TPXShapeStyle::ssRoundRect);
  L->SetRectStyle(TPXLegendRectStyle::lrNone);
  EXPECT_EQ(L->GetShadow()->GetStyle(), TPXShapeStyle::ssRoundRect);
  L->SetRectStyle(TPXLegendRectStyle::lrRectangle);
  EXPECT_EQ(L->GetShadow()->GetStyle(), TPXShapeStyle::ssRectangle);

  // A legend without a panel collects only its event's lines.
  L->OnGetLegendStrings = [](TObject*, TStrings* S) { S->AddObject("own", nullptr); };
  EXPECT_EQ(L->GetLines()->GetCount(), 1);
}

// Settings at the ends of their range lay out and draw without overflowing.
TEST(ChartLegend, ExtremeSettingsDrawSafely) {
  auto Canvas = MakeCanvas(100, 100);
  for (auto Align : {TPXLegendAlignment::laLeft, TPXLegendAlignment::laRight, TPXLegendAlignment::laBottom,
                     TPXLegendAlignment::laTop}) {
    for (bool TallBox : {false, true}) {
      std::unique_ptr<TPXChartLegend> L(TPXChartLegend::Create());
      L->OnGetLegendStrings = [](TObject*, TStrings* S) {
        S->AddObject("a", S);
        S->Add("b");
      };
      L->SetAlign(Align);
      L->SetBoxSize(INT32_MAX);
      L->SetMaxColumns(INT32_MAX);
      L->SetMaxRows(INT32_MAX);
      L->GetMargins()->SetRect(TRect(INT32_MAX, INT32_MAX, INT32_MAX, INT32_MAX));
      L->GetShadow()->SetSize(INT32_MAX);
      L->SetRectStyle(TPXLegendRectStyle::lrRoundRect);
      if (TallBox) L->SetOptions(TPXLegendOptions{TPXLegendOption::lgoTextHeightBox});
      Integer LW = 0;
      L->BoundsRect(Canvas.get(), TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), LW);
      L->Draw(Canvas.get(), TRect(0, 0, 100, 100));
      L->Draw(Canvas.get(), TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX));
      L->GetMargins()->SetRect(TRect(0, 0, 0, 0));
      L->GetShadow()->SetSize(0);
      L->Draw(Canvas.get(), TRect(INT32_MAX - 5, INT32_MAX - 5, INT32_MAX, INT32_MAX));
    }
  }
}

// Layout: for each alignment the bounds in a 400 x 300 rectangle at (10, 20), with the default
// margins (3, 4, 3, 4), a 10-pixel box, the 3-pixel shadow and three fixed lines.
TEST(ChartLegend, BoundsForEachAlignment) {
  auto Canvas = MakeCanvas(420, 320);
  std::unique_ptr<TPXChartLegend> L(TPXChartLegend::Create());
  L->SetFixed(true);
  L->GetLines()->SetText("one\nsecond line\nthree");
  const TRect Area(10, 20, 410, 320);
  Integer LW = 0;
  L->BoundsRect(Canvas.get(), Area, LW);
  Canvas->SetFont(L->GetFont());
  const Integer TH = Canvas->TextHeight("A");
  EXPECT_EQ(LW, Canvas->TextWidth("second line"));
  // Frame inner margins and outer margins (3 + 3 across, 4 + 4 down) and the shadow (3).
  const Integer Item = 10 + 10 + LW;          // glyph, gap, text
  const Integer SideW = 3 + Item + 3 + 3 + 6;  // one column, the shadow, the outer margins
  const Integer SideH = 4 + 3 * TH + 4 + 3 + 8;
  // Rows across hold as many items as the rectangle's width gives (at most MaxColumns), however
  // few lines there are.
  const Integer PerRow = std::min(400 / Item, 10);
  const Integer AcrossW = 3 + Item * PerRow + 3 + 3 + 6;
  const Integer AcrossL = 210 - AcrossW / 2;
  struct {
    TPXLegendAlignment Align;
    TRect Expected;
  } Cases[] = {
      {TPXLegendAlignment::laLeft, TRect(10, 20, 10 + SideW, 20 + SideH)},
      {TPXLegendAlignment::laRight, TRect(410 - SideW, 20, 410, 20 + SideH)},
      {TPXLegendAlignment::laBottom, TRect(AcrossL, 320 - (4 + TH + 4 + 3 + 8), AcrossL + AcrossW, 320)},
      {TPXLegendAlignment::laTop, TRect(AcrossL, 20, AcrossL + AcrossW, 20 + 4 + TH + 4 + 3 + 8)},
  };
  for (auto& C : Cases) {
    L->SetAlign(C.Align);
    EXPECT_EQ(L->BoundsRect(Canvas.get(), Area, LW), C.Expected) << static_cast<int>(C.Align);
  }
  // Without ResizeBounds the legend takes the whole rectangle.
  L->SetResizeBounds(false);
  EXPECT_EQ(L->BoundsRect(Canvas.get(), Area, LW), Area);
  L->SetResizeBounds(true);
  // A side legend never reaches below the rectangle; the text column is capped at MaxWidthPct.
  L->SetAlign(TPXLegendAlignment::laLeft);
  EXPECT_EQ(L->BoundsRect(Canvas.get(), TRect(0, 0, 40, 10), LW).Bottom, 10);
  EXPECT_EQ(LW, 10);  // 25 % of 40
  // The cap rounds half to even: 25 % of 250 is 62.5, which gives 62; of 254, 63.5 gives 64.
  L->GetLines()->Add(String(80, 'W'));
  EXPECT_EQ(L->LongestLine(Canvas.get(), TRect(0, 0, 250, 10)), 62);
  EXPECT_EQ(L->LongestLine(Canvas.get(), TRect(0, 0, 254, 10)), 64);
  // Measuring uses the legend font and leaves the canvas font as it was.
  Canvas->GetFont()->SetSize(30);
  L->GetFont()->SetSize(8);
  L->Size(Canvas.get(), Area, LW);
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 30);
}

// Every line that the bounds made room for is drawn, inside the frame; rows across wrap at
// MaxColumns.
TEST(ChartLegend, EveryLineIsDrawnInsideTheFrame) {
  auto Canvas = MakeCanvas(900, 300);
  struct {
    TPXLegendAlignment Align;
    Integer Lines, MaxColumns, Width;
    Integer ExpectedDrawn, ExpectedRows;
  } Cases[] = {
      {TPXLegendAlignment::laRight, 12, 10, 900, 10, 10},  // MaxRows 10 rows of one line
      {TPXLegendAlignment::laRight, 3, 10, 900, 3, 3},
      {TPXLegendAlignment::laBottom, 20, 10, 900, 20, 2},  // wraps at MaxColumns
      {TPXLegendAlignment::laBottom, 9, 10, 900, 9, 1},
      {TPXLegendAlignment::laTop, 9, 10, 80, 9, 5},        // two to a row in a narrow rectangle
      {TPXLegendAlignment::laBottom, 20, 3, 900, 20, 7},
  };
  for (auto& C : Cases) {
    std::unique_ptr<TRecordingLegend> L(TRecordingLegend::Create());
    L->SetAlign(C.Align);
    L->SetMaxColumns(C.MaxColumns);
    Integer N = C.Lines;
    L->OnGetLegendStrings = [N](TObject*, TStrings* S) {
      for (Integer I = 0; I < N; ++I) S->Add("L" + std::to_string(I));
    };
    const TRect Area(0, 0, C.Width, 300);
    Integer LW = 0;
    TRect B = L->BoundsRect(Canvas.get(), Area, LW);
    L->Draw(Canvas.get(), Area);
    ASSERT_EQ(static_cast<Integer>(L->Calls.size()), C.ExpectedDrawn) << C.Lines << " " << C.Width;
    std::vector<Integer> Ys;
    for (auto& Call : L->Calls) {
      EXPECT_GE(Call.X, B.Left);
      EXPECT_LT(Call.X + 20 + LW, B.Right) << "line " << Call.Index;
      EXPECT_LT(Call.Y, B.Bottom);
      if (Ys.empty() || Ys.back() != Call.Y) Ys.push_back(Call.Y);
    }
    EXPECT_EQ(static_cast<Integer>(Ys.size()), C.ExpectedRows) << C.Lines << " " << C.Width;
  }
}

TEST_F(TChartLegendFixture, TallGlyphBoxesKeepRowsApart) {
  Legend->GetFont()->SetSize(20);
  Legend->SetBoxSize(4);
  Legend->SetOptions(TPXLegendOptions{TPXLegendOption::lgoTextHeightBox});
  auto Canvas = MakeCanvas(300, 300);
  Legend->Draw(Canvas.get(), TRect(0, 0, 300, 300));
  ASSERT_EQ(Legend->Calls.size(), 3u);
  Canvas->SetFont(Legend->GetFont());
  const Integer TH = Canvas->TextHeight("A");
  for (size_t I = 1; I < 3; ++I) EXPECT_EQ(Legend->Calls[I].Y - Legend->Calls[I - 1].Y, TH);
  // The square box of the first line: as wide as the text is tall, in the chart's colour.
  const auto& First = Legend->Calls[0];
  EXPECT_EQ(Pixel(Canvas.get(), First.X + TH / 2, First.Y + TH / 2), Charts[0]->GetColor());
  EXPECT_EQ(Pixel(Canvas.get(), First.X + TH - 1, First.Y + TH / 2), clWhite);
}

// Frame, shadow and glyphs, pixel by pixel.
TEST_F(TChartLegendFixture, FrameShadowAndGlyphs) {
  auto Canvas = MakeCanvas(200, 120);
  Legend->GetPen()->SetColor(clBlack);
  Legend->GetBrush()->SetColor(PXRGB(255, 255, 224));
  Legend->SetAlign(TPXLegendAlignment::laLeft);
  const TRect Area(0, 0, 200, 120);
  Integer LW = 0;
  TRect B = Legend->BoundsRect(Canvas.get(), Area, LW);
  Legend->Draw(Canvas.get(), Area);
  SavePng(Canvas.get(), "legend-frame");
  // Frame: the bounds less the margins, less the shadow on the right and bottom.
  TRect F(B.Left + 3, B.Top + 4, B.Right - 3 - 3, B.Bottom - 4 - 3);
  EXPECT_EQ(Pixel(Canvas.get(), F.Left, F.Top + 5), clBlack);
  EXPECT_EQ(Pixel(Canvas.get(), F.Right - 1, F.Top + 5), clBlack);
  EXPECT_EQ(Pixel(Canvas.get(), F.Left + 1, F.Bottom - 2), PXRGB(255, 255, 224));
  // Shadow: black beside the frame's right edge and below it, offset by 3; clear above it.
  EXPECT_EQ(Pixel(Canvas.get(), F.Right + 1, F.Top + 10), clBlack);
  EXPECT_EQ(Pixel(Canvas.get(), F.Left + 10, F.Bottom + 1), clBlack);
  EXPECT_EQ(Pixel(Canvas.get(), F.Right + 1, F.Top + 1), clWhite);
  // Glyphs: a colour box per chart at the start of each line, outlined by the pen.
  for (Integer I = 0; I < 3; ++I) {
    const auto& Call = Legend->Calls[I];
    EXPECT_EQ(Pixel(Canvas.get(), Call.X + 5, Call.Y + 4), Charts[I]->GetColor()) << I;
    EXPECT_EQ(Pixel(Canvas.get(), Call.X, Call.Y + 4), clBlack) << I;
  }
  // The text is drawn right of the glyph, over the frame's fill: some ink in its column.
  Integer Ink = 0;
  for (Integer X = Legend->Calls[0].X + 20; X < Legend->Calls[0].X + 20 + LW; ++X)
    for (Integer Y = Legend->Calls[0].Y; Y < Legend->Calls[1].Y; ++Y)
      Ink += Pixel(Canvas.get(), X, Y) != PXRGB(255, 255, 224);
  EXPECT_GT(Ink, 0);
  // Between the glyph and the text the fill shows.
  EXPECT_EQ(Pixel(Canvas.get(), Legend->Calls[0].X + 15, Legend->Calls[0].Y + 4), PXRGB(255, 255, 224));
}

TEST_F(TChartLegendFixture, FrameStyles) {
  Legend->SetAlign(TPXLegendAlignment::laLeft);
  const TRect Area(0, 0, 200, 120);
  Integer LW = 0;
  // No frame: neither outline nor shadow.
  {
    auto Canvas = MakeCanvas(200, 120);
    Legend->SetRectStyle(TPXLegendRectStyle::lrNone);
    TRect B = Legend->BoundsRect(Canvas.get(), Area, LW);
    Legend->Draw(Canvas.get(), Area);
    for (Integer Y = B.Top; Y < B.Bottom; ++Y) EXPECT_EQ(Pixel(Canvas.get(), B.Right - 4, Y), clWhite) << Y;
  }
  // Rounded frame: the corner pixel is outside the rounded outline, the edge's middle on it.
  {
    auto Canvas = MakeCanvas(200, 120);
    Legend->SetRectStyle(TPXLegendRectStyle::lrRoundRect);
    TRect B = Legend->BoundsRect(Canvas.get(), Area, LW);
    Legend->Draw(Canvas.get(), Area);
    SavePng(Canvas.get(), "legend-roundrect.png");
    TRect F(B.Left + 3, B.Top + 4, B.Right - 6, B.Bottom - 7);
    EXPECT_EQ(Pixel(Canvas.get(), F.Left, F.Top), clWhite);
    EXPECT_EQ(Pixel(Canvas.get(), F.Left, (F.Top + F.Bottom) / 2), clBlack);
    // The shadow is rounded too: its far corner stays clear.
    EXPECT_EQ(Pixel(Canvas.get(), F.Right + 2, F.Bottom + 2), clWhite);
    EXPECT_EQ(Pixel(Canvas.get(), F.Right + 1, (F.Top + F.Bottom) / 2), clBlack);
  }
}

TEST_F(TChartLegendFixture, DrawingKeepsTheCallersClip) {
  auto Canvas = MakeCanvas(200, 120);
  Canvas->SetClipRect(TRect(0, 0, 150, 100));
  Legend->Draw(Canvas.get(), TRect(0, 0, 200, 120));
  EXPECT_TRUE(Canvas->HasClip());
  EXPECT_EQ(Canvas->GetClipRect(), TRect(0, 0, 150, 100));
}

TEST_F(TChartLegendFixture, AssignCopiesTheLookAndOnlyTheTextsOfAnotherPanelsLines) {
  Legend->SetMaxColumns(3);
  Legend->SetBoxSize(14);
  Legend->SetRectStyle(TPXLegendRectStyle::lrRoundRect);
  Legend->SetOverlay(true);
  Legend->GetBrush()->SetColor(clRed);
  std::unique_ptr<TTestPanel> Other(TTestPanel::Create(nullptr));
  std::unique_ptr<TPXChartLegend> Copy(TPXChartLegend::Create(Other.get()));
  Copy->Assign(Legend.get());
  EXPECT_EQ(Copy->GetMaxColumns(), 3);
  EXPECT_EQ(Copy->GetBoxSize(), 14);
  EXPECT_EQ(Copy->GetBrush()->GetColor(), clRed);
  EXPECT_FALSE(Copy->GetOverlay());
  EXPECT_EQ(Copy->GetShadow()->GetStyle(), TPXShapeStyle::ssRoundRect);
  // The other panel has no charts: its legend collects its own (no) lines.
  EXPECT_TRUE(Copy->GetNeedsUpdate());
  EXPECT_EQ(Copy->GetLines()->GetCount(), 0);
  // Fixed lines keep their texts, without the other panel's objects.
  Legend->SetFixed(true);
  Copy->Assign(Legend.get());
  ASSERT_EQ(Copy->GetLines()->GetCount(), 3);
  EXPECT_EQ(Copy->GetLines()->Get(2), "C");
  EXPECT_EQ(Copy->GetLines()->GetObject(2), nullptr);
}

// Lines stand for charts and values that the host may free at any time: a freed one leaves its
// line with the text and no glyph, and the next paint draws no freed object (the sanitizers
// catch a dangling glyph).
TEST_F(TChartLegendFixture, AFreedChartOrValueClearsItselfFromTheLines) {
  Legend->SetLegendStyle(TPXLegendStyle::lgCharts);
  auto Canvas = MakeCanvas(300, 200);
  ASSERT_EQ(Texts(), (std::vector<String>{"A", "B", "C"}));
  // Extracted from the panel (no deletion reported), then freed by its owner.
  Panel->GetCharts()->Extract(Charts[1].get());
  EXPECT_TRUE(Panel->GetLegend()->GetNeedsUpdate()) << "an extraction marks the panel's legend";
  Charts[1].reset();
  EXPECT_EQ(Legend->GetLines()->Get(1), "B");
  EXPECT_EQ(Legend->GetLines()->GetObject(1), nullptr);
  Legend->Draw(Canvas.get(), TRect(0, 0, 300, 200));
  ASSERT_EQ(Legend->Calls.size(), 3u);
  EXPECT_EQ(Pixel(Canvas.get(), Legend->Calls[1].X + 5, Legend->Calls[1].Y + 4), clWhite) << "no glyph";

  // Values: a value legend whose values go while the chart holds its reports back.
  Charts[2]->SetVisible(false);
  Legend->SetLegendStyle(TPXLegendStyle::lgValues);
  Legend->SetTextStyle(TPXLegendTextStyle::tsCaption);
  ASSERT_EQ(Texts(), (std::vector<String>{"A1", "A2", "A3"}));
  Charts[0]->BeginUpdate();
  Charts[0]->GetValues()->Delete(0);
  EXPECT_EQ(Legend->GetLines()->GetObject(0), nullptr);
  EXPECT_EQ(Legend->GetLines()->GetObject(1), Charts[0]->GetValues()->GetItem(0));
  Legend->Draw(Canvas.get(), TRect(0, 0, 300, 200));
  Charts[0]->EndUpdate();
  // Host lines with objects of their own are watched the same way.
  Legend->SetFixed(true);
  Legend->GetLines()->Clear();
  {
    std::unique_ptr<TTestChart> Temp(TTestChart::Create(nullptr));
    Legend->GetLines()->AddObject("temp", Temp.get());
    Legend->GetLines()->AddObject("value", Charts[0]->GetValues()->GetItem(0));
  }
  Charts[0]->GetValues()->Clear();
  EXPECT_EQ(Legend->GetLines()->GetObject(0), nullptr);
  EXPECT_EQ(Legend->GetLines()->GetObject(1), nullptr);
  EXPECT_EQ(Texts(), (std::vector<String>{"temp", "value"}));
  Legend->Draw(Canvas.get(), TRect(0, 0, 300, 200));
}

// A legend that is not fixed takes the look of another one and collects its own lines.
TEST(ChartLegend, AssignWithoutFixedCollectsTheLegendsOwnLines) {
  std::unique_ptr<TPXChartLegend> A(TPXChartLegend::Create()), B(TPXChartLegend::Create());
  A->OnGetLegendStrings = [](TObject*, TStrings* S) { S->Add("a"); };
  B->OnGetLegendStrings = [](TObject*, TStrings* S) { S->Add("b"); };
  ASSERT_EQ(A->GetLines()->Get(0), "a");
  ASSERT_EQ(B->GetLines()->Get(0), "b");
  B->Assign(A.get());
  EXPECT_EQ(B->GetLines()->GetText(), "b\n");
  // Fixed lines are copied as they stand.
  A->SetFixed(true);
  B->Assign(A.get());
  EXPECT_EQ(B->GetLines()->GetText(), "a\n");
}

// A host handler, the legend's or the panel's, that reads the lines while they are collected
// gets the lines collected so far instead of starting the collection again.
TEST_F(TChartLegendFixture, AHandlerReadingTheLinesDoesNotReenterTheRebuild) {
  for (bool PanelEvent : {false, true}) {
    Integer Seen = -1;
    TPXChartLegend* L = Panel->GetLegend();
    auto Handler = [&](TObject*, TStrings* S) {
      S->Add("host");
      Seen = L->GetLines()->GetCount();
      L->GetLines();
    };
    if (PanelEvent)
      Panel->OnGetLegendStrings = Handler;
    else
      L->OnGetLegendStrings = Handler;
    L->SetNeedsUpdate(true);
    auto Canvas = MakeCanvas(300, 200);
    L->Draw(Canvas.get(), TRect(0, 0, 300, 200));
    EXPECT_EQ(Seen, 1) << PanelEvent;
    EXPECT_EQ(L->GetLines()->GetCount(), 4) << PanelEvent;
    Panel->OnGetLegendStrings = nullptr;
    L->OnGetLegendStrings = nullptr;
  }
}

// Holds a legend as a published part, for form files.
class TLegendHolder : public TComponent {
  PX_CLASS(TLegendHolder, TComponent)
 public:
  TPXChartLegend* GetLegend() const { return FLegend.get(); }
  static void Publish(TPublisher<TLegendHolder>& P) { P.Object("Legend", &TLegendHolder::GetLegend); }

 protected:
  using TComponent::TComponent;
  std::unique_ptr<TPXChartLegend> FLegend{TPXChartLegend::Create()};
};
PX_IMPLEMENT_CLASS(TLegendHolder)

class TLegendRoot : public TComponent {
  PX_CLASS(TLegendRoot, TComponent)
 public:
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override {
    for (TComponent* C : Components()) Proc(C);
  }

 protected:
  using TComponent::TComponent;
};
PX_IMPLEMENT_CLASS(TLegendRoot)

TEST(ChartLegend, FormFileWritesOnlyChangesAndFixedLines) {
  RegisterClass(TLegendHolder::StaticClass());
  std::unique_ptr<TLegendRoot> Root(TLegendRoot::Create(nullptr));
  Root->SetName("Root");
  TLegendHolder* H = TLegendHolder::Create(Root.get());
  H->SetName("Holder");
  String Plain = WriteComponentToText(Root.get());
  for (const char* Name : {"Margins", "Lines", "MaxRows", "RectStyle", "Alignment", "Align ", "Brush"})
    EXPECT_EQ(Plain.find(Name), String::npos) << Name << "\n" << Plain;

  TPXChartLegend* L = H->GetLegend();
  L->GetLines()->Add("not fixed");
  EXPECT_EQ(WriteComponentToText(Root.get()).find("not fixed"), String::npos);
  L->SetFixed(true);
  L->GetLines()->SetText("alpha\nbeta");
  L->GetMargins()->SetLeft(7);
  L->SetAlign(TPXLegendAlignment::laTop);
  L->SetRectStyle(TPXLegendRectStyle::lrRoundRect);
  L->SetOptions(TPXLegendOptions{TPXLegendOption::lgoChartGlyph});
  L->SetAlignment(TAlignment::taCenter);
  String Text = WriteComponentToText(Root.get());
  EXPECT_NE(Text.find("Legend.Margins.Left = 7"), String::npos) << Text;
  EXPECT_NE(Text.find("'beta'"), String::npos) << Text;

  std::unique_ptr<TLegendRoot> Copy(TLegendRoot::Create(nullptr));
  ReadComponentFromText(Text, Copy.get());
  auto* R = dynamic_cast<TLegendHolder*>(Copy->FindComponent("Holder"));
  ASSERT_NE(R, nullptr);
  TPXChartLegend* RL = R->GetLegend();
  EXPECT_TRUE(RL->GetFixed());
  EXPECT_EQ(RL->GetLines()->GetText(), "alpha\nbeta\n");
  EXPECT_EQ(RL->GetAlign(), TPXLegendAlignment::laTop);
  EXPECT_EQ(RL->GetShadow()->GetStyle(), TPXShapeStyle::ssRoundRect);
  EXPECT_EQ(WriteComponentToText(Copy.get()), Text);
}

}  // namespace
}  // namespace pxtest
