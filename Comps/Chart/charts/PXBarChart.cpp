/*
 * Draws a bar for each visible value, centred on the value's index along the category axis and
 * reaching along the other axis from a base to the number, alone or stacked on the earlier charts
 * of its group. InternalDraw refreshes the index window, works out once what is common to the bars
 * of a paint, then visits the values and gets each rectangle from GetBarRect. Selection asks
 * GetBarRect too, so hits follow the drawn geometry. Values report changes of their own look to
 * the collection's FOwnLooks counter, which lets painting pass over runs of bars too thin to see.
 */
#include "Comps/Chart/charts/PXBarChart.h"

#include <cmath>
#include <optional>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXBarChartValue)
PX_IMPLEMENT_CLASS(TPXBarChartValues)
PX_IMPLEMENT_CLASS(TPXCustomBarChart)
PX_IMPLEMENT_CLASS(TPXBarChart)

namespace {
bool IsLoading(const TComponent* C) { return C && C->GetComponentState().Contains(TComponentStateItem::csLoading); }
}  // namespace

// ---- TPXBarChartValue ----

TPXBarChartValues* TPXBarChartValue::GetCollection() const {
  return dynamic_cast<TPXBarChartValues*>(TPXChartValue::GetCollection());
}

// Null when the value has no collection or its owner is not a bar chart; callers have to test for
// both.
TPXCustomBarChart* TPXBarChartValue::OwnerChart() const {
  TPXChartValues* C = TPXChartValue::GetCollection();
  return C ? dynamic_cast<TPXCustomBarChart*>(C->Owner()) : nullptr;
}

// Keeps FOwnLooks right when a value changes inside its collection. Callers read HasOwnLook before
// the change and pass it as Was: false before and true now adds 1, the reverse takes 1 off. A
// value with no index is not counted yet; Notify counts it when it is added.
void TPXBarChartValue::LookChanged(bool Was) {
  if (Was == HasOwnLook() || GetIndex() < 0) return;
  if (TPXBarChartValues* C = GetCollection()) C->FOwnLooks += Was ? -1 : 1;
}

void TPXBarChartValue::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  const bool Was = HasOwnLook();
  // Anything below -1 is stored as -1, so no image has a single representation.
  FImageIndex = Value < -1 ? -1 : Value;
  LookChanged(Was);
  Changed(false);
}

void TPXBarChartValue::SetParentStyle(bool Value) {
  if (Value == FParentStyle) return;
  const bool Was = HasOwnLook();
  FParentStyle = Value;
  LookChanged(Was);
  Changed(false);
}

void TPXBarChartValue::SetStyle(TBarChartStyle Value) {
  if (Value == FStyle) return;
  const bool Was = HasOwnLook();
  FStyle = Value;
  // A form file carries ParentStyle on its own; reading Style must not overrule it.
  if (!IsLoading(OwnerChart())) FParentStyle = false;
  LookChanged(Was);
  Changed(false);
}

void TPXBarChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXBarChartValue*>(Source)) {
    // Read once before the three fields change, so the counter moves by one step at the most.
    const bool Was = HasOwnLook();
    FImageIndex = Src->FImageIndex;
    FParentStyle = Src->FParentStyle;
    FStyle = Src->FStyle;
    LookChanged(Was);
  }
  inherited::Assign(Source);
}

// Hit testing is done in pixels against the bar's rectangle. Without a panel or either axis there
// is no such rectangle, and the base decides. A void bar cannot be hit, as it is not drawn.
bool TPXBarChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  TPXCustomBarChart* Owner = OwnerChart();
  TPXCustomChartPanel* Panel = Owner ? Owner->GetPanel() : nullptr;
  if (!Panel || !Owner->GetHorizontalAxis() || !Owner->GetVerticalAxis())
    return inherited::Selectable(SelRect, Action);
  if (Owner->IsVoidBar(this)) return false;
  const TRect B = FixRect(Owner->GetBarRect(Panel->GetChartRect(), this));
  const TRect S = FixRect(Panel->AxesRectToRect(SelRect, Owner->GetHorizontalAxis(), Owner->GetVerticalAxis()));
  // A selection without width and height is a click and is tested as a point; a dragged rectangle
  // selects each bar it touches.
  const bool Click = PXRectWidth(SelRect) == 0 && PXRectHeight(SelRect) == 0;
  const bool Hit = Click ? PtInPXRect(PXRect(B), PXPoint(TPoint(S.Left, S.Top))) : PXIntersectRect(S, B);
  return SelectionResult(Hit, GetSelected(), Action);
}

void TPXBarChartValue::Publish(TPublisher<TPXBarChartValue>& P) {
  using C = TPXBarChartValue;
  P.Bool("ParentStyle", &C::GetParentStyle, &C::SetParentStyle).Default(true);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, BarChartStyleInfo()).Default(TBarChartStyle::brRectangle);
  P.Int("ImageIndex", &C::GetImageIndex, &C::SetImageIndex).Default(-1);
}

// ---- TPXBarChartValues ----

TPXBarChartValues::TPXBarChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXBarChartValue::StaticClass())) {}

TPXCustomBarChart* TPXBarChartValues::GetOwner() const { return dynamic_cast<TPXCustomBarChart*>(Owner()); }

void TPXBarChartValues::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
  // Together with LookChanged this keeps FOwnLooks equal to the number of values with a look of
  // their own. The cast relies on the value class checked in the constructor.
  if (!static_cast<TPXBarChartValue*>(Item)->HasOwnLook()) return;
  if (Action == TCollectionNotification::cnAdded) ++FOwnLooks;
  if (Action == TCollectionNotification::cnExtracting) --FOwnLooks;
}

TPXBarChartValue* TPXBarChartValues::Add(Double Value, const String& Caption, TColor Color, Integer ImageIndex) {
  // The value and its image index are set within one update, and the guard closes it even when an
  // exception passes through.
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = static_cast<TPXBarChartValue*>(TPXChartValues::Add(Value, Caption, Color));
  Result->SetImageIndex(ImageIndex);
  return Result;
}

Double TPXBarChartValues::GetAxisMaximum(Integer Dim) {
  TPXCustomBarChart* Chart = GetOwner();
  if (!Chart) return inherited::GetAxisMaximum(Dim);
  // Vertical bars have their categories along dimension 0 and their numbers along 1; horizontal
  // bars have it the other way round.
  const Integer CategoryDim = Chart->IsVerticalBars() ? 0 : 1;
  // The dimension past the numbers answers the last index.
  if (Dim == CategoryDim) return inherited::GetAxisMaximum(GetDimensionCount()) + 0.5;
  Double Result = inherited::GetAxisMaximum(0);
  // The axis must reach the origin, or the foot of the bars would fall outside it. With
  // gsStacked100 the bars divide the axis range itself and the origin plays no part.
  if (Chart->GetGroupStyle() != TPXGroupStyle::gsStacked100) Result = Max(Chart->GetAdjOrigin(), Result);
  return Result;
}

Double TPXBarChartValues::GetAxisMinimum(Integer Dim) {
  TPXCustomBarChart* Chart = GetOwner();
  if (!Chart) return inherited::GetAxisMinimum(Dim);
  const Integer CategoryDim = Chart->IsVerticalBars() ? 0 : 1;
  // Half a category of room on either side: five values have indexes 0 to 4, so the axis runs from
  // -0.5 to 4.5 and the outer bars are not cut.
  if (Dim == CategoryDim) return inherited::GetAxisMinimum(GetDimensionCount()) - 0.5;
  Double Result = inherited::GetAxisMinimum(0);
  if (Chart->GetGroupStyle() != TPXGroupStyle::gsStacked100) Result = Min(Chart->GetAdjOrigin(), Result);
  return Result;
}

// ---- TPXCustomBarChart: construction and settings ----

void TPXCustomBarChart::InitializeChart() {
  inherited::InitializeChart();
  FBarSizePct = 70;
  FOrientation = TBarOrientation::boVertical;
  SetAxesHints(TAxisHints{TAxisHint::ahCategories});
  FUseOrigin = true;
}

TPXChartValues* TPXCustomBarChart::CreateChartValues() {
  return TPXBarChartValues::Create(this, TPXBarChartValue::StaticClass());
}

void TPXCustomBarChart::BeforeDestruction() {
  // Let the image list go quietly: a chart being freed reports no change.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  // Cleared so that a late Notification finds nothing to match.
  FImageList = nullptr;
  inherited::BeforeDestruction();
}

void TPXCustomBarChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The image list belongs to someone else and may be freed first; the pointer must go with it.
  if (Operation == TOperation::opRemove && AComponent && AComponent == FImageList) SetImageList(nullptr);
}

void TPXCustomBarChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXCustomBarChart*>(Source)) {
    FUseOrigin = Src->FUseOrigin;
    FBarSizePct = Src->FBarSizePct;
    FBarStyle = Src->FBarStyle;
    FOrientation = Src->FOrientation;
    // Goes through the setter so that the free notification is moved to the new list; copying the
    // pointer would leave it dangling once that list is freed.
    SetImageList(Src->FImageList);
  }
  inherited::Assign(Source);
}

void TPXCustomBarChart::SetBarSizePct(Integer Value) {
  if (Value == FBarSizePct) return;
  // 0 becomes 1 and 150 becomes 100, so a bar keeps some share of its category and does not reach
  // into the next.
  FBarSizePct = EnsureRange(Value, 1, 100);
  Changed();
}

void TPXCustomBarChart::SetBarStyle(TBarChartStyle Value) {
  if (Value == FBarStyle) return;
  FBarStyle = Value;
  Changed();
}

void TPXCustomBarChart::SetImageList(TCustomImageList* Value) {
  if (Value == FImageList) return;
  // The notification is taken from the old list before the pointer changes and requested from the
  // new one after it.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (FImageList) FImageList->FreeNotification(this);
  Changed();
}

// Bar charts of one group share their orientation, so the change is passed on to the others.
// FPreview is put back on leaving, whatever the calls in between do to it.
void TPXCustomBarChart::SetOrientation(TBarOrientation Value) {
  if (Value == FOrientation) return;
  const bool WasPreview = FPreview;
  auto Keep = Finally([&] { FPreview = WasPreview; });
  // Set before the loop: the other charts call back into this one, and the equality test above
  // then ends the recursion.
  FOrientation = Value;
  if (FPanel && FGroupStyle != TPXGroupStyle::gsNone)
    for (TPXCustomChart* C : *FPanel->GetCharts())
      if (C != this && C->GetGroup() == FGroup)
        if (auto* B = dynamic_cast<TPXCustomBarChart*>(C)) B->SetOrientation(Value);
  // Orientation decides which axis dimension holds the categories, so the stored extremes no
  // longer apply.
  GetValues()->InvalidateMetaData();
  Changed(static_cast<TPXChartValue*>(nullptr));
}

void TPXCustomBarChart::SetUseOrigin(bool Value) {
  if (Value == FUseOrigin) return;
  const bool WasPreview = FPreview;
  auto Keep = Finally([&] { FPreview = WasPreview; });
  FUseOrigin = Value;
  GetValues()->InvalidateMetaData();
  Changed(static_cast<TPXChartValue*>(nullptr));
}

// ---- base and offset of a group chain ----

TPXCustomChart* TPXCustomBarChart::GroupPrevious() const {
  if (FGroupStyle == TPXGroupStyle::gsNone || !FPanel) return nullptr;
  return FPanel->GetCharts()->FindGroupPrevious(const_cast<TPXCustomBarChart*>(this));
}

// Walks back to the first bar chart of the group, whose origin then counts for the whole stack.
// Charts with different origins would otherwise not stand on one base.
Double TPXCustomBarChart::GetAdjOrigin() {
  if (auto* P = dynamic_cast<TPXCustomBarChart*>(GroupPrevious())) return P->GetAdjOrigin();
  return FUseOrigin && FVerticalAxis ? FVerticalAxis->GetGrid()->GetOrigin() : 0.0;
}

Double TPXCustomBarChart::GetAdjOffsetVertical() {
  if (auto* P = dynamic_cast<TPXCustomBarChart*>(GroupPrevious())) return P->GetAdjOffsetVertical();
  return inherited::GetAdjOffsetVertical();
}

Integer TPXCustomBarChart::GetGroupDimension() { return IsVerticalBars() ? 1 : 0; }

// ---- geometry ----

Double TPXCustomBarChart::CategoryUnit() { return 1.0; }

// Half the bar's width in axis units, which is why it divides by 200: a size of 70 gives 0.35 on
// each side of the index.
Double TPXCustomBarChart::DrawHalfWidth() { return CategoryUnit() * FBarSizePct / 200.0; }

Double TPXCustomBarChart::CategoryOf(TPXChartValue* Value) { return Value->GetIndex(); }

Double TPXCustomBarChart::CategoryStep(const TRect& ARect, Double Units) const {
  // Measured where the window starts: far from 0 (a zoomed date axis) the pixel of 0 saturates.
  TPXChartAxis* Axis = GetCategoryAxis();
  if (!Axis) return 0;
  const Double Start = Axis->GetZooming() ? Axis->GetZoomMinimum() : Axis->GetMinimum();
  // The result keeps its sign and is negative where pixels run against the axis. Converting before
  // the subtraction keeps two far apart pixels from overflowing an Integer.
  return static_cast<Double>(Axis->AxisToPixel(Start + Units, ARect)) - Axis->AxisToPixel(Start, ARect);
}

// A share of a total of 0 cannot be computed, so such a category has no bar. Drawing and hit
// testing both ask here.
bool TPXCustomBarChart::IsVoidBar(TPXChartValue* Value) {
  return FGroupStyle == TPXGroupStyle::gsStacked100 &&
         GetCumulativeTotal(Value->GetIndex(), StackDimension(), ChartClass()) == 0;
}

Integer TPXCustomBarChart::AxisPixel(bool Category, Double V, const TRect& ARect) const {
  return (Category ? GetCategoryAxis() : GetValueAxis())->AxisToPixel(V, ARect);
}

Double TPXCustomBarChart::StackedBefore(TPXCustomChart* PrevChart, Integer Index) {
  // During a paint the charts before this one are already listed in FPaintChain, which saves
  // walking the group again for every value. Outside a paint, or for another chart, the sum is
  // asked of PrevChart.
  if (!FPaintChainValid || PrevChart != FPaintChainHead)
    return PrevChart->GetCumulativeValue(Index, StackDimension(), ChartClass());
  Double Sum = 0;
  const Integer Dim = StackDimension();
  for (TPXCustomChart* C : FPaintChain) {
    TPXChartValues* Values = C->GetValues();
    // Charts of a group may differ in length; one without a value at this index adds nothing.
    if (Index < Values->GetCount()) {
      TPXChartValue* V = Values->GetItem(Index);
      if (Dim < V->GetValueCount()) Sum += V->GetValue(Dim);
    }
  }
  return Sum;
}

// Answers the base pixel first and the far pixel second. They are not in order: a negative number
// puts the far end on the other side of the base, and GetBarRect sorts that out.
std::pair<Integer, Integer> TPXCustomBarChart::StackedBarEnds(const TRect& ARect, Double V, Integer Index,
                                                           TPXCustomChart* PrevChart, Double Origin, Double Offset) {
  TPXChartAxis* ValAxis = GetValueAxis();
  const Double Cum = PrevChart ? StackedBefore(PrevChart, Index) : 0.0;
  Double Base, Far;
  switch (FGroupStyle) {
    case TPXGroupStyle::gsNone:
      Base = IsVerticalBars() ? Offset + Origin : Offset + Cum;
      Far = IsVerticalBars() ? Offset + V : Offset + V + Cum;
      break;
    case TPXGroupStyle::gsStacked:
      // With 30 stacked before it and a value of 20, the bar runs from 30 to 50. The first bar has
      // nothing before it and starts at the origin when that lies above 0.
      Base = Offset + Max(Cum, Origin);
      Far = Offset + V + Cum;
      break;
    default: {
      // Shares of the visible axis range: on an axis of 0 to 100 with a total of 80, a value of 20
      // on top of 30 runs from 37.5 to 62.5.
      const Double Total = GetCumulativeTotal(Index, StackDimension(), ChartClass());
      const Double Lo = ValAxis->GetMinimum(), Hi = ValAxis->GetMaximum();
      // A category whose total is 0 has no bar (IsVoidBar); its span collapses onto the minimum.
      Base = Total != 0 ? Lo + (Hi - Lo) * Cum / Total : Lo;
      Far = Total != 0 ? Lo + (Hi - Lo) * (V + Cum) / Total : Lo;
    }
  }
  return {ValuePixel(Base, ARect), ValuePixel(Far, ARect)};
}

TRect TPXCustomBarChart::GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart,
                                    Double HalfWidth, Double Origin, Double Offset) {
  const Double Category = CategoryOf(Value);
  const Integer C1 = CategoryPixel(Category - HalfWidth, ARect);
  const Integer C2 = CategoryPixel(Category + HalfWidth, ARect);
  // The value axis is not consulted for a bar nobody could see. The rectangle returned is empty,
  // which InternalDraw tests for. FEmptyBarUnseen is set only when neither shadow, label nor event
  // needs the real rectangle.
  if (C1 == C2 && FEmptyBarUnseen) return IsVerticalBars() ? TRect(C1, 0, C1, 0) : TRect(0, C1, 0, C1);
  const auto [PB, PF] = StackedBarEnds(ARect, Value->GetDefValue(), Value->GetIndex(), PrevChart, Origin, Offset);
  // Edges at 100 and 140 with a base pixel of 300 and a far pixel of 200 give (100, 200, 140, 300)
  // for a vertical bar. Horizontal bars exchange the two directions.
  return FixRect(IsVerticalBars() ? TRect(C1, PF, C2, PB) : TRect(PF, C1, PB, C2));
}

// Works out for itself what InternalDraw passes in from its once per paint values, so it can be
// called outside a paint.
TRect TPXCustomBarChart::GetBarRect(const TRect& ARect, TPXChartValue* Value) {
  return GetBarRect(ARect, Value, GroupPrevious(), DrawHalfWidth(), GetAdjOrigin(), GetAdjOffsetVertical());
}

// The value's own style counts only once its ParentStyle is off. Null or a value of another class
// gets the chart's style.
TBarChartStyle TPXCustomBarChart::GetBarStyle(TPXChartValue* Value) {
  auto* V = Value && Value->InheritsFrom(TPXBarChartValue::StaticClass()) ? static_cast<TPXBarChartValue*>(Value)
                                                                          : nullptr;
  return !V || V->GetParentStyle() ? FBarStyle : V->GetStyle();
}

// ---- drawing ----

bool TPXCustomBarChart::BarsPlainByIndex() {
  return FBarStyle == TBarChartStyle::brRectangle && !GetValues()->HasOwnLooks();
}

bool TPXCustomBarChart::IsPlainBar(TPXChartValue* Value) {
  return GetBarStyle(Value) == TBarChartStyle::brRectangle &&
         !(FImageList && ValueAs<TPXBarChartValue>(Value)->GetImageIndex() >= 0);
}

void TPXCustomBarChart::DrawBar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value) {
  bool DefaultDraw = true;
  auto* BarValue = ValueAs<TPXBarChartValue>(Value);
  // The handler may draw the bar itself and clear DefaultDraw; nothing more is drawn then.
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, ARect, BarValue, DefaultDraw);
  if (!DefaultDraw) return;
  const auto Style = static_cast<Integer>(GetBarStyle(Value));
  const double Opacity = static_cast<double>(FOpacity) * Value->GetOpacity();
  if (Style == 0 && !(FImageList && BarValue->GetImageIndex() >= 0)) {
    // The plain rectangle, as the shape routine draws it, without its state round trip.
    const TRect R = FixRect(ARect);
    if (!R.IsEmpty()) Canvas->Rectangle(R);
  } else if (Style <= 8) {
    // The style number is passed on as a shape style, so the first nine members of both
    // enumerations must keep the same order.
    DrawShape(Canvas, ARect, FImageList, BarValue ? BarValue->GetImageIndex() : -1, static_cast<TPXShapeStyle>(Style),
              TPXShapeStyle::ssRectangle, true, clBtnHighlight, clBtnShadow, 3);
  } else if (Style == 9) {
    // The gradient starts from the panel's colour, so the bar seems to grow out of the background.
    const TColor From = FPanel ? FPanel->GetColor() : clBtnFace;
    LineGradient(Canvas, ARect, {From, Canvas->GetBrush()->GetColor()}, 1, static_cast<Integer>(FOrientation),
                 Opacity);
  } else if (Style == 10) {
    // The rectangle is normalised, so the arrow points up (right) whatever the number's sign.
    Integer X1, Y1, X2, Y2, Extent;
    // The arrow runs along the middle of the rectangle; its extent is the rectangle's size across
    // that direction.
    if (IsVerticalBars()) {
      X1 = X2 = ARect.Left + CanvasDiv(ARect.Width(), 2);
      Y1 = ARect.Bottom;
      Y2 = ARect.Top;
      Extent = ARect.Width();
    } else {
      Y1 = Y2 = ARect.Top + CanvasDiv(ARect.Height(), 2);
      X1 = ARect.Left;
      X2 = ARect.Right;
      Extent = ARect.Height();
    }
    // An extent of 40 with a bar size of 70 gives a head of 28.
    const Integer Size = CanvasRound(static_cast<double>(Extent) * FBarSizePct / 100.0);
    DrawArrow(Canvas, X1, Y1, X2, Y2, Size, "", TArrowOptions{TArrowOption::arEndHead, TArrowOption::arFilledHead},
              Size / 2, Opacity);
  }
}

void TPXCustomBarChart::DrawValue(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) {
  (void)Shadow;
  DrawBar(Canvas, ARect, Value);
}

// Two values can share the canvas resources only when neither is selected, as selection may change
// pen and colour. Without coValueColors, unselected values look alike to the canvas.
bool TPXCustomBarChart::SameResources(TPXChartValue* A, TPXChartValue* B) {
  if (A->GetSelected() || B->GetSelected()) return false;
  return !FOptions.Contains(TChartOption::coValueColors) || A->GetColor() == B->GetColor();
}

// The short way between two unselected values, which differ in the brush colour alone. The caller
// must have ruled out selection.
void TPXCustomBarChart::SwitchResources(TCanvas* Canvas, TPXChartValue* From, TPXChartValue* To) {
  (void)From;
  Canvas->GetBrush()->SetColor(FOptions.Contains(TChartOption::coValueColors) ? To->GetColor() : GetColor());
}

// A custom handler or a style above 8 may leave other settings on the canvas, so the next value
// has to set its own again.
bool TPXCustomBarChart::DrawKeepsResources(TPXChartValue* Value) {
  return !OnCustomDrawValue && static_cast<Integer>(GetBarStyle(Value)) <= 8;
}


// Answers whether anything was drawn, since only then have the canvas resources changed. The text
// goes one line above the top edge of a vertical bar, or one letter width to the right for a
// horizontal one.
bool TPXCustomBarChart::DrawValueLabel(TCanvas* Canvas, const TRect& ABar, TPXChartValue* Value, Double Step) {
  const String S = FormatValue(Value, FValueLabelStyle);
  if (S.empty()) return false;
  TRect R = FixRect(ABar);
  R.Bottom = R.Top + Canvas->TextHeight(S);
  R = PXInflateRect(R, CanvasTrunc(Step / 2 - 2), 0);
  R = IsVerticalBars() ? OffsetRect(R, 0, -Canvas->TextHeight("W")) : OffsetRect(R, Canvas->TextWidth("W"), 0);
  const TPoint C = CanvasCenterPoint(R);
  DrawLabel(Canvas, S, C.X, C.Y, Value->GetOpacity());
  return true;
}

// Must stay the same test as the one for C1 and C2 in GetBarRect, or the skipping would drop bars
// that are drawn otherwise.
bool TPXCustomBarChart::HasWidth(Integer I, Double HalfWidth, const TRect& ARect) const {
  return CategoryPixel(I - HalfWidth, ARect) != CategoryPixel(I + HalfWidth, ARect);
}

Integer TPXCustomBarChart::NextWithWidth(Integer I, Integer Last, Double HalfWidth, const TRect& ARect) const {
  for (Integer J = I;;) {
    J = LastOfThinRun(J, Last, HalfWidth, ARect);
    if (J >= Last) return Last + 1;
    if (HasWidth(++J, HalfWidth, ARect)) return J;
  }
}

Integer TPXCustomBarChart::LastOfThinRun(Integer I, Integer Last, Double HalfWidth, const TRect& ARect) const {
  // Bar I has no width, so both its edges fall on one pixel; the pixels of the edges only move
  // one way as the index grows. Every later bar whose far edge is still on that pixel has its
  // near edge there too (it is caught between I's near edge and its own far edge): no width
  // either. The last of them is found by galloping, then halving.
  const Integer Pixel = CategoryPixel(I + HalfWidth, ARect);
  const auto OnPixel = [&](Integer J) { return CategoryPixel(J + HalfWidth, ARect) == Pixel; };
  Integer Lo = I, Step = 1;  // Lo is on the pixel
  while (Lo < Last) {
    // Added in 64 bits so that an index near the top of the Integer range does not wrap before it
    // is cut to Last.
    const Integer Hi = static_cast<Integer>(std::min<Int64>(Int64{Lo} + Step, Last));
    if (!OnPixel(Hi)) {
      // The last on the pixel lies in Lo .. Hi - 1.
      Integer A = Lo, B = Hi;
      // A stays on the pixel and B off it, so A is the last one on it when they meet.
      while (B - A > 1) {
        const Integer M = A + (B - A) / 2;
        (OnPixel(M) ? A : B) = M;
      }
      return A;
    }
    Lo = Hi;
    Step *= 2;
  }
  return Lo;
}

Integer TPXCustomBarChart::DrawFirst() const { return Max(FFirstIndex, 0); }

Integer TPXCustomBarChart::DrawLast() const { return Min(FLastIndex, FValues->GetCount() - 1); }

void TPXCustomBarChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  TPXBarChartValues* Values = GetValues();
  if (Values->GetCount() == 0 || !GetCategoryAxis() || !GetValueAxis()) return;
  SetCanvasResources(Canvas, nullptr, true, true);
  // Runs of figures in one colour go to cairo as one path.
  const TCanvasBatch Batch(Canvas);
  // The window is recomputed here too: a change while the chart was hidden left it stale.
  DoUpdateAxisInfo(GetCategoryAxis());
  // Everything that does not depend on the value, once per paint.
  const Double Origin = GetAdjOrigin();
  const Double Step = CategoryStep(ARect, CategoryUnit());
  // Taken as an absolute value, since Step may be negative: 60 pixels at a size of 70 give 42.
  FBarSize = std::abs(CanvasRound(Step * FBarSizePct / 100.0));
  const Double HalfWidth = DrawHalfWidth();
  const Double Offset = GetAdjOffsetVertical();
  TPXCustomChart* Prev = GroupPrevious();
  // Lists the earlier charts of the group that StackedBefore has to add up. Charts of another
  // class are passed over but the walk goes on behind them.
  FPaintChain.clear();
  for (TPXCustomChart* C = Prev; C;) {
    if (C->InheritsFrom(ChartClass())) FPaintChain.push_back(C);
    TPXCustomChartPanel* P = C->GetPanel();
    C = P ? P->GetCharts()->FindGroupPrevious(C) : nullptr;
  }
  FPaintChainHead = Prev;
  FPaintChainValid = true;
  FPaintMaps = TPaintMappings{ARect, GetCategoryAxis()->GetMapping(ARect), GetValueAxis()->GetMapping(ARect)};
  // Runs on an exception too. A chain or mapping left valid would serve later calls, such as a hit
  // test, with the data of an old paint.
  auto Done = Finally([this] {
    FPaintChainValid = false;
    FPaintMaps.reset();
    FEmptyBarUnseen = false;
  });
  TPXChartShadow* Shadow = WantsShadow() ? FPanel->GetChartShadow() : nullptr;
  std::optional<TPXChartShadow::TOffset> ShadowOffset;
  Integer ShadowPenWidth = 0;
  const bool Labels = FOptions.Contains(TChartOption::coValueLabels);
  // Nothing but the bar itself reads its rectangle.
  const bool Bare = !Shadow && !Labels && !OnCustomDrawValue;
  // Runs of bars without width are passed over whole.
  const bool Skips = Bare && BarsPlainByIndex();
  // The canvas resources are set only where two values differ: Held is the value whose
  // resources the canvas holds (nil: none yet), Dirty tells that something else changed them.
  TPXChartValue* Held = nullptr;
  bool Dirty = false;
  const Integer Last = DrawLast();
  // The next value to visit from J: J itself, or, where every value draws its plain bar over
  // its index, the next whose bar has a width (bars without width draw nothing and are passed
  // over by the index alone, without reading the values).
  const auto NextVisit = [&](Integer J) {
    // Without Skips each index is visited. The test of J itself comes first because NextWithWidth
    // expects a bar without width.
    return !Skips || J > Last || HasWidth(J, HalfWidth, ARect) ? J : NextWithWidth(J, Last, HalfWidth, ARect);
  };
  for (Integer I = NextVisit(DrawFirst()), After; I <= Last; I = After) {
    // Settled before the body runs, so that continue moves on correctly.
    After = NextVisit(I + 1);
    // Values lie apart in memory (the more so when visits skip): the next one is fetched meanwhile.
    if (After <= Last) __builtin_prefetch(Values->TPXChartValues::GetItem(After));
    TPXChartValue* V = Values->TPXChartValues::GetItem(I);
    // These values are left before any resource is touched, so Held and Dirty still describe the
    // canvas.
    if (!V->GetVisible() || V->GetOpacity() == 0 || IsVoidBar(V)) continue;
    FEmptyBarUnseen = Bare && IsPlainBar(V);
    TRect R = GetBarRect(ARect, V, Prev, HalfWidth, Origin, Offset);
    if (FEmptyBarUnseen && R.IsEmpty()) continue;
    if (const Single S = V->GetScale(); S != 1)
      R = ScaleRect(R, std::abs(R.Width()) * (S - 1.0), std::abs(R.Height()) * (S - 1.0));
    if (Shadow) {
      // The shadow's pen and brush replace the value's, hence Dirty below, which forces a full
      // setting before the bar itself.
      SetCanvasResources(Canvas, Shadow->GetBrush(), Shadow->GetPen(), nullptr, true, true);
      // The offset depends on the pen width alone, which stays the same from value to value.
      if (const Integer W = Canvas->GetPen()->GetWidth(); !ShadowOffset || W != ShadowPenWidth) {
        ShadowOffset = Shadow->Offset(Canvas);
        ShadowPenWidth = W;
      }
      // An unconstrained shadow leaves the value where it is.
      DrawValue(Canvas, ShadowOffset->Move(R), V, true);
      Dirty = true;
    }
    // Along a run of equal values nothing is set at all, which also leaves the canvas free to
    // batch them.
    if (Dirty || !Held || !SameResources(Held, V)) {
      // The short way is open only when the canvas still holds the resources of an unselected
      // value; otherwise pen and font have to be set as well.
      if (!Dirty && Held && !Held->GetSelected() && !V->GetSelected())
        SwitchResources(Canvas, Held, V);
      else
        SetCanvasResources(Canvas, V, true, true);
    }
    Held = V;
    Dirty = false;
    DrawValue(Canvas, R, V, false);
    Dirty = !DrawKeepsResources(V);
    // An empty label draws nothing and leaves the resources alone.
    if (Labels && DrawValueLabel(Canvas, R, V, Step)) Dirty = true;
  }
}

// Draws one bar into a rectangle given by the caller, unscaled and outside the axes. It goes
// through DrawBar, so a custom handler takes part here too. The canvas gets its brush, pen and
// font back even when that handler throws.
void TPXCustomBarChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  auto* BarValue = Value ? ValueAs<TPXBarChartValue>(Value) : nullptr;
  if (!BarValue) throw EArgumentException("DrawGlyph needs a value");
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  auto Restore = Finally([&] { SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  SetCanvasResources(Canvas, BarValue, false, false);
  DrawBar(Canvas, ARect, BarValue);
}

// ---- window of values, captions, selection ----

void TPXCustomBarChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  const Integer Count = FValues->GetCount();
  FFirstIndex = 0;
  FLastIndex = Count - 1;
  if (Axis && Axis->GetZooming() && FValues->GetSorted()) {
    // Categories are indexes: the window gives the range directly.
    FFirstIndex = static_cast<Integer>(EnsureRange(Trunc(Axis->GetZoomMinimum()), Int64{0}, Int64{Count}));
    // One is added because a bar starts before its index. In a window of 2.4 to 5.7, bar 6 at a
    // size of 70 begins at 5.65 and still shows; the range becomes 2 to 6.
    const Int64 L = Trunc(Axis->GetZoomMaximum() + 1.0);
    FLastIndex = L < 0 ? -1 : static_cast<Integer>(Min(L, Int64{Count - 1}));
  }
  FVisibleCount = Max(FLastIndex - FFirstIndex + 1, 0);
}

// Whichever axis has changed, the window depends on the category axis alone.
void TPXCustomBarChart::UpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  DoUpdateAxisInfo(GetCategoryAxis());
  if (!FPanel) Invalidate();
}

// Captions belong to the category axis, which lies across the bars: the horizontal axis for
// vertical bars.
bool TPXCustomBarChart::WantsCaptions(TPXChartAxis* Axis) {
  return Axis && Axis->IsVertical() != IsVerticalBars();
}

// Index is changed for the caller and only downwards: 7 with a Value of 4.6 becomes 4. An index
// outside the values gives an empty caption.
String TPXCustomBarChart::CategoryCaption(Integer& Index, Double Value) {
  // Down to the last index not past Value (0 at the least) in one step: categories are indexes.
  if (Index >= 1 && Index > Value) Index = Value >= 0 ? static_cast<Integer>(std::floor(Value)) : 0;
  return Index >= 0 && Index < FValues->GetCount() ? FValues->GetItem(Index)->GetCaption() : String();
}

String TPXCustomBarChart::GetAxisCaption(TPXChartAxis* Axis, Integer& Index, Double Value) {
  // The axis along the bars shows numbers; the other one, or no axis, gets the caption of the
  // category.
  if (Axis && Axis->IsVertical() == IsVerticalBars()) return Axis->FormatValue(Value);
  return CategoryCaption(Index, Value);
}

void TPXCustomBarChart::InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action) {
  // The window may be stale after a change while the chart was hidden, so it is renewed before the
  // base selects.
  DoUpdateAxisInfo(GetCategoryAxis());
  inherited::InternalSelect(SelectionRect, Action);
}

bool TPXCustomBarChart::IsSelectable(const TRect& SelectionRect) {
  DoUpdateAxisInfo(GetCategoryAxis());
  return inherited::IsSelectable(SelectionRect);
}

void TPXCustomBarChart::CreatePreviewValues() {
  // While a form is being read its own values are on their way, and samples must not be mixed in
  // with them.
  if (IsLoading(this)) return;
  TPXBarChartValues* V = GetValues();
  V->Add(1000, "Manufacturing");
  V->Add(3000, "Marketing");
  V->Add(500, "Research");
  V->Add(4000, "Development");
  V->Add(1500, "Purchases");
}

// ---- TPXBarChart ----

void TPXBarChart::Publish(TPublisher<TPXBarChart>& P) {
  PublishBarChartCommon(P);
  PublishBarStyleAndOrigin(P);
  PublishChartValues(P);
}

}  // namespace px
