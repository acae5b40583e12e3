#include "Comps/Chart/panel/PXChartValues.h"

#include <algorithm>
#include <cmath>
#include <memory>

#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Platform/Rtl/Math.h"
#include "Platform/Rtl/StringList.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartValues)

TPXChartValues* TPXChartValuesMeta::CreateValues(TPXCustomChart* Owner, TPXChartValueClass ValueClass) const {
  if (!FCreate) throw EInvalidOperation("Cannot create an instance of the class " + ClassName());
  return FCreate(Owner, ValueClass);
}

TPXChartValue* TPXChartValuesEnumerator::operator*() const { return FList->GetItem(FIndex); }

static TPXChartValueClass CheckValueClass(TPXChartValueClass ValueClass) {
  if (!ValueClass || !ValueClass->InheritsFrom(TPXChartValue::StaticClass()))
    throw EInvalidOperation("A value collection needs a value class derived from TPXChartValue, not " +
                            (ValueClass ? ValueClass->ClassName() : String("nil")));
  return ValueClass;
}

TPXChartValues::TPXChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TGCollection(AOwner, CheckValueClass(ValueClass)), FChart(AOwner) {}

void TPXChartValues::BeforeDestruction() {
  // No host event while the values are freed.
  OnNotify = nullptr;
  inherited::BeforeDestruction();
}

// ---- items ----

TPXChartValue* TPXChartValues::FindItemID(Integer ID) const {
  return static_cast<TPXChartValue*>(TGCollection::FindItemID(ID));
}

TPXChartValue* TPXChartValues::Add(std::span<const Double> Values, const String& Caption, TColor Color) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  TPXChartValue* Value;
  UInt64 Build = FMetaBuilds;
  {
    // The new value's numbers are folded into the statistics below, once they are set.
    FAddingValue = true;
    auto Adding = Finally([this] { FAddingValue = false; });
    Value = static_cast<TPXChartValue*>(AddItem());
  }
  Integer N = std::min<Integer>(FNumDimensions, static_cast<Integer>(Values.size()));
  for (Integer I = 0; I < N; ++I) Value->FValues[I] = Values[static_cast<size_t>(I)];
  Value->SetCaption(Caption);
  if (Color != -1) Value->SetColor(Color);
  if (FSorted) RestoreSortedPosition(Value);
  // The window queues hold the values in index order.
  if (Value->GetIndex() != GetCount() - 1) FWindowValid = false;
  // A rebuild meanwhile (a handler reading the statistics) already saw the value, unfinished.
  if (MetaFresh() && Build == FMetaBuilds)
    FoldMetaData(Value);
  else
    FNeedMetaUpdate = true;
  return Value;
}

TPXChartValue* TPXChartValues::Add() {
  Double Index = GetCount();
  return Add(std::span<const Double>(&Index, 1));
}

TPXChartValue* TPXChartValues::Insert(Integer Index) {
  if (Index < 0 || Index > GetCount()) ListIndexError(Index);
  Int64 DropsBefore = FLimitDrops;
  auto* Value = static_cast<TPXChartValue*>(AddItem());
  // The value was appended; a value the limit dropped from the front shifts the target.
  Int64 Target = std::clamp<Int64>(Index - (FLimitDrops - DropsBefore), 0, GetCount() - 1);
  Value->SetIndex(static_cast<Integer>(Target));
  return Value;
}

TPXChartValues* TPXChartValues::Clone() {
  auto* Meta = static_cast<const TPXChartValuesMeta*>(ClassType());
  std::unique_ptr<TPXChartValues> Result(Meta->CreateValues(FChart, GetItemClass()));
  Result->Assign(this);
  return Result.release();
}

void TPXChartValues::Append(TPXChartValues* Source) {
  if (!Source) throw EArgumentException("Append needs a source collection");
  std::unique_ptr<TPXChartValues> Copy;
  if (Source == this) {
    Copy.reset(Clone());
    Source = Copy.get();
  }
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  for (Integer I = 0; I < Source->GetCount(); ++I) {
    TPXChartValue* Value = Add();
    Value->Assign(Source->GetItem(I));
    // Add placed the value by its index number; place it by its real number.
    if (FSorted) RestoreSortedPosition(Value);
  }
}

void TPXChartValues::SelectAll() {
  for (TPXChartValue* V : *this) V->SetOption(1, true);
}

void TPXChartValues::SelectNone() {
  for (TPXChartValue* V : *this) V->SetOption(1, false);
}

void TPXChartValues::SetCount(Integer N) {
  N = std::max(N, 0);
  if (GetCount() == N) return;
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  while (GetCount() < N) Add();
  while (GetCount() > N) Delete(GetCount() - 1);
}

void TPXChartValues::SetLimit(Integer Value) {
  if (Value == FLimit) return;
  FLimit = std::max(Value, 0);
  if (FLimit == 0) {
    // No window to track any more.
    FWindowValid = false;
    FWindowMin.clear();
    FWindowMax.clear();
  }
  if (FLimit > 0 && GetCount() > FLimit) SetCount(FLimit);
}

void TPXChartValues::SetIsDateTime(bool Value) {
  if (Value == GetIsDateTime()) return;
  if (Value)
    FDateTimeAxes.Include(0);
  else
    FDateTimeAxes.Exclude(0);
  Changed();
}

void TPXChartValues::SetDateTimeAxes(TPXDateTimeDimensions Value) {
  if (Value == FDateTimeAxes) return;
  FDateTimeAxes = Value;
  Changed();
}

// ---- notifications ----

void TPXChartValues::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  inherited::Notify(Item, Action);
  auto* Value = static_cast<TPXChartValue*>(Item);
  switch (Action) {
    case TCollectionNotification::cnAdded:
      // A value moved in from a collection with fewer dimensions gets the missing ones.
      if (Value->FValues.Count() < FNumDimensions) Value->FValues.Resize(FNumDimensions);
      if (!FAddingValue) FNeedMetaUpdate = true;
      Value->SetColor(FChart ? FChart->GetValueColor() : GetChartColor());
      if (Value->GetVisible()) ++FVisibleCount;
      if (Value->GetSelected()) ++FSelCount;
      // The new value is the last one, so dropping from the front never drops it.
      while (FLimit > 0 && GetCount() > FLimit) {
        Delete(0);
        ++FLimitDrops;
      }
      break;
    case TCollectionNotification::cnExtracting:
      // Every removal passes here once, while the value is still in the collection.
      DropMetaData(Value);
      if (Value->GetVisible()) --FVisibleCount;
      if (Value->GetSelected()) --FSelCount;
      break;
    case TCollectionNotification::cnDeleting:
      break;
  }
  if (OnNotify) OnNotify(Value, Action);
}

void TPXChartValues::Update(TCollectionItem* Item) {
  inherited::Update(Item);
  if (FChart) FChart->Changed(static_cast<TPXChartValue*>(Item));
}

void TPXChartValues::SelectionChanged(TPXChartValue* Value) {
  FSelCount += Value->GetSelected() ? 1 : -1;
  if (GetUpdateCount() == 0 && FChart) FChart->ValueSelectionChanged(Value);
}

void TPXChartValues::VisibleChanged(TPXChartValue* Value) {
  FVisibleCount += Value->GetVisible() ? 1 : -1;
  if (GetUpdateCount() == 0 && FChart) FChart->ValueVisibleChanged(Value);
}

void TPXChartValues::ValueChanged(TPXChartValue* Value, Integer Dim) {
  FNeedMetaUpdate = true;
  if (Dim == GetSortByDimension() && FSorted) RestoreSortedPosition(Value);
  if (GetUpdateCount() == 0) Update(Value);
}

void TPXChartValues::ValueAssigned(Byte OldOptions, Byte NewOptions) {
  FVisibleCount += ((NewOptions & 1) != 0) - ((OldOptions & 1) != 0);
  FSelCount += ((NewOptions & 2) != 0) - ((OldOptions & 2) != 0);
  FNeedMetaUpdate = true;
}

// ---- statistics ----

void TPXChartValues::CheckDimension(Integer Dim) const {
  if (Dim < 0 || Dim >= FNumDimensions) throw EListError("Dimension out of range (" + std::to_string(Dim) + ")");
}

bool TPXChartValues::MetaFresh() const {
  return !FNeedMetaUpdate && FMinValue.size() == static_cast<size_t>(FNumDimensions);
}

void TPXChartValues::EnsureMetaData() {
  if (!MetaFresh()) CalculateMetaData();
}

void TPXChartValues::CalculateMetaData() {
  size_t N = static_cast<size_t>(std::max(FNumDimensions, 0));
  FMinValue.assign(N, 0.0);
  FMaxValue.assign(N, 0.0);
  FSum.assign(N, TPXExactSum());
  FAbsSum.assign(N, TPXExactSum());
  FMetaSeen.assign(N, false);
  FWindowValid = FLimit > 0 && KeepsWindowStatistics();
  FWindowMoves = GetMoveCount();
  FWindowMin.assign(FWindowValid ? N : 0, {});
  FWindowMax.assign(FWindowValid ? N : 0, {});
  FNeedMetaUpdate = false;
  ++FMetaBuilds;
  for (TPXChartValue* V : *this) AccumulateMetaData(V);
}

bool TPXChartValues::CountedExtents(TPXChartValue* Value, Integer Dim, Double& Lo, Double& Hi) const {
  Lo = GetValueDimMinimum(Value, Dim);
  Hi = GetValueDimMaximum(Value, Dim);
  return std::isfinite(Value->FValues[Dim]) && std::isfinite(Lo) && std::isfinite(Hi);
}

void TPXChartValues::AccumulateMetaData(TPXChartValue* Value) {
  using M = TValueMetaDatum;
  for (Integer D = 0; D < FNumDimensions; ++D) {
    Double Lo, Hi;
    if (!CountedExtents(Value, D, Lo, Hi)) continue;
    size_t I = static_cast<size_t>(D);
    if (!FMetaSeen[I]) {
      SetMetaData({M::mdMinimum, M::mdMaximum}, Value, D);
      FMetaSeen[I] = true;
    } else {
      if (FMinValue[I] > Lo) SetMetaData({M::mdMinimum}, Value, D);
      if (Hi > FMaxValue[I]) SetMetaData({M::mdMaximum}, Value, D);
    }
    SetMetaData({M::mdSum, M::mdAbsSum}, Value, D);
    if (FWindowValid) {
      // Ties keep the earlier value, as the strict comparisons above do.
      auto& Mins = FWindowMin[I];
      while (!Mins.empty() && Mins.back().Extent > Lo) Mins.pop_back();
      Mins.push_back({Value, Lo});
      auto& Maxs = FWindowMax[I];
      while (!Maxs.empty() && Maxs.back().Extent < Hi) Maxs.pop_back();
      Maxs.push_back({Value, Hi});
    }
  }
}

void TPXChartValues::DropMetaData(TPXChartValue* Value) {
  using M = TValueMetaDatum;
  // Values that changed places (a sort, a move) leave the queues out of index order.
  if (!MetaFresh() || !FWindowValid || FWindowMoves != GetMoveCount() || Value->GetIndex() != 0) {
    FNeedMetaUpdate = true;
    return;
  }
  for (Integer D = 0; D < FNumDimensions; ++D) {
    Double Lo, Hi;
    if (!CountedExtents(Value, D, Lo, Hi)) continue;
    size_t I = static_cast<size_t>(D);
    Double V = Value->FValues[D];
    FSum[I].Subtract(V);
    FAbsSum[I].Subtract(std::fabs(V));
    for (auto* Queue : {&FWindowMin[I], &FWindowMax[I]}) {
      if (Queue->front().Value != Value) continue;
      Queue->pop_front();
      // No value left in this dimension: a rebuild resets it (cheap, the window is empty).
      if (Queue->empty()) {
        FNeedMetaUpdate = true;
        return;
      }
      SetMetaData({Queue == &FWindowMin[I] ? M::mdMinimum : M::mdMaximum}, Queue->front().Value, D);
    }
  }
}

void TPXChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  size_t I = static_cast<size_t>(Dim);
  Double V = Value->FValues[Dim];
  if (Data.Contains(TValueMetaDatum::mdMinimum)) FMinValue[I] = V;
  if (Data.Contains(TValueMetaDatum::mdMaximum)) FMaxValue[I] = V;
  if (Data.Contains(TValueMetaDatum::mdSum)) FSum[I].Add(V);
  if (Data.Contains(TValueMetaDatum::mdAbsSum)) FAbsSum[I].Add(std::fabs(V));
}

Double TPXChartValues::GetMinValue(Integer Dim) {
  CheckDimension(Dim);
  EnsureMetaData();
  return FMinValue[static_cast<size_t>(Dim)];
}

Double TPXChartValues::GetMaxValue(Integer Dim) {
  CheckDimension(Dim);
  EnsureMetaData();
  return FMaxValue[static_cast<size_t>(Dim)];
}

Double TPXChartValues::GetSum(Integer Dim) {
  CheckDimension(Dim);
  EnsureMetaData();
  return FSum[static_cast<size_t>(Dim)].Value();
}

Double TPXChartValues::GetAbsSum(Integer Dim) {
  CheckDimension(Dim);
  EnsureMetaData();
  return FAbsSum[static_cast<size_t>(Dim)].Value();
}

Double TPXChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const { return Value->GetValue(Dim); }

Double TPXChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const { return Value->GetValue(Dim); }

Double TPXChartValues::GetAxisMaximum(Integer Dim) {
  if (Dim >= FNumDimensions) return GetCount() - 1;
  if (FChart && FChart->GetGroupStyle() == TPXGroupStyle::gsStacked100) return 100.0;
  return GetMaxValue(Dim);
}

Double TPXChartValues::GetAxisMinimum(Integer Dim) {
  if (Dim >= FNumDimensions) return 0.0;
  if (FChart && FChart->GetGroupStyle() == TPXGroupStyle::gsStacked100) return 0.0;
  return GetMinValue(Dim);
}

// ---- sorting and search ----

void TPXChartValues::SetSortByDimension(Integer Value) {
  if (Value == GetSortByDimension()) return;
  FSortByDimension = std::clamp(Value, 0, std::max(FNumDimensions - 1, 0));
  if (FSorted) {
    // CustomSort only sorts unsorted collections; the collection stays marked sorted.
    FSorted = false;
    auto Restore = Finally([this] { FSorted = true; });
    CustomSort(&CompareChartValues);
  }
  Changed();
}

void TPXChartValues::Sort() { CustomSort(&CompareChartValues); }

namespace {

// The index quicksort of L..R: Hoare partition around the middle element, which moves with the
// exchanges. The scans are bounded so that an inconsistent comparison cannot leave the range;
// the smaller part is sorted recursively to keep the depth logarithmic. Compare(I, P) and
// Exchange(I, J) work on positions, so the same steps sort the collection itself or an array of
// its keys into the same order.
template <class TCompare, class TExchange>
void IndexQuickSort(Integer L, Integer R, const TCompare& Compare, const TExchange& Exchange) {
  while (L < R) {
    Integer I = L, J = R, P = L + (R - L) / 2;
    do {
      while (I < R && Compare(I, P) < 0) ++I;
      while (J > L && Compare(J, P) > 0) --J;
      if (I <= J) {
        Exchange(I, J);
        if (P == I)
          P = J;
        else if (P == J)
          P = I;
        ++I;
        --J;
      }
    } while (I <= J);
    if (J - L < R - I) {
      if (L < J) IndexQuickSort(L, J, Compare, Exchange);
      L = I;
    } else {
      if (I < R) IndexQuickSort(I, R, Compare, Exchange);
      R = J;
    }
  }
}

}  // namespace

void TPXChartValues::CustomSort(TValuesSortCompare Compare) {
  if (!Compare) throw EArgumentException("CustomSort needs a comparison");
  if (FSorted || GetCount() < 2) return;
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  if (Compare == &CompareChartValues) {
    SortByKeys();
  } else {
    // A comparison of the host's reads the values by index, so they are exchanged in the
    // collection itself; the values keep their IDs.
    IndexQuickSort(
        0, GetCount() - 1, [&](Integer A, Integer B) { return Compare(this, A, B); },
        [this](Integer A, Integer B) { ExchangeItems(A, B); });
  }
  FSorted = true;
}

void TPXChartValues::SortByKeys() {
  // The default comparison depends on the sort keys alone: they are read once into a contiguous
  // array of (key, value) pairs, which the same quicksort orders with the same comparisons and
  // ties, and one reorder puts the values in that order.
  struct TKeyed {
    double Key;
    TCollectionItem* Item;
  };
  const Integer N = GetCount();
  const Integer D = GetSortByDimension();
  std::vector<TKeyed> Keys(static_cast<size_t>(N));
  for (Integer I = 0; I < N; ++I) Keys[I] = {GetItem(I)->GetValue(D), GetItem(I)};
  IndexQuickSort(
      0, N - 1,
      [&Keys](Integer A, Integer B) { return CompareSortKeys(Keys[A].Key, Keys[B].Key); },
      [&Keys](Integer A, Integer B) { std::swap(Keys[A], Keys[B]); });
  std::vector<TCollectionItem*> Order(static_cast<size_t>(N));
  for (Integer I = 0; I < N; ++I) Order[I] = Keys[I].Item;
  ReorderItems(Order);
}

void TPXChartValues::RestoreSortedPosition(TPXChartValue* Value) {
  Integer N = GetCount();
  if (N < 2) return;
  Integer D = GetSortByDimension();
  Integer I = Value->GetIndex();
  if (I < 0) return;
  Double V = Value->GetValue(D);
  bool Asc = FSortOrder == TSortOrder::soAscending;
  // In order when the value sits between its neighbours (equal neighbours are in order).
  auto Before = [&](Double A, Double B) { return Asc ? A <= B : B <= A; };
  bool InOrder = true;
  if (I > 0) InOrder = Before(GetItem(I - 1)->GetValue(D), V);
  if (InOrder && I < N - 1) InOrder = Before(V, GetItem(I + 1)->GetValue(D));
  if (InOrder) return;
  Value->SetIndex(N == 2 ? (I + 1) % 2 : SortedPosition(Value));
}

Integer TPXChartValues::SortedPosition(TPXChartValue* Value) const {
  // Binary search among the other values: position K of them is index K, or K + 1 past the
  // value itself. The result is the index the value gets when it is moved there.
  Integer D = GetSortByDimension();
  Integer Self = Value->GetIndex();
  Double V = Value->GetValue(D);
  bool Asc = FSortOrder == TSortOrder::soAscending;
  Integer Lo = 0, Hi = GetCount() - 2;
  while (Lo <= Hi) {
    Integer Mid = Lo + (Hi - Lo) / 2;
    Double A = GetItem(Mid < Self ? Mid : Mid + 1)->GetValue(D);
    if (A == V) return Mid;
    if (Asc ? V > A : A > V)
      Lo = Mid + 1;
    else
      Hi = Mid - 1;
  }
  return Lo;
}

Integer TPXChartValues::FindClosest(Double Value) const {
  if (!FSorted || GetCount() == 0) return -1;
  Integer D = GetSortByDimension();
  bool Asc = FSortOrder == TSortOrder::soAscending;
  Integer Lo = 0, Hi = GetCount() - 1;
  while (Lo <= Hi) {
    Integer Mid = Lo + (Hi - Lo) / 2;
    Double A = GetItem(Mid)->GetValue(D);
    if (A == Value) return Mid;
    if (Asc ? Value > A : A > Value)
      Lo = Mid + 1;
    else
      Hi = Mid - 1;
  }
  return Lo == GetCount() ? GetCount() - 1 : Lo;
}

Integer TPXChartValues::IndexOf(Double Value, Integer Dimension) const {
  if (FSorted && Dimension == GetSortByDimension()) return FindClosest(Value);
  CheckDimension(Dimension);
  for (Integer I = 0; I < GetCount(); ++I)
    if (SameValue(GetItem(I)->GetValue(Dimension), Value)) return I;
  return -1;
}

// ---- persistence ----

void TPXChartValues::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TPXChartValues*>(Source);
  if (!Src) {
    // String lists and everything else: the assign error, with Source left as it was.
    inherited::Assign(Source);
    return;
  }
  if (Src == this) return;
  FDateTimeAxes = Src->FDateTimeAxes;
  FSorted = Src->FSorted;
  FLimit = Src->FLimit;
  FSortOrder = Src->FSortOrder;
  inherited::Assign(Source);
  // The copies may differ from the source in dimensions: rebuild on the next read.
  FNeedMetaUpdate = true;
}

void TPXChartValues::AssignTo(TPersistent* Dest) {
  auto* Strings = dynamic_cast<TStrings*>(Dest);
  if (!Strings) {
    inherited::AssignTo(Dest);
    return;
  }
  Strings->BeginUpdate();
  auto Guard = Finally([Strings] { Strings->EndUpdate(); });
  Strings->Clear();
  for (TPXChartValue* V : *this) Strings->AddObject(V->GetDisplayName(), V);
}

void TPXChartValues::Loaded() {
  for (TPXChartValue* V : *this) V->Loaded();
}

void TPXChartValues::Publish(TPublisher<TPXChartValues>& P) {
  P.Int("Limit", &TPXChartValues::GetLimit, &TPXChartValues::SetLimit).Default(0);
  P.Bool("Sorted", &TPXChartValues::GetSorted, &TPXChartValues::SetSorted).Default(false);
  P.Enum("SortOrder", &TPXChartValues::GetSortOrder, &TPXChartValues::SetSortOrder, SortOrderInfo())
      .Default(TSortOrder::soAscending);
}

}  // namespace px
