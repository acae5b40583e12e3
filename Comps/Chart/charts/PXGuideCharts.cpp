/*
 * Draws reference lines through axis positions and finds the one under the pointer. The chart
 * creates its own value collection, brush and pen classes, and the collection creates guides that
 * each carry a point and an orientation set. For painting, the index range set by DoUpdateAxisInfo
 * is walked, each point is converted to pixels and DrawGuide is called per orientation. For
 * hovering, the path runs the other way: the pixel rectangle becomes axis units and each guide
 * tests itself through Selectable and SelectGuide.
 */
#include "Comps/Chart/charts/PXGuideCharts.h"

#include <algorithm>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Vcl/Forms.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXGuideChartValue)
PX_IMPLEMENT_CLASS(TPXGuideChartValues)
PX_IMPLEMENT_CLASS(TPXGuideChartBrush)
PX_IMPLEMENT_CLASS(TPXGuideChartPen)
PX_IMPLEMENT_CLASS(TPXGuideChart)

namespace {
// Publish streams Options against this set, so the options a chart has after InitializeChart must
// equal it, or a chart saved without Options would load with different ones.
constexpr TChartOptions GuideChartOptions = TChartOptions::FromMask(1943);
// How far a click may miss a guide, in axis units.
constexpr Single ClickTolerance = 0.1f;
}  // namespace

// ---- TPXGuideChartValue ----

TPXGuideChartValues* TPXGuideChartValue::GetCollection() const {
  return dynamic_cast<TPXGuideChartValues*>(TPXChartValue::GetCollection());
}

void TPXGuideChartValue::SetOrientation(TLineOrientations Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Changed(false);
}

Byte TPXGuideChartValue::SelectGuide(TPointF P, TLineOrientations Orientation, const TRectF& R) {
  TRectF S = R;
  if (S.Width() == 0) {
    S.Left -= ClickTolerance;
    S.Right += ClickTolerance;
  }
  if (S.Height() == 0) {
    S.Top -= ClickTolerance;
    S.Bottom += ClickTolerance;
  }
  if (!PtInPXRect(S, P)) return GuideMissed;
  const bool H = Orientation.Contains(TLineOrientation::loHorizontal);
  const bool V = Orientation.Contains(TLineOrientation::loVertical);
  return H && V ? GuideBoth : H ? GuideHorizontal : V ? GuideVertical : GuideMissed;
}

Byte TPXGuideChartValue::SelectGuide(TPointF P, const TRectF& R) const {
  Byte Result = SelectGuide(P, FOrientation, R);
  // A horizontal line meets R when its Y lies in R's span, a vertical one when its X does.
  if (Result == GuideMissed && FOrientation.Contains(TLineOrientation::loHorizontal))
    Result = SelectGuide(TPointF(R.Left, static_cast<Single>(GetY())), FOrientation, R);
  if (Result == GuideMissed && FOrientation.Contains(TLineOrientation::loVertical))
    Result = SelectGuide(TPointF(static_cast<Single>(GetX()), R.Top), FOrientation, R);
  return Result;
}

bool TPXGuideChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  const TPointF P(static_cast<Single>(GetX()), static_cast<Single>(GetY()));
  return SelectionResult(SelectGuide(P, SelRect) != GuideMissed, GetSelected(), Action);
}

// The orientation goes straight into the field, without SetOrientation's change report. A source
// of another class leaves it as it is.
void TPXGuideChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXGuideChartValue*>(Source)) FOrientation = Src->FOrientation;
  inherited::Assign(Source);
}

void TPXGuideChartValue::Publish(TPublisher<TPXGuideChartValue>& P) {
  P.Set("Orientation", &TPXGuideChartValue::GetOrientation, &TPXGuideChartValue::SetOrientation,
        LineOrientationInfo())
      .Default(TLineOrientations{TLineOrientation::loHorizontal});
}

// ---- TPXGuideChartValues ----

TPXGuideChartValue* TPXGuideChartValues::Add(Double Value, const String& Caption, TColor Color,
                                             TLineOrientations Orientation) {
  // With a largest X of 50 the new guide gets X 51. For a horizontal guide X moves only the label,
  // not the line.
  return Add(GetLargestX() + 1, Value, Caption, Color, Orientation);
}

TPXGuideChartValue* TPXGuideChartValues::Add(Double X, Double Y, const String& Caption, TColor Color,
                                             TLineOrientations Orientation) {
  // The value is first added as a horizontal guide and turned afterwards, so both changes stay
  // inside one update. The guard ends the update even when adding throws.
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = static_cast<TPXGuideChartValue*>(TPX2DChartValues::Add(X, Y, Caption, Color));
  Result->SetOrientation(Orientation);
  return Result;
}

// ---- brush and pen ----

void TPXGuideChartBrush::Publish(TPublisher<TPXGuideChartBrush>& P) {
  P.Enum("Style", &TBrush::GetStyle, &TBrush::SetStyle, BrushStyleInfo()).Default(TBrushStyle::bsClear);
}

void TPXGuideChartPen::Publish(TPublisher<TPXGuideChartPen>& P) {
  P.Enum("Style", &TPen::GetStyle, &TPen::SetStyle, PenStyleInfo()).Default(TPenStyle::psDashDot);
}

// ---- TPXGuideChart ----

void TPXGuideChart::InitializeChart() {
  // The inherited setup comes first because the lines below adjust its options, pen and brush.
  // Both styles must match the defaults published by the guide pen and brush classes.
  inherited::InitializeChart();
  SetOptions(GetOptions() + TChartOptions{TChartOption::coScalePen});
  FPen->SetStyle(TPenStyle::psDashDot);
  FPen->SetWidth(1);
  FBrush->SetStyle(TBrushStyle::bsClear);
}

TBrush* TPXGuideChart::CreateBrush() { return TPXGuideChartBrush::Create(); }

TPen* TPXGuideChart::CreatePen() { return TPXGuideChartPen::Create(); }

// GetValues and the collection's Add cast statically, so this collection and value class must stay
// the guide ones or descendants.
TPXChartValues* TPXGuideChart::CreateChartValues() {
  return TPXGuideChartValues::Create(this, TPXGuideChartValue::StaticClass());
}

void TPXGuideChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  // With no values the last index is -1, so the drawing loop does not run.
  FFirstIndex = 0;
  FLastIndex = FValues->GetCount() - 1;
}

void TPXGuideChart::DrawGuide(TCanvas* Canvas, const TRect& ARect, Integer X, Integer Y, TLineOrientation Orientation,
                              Single Opacity) {
  // The line is blended by the value's and the chart's opacity, as the other charts' figures are.
  const double Old = Canvas->GetOpacity();
  Canvas->SetOpacity(Opacity);
  // Declared before the helper, so the helper is destroyed first and the old opacity comes back
  // last, also on an exception.
  auto Restore = Finally([&] { Canvas->SetOpacity(Old); });
  TVclCanvasHelper Helper(Canvas);
  if (Orientation == TLineOrientation::loHorizontal)
    Helper.DrawLine(TPoint(ARect.Left, Y), TPoint(ARect.Right, Y));
  else if (Orientation == TLineOrientation::loVertical)
    Helper.DrawLine(TPoint(X, ARect.Top), TPoint(X, ARect.Bottom));
}

void TPXGuideChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  if (!FHorizontalAxis || !FVerticalAxis) return;
  const Double Off = GetAdjOffsetVertical();
  // The range is clamped again because values may have been removed since the indices were set.
  const Integer Last = std::min(FLastIndex, FValues->GetCount() - 1);
  for (Integer I = std::max(FFirstIndex, 0); I <= Last; ++I) {
    TPXGuideChartValue* V = GetValues()->GetItem(I);
    if (!V->GetVisible() || V->GetOpacity() == 0) continue;
    SetCanvasResources(Canvas, V, true, true);
    const Integer X = FHorizontalAxis->AxisToPixel(V->GetX(), ARect);
    const Integer Y = FVerticalAxis->AxisToPixel(Off + V->GetY(), ARect);
    // The factors multiply: a chart at 0.5 with a guide at 0.5 draws its lines at 0.25. DrawGuide
    // restores the canvas opacity, so this does not carry over to the label.
    const Single Opacity = FOpacity * V->GetOpacity();
    for (TLineOrientation O : {TLineOrientation::loHorizontal, TLineOrientation::loVertical})
      if (V->GetOrientation().Contains(O)) DrawGuide(Canvas, ARect, X, Y, O, Opacity);
    if (FOptions.Contains(TChartOption::coValueLabels))
      DrawLabel(Canvas, V, X + Canvas->TextWidth(V->GetCaption()) / 2 + 5, Y - Canvas->TextHeight("A"));
  }
}

void TPXGuideChart::MouseHover(const TRect& ARect) {
  const TRectF R = PixelToAxisRect(ARect);
  // Runs backwards because later guides are painted over earlier ones, so the topmost hit wins.
  // Without a hit the cursor is left alone.
  for (Integer I = FValues->GetCount() - 1; I >= 0; --I) {
    TPXGuideChartValue* V = GetValues()->GetItem(I);
    if (!V->GetVisible() || !V->Selectable(R, TPXChartSelectionAction::saSelect)) continue;
    const Byte Code = V->SelectGuide(TPointF(static_cast<Single>(V->GetX()), static_cast<Single>(V->GetY())), R);
    // GuideBoth has to be tested first: its value 3 contains both bits and would otherwise pass as
    // horizontal.
    if (Code == TPXGuideChartValue::GuideBoth)
      Screen()->SetCursor(crCross);
    else if (Code & TPXGuideChartValue::GuideHorizontal)
      Screen()->SetCursor(crVSplit);
    else if (Code & TPXGuideChartValue::GuideVertical)
      Screen()->SetCursor(crHSplit);
    return;
  }
}

void TPXGuideChart::CreatePreviewValues() {
  GetValues()->Add(50, 10, "10", -1, {TLineOrientation::loHorizontal});
  GetValues()->Add(50, 75, "75", -1, {TLineOrientation::loHorizontal});
}

void TPXGuideChart::Publish(TPublisher<TPXGuideChart>& P) {
  using C = TPXGuideChart;
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(GuideChartOptions);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
