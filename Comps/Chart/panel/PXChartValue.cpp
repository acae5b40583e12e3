/*
 * Holds one data point of a chart: a number per dimension, plus caption, colour, scale, opacity
 * and option bits. The setters here return early when nothing changes, otherwise store first and
 * notify afterwards, so that whoever is told already reads the new state. Changes of a number, of
 * visibility and of selection go to the owning collection, and only while the item has a place in
 * it. The numbers sit in a TPXValueArray, which keeps a few inside the object and moves larger
 * counts to the heap; its count tells which storage is in use.
 */
#include "Comps/Chart/panel/PXChartValue.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartValue)

// ---- TPXValueArray ----

TPXValueArray& TPXValueArray::operator=(const TPXValueArray& Source) {
  if (&Source == this) return *this;
  // Once the counts match, all the old numbers are overwritten. Arrays of equal count are copied
  // without any allocation.
  Resize(Source.FCount);
  std::copy(Source.Data(), Source.Data() + FCount, Data());
  return *this;
}

void TPXValueArray::Resize(Integer Count) {
  if (Count < 0) Count = 0;
  if (Count == FCount) return;
  if (Count <= InlineCount) {
    // The numbers to keep are copied out before a heap block is freed. Keep starts as zeros, so
    // growing {5} to two entries gives {5, 0}.
    Double Keep[InlineCount] = {0, 0};
    std::copy(Data(), Data() + std::min(Count, FCount), Keep);
    if (FCount > InlineCount) delete[] FHeap;
    FInline[0] = Keep[0];
    FInline[1] = Keep[1];
  } else {
    // The trailing parentheses zero the new block, so {1, 2} grown to four entries becomes {1, 2,
    // 0, 0} when four needs the heap. The block is allocated before the old one is freed: if the
    // allocation throws, the array is unchanged.
    Double* P = new Double[static_cast<size_t>(Count)]();
    std::copy(Data(), Data() + std::min(Count, FCount), P);
    if (FCount > InlineCount) delete[] FHeap;
    FHeap = P;
  }
  // The count changes last, because the tests above need the old one to know whether a heap block
  // has to be freed.
  FCount = Count;
}

// ---- TPXChartValue ----

TPXChartValue::TPXChartValue(TCollection* Collection) : TGCollectionItem(Collection) {
  TPXChartValues* Values = ChartValuesOf(Collection);
  // There is at least one number, even outside a chart collection or in one that reports no
  // dimensions, so index 0 can be used as the fallback dimension.
  FValues.Resize(Values ? std::max(Values->GetDimensionCount(), 1) : 1);
}

TPXChartValues* TPXChartValue::ChartValuesOf(TCollection* Collection) {
  // A collection of another kind gives null, the same as none at all; the callers here test for
  // it.
  return Collection && Collection->InheritsFrom(TPXChartValues::StaticClass()) ? static_cast<TPXChartValues*>(Collection)
                                                                                : nullptr;
}

TPXChartValues* TPXChartValue::GetCollection() const { return ChartValuesOf(TGCollectionItem::GetCollection()); }

const String& TPXChartValue::GetCaption() const {
  // The function returns a reference, so the empty text needs an object that outlives the call.
  static const String Empty;
  return FCaption ? *FCaption : Empty;
}

void TPXChartValue::SetCaption(const String& Value) {
  if (Value == GetCaption()) return;
  if (Value.empty())
    FCaption.reset();
  else
    FCaption = std::make_unique<String>(Value);
  // The flag is only raised here. Clearing one caption does not lower it, since other values may
  // still have theirs.
  if (!Value.empty())
    if (TPXChartValues* C = GetCollection()) C->FHasCaptions = true;
  Changed(false);
}

void TPXChartValue::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed(false);
}

void TPXChartValue::SetOpacity(Single Value) {
  // NaN is refused outright: it equals nothing and would slip through the clamp below.
  if (std::isnan(Value) || Value == FOpacity) return;
  FOpacity = std::clamp(Value, 0.0f, 1.0f);
  Changed(false);
}

void TPXChartValue::SetScale(Single Value) {
  if (std::isnan(Value) || Value == FScale) return;
  // Negative scales become 0, and there is no upper limit.
  FScale = std::max(Value, 0.0f);
  Changed(false);
}

void TPXChartValue::SetOptions(TPXChartValueOptions Value) {
  Byte New = static_cast<Byte>(Value.Mask() & 0xFF);
  if (New == FOptions) return;
  Byte Old = FOptions;
  FOptions = New;
  // The exclusive or leaves just the bits that differ: bit 0 is reported as visibility, bit 1 as
  // selection. Going from 1 to 3 leaves 2, so only SelectionChanged is called.
  if ((Old ^ New) & 1) VisibleChanged();
  if ((Old ^ New) & 2) SelectionChanged();
  Changed(false);
}

bool TPXChartValue::GetOption(Integer Index) const {
  return Index >= 0 && Index <= 7 && (FOptions & (1u << Index)) != 0;
}

void TPXChartValue::SetOption(Integer Index, bool Value) {
  if (Index < 0 || Index > 7) return;
  Byte Bit = static_cast<Byte>(1u << Index);
  // Going through SetOptions gives a single option the same comparison and notifications as a
  // whole set.
  SetOptions(TPXChartValueOptions::FromMask(Value ? (FOptions | Bit) : (FOptions & ~Bit)));
}

void TPXChartValue::DimensionError(Integer Index) {
  throw EListError("Value dimension out of range (" + std::to_string(Index) + ")");
}

void TPXChartValue::SetValue(Integer Index, Double Value) {
  CheckDimension(Index);
  // The comparison is exact, so even a change too small to affect the sort order is stored and
  // reported.
  if (FValues[Index] == Value) return;
  FValues[Index] = Value;
  ValueChanged(Index);
}

Integer TPXChartValue::GetIntValue(Integer Index) const { return SaturateToInt(GetValue(Index)); }

Double TPXChartValue::GetDefValue() const {
  TPXChartValues* C = GetCollection();
  // The collection decides which dimension counts as the value; without one it is dimension 0.
  return GetValue(C ? C->GetDefaultDimension() : 0);
}

void TPXChartValue::SetDefValue(Double Value) {
  TPXChartValues* C = GetCollection();
  SetValue(C ? C->GetDefaultDimension() : 0, Value);
}

void TPXChartValue::SelectionChanged() {
  // An item with a negative index has no place in the collection and stays silent; the next two
  // methods follow the same rule.
  if (TPXChartValues* C = GetCollection(); C && GetIndex() >= 0) C->SelectionChanged(this);
}

void TPXChartValue::ValueChanged(Integer Index) {
  if (TPXChartValues* C = GetCollection(); C && GetIndex() >= 0) C->ValueChanged(this, Index);
}

void TPXChartValue::VisibleChanged() {
  if (TPXChartValues* C = GetCollection(); C && GetIndex() >= 0) C->VisibleChanged(this);
}

// The result is the selection state after the action. A value that is not hit gives false even if
// it was selected; a hit gives true for select, the opposite of the present state for toggle, and
// false for other actions.
bool TPXChartValue::SelectionResult(bool Hit, bool Selected, TPXChartSelectionAction Action) {
  if (!Hit) return false;
  switch (Action) {
    case TPXChartSelectionAction::saSelect:
      return true;
    case TPXChartSelectionAction::saToggle:
      return !Selected;
    default:
      return false;
  }
}

bool TPXChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  // The point takes its height from the rectangle's own top edge, so only the horizontal position
  // of the default value decides.
  TPointF P(static_cast<Single>(GetDefValue()), SelRect.Top);
  return SelectionResult(PtInPXRect(SelRect, P), GetSelected(), Action);
}

bool TPXChartValue::Selectable(const TRectF& ARect, const TRectF& SelRect, TPXChartSelectionAction Action) {
  return SelectionResult(PXIntersectRect(SelRect, ARect), GetSelected(), Action);
}

// Two numbers come out as "(a, b)" with parentheses and as "a, b" without.
String TPXChartValue::ValuesToString(const String& Fmt, bool Parentheses) const {
  String S;
  for (Integer I = 0; I < FValues.Count(); ++I) {
    if (I > 0) S += ", ";
    S += FormatFloat(Fmt, FValues[I]);
  }
  return Parentheses ? "(" + S + ")" : S;
}

String TPXChartValue::GetDisplayName() {
  String T = ValuesToString("0.00", true);
  String Result = GetCaption().empty() ? T : GetCaption() + " " + T;
  return Result.empty() ? inherited::GetDisplayName() : Result;
}

void TPXChartValue::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TPXChartValue*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  if (Src == this) return;
  // The old options are kept because ValueAssigned receives both states. The fields are copied
  // directly, so the collection is told once and not for each field.
  Byte Old = FOptions;
  FCaption = Src->FCaption ? std::make_unique<String>(*Src->FCaption) : nullptr;
  FColor = Src->FColor;
  FScale = Src->FScale;
  FOpacity = Src->FOpacity;
  FValues = Src->FValues;
  FOptions = Src->FOptions;
  FTag = Src->FTag;
  if (TPXChartValues* C = GetCollection(); C && GetIndex() >= 0) {
    // Every value of a collection has at least its dimensions.
    if (FValues.Count() < C->GetDimensionCount()) FValues.Resize(C->GetDimensionCount());
    C->ValueAssigned(Old, FOptions);
  }
  Changed(false);
}

// Three cases: without a chart collection the colour is not stored, in a collection without an
// owner it is, and otherwise the owner's coValueColors option decides.
bool TPXChartValue::IsColorStored() const {
  TPXChartValues* C = GetCollection();
  if (!C) return false;
  if (!C->Owner()) return true;
  return C->Owner()->GetOptions().Contains(TChartOption::coValueColors);
}

void TPXChartValue::Publish(TPublisher<TPXChartValue>& P) {
  P.Str("Caption", &TPXChartValue::GetCaption, &TPXChartValue::SetCaption).Default("");
  P.Color("Color", &TPXChartValue::GetColor, &TPXChartValue::SetColor)
      .Stored([](TObject* O) { return static_cast<TPXChartValue*>(O)->IsColorStored(); });
  // Only the default dimension is published here; the other dimensions and the selected state have
  // no entry.
  P.Float("Value", &TPXChartValue::GetDefValue, &TPXChartValue::SetDefValue);
  P.Float("AsDateTime", &TPXChartValue::GetAsDateTime, &TPXChartValue::SetAsDateTime).NotStored();
  P.Float("Scale", &TPXChartValue::GetScale, &TPXChartValue::SetScale).Default(1.0);
  P.Float("Opacity", &TPXChartValue::GetOpacity, &TPXChartValue::SetOpacity).Default(1.0);
  P.Bool("Visible", &TPXChartValue::GetVisible, &TPXChartValue::SetVisible).Default(true);
  P.Int64("Tag", &TPXChartValue::GetTag, &TPXChartValue::SetTag).Default(0);
}

}  // namespace px
