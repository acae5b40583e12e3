// The chart's drawing side: the pipeline with its veto, painting on and off a panel, borrowed
// axes, the shadow pass conditions, canvas resources under zoom, value texts and labels, legend
// glyphs, the window of values, selection and hover.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXLocalChartAxis.h"
#include "Platform/Vcl/Forms.h"

namespace pxtest {
namespace {

// A chart that records its own drawing and may fail in it.
class TDrawChart : public TTestChart {
  PX_CLASS(TDrawChart, TTestChart)
 public:
  std::vector<TPXChartState> DrawStates;  // the state seen by each InternalDraw
  TRect LastRect;
  bool Fail = false;
  // Lets the tests trigger the chart's painting directly, without a window or a paint message.
  void CallPaint() { Paint(); }

 protected:
  explicit TDrawChart(TComponent* AOwner) : TTestChart(AOwner) {}
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override {
    // The inherited drawing and the records come before the throw, so a failing drawing is still
    // counted in DrawStates.
    TTestChart::InternalDraw(Canvas, ARect);
    DrawStates.push_back(GetState());
    LastRect = ARect;
    if (Fail) throw std::runtime_error("drawing failed");
  }
};
PX_IMPLEMENT_CLASS(TDrawChart)

struct TChartDraw : ::testing::Test {
  void SetUp() override {
    Chart.reset(TDrawChart::Create(nullptr));
    Canvas.reset(TCanvas::Create());
    Canvas->CreateSurface(120, 100);
    // Without antialiasing, pixels can be compared with exact colours.
    Canvas->SetAntialias(false);
  }
  // Full range Lo..Hi on both local axes of the chart (100 x 75 pixels).
  void SetRange(Double HLo, Double HHi, Double VLo, Double VHi) {
    // With a range of 0 to 100 on the horizontal axis, one unit is one pixel of the chart's
    // default width.
    Chart->GetHorizontalAxis()->SetMaximum(HHi);
    Chart->GetHorizontalAxis()->SetMinimum(HLo);
    Chart->GetVerticalAxis()->SetMaximum(VHi);
    Chart->GetVerticalAxis()->SetMinimum(VLo);
  }
  std::unique_ptr<TDrawChart> Chart;
  std::unique_ptr<TCanvas> Canvas;
};

TEST_F(TChartDraw, ThePipelineDrawsOnlyWhatDrawingAllows) {
  Integer Drawn = 0;
  Chart->OnDraw = [&](TObject*, TCanvas*, const TRect&) { ++Drawn; };
  struct {
    const char* Name;
    TRect R;
    Integer Handler;  // 0 none, 1 vetoes, 2 forces drawing
    bool Draws;
  } Cases[] = {
      {"plain", TRect(0, 0, 50, 40), 0, true},
      {"zero width", TRect(10, 0, 10, 40), 0, false},
      {"inverted", TRect(0, 40, 50, 0), 0, false},
      {"vetoed", TRect(0, 0, 50, 40), 1, false},
      {"forced on an empty rectangle", TRect(0, 0, 0, 0), 2, true},
  };
  for (auto& K : Cases) {
    // DoDraw arrives holding the chart's own verdict on the rectangle, and the handler can
    // overturn it both ways. Handler 0 leaves it alone, so there the rectangle decides. The lambda
    // captures the current case by reference and is replaced on the next pass and cleared after
    // the loop.
    Chart->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool& DoDraw) {
      if (K.Handler) DoDraw = K.Handler == 2;
    };
    Chart->DrawStates.clear();
    Drawn = 0;
    Chart->Draw(Canvas.get(), K.R);
    EXPECT_EQ(Chart->DrawStates.size(), K.Draws ? 1u : 0u) << K.Name;
    EXPECT_EQ(Drawn, K.Draws ? 1 : 0) << K.Name;
    if (K.Draws) {
      EXPECT_EQ(Chart->DrawStates[0], TPXChartState::stDrawing) << K.Name;
    }
    EXPECT_EQ(Chart->GetState(), TPXChartState::stIdle) << K.Name;
  }
  // A failing drawing leaves the chart idle and raises no OnDraw.
  Chart->OnDrawing = nullptr;
  Chart->Fail = true;
  Drawn = 0;
  // The exception passes through Draw to the caller, but the state must be reset on the way;
  // otherwise the chart would stay in stDrawing.
  EXPECT_THROW(Chart->Draw(Canvas.get(), TRect(0, 0, 50, 40)), std::runtime_error);
  EXPECT_EQ(Chart->GetState(), TPXChartState::stIdle);
  EXPECT_EQ(Drawn, 0);
  // Fail is still set, so getting EArgumentException instead of the runtime_error shows that the
  // missing canvas is noticed before the drawing reaches its failing line.
  EXPECT_THROW(Chart->Draw(nullptr, TRect(0, 0, 5, 5)), EArgumentException);
}

TEST_F(TChartDraw, AFreeChartPaintsItselfButTheChartOfAPanelWaitsForThePanel) {
  Chart->GetValues()->Add({1.0, 2.0});
  // The update must be pending before the paint; otherwise the check that painting cleared the
  // mark would prove nothing.
  ASSERT_TRUE(Chart->GetHorizontalAxis()->GetNeedAxisUpdate());
  Chart->CallPaint();
  ASSERT_EQ(Chart->DrawStates.size(), 1u);
  EXPECT_EQ(Chart->LastRect, TRect(0, 0, 100, 75));
  EXPECT_FALSE(Chart->GetHorizontalAxis()->GetNeedAxisUpdate());  // ranges updated first

  std::unique_ptr<TTestPanel> Panel(TTestPanel::Create(nullptr));
  Chart->SetPanel(Panel.get());
  // On a panel a direct paint does nothing, so the count stays at 1 until SetInPaintTo opens the
  // way.
  Chart->CallPaint();
  EXPECT_EQ(Chart->DrawStates.size(), 1u);
  Chart->SetInPaintTo(true);  // the panel is drawing this chart
  Chart->CallPaint();
  EXPECT_EQ(Chart->DrawStates.size(), 2u);
  Chart->SetInPaintTo(false);
  // A chart without both axes is not drawn at all.
  Chart->SetHorizAxis(THorizontalAxis::haOther);
  // The paint flag is set again here so that the missing horizontal axis is the one reason left
  // for not drawing.
  Chart->SetInPaintTo(true);
  Chart->CallPaint();
  EXPECT_EQ(Chart->DrawStates.size(), 2u);
  Chart->SetPanel(nullptr);
}

TEST_F(TChartDraw, BorrowedAxesAreGivenBackAlsoWhenDrawingFails) {
  // The test keeps ownership of both axes; Draw borrows them for the length of one call and has to
  // detach the chart from them again.
  std::unique_ptr<TPXChartAxis> V(TPXLocalChartAxis::Create(nullptr)), H(TPXLocalChartAxis::Create(nullptr));
  V->SetVisible(false);
  H->SetLocation(TPXChartAxisLocation::axBottom);
  H->SetVisible(false);
  TPXChartAxis* OwnH = Chart->GetHorizontalAxis();
  Integer Changes = 0;
  Chart->OnChange = [&](TObject*) { ++Changes; };
  Chart->Fail = true;
  EXPECT_THROW(Chart->Draw(Canvas.get(), TRect(0, 0, 80, 60), V.get(), H.get(), true, true), std::runtime_error);
  // After the exception the chart has its own two axes back, and the borrowed axis no longer lists
  // the chart. A leftover entry there would point to a chart that the axis does not belong to.
  EXPECT_EQ(Chart->GetHorizontalAxis(), OwnH);
  EXPECT_EQ(Chart->GetVerticalAxis(), Chart->GetLocalVerticalAxis());
  EXPECT_EQ(H->GetCharts()->GetCount(), 0);
  EXPECT_EQ(Changes, 0);  // no change events while the axes are borrowed
  // However the events are held back during the drawing, the host's handler has to be in place
  // afterwards.
  EXPECT_TRUE(static_cast<bool>(Chart->OnChange));
  // Hidden borrowed axes leave the whole rectangle to the values.
  Chart->Fail = false;
  Chart->Draw(Canvas.get(), TRect(0, 0, 80, 60), V.get(), H.get(), false, true);
  EXPECT_EQ(Chart->LastRect, TRect(0, 0, 80, 60));
  EXPECT_FALSE(H->GetVisible());
  // DrawAxes with both axes hidden keeps the 10-pixel margins.
  EXPECT_EQ(Chart->DrawAxes(Canvas.get(), TRect(0, 0, 80, 60), V.get(), H.get()), TRect(10, 10, 70, 50));
}

TEST_F(TChartDraw, TheShadowPassNeedsAPanelAVisibleShadowAndNoOptOut) {
  std::unique_ptr<TTestPanel> Panel(TTestPanel::Create(nullptr));
  // The first row meets the three conditions, and the others break one each. In the second row the
  // shadow is switched on at a panel to which the chart is not attached, so it must not count.
  struct {
    bool Attached, ShadowVisible, NoShadow, Expected;
  } Cases[] = {
      {true, true, false, true},
      {false, true, false, false},
      {true, false, false, false},
      {true, true, true, false},
  };
  for (auto& K : Cases) {
    Chart->SetPanel(K.Attached ? Panel.get() : nullptr);
    Panel->GetChartShadow()->SetVisible(K.ShadowVisible);
    TChartOptions O = Chart->GetOptions();
    if (K.NoShadow)
      O.Include(TChartOption::coNoShadow);
    else
      O.Exclude(TChartOption::coNoShadow);
    Chart->SetOptions(O);
    EXPECT_EQ(Chart->WantsShadow(), K.Expected) << K.Attached << K.ShadowVisible << K.NoShadow;
  }
  Chart->SetPanel(nullptr);
}

TEST_F(TChartDraw, CanvasResourcesFollowTheZoomAndTheValuesState) {
  SetRange(0, 100, 0, 10);
  Chart->GetFont()->SetSize(10);
  Chart->GetPen()->SetWidth(3);
  Chart->SetColor(clBlue);
  Chart->SetCanvasResources(Canvas.get(), nullptr, true, true);
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 10);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clBlue);
  // One axis zoomed by 2: factor sqrt(2^2 + 1^2), applied only with options 6 and 7.
  Chart->GetHorizontalAxis()->SetZoomMaximum(50);
  // The horizontal axis shows 50 of 100 units, a zoom of 2, and the vertical axis is unzoomed at
  // 1, which gives about 2.236.
  EXPECT_NEAR(Chart->ZoomFactor(), std::sqrt(5.0), 1e-9);
  Chart->SetCanvasResources(Canvas.get(), nullptr, true, true);
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 10);
  Chart->SetOptions(Chart->GetOptions() + TChartOptions{TChartOption::coScaleFont, TChartOption::coScalePen});
  Chart->SetCanvasResources(Canvas.get(), nullptr, true, true);
  // The scaled sizes are rounded to whole numbers: 10 * 2.236 = 22.36 gives 22, and 3 * 2.236 =
  // 6.71 gives 7.
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 22);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 7);
  // Both scaling options are still on; the two false arguments alone bring back the chart's own
  // sizes.
  Chart->SetCanvasResources(Canvas.get(), nullptr, false, false);
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 10);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 3);
  // The zoom is taken back so that its factor does not mix into the value checks that follow.
  Chart->GetHorizontalAxis()->Unzoom();

  TPXChartValue* V = Chart->GetValues()->Add({1.0, 1.0}, "", clGreen);
  Chart->SetCanvasResources(Canvas.get(), V, true, true);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clGreen);  // per-value colours (option 0)
  V->SetSelected(true);
  Chart->SetCanvasResources(Canvas.get(), V, true, true);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), 0xD3D3D3);  // option 9
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 4);           // option 10
  // The value is still selected and still has its own green. With both options off neither colour
  // is used, and the brush falls back to the chart's blue.
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coSelectionColor, TChartOption::coValueColors});
  Chart->SetCanvasResources(Canvas.get(), V, false, false);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clBlue);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 3);
}

TEST_F(TChartDraw, ValueTextsInEveryStyle) {
  TPXChartValues* Values = Chart->GetValues();
  // The texts are built from dimension 0. The percentage is the share in the sum over the values,
  // 1 of 1 + 1 + 2, so the equal number in "b" counts separately. An empty axis format gives four
  // decimals.
  TPXChartValue* A = Values->Add({1.0, 0.0}, "a");
  Values->Add({1.0, 0.0}, "b");
  Values->Add({2.0, 0.0}, "c");
  Chart->GetVerticalAxis()->SetFormat("");
  struct {
    TPXLegendTextStyle Style;
    const char* Text;
  } Cases[] = {
      {TPXLegendTextStyle::tsCaption, "a"},
      {TPXLegendTextStyle::tsValue, "1.0000"},
      {TPXLegendTextStyle::tsValueCaption, "1.0000 a"},
      {TPXLegendTextStyle::tsCaptionValue, "a 1.0000"},
      {TPXLegendTextStyle::tsPercent, "25.00 %"},
      {TPXLegendTextStyle::tsPercentCaption, "25.00 % a"},
      {TPXLegendTextStyle::tsCaptionPercent, "a 25.00 %"},
  };
  for (auto& K : Cases) EXPECT_EQ(Chart->FormatValue(A, K.Style), K.Text) << static_cast<int>(K.Style);
  // With a format on the vertical axis the number follows it.
  Chart->GetVerticalAxis()->SetFormat("0.0");
  EXPECT_EQ(Chart->FormatValue(A, TPXLegendTextStyle::tsValue), "1.0");
  // All values zero: 0 percent, not a division by zero.
  for (TPXChartValue* V : *Values) V->SetValue(0, 0.0);
  EXPECT_EQ(Chart->FormatValue(A, TPXLegendTextStyle::tsPercent), "0.00 %");
  // A null value gives an empty text instead of an error.
  EXPECT_EQ(Chart->FormatValue(nullptr, TPXLegendTextStyle::tsValue), "");
}

TEST_F(TChartDraw, ALabelIsCentredOnItsPointAndRaisedByHalfATextHeight) {
  std::vector<TCanvasCall> Calls;
  // The canvas writes into this local vector through a pointer, so the recorder has to be removed
  // before the vector goes out of scope. Removing it early also keeps the pixel check below out of
  // the record.
  Canvas->SetRecorder(&Calls);
  Integer H = Canvas->TextHeight("W");
  Chart->DrawLabel(Canvas.get(), "12", 50, 40, 1.0f);
  Chart->DrawLabel(Canvas.get(), "", 50, 40, 1.0f);  // nothing for an empty text
  // The rectangle form centres the text in the rectangle on one line.
  Chart->DrawLabel(Canvas.get(), "34", TRect(0, 0, 60, 30), 1.0f);
  Canvas->SetRecorder(nullptr);
  // Three labels were requested and two calls recorded, because the empty text issues none.
  ASSERT_EQ(Calls.size(), 2u);
  EXPECT_EQ(Calls[1].Args.back(), static_cast<Integer>(DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP));
  EXPECT_EQ(Calls[0].Name, "DrawText");
  EXPECT_EQ(Calls[0].Text, "12");
  Integer Top = 40 - H / 2;
  // The rectangle has no width and no height. DT_CENTER centres the text on X 50, and DT_NOCLIP
  // lets it be drawn outside the empty rectangle. With a text height of 12, for example, Top is 40
  // - 6 = 34.
  EXPECT_EQ(Calls[0].Args, (std::vector<Integer>{50, Top, 50, Top, static_cast<Integer>(DT_CENTER | DT_NOCLIP)}));
  // Ink lands around the point: centred on X, within a line above and below Y.
  Canvas->GetBrush()->SetColor(clWhite);
  Canvas->FillRect(TRect(0, 0, 120, 100));
  Chart->DrawLabel(Canvas.get(), "88", 50, 40, 1.0f);
  // The limits start outside the surface, so the first pixel found replaces them all. If nothing
  // was drawn, MaxX stays -1 and the ASSERT_GE after the scan stops the test.
  Integer MinX = 1000, MaxX = -1, MinY = 1000, MaxY = -1;
  for (Integer Y = 0; Y < 100; ++Y)
    for (Integer X = 0; X < 120; ++X)
      if (Canvas->GetPixel(X, Y) != clWhite) {
        MinX = std::min(MinX, X), MaxX = std::max(MaxX, X);
        MinY = std::min(MinY, Y), MaxY = std::max(MaxY, Y);
      }
  ASSERT_GE(MaxX, 0);
  EXPECT_NEAR((MinX + MaxX) / 2.0, 50, 2);
  EXPECT_GE(MinY, Top);
  EXPECT_LE(MaxY, Top + H);
}

TEST_F(TChartDraw, GlyphsDrawInTheChartOrValueColourAndRestoreTheCanvas) {
  Chart->SetColor(clRed);
  // The canvas gets settings unlike the chart's red, so that a property which the glyph changes
  // and does not put back shows up in the checks below.
  Canvas->GetBrush()->SetColor(clYellow);
  Canvas->GetPen()->SetColor(clGreen);
  Canvas->GetPen()->SetWidth(2);
  Canvas->GetFont()->SetSize(13);
  Chart->DrawGlyph(Canvas.get(), TRect(0, 0, 32, 32));
  Integer Red = 0;
  for (Integer Y = 0; Y < 32; ++Y)
    for (Integer X = 0; X < 32; ++X) Red += Canvas->GetPixel(X, Y) == clRed;
  // The exact shape of the glyph is left open; a fair number of pixels in the chart's colour is
  // enough.
  EXPECT_GT(Red, 50);
  EXPECT_EQ(Canvas->GetPixel(60, 60), clWhite);  // nothing outside the glyph rectangle
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clYellow);
  EXPECT_EQ(Canvas->GetPen()->GetColor(), clGreen);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 2);
  EXPECT_EQ(Canvas->GetFont()->GetSize(), 13);

  TPXChartValue* V = Chart->GetValues()->Add({1.0, 1.0}, "", clBlue);
  Chart->DrawGlyph(Canvas.get(), V, TRect(40, 40, 60, 60));
  // This is the centre of the glyph's rectangle. It shows the value's blue although the chart
  // itself is red.
  EXPECT_EQ(Canvas->GetPixel(50, 50), clBlue);
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clYellow);

  // With the pen following the zoom, glyph after glyph leaves the canvas pen as it was.
  SetRange(0, 100, 0, 10);
  Chart->GetHorizontalAxis()->SetZoomMaximum(50);
  Chart->SetOptions(Chart->GetOptions() + TChartOptions{TChartOption::coScalePen});
  // The axis is zoomed and coScalePen is on, so a scaled width left behind by one glyph would be
  // read here as something other than 3.
  Canvas->GetPen()->SetWidth(3);
  for (Integer I = 0; I < 3; ++I) {
    Chart->DrawGlyph(Canvas.get(), TRect(0, 0, 32, 32));
    EXPECT_EQ(Canvas->GetPen()->GetWidth(), 3) << "glyph " << I;
  }
}

TEST_F(TChartDraw, AZoomedSortedAxisNarrowsTheWindowToOneValueBeyondEachEdge) {
  Chart->GetValues()->SetSorted(true);
  for (Integer I = 0; I <= 100; ++I) Chart->GetValues()->Add({Double(I), 1.0});
  SetRange(0, 100, 0, 10);
  TPXChartAxis* H = Chart->GetHorizontalAxis();
  // The window of values is worked out in this call, so it has to be repeated after a change of
  // the zoom, the sorting or the values before the indexes are read.
  Chart->DoUpdateAxisInfo(H);
  EXPECT_EQ(Chart->GetFirstIndex(), 0);
  EXPECT_EQ(Chart->GetLastIndex(), 100);
  H->SetZoomMaximum(30);
  H->SetZoomMinimum(20);
  Chart->DoUpdateAxisInfo(H);
  // Each value equals its index. The first one at or above 20 is index 20, and one step back gives
  // 19; the first one above 30 is index 31. That makes 31 - 19 + 1 = 13 values.
  EXPECT_EQ(Chart->GetFirstIndex(), 19);
  EXPECT_EQ(Chart->GetLastIndex(), 31);
  EXPECT_EQ(Chart->GetVisibleCount(), 13);
  // An unsorted collection is drawn whole.
  Chart->GetValues()->SetSorted(false);
  Chart->DoUpdateAxisInfo(H);
  EXPECT_EQ(Chart->GetVisibleCount(), 101);
  Chart->GetValues()->Clear();
  Chart->DoUpdateAxisInfo(H);
  EXPECT_EQ(Chart->GetVisibleCount(), 0);
}

// The window of a collection sorted on the axis's dimension, found by binary search, is the one
// a walk over the values finds: runs of equal values, window ends on them, windows past either
// end of the values.
TEST_F(TChartDraw, TheZoomWindowOfASortedAxisIsTheOneAWalkFinds) {
  const std::vector<double> Xs = {0, 1, 1, 1, 2, 5, 5, 8, 9, 9, 9, 9, 10};
  Chart->GetValues()->SetSorted(true);
  for (double X : Xs) Chart->GetValues()->Add({X, 1.0});
  // The range is wider than the values, which run from 0 to 10, so a window can be zoomed to a
  // place where there are none.
  SetRange(-5, 20, 0, 10);
  TPXChartAxis* H = Chart->GetHorizontalAxis();
  auto Walk = [&](double Lo, double Hi) {
    // These defaults stand when no value meets the condition. For the window 11..19 no value
    // reaches 11 and none exceeds 19, so the walk gives the whole collection, 0..12.
    Integer First = 0, Last = Integer(Xs.size()) - 1;
    bool FoundFirst = false, FoundLast = false;
    for (Integer I = 0; I < Integer(Xs.size()); ++I) {
      // The lower edge is tested with >= and the upper one with >, so a run of equal values on an
      // edge stays inside as a whole. For the window 5..5 the first 5 is at index 5, giving First
      // 4, and the first larger value is the 8 at index 7, giving Last 7. The max keeps First from
      // dropping to -1.
      if (!FoundFirst && Xs[size_t(I)] >= Lo) First = std::max(I - 1, 0), FoundFirst = true;
      if (!FoundLast && Xs[size_t(I)] > Hi) Last = I, FoundLast = true;
    }
    return std::pair{First, Last};
  };
  const std::pair<double, double> Windows[] = {{1, 9},   {1, 1},  {0.5, 1.5}, {5, 5},   {-4, -1},
                                               {11, 19}, {-4, 19}, {9, 10},   {2.5, 4}, {10, 10}};
  for (auto [Lo, Hi] : Windows) {
    // Each window starts from the unzoomed axis, so its edges are not set against those of the
    // window before.
    H->Unzoom();
    H->SetZoomMaximum(Hi);
    H->SetZoomMinimum(Lo);
    // Without a zoom the window covers the whole collection, and the comparison would say nothing
    // about the search.
    ASSERT_TRUE(H->GetZooming());
    Chart->DoUpdateAxisInfo(H);
    auto [First, Last] = Walk(Lo, Hi);
    EXPECT_EQ(Chart->GetFirstIndex(), First) << Lo << ".." << Hi;
    EXPECT_EQ(Chart->GetLastIndex(), Last) << Lo << ".." << Hi;
  }
}

TEST_F(TChartDraw, AxisCaptionsComeFromTheValueAtOrBelowTheLabelPosition) {
  for (Integer I = 0; I < 4; ++I) Chart->GetValues()->Add({I * 10.0, 1.0}, "v" + std::to_string(I));
  TPXChartAxis* H = Chart->GetHorizontalAxis();
  EXPECT_TRUE(Chart->WantsCaptions(H));
  EXPECT_FALSE(Chart->WantsCaptions(Chart->GetVerticalAxis()));
  // The index is both input and result. The search starts at value 3 and goes down until a
  // position does not exceed 15: 30 and 20 are too high, 10 fits, so the index comes back as 1.
  Integer Index = 3;
  EXPECT_EQ(Chart->GetAxisCaption(H, Index, 15.0), "v1");
  EXPECT_EQ(Index, 1);
  // An index outside the values gives no caption and stays where it was.
  for (Integer Outside : {4, 9, -1}) {
    // Position 100 lies above the four values, so the index is the one thing that can empty the
    // caption; 4 is the first index past the end.
    Index = Outside;
    EXPECT_EQ(Chart->GetAxisCaption(H, Index, 100.0), "") << Outside;
    EXPECT_EQ(Index, Outside);
  }
}

struct TChartSelect : TChartDraw {
  void SetUp() override {
    TChartDraw::SetUp();
    // With these ranges one unit is one pixel in both directions, so a value at 50 is drawn in
    // pixel column 50 and the rectangles below can be read as value ranges.
    SetRange(0, 100, 0, 75);
    for (Double X : {10.0, 50.0, 90.0}) Chart->GetValues()->Add({X, 30.0});
    // Selection works on the window of values, which is brought up to date here after the values
    // were added.
    Chart->DoUpdateAxisInfo(Chart->GetHorizontalAxis());
    Chart->GetListeners()->Add(&Listener);
  }
  std::vector<bool> Selected() const {
    std::vector<bool> S;
    for (TPXChartValue* V : *Chart->GetValues()) S.push_back(V->GetSelected());
    return S;
  }
  TRecorder Listener;
};

TEST_F(TChartSelect, SelectionActionsOnTheWindowOfValues) {
  const TRect Left(0, 0, 60, 75);  // pixels 0..60: values at 10 and 50
  Chart->Select(Left, TPXChartSelectionAction::saSelect);
  EXPECT_EQ(Selected(), (std::vector<bool>{true, true, false}));
  EXPECT_EQ(Listener.Count("PanelChange"), 1);
  EXPECT_EQ(Listener.Count("SelectionChanged"), 0);  // muted inside the bracket
  // The rectangle covers the values at 50 and 90: the first was selected and goes off, the second
  // comes on. The value at 10 lies outside it and loses its selection too.
  Chart->Select(TRect(40, 0, 100, 75), TPXChartSelectionAction::saToggle);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, true}));
  Chart->Select(TRect(0, 0, 100, 75), TPXChartSelectionAction::saClear);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
  // Three Select calls have sent one PanelChange each, however many values they changed.
  EXPECT_EQ(Listener.Count("PanelChange"), 3);
  // A hidden value is left alone; without option 8 nothing is selected.
  Chart->GetValues()->GetItem(0)->SetVisible(false);
  Chart->Select(Left, TPXChartSelectionAction::saSelect);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coSelectable});
  // Without the option saClear is ignored as well, so the value at 50 keeps its selection.
  Chart->Select(TRect(0, 0, 100, 75), TPXChartSelectionAction::saClear);
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
  EXPECT_FALSE(Chart->IsSelectable(Left));
  EXPECT_EQ(Chart->GetState(), TPXChartState::stIdle);
}

TEST_F(TChartSelect, HoverOverASelectableValueSetsTheChartCursor) {
  // The screen cursor is shared by the whole process, so it starts from a known value here and is
  // put back at the end for the tests that follow.
  Screen()->SetCursor(crDefault);
  Chart->SetCursor(crCross);
  // No value lies between 20 and 30, so hovering there leaves the screen cursor alone. The
  // rectangle from 48 to 52 encloses the value at 50, and there the chart's own cursor is taken
  // over.
  EXPECT_FALSE(Chart->IsSelectable(TRect(20, 0, 30, 75)));
  Chart->MouseHover(TRect(20, 0, 30, 75));
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
  EXPECT_TRUE(Chart->IsSelectable(TRect(48, 0, 52, 75)));
  Chart->MouseHover(TRect(48, 0, 52, 75));
  EXPECT_EQ(Screen()->GetCursor(), crCross);
  Screen()->SetCursor(crDefault);
}

}  // namespace
}  // namespace pxtest
