// Values with an X and a Y (TPX2DChartValue), with a Z as well (TPX3DChartValue) or with an
// image index (TPX2DImageChartValue), and their collections: the values most chart types plot.
//
// Dimension 0 is X, 1 is Y and 2 is Z. Y is a value's default number (`Value`). A one-number
// Add places the new value one past the largest X. The typed accessors of every collection of
// the chart units (Items, Insert, FindItemID, iteration) come from PX_TYPED_CHART_VALUES.
#pragma once

#include <iterator>

#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Vcl/Canvas.h"

namespace px {

class TPX2DChartValues;
class TPX3DChartValues;
class TPX2DImageChartValues;

// Iterates a value collection in index order, giving each value as a V; a value of another
// class raises EInvalidCast. The collection must not change during the loop.
template <class V>
class TPXTypedValuesEnumerator {
 public:
  using iterator_category = std::forward_iterator_tag;
  using value_type = V*;
  using difference_type = std::ptrdiff_t;
  using pointer = V* const*;
  using reference = V*;
  TPXTypedValuesEnumerator() = default;
  TPXTypedValuesEnumerator(const TPXChartValues* List, Integer Index) : FList(List), FIndex(Index) {}
  V* operator*() const { return FList->TPXChartValues::GetItem(FIndex)->template As<V>(); }
  TPXTypedValuesEnumerator& operator++() {
    ++FIndex;
    return *this;
  }
  TPXTypedValuesEnumerator operator++(int) {
    TPXTypedValuesEnumerator T = *this;
    ++FIndex;
    return T;
  }
  friend bool operator==(const TPXTypedValuesEnumerator&, const TPXTypedValuesEnumerator&) = default;

 private:
  const TPXChartValues* FList = nullptr;
  Integer FIndex = 0;
};

// The typed access of a value collection whose values are all of class V (the collection's
// constructor makes sure of that with CheckTypedValueClass, so Items need no run-time test).
#define PX_TYPED_CHART_VALUES(V, Enumerator)                                                         \
 public:                                                                                           \
  V* GetItem(Integer Index) const { return static_cast<V*>(::px::TPXChartValues::GetItem(Index)); } \
  void SetItem(Integer Index, V* Value) { ::px::TPXChartValues::SetItem(Index, Value); }          \
  V* operator[](Integer Index) const { return GetItem(Index); }                                   \
  V* Insert(Integer Index) { return ::px::TPXChartValues::Insert(Index)->template As<V>(); }       \
  V* FindItemID(Integer ID) const {                                                               \
    ::px::TPXChartValue* Found = ::px::TPXChartValues::FindItemID(ID);                            \
    return Found ? Found->template As<V>() : nullptr;                                             \
  }                                                                                               \
  Enumerator GetEnumerator() const { return Enumerator(this, 0); }                                \
  Enumerator begin() const { return Enumerator(this, 0); }                                        \
  Enumerator end() const { return Enumerator(this, GetCount()); }                                 \
                                                                                                  \
 private:

// Raises EInvalidOperation unless ValueClass is Required or derives from it.
TPXChartValueClass CheckTypedValueClass(TPXChartValueClass ValueClass, TClass Required);

// ---- values ----

class TPX2DChartValue : public TPXChartValue {
  PX_CLASS(TPX2DChartValue, TPXChartValue)
 public:
  TPX2DChartValues* GetCollection() const;
  Double GetX() const { return GetValue(0); }
  void SetX(Double Value) { SetValue(0, Value); }
  Double GetY() const { return GetValue(1); }
  void SetY(Double Value) { SetValue(1, Value); }
  TDateTime GetXAsDateTime() const { return GetAsDateTimes(0); }
  void SetXAsDateTime(TDateTime Value) { SetAsDateTimes(0, Value); }
  TDateTime GetYAsDateTime() const { return GetAsDateTimes(1); }
  void SetYAsDateTime(TDateTime Value) { SetAsDateTimes(1, Value); }

  // The collection's default dimension; Y without a value collection.
  Double GetDefValue() const override;
  void SetDefValue(Double Value) override;
  // Hit when the point (X, Y) lies in SelRect (axis units).
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPXChartValue::Selectable;

  static void Publish(TPublisher<TPX2DChartValue>& P);

 protected:
  // Two numbers outside a value collection.
  explicit TPX2DChartValue(TCollection* Collection);
};

class TPX3DChartValue : public TPX2DChartValue {
  PX_CLASS(TPX3DChartValue, TPX2DChartValue)
 public:
  TPX3DChartValues* GetCollection() const;
  Double GetZ() const { return GetValue(2); }
  void SetZ(Double Value) { SetValue(2, Value); }
  TDateTime GetZAsDateTime() const { return GetAsDateTimes(2); }
  void SetZAsDateTime(TDateTime Value) { SetAsDateTimes(2, Value); }

  static void Publish(TPublisher<TPX3DChartValue>& P);

 protected:
  // Three numbers outside a value collection.
  explicit TPX3DChartValue(TCollection* Collection);
};

class TPX2DImageChartValue : public TPX2DChartValue {
  PX_CLASS(TPX2DImageChartValue, TPX2DChartValue)
 public:
  TPX2DImageChartValues* GetCollection() const;
  Integer GetImageIndex() const { return FImageIndex; }
  // Below -1 stores -1.
  void SetImageIndex(Integer Value);
  void Assign(TPersistent* Source) override;

  static void Publish(TPublisher<TPX2DImageChartValue>& P);

 protected:
  explicit TPX2DImageChartValue(TCollection* Collection);

 private:
  Integer FImageIndex = -1;
};

using TPX2DChartValuesEnumerator = TPXTypedValuesEnumerator<TPX2DChartValue>;
using TPX3DChartValuesEnumerator = TPXTypedValuesEnumerator<TPX3DChartValue>;
using TPX2DImageChartValuesEnumerator = TPXTypedValuesEnumerator<TPX2DImageChartValue>;

// ---- event types for host code ----

using TPX2DChartValueEvent = TEvent<void(TObject* Sender, TPX2DChartValue* Value)>;
using TPX3DChartValueEvent = TEvent<void(TObject* Sender, TPX3DChartValue* Value)>;
using TPX2DImageChartValueEvent = TEvent<void(TObject* Sender, TPX2DImageChartValue* Value)>;
using TPX2DImageChartValueDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect,
                                                  TPX2DImageChartValue* Value, bool& DefaultDraw)>;

// ---- collections ----

class TPX2DChartValues : public TPXChartValues {
  PX_CLASS(TPX2DChartValues, TPXChartValues)
  PX_TYPED_CHART_VALUES(TPX2DChartValue, TPX2DChartValuesEnumerator)
 public:
  Integer GetXDim() const { return FXDim; }
  Integer GetYDim() const { return FYDim; }
  TXYSet GetDateTimeAxes() const { return TXYSet::FromMask(TPXChartValues::GetDateTimeAxes().Mask() & 3); }
  void SetDateTimeAxes(TXYSet Value);

  using TPXChartValues::Add;
  // Value 0 at the next X.
  TPX2DChartValue* Add() { return Add(0.0, "", -1); }
  // Y = Value at X = the largest X so far plus 1 (1 for an empty collection).
  TPX2DChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1);
  TPX2DChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1);

  static void Publish(TPublisher<TPX2DChartValues>& P);

 protected:
  // Dimensions 2, Y the default number, X the time dimension. ValueClass must be a
  // TPX2DChartValue class.
  TPX2DChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  // The largest X of the values (0 for none): a one-number Add goes one past it.
  virtual Double GetLargestX();

 private:
  Integer FYDim = 1;
  Integer FXDim = 0;
};

class TPX3DChartValues : public TPX2DChartValues {
  PX_CLASS(TPX3DChartValues, TPX2DChartValues)
  PX_TYPED_CHART_VALUES(TPX3DChartValue, TPX3DChartValuesEnumerator)
 public:
  Integer GetZDim() const { return FZDim; }
  TXYZSet GetDateTimeAxes() const { return TXYZSet::FromMask(TPXChartValues::GetDateTimeAxes().Mask() & 7); }
  void SetDateTimeAxes(TXYZSet Value);

  TPX3DChartValue* Add() { return static_cast<TPX3DChartValue*>(TPX2DChartValues::Add()); }
  TPX3DChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1) {
    return static_cast<TPX3DChartValue*>(TPX2DChartValues::Add(Value, Caption, Color));
  }
  TPX3DChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1) {
    return static_cast<TPX3DChartValue*>(TPX2DChartValues::Add(X, Y, Caption, Color));
  }
  TPX3DChartValue* Add(Double X, Double Y, Double Z, const String& Caption = "", TColor Color = -1);

  static void Publish(TPublisher<TPX3DChartValues>& P);

 protected:
  // Dimensions 3; ValueClass must be a TPX3DChartValue class.
  TPX3DChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);

 private:
  Integer FZDim = 2;
};

class TPX2DImageChartValues : public TPX2DChartValues {
  PX_CLASS(TPX2DImageChartValues, TPX2DChartValues)
  PX_TYPED_CHART_VALUES(TPX2DImageChartValue, TPX2DImageChartValuesEnumerator)
 public:
  TPX2DImageChartValue* Add() { return static_cast<TPX2DImageChartValue*>(TPX2DChartValues::Add()); }
  // The two-dimensional Add, then the image index, in one update bracket.
  TPX2DImageChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1);
  TPX2DImageChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                            Integer ImageIndex = -1);

 protected:
  // ValueClass must be a TPX2DImageChartValue class.
  TPX2DImageChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
};

}  // namespace px
