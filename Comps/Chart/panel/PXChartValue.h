// TPXChartValue: one data point of a chart, a number per dimension with a caption, a colour,
// visibility and selection flags, an opacity, a scale and a tag. Every change is reported to
// the owning value collection, which keeps its statistics and sort order and tells the chart.
#pragma once

#include <memory>

#include "Comps/Common/PXCollection.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/Colors.h"

namespace px {

class TPXChartValues;

// The numbers of one value: up to two are kept inline (most values are two-dimensional), more
// on the heap. New entries are 0.
class TPXValueArray {
 public:
  TPXValueArray() = default;
  TPXValueArray(const TPXValueArray&) = delete;
  TPXValueArray& operator=(const TPXValueArray& Source);
  ~TPXValueArray() {
    if (FCount > InlineCount) delete[] FHeap;
  }

  Integer Count() const { return FCount; }
  Double* Data() { return FCount > InlineCount ? FHeap : FInline; }
  const Double* Data() const { return FCount > InlineCount ? FHeap : FInline; }
  Double& operator[](Integer Index) { return Data()[Index]; }
  Double operator[](Integer Index) const { return Data()[Index]; }
  void Resize(Integer Count);
  TPXChartValueTypeArray ToVector() const { return TPXChartValueTypeArray(Data(), Data() + FCount); }

 private:
  static constexpr Integer InlineCount = 2;
  Integer FCount = 0;
  union {
    Double FInline[InlineCount] = {0, 0};
    Double* FHeap;
  };
};

class TPXChartValue : public TGCollectionItem {
  PX_CLASS(TPXChartValue, TGCollectionItem)
 public:
  // The owning value collection (nil in any other collection).
  TPXChartValues* GetCollection() const;

  const String& GetCaption() const;
  void SetCaption(const String& Value);
  TColor GetColor() const { return FColor; }
  virtual void SetColor(TColor Value);
  TPXChartValueOptions GetOptions() const { return TPXChartValueOptions::FromMask(FOptions); }
  // Reports a visibility change before a selection change, then Changed.
  void SetOptions(TPXChartValueOptions Value);
  // Bits 0..7; false above.
  bool GetOption(Integer Index) const;
  void SetOption(Integer Index, bool Value);
  bool GetVisible() const { return (FOptions & 1) != 0; }
  void SetVisible(bool Value) { SetOption(0, Value); }
  bool GetSelected() const { return (FOptions & 2) != 0; }
  void SetSelected(bool Value) { SetOption(1, Value); }
  NativeInt GetTag() const { return FTag; }
  void SetTag(NativeInt Value) { FTag = Value; }
  Single GetOpacity() const { return FOpacity; }
  // Clamped to 0..1; NaN changes nothing.
  void SetOpacity(Single Value);
  Single GetScale() const { return FScale; }
  // Negative stores 0; NaN changes nothing.
  void SetScale(Single Value);

  Integer GetValueCount() const { return FValues.Count(); }
  // Dimension Index (0..ValueCount-1; EListError otherwise). Inline: paint loops read it per value.
  Double GetValue(Integer Index) const {
    CheckDimension(Index);
    return FValues[Index];
  }
  void SetValue(Integer Index, Double Value);
  TDateTime GetAsDateTimes(Integer Index) const { return GetValue(Index); }
  void SetAsDateTimes(Integer Index, TDateTime Value) { SetValue(Index, Value); }
  TDateTime GetAsDateTime() const { return GetValue(0); }
  void SetAsDateTime(TDateTime Value) { SetValue(0, Value); }
  TPXChartValueTypeArray GetValues() const { return FValues.ToVector(); }
  // The collection's default dimension (dimension 0 without a value collection).
  virtual Double GetDefValue() const;
  virtual void SetDefValue(Double Value);

  // Whether a selection rectangle hits the value: by its default value on the horizontal
  // extent of SelRect, or by the rectangle ARect it was drawn in. The result is the value's new
  // Selected state for the action.
  virtual bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action);
  virtual bool Selectable(const TRectF& ARect, const TRectF& SelRect, TPXChartSelectionAction Action);

  // Each dimension formatted with Fmt, joined by ", ", in parentheses when asked.
  virtual String ValuesToString(const String& Fmt, bool Parentheses) const;
  // "Caption (1.00, 2.00)".
  String GetDisplayName() override;
  // Copies the fields of another value (no visibility or selection reports); other sources
  // raise the assign error.
  void Assign(TPersistent* Source) override;
  bool IsColorStored() const;
  // Called by the collection after streaming.
  virtual void Loaded() {}

  static void Publish(TPublisher<TPXChartValue>& P);

 protected:
  // The value is complete (dimensions sized, visible, scale and opacity 1) before it joins the
  // collection in AfterConstruction.
  explicit TPXChartValue(TCollection* Collection);
  // Collection as a value collection, nil for any other kind. A test of the class, not a
  // dynamic_cast: values are made by the million, and each constructor of the chain asks.
  static TPXChartValues* ChartValuesOf(TCollection* Collection);

  Integer GetIntValue(Integer Index) const;
  // Gives the value Count numbers (new ones 0); for value classes that fix their dimensions
  // outside a collection.
  void SetValueCount(Integer Count) { FValues.Resize(Count); }
  // The new Selected state of a value a selection hit (or missed) under Action.
  static bool SelectionResult(bool Hit, bool Selected, TPXChartSelectionAction Action);
  void SetIntValue(Integer Index, Integer Value) { SetValue(Index, Value); }
  // Stores a number without any report; value types that keep several numbers in step store
  // them so and report once through ValueChanged.
  void StoreValue(Integer Index, Double Value) {
    CheckDimension(Index);
    FValues[Index] = Value;
  }

  virtual void SelectionChanged();
  virtual void ValueChanged(Integer Index);
  virtual void VisibleChanged();

 private:
  friend class TPXChartValues;
  void CheckDimension(Integer Index) const {
    if (Index < 0 || Index >= FValues.Count()) DimensionError(Index);
  }
  [[noreturn]] static void DimensionError(Integer Index);

  // Kept small: a chart may hold millions of values. Most have no caption.
  std::unique_ptr<String> FCaption;
  NativeInt FTag = 0;
  TColor FColor = clBlack;
  Single FOpacity = 1.0f;
  Single FScale = 1.0f;
  Byte FOptions = 1;  // TPXChartValueOptions bits: 0 visible, 1 selected
  TPXValueArray FValues;
};

}  // namespace px
