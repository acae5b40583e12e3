// Mouse interaction of the chart panel: zoom by a drag, unzoom by a leftward drag, pan with Alt
// once zoomed, selection with Ctrl when enabled, proportional bands, the XOR crosshair and band,
// the coordinate hint, and a lost capture ending a drag.
#include <gtest/gtest.h>

#include "Comps/VclCommon/PXHintWindow.h"
#include "PanelTestSupport.h"
#include "Platform/Rtl/Math.h"

namespace pxtest {
namespace {

constexpr TShiftState None{};
constexpr TShiftState Alt{TShiftStateItem::ssAlt};
constexpr TShiftState Ctrl{TShiftStateItem::ssCtrl};
constexpr TShiftState Shift{TShiftStateItem::ssShift};

struct TMouse : TPanelHost {
  std::vector<std::string> Log;
  TMouse() {
    Panel->OnZoom = [this](TObject*) { Log.push_back("zoom"); };
    Panel->OnUnzoom = [this](TObject*) { Log.push_back("unzoom"); };
    Panel->OnPan = [this](TObject*) { Log.push_back("pan"); };
    Host.ProcessPaints();
  }
  TRect Plot() const { return Panel->GetChartRect(); }
  TPoint At(double FX, double FY) const {
    TRect R = Plot();
    return TPoint(R.Left + static_cast<Integer>(FX * R.Width()), R.Top + static_cast<Integer>(FY * R.Height()));
  }
  void Drag(TPoint From, TPoint To, TShiftState Keys = None) {
    Host.MouseDown(TMouseButton::mbLeft, From, Keys);
    Host.MouseMove(TPoint((From.X + To.X) / 2, (From.Y + To.Y) / 2), Keys);
    Host.MouseMove(To, Keys);
    Host.MouseUp(TMouseButton::mbLeft, To, Keys);
  }
};

TEST(PanelMouse, APlainDragZoomsBottomAndLeftAxesAndALeftwardDragUnzooms) {
  TMouse M;
  M.Drag(M.At(0.25, 0.25), M.At(0.75, 0.75));
  EXPECT_EQ(M.Log, std::vector<std::string>{"zoom"});
  EXPECT_TRUE(M.Bottom()->GetZooming());
  EXPECT_TRUE(M.Left()->GetZooming());
  EXPECT_NEAR(M.Bottom()->GetZoomMinimum(), 25, 1);
  EXPECT_NEAR(M.Bottom()->GetZoomMaximum(), 75, 1);
  EXPECT_NEAR(M.Left()->GetZoomMinimum(), 25, 1);
  EXPECT_NEAR(M.Left()->GetZoomMaximum(), 75, 1);
  EXPECT_FALSE(M.Panel->GetTopAxis()->GetZooming()) << "the top and right axes stay";
  EXPECT_FALSE(M.Panel->GetRightAxis()->GetZooming());
  EXPECT_EQ(M.Panel->GetUserAction(), TPXDragAction::daNone);
  // A click without movement does nothing.
  M.Log.clear();
  M.Host.Click(M.At(0.5, 0.5));
  EXPECT_TRUE(M.Log.empty());
  // Any drag to the left unzooms, whatever its height.
  M.Drag(M.At(0.6, 0.5), M.At(0.4, 0.5));
  EXPECT_EQ(M.Log, std::vector<std::string>{"unzoom"});
  EXPECT_FALSE(M.Bottom()->GetZooming());
  EXPECT_FALSE(M.Left()->GetZooming());
}

TEST(PanelMouse, TheBandIsDrawnInXorAndLeavesNoTrace) {
  TMouse M;
  M.Panel->SetUserActions(TChartUserActions{TChartUserAction::uaZoom});  // no crosshair
  M.Host.ProcessPaints();
  TPoint A = M.At(0.2, 0.2), B = M.At(0.6, 0.7);
  std::vector<TColor> Before;
  for (Integer X = A.X; X < B.X; ++X) Before.push_back(M.Pixel(X, A.Y));
  M.Host.MouseDown(TMouseButton::mbLeft, A);
  M.Host.MouseMove(B);
  M.Save("panel-band");
  // The top edge of the band inverts every other pixel.
  Integer Changed = 0;
  for (Integer X = A.X; X < B.X; ++X) Changed += M.Pixel(X, A.Y) != Before[static_cast<size_t>(X - A.X)];
  EXPECT_NEAR(Changed, (B.X - A.X) / 2, 1);
  EXPECT_EQ(M.Panel->GetSelectionBox(), TRect(A.X, A.Y, B.X, B.Y));
  // A lost capture erases the band and ends the drag: no zoom, and no release reaches it.
  M.Host.CancelCapture();
  EXPECT_EQ(M.Panel->GetUserAction(), TPXDragAction::daNone);
  for (Integer X = A.X; X < B.X; ++X) EXPECT_EQ(M.Pixel(X, A.Y), Before[static_cast<size_t>(X - A.X)]) << X;
  M.Host.MouseUp(TMouseButton::mbLeft, B);
  EXPECT_TRUE(M.Log.empty());
  EXPECT_FALSE(M.Bottom()->GetZooming());
}

TEST(PanelMouse, ShiftKeepsThePlotsProportions) {
  TMouse M;
  const TRect P = M.Plot();
  TPoint A = M.At(0.1, 0.1);
  M.Host.MouseDown(TMouseButton::mbLeft, A, Shift);
  M.Host.MouseMove(TPoint(A.X + 100, A.Y + 5), Shift);
  TRect Box = M.Panel->GetSelectionBox();
  EXPECT_EQ(Box.Right, A.X + 100);
  EXPECT_EQ(Box.Bottom, A.Y + static_cast<Integer>(Round(100.0 * P.Height() / P.Width())));
  // Releasing without Shift takes the pointer as it is.
  M.Host.MouseUp(TMouseButton::mbLeft, TPoint(A.X + 100, A.Y + 5));
  EXPECT_EQ(M.Panel->GetSelectionBox().Bottom, A.Y + 5);
  EXPECT_EQ(M.Log, std::vector<std::string>{"zoom"});
  // An empty UserProportional makes every band proportional.
  M.Panel->SetUserProportional(TShiftState{});
  M.Host.MouseDown(TMouseButton::mbLeft, A);
  M.Host.MouseMove(TPoint(A.X + 50, A.Y + 1));
  EXPECT_EQ(M.Panel->GetSelectionBox().Bottom, A.Y + static_cast<Integer>(Round(50.0 * P.Height() / P.Width())));
  M.Host.MouseUp(TMouseButton::mbLeft, TPoint(A.X + 50, A.Y + 1));
}

TEST(PanelMouse, AltPansOnlyOnceZoomedAndOnlyTheZoomedAxes) {
  TMouse M;
  // Unzoomed: Alt + drag starts nothing.
  M.Drag(M.At(0.5, 0.5), M.At(0.3, 0.5), Alt);
  EXPECT_TRUE(M.Log.empty());
  EXPECT_EQ(M.Host.CurrentCursor(), crDefault);
  M.Bottom()->SetZoomMinimum(20);
  M.Bottom()->SetZoomMaximum(40);
  ASSERT_TRUE(M.Bottom()->GetZooming());
  ASSERT_FALSE(M.Left()->GetZooming());
  TPoint Start = M.At(0.5, 0.5);
  M.Host.MouseDown(TMouseButton::mbLeft, Start, Alt);
  EXPECT_EQ(M.Panel->GetUserAction(), TPXDragAction::daPan);
  EXPECT_EQ(Screen()->GetCursor(), crHandPoint);
  // Dragging to the left moves the window to higher values, by the distance dragged.
  M.Host.MouseMove(TPoint(Start.X - M.Plot().Width() / 4, Start.Y + 30), Alt);
  EXPECT_NEAR(M.Bottom()->GetZoomMinimum(), 25, 0.2);
  EXPECT_NEAR(M.Bottom()->GetZoomMaximum(), 45, 0.2);
  EXPECT_FALSE(M.Left()->GetZooming()) << "an axis that is not zoomed does not move";
  M.Host.MouseUp(TMouseButton::mbLeft, TPoint(Start.X - M.Plot().Width() / 4, Start.Y + 30), Alt);
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
  EXPECT_EQ(M.Log, std::vector<std::string>{"pan"});
  // On an inverted axis the same drag pans the other way.
  M.Bottom()->SetOptions(M.Bottom()->GetOptions() + TAxisOptions{TAxisOption::aoInverted});
  double Min = M.Bottom()->GetZoomMinimum();
  M.Drag(Start, TPoint(Start.X - M.Plot().Width() / 4, Start.Y), Alt);
  EXPECT_NEAR(M.Bottom()->GetZoomMinimum(), Min - 5, 0.2);
}

TEST(PanelMouse, CtrlSelectsOnlyWhenSelectionIsAllowedAndHeldAtTheRelease) {
  TMouse M;
  TFillChart* C = TFillChart::Create(M.Host.Form());
  C->SetPanel(M.Panel);
  C->GetValues()->Add({50, 50});
  M.Host.ProcessPaints();
  TPoint A = M.At(0.3, 0.3), B = M.At(0.7, 0.7);
  M.Drag(A, B, Ctrl);
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetSelected()) << "selection is off by default";
  EXPECT_TRUE(M.Log.empty()) << "and Ctrl is no plain zoom";
  M.Panel->SetUserActions(M.Panel->GetUserActions() + TChartUserActions{TChartUserAction::uaSelect});
  M.Drag(B, A, Ctrl);  // any direction: the band is normalised
  EXPECT_TRUE(C->GetValues()->GetItem(0)->GetSelected());
  M.Drag(A, B, Ctrl);  // toggles
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetSelected());
  // The release with another key does not select.
  M.Host.MouseDown(TMouseButton::mbLeft, A, Ctrl);
  M.Host.MouseMove(B, Ctrl);
  M.Host.MouseUp(TMouseButton::mbLeft, B, Alt);
  EXPECT_FALSE(C->GetValues()->GetItem(0)->GetSelected());
}

TEST(PanelMouse, SelectSendsOnePanelChange) {
  TMouse M;
  TRecorder R;
  M.Panel->GetListeners()->Add(&R);
  TFillChart* C = TFillChart::Create(M.Host.Form());
  C->SetPanel(M.Panel);
  C->GetValues()->Add({50, 50});
  C->GetValues()->Add({60, 60});
  R.Log.clear();
  M.Panel->Select(M.Plot(), TPXChartSelectionAction::saSelect);
  EXPECT_EQ(R.Log, std::vector<std::string>{"PanelChange"});
  EXPECT_EQ(C->GetValues()->GetSelCount(), 2);
}

TEST(PanelMouse, TrackingDrawsAnXorCrosshairInsideThePlotWithTheAxisValues) {
  TMouse M;
  M.Host.ProcessPaints();
  const TRect P = M.Plot();
  TPoint Pt = M.At(0.5, 0.25);
  const TColor Row = M.Pixel(P.Left + 3, Pt.Y), Col = M.Pixel(Pt.X, P.Bottom - 3);
  M.Host.MouseMove(Pt);
  EXPECT_TRUE(M.Panel->GetMouseTrackingOn());
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row ^ 0xA9A9A9);
  EXPECT_EQ(M.Pixel(Pt.X, P.Bottom - 3), Col ^ 0xA9A9A9);
  TPXHintWindow* Hint = M.Panel->GetHintWindow();
  ASSERT_TRUE(Hint->IsActive());
  EXPECT_EQ(Hint->GetCaption(), M.Bottom()->FormatValue(M.Bottom()->PixelToAxis(Pt.X, false)) + ", " +
                                    M.Left()->FormatValue(M.Left()->PixelToAxis(Pt.Y, false)));
  M.Save("panel-crosshair");
  // Moving on erases the old crosshair; leaving the plot removes it and hides the hint.
  M.Host.MouseMove(TPoint(P.Left - 5, P.Top - 5));
  EXPECT_FALSE(M.Panel->GetMouseTrackingOn());
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row);
  EXPECT_EQ(M.Pixel(Pt.X, P.Bottom - 3), Col);
  EXPECT_FALSE(Hint->IsActive());
  // Leaving the panel does the same.
  M.Host.MouseMove(Pt);
  M.Host.MouseLeave();
  EXPECT_FALSE(M.Panel->GetMouseTrackingOn());
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row);
  EXPECT_FALSE(Hint->IsActive());
  // A paint of part of the panel keeps the crosshair whole, so the next move erases all of it.
  M.Host.MouseMove(Pt);
  M.Host.Form()->InvalidateFormRect(TRect(P.Left, P.Top, Pt.X + 10, Pt.Y + 10));
  M.Host.ProcessPaints();
  EXPECT_TRUE(M.Panel->GetMouseTrackingOn());
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row ^ 0xA9A9A9);
  EXPECT_EQ(M.Pixel(Pt.X, P.Bottom - 3), Col ^ 0xA9A9A9);
  M.Host.MouseMove(TPoint(P.Left - 5, P.Top - 5));
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row);
  EXPECT_EQ(M.Pixel(Pt.X, P.Bottom - 3), Col);
  // A repaint of the whole panel wipes the crosshair, so the next move does not draw it away
  // again.
  M.Host.MouseMove(Pt);
  M.Panel->Invalidate();
  M.Host.ProcessPaints();
  EXPECT_FALSE(M.Panel->GetMouseTrackingOn());
  M.Host.MouseMove(TPoint(Pt.X + 1, Pt.Y + 1));
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row);
}

// The crosshair is solid whatever pen style the canvas was left with, and leaves that style.
TEST(PanelMouse, TheCrosshairIsSolidAndKeepsThePenStyle) {
  for (TPenStyle Style : {TPenStyle::psClear, TPenStyle::psDash}) {
    TMouse M;
    const TRect P = M.Plot();
    TPoint Pt = M.At(0.5, 0.5);
    std::vector<TColor> Before;
    for (Integer X = P.Left; X < P.Right; ++X) Before.push_back(M.Pixel(X, Pt.Y));
    M.Panel->GetCanvas()->GetPen()->SetStyle(Style);
    M.Host.MouseMove(Pt);
    Integer Crossed = 0;
    for (Integer X = P.Left; X < P.Right; ++X) Crossed += M.Pixel(X, Pt.Y) != Before[static_cast<size_t>(X - P.Left)];
    // Every pixel of the line but the one where the vertical line crosses it again.
    EXPECT_EQ(Crossed, P.Width() - 1) << "pen style " << static_cast<int>(Style);
    EXPECT_EQ(M.Panel->GetCanvas()->GetPen()->GetStyle(), Style);
  }
}

// Drawing the panel onto another canvas (an export) leaves the plot rectangle the mouse maps
// against and the crosshair on the screen as they were.
TEST(PanelMouse, DrawingOnAnotherCanvasKeepsThePlotAndTheCrosshair) {
  TMouse M;
  const TRect P = M.Plot();
  TPoint Pt = M.At(0.5, 0.5);
  const TColor Row = M.Pixel(P.Left + 3, Pt.Y);
  M.Host.MouseMove(Pt);
  ASSERT_TRUE(M.Panel->GetMouseTrackingOn());
  std::unique_ptr<TBitmap> Export(TBitmap::Create());
  Export->SetSize(800, 600);
  M.Panel->Draw(Export->GetCanvas(), TRect(0, 0, 800, 600));
  EXPECT_EQ(M.Panel->GetChartRect(), P);
  EXPECT_TRUE(M.Panel->GetMouseTrackingOn());
  M.Host.MouseMove(TPoint(P.Left - 5, P.Top - 5));
  EXPECT_EQ(M.Pixel(P.Left + 3, Pt.Y), Row) << "the crosshair on the screen is erased";
}

// A second press during a band drag leaves no band behind; the cursor is the panel's only to undo
// its own pan cursor.
TEST(PanelMouse, ASecondPressErasesTheBandAndTheHostsCursorStays) {
  TMouse M;
  M.Panel->SetUserActions(TChartUserActions{TChartUserAction::uaZoom, TChartUserAction::uaPan});
  M.Host.ProcessPaints();
  TPoint A = M.At(0.2, 0.2), B = M.At(0.6, 0.7);
  std::vector<TColor> Before;
  for (Integer X = A.X; X <= B.X; ++X) Before.push_back(M.Pixel(X, A.Y));
  M.Host.MouseDown(TMouseButton::mbLeft, A);
  M.Host.MouseMove(B);
  M.Host.MouseDown(TMouseButton::mbRight, B, TShiftState{TShiftStateItem::ssLeft});
  M.Host.MouseUp(TMouseButton::mbRight, B, TShiftState{TShiftStateItem::ssLeft});
  M.Host.MouseUp(TMouseButton::mbLeft, B);
  for (Integer X = A.X; X <= B.X; ++X) EXPECT_EQ(M.Pixel(X, A.Y), Before[static_cast<size_t>(X - A.X)]) << X;

  // A host's busy cursor survives moves over the panel.
  Screen()->SetCursor(crHourGlass);
  M.Host.MouseMove(M.At(0.5, 0.5));
  EXPECT_EQ(Screen()->GetCursor(), crHourGlass);
  // The pan cursor is set for the pan and taken back after it.
  Screen()->SetCursor(crDefault);
  M.Bottom()->SetZoomMaximum(50);
  M.Host.MouseDown(TMouseButton::mbLeft, M.At(0.5, 0.5), Alt);
  EXPECT_EQ(Screen()->GetCursor(), crHandPoint);
  M.Host.MouseUp(TMouseButton::mbLeft, M.At(0.4, 0.5), Alt);
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
}

// Hovering over a selectable value shows its chart's cursor and gives it back when the pointer
// moves off; a hidden chart's values are not there to hover over.
TEST(PanelMouse, HoverShowsTheChartCursorOnlyOverValuesThatAreDrawn) {
  TMouse M;
  M.Panel->SetUserActions(M.Panel->GetUserActions() + TChartUserActions{TChartUserAction::uaSelect});
  TFillChart* C = TFillChart::Create(M.Host.Form());
  C->SetPanel(M.Panel);
  C->SetOptions(C->GetOptions() + TChartOptions{TChartOption::coSelectable});
  C->GetValues()->Add({50, 50});
  M.Host.ProcessPaints();
  const TPoint Over = M.Panel->AxesPointToPoint(TPointF(50, 50), M.Bottom(), M.Left());
  M.Host.MouseMove(Over, Ctrl);
  EXPECT_EQ(Screen()->GetCursor(), C->GetCursor());
  M.Host.MouseMove(M.At(0.1, 0.9), Ctrl);
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
  C->SetVisible(false);
  M.Host.MouseMove(Over, Ctrl);
  EXPECT_EQ(Screen()->GetCursor(), crDefault);
}

TEST(PanelMouse, ConversionsBetweenAxisUnitsAndPixels) {
  TMouse M;
  const TRect P = M.Plot();
  TPXChartAxis* X = M.Bottom();
  TPXChartAxis* Y = M.Left();
  EXPECT_EQ(M.Panel->AxesPointToPoint(TPointF(0, 0), X, Y), TPoint(P.Left, P.Bottom));
  TRect R = M.Panel->AxesRectToRect(TRectF(0, 100, 100, 0), X, Y);
  EXPECT_EQ(R, TRect(P.Left, P.Top, P.Right, P.Bottom));
  TRectF F = M.Panel->RectToAxesRect(P, X, Y);
  EXPECT_NEAR(F.Left, 0, 0.01);
  EXPECT_NEAR(F.Top, 0, 0.01) << "the first corner comes from the bottom edge";
  EXPECT_NEAR(F.Right, 100, 0.01);
  EXPECT_NEAR(F.Bottom, 100, 0.01);
  // The centre-point zoom raises no OnZoom.
  M.Panel->Zoom(TPointF(50, 50), 2, 2, true, true);
  EXPECT_TRUE(X->GetZooming());
  EXPECT_TRUE(M.Log.empty());
}

}  // namespace
}  // namespace pxtest
