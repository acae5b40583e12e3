/*
 * Turns a list of numbers into slices of an ellipse, and draws and hit-tests them with the same
 * geometry. A pass sums the angles from the first value on, drops slices that would not be drawn,
 * and derives each remaining slice's rectangle from the plot, Origin, Explode and Scale. Drawing
 * hands that rectangle to the slice routines, while selection builds a path from it and tests the
 * point or rectangle against that path. Both start from SliceArea, so a change to the shadow, the
 * shift or the radii must go through the shared helpers, or clicks no longer match the picture.
 */
#include "Comps/Chart/charts/PXPieCharts.h"

#include <cmath>
#include <numbers>

#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXPieChartValue)
PX_IMPLEMENT_CLASS(TPXPieChartValues)
PX_IMPLEMENT_CLASS(TPXPieChart)

namespace {

constexpr TChartOptions PieChartOptions = TChartOptions::FromMask(1815);

Double Radians(Double Degrees) { return Degrees * std::numbers::pi / 180.0; }

// A slice's share of the turn; a value that is not finite counts as nothing, as in the
// collection's sums.
Double Share(Double Value, Double Total) {
  // Without these tests 0/0 or infinity/infinity would give NaN, and since angles are running
  // sums, it would spread to each later slice. With a total of 10000, a value of 1000 gets 36
  // degrees.
  if (Total == 0 || !std::isfinite(Value) || !std::isfinite(Total)) return 0.0;
  return Value / Total * 360.0;
}

Single Clamp01(Single Value) { return Value < 0 ? 0.0f : Value > 1 ? 1.0f : Value; }

}  // namespace

// ---- TPXPieChartValue ----

TPXPieChartValues* TPXPieChartValue::GetCollection() const {
  return dynamic_cast<TPXPieChartValues*>(TPXChartValue::GetCollection());
}

TPXPieChart* TPXPieChartValue::OwnerPie() const {
  TPXChartValues* C = TPXChartValue::GetCollection();
  return C ? dynamic_cast<TPXPieChart*>(C->Owner()) : nullptr;
}

void TPXPieChartValue::SetExplode(Single Value) {
  if (Value == FExplode || std::isnan(Value)) return;
  FExplode = Value < 0 ? 0.0f : Value;
  Changed(false);
}

// Sums the shares from the first value up to this one, so the cost grows with the index; passes
// over many values use ForEachSlice instead. With values 1 and 3, the second slice runs from 90 to
// 360. The sum repeats NextSliceDegrees, so a class that overrides one must keep the other in
// step.
void TPXPieChartValue::GetDegrees(Double& StartDegrees, Double& EndDegrees) const {
  StartDegrees = 0;
  EndDegrees = 0;
  TPXChartValues* C = TPXChartValue::GetCollection();
  if (!C) return;
  const Double Total = C->GetAbsSum(C->GetDefaultDimension());
  const Integer Last = GetIndex();
  for (Integer I = 0; I <= Last; ++I) {
    StartDegrees = EndDegrees;
    EndDegrees += Share(C->GetItem(I)->GetDefValue(), Total);
  }
}

Double TPXPieChartValue::GetStartEndDegrees(Integer Index) const {
  Double S = 0, E = 0;
  GetDegrees(S, E);
  return Index == 0 ? S : E;
}

bool TPXPieChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  TPXPieChart* Pie = OwnerPie();
  if (!Pie) return inherited::Selectable(SelRect, Action);
  Double S = 0, E = 0;
  GetDegrees(S, E);
  // IsSliceDrawn comes first, so no path is built for a slice that is not on screen.
  return SelectionFor(Pie->IsSliceDrawn(this, S, E) && Pie->SliceHit(Pie->HitArea(), this, S, E, SelRect), Action);
}

void TPXPieChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXPieChartValue*>(Source)) FExplode = Src->FExplode;
  inherited::Assign(Source);
}

void TPXPieChartValue::Publish(TPublisher<TPXPieChartValue>& P) {
  P.Float("Explode", &TPXPieChartValue::GetExplode, &TPXPieChartValue::SetExplode).Default(0.0);
}

// ---- TPXPieChartValues ----

TPXPieChartValues::TPXPieChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXPieChartValue::StaticClass())) {}

// ---- TPXPieChart: settings ----

void TPXPieChart::InitializeChart() {
  // InitializeChart creates the one Origin object the chart keeps; SetOrigin and Assign copy into
  // it, so this handler stays connected and the pointer stays valid.
  FOrigin.reset(TPXPosition::Create());
  FOrigin->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  inherited::InitializeChart();
  SetOptions(GetOptions() + TChartOptions{TChartOption::coValueLabels} -
             TChartOptions{TChartOption::coScaleFont, TChartOption::coScalePen});
  FBrush->SetStyle(TBrushStyle::bsSolid);
  FAxesHints = TAxisHints{TAxisHint::ahNoAxes};
  FInnerRadius = 0.0f;
  FOuterRadius = 1.0f;
}

TPXChartValues* TPXPieChart::CreateChartValues() {
  return TPXPieChartValues::Create(this, TPXPieChartValue::StaticClass());
}

bool TPXPieChart::Reading() const { return GetComponentState().Contains(TComponentStateItem::csLoading); }

void TPXPieChart::SetOffset(Integer Value) {
  if (Value == FOffset) return;
  FOffset = Value % 360;
  Changed();
}

// With an inner radius of 0.4, a value of 0.2 is stored as 0.4 and a value of 1.5 as 1.
void TPXPieChart::SetOuterRadius(Single Value) {
  if (Value == FOuterRadius || std::isnan(Value)) return;
  // While reading, the inner radius may not be there yet: Loaded orders the two.
  const Single Low = Reading() ? 0.0f : FInnerRadius;
  FOuterRadius = Value < Low ? Low : Value > 1 ? 1.0f : Value;
  Changed();
}

void TPXPieChart::SetInnerRadius(Single Value) {
  if (Value == FInnerRadius || std::isnan(Value)) return;
  const Single High = Reading() ? 1.0f : FOuterRadius;
  FInnerRadius = Value < 0 ? 0.0f : Value > High ? High : Value;
  Changed();
}

// Restores InnerRadius <= OuterRadius, which the setters do not enforce during reading. An inner
// radius of 0.8 read with an outer one of 0.5 ends as 0.5 for both.
void TPXPieChart::Loaded() {
  inherited::Loaded();
  FOuterRadius = Clamp01(FOuterRadius);
  if (FInnerRadius > FOuterRadius) FInnerRadius = FOuterRadius;
}

void TPXPieChart::SetOrigin(TPXPosition* Value) { FOrigin->Assign(Value); }

void TPXPieChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXPieChart*>(Source)) {
    // The radii are copied as fields because the setters would clip them against this chart's old
    // values: an inner radius of 0.8 set while the outer is still 0.5 would become 0.5.
    FInnerRadius = Src->FInnerRadius;
    FOuterRadius = Src->FOuterRadius;
    FOffset = Src->FOffset;
    FOrigin->Assign(Src->FOrigin.get());
  }
  inherited::Assign(Source);
}

void TPXPieChart::SetOptions(TChartOptions Value) {
  inherited::SetOptions(Value + TChartOptions{TChartOption::coValueColors});
}

void TPXPieChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  (void)Axis;
  FFirstIndex = 0;
  // An empty collection gives -1, so ForEachSlice visits nothing.
  FLastIndex = FValues->GetCount() - 1;
}

// The values add up to 10000, so the slices span 36, 108, 18, 144 and 54 degrees.
void TPXPieChart::CreatePreviewValues() {
  TPXPieChartValues* V = GetValues();
  V->Add(1000, "Manufacturing");
  V->Add(3000, "Marketing");
  V->Add(500, "Research");
  V->Add(4000, "Development");
  V->Add(1500, "Purchases");
}

// ---- geometry ----

TRect TPXPieChart::SliceArea(const TRect& ARect) const {
  if (!WantsShadow()) return ARect;
  return FPanel->GetChartShadow()->NonShadowRect(ARect, true);
}

TRect TPXPieChart::HitArea() const {
  return SliceArea(FPanel ? FPanel->GetChartRect() : const_cast<TPXPieChart*>(this)->GetClientRect());
}

Double TPXPieChart::SliceTotal() const { return FValues->GetAbsSum(FValues->GetDefaultDimension()); }

// A pass starts both angles at 0 and calls this for each value in index order, hidden ones
// included; leaving one out would turn all later slices.
void TPXPieChart::NextSliceDegrees(TPXPieChartValue* Value, Double Total, Double& StartDegrees,
                                   Double& EndDegrees) const {
  StartDegrees = EndDegrees;
  EndDegrees += Share(Value->GetDefValue(), Total);
}

// Compares whole degrees rather than the width: a slice from 10.4 to 10.6 rounds to 10 and 11 and
// is drawn, while one from 10.6 to 11.4 rounds to 11 twice and is skipped.
bool TPXPieChart::IsSliceDrawn(TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees) const {
  return Value->GetVisible() && Value->GetOpacity() != 0 && CanvasRound(StartDegrees) != CanvasRound(EndDegrees);
}

// Drawing, label placement and hit tests all ask here, so an override that gives a value its own
// radii changes the three together.
void TPXPieChart::GetRadius(TPXPieChartValue* Value, Single& InnerRadius, Single& OuterRadius) const {
  (void)Value;
  InnerRadius = FInnerRadius;
  OuterRadius = FOuterRadius;
}

TRect TPXPieChart::SliceRect(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees,
                             TPoint* Label) const {
  TRect R = ARect;
  // The origin's X moves along the width, its Y along the height.
  if (FOrigin->GetX() != 0 || FOrigin->GetY() != 0)
    R = OffsetRect(R, CanvasRound(R.Width() * FOrigin->GetX()), CanvasRound(R.Height() * FOrigin->GetY()));
  // A slice from 0 to 90 with an Offset of 30 has its middle at 75 degrees. Angles run
  // counterclockwise while pixel y grows downwards, hence the minus signs on the sines below.
  const Double Mid = Radians(StartDegrees + FOffset + (EndDegrees - StartDegrees) / 2);
  if (Label) {
    Single Inner = 0, Outer = 0;
    GetRadius(Value, Inner, Outer);
    // For a 200 by 100 rectangle, radii 0 and 1 and a middle angle of 90 degrees, the label lies
    // 25 pixels above the centre. It is taken before the explode and scale steps, so neither moves
    // it.
    const Double Middle = Inner + (Outer - Inner) / 2.0;
    const TPoint C = CanvasCenterPoint(R);
    *Label = TPoint(C.X + CanvasRound(Middle * R.Width() / 2.0 * std::cos(Mid)),
                    C.Y - CanvasRound(Middle * R.Height() / 2.0 * std::sin(Mid)));
  }
  const Single Explode = Value->GetExplode();
  // The whole ellipse moves, which carries the slice with it. Fractions are cut off: an explode of
  // 10 at 45 degrees moves 7 pixels right and 7 up, and an explode of 1 there moves nothing.
  if (Explode > 0) R = OffsetRect(R, CanvasTrunc(Explode * std::cos(Mid)), CanvasTrunc(-Explode * std::sin(Mid)));
  const Single Scale = Value->GetScale();
  // The second and third arguments are the growth, not the new size: a width of 200 at scale 1.5
  // passes 100.
  if (Scale != 1) R = ScaleRect(R, std::abs(R.Width()) * (Scale - 1.0), std::abs(R.Height()) * (Scale - 1.0));
  return R;
}

std::unique_ptr<TPXPathData> TPXPieChart::SlicePath(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees,
                                                    Double EndDegrees) const {
  // FixRect puts the edges in order first, since the width and height below are cut off at 0.
  const TRect R = FixRect(SliceRect(ARect, Value, StartDegrees, EndDegrees));
  Single Inner = 0, Outer = 0;
  GetRadius(Value, Inner, Outer);
  std::unique_ptr<TPXPathData> Path(TPXPathData::Create());
  // The sector about (0, 0) with radius 100, y downwards (so the angles turn the other way),
  // mapped onto the ellipse the slice routines draw: centred on the rectangle's pixel centres.
  Arc(Path.get(), -StartDegrees, -EndDegrees, Inner * 100.0, Outer * 100.0, -FOffset);
  // One less than the size, so the ellipse ends on the last pixel. With Left 10 and Width 201, W
  // is 200 and the sector's x of 100 becomes 200, then 210, the last column. The matrices apply in
  // the order written: move to positive coordinates, scale, then move to the rectangle; another
  // order would scale the offset too.
  const Double W = std::max(0, R.Width() - 1), H = std::max(0, R.Height() - 1);
  Path->ApplyMatrix(PXMatrixMultiply(PXMatrixMultiply(CreateTranslatePXMatrix(100, 100),
                                                      CreateScalePXMatrix(W / 200.0, H / 200.0)),
                                     CreateTranslatePXMatrix(R.Left, R.Top)));
  return Path;
}

bool TPXPieChart::SliceHit(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees,
                           const TRectF& SelRect) const {
  Single Inner = 0, Outer = 0;
  GetRadius(Value, Inner, Outer);
  // A slice the drawing routines skip is never hit.
  if (!std::isfinite(Inner) || !std::isfinite(Outer) || !std::isfinite(StartDegrees) || !std::isfinite(EndDegrees))
    return false;
  std::unique_ptr<TPXPathData> Path = SlicePath(ARect, Value, StartDegrees, EndDegrees);
  // Only a rectangle with both sides 0 counts as a click and gets the exact test. One with a
  // single zero side is tested as a rectangle, which can hit the bounding box without touching the
  // slice itself.
  if (SelRect.Width() == 0 && SelRect.Height() == 0) return Path->PointInPath(TPointF(SelRect.Left, SelRect.Top));
  return PXIntersectRect(SelRect, Path->GetBounds());
}

std::unique_ptr<TPXPathData> TPXPieChart::GetSlicePath(const TRect& ARect, TPXPieChartValue* Value) const {
  Double S = 0, E = 0;
  Value->GetDegrees(S, E);
  return SlicePath(ARect, Value, S, E);
}

// ---- drawing ----

TPoint TPXPieChart::DrawPieSlice(TCanvas* Canvas, const TRect& ARect, Double StartDegrees, Double EndDegrees,
                                 TPXPieChartValue* Value, TPieSliceOptions Options) {
  TPoint Label;
  // The label point is computed even without slDraw, because the label pass calls this method for
  // the point alone.
  const TRect R = SliceRect(ARect, Value, StartDegrees, EndDegrees, &Label);
  if (Options.Contains(TPieSliceOption::slDraw)) {
    Single Inner = 0, Outer = 0;
    GetRadius(Value, Inner, Outer);
    const Double Opacity = static_cast<Double>(FOpacity) * Value->GetOpacity();
    // The px:: prefix is needed, as the member function of the same name hides the free one. An
    // inner radius of exactly 0 takes the pie routine, anything else the ring routine.
    if (Inner == 0)
      px::DrawPieSlice(Canvas, R, StartDegrees, EndDegrees, Outer, FOffset, Opacity);
    else
      px::DrawDonutSlice(Canvas, R, StartDegrees, EndDegrees, FOffset, Inner, Outer, Opacity);
  }
  return Label;
}

template <class F>
void TPXPieChart::ForEachSlice(F Fn) const {
  const Double Total = SliceTotal();
  Double Start = 0, End = 0;
  // The window may date from before values were removed, so its end is limited to the current
  // count.
  const Integer Last = std::min(FLastIndex, FValues->GetCount() - 1);
  for (Integer I = 0; I <= Last; ++I) {
    auto* V = GetValues()->GetItem(I);
    NextSliceDegrees(V, Total, Start, End);
    // Values before the window have already added their share above, so the first visited slice
    // still starts at its true angle.
    if (I >= FFirstIndex && !Fn(V, Start, End)) return;
  }
}

void TPXPieChart::DrawSlices(TCanvas* Canvas, const TRect& ARect, TPieSliceOptions Options) {
  // The brush colour set by the caller, used for slices that take neither the selection nor the
  // value colour. In the shadow pass, which asks for slDraw only, that is the shadow's colour for
  // each slice.
  const TColor Remembered = Canvas->GetBrush()->GetColor();
  ForEachSlice([&](TPXPieChartValue* V, Double Start, Double End) {
    if (!IsSliceDrawn(V, Start, End)) return true;
    if (Options.Contains(TPieSliceOption::slSelectionColor) && V->GetSelected())
      Canvas->GetBrush()->SetColor(FSelectionColor);
    else if (Options.Contains(TPieSliceOption::slValueColor))
      Canvas->GetBrush()->SetColor(V->GetColor());
    else
      Canvas->GetBrush()->SetColor(Remembered);
    const TPoint P = DrawPieSlice(Canvas, ARect, Start, End, V, Options);
    if (Options.Contains(TPieSliceOption::slLabel) && FOptions.Contains(TChartOption::coValueLabels)) {
      // A clear brush keeps the label text from getting a filled background. The chart brush's
      // style is put back afterwards, or the next slice of a pass that also draws would not be
      // filled.
      Canvas->GetBrush()->SetStyle(TBrushStyle::bsClear);
      DrawLabel(Canvas, V, P.X, P.Y);
      Canvas->GetBrush()->SetStyle(FBrush->GetStyle());
    }
    return true;
  });
}

void TPXPieChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  inherited::InternalDraw(Canvas, ARect);
  const TRect R = SliceArea(ARect);
  if (WantsShadow()) {
    TPXChartShadow* Shadow = FPanel->GetChartShadow();
    SetCanvasResources(Canvas, Shadow->GetBrush(), Shadow->GetPen(), FFont.get(), true, true);
    DrawSlices(Canvas, Shadow->ShadowRect(ARect, true), TPieSliceOptions{TPieSliceOption::slDraw});
    // Puts the chart's own brush, pen and font back after the shadow's, before the slices are
    // drawn.
    SetCanvasResources(Canvas, nullptr, true, true);
  }
  DrawSlices(Canvas, R,
             TPieSliceOptions{TPieSliceOption::slValueColor, TPieSliceOption::slDraw,
                              TPieSliceOption::slSelectionColor});
  // Labels get a pass of their own, because a slice drawn later could cover the label of an
  // earlier one.
  if (FOptions.Contains(TChartOption::coValueLabels)) DrawSlices(Canvas, R, TPieSliceOptions{TPieSliceOption::slLabel});
}

// ---- selection ----

void TPXPieChart::InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action) {
  const TRectF Sel = PXRect(SelectionRect);
  const TRect Area = HitArea();
  FListeners->BeginUpdate();
  // Ends the update when the method is left, also through an exception, so BeginUpdate is always
  // matched.
  auto Ended = Finally([this] { FListeners->EndUpdate(); });
  ForEachSlice([&](TPXPieChartValue* V, Double Start, Double End) {
    // A hidden value keeps its Selected state. A visible one that is too narrow or fully
    // transparent counts as missed, so the action can still change its state.
    if (V->GetVisible())
      V->SetSelected(V->SelectionFor(IsSliceDrawn(V, Start, End) && SliceHit(Area, V, Start, End, Sel), Action));
    return true;
  });
}

bool TPXPieChart::IsSelectable(const TRect& SelectionRect) {
  if (!FOptions.Contains(TChartOption::coSelectable)) return false;
  const TRectF Sel = PXRect(SelectionRect);
  const TRect Area = HitArea();
  bool Hit = false;
  ForEachSlice([&](TPXPieChartValue* V, Double Start, Double End) {
    Hit = IsSliceDrawn(V, Start, End) && SliceHit(Area, V, Start, End, Sel);
    // Stops at the first hit, so Hit still holds that result after the walk and no further paths
    // are built.
    return !Hit;
  });
  return Hit;
}

void TPXPieChart::Publish(TPublisher<TPXPieChart>& P) {
  using C = TPXPieChart;
  // The setter goes through SetOptions, so coValueColors is added to a streamed value as well.
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(PieChartOptions);
  P.Object("Origin", &C::GetOrigin);
  P.Float("OuterRadius", &C::GetOuterRadius, &C::SetOuterRadius).Default(1.0);
  P.Int("Offset", &C::GetOffset, &C::SetOffset).Default(0);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
