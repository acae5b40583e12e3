// Painting of the chart panel: layout of the bands around the plot, the order of the parts and
// the panel areas that gate them, the gradient cache and the clipped charts.
#include <gtest/gtest.h>

#include "GraphicTestSupport.h"
#include "PanelTestSupport.h"

namespace pxtest {
namespace {

// Records which parts drew, in order, through their OnDraw events.
struct TOrder : TPanelHost {
  std::vector<std::string> Log;
  TOrder() {
    auto Hook = [this](TPXChartGraphic* G, const char* Name) {
      G->OnDraw = [this, Name](TObject*, TCanvas*, const TRect&) { Log.push_back(Name); };
    };
    Panel->GetChartBackground()->SetVisible(true);
    Panel->GetForeground()->SetVisible(true);
    Panel->GetGradient()->SetVisible(true);
    Hook(Panel->GetBackground(), "Background");
    Hook(Panel->GetGradient(), "Gradient");
    Hook(Panel->GetHeader(), "Header");
    Hook(Panel->GetFooter(), "Footer");
    Hook(Panel->GetChartBackground(), "ChartBackground");
    Hook(Panel->GetBottomAxis(), "BottomAxis");
    Hook(Panel->GetTopAxis(), "TopAxis");
    Hook(Panel->GetLeftAxis(), "LeftAxis");
    Hook(Panel->GetRightAxis(), "RightAxis");
    Hook(Panel->GetLegend(), "Legend");
    Hook(Panel->GetForeground(), "Foreground");
    Panel->OnDrawCharts = [this](TObject*, TCanvas*, const TRect&) { Log.push_back("Charts"); };
    TFillChart* C = TFillChart::Create(Host.Form());
    C->SetPanel(Panel);
    C->AddRect(10, 10, 20, 20);  // values for the legend to list
  }
};

using TLog = std::vector<std::string>;

TEST(PanelPaint, PartsDrawInOrderAndEachAreaGatesItsPart) {
  TOrder O;
  O.Host.ProcessPaints();
  const TLog All{"Background", "Gradient", "Header", "Footer", "ChartBackground", "BottomAxis", "TopAxis",
                 "LeftAxis", "RightAxis", "Charts", "Legend", "Foreground"};
  EXPECT_EQ(O.Log, All);
  // Each area alone, on a foreign canvas; the panel's own set is left as it was.
  const std::pair<TChartPanelArea, const char*> Areas[] = {
      {TChartPanelArea::paBackground, "Background"}, {TChartPanelArea::paForeground, "Foreground"},
      {TChartPanelArea::paGradient, "Gradient"},     {TChartPanelArea::paCharts, "Charts"},
      {TChartPanelArea::paHeader, "Header"},         {TChartPanelArea::paFooter, "Footer"},
      {TChartPanelArea::paLegend, "Legend"},         {TChartPanelArea::paChartBackground, "ChartBackground"},
      {TChartPanelArea::paLeftAxis, "LeftAxis"},     {TChartPanelArea::paRightAxis, "RightAxis"},
      {TChartPanelArea::paTopAxis, "TopAxis"},       {TChartPanelArea::paBottomAxis, "BottomAxis"}};
  auto Canvas = MakeCanvas(400, 300);
  const TRect Plot = O.Panel->GetChartRect();
  for (const auto& [Area, Name] : Areas) {
    O.Log.clear();
    const TRect Seen = DrawnPlot(O.Panel, Canvas.get(), TRect(0, 0, 400, 300), TChartPanelAreas{Area});
    // The gradient of the same size is copied from its bitmap, without drawing it again.
    EXPECT_EQ(O.Log, Area == TChartPanelArea::paGradient ? TLog{} : TLog{Name});
    EXPECT_EQ(Seen, Plot) << "the same layout whatever is drawn";
  }
  EXPECT_EQ(O.Panel->GetDrawAreas().Mask(), 0x0FFFu);
  // A masked part still takes its room; an invisible one does not.
  EXPECT_EQ(DrawnPlot(O.Panel, Canvas.get(), TRect(0, 0, 400, 300), TChartPanelAreas{}), Plot);
  O.Panel->GetHeader()->SetVisible(false);
  EXPECT_EQ(DrawnPlot(O.Panel, Canvas.get(), TRect(0, 0, 400, 300), TChartPanelAreas{}).Top,
            Plot.Top - O.Panel->GetHeader()->GetHeight());
  EXPECT_EQ(O.Panel->GetChartRect(), Plot) << "the panel keeps the plot of its own painting";
}

TEST(PanelPaint, VetoesAndEmptyRectangles) {
  TOrder O;
  auto Canvas = MakeCanvas(400, 300);
  // OnDrawingCharts clearing DoDraw suppresses the charts and OnDrawCharts, not the rest.
  O.Panel->OnDrawingCharts = [](TObject*, TCanvas*, const TRect&, bool& DoDraw) { DoDraw = false; };
  O.Panel->Draw(Canvas.get(), TRect(0, 0, 400, 300));
  EXPECT_EQ(std::count(O.Log.begin(), O.Log.end(), "Charts"), 0);
  EXPECT_EQ(std::count(O.Log.begin(), O.Log.end(), "LeftAxis"), 1);
  // An empty rectangle reaches OnDrawing with DoDraw false and draws nothing.
  O.Log.clear();
  bool Seen = true;
  O.Panel->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool& DoDraw) { Seen = DoDraw; };
  O.Panel->Draw(Canvas.get(), TRect(10, 10, 10, 50));
  EXPECT_FALSE(Seen);
  EXPECT_TRUE(O.Log.empty());
  // Margins and borders that leave no room: nothing is drawn, ChartRect keeps what is left.
  O.Panel->OnDrawing = nullptr;
  O.Panel->GetMargins()->SetRect(TRect(30, 0, 30, 0));
  O.Panel->SetBevelOuter(TBevelCut::bvRaised);
  O.Panel->SetBevelWidth(5);
  EXPECT_EQ(DrawnPlot(O.Panel, Canvas.get(), TRect(0, 0, 60, 100)), TRect(35, 5, 25, 95));
  EXPECT_TRUE(O.Log.empty());
}

TEST(PanelPaint, AxisBandsAndTheLegendShapeThePlot) {
  TPanelHost P;
  auto Canvas = MakeCanvas(400, 300);
  TPXChartPanel* Pn = P.Panel;
  Pn->GetHeader()->SetVisible(false);
  Pn->GetFooter()->SetVisible(false);
  for (TPXChartAxis* A : {Pn->GetBottomAxis(), Pn->GetLeftAxis(), Pn->GetTopAxis(), Pn->GetRightAxis()})
    A->SetVisible(false);
  EXPECT_EQ(DrawnPlot(Pn, Canvas.get(), TRect(0, 0, 400, 300)), TRect(10, 10, 390, 290)) << "every invisible axis keeps 10 pixels";
  Pn->GetLeftAxis()->SetVisible(true);
  const TRect WithLeft = DrawnPlot(Pn, Canvas.get(), TRect(0, 0, 400, 300));
  Pn->GetLeftAxis()->CalculateBounds(Canvas.get(), TRect(0, 0, 400, 300));
  const Integer LeftBand = Pn->GetLeftAxis()->GetWidth();  // the band it measures
  EXPECT_GT(LeftBand, 10);
  EXPECT_EQ(WithLeft.Left, LeftBand);
  Pn->GetLeftAxis()->SetInwardPosition(20);
  EXPECT_EQ(DrawnPlot(Pn, Canvas.get(), TRect(0, 0, 400, 300)).Left, 10) << "an inward axis keeps the default band";
  // A right-aligned legend takes the plot's right side, unless it overlays the charts.
  Pn->GetLegend()->SetFixed(true);
  std::unique_ptr<TStringList> Lines(TStringList::Create());
  Lines->Add("North");
  Pn->GetLegend()->SetLines(Lines.get());
  const TRect WithLegend = DrawnPlot(Pn, Canvas.get(), TRect(0, 0, 400, 300));
  Integer Dummy = 0;
  TRect L = Pn->GetLegend()->BoundsRect(Canvas.get(), TRect(0, 0, 400, 300), Dummy);
  EXPECT_EQ(WithLegend.Right, L.Left - 10);
  Pn->GetLegend()->SetOverlay(true);
  EXPECT_EQ(DrawnPlot(Pn, Canvas.get(), TRect(0, 0, 400, 300)).Right, 390);
}

TEST(PanelPaint, ChartsDrawInListOrderClippedToThePlot) {
  TPanelHost P;
  TFillChart* A = TFillChart::Create(P.Host.Form());
  A->SetPanel(P.Panel);
  A->SetColor(clRed);
  A->AddRect(-50, 10, 60, 60);  // reaches left of the plot
  TFillChart* B = TFillChart::Create(P.Host.Form());
  B->SetPanel(P.Panel);
  B->SetColor(clBlue);
  B->AddRect(40, 40, 90, 90);
  P.Save("panel-charts");
  const TRect Plot = P.Panel->GetChartRect();
  EXPECT_EQ(A->DrawnRect, Plot);
  TPoint Overlap = P.Panel->AxesPointToPoint(TPointF(50, 50), P.Bottom(), P.Left());
  EXPECT_EQ(P.Pixel(Overlap.X, Overlap.Y), clBlue) << "the last chart is drawn on top";
  TPoint InA = P.Panel->AxesPointToPoint(TPointF(20, 20), P.Bottom(), P.Left());
  EXPECT_EQ(P.Pixel(InA.X, InA.Y), clRed);
  EXPECT_NE(P.Pixel(Plot.Left - 3, InA.Y), clRed) << "clipped to the plot";
  // On a foreign canvas the charts are not clipped.
  auto Canvas = MakeCanvas(400, 300);
  P.Panel->Draw(Canvas.get(), TRect(0, 0, 400, 300), TChartPanelAreas{TChartPanelArea::paCharts});
  EXPECT_EQ(Pixel(Canvas.get(), Plot.Left - 3, InA.Y), clRed);
  EXPECT_FALSE(P.Panel->GetCanvas()->HasClip()) << "the panel's canvas clip is put back";
  // A hidden chart is not drawn.
  Integer Draws = B->Draws;
  B->SetVisible(false);
  P.Host.ProcessPaints();
  EXPECT_EQ(B->Draws, Draws);
}

TEST(PanelPaint, TheGradientIsRenderedOncePerSizeAndChange) {
  TPanelHost P;
  Integer Renders = 0;
  P.Panel->GetGradient()->SetVisible(true);
  P.Panel->GetGradient()->OnDraw = [&](TObject*, TCanvas*, const TRect&) { ++Renders; };
  auto Canvas = MakeCanvas(400, 300);
  P.Panel->Draw(Canvas.get(), TRect(0, 0, 400, 300));
  P.Panel->Draw(Canvas.get(), TRect(0, 0, 400, 300));
  EXPECT_EQ(Renders, 1);
  P.Panel->Draw(Canvas.get(), TRect(0, 0, 300, 300));
  EXPECT_EQ(Renders, 2) << "a new size renders again";
  P.Panel->GetGradient()->SetEndColor(clRed);
  P.Panel->Draw(Canvas.get(), TRect(0, 0, 300, 300));
  EXPECT_EQ(Renders, 3) << "a changed gradient renders again";
}

// Only the part of the gradient that can show is rendered: a panel much larger than its form
// renders the form's pixels, and they are the pixels of the whole gradient at that place.
TEST(PanelPaint, OnlyTheVisiblePartOfTheGradientIsRendered) {
  TPanelHost P;
  P.Panel->GetGradient()->SetVisible(true);
  P.Panel->GetBackground()->SetVisible(false);
  for (TPXChartAxis* A : {P.Bottom(), P.Left(), P.Panel->GetTopAxis(), P.Panel->GetRightAxis()}) A->SetVisible(false);
  P.Panel->GetHeader()->SetVisible(false);
  P.Panel->GetFooter()->SetVisible(false);
  P.Panel->SetBounds(-300, -200, 1000, 700);
  TSize Rendered;
  P.Panel->GetGradient()->OnDrawing = [&](TObject*, TCanvas* C, const TRect&, bool&) {
    Rendered = TSize{cairo_image_surface_get_width(C->GetSurface()), cairo_image_surface_get_height(C->GetSurface())};
  };
  P.Host.ProcessPaints();
  EXPECT_EQ(Rendered.cx, 400);
  EXPECT_EQ(Rendered.cy, 300);
  std::unique_ptr<TBitmap> Whole(TBitmap::Create());
  Whole->SetSize(1000, 700);
  DirectionGradient(Whole->GetCanvas(), TRect(0, 0, 1000, 700), {clYellow, clWhite}, TGradientDirection::gdFromCenter,
                    1, 1.0);
  for (Integer Y = 0; Y < 300; Y += 7)
    for (Integer X = 0; X < 400; X += 7)
      ASSERT_EQ(P.Pixel(X, Y), Whole->GetCanvas()->GetPixel(X + 300, Y + 200) & 0xFFFFFF) << X << "," << Y;
  // Painted elsewhere whole (PaintTo), the panel shows its gradient also where the form hides it.
  P.Panel->SetBounds(-200, 0, 400, 300);
  P.Host.ProcessPaints();
  std::unique_ptr<TBitmap> Copy(TBitmap::Create());
  Copy->SetSize(400, 300);
  P.Panel->PaintTo(Copy->GetCanvas(), 0, 0);
  Whole->SetSize(400, 300);
  DirectionGradient(Whole->GetCanvas(), TRect(0, 0, 400, 300), {clYellow, clWhite}, TGradientDirection::gdFromCenter,
                    1, 1.0);
  for (TPoint At : {TPoint(20, 150), TPoint(150, 100), TPoint(300, 200)})
    EXPECT_EQ(Copy->GetCanvas()->GetPixel(At.X, At.Y) & 0xFFFFFF, Whole->GetCanvas()->GetPixel(At.X, At.Y) & 0xFFFFFF)
        << At.X << "," << At.Y;
  // A panel of 11000 x 11000 in the 400 x 300 form renders no more than the form shows.
  P.Panel->SetBounds(-5000, -5000, 11000, 11000);
  P.Host.ProcessPaints();
  EXPECT_EQ(Rendered.cx, 400);
  EXPECT_EQ(Rendered.cy, 300);
}

// A logarithmic axis by cycles over data reaching 0 cannot be cut into cycles: the panel still
// paints, its axes falling back to the plain logarithmic mapping, and the mouse still converts.
TEST(PanelPaint, LogCyclesOverAWindowReachingZeroStillPaint) {
  TPanelHost P;
  TFillChart* Chart = TFillChart::Create(P.Panel);
  Chart->AddRect(0, 0, 1000, 1000);
  for (TPXChartAxis* A : {P.Bottom(), P.Left()}) {
    A->SetMaximum(1000);
    A->SetMinimum(0);
    A->SetOptions(A->GetOptions() + TAxisOption::aoLogarithmic);
    A->SetLogCycles(true);
  }
  EXPECT_NO_THROW(P.Host.ProcessPaints());
  EXPECT_GT(P.Bottom()->GetGrid()->GetMajorGridInterval(), 0);  // labels and grid were laid out
  EXPECT_NO_THROW(P.Bottom()->PixelToAxis(200, false));
}

// A drawing on another canvas (an export) leaves the axes mapping against the panel's plot.
TEST(PanelPaint, AnExportLeavesTheAxesOnThePanelsPlot) {
  TPanelHost P;
  P.Host.ProcessPaints();
  const Integer X = P.Bottom()->AxisToPixel(50);
  const Integer Y = P.Left()->AxisToPixel(50);
  std::unique_ptr<TBitmap> Export(TBitmap::Create());
  Export->SetSize(1000, 800);
  P.Panel->Draw(Export->GetCanvas(), TRect(0, 0, 1000, 800));
  EXPECT_EQ(P.Bottom()->AxisToPixel(50), X);
  EXPECT_EQ(P.Left()->AxisToPixel(50), Y);
  EXPECT_EQ(P.Bottom()->GetMapping().ToPixel(50), X);
}

}  // namespace
}  // namespace pxtest
