/*
 * Keeps spans of four numbers (X, Average, High, Low) and draws them as a bar or a line with a
 * mark at the average. Outside form loading, the value setters and the typed Add overloads hold
 * Low <= Average <= High, the order that the placing of the mark builds on. The collection answers
 * Low and High as the extremes of dimension 1, so the value axis covers whole spans. GetBarRect
 * turns a value into pixels; DrawValue and DrawGlyph both go through DrawHLABar, which draws the
 * span and then has DrawAverageLine add the mark.
 */
#include "Comps/Chart/charts/PXHighLowAverageChart.h"

#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXHighLowAverageChartValue)
PX_IMPLEMENT_CLASS(TPXHighLowAverageChartValues)
PX_IMPLEMENT_CLASS(TPXHighLowAverageChart)

// ---- TPXHighLowAverageChartValue ----

TPXHighLowAverageChartValue::TPXHighLowAverageChartValue(TCollection* Collection)
    : TPXSparseBarChartValue(Collection) {
  if (!ChartValuesOf(Collection)) SetValueCount(4);
}

TPXHighLowAverageChartValues* TPXHighLowAverageChartValue::GetCollection() const {
  return dynamic_cast<TPXHighLowAverageChartValues*>(TPXChartValue::GetCollection());
}

// A value without an owner chart counts as not being read, so its setters do adjust the other
// numbers.
bool TPXHighLowAverageChartValue::Reading() const {
  TPXCustomBarChart* Chart = OwnerChart();
  return Chart && Chart->GetComponentState().Contains(TComponentStateItem::csLoading);
}

// The number just set wins and the others give way. With Low 2, Average 5 and High 8, setting
// Average to 9 raises High to 9 and leaves Low at 2.
void TPXHighLowAverageChartValue::SetAverage(Double Value) {
  if (Value == GetAverage()) return;
  StoreValue(1, Value);
  if (!Reading()) {
    if (Value > GetHigh()) StoreValue(2, Value);
    if (GetLow() > Value) StoreValue(3, Value);
  }
  ValueChanged(1);
}

void TPXHighLowAverageChartValue::SetHigh(Double Value) {
  if (Value == GetHigh()) return;
  StoreValue(2, Value);
  if (!Reading()) {
    // Both lower numbers are compared with the new High itself. From Low 2, Average 5 and High 8,
    // setting High to 1 brings Average and Low down to 1, which leaves a span of no height.
    if (GetAverage() > Value) StoreValue(1, Value);
    if (GetLow() > Value) StoreValue(3, Value);
  }
  ValueChanged(2);
}

void TPXHighLowAverageChartValue::SetLow(Double Value) {
  if (Value == GetLow()) return;
  StoreValue(3, Value);
  if (!Reading()) {
    // From Low 2, Average 5 and High 8, setting Low to 6 lifts Average to 6 and leaves High at 8.
    if (Value > GetAverage()) StoreValue(1, Value);
    if (Value > GetHigh()) StoreValue(2, Value);
  }
  ValueChanged(3);
}

void TPXHighLowAverageChartValue::Publish(TPublisher<TPXHighLowAverageChartValue>& P) {
  using C = TPXHighLowAverageChartValue;
  P.Float("Average", &C::GetAverage, &C::SetAverage);
  P.Float("High", &C::GetHigh, &C::SetHigh);
  P.Float("Low", &C::GetLow, &C::SetLow);
}

// ---- TPXHighLowAverageChartValues ----

TPXHighLowAverageChartValues::TPXHighLowAverageChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXSparseBarChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXHighLowAverageChartValue::StaticClass())) {
  // Dimension 0 is X, so the values stay in X order however they are added.
  FNumDimensions = 4;
  SetSortByDimension(0);
  SetSorted(true);
}

TPXHighLowAverageChartValue* TPXHighLowAverageChartValues::Add(Double Average, const String& Caption, TColor Color) {
  // The largest X is asked for only when there are values; an empty collection starts at 1.
  const Double X = GetCount() == 0 ? 1.0 : GetMaxValue(0) + 1;
  return Add(X, Average, Average, Average, Caption, Color);
}

TPXHighLowAverageChartValue* TPXHighLowAverageChartValues::Add(Double X, Double High, Double Low,
                                                               const String& Caption, TColor Color) {
  // High 10 and Low 4 give the average 7. If the two are passed the wrong way round, as High 4 and
  // Low 10, the average is still 7 and the next overload pulls both ends to it, leaving a span of
  // no height at 7.
  return Add(X, Low + (High - Low) / 2, High, Low, Caption, Color);
}

TPXHighLowAverageChartValue* TPXHighLowAverageChartValues::Add(Double X, Double Average, Double High, Double Low,
                                                               const String& Caption, TColor Color) {
  if (Average > High) High = Average;
  if (Low > Average) Low = Average;
  // The order in the braces is the dimension order that GetAverage, GetHigh and GetLow index: 1,
  // 2, 3.
  return static_cast<TPXHighLowAverageChartValue*>(TPXChartValues::Add({X, Average, High, Low}, Caption, Color));
}

// For dimension 1 a value answers with its Low, not its Average, so that a minimum taken over the
// values reaches the bottom of the spans.
Double TPXHighLowAverageChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const {
  return Dim == 1 ? Value->GetValue(3) : inherited::GetValueDimMinimum(Value, Dim);
}

Double TPXHighLowAverageChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  return Dim == 1 ? Value->GetValue(2) : inherited::GetValueDimMaximum(Value, Dim);
}

void TPXHighLowAverageChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  // The inherited call comes first so that the Low and High written below are what remains for
  // dimension 1.
  inherited::SetMetaData(Data, Value, Dim);
  if (Dim != 1) return;
  if (Data.Contains(TValueMetaDatum::mdMinimum)) MetaMinimum(1) = Value->GetValue(3);
  if (Data.Contains(TValueMetaDatum::mdMaximum)) MetaMaximum(1) = Value->GetValue(2);
}

Double TPXHighLowAverageChartValues::GetAxisMaximum(Integer Dim) {
  if (Dim < 0 || Dim >= FNumDimensions) return 0.0;
  TPXCustomBarChart* Chart = BarOwner();
  if (!Chart) return GetMaxValue(Dim);
  const Integer D = ValueDimension(Dim);
  // X gets half a bar of room, hence 200 rather than 100. With a GetDiff(0) of 1 and bars of 80
  // percent, the room is 1 * 80 / 200 = 0.4, so a largest X of 5 gives 5.4.
  return GetMaxValue(D) + (D == 0 ? GetDiff(0) * Chart->GetBarSizePct() / 200.0 : 0.0);
}

Double TPXHighLowAverageChartValues::GetAxisMinimum(Integer Dim) {
  if (Dim < 0 || Dim >= FNumDimensions) return 0.0;
  TPXCustomBarChart* Chart = BarOwner();
  if (!Chart) return GetMinValue(Dim);
  const Integer D = ValueDimension(Dim);
  // The mirror of GetAxisMaximum: with the same 0.4 of room, a smallest X of 1 gives 0.6. Both
  // ends must use the same formula, or the outer bars get unequal room.
  return GetMinValue(D) - (D == 0 ? GetDiff(0) * Chart->GetBarSizePct() / 200.0 : 0.0);
}

// ---- TPXHighLowAverageChart ----

void TPXHighLowAverageChart::InitializeChart() {
  inherited::InitializeChart();
  FAverageLinePct = 30;
}

TPXChartValues* TPXHighLowAverageChart::CreateChartValues() {
  // GetValues casts FValues to this collection class without a check, so an override must return
  // it or a descendant.
  return TPXHighLowAverageChartValues::Create(this, TPXHighLowAverageChartValue::StaticClass());
}

void TPXHighLowAverageChart::SetStyle(THighLowAverageStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPXHighLowAverageChart::SetAverageLinePct(Integer Value) {
  if (Value == FAverageLinePct) return;
  FAverageLinePct = Max(Value, 1);
  Changed();
}

void TPXHighLowAverageChart::Assign(TPersistent* Source) {
  // The fields are copied directly, without the setters and their Changed calls. A source of
  // another class skips this block and goes to the inherited Assign alone.
  if (auto* Src = dynamic_cast<TPXHighLowAverageChart*>(Source)) {
    FAverageLinePct = Src->FAverageLinePct;
    FStyle = Src->FStyle;
  }
  inherited::Assign(Source);
}

bool TPXHighLowAverageChart::WantsCaptions(TPXChartAxis* Axis) {
  (void)Axis;
  return false;
}

// A span whose High equals its Low is not void either: it has no length, but its average mark is
// still drawn.
bool TPXHighLowAverageChart::IsVoidBar(TPXChartValue* Value) {
  (void)Value;
  return false;
}

TRect TPXHighLowAverageChart::GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart,
                                         Double HalfWidth, Double Origin, Double Offset) {
  (void)PrevChart;
  (void)Origin;
  (void)Offset;
  auto* V = ValueAs<TPXHighLowAverageChartValue>(Value);
  const Integer C1 = CategoryPixel(V->GetX() - HalfWidth, ARect);
  const Integer C2 = CategoryPixel(V->GetX() + HalfWidth, ARect);
  const Integer PH = ValuePixel(V->GetHigh(), ARect);
  const Integer PL = ValuePixel(V->GetLow(), ARect);
  // On a horizontal value axis growing to the right, High lies right of Low, so the corners go in
  // swapped and FixRect has to order them. The drawing code then takes High at the top of a
  // vertical span and at the right of a horizontal one.
  return FixRect(IsVerticalBars() ? TRect(C1, PH, C2, PL) : TRect(PH, C1, PL, C2));
}

void TPXHighLowAverageChart::DrawValue(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) {
  DrawHLABar(Canvas, ARect, Value, Shadow);
}

void TPXHighLowAverageChart::DrawHLABar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) {
  const TRect R = FixRect(ARect);
  const TVclCanvasHelper H(Canvas);
  switch (FStyle) {
    case THighLowAverageStyle::hlBar:
      DrawBar(Canvas, R, Value);
      DrawAverageLine(Canvas, R, Value, FStyle, Shadow);
      return;
    case THighLowAverageStyle::hlLine:
    case THighLowAverageStyle::hlLineCaps: {
      TPen* Pen = Canvas->GetPen();
      const TColor Old = Pen->GetColor();
      // The pen belongs to the canvas and is used for other drawing too, so its colour is put back
      // on every way out of this case.
      auto Restore = Finally([&] { Pen->SetColor(Old); });
      // Lines take the brush colour, the one a bar would be filled with, so a value keeps its
      // colour when the style changes.
      Pen->SetColor(Canvas->GetBrush()->GetColor());
      const bool Caps = FStyle == THighLowAverageStyle::hlLineCaps;
      if (IsVerticalBars()) {
        const Integer M = R.Left + CanvasDiv(R.Right - R.Left, 2);
        if (Caps) H.DrawLine(R.Left, R.Top, R.Right, R.Top);
        H.DrawLine(M, R.Top, M, R.Bottom);
        if (Caps) H.DrawLine(R.Left, R.Bottom, R.Right, R.Bottom);
      } else {
        const Integer M = R.Top + CanvasDiv(R.Bottom - R.Top, 2);
        if (Caps) H.DrawLine(R.Right, R.Top, R.Right, R.Bottom);
        H.DrawLine(R.Left, M, R.Right, M);
        if (Caps) H.DrawLine(R.Left, R.Top, R.Left, R.Bottom);
      }
      DrawAverageLine(Canvas, R, Value, FStyle, Shadow);
      return;
    }
    default:
      return;
  }
}

void TPXHighLowAverageChart::DrawAverageLine(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value,
                                             THighLowAverageStyle Style, bool Shadow) {
  (void)Shadow;
  // This comparison and the one in DrawHLABar depend on hlBar, hlLine and hlLineCaps being the
  // first styles of the enumeration, in that order.
  if (Style > THighLowAverageStyle::hlLineCaps) return;
  auto* V = ValueAs<TPXHighLowAverageChartValue>(Value);
  const TRect& R = ARect;
  TPen* Pen = Canvas->GetPen();
  const TColor Old = Pen->GetColor();
  auto Restore = Finally([&] { Pen->SetColor(Old); });
  Pen->SetColor(Canvas->GetBrush()->GetColor());
  const Double Hi = V->GetHigh(), Lo = V->GetLow(), Avg = V->GetAverage();
  // The average's distance from High as a share of the span: High 20, Low 10 and Average 17 give
  // 0.3. A span of no height takes 0, which avoids dividing by zero.
  const Double Frac = Hi == Lo ? 0.0 : (Hi - Avg) / (Hi - Lo);
  const bool Vertical = IsVerticalBars();
  // The size across the category axis. Dividing it by the bar size gives back the full category
  // step: 32 pixels at 80 percent is a step of 40, and 30 percent of that, halved, makes a tick of
  // 6.
  const Integer Thickness = Vertical ? R.Width() : R.Height();
  // Half of AverageLinePct percent of one category step, at least 2 pixels.
  const Integer Tick = Max(2, CanvasRound(Thickness / (FBarSizePct / 100.0) * (FAverageLinePct / 100.0) / 2));
  const TVclCanvasHelper H(Canvas);
  if (Vertical) {
    const Integer Y = R.Top + CanvasRound(R.Height() * Frac);
    // A bar is filled in the same colour as the mark, so the ticks go outside its edges, where
    // they can be seen.
    if (Style == THighLowAverageStyle::hlBar) {
      H.DrawLine(R.Left - Tick, Y, R.Left, Y);
      H.DrawLine(R.Right, Y, R.Right + Tick, Y);
    } else {
      const Integer M = R.Left + CanvasDiv(R.Width(), 2);
      H.DrawLine(R.Left - Tick, Y, M, Y);
      H.DrawLine(M, Y, R.Right + Tick, Y);
    }
  } else {
    // High is at the right edge, so the distance is taken leftwards from there: a width of 200 and
    // a Frac of 0.3 put the mark 60 pixels left of R.Right.
    const Integer P = R.Right - CanvasRound(R.Width() * Frac);
    if (Style == THighLowAverageStyle::hlBar) {
      H.DrawLine(P, R.Top - Tick, P, R.Top);
      H.DrawLine(P, R.Bottom, P, R.Bottom + Tick);
    } else {
      const Integer M = R.Top + CanvasDiv(R.Height(), 2);
      H.DrawLine(P, M - Tick, P, M + Tick);
    }
  }
}

void TPXHighLowAverageChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  if (!Value) throw EArgumentException("DrawGlyph needs a value");
  auto* V = ValueAs<TPXHighLowAverageChartValue>(Value);
  // These three must be declared before Restore: locals are destroyed in reverse order, so the
  // saved resources still exist when Restore puts them back, also after an exception.
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  auto Restore = Finally([&] { SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  SetCanvasResources(Canvas, V, false, false);
  // ARect itself serves as the span, with no axis involved; the average still sits in proportion
  // to the value's own High and Low.
  DrawHLABar(Canvas, ARect, V, false);
}

void TPXHighLowAverageChart::CreatePreviewValues() {
  // Sample values must not mix with those being read from the form file.
  if (GetComponentState().Contains(TComponentStateItem::csLoading)) return;
  TPXHighLowAverageChartValues* Values = GetValues();
  TDateTime D = EncodeDate(2014, 10, 1);
  Double A = std::sin(DegToRad(30)) * 100 + 300;
  Values->Add(D, A, A + 10, A - 20);
  for (Integer I = 2; I <= 14; ++I) {
    A = std::sin(DegToRad(static_cast<Single>(I * 30))) * 100 + 300;
    // The date moves on before the day check, so a skipped day leaves a gap in X instead of
    // shifting the later values.
    D = D + 1;
    const Word Day = DayOfWeek(D);
    if (Day == 6 || Day == 7) continue;
    Values->Add(D, A, A + 2 * I + 1, A - I / 2.0 - 10);
  }
  Values->SetIsDateTime(true);
}

void TPXHighLowAverageChart::Publish(TPublisher<TPXHighLowAverageChart>& P) {
  using C = TPXHighLowAverageChart;
  // The defaults given here are the values a new chart starts with, so a change to either must be
  // made in both places.
  P.Int("AverageLinePct", &C::GetAverageLinePct, &C::SetAverageLinePct).Default(30);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, HighLowAverageStyleInfo()).Default(THighLowAverageStyle::hlBar);
  PublishBarChartCommon(P);
  PublishChartValues(P);
}

}  // namespace px
