// Mouse interaction of the chart panel: zoom by a rubber band, pan, selection, hover and the
// tracking crosshair with its coordinate hint; the programmatic zoom, pan and selection behind
// them, and the conversions between axis units and pixels of the plot.
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXHintWindow.h"
#include "Platform/Rtl/Math.h"
#include "Platform/Vcl/Forms.h"

namespace px {

namespace {

// Combined with the pixels by XOR: on white, FFFFFF becomes 565656, and drawing the same line
// again brings FFFFFF back.
constexpr TColor TrackingColor = 0xA9A9A9;

// The modifier keys of a shift state (the mouse buttons left out).
TShiftState Modifiers(TShiftState Shift) {
  return Shift * TShiftState{TShiftStateItem::ssShift, TShiftStateItem::ssAlt, TShiftStateItem::ssCtrl};
}

}  // namespace

// ---- zoom, pan and selection ----

TPXChartAxis* TPXCustomChartPanel::HorizontalAxis(bool UseBottomAxis) const {
  return UseBottomAxis ? FBottomAxis.get() : FTopAxis.get();
}

TPXChartAxis* TPXCustomChartPanel::VerticalAxis(bool UseLeftAxis) const {
  return UseLeftAxis ? FLeftAxis.get() : FRightAxis.get();
}

void TPXCustomChartPanel::ZoomPixelArea(const TRect& ClientRect, bool UseBottomAxis, bool UseLeftAxis) {
  // Both axes get the whole rectangle, and OnZoom follows once, when both have their new range.
  HorizontalAxis(UseBottomAxis)->ZoomPixelArea(ClientRect);
  VerticalAxis(UseLeftAxis)->ZoomPixelArea(ClientRect);
  if (OnZoom) OnZoom(this);
}

void TPXCustomChartPanel::Zoom(const TRectF& ChartRect, bool UseBottomAxis, bool UseLeftAxis) {
  HorizontalAxis(UseBottomAxis)->Zoom(ChartRect);
  VerticalAxis(UseLeftAxis)->Zoom(ChartRect);
  if (OnZoom) OnZoom(this);
}

void TPXCustomChartPanel::Zoom(TPointF CenterPoint, Single ZoomX, Single ZoomY, bool UseBottomAxis,
                               bool UseLeftAxis) {
  HorizontalAxis(UseBottomAxis)->Zoom(CenterPoint.X, ZoomX);
  VerticalAxis(UseLeftAxis)->Zoom(CenterPoint.Y, ZoomY);
}

void TPXCustomChartPanel::Unzoom(bool UseBottomAxis, bool UseLeftAxis) {
  HorizontalAxis(UseBottomAxis)->Unzoom();
  VerticalAxis(UseLeftAxis)->Unzoom();
  if (OnUnzoom) OnUnzoom(this);
}

// The amounts are pixels here: MouseMove passes its pointer steps to this overload.
void TPXCustomChartPanel::Pan(Integer MoveX, Integer MoveY, bool UseBottomAxis, bool UseLeftAxis) {
  HorizontalAxis(UseBottomAxis)->Pan(MoveX);
  VerticalAxis(UseLeftAxis)->Pan(MoveY);
  if (OnPan) OnPan(this);
}

void TPXCustomChartPanel::Pan(Double MoveX, Double MoveY, bool UseBottomAxis, bool UseLeftAxis) {
  HorizontalAxis(UseBottomAxis)->Pan(MoveX);
  VerticalAxis(UseLeftAxis)->Pan(MoveY);
  if (OnPan) OnPan(this);
}

void TPXCustomChartPanel::Select(const TRect& SelectionRect, TPXChartSelectionAction Action) {
  // The list drops broadcasts while the bracket is open, so selecting many values costs the
  // listeners one PanelChange at the end. Finally closes the bracket even if a chart throws;
  // otherwise the listeners would stay silent from then on.
  FListeners->BeginUpdate();
  auto End = Finally([this] { FListeners->EndUpdate(); });
  for (TPXCustomChart* Chart : *FCharts)
    if (Chart->GetVisible()) Chart->Select(SelectionRect, Action);
}

// ---- conversions ----

TPoint TPXCustomChartPanel::AxesPointToPoint(TPointF Point, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const {
  return TPoint(XAxis->AxisToPixel(Point.X), YAxis->AxisToPixel(Point.Y));
}

// The corners are mapped as they stand and not sorted. On a vertical axis running from 0 at pixel
// 200 up to 100 at pixel 0, Top 25 and Bottom 75 give pixels 150 and 50, so Top ends up below
// Bottom.
TRect TPXCustomChartPanel::AxesRectToRect(const TRectF& ARect, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const {
  TPoint A = AxesPointToPoint(TPointF(ARect.Left, ARect.Top), XAxis, YAxis);
  TPoint B = AxesPointToPoint(TPointF(ARect.Right, ARect.Bottom), XAxis, YAxis);
  return TRect(A.X, A.Y, B.X, B.Y);
}

TPointF TPXCustomChartPanel::PointToAxesPoint(TPoint Point, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const {
  return TPointF(static_cast<Single>(XAxis->PixelToAxis(Point.X, false)),
                 static_cast<Single>(YAxis->PixelToAxis(Point.Y, false)));
}

TRectF TPXCustomChartPanel::RectToAxesRect(const TRect& ARect, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const {
  // Bottom is paired with Left so that Top receives the value at the lower edge, the smaller one
  // on an axis that grows upwards. With 0 at pixel 200 and 100 at pixel 0, a box from 50 down to
  // 150 gives Top 25 and Bottom 75.
  TPointF A = PointToAxesPoint(TPoint(ARect.Left, ARect.Bottom), XAxis, YAxis);
  TPointF B = PointToAxesPoint(TPoint(ARect.Right, ARect.Top), XAxis, YAxis);
  return TRectF(A.X, A.Y, B.X, B.Y);
}

// ---- drawing outside paint ----

void TPXCustomChartPanel::DrawSelectionBox(const TRect& R) { GetCanvas()->DrawFocusRect(R); }

// Draws or erases: XOR makes a second call with the same point undo the first. Calls must
// therefore come in pairs with the plot rectangle unchanged between them.
void TPXCustomChartPanel::DrawMouseTracking(TPoint Pt) {
  TCanvas* Canvas = GetCanvas();
  TPen* Pen = Canvas->GetPen();
  TPenMode OldMode = Pen->GetMode();
  TColor OldColor = Pen->GetColor();
  Integer OldWidth = Pen->GetWidth();
  TPenStyle OldStyle = Pen->GetStyle();
  auto Restore = Finally([&] {
    Pen->SetStyle(OldStyle);
    Pen->SetWidth(OldWidth);
    Pen->SetColor(OldColor);
    Pen->SetMode(OldMode);
  });
  // Solid whatever style the canvas was left with: a clear or dashed crosshair would not erase
  // itself as drawn.
  Pen->SetStyle(TPenStyle::psSolid);
  Pen->SetMode(TPenMode::pmXor);
  Pen->SetWidth(1);
  Pen->SetColor(TrackingColor);
  DrawLine(Canvas, TPoint(FChartRect.Left, Pt.Y), TPoint(FChartRect.Right, Pt.Y));
  DrawLine(Canvas, TPoint(Pt.X, FChartRect.Top), TPoint(Pt.X, FChartRect.Bottom));
}

// ---- the drag ----

TPoint TPXCustomChartPanel::BandCorner(TShiftState Shift, Integer X, Integer Y) const {
  // The corner is free unless all keys of FUserProportional are held; an empty set counts as held.
  if (!(FUserProportional - Shift).Empty()) return TPoint(X, Y);
  Integer W = FChartRect.Width();
  if (W == 0) return TPoint(X, Y);  // no aspect ratio to keep
  double Ratio = std::fabs(static_cast<double>(FChartRect.Height()) / W);
  // The pointer's Y is ignored and the height follows from the width. In a plot of 400 by 200 the
  // ratio is 0.5: from (100, 50), X = 180 gives Dy = 40 and the corner (180, 90), while X = 60
  // gives Dy = -20 and the corner (60, 30).
  Int64 Dy = Round((static_cast<double>(X) - FSelectionBox.Left) * Ratio);
  return TPoint(X, SafeCoordInt(static_cast<double>(FSelectionBox.Top) + static_cast<double>(Dy)));
}

// The band in the form in which it is drawn. DrawFocusRect works by XOR, so erasing needs exactly
// this rectangle again, before FSelectionBox or FUserAction changes. A zoom band keeps its
// direction, which MouseUp reads.
TRect TPXCustomChartPanel::BandRect() const {
  return FUserAction == TPXDragAction::daSelect ? FixRect(FSelectionBox) : FSelectionBox;
}

// The screen cursor is the host's; the panel changes it only for its pan (and a chart's hover)
// and gives it back afterwards.
void TPXCustomChartPanel::SetOwnCursor(TCursor Cursor) {
  Screen()->SetCursor(Cursor);
  FOwnCursor = true;
}

void TPXCustomChartPanel::RestoreCursor() {
  // A cursor the panel did not set is left alone.
  if (!FOwnCursor) return;
  FOwnCursor = false;
  Screen()->SetCursor(crDefault);
}

void TPXCustomChartPanel::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  // A press during a band drag (a second button) starts over: the band goes first.
  if (FUserAction == TPXDragAction::daZoom || FUserAction == TPXDragAction::daSelect) DrawSelectionBox(BandRect());
  if (FUserAction == TPXDragAction::daPan) RestoreCursor();
  // The proportional keys are taken out so that they do not spoil the exact comparisons below.
  // With zoom on {ssLeft} and proportional on {ssShift}, a left press with Shift still leaves
  // {ssLeft} and starts a zoom.
  TShiftState S = Shift - FUserProportional;
  bool Zoomed = FBottomAxis->GetZooming() || FLeftAxis->GetZooming();
  // The order settles shared key sets: zoom comes before pan, and pan before select. Pan needs a
  // zoomed bottom or left axis, so the same keys for pan and select give a selection while neither
  // is zoomed.
  if (S == FUserZoom && FUserActions.Contains(TChartUserAction::uaZoom)) {
    FUserAction = TPXDragAction::daZoom;
  } else if (S == FUserPan && FUserActions.Contains(TChartUserAction::uaPan) && Zoomed) {
    FUserAction = TPXDragAction::daPan;
    SetOwnCursor(crHandPoint);
  } else if (S == FUserSelect && FUserActions.Contains(TChartUserAction::uaSelect)) {
    FUserAction = TPXDragAction::daSelect;
  } else {
    FUserAction = TPXDragAction::daNone;
  }
  FSelectionBox = TRect(X, Y, X, Y);
  // Even the empty band is drawn, because the first MouseMove begins by erasing it.
  if (FUserAction == TPXDragAction::daZoom || FUserAction == TPXDragAction::daSelect) DrawSelectionBox(BandRect());
}

void TPXCustomChartPanel::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseMove(Shift, X, Y);
  switch (FUserAction) {
    case TPXDragAction::daNone: {
      // Takes back the cursor of an earlier hover first, so it does not linger once the pointer
      // has left the values.
      RestoreCursor();
      TRect Pointer(X, Y, X, Y);
      if (FUserActions.Contains(TChartUserAction::uaSelect) && Modifiers(Shift) == Modifiers(FUserSelect) &&
          PXIntersectRect(Pointer, FChartRect)) {
        // Walks backwards because later charts are drawn over earlier ones: the topmost selectable
        // chart gets the hover, and the others are not asked.
        for (Integer I = FCharts->GetCount() - 1; I >= 0; --I) {
          TPXCustomChart* Chart = FCharts->GetItem(I);
          // A hidden chart draws no values to hover over.
          if (Chart->IsVisible() && Chart->IsSelectable(Pointer)) {
            TCursor Before = Screen()->GetCursor();
            Chart->MouseHover(Pointer);
            if (Screen()->GetCursor() != Before) FOwnCursor = true;  // taken back on a later move
            break;
          }
        }
      }
      break;
    }
    case TPXDragAction::daZoom:
    case TPXDragAction::daSelect: {
      // Erases the old band, so it must come before the corner moves.
      DrawSelectionBox(BandRect());
      TPoint Corner = BandCorner(Shift, X, Y);
      FSelectionBox.Right = Corner.X;
      FSelectionBox.Bottom = Corner.Y;
      DrawSelectionBox(BandRect());
      break;
    }
    case TPXDragAction::daPan: {
      // The range moves against the pointer, so the picture follows it: from X = 100 to 110 Dx is
      // -10. An axis that is not zoomed gets 0 and stays put, and an inverted one has its sign
      // turned below.
      Integer Dx = FBottomAxis->GetZooming() ? FSelectionBox.Left - X : 0;
      Integer Dy = FLeftAxis->GetZooming() ? Y - FSelectionBox.Top : 0;
      if (FBottomAxis->GetOptions().Contains(TAxisOption::aoInverted)) Dx = -Dx;
      if (FLeftAxis->GetOptions().Contains(TAxisOption::aoInverted)) Dy = -Dy;
      // The next step is measured from here. Moving from 100 to 110 to 115 pans by -10 and then
      // -5; with the old start kept, the second step would be -15 and count the first again.
      FSelectionBox = TRect(X, Y, X, Y);
      Pan(Dx, Dy, true, true);
      break;
    }
    default:
      break;
  }
  if (FUserActions.Contains(TChartUserAction::uaTracking)) UpdateMouseTracking(X, Y);
}

void TPXCustomChartPanel::UpdateMouseTracking(Integer X, Integer Y) {
  // FMouseTrackingOn means that a crosshair is on the screen at FMouseTrackingPoint. It is erased
  // there before the point is overwritten, or the old lines would remain.
  if (FMouseTrackingOn) DrawMouseTracking(FMouseTrackingPoint);
  FMouseTrackingPoint = TPoint(X, Y);
  FMouseTrackingOn = PtInPXRect(PXRect(FChartRect), PXPoint(FMouseTrackingPoint));
  if (FMouseTrackingOn) {
    DrawMouseTracking(FMouseTrackingPoint);
    if (FHintWindow)
      FHintWindow->ActivateHint(ClientToScreen(FMouseTrackingPoint),
                                FBottomAxis->FormatValue(FBottomAxis->PixelToAxis(X, false)) + ", " +
                                    FLeftAxis->FormatValue(FLeftAxis->PixelToAxis(Y, false)));
  } else if (FHintWindow) {
    FHintWindow->Hide();
  }
}

void TPXCustomChartPanel::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseUp(Button, Shift, X, Y);
  TPXDragAction Action = FUserAction;
  // The drag ends before any zoom, selection or event handler runs, so code called from them finds
  // no drag in progress. BandRect reads FUserAction and can no longer be used for the erasing
  // below.
  FUserAction = TPXDragAction::daNone;
  if (Action == TPXDragAction::daZoom || Action == TPXDragAction::daSelect) {
    // Erased as it was drawn (the mode decides whether the band is normalised).
    GetCanvas()->DrawFocusRect(Action == TPXDragAction::daSelect ? FixRect(FSelectionBox) : FSelectionBox);
    TPoint Corner = BandCorner(Shift, X, Y);
    FSelectionBox.Right = Corner.X;
    FSelectionBox.Bottom = Corner.Y;
    const TRect& B = FSelectionBox;
    if (Action == TPXDragAction::daZoom) {
      // The horizontal direction picks the command: a band from 100 to 180 zooms in, one from 100
      // to 60 unzooms. A plain click has Left equal to Right and fails the size test, so nothing
      // happens. The vertical direction does not matter.
      if (B.Left <= B.Right) {
        if (std::abs(Int64{B.Right} - B.Left) >= 1 && std::abs(Int64{B.Bottom} - B.Top) >= 1)
          ZoomPixelArea(B, true, true);
      } else {
        Unzoom(true, true);
      }
    } else if (FUserActions.Contains(TChartUserAction::uaSelect) && Modifiers(Shift) == Modifiers(FUserSelect)) {
      Select(FixRect(B), TPXChartSelectionAction::saToggle);
    }
  } else if (Action == TPXDragAction::daPan) {
    RestoreCursor();
  }
}

void TPXCustomChartPanel::CMCancelMode() {
  inherited::CMCancelMode();
  // The drag is dropped without zooming or selecting. The band is erased while FUserAction still
  // tells BandRect which form was drawn.
  if (FUserAction == TPXDragAction::daZoom || FUserAction == TPXDragAction::daSelect) DrawSelectionBox(BandRect());
  if (FUserAction == TPXDragAction::daPan) RestoreCursor();
  FUserAction = TPXDragAction::daNone;
}

void TPXCustomChartPanel::CMMouseLeave() {
  inherited::CMMouseLeave();
  // Without a crosshair on the screen, the XOR drawing below would put one there instead of
  // removing it. A drag in progress is not touched.
  if (!FMouseTrackingOn) return;
  DrawMouseTracking(FMouseTrackingPoint);
  FMouseTrackingOn = false;
  if (FHintWindow) FHintWindow->Hide();
}

}  // namespace px
