// TPXChartValues: the values of one chart, with their dimension count, per-dimension statistics,
// visible and selected counts, an optional limit (a rolling window), sort order, sorted
// insertion and search. Every insertion, removal and change becomes a notification to the
// owning chart.
//
// Statistics (minimum, maximum, sum, absolute sum per dimension) are cached. Removals, value
// edits and assignments mark them stale and the next read rebuilds them; while they are fresh,
// Add folds the new value in, so reading the maximum after each of n appends costs O(n) in all.
// Under a limit the statistics also survive the removal of the oldest value: sums are exact
// (TPXExactSum), so it is subtracted, and monotonic queues of the window give the next
// extremes. Either way the statistics equal what a rebuild over the values gives.
// Values that are not finite in a dimension are left out of that dimension's statistics.
#pragma once

#include <cstddef>
#include <deque>
#include <initializer_list>
#include <iterator>
#include <span>
#include <vector>

#include "Comps/Chart/panel/PXChartEvents.h"
#include "Comps/Chart/panel/PXChartExactSum.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Common/PXCollection.h"
#include "Comps/CommonCharts/PXChartConsts.h"

namespace px {

class TPXCustomChart;
class TPXChartValues;

// Metaclass of a value class (TPXChartValue or a subclass).
using TPXChartValueClass = TClass;
// Dimensions 0..7 that hold date-times.
using TPXDateTimeDimensions = TSet<Byte>;

// The metaclass family of the value collections: it can make a collection of the same class
// for another chart (Clone) without knowing the class.
class TPXChartValuesMeta : public TGCollection::TMetaType {
 public:
  using TCreateFn = TPXChartValues* (*)(TPXCustomChart* Owner, TPXChartValueClass ValueClass);
  PX_METACLASS_CONSTRUCTOR(TPXChartValuesMeta, TGCollection::TMetaType), FCreate(Creator<T>()) {}
  // Raises EInvalidOperation for an abstract class.
  TPXChartValues* CreateValues(TPXCustomChart* Owner, TPXChartValueClass ValueClass) const;

 private:
  template <class T>
  static TCreateFn Creator() {
    if constexpr (std::is_abstract_v<T>)
      return nullptr;
    else
      return [](TPXCustomChart* O, TPXChartValueClass V) -> TPXChartValues* { return T::Create(O, V); };
  }
  TCreateFn FCreate = nullptr;
};

// Typed iteration in index order; the collection must not change during the loop.
class TPXChartValuesEnumerator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = TPXChartValue*;
  using difference_type = std::ptrdiff_t;
  using pointer = TPXChartValue* const*;
  using reference = TPXChartValue*;
  TPXChartValuesEnumerator() = default;
  TPXChartValuesEnumerator(const TPXChartValues* List, Integer Index) : FList(List), FIndex(Index) {}
  TPXChartValue* operator*() const;
  TPXChartValuesEnumerator& operator++() {
    ++FIndex;
    return *this;
  }
  TPXChartValuesEnumerator operator++(int) {
    TPXChartValuesEnumerator T = *this;
    ++FIndex;
    return T;
  }
  friend bool operator==(const TPXChartValuesEnumerator&, const TPXChartValuesEnumerator&) = default;

 private:
  const TPXChartValues* FList = nullptr;
  Integer FIndex = 0;
};

class TPXChartValues : public TGCollection {
  PX_CLASS(TPXChartValues, TGCollection)
 public:
  using TMetaType = TPXChartValuesMeta;

  // The owning chart (nil for a collection without one).
  TPXCustomChart* Owner() const { return FChart; }

  TPXChartValue* GetItem(Integer Index) const { return static_cast<TPXChartValue*>(TGCollection::GetItem(Index)); }
  void SetItem(Integer Index, TPXChartValue* Value) { GetItem(Index)->Assign(Value); }
  TPXChartValue* operator[](Integer Index) const { return GetItem(Index); }
  TPXChartValue* FindItemID(Integer ID) const;
  TPXChartValuesEnumerator begin() const { return {this, 0}; }
  TPXChartValuesEnumerator end() const { return {this, GetCount()}; }

  // Adds a value holding Values (extra numbers are ignored, missing dimensions stay 0), the
  // caption, and Color unless it is -1 (then the value keeps the colour it was given). A
  // sorted collection places the value in order.
  TPXChartValue* Add(std::span<const Double> Values, const String& Caption = "", TColor Color = -1);
  TPXChartValue* Add(std::initializer_list<Double> Values, const String& Caption = "", TColor Color = -1) {
    return Add(std::span<const Double>(Values.begin(), Values.size()), Caption, Color);
  }
  TPXChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1) {
    return Add(std::span<const Double>(&Value, 1), Caption, Color);
  }
  // A value whose dimension 0 is the index it gets at the end.
  TPXChartValue* Add();
  // A new value at Index (0..Count). When the limit drops the oldest value meanwhile, the new
  // value still lands before the value that was at Index.
  TPXChartValue* Insert(Integer Index);
  // A collection of the same class and value class for the same chart, holding copies.
  TPXChartValues* Clone();
  // Adds a copy of every value of Source; a sorted collection places each copy in order.
  void Append(TPXChartValues* Source);
  void SelectAll();
  void SelectNone();

  Double GetMinValue(Integer Dim = 0);
  Double GetMaxValue(Integer Dim = 0);
  Double GetSum(Integer Dim = 0);
  Double GetAbsSum(Integer Dim = 0);
  bool GetNeedMetaUpdate() const { return FNeedMetaUpdate; }
  // Marks the statistics stale, for settings outside the values that change them (a point
  // chart's marker size widens its collection's ranges).
  void InvalidateMetaData() { FNeedMetaUpdate = true; }
  // The extent of one value in a dimension; value types that span a range override these.
  virtual Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const;
  virtual Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const;
  // What an axis shows: value indexes for a dimension past the count, 0..100 when the chart
  // is stacked to 100 percent, else the statistics.
  virtual Double GetAxisMaximum(Integer Dim);
  virtual Double GetAxisMinimum(Integer Dim);

  Integer GetVisibleCount() const { return FVisibleCount; }
  Integer GetSelCount() const { return FSelCount; }
  Integer GetDimensionCount() const { return FNumDimensions; }
  Integer GetDefaultDimension() const { return FDefaultDimension; }
  Integer GetTimeDimension() const { return FTimeDimension; }
  bool GetHasCaptions() const { return FHasCaptions; }
  virtual bool GetIsDateTime() const { return FDateTimeAxes.Contains(0); }
  virtual void SetIsDateTime(bool Value);
  TPXDateTimeDimensions GetDateTimeAxes() const { return FDateTimeAxes; }
  void SetDateTimeAxes(TPXDateTimeDimensions Value);

  Integer GetLimit() const { return FLimit; }
  // Negative stores 0. A limit below Count deletes values from the end.
  void SetLimit(Integer Value);

  bool GetSorted() const { return FSorted; }
  // Only stores the flag: values already in the collection are not sorted.
  void SetSorted(bool Value) { FSorted = Value; }
  TSortOrder GetSortOrder() const { return FSortOrder; }
  // Only stores the order: values already in the collection are not re-sorted.
  void SetSortOrder(TSortOrder Value) { FSortOrder = Value; }
  virtual Integer GetSortByDimension() const { return FSortByDimension; }
  // Clamped to 0..DimensionCount-1; a sorted collection is sorted again on the new dimension.
  void SetSortByDimension(Integer Value);
  // CustomSort with CompareChartValues.
  virtual void Sort();
  // Sorts an unsorted collection of two or more values and marks it sorted; does nothing
  // otherwise. The values are exchanged in place: the comparison reads them through GetItem
  // in their current order, and every value keeps its ID.
  virtual void CustomSort(TValuesSortCompare Compare);
  // Index of a value equal to Value on the sort dimension, else where it would be inserted
  // (at most the last index); -1 when the collection is not sorted or empty.
  Integer FindClosest(Double Value) const;
  // FindClosest on the sort dimension of a sorted collection; otherwise the first index whose
  // dimension Dimension equals Value (SameValue), or -1.
  Integer IndexOf(Double Value, Integer Dimension) const;

  // From another value collection: settings, then copies of its values. Other sources raise
  // the assign error and are left as they were.
  void Assign(TPersistent* Source) override;
  // Calls Loaded of every value, after streaming.
  virtual void Loaded();

  static void Publish(TPublisher<TPXChartValues>& P);

  // After each insertion, extraction and deletion (a deletion reports deleting, then
  // extracting).
  TPXChartValueNotifyEvent OnNotify;

 protected:
  // ValueClass must be TPXChartValue or a subclass (EInvalidOperation otherwise).
  TPXChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void BeforeDestruction() override;
  // Into a string list: each value's display name with the value as its object.
  void AssignTo(TPersistent* Dest) override;
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;
  void Update(TCollectionItem* Item) override;

  // Rebuilds the statistics from every value.
  virtual void CalculateMetaData();
  // Stores the value's number of dimension Dim as the minimum or maximum, or adds it to the
  // sums, as Data says.
  virtual void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim);
  // The stored extremes of dimension Dim, for SetMetaData overrides that store extents.
  Double& MetaMinimum(Integer Dim) { return FMinValue[static_cast<size_t>(Dim)]; }
  Double& MetaMaximum(Integer Dim) { return FMaxValue[static_cast<size_t>(Dim)]; }
  TPXExactSum& MetaSum(Integer Dim) { return FSum[static_cast<size_t>(Dim)]; }
  TPXExactSum& MetaAbsSum(Integer Dim) { return FAbsSum[static_cast<size_t>(Dim)]; }
  // Whether the statistics are exactly what SetMetaData stores per value, with the value's own
  // numbers summed, so that a rolling window can take its oldest value out of them. Collections
  // that keep more (gaps between neighbours, padding laid on after a rebuild, sums of other
  // quantities) answer false and are rebuilt after each removal.
  virtual bool KeepsWindowStatistics() const { return true; }
  // Adds values at the end or deletes them from the end until Count is N.
  void SetCount(Integer N);
  // Rebuilds stale statistics now.
  void EnsureMetaData();
  // Folds a value that Add has just placed into fresh statistics. Collections whose statistics
  // depend on more than the value alone (gaps to neighbours, padding) override it and either
  // fold their part too or mark the statistics stale.
  virtual void FoldMetaData(TPXChartValue* Value) { AccumulateMetaData(Value); }
  // Folds one value into fresh statistics.
  void AccumulateMetaData(TPXChartValue* Value);

  // Reports from a value.
  virtual void SelectionChanged(TPXChartValue* Value);
  virtual void ValueChanged(TPXChartValue* Value, Integer Dim);
  virtual void VisibleChanged(TPXChartValue* Value);

  Integer FNumDimensions = 1;
  Integer FDefaultDimension = 0;
  Integer FTimeDimension = -1;

 private:
  friend class TPXChartValue;
  void CheckDimension(Integer Dim) const;
  bool MetaFresh() const;
  // Moves Value to its place in sort order when its neighbours say it is out of order.
  void RestoreSortedPosition(TPXChartValue* Value);
  // Where Value belongs among the other values (binary search on the sort dimension).
  Integer SortedPosition(TPXChartValue* Value) const;
  // Sort with the default comparison, on an array of the sort keys.
  void SortByKeys();
  // A value's fields were copied past its setters: keep the counts, and mark the statistics.
  void ValueAssigned(Byte OldOptions, Byte NewOptions);
  // The extents of Value in Dim, false when the value is left out of that dimension.
  bool CountedExtents(TPXChartValue* Value, Integer Dim, Double& Lo, Double& Hi) const;
  // Value leaves the collection: the oldest value of a tracked window is taken out of fresh
  // statistics, any other removal marks them stale.
  void DropMetaData(TPXChartValue* Value);

  TPXCustomChart* FChart = nullptr;
  Integer FLimit = 0;
  TSortOrder FSortOrder = TSortOrder::soAscending;
  Integer FSortByDimension = 0;
  bool FNeedMetaUpdate = true;
  bool FHasCaptions = false;
  bool FSorted = false;
  bool FAddingValue = false;
  TPXDateTimeDimensions FDateTimeAxes;
  Integer FVisibleCount = 0;
  Integer FSelCount = 0;
  Int64 FLimitDrops = 0;  // running count of values the limit deleted
  std::vector<TPXExactSum> FAbsSum;
  std::vector<Double> FMinValue;
  std::vector<Double> FMaxValue;
  std::vector<TPXExactSum> FSum;
  // Under a limit, per dimension: the values that are, or may become, the window's minimum
  // (maximum) as the oldest values leave, in index order with their extents; the front is the
  // first value holding the extreme, as a rebuild finds it. FWindowValid: the queues follow
  // the statistics (they are built by a rebuild with a limit and kept while values are only
  // added at the end and removed from the front).
  struct TWindowEntry {
    TPXChartValue* Value;
    Double Extent;
  };
  std::vector<std::deque<TWindowEntry>> FWindowMin;
  std::vector<std::deque<TWindowEntry>> FWindowMax;
  bool FWindowValid = false;
  uint64_t FWindowMoves = 0;  // the collection's move count the queues' order was taken at
  std::vector<bool> FMetaSeen;  // per dimension: a finite value has set the extremes
  UInt64 FMetaBuilds = 0;       // number of rebuilds, to notice one during an Add
};

}  // namespace px
