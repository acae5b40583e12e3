/*
 * Gives chart values named access to their numbers, with X, Y and Z as dimensions 0, 1 and 2 of
 * the base value, and builds the collections that hold them. A collection's constructor checks the
 * value class first, and the static_casts in the Add methods rest on that check. The Add overloads
 * end in the base collection's Add with a list of numbers; the one-number form first asks
 * GetLargestX where to go.
 */
#include "Comps/Chart/charts/PXChartXYValues.h"

#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPX2DChartValue)
PX_IMPLEMENT_CLASS(TPX3DChartValue)
PX_IMPLEMENT_CLASS(TPX2DImageChartValue)
PX_IMPLEMENT_CLASS(TPX2DChartValues)
PX_IMPLEMENT_CLASS(TPX3DChartValues)
PX_IMPLEMENT_CLASS(TPX2DImageChartValues)

TPXChartValueClass CheckTypedValueClass(TPXChartValueClass ValueClass, TClass Required) {
  // Runs in the constructors' initialiser lists, so a wrong class raises before the base
  // collection is built. Null is tested first, since InheritsFrom would dereference it.
  if (!ValueClass || !ValueClass->InheritsFrom(Required))
    throw EInvalidOperation("This value collection needs a value class derived from " + Required->ClassName() +
                            ", not " + (ValueClass ? ValueClass->ClassName() : String("nil")));
  return ValueClass;
}

// ---- TPX2DChartValue ----

TPX2DChartValue::TPX2DChartValue(TCollection* Collection) : TPXChartValue(Collection) {
  // Inside a value collection the count is left alone here; a value on its own needs room for X
  // and Y.
  if (!ChartValuesOf(Collection)) SetValueCount(2);
}

TPX2DChartValues* TPX2DChartValue::GetCollection() const {
  // Null when the value has no collection or sits in one of another class, so callers must test
  // it.
  return dynamic_cast<TPX2DChartValues*>(TPXChartValue::GetCollection());
}

Double TPX2DChartValue::GetDefValue() const {
  TPXChartValues* C = TPXChartValue::GetCollection();
  return GetValue(C ? C->GetDefaultDimension() : 1);
}

void TPX2DChartValue::SetDefValue(Double Value) {
  TPXChartValues* C = TPXChartValue::GetCollection();
  SetValue(C ? C->GetDefaultDimension() : 1, Value);
}

bool TPX2DChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  TPointF P(static_cast<Single>(GetX()), static_cast<Single>(GetY()));
  return SelectionResult(PtInPXRect(SelRect, P), GetSelected(), Action);
}

void TPX2DChartValue::Publish(TPublisher<TPX2DChartValue>& P) {
  using C = TPX2DChartValue;
  P.Float("X", &C::GetX, &C::SetX);
  P.Float("Y", &C::GetY, &C::SetY);
  // Second views of the numbers behind X and Y; storing them would write the same number twice.
  P.Float("XAsDateTime", &C::GetXAsDateTime, &C::SetXAsDateTime).NotStored();
  P.Float("YAsDateTime", &C::GetYAsDateTime, &C::SetYAsDateTime).NotStored();
}

// ---- TPX3DChartValue ----

TPX3DChartValue::TPX3DChartValue(TCollection* Collection) : TPX2DChartValue(Collection) {
  // The TPX2DChartValue constructor has already set 2 for a value on its own; this widens it so
  // that Z exists.
  if (!ChartValuesOf(Collection)) SetValueCount(3);
}

TPX3DChartValues* TPX3DChartValue::GetCollection() const {
  return dynamic_cast<TPX3DChartValues*>(TPXChartValue::GetCollection());
}

void TPX3DChartValue::Publish(TPublisher<TPX3DChartValue>& P) {
  P.Float("Z", &TPX3DChartValue::GetZ, &TPX3DChartValue::SetZ);
}

// ---- TPX2DImageChartValue ----

TPX2DImageChartValue::TPX2DImageChartValue(TCollection* Collection) : TPX2DChartValue(Collection) {}

TPX2DImageChartValues* TPX2DImageChartValue::GetCollection() const {
  return dynamic_cast<TPX2DImageChartValues*>(TPXChartValue::GetCollection());
}

void TPX2DImageChartValue::SetImageIndex(Integer Value) {
  if (Value == FImageIndex) return;
  FImageIndex = Value < -1 ? -1 : Value;
  Changed(false);
}

void TPX2DImageChartValue::Assign(TPersistent* Source) {
  // Set directly in the field, so this step makes no Changed call, and before the inherited copy,
  // so code run by that already sees the new index. A source of another class leaves the index as
  // it is.
  if (auto* Src = dynamic_cast<TPX2DImageChartValue*>(Source)) FImageIndex = Src->FImageIndex;
  inherited::Assign(Source);
}

void TPX2DImageChartValue::Publish(TPublisher<TPX2DImageChartValue>& P) {
  using C = TPX2DImageChartValue;
  P.Int("ImageIndex", &C::GetImageIndex, &C::SetImageIndex);
}

// ---- TPX2DChartValues ----

TPX2DChartValues::TPX2DChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXChartValues(AOwner, CheckTypedValueClass(ValueClass, TPX2DChartValue::StaticClass())) {
  FNumDimensions = 2;
  FDefaultDimension = 1;
  FTimeDimension = 0;
}

void TPX2DChartValues::SetDateTimeAxes(TXYSet Value) {
  // Bits 0 and 1 are X and Y; higher ones are kept. With Y and Z set (6) and Value holding just X
  // (1), Others is 4 and the result 5, so Z stays a date-time axis.
  auto Others = TPXChartValues::GetDateTimeAxes().Mask() & ~TXYSet::MaskType{3};
  TPXChartValues::SetDateTimeAxes(TPXDateTimeDimensions::FromMask(Others | Value.Mask()));
}

// The maximum is taken over the values, not from the last one: an X of 7 and then 2 makes the next
// one-number Add use 8.
Double TPX2DChartValues::GetLargestX() { return GetCount() == 0 ? 0.0 : GetMaxValue(FXDim); }

TPX2DChartValue* TPX2DChartValues::Add(Double Value, const String& Caption, TColor Color) {
  return Add(GetLargestX() + 1, Value, Caption, Color);
}

TPX2DChartValue* TPX2DChartValues::Add(Double X, Double Y, const String& Caption, TColor Color) {
  return static_cast<TPX2DChartValue*>(TPXChartValues::Add({X, Y}, Caption, Color));
}

void TPX2DChartValues::Publish(TPublisher<TPX2DChartValues>& P) {
  using C = TPX2DChartValues;
  P.Int("SortByDimension", &C::GetSortByDimension, &C::SetSortByDimension).Default(0);
  P.Set("DateTimeAxes", &C::GetDateTimeAxes, &C::SetDateTimeAxes, XYDimensionInfo()).Default(TXYSet{});
}

// ---- TPX3DChartValues ----

TPX3DChartValues::TPX3DChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DChartValues(AOwner, CheckTypedValueClass(ValueClass, TPX3DChartValue::StaticClass())) {
  FNumDimensions = 3;
}

void TPX3DChartValues::SetDateTimeAxes(TXYZSet Value) {
  auto Others = TPXChartValues::GetDateTimeAxes().Mask() & ~TXYZSet::MaskType{7};
  TPXChartValues::SetDateTimeAxes(TPXDateTimeDimensions::FromMask(Others | Value.Mask()));
}

TPX3DChartValue* TPX3DChartValues::Add(Double X, Double Y, Double Z, const String& Caption, TColor Color) {
  return static_cast<TPX3DChartValue*>(TPXChartValues::Add({X, Y, Z}, Caption, Color));
}

void TPX3DChartValues::Publish(TPublisher<TPX3DChartValues>& P) {
  using C = TPX3DChartValues;
  P.Set("DateTimeAxes", &C::GetDateTimeAxes, &C::SetDateTimeAxes, XYZDimensionInfo()).Default(TXYZSet{});
}

// ---- TPX2DImageChartValues ----

TPX2DImageChartValues::TPX2DImageChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DChartValues(AOwner, CheckTypedValueClass(ValueClass, TPX2DImageChartValue::StaticClass())) {}

TPX2DImageChartValue* TPX2DImageChartValues::Add(Double Value, const String& Caption, TColor Color,
                                                 Integer ImageIndex) {
  // The new value and its index form one update; the guard ends it even when Add raises, keeping
  // BeginUpdate and EndUpdate paired.
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = static_cast<TPX2DImageChartValue*>(TPX2DChartValues::Add(Value, Caption, Color));
  Result->SetImageIndex(ImageIndex);
  return Result;
}

TPX2DImageChartValue* TPX2DImageChartValues::Add(Double X, Double Y, const String& Caption, TColor Color,
                                                 Integer ImageIndex) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = static_cast<TPX2DImageChartValue*>(TPX2DChartValues::Add(X, Y, Caption, Color));
  Result->SetImageIndex(ImageIndex);
  return Result;
}

}  // namespace px
