// Painting of the chart panel: the layout of header, footer, legend and axis bands around the
// plot, and the drawing of every part in a fixed order, each gated by the active panel areas.
#include <cairo.h>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartGradient.h"
#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/Chart/panel/PXChartLayer.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Platform/Vcl/Picture.h"

namespace px {

namespace {
// The band an axis takes when it is invisible or drawn inside the plot.
constexpr Integer DefaultAxisBand = 10;
}  // namespace

void TPXCustomChartPanel::Paint() {
  TCanvas* Canvas = GetCanvas();
  // The XOR overlays drawn outside paint survive where this paint does not reach; drawn again
  // inside it, they stay whole, so the next erase leaves no trace. A paint of the whole panel
  // wipes the crosshair (InternalDraw forgets it); a band in progress is always kept.
  const TRect Painted = Canvas->GetClipRect();
  const TRect Client = GetClientRect();
  const bool Partial = Painted.Left > Client.Left || Painted.Top > Client.Top || Painted.Right < Client.Right ||
                       Painted.Bottom < Client.Bottom;
  const bool Tracking = FMouseTrackingOn;
  inherited::Paint();
  Draw(Canvas, GetClientRect());
  if (Tracking && Partial) {
    FMouseTrackingOn = true;
    DrawMouseTracking(FMouseTrackingPoint);
  }
  if (FUserAction == TPXDragAction::daZoom || FUserAction == TPXDragAction::daSelect) DrawSelectionBox(BandRect());
}

void TPXCustomChartPanel::Draw(TCanvas* Canvas, const TRect& ARect) {
  if (!Drawing(Canvas, ARect)) return;
  // A drawing on another canvas (printing, export) leaves what the screen and the mouse rely
  // on: the plot of the panel's own painting and the crosshair drawn on it.
  const bool Own = Canvas == GetCanvas();
  const TRect KeptRect = FChartRect;
  const bool KeptTracking = FMouseTrackingOn;
  auto Restore = Finally([&] {
    if (Own) return;
    StoreChartRect(KeptRect);
    FMouseTrackingOn = KeptTracking;
  });
  InternalDraw(Canvas, ARect);
  Drawn(Canvas, ARect);
}

void TPXCustomChartPanel::Draw(TCanvas* Canvas, const TRect& ARect, TChartPanelAreas DrawPanelAreas) {
  TChartPanelAreas Kept = FDrawAreas;
  auto Restore = Finally([&] { FDrawAreas = Kept; });
  FDrawAreas = DrawPanelAreas;
  Draw(Canvas, ARect);
}

bool TPXCustomChartPanel::Drawing(TCanvas* Canvas, const TRect& ARect) {
  bool DoDraw = ARect.Width() > 0 && ARect.Height() > 0;
  if (OnDrawing) OnDrawing(this, Canvas, ARect, DoDraw);
  return DoDraw;
}

void TPXCustomChartPanel::Drawn(TCanvas* Canvas, const TRect& ARect) {
  if (OnDraw) OnDraw(this, Canvas, ARect);
}

void TPXCustomChartPanel::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  auto Area = [this](TChartPanelArea A) { return FDrawAreas.Contains(A); };
  FMouseTrackingOn = false;  // the paint wipes the crosshair

  TRect R = ModifyRectByMargins(ARect, FMargins.get(), true);
  Integer Border = 0;
  if (GetBevelOuter() != TBevelCut::bvNone) Border += GetBevelWidth();
  if (GetBevelInner() != TBevelCut::bvNone) Border += GetBevelWidth();
  if (GetBorderStyle() != TBorderStyle::bsNone) Border += GetBorderWidth();
  if (Border > 0) R = PXInflateRect(R, -Border, -Border);
  StoreChartRect(R);
  if (R.Width() <= 0 || R.Height() <= 0) return;
  const TRect Outer = R;

  if (FBackground->GetVisible() && Area(TChartPanelArea::paBackground)) FBackground->Draw(Canvas, Outer);
  if (FGradient->GetVisible() && Area(TChartPanelArea::paGradient)) DrawGradient(Canvas, Outer);
  if (FHeader->GetVisible()) {
    R.Top += FHeader->GetHeight();
    if (Area(TChartPanelArea::paHeader)) FHeader->Draw(Canvas, TRect(Outer.Left, Outer.Top, R.Right, R.Top));
  }
  if (FFooter->GetVisible()) {
    R.Bottom -= FFooter->GetHeight();
    if (Area(TChartPanelArea::paFooter))
      FFooter->Draw(Canvas, TRect(Outer.Left, R.Bottom, Outer.Right, Outer.Bottom));
  }

  const TRect LegendRect = R;
  bool LegendShown = FLegend->GetVisible() && FLegend->GetLines()->GetCount() > 0;
  if (LegendShown && !FLegend->GetOverlay()) {
    Integer LongestWidth = 0;
    TRect L = FLegend->BoundsRect(Canvas, R, LongestWidth);
    switch (FLegend->GetAlign()) {
      case TPXLegendAlignment::laLeft:
        R = TRect(L.Right, L.Top, R.Right, R.Bottom);
        break;
      case TPXLegendAlignment::laRight:
        R = TRect(R.Left, L.Top, L.Left, R.Bottom);
        break;
      case TPXLegendAlignment::laBottom:
        R = TRect(R.Left, R.Top, R.Right, L.Top);
        break;
      case TPXLegendAlignment::laTop:
        R = TRect(R.Left, L.Bottom, R.Right, R.Bottom);
        break;
    }
  }

  // Each axis measures its band against the space left; an invisible axis, or one drawn
  // inside the plot, keeps the default band.
  auto Band = [&](TPXChartAxis* Axis, bool Vertical) {
    Axis->CalculateBounds(Canvas, R);
    if (!Axis->GetVisible() || Axis->GetInwardPosition() != 0) return DefaultAxisBand;
    return Vertical ? Axis->GetWidth() : Axis->GetHeight();
  };
  Integer BandLeft = Band(FLeftAxis.get(), true);
  Integer BandTop = Band(FTopAxis.get(), false);
  Integer BandRight = Band(FRightAxis.get(), true);
  Integer BandBottom = Band(FBottomAxis.get(), false);
  const TRect Plot(R.Left + BandLeft, R.Top + BandTop, R.Right - BandRight, R.Bottom - BandBottom);
  // The axes map against the plot from here on (also the mouse, until the next paint).
  StoreChartRect(Plot);

  if (FChartBackground->GetVisible() && Area(TChartPanelArea::paChartBackground))
    FChartBackground->Draw(Canvas, Plot, FLeftAxis.get(), FBottomAxis.get());
  if (FBottomAxis->GetVisible() && Area(TChartPanelArea::paBottomAxis))
    FBottomAxis->Draw(Canvas, TRect(Plot.Left, Plot.Top, Plot.Right, R.Bottom));
  if (FTopAxis->GetVisible() && Area(TChartPanelArea::paTopAxis))
    FTopAxis->Draw(Canvas, TRect(Plot.Left, R.Top, Plot.Right, Plot.Bottom));
  if (FLeftAxis->GetVisible() && Area(TChartPanelArea::paLeftAxis))
    FLeftAxis->Draw(Canvas, TRect(R.Left, Plot.Top, Plot.Right, Plot.Bottom));
  if (FRightAxis->GetVisible() && Area(TChartPanelArea::paRightAxis))
    FRightAxis->Draw(Canvas, TRect(Plot.Left, Plot.Top, R.Right, Plot.Bottom));

  if (Area(TChartPanelArea::paCharts)) DrawCharts(Canvas, Plot);
  if (LegendShown && Area(TChartPanelArea::paLegend)) FLegend->Draw(Canvas, LegendRect);
  if (FForeground->GetVisible() && Area(TChartPanelArea::paForeground)) FForeground->Draw(Canvas, Outer);
}

TRect TPXCustomChartPanel::ShowablePart(TCanvas* Canvas) {
  if (Canvas == GetCanvas() && Canvas->GetSurface()) {
    // The panel's visible part, whatever part of it this paint renews, so that the next partial
    // paint finds the gradient rendered; and what the canvas reaches when it draws elsewhere
    // (PaintTo).
    TPoint O = ClientToForm(TPoint(0, 0));
    return UnionRect(OffsetRect(VisibleFormRect(), -O.X, -O.Y), Canvas->GetDrawableRect());
  }
  return Canvas->GetDrawableRect();
}

void TPXCustomChartPanel::DrawGradient(TCanvas* Canvas, const TRect& Outer) {
  const TRect Shown = IntersectRect(Outer, ShowablePart(Canvas));
  if (Shown.IsEmpty()) return;
  // Outer in the coordinates of the bitmap, which holds the part shown.
  const TRect Place = OffsetRect(Outer, -Shown.Left, -Shown.Top);
  if (!FGradientBuffer || Place != FGradientPlace || FGradientBuffer->GetWidth() != Shown.Width() ||
      FGradientBuffer->GetHeight() != Shown.Height()) {
    FGradientBuffer.reset();
    std::unique_ptr<TBitmap> Buffer(TBitmap::Create());
    Buffer->SetSize(Shown.Width(), Shown.Height());
    // Transparent, so that a gradient below full opacity (or none, when vetoed) lets the
    // background through once the bitmap is composed over it.
    cairo_t* C = Buffer->GetCanvas()->GetHandle();
    cairo_save(C);
    cairo_set_operator(C, CAIRO_OPERATOR_CLEAR);
    cairo_paint(C);
    cairo_restore(C);
    FGradient->Draw(Buffer->GetCanvas(), Place);
    FGradientBuffer = std::move(Buffer);
    FGradientPlace = Place;
  }
  Canvas->Draw(Shown.Left, Shown.Top, FGradientBuffer.get());
}

void TPXCustomChartPanel::DrawCharts(TCanvas* Canvas, const TRect& ARect) {
  bool DoDraw = true;
  if (OnDrawingCharts) OnDrawingCharts(this, Canvas, ARect, DoDraw);
  if (!DoDraw) return;
  {
    // Only the panel's own canvas is clipped to the plot; the clip it had is put back.
    bool Own = Canvas == GetCanvas();
    bool HadClip = Canvas->HasClip();
    TRect OldClip = Canvas->GetClipRect();
    if (Own) Canvas->IntersectClipRect(ARect);
    auto Unclip = Finally([&] {
      if (!Own) return;
      if (HadClip)
        Canvas->SetClipRect(OldClip);
      else
        Canvas->RemoveClip();
    });
    for (TPXCustomChart* Chart : *FCharts) {
      if (!Chart->IsVisible()) continue;
      Chart->SetInPaintTo(true);
      auto Done = Finally([Chart] { Chart->SetInPaintTo(false); });
      Chart->Draw(Canvas, ARect);
    }
  }
  if (OnDrawCharts) OnDrawCharts(this, Canvas, ARect);
}

}  // namespace px
