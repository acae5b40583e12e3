/*
 * Provides two donut charts: a pie chart with a hole, and one whose slices each carry their own
 * start, sweep, inner and outer radius as dimensions 0 to 3. The one-number Add lays slices end to
 * end and steps inward to a new ring once a turn is full; the long Add places a slice outright.
 * Drawing geometry then comes from the value itself, its angles in degrees and its radii as
 * fractions of the chart's outer radius. Initialisation is counted, so the first call registers
 * the chart classes.
 */
#include "Comps/Chart/charts/PXDonutCharts.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXDonutChart)
PX_IMPLEMENT_CLASS(TPXDonutChartExValue)
PX_IMPLEMENT_CLASS(TPXDonutChartExValues)
PX_IMPLEMENT_CLASS(TPXDonutChartEx)

namespace {

constexpr Single DonutInnerRadius = 0.6f;
constexpr Double RingStep = 0.2;

Double ClampSweep(Double Value) { return std::isnan(Value) ? 0.0 : std::clamp(Value, 0.0, 360.0); }

// A radius stored as a value's setter would store it: Low..High, NaN keeping Current.
Double ClampRadius(Double Value, Double Low, Double High, Double Current) {
  return std::isnan(Value) ? Current : std::clamp(Value, Low, High);
}

}  // namespace

// ---- TPXDonutChart ----

void TPXDonutChart::InitializeChart() {
  inherited::InitializeChart();
  SetInnerRadius(DonutInnerRadius);
}

void TPXDonutChart::Publish(TPublisher<TPXDonutChart>& P) {
  // The default is the Single constant widened to Double, about 0.60000002, so it matches the
  // number InitializeChart sets, where a plain 0.6 would not.
  P.Float("InnerRadius", &TPXDonutChart::GetInnerRadius, &TPXDonutChart::SetInnerRadius)
      .Default(static_cast<Double>(DonutInnerRadius));
}

// ---- TPXDonutChartExValue ----

TPXDonutChartExValue::TPXDonutChartExValue(TCollection* Collection) : TPXPieChartValue(Collection) {
  // Not yet in the collection: the radii are stored without a report.
  if (GetValueCount() < 4) SetValueCount(4);
  // SetInnerRadius and SetOuterRadius clamp each radius against the other, which has no default
  // yet, so both are stored raw.
  SetValue(2, DefaultInnerRadius);
  SetValue(3, DefaultOuterRadius);
}

TPXDonutChartExValues* TPXDonutChartExValue::GetCollection() const {
  return dynamic_cast<TPXDonutChartExValues*>(TPXChartValue::GetCollection());
}

void TPXDonutChartExValue::SetSweepAngle(Double Value) {
  if (!std::isnan(Value)) SetValue(1, ClampSweep(Value));
}

void TPXDonutChartExValue::SetInnerRadius(Double Value) {
  // The outer radius is the ceiling, so order matters when moving a slice outward: from 0.2..0.4
  // to 0.6..0.8, setting the inner first would stop it at 0.4. The max with 0 keeps the clamp's
  // bounds in order if the stored outer is negative.
  if (!std::isnan(Value)) SetValue(2, std::clamp(Value, 0.0, std::max(0.0, GetOuterRadius())));
}

void TPXDonutChartExValue::SetOuterRadius(Double Value) {
  if (!std::isnan(Value)) SetValue(3, std::clamp(Value, std::min(GetInnerRadius(), 1.0), 1.0));
}

void TPXDonutChartExValue::GetDegrees(Double& StartDegrees, Double& EndDegrees) const {
  StartDegrees = GetStartAngle();
  EndDegrees = StartDegrees + GetSweepAngle();
}

void TPXDonutChartExValue::Publish(TPublisher<TPXDonutChartExValue>& P) {
  using C = TPXDonutChartExValue;
  P.Float("StartAngle", &C::GetStartAngle, &C::SetStartAngle).Default(0.0);
  P.Float("SweepAngle", &C::GetSweepAngle, &C::SetSweepAngle).Default(0.0);
  // Written unless they hold their creation values (a NaN is written too).
  P.Float("InnerRadius", &C::GetInnerRadius, &C::SetInnerRadius).NoDefault().Stored([](TObject* O) {
    return !(static_cast<C*>(O)->GetInnerRadius() == DefaultInnerRadius);
  });
  P.Float("OuterRadius", &C::GetOuterRadius, &C::SetOuterRadius).NoDefault().Stored([](TObject* O) {
    return !(static_cast<C*>(O)->GetOuterRadius() == DefaultOuterRadius);
  });
}

// ---- TPXDonutChartExValues ----

TPXDonutChartExValues::TPXDonutChartExValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXPieChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXDonutChartExValue::StaticClass())) {
  FNumDimensions = 4;
  FDefaultDimension = 0;
}

TPXDonutChartExValue* TPXDonutChartExValues::Add(Double SweepAngle, const String& Caption, TColor Color) {
  const Double Sweep = ClampSweep(SweepAngle);
  if (GetCount() == 0)
    return static_cast<TPXDonutChartExValue*>(TPXChartValues::Add({0.0, Sweep}, Caption, Color));
  TPXDonutChartExValue* L = GetItem(GetCount() - 1);
  const Double E = L->GetStartAngle() + L->GetSweepAngle();
  // The end of the turn the last slice ends in: the smallest multiple of 360 above E. A ring
  // closed exactly (E on a multiple of 360 after a slice with a sweep) is full as well, so the
  // next slice starts a new ring rather than drawing over the first slices of this one.
  const Double T = std::floor(E / 360.0 + 1.0) * 360.0;
  // With E at 340 and T at 360, a sweep of 20 still fits and 30 opens a new ring. With E at
  // exactly 360, T is already 720, so the sum test alone would let the 30 stay; Closed catches
  // this.
  const bool Closed = L->GetSweepAngle() > 0 && std::fmod(E, 360.0) == 0;
  // A new ring starts at 0 degrees with both radii 0.2 further in: 0.6 and 0.8 become 0.4 and 0.6,
  // and neither goes below 0.
  if (Closed || E + Sweep > T)
    return static_cast<TPXDonutChartExValue*>(TPXChartValues::Add(
        {0.0, Sweep, std::max(0.0, L->GetInnerRadius() - RingStep), std::max(0.0, L->GetOuterRadius() - RingStep)},
        Caption, Color));
  return static_cast<TPXDonutChartExValue*>(
      TPXChartValues::Add({E, Sweep, L->GetInnerRadius(), L->GetOuterRadius()}, Caption, Color));
}

TPXDonutChartExValue* TPXDonutChartExValues::Add(Double StartAngle, Double SweepAngle, Double InnerRadius,
                                                 Double OuterRadius, const String& Caption, TColor Color) {
  using V = TPXDonutChartExValue;
  // The inner radius is settled first and capped at the default outer, so a NaN outer, which falls
  // back to that default, does not end up below a given inner. An outer below the inner is raised
  // to it.
  const Double Inner = ClampRadius(InnerRadius, 0.0, V::DefaultOuterRadius, V::DefaultInnerRadius);
  const Double Outer = ClampRadius(OuterRadius, Inner, 1.0, V::DefaultOuterRadius);
  return static_cast<V*>(TPXChartValues::Add({StartAngle, ClampSweep(SweepAngle), Inner, Outer}, Caption, Color));
}

// ---- TPXDonutChartEx ----

TPXChartValues* TPXDonutChartEx::CreateChartValues() {
  return TPXDonutChartExValues::Create(this, TPXDonutChartExValue::StaticClass());
}

void TPXDonutChartEx::NextSliceDegrees(TPXPieChartValue* Value, Double Total, Double& StartDegrees,
                                       Double& EndDegrees) const {
  (void)Total;
  Value->GetDegrees(StartDegrees, EndDegrees);
}

void TPXDonutChartEx::GetRadius(TPXPieChartValue* Value, Single& InnerRadius, Single& OuterRadius) const {
  // As raises for another value class. An inner radius of 0.6 with FOuterRadius at 150 gives 90.
  auto* V = Value->As<TPXDonutChartExValue>();
  InnerRadius = static_cast<Single>(V->GetInnerRadius() * FOuterRadius);
  OuterRadius = static_cast<Single>(V->GetOuterRadius() * FOuterRadius);
}

void TPXDonutChartEx::CreatePreviewValues() {
  TPXDonutChartExValues* V = GetValues();
  // The base Add is named here to pass a start and a sweep without radii, past the ring logic.
  V->TPXChartValues::Add({0, 100}, "Lorem");
  V->Add(100, 30, 0.6, 0.8, "ipsum");
  V->Add(150, 70, 0, 0.6, "dolor");
  V->Add(200, 30, 0.6, 0.8, "sit");
  V->Add(290, 60, 0.1, 0.9, "consectetur");
  V->Add(230, 80, 0.2, 0.4, "amet");
  V->Add(10, 80, 0.4, 0.6, "adipiscing");
}

void TPXDonutChartEx::Publish(TPublisher<TPXDonutChartEx>& P) {
  using C = TPXDonutChartEx;
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

// ---- unit ----

namespace {
Integer InitCount = 0;
}  // namespace

std::span<const TPXCustomChartClass> PXDonutChartsClasses() {
  static const TPXCustomChartClass Classes[] = {
      static_cast<TPXCustomChartClass>(TPXDonutChart::StaticClass()),
      static_cast<TPXCustomChartClass>(TPXDonutChartEx::StaticClass()),
  };
  return Classes;
}

void InitializePXDonutCharts() {
  if (InitCount++ > 0) return;
  try {
    for (TPXCustomChartClass C : PXDonutChartsClasses()) RegisterChart(C);
  } catch (...) {
    // Takes the count back so that a later call tries the registration again.
    --InitCount;
    throw;
  }
}

void FinalizePXDonutCharts() {
  if (InitCount > 0) --InitCount;
}

}  // namespace px
