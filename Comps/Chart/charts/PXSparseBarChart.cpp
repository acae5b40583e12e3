/*
 * Bar chart values placed at their own X instead of at evenly spaced categories. The collection
 * sorts by X and keeps, per dimension, the smallest gap between neighbouring values; that gap
 * serves as the category unit and widens the axis range by half a bar at each end. The gaps are
 * part of the metadata, so they are read through GetDiff, which brings them up to date first. When
 * the axis is zoomed, the chart uses the X order to narrow the range of visible indexes.
 */
#include "Comps/Chart/charts/PXSparseBarChart.h"

#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXSparseBarChartValue)
PX_IMPLEMENT_CLASS(TPXSparseBarChartValues)
PX_IMPLEMENT_CLASS(TPXCustomSparseBarChart)
PX_IMPLEMENT_CLASS(TPXSparseBarChart)

// ---- TPXSparseBarChartValue ----

TPXSparseBarChartValue::TPXSparseBarChartValue(TCollection* Collection) : TPXBarChartValue(Collection) {
  // A value without a chart collection still needs room for X and Y, since the accessors fall back
  // to dimension 1.
  if (!ChartValuesOf(Collection)) SetValueCount(2);
}

TPXSparseBarChartValues* TPXSparseBarChartValue::GetCollection() const {
  return dynamic_cast<TPXSparseBarChartValues*>(TPXChartValue::GetCollection());
}

Double TPXSparseBarChartValue::GetDefValue() const {
  TPXChartValues* C = TPXChartValue::GetCollection();
  return GetValue(C ? C->GetDefaultDimension() : 1);
}

void TPXSparseBarChartValue::SetDefValue(Double Value) {
  TPXChartValues* C = TPXChartValue::GetCollection();
  SetValue(C ? C->GetDefaultDimension() : 1, Value);
}

void TPXSparseBarChartValue::Publish(TPublisher<TPXSparseBarChartValue>& P) {
  using C = TPXSparseBarChartValue;
  P.Float("X", &C::GetX, &C::SetX);
  P.Float("XAsDateTime", &C::GetXAsDateTime, &C::SetXAsDateTime).NotStored();
  P.Float("YAsDateTime", &C::GetYAsDateTime, &C::SetYAsDateTime).NotStored();
}

// ---- TPXSparseBarChartValues ----

TPXSparseBarChartValues::TPXSparseBarChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXBarChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXSparseBarChartValue::StaticClass())) {
  // Dimension 0 is X and dimension 1 the bar's number. The sort dimension is chosen before sorting
  // is switched on.
  FNumDimensions = 2;
  FTimeDimension = 0;
  FDefaultDimension = 1;
  SetSortByDimension(0);
  SetSorted(true);
}

// Replaces only the bits of dimensions 0 and 1 and keeps the higher ones: with a current mask of 6
// and a new mask of 1, the result is 4 | 1 = 5.
void TPXSparseBarChartValues::SetDateTimeAxes(TXYSet Value) {
  auto Others = TPXChartValues::GetDateTimeAxes().Mask() & ~TXYSet::MaskType{3};
  TPXChartValues::SetDateTimeAxes(TPXDateTimeDimensions::FromMask(Others | Value.Mask()));
}

TPXSparseBarChartValue* TPXSparseBarChartValues::Add(Double Value, const String& Caption, TColor Color) {
  // Continues one unit after the largest X, which need not belong to the value added last; an
  // empty collection starts at 1.
  const Double X = GetCount() == 0 ? 1.0 : GetMaxValue(0) + 1;
  return Add(X, Value, Caption, Color);
}

TPXSparseBarChartValue* TPXSparseBarChartValues::Add(Double X, Double Value, const String& Caption, TColor Color) {
  return static_cast<TPXSparseBarChartValue*>(TPXChartValues::Add({X, Value}, Caption, Color));
}

void TPXSparseBarChartValues::FoldGap(Integer I) {
  TPXChartValue* A = TPXChartValues::GetItem(I - 1);
  TPXChartValue* B = TPXChartValues::GetItem(I);
  for (Integer D = 0; D < FNumDimensions; ++D) {
    const Double Gap = std::fabs(B->GetValue(D) - A->GetValue(D));
    Double& Diff = FDiff[static_cast<size_t>(D)];
    if (std::isfinite(Gap) && Gap > 0 && (Diff == 0 || Gap < Diff)) Diff = Gap;
  }
}

void TPXSparseBarChartValues::CalculateMetaData() {
  inherited::CalculateMetaData();
  FDiff.assign(static_cast<size_t>(FNumDimensions), 0.0);
  for (Integer I = 1; I < GetCount(); ++I) FoldGap(I);
}

// A value at the end adds just one new neighbour pair, which can be folded in directly. Anywhere
// else it splits an existing pair, so the gaps have to be calculated afresh.
void TPXSparseBarChartValues::FoldMetaData(TPXChartValue* Value) {
  inherited::FoldMetaData(Value);
  const Integer I = Value->GetIndex();
  if (I == GetCount() - 1 && FDiff.size() == static_cast<size_t>(FNumDimensions)) {
    if (I >= 1) FoldGap(I);
  } else {
    InvalidateMetaData();
  }
}

Double TPXSparseBarChartValues::GetDiff(Integer Dim) {
  EnsureMetaData();
  return Dim >= 0 && static_cast<size_t>(Dim) < FDiff.size() ? FDiff[static_cast<size_t>(Dim)] : 0.0;
}

// Horizontal bars swap the first two dimensions: axis dimension 0 then shows the numbers and 1 the
// X positions. Higher dimensions pass through.
Integer TPXSparseBarChartValues::ValueDimension(Integer Dim) const {
  TPXCustomBarChart* Chart = BarOwner();
  return Chart && !Chart->IsVerticalBars() && Dim < 2 ? 1 - Dim : Dim;
}

Double TPXSparseBarChartValues::GetAxisMaximum(Integer Dim) {
  if (Dim < 0 || Dim >= FNumDimensions) return 0.0;
  TPXCustomBarChart* Chart = BarOwner();
  if (!Chart) return GetMaxValue(Dim);
  const Integer D = ValueDimension(Dim);
  if (D == 1) {
    // Stacked to 100 percent the numbers span 0..100; X stays where the values are.
    if (Chart->GetGroupStyle() == TPXGroupStyle::gsStacked100) return 100.0;
    // The origin takes part so that the axis reaches the bars' base even when all numbers lie
    // below it.
    return Max(Chart->GetAdjOrigin(), GetMaxValue(1));
  }
  // Half a bar beyond the last X: with X at 1, 3 and 5 the gap is 2, and at 50 percent bar size
  // the maximum is 5 + 2 * 50 / 200 = 5.5.
  return GetMaxValue(D) + GetDiff(D) * Chart->GetBarSizePct() / 200.0;
}

Double TPXSparseBarChartValues::GetAxisMinimum(Integer Dim) {
  if (Dim < 0 || Dim >= FNumDimensions) return 0.0;
  TPXCustomBarChart* Chart = BarOwner();
  if (!Chart) return GetMinValue(Dim);
  const Integer D = ValueDimension(Dim);
  if (D == 1) {
    if (Chart->GetGroupStyle() == TPXGroupStyle::gsStacked100) return 0.0;
    return Min(Chart->GetAdjOrigin(), GetMinValue(1));
  }
  return GetMinValue(D) - GetDiff(D) * Chart->GetBarSizePct() / 200.0;
}

void TPXSparseBarChartValues::Publish(TPublisher<TPXSparseBarChartValues>& P) {
  using C = TPXSparseBarChartValues;
  P.Int("SortByDimension", &C::GetSortByDimension, &C::SetSortByDimension).Default(0);
  P.Set("DateTimeAxes", &C::GetDateTimeAxes, &C::SetDateTimeAxes, XYDimensionInfo()).Default(TXYSet{});
}

// ---- TPXCustomSparseBarChart ----

TPXChartValues* TPXCustomSparseBarChart::CreateChartValues() {
  return TPXSparseBarChartValues::Create(this, TPXSparseBarChartValue::StaticClass());
}

// With fewer than two distinct X values there is no gap, and 1 keeps the unit positive.
Double TPXCustomSparseBarChart::CategoryUnit() {
  const Double Diff = GetValues()->GetDiff(0);
  return Diff > 0 ? Diff : 1.0;
}

// Starts from the full index range and narrows it only for a zoomed axis over values in ascending
// X order, because the binary search depends on that order. An empty collection gives a last index
// of -1 and a visible count of 0.
void TPXCustomSparseBarChart::DoUpdateAxisInfo(TPXChartAxis* Axis) {
  TPXChartValues* Values = FValues.get();
  const Integer Count = Values->GetCount();
  FFirstIndex = 0;
  FLastIndex = Count - 1;
  const bool ByX = Values->GetSorted() && Values->GetSortOrder() == TSortOrder::soAscending &&
                   Values->GetSortByDimension() == 0;
  if (Axis && Axis->GetZooming() && ByX && Count > 0) {
    // The first index whose X passes Test, by binary search over the X order.
    auto Search = [&](auto Test) {
      // Indexes below Lo fail Test and those from Hi on pass it; the result is Count when none
      // passes.
      Integer Lo = 0, Hi = Count;
      while (Lo < Hi) {
        const Integer Mid = Lo + (Hi - Lo) / 2;
        if (Test(Values->GetItem(Mid)->GetValue(0)))
          Hi = Mid;
        else
          Lo = Mid + 1;
      }
      return Lo;
    };
    const Double ZMin = Axis->GetZoomMinimum(), ZMax = Axis->GetZoomMaximum();
    const Integer First = Search([&](Double X) { return X >= ZMin; });
    const Integer After = Search([&](Double X) { return X > ZMax; });
    // One neighbour outside the zoom range is kept on each side. For X values 0, 3, 5, 6, 8, 9 and
    // a zoom of 4 to 7, First is 2 and After is 4, so indexes 1 to 4 stay visible.
    FFirstIndex = Max(0, Min(First, Count) - 1);
    FLastIndex = After < Count ? After : Count - 1;
  }
  FVisibleCount = Max(FLastIndex - FFirstIndex + 1, 0);
}

// Steps Index back to the nearest value whose X is not above Value, and hands the new position to
// the caller through the reference. The walk stops at index 0 even if that X is larger; an empty
// collection leaves -1 and yields an empty caption.
String TPXCustomSparseBarChart::CategoryCaption(Integer& Index, Double Value) {
  const Integer Count = FValues->GetCount();
  if (Index >= Count) Index = Count - 1;
  while (Index >= 1 && FValues->GetItem(Index)->GetValue(0) > Value) --Index;
  return Index >= 0 && Index < Count ? FValues->GetItem(Index)->GetCaption() : String();
}

void TPXCustomSparseBarChart::CreatePreviewValues() {
  if (GetComponentState().Contains(TComponentStateItem::csLoading)) return;
  TPXSparseBarChartValues* V = GetValues();
  // The X values are unevenly spaced, with a smallest gap of 1, so the preview shows empty places
  // between bars.
  V->Add(0, 1000, "Manufacturing");
  V->Add(3, 3000, "Marketing");
  V->Add(5, 500, "Research");
  V->Add(6, 750, "Sales");
  V->Add(8, 4000, "Development");
  V->Add(9, 1500, "Purchases");
}

// ---- TPXSparseBarChart ----

void TPXSparseBarChart::Publish(TPublisher<TPXSparseBarChart>& P) {
  PublishBarChartCommon(P);
  PublishBarStyleAndOrigin(P);
  PublishChartValues(P);
}

}  // namespace px
