// TPXCustomChart: the drawing pipeline, canvas resources, value texts and labels, legend glyphs,
// the window of values to draw, axis captions, selection and hover.
#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Format.h"
#include "Platform/Vcl/Forms.h"

namespace px {

namespace {
bool IsDesigning(const TComponent* C) { return C->GetComponentState().Contains(TComponentStateItem::csDesigning); }
}  // namespace

// ---- pipeline ----

void TPXCustomChart::Paint() {
  // A hidden chart returns before the inherited paint, so neither it nor the axes are touched. An
  // attached chart also leaves before the axis update below; only a chart without a panel
  // refreshes its own axes, and just those that report a pending update.
  if (!IsVisible()) return;
  inherited::Paint();
  TCanvas* Canvas = GetCanvas();
  if (FPanel) {
    // The panel draws an attached chart; it paints itself only in the designer or while the
    // panel draws it.
    if (IsDesigning(this) || FInPaintTo) Draw(Canvas, GetClientRect());
    return;
  }
  if (FHorizontalAxis->GetNeedAxisUpdate()) FHorizontalAxis->UpdateAxisValues();
  if (FVerticalAxis->GetNeedAxisUpdate()) FVerticalAxis->UpdateAxisValues();
  Draw(Canvas, GetClientRect());
}

// Drawing can refuse the paint before the state changes, so a refused draw never shows stDrawing.
// The guard puts the state back to idle on every way out, also when InternalDraw throws. Drawn
// runs before the guard does, so an OnDraw handler still sees stDrawing.
void TPXCustomChart::Draw(TCanvas* Canvas, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("Draw needs a canvas");
  if (!Drawing(Canvas, ARect)) return;
  FState = TPXChartState::stDrawing;
  auto Idle = Finally([this] { FState = TPXChartState::stIdle; });
  InternalDraw(Canvas, ARect);
  Drawn(Canvas, ARect);
}

// The size test only gives DoDraw its starting value: OnDrawing is called for an empty rectangle
// too, with DoDraw already false.
bool TPXCustomChart::Drawing(TCanvas* Canvas, const TRect& ARect) {
  bool DoDraw = ARect.Width() > 0 && ARect.Height() > 0;
  if (OnDrawing) OnDrawing(this, Canvas, ARect, DoDraw);
  return DoDraw;
}

void TPXCustomChart::Drawn(TCanvas* Canvas, const TRect& ARect) {
  if (OnDraw) OnDraw(this, Canvas, ARect);
}

void TPXCustomChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  (void)ARect;
  // Nothing is drawn here beyond preparing the canvas with the chart's own brush, pen and font.
  // Both scale flags are on, so a zoomed chart gets its larger font and pen if its options ask for
  // them.
  SetCanvasResources(Canvas, nullptr, true, true);
}

// Draws the chart once against borrowed axes: the axes are swapped in, optionally updated, laid
// out and drawn, and the chart then goes into the rectangle they leave. The old axes return when
// the guard runs.
void TPXCustomChart::Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis,
                          bool UpdateAxis, bool SuppressEvents) {
  if (!Canvas) throw EArgumentException("Draw needs a canvas");
  TPXChartAxis* OldVert = FVerticalAxis;
  TPXChartAxis* OldHoriz = FHorizontalAxis;
  TNotifyEvent OldOnChange = OnChange;
  // With the handler taken away, neither the swap below nor the swap back in the guard can reach
  // the chart's OnChange.
  OnChange = nullptr;
  FSuppressAxesChange = SuppressEvents;
  // Whatever happens, the chart gets its own axes and change event back.
  auto Restore = Finally([&] {
    // The order matters: the axes go back first, while OnChange is still empty and the suppress
    // flag still has the caller's setting. Clearing either earlier would let the restoring swap be
    // reported as a change.
    SetVerticalAxis(OldVert);
    SetHorizontalAxis(OldHoriz);
    OnChange = OldOnChange;
    FSuppressAxesChange = false;
  });
  {
    // Being given to the chart does not change an axis's visibility.
    bool VertVisible = VertAxis && VertAxis->GetVisible();
    bool HorizVisible = HorizAxis && HorizAxis->GetVisible();
    auto KeepVisibility = Finally([&] {
      if (VertAxis) VertAxis->SetVisible(VertVisible);
      if (HorizAxis) HorizAxis->SetVisible(HorizVisible);
    });
    // Both setters run inside this block so that the visibility guard fires at its end, before
    // GetVisible decides below whether and how the axes are drawn.
    SetVerticalAxis(VertAxis);
    SetHorizontalAxis(HorizAxis);
  }
  if (UpdateAxis) {
    if (FHorizontalAxis) FHorizontalAxis->UpdateAxisValues();
    if (FVerticalAxis) FVerticalAxis->UpdateAxisValues();
  }
  TRect R = ARect;
  if (VertAxis && HorizAxis && (VertAxis->GetVisible() || HorizAxis->GetVisible()))
    R = DrawAxes(Canvas, ARect, VertAxis, HorizAxis);
  // This goes through the plain Draw, so OnDrawing and OnDraw receive the rectangle left by the
  // axes, not ARect. If that rectangle has no width or height, DoDraw starts as false.
  Draw(Canvas, R);
}

TRect TPXCustomChart::DrawAxes(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis) {
  if (!Canvas || !VertAxis || !HorizAxis) throw EArgumentException("DrawAxes needs a canvas and two axes");
  // Each side starts with a margin of 10, and a visible axis with inward position 0 replaces the
  // margin of its side with its own size. With ARect 0, 0, 400, 300, a left axis 40 wide and a
  // bottom axis 25 high, the result is 40, 10, 390, 275. A hidden or inward axis leaves the 10.
  Integer L = 10, T = 10, R = 10, B = 10;
  VertAxis->CalculateBounds(Canvas, ARect);
  if (VertAxis->GetVisible() && VertAxis->GetInwardPosition() == 0) {
    if (VertAxis->GetLocation() == TPXChartAxisLocation::axLeft)
      L = VertAxis->GetWidth();
    else
      R = VertAxis->GetWidth();
  }
  HorizAxis->CalculateBounds(Canvas, ARect);
  if (HorizAxis->GetVisible() && HorizAxis->GetInwardPosition() == 0) {
    if (HorizAxis->GetLocation() == TPXChartAxisLocation::axTop)
      T = HorizAxis->GetHeight();
    else
      B = HorizAxis->GetHeight();
  }
  // The horizontal axis's rectangle keeps the bottom margin and the vertical axis's keeps the left
  // one, as those strips are where a bottom and a left axis put their labels. In the example above
  // they get 40, 10, 390, 300 and 0, 10, 390, 275.
  if (HorizAxis->GetVisible()) HorizAxis->Draw(Canvas, TRect(ARect.Left + L, ARect.Top + T, ARect.Right - R, ARect.Bottom));
  if (VertAxis->GetVisible())
    VertAxis->Draw(Canvas, TRect(ARect.Left, ARect.Top + T, ARect.Right - R, ARect.Bottom - B));
  return TRect(ARect.Left + L, ARect.Top + T, ARect.Right - R, ARect.Bottom - B);
}

bool TPXCustomChart::WantsShadow() const {
  if (FOptions.Contains(TChartOption::coNoShadow) || !FPanel) return false;
  TPXChartShadow* Shadow = FPanel->GetChartShadow();
  return Shadow && Shadow->GetVisible();
}

// ---- canvas resources ----

Double TPXCustomChart::ZoomFactor() const {
  bool HZoom = FHorizontalAxis && FHorizontalAxis->GetZooming();
  bool VZoom = FVerticalAxis && FVerticalAxis->GetZooming();
  // Without this exit an unzoomed chart would get the square root of 1 + 1, about 1.41, and be
  // scaled. For the same reason one axis at 2 and the other at 1 give about 2.24, not 2.
  if (!HZoom && !VZoom) return 1.0;
  Double H = FHorizontalAxis ? FHorizontalAxis->ZoomAmount() : 1.0;
  Double V = FVerticalAxis ? FVerticalAxis->ZoomAmount() : 1.0;
  return std::sqrt(H * H + V * V);
}

// A null brush, pen or font leaves the canvas's own one as it is, unscaled. The others are copied
// only when they differ.
void TPXCustomChart::SetCanvasResources(TCanvas* Canvas, TBrush* Brush, TPen* Pen, TFont* Font, bool ScaleFont,
                                        bool ScalePen) {
  if (!Canvas) throw EArgumentException("SetCanvasResources needs a canvas");
  const bool Zoomed =
      (FHorizontalAxis && FHorizontalAxis->GetZooming()) || (FVerticalAxis && FVerticalAxis->GetZooming());
  if (Font) {
    // Assigning reports a change, and a font change drops the canvas's text layouts.
    if (!Canvas->GetFont()->SameAs(*Font)) Canvas->GetFont()->Assign(Font);
    // Scaling multiplies the size now on the canvas. That does not build up over repeated calls,
    // because a canvas font scaled earlier differs from Font and has just been assigned afresh;
    // the pen below works the same way.
    if (ScaleFont && Zoomed && FOptions.Contains(TChartOption::coScaleFont))
      Canvas->GetFont()->SetSize(CanvasRound(Canvas->GetFont()->GetSize() * ZoomFactor()));
  }
  if (Brush && !Canvas->GetBrush()->SameAs(*Brush)) Canvas->GetBrush()->Assign(Brush);
  if (Pen) {
    if (!Canvas->GetPen()->SameAs(*Pen)) Canvas->GetPen()->Assign(Pen);
    if (ScalePen && Zoomed && FOptions.Contains(TChartOption::coScalePen))
      Canvas->GetPen()->SetWidth(CanvasRound(Canvas->GetPen()->GetWidth() * ZoomFactor()));
  }
}

// Calling this for each value starts from the chart's resources again: a brush colour or pen width
// left by the previous value differs from FBrush or FPen and is overwritten before the value's own
// settings go on top.
void TPXCustomChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  SetCanvasResources(Canvas, FBrush.get(), FPen.get(), FFont.get(), ScaleFont, ScalePen);
  if (Value) SetValueResources(Canvas, Value, ScalePen);
}

void TPXCustomChart::SetValueResources(TCanvas* Canvas, TPXChartValue* Value, bool ScalePen) {
  if (SetSelectionResources(Canvas, Value, ScalePen)) return;
  Canvas->GetBrush()->SetColor(FOptions.Contains(TChartOption::coValueColors) ? Value->GetColor() : GetColor());
}

// The result tells whether the brush colour is settled, not whether the value is selected. A
// selected value without coSelectionColor gives false after its pen was widened, so
// SetValueResources still gives it its normal colour.
bool TPXCustomChart::SetSelectionResources(TCanvas* Canvas, TPXChartValue* Value, bool ScalePen) {
  if (!Value->GetSelected()) return false;
  // The extra pixel is added to the width already on the canvas, after any zoom scaling. A second
  // call without resetting the pen would add another one.
  if (ScalePen && FOptions.Contains(TChartOption::coSelectionPen))
    Canvas->GetPen()->SetWidth(Canvas->GetPen()->GetWidth() + 1);
  if (!FOptions.Contains(TChartOption::coSelectionColor)) return false;
  Canvas->GetBrush()->SetColor(FSelectionColor);
  return true;
}

// The caller owns the copies, and whatever the three pointers held before is freed. Copies are
// needed because drawing changes the canvas's brush, pen and font in place, so kept pointers would
// show the changed state.
void TPXCustomChart::SaveCanvasResources(TCanvas* Canvas, std::unique_ptr<TBrush>& Brush, std::unique_ptr<TPen>& Pen,
                                         std::unique_ptr<TFont>& Font) {
  if (!Canvas) throw EArgumentException("SaveCanvasResources needs a canvas");
  Brush.reset(CreateBrush());
  Brush->Assign(Canvas->GetBrush());
  Pen.reset(CreatePen());
  Pen->Assign(Canvas->GetPen());
  Font.reset(CreateFont());
  Font->Assign(Canvas->GetFont());
}

// ---- texts and labels ----

String TPXCustomChart::FormatValue(TPXChartValue* Value, TPXLegendTextStyle TextStyle) {
  if (!Value) return "";
  // The number and percent texts are lambdas so that only the styles that show them pay for them;
  // a plain caption never asks for the sum.
  auto NumberText = [&] {
    const Double Number = Value->GetDefValue();
    if (FVerticalAxis && !FVerticalAxis->GetFormat().empty()) return FormatFloat(FVerticalAxis->GetFormat(), Number);
    return Format("%.4f", {Number});
  };
  auto PercentText = [&] {
    const Double Number = Value->GetDefValue();
    // The whole is taken from the collection the value belongs to, and from the chart's values
    // only if it has none. The number keeps its sign: -10 with a sum of 50 gives -20.00 %.
    TPXChartValues* Values = Value->GetCollection() ? Value->GetCollection() : FValues.get();
    Double Sum = Values->GetAbsSum(0);
    // All values zero: every value is 0 percent of the whole rather than a division by zero.
    return Format("%.2f %%", {Sum == 0 ? 0.0 : Number / Sum * 100});
  };
  const String& Caption = Value->GetCaption();
  switch (TextStyle) {
    case TPXLegendTextStyle::tsCaption:
      return Caption;
    case TPXLegendTextStyle::tsValue:
      return NumberText();
    case TPXLegendTextStyle::tsValueCaption:
      return NumberText() + " " + Caption;
    case TPXLegendTextStyle::tsCaptionValue:
      return Caption + " " + NumberText();
    case TPXLegendTextStyle::tsPercent:
      return PercentText();
    case TPXLegendTextStyle::tsPercentCaption:
      return PercentText() + " " + Caption;
    case TPXLegendTextStyle::tsCaptionPercent:
      return Caption + " " + PercentText();
  }
  return "";
}

void TPXCustomChart::DrawLabel(TCanvas* Canvas, const String& Caption, Integer X, Integer Y, Single Opacity) {
  (void)Opacity;
  // An empty caption returns before the canvas check, so it does not throw even without a canvas.
  if (Caption.empty()) return;
  if (!Canvas) throw EArgumentException("DrawLabel needs a canvas");
  // The label is drawn from half a line above Y, which centres one line on the point: a text
  // height of 15 gives 7, so Y = 100 starts at 93. The rectangle passed on has no size; DT_CENTER
  // spreads the text around X and DT_NOCLIP keeps it from being cut off.
  Integer Up = CanvasTrunc(Canvas->TextHeight("W") / 2.0);
  DrawTextLabel(Canvas, Caption, DT_CENTER | DT_NOCLIP, TRect(X, Y - Up, X, Y - Up));
}

void TPXCustomChart::DrawLabel(TCanvas* Canvas, const String& Caption, const TRect& ARect, Single Opacity) {
  // Centred in the value's rectangle, on one line, at the value's opacity.
  if (Caption.empty()) return;
  if (!Canvas) throw EArgumentException("DrawLabel needs a canvas");
  DrawTextLabel(Canvas, Caption, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOCLIP, ARect, Opacity);
}

void TPXCustomChart::DrawLabel(TCanvas* Canvas, TPXChartValue* Value, Integer X, Integer Y) {
  if (!Value) return;
  DrawLabel(Canvas, FormatValue(Value, FValueLabelStyle), X, Y, Value->GetOpacity());
}

void TPXCustomChart::DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Value) return;
  DrawLabel(Canvas, FormatValue(Value, FValueLabelStyle), ARect, Value->GetOpacity());
}

// ---- glyphs ----

void TPXCustomChart::DrawGlyph(TCanvas* Canvas, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  // Put back exactly as saved: scaling the saved pen again would widen it glyph by glyph.
  auto Restore = Finally([&] { SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  // This resets the pen and font to the chart's own, unscaled, so that a glyph looks the same at
  // any zoom and does not depend on what was drawn before it.
  SetCanvasResources(Canvas, nullptr, false, false);
  Canvas->GetBrush()->SetColor(GetColor());
  std::unique_ptr<TPXPathData> Path(TPXPathData::Create());
  // The chart type is used directly as an index, so DefaultChartGlyphPaths needs an entry for each
  // type, in the order of the enumeration.
  Path->SetPathString(DefaultChartGlyphPaths[static_cast<size_t>(ChartClass()->GetChartType())]);
  Path->FitToRect(TRectF(ARect.Left, ARect.Top, ARect.Right, ARect.Bottom));
  Path->FillPath(Canvas, 1.0f);
}

void TPXCustomChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  // Only the brush colour is changed, so only that is saved; the outline uses whatever pen the
  // canvas holds.
  TColor Old = Canvas->GetBrush()->GetColor();
  auto Restore = Finally([&] { Canvas->GetBrush()->SetColor(Old); });
  Canvas->GetBrush()->SetColor(GetColor(Value));
  Canvas->Rectangle(ARect);
}

// ---- window of values ----

void TPXCustomChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  Integer Count = FValues->GetCount();
  // The window is the inclusive index range FFirstIndex..FLastIndex and starts as all values,
  // which is what an unzoomed axis or unsorted values keep. Without values the last index is -1
  // and the visible count 0.
  FFirstIndex = 0;
  FLastIndex = Count - 1;
  if (Axis && Axis->GetZooming() && FValues->GetSorted()) {
    Integer Dim = Axis->GetDimension();
    if (Dim >= 0 && Dim < FValues->GetDimensionCount() && Dim == FValues->GetSortByDimension() &&
        FValues->GetSortOrder() == TSortOrder::soAscending) {
      // Ascending on the axis's dimension: the window's ends by binary search, as the walk
      // below finds them.
      auto Below = [&](auto Pred) {
        // Every index before Lo satisfies Pred and every index from Hi on fails it, so the two
        // meet at the first failure, or at Count if there is none. This holds only while the
        // values are in order.
        Integer Lo = 0, Hi = Count;  // first index where Pred fails
        while (Lo < Hi) {
          Integer Mid = Lo + (Hi - Lo) / 2;
          if (Pred(FValues->GetItem(Mid)->GetValue(Dim)))
            Lo = Mid + 1;
          else
            Hi = Mid;
        }
        return Lo;
      };
      const Double ZMin = Axis->GetZoomMinimum(), ZMax = Axis->GetZoomMaximum();
      // The tests are written as negations so that a NaN counts as not yet found, just as it does
      // in the walk.
      Integer First = Below([&](Double X) { return !(X >= ZMin); });
      Integer Last = Below([&](Double X) { return !(X > ZMax); });
      // One neighbour on each side of the zoom window is kept, so a line crossing its edge has
      // both end points. For values 0, 1, 2, 3, 4, 5 and a zoom of 2..3, First is 2 and Last is 4,
      // giving indexes 1..4. An end that is not found keeps its default.
      if (First < Count) FFirstIndex = First > 0 ? First - 1 : 0;
      if (Last < Count) FLastIndex = Last;
      FVisibleCount = std::max(FLastIndex - FFirstIndex + 1, 0);
      return;
    }
    bool FoundFirst = false, FoundLast = false;
    for (Integer I = 0; I < Count && !(FoundFirst && FoundLast); ++I) {
      TPXChartValue* V = FValues->GetItem(I);
      Double X = Dim >= 0 && Dim < V->GetValueCount() ? V->GetValue(Dim) : 0.0;
      if (!FoundFirst && X >= Axis->GetZoomMinimum()) {
        FFirstIndex = I > 0 ? I - 1 : 0;
        FoundFirst = true;
      }
      if (!FoundLast && X > Axis->GetZoomMaximum()) {
        FLastIndex = I;
        FoundLast = true;
      }
    }
  }
  FVisibleCount = FLastIndex - FFirstIndex + 1;
  if (FVisibleCount < 0) FVisibleCount = 0;
}

void TPXCustomChart::UpdateAxisInfo(TPXChartAxis* Axis) {
  // Only the horizontal axis decides which values are in the window; a change of the vertical axis
  // just causes a repaint, and that only for a chart without a panel.
  if (Axis == FHorizontalAxis) DoUpdateAxisInfo(Axis);
  if (!FPanel) Invalidate();
}

bool TPXCustomChart::WantsCaptions(TPXChartAxis* Axis) {
  // Captions need the values sorted by this axis's dimension, because GetAxisCaption finds its
  // value by stepping down through the indexes.
  return Axis && FValues->GetSortByDimension() == Axis->GetDimension() && FValues->GetHasCaptions();
}

// Index is both input and output: it steps down to the last value not above Value and stays there.
// A caller going from high labels to low can pass it on, so the values are walked once in total.
// With positions 0, 10, 20, 30, Index 3 and Value 15, it ends at 1. It stops at 0 even if that
// value is still above.
String TPXCustomChart::GetAxisCaption(TPXChartAxis* Axis, Integer& Index, Double Value) {
  Integer Count = FValues->GetCount();
  // A position outside the values has no caption; the caller's index stays.
  if (Index < 0 || Index >= Count) return String();
  // With a single dimension, or no axis, the index itself serves as the position.
  if (FValues->GetDimensionCount() == 1 || !Axis) {
    while (Index >= 1 && Index > Value) --Index;
  } else {
    Integer Dim = Axis->GetDimension();
    auto At = [&](Integer I) {
      TPXChartValue* V = FValues->GetItem(I);
      return Dim >= 0 && Dim < V->GetValueCount() ? V->GetValue(Dim) : 0.0;
    };
    while (Index >= 1 && At(Index) > Value) --Index;
  }
  return FValues->GetItem(Index)->GetCaption();
}

// ---- selection and hover ----

TRectF TPXCustomChart::PixelToAxisRect(const TRect& R) const {
  if (!FHorizontalAxis || !FVerticalAxis) return TRectF();
  // The left-bottom corner gives the minimum point, the right-top corner the maximum.
  auto X1 = static_cast<Single>(FHorizontalAxis->PixelToAxis(R.Left, false));
  auto X2 = static_cast<Single>(FHorizontalAxis->PixelToAxis(R.Right, false));
  auto Y1 = static_cast<Single>(FVerticalAxis->PixelToAxis(R.Bottom, false));
  auto Y2 = static_cast<Single>(FVerticalAxis->PixelToAxis(R.Top, false));
  // Sorting the corners keeps the rectangle in order for inverted axes too. It is in axis units,
  // so Top holds the smaller Y value. PixelToAxis stays inside the zoom window, so a selection
  // dragged past the plot ends at the window's edge.
  return TRectF(std::min(X1, X2), std::min(Y1, Y2), std::max(X1, X2), std::max(Y1, Y2));
}

void TPXCustomChart::Select(const TRect& SelectionRect, TPXChartSelectionAction Action) {
  if (!FOptions.Contains(TChartOption::coSelectable)) return;
  // The state is computed from the action's number, so the selection states must start at 2 in
  // TPXChartState and follow the order of TPXChartSelectionAction.
  FState = static_cast<TPXChartState>(2 + static_cast<Integer>(Action));
  auto Idle = Finally([this] { FState = TPXChartState::stIdle; });
  InternalSelect(SelectionRect, Action);
}

void TPXCustomChart::InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action) {
  if (!FHorizontalAxis || !FVerticalAxis) return;
  TRectF R = PixelToAxisRect(SelectionRect);
  FListeners->BeginUpdate();
  // The guard closes the update even if a value throws; otherwise the listeners would be left
  // inside an open update.
  auto Ended = Finally([this] { FListeners->EndUpdate(); });
  // The indexes date from the last axis update and values may have been removed since, so both
  // ends are clamped to the present count. Values outside this range keep their selection as it
  // was.
  Integer Last = std::min(FLastIndex, FValues->GetCount() - 1);
  for (Integer I = std::max(FFirstIndex, 0); I <= Last; ++I) {
    TPXChartValue* V = FValues->GetItem(I);
    // Each visible value is set either way, so one that Selectable turns down is deselected.
    if (V->GetVisible()) V->SetSelected(V->Selectable(R, Action));
  }
}

// Asks the same question as InternalSelect, over the same index range, but stops at the first hit
// and changes no value.
bool TPXCustomChart::IsSelectable(const TRect& SelectionRect) {
  if (!FOptions.Contains(TChartOption::coSelectable) || !FHorizontalAxis || !FVerticalAxis) return false;
  TRectF R = PixelToAxisRect(SelectionRect);
  Integer Last = std::min(FLastIndex, FValues->GetCount() - 1);
  for (Integer I = std::max(FFirstIndex, 0); I <= Last; ++I) {
    TPXChartValue* V = FValues->GetItem(I);
    if (V->GetVisible() && V->Selectable(R, TPXChartSelectionAction::saSelect)) return true;
  }
  return false;
}

void TPXCustomChart::MouseHover(const TRect& ARect) {
  // Only a hit sets the cursor; a miss leaves it as it is.
  if (IsSelectable(ARect)) Screen()->SetCursor(FCursor);
}

}  // namespace px
