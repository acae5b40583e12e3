// Bar values and their collection, TPXCustomBarChart (what every bar-type chart shares: the bar
// geometry with stacking, the drawn window, the draw loop, bar styles, custom drawing, labels,
// hit-testing and captions) and the published TPXBarChart.
//
// A bar value's category is its index: value i stands at category i of the category axis (the
// horizontal axis for vertical bars, Orientation 1, the vertical one for horizontal bars) and
// reaches from the base to its number on the value axis. Derived charts change the category
// (the sparse bars' X), the half width, the bar geometry or the drawing of one value through
// the protected hooks below; the loop stays one.
#pragma once

#include <optional>
#include <utility>
#include <vector>

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/panel/PXChartAxisMapping.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Platform/Vcl/ImgList.h"

namespace px {

class TPXBarChartValues;
class TPXCustomBarChart;
class TPXChartAxis;

// Value as a T, checked (EInvalidCast otherwise) without a dynamic_cast: the draw loops ask for
// it once or more per value.
template <class T>
T* ValueAs(TPXChartValue* Value) {
  static const TClass Class = T::StaticClass();
  if (!Value) throw EInvalidCast("Invalid class typecast");
  // The value's own class is the one asked for most of the time.
  const TClass Own = Value->ClassType();
  if (Own != Class && !Own->InheritsFrom(Class)) throw EInvalidCast("Invalid class typecast");
  return static_cast<T*>(Value);
}

class TPXBarChartValue : public TPXChartValue {
  PX_CLASS(TPXBarChartValue, TPXChartValue)
 public:
  TPXBarChartValues* GetCollection() const;
  Integer GetImageIndex() const { return FImageIndex; }
  // Below -1 stores -1.
  void SetImageIndex(Integer Value);
  bool GetParentStyle() const { return FParentStyle; }
  void SetParentStyle(bool Value);
  TBarChartStyle GetStyle() const { return FStyle; }
  // Also switches ParentStyle off, except while the value is read from a form file (the file
  // carries ParentStyle itself).
  void SetStyle(TBarChartStyle Value);

  void Assign(TPersistent* Source) override;
  // Hit when the selection (a click: its point) meets the bar as the owner chart draws it.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPXChartValue::Selectable;

  static void Publish(TPublisher<TPXBarChartValue>& P);
  // Whether the value has a look of its own: a style of its own or an image.
  bool HasOwnLook() const { return !FParentStyle || FImageIndex >= 0; }

 protected:
  explicit TPXBarChartValue(TCollection* Collection) : TPXChartValue(Collection) {}
  // The chart that owns the value's collection, when it is a bar-type chart.
  TPXCustomBarChart* OwnerChart() const;

 private:
  // Counts the value in its collection's own looks when HasOwnLook turned from Was.
  void LookChanged(bool Was);
  Integer FImageIndex = -1;
  bool FParentStyle = true;
  TBarChartStyle FStyle = TBarChartStyle::brRectangle;
};

using TPXBarChartValuesEnumerator = TPXTypedValuesEnumerator<TPXBarChartValue>;

class TPXBarChartValues : public TPXChartValues {
  PX_CLASS(TPXBarChartValues, TPXChartValues)
  PX_TYPED_CHART_VALUES(TPXBarChartValue, TPXBarChartValuesEnumerator)
 public:
  TPXCustomBarChart* GetOwner() const;
  TPXBarChartValue* Add() { return static_cast<TPXBarChartValue*>(TPXChartValues::Add()); }
  // One number with a caption, a colour (-1 keeps the chart's) and an image, one report.
  TPXBarChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1);

  // The category dimension spans the indexes -0.5 .. Count - 0.5; the value dimension the
  // numbers with the base inside (0..100 when stacked to 100 percent).
  Double GetAxisMaximum(Integer Dim) override;
  Double GetAxisMinimum(Integer Dim) override;
  // Whether any value has a look of its own (TPXBarChartValue::HasOwnLook); kept as values
  // change, join and leave, so a paint asks it without visiting the values.
  bool HasOwnLooks() const { return FOwnLooks > 0; }

 protected:
  TPXBarChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  friend class TPXBarChartValue;
  Integer FOwnLooks = 0;
};

// ---- event types ----

using TPXBarChartValueDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect,
                                              TPXBarChartValue* Value, bool& DefaultDraw)>;
// Declared for host code.
using TPXBarChartValueEvent = TEvent<void(TObject* Sender, TPXBarChartValue* Value)>;

class TPXCustomBarChart : public TPXChart {
  PX_CLASS(TPXCustomBarChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctBar; }
  TPXBarChartValues* GetValues() const { return static_cast<TPXBarChartValues*>(FValues.get()); }
  void SetValues(TPXChartValues* Value) { TPXCustomChart::SetValues(Value); }

  // Width of one bar in pixels at the last draw that had values.
  Integer GetBarSize() const { return FBarSize; }
  Integer GetBarSizePct() const { return FBarSizePct; }
  // Clamped to 1..100.
  void SetBarSizePct(Integer Value);
  TBarChartStyle GetBarStyle() const { return FBarStyle; }
  void SetBarStyle(TBarChartStyle Value);
  TCustomImageList* GetImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  TBarOrientation GetOrientation() const { return FOrientation; }
  // Turns every bar-type chart of a grouped chart's group with it; keeps Preview.
  void SetOrientation(TBarOrientation Value);
  bool GetUseOrigin() const { return FUseOrigin; }
  void SetUseOrigin(bool Value);
  bool IsVerticalBars() const { return FOrientation != TBarOrientation::boHorizontal; }

  // The axis along which the categories lie, and the one that shows the numbers.
  TPXChartAxis* GetCategoryAxis() const { return IsVerticalBars() ? FHorizontalAxis : FVerticalAxis; }
  TPXChartAxis* GetValueAxis() const { return IsVerticalBars() ? FVerticalAxis : FHorizontalAxis; }

  // The base of the bars: the vertical axis's grid origin with UseOrigin, else 0; in a group
  // chain the first bar chart's.
  Double GetAdjOrigin();
  Double GetAdjOffsetVertical() override;
  // The dimension the numbers stack along on the axes: 1 for vertical bars, 0 for horizontal.
  Integer GetGroupDimension() override;

  // The bar of Value in the plot rectangle ARect, as the chart draws it (for hit-testing).
  TRect GetBarRect(const TRect& ARect, TPXChartValue* Value);
  virtual TRect GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart, Double HalfWidth,
                           Double Origin, Double Offset);
  // Whether a value has no bar at all (drawn and hit nowhere): a category of a 100 percent
  // stack whose total is 0.
  virtual bool IsVoidBar(TPXChartValue* Value);
  // The chart's BarStyle for a value with ParentStyle, else the value's own.
  virtual TBarChartStyle GetBarStyle(TPXChartValue* Value);
  // One bar in its style, after OnCustomDrawValue (which may veto it).
  virtual void DrawBar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value);

  void Assign(TPersistent* Source) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  // Every change recomputes the window against the category axis, whichever axis reports.
  void UpdateAxisInfo(TPXChartAxis* Axis) override;
  bool WantsCaptions(TPXChartAxis* Axis) override;
  String GetAxisCaption(TPXChartAxis* Axis, Integer& Index, Double Value) override;
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawGlyph;
  void CreatePreviewValues() override;

  TPXBarChartValueDrawEvent OnCustomDrawValue;

 protected:
  explicit TPXCustomBarChart(TComponent* AOwner) : TPXChart(AOwner) {}
  void BeforeDestruction() override;
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action) override;
  bool IsSelectable(const TRect& SelectionRect) override;

  // ---- hooks of the draw loop ----
  // The category distance one step of the bars covers (1 index; the sparse bars' smallest gap).
  virtual Double CategoryUnit();
  // Half the bar width in category units.
  virtual Double DrawHalfWidth();
  // The category position of a value (its index; the sparse bars' X).
  virtual Double CategoryOf(TPXChartValue* Value);
  // The dimension whose numbers stack in a group (0 for bars; the sparse bars' 1).
  virtual Integer StackDimension() const { return 0; }
  // One value's figure in the shadow pass (Shadow true) or the main pass.
  virtual void DrawValue(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow);
  // Whether B gets the very canvas resources A got from SetCanvasResources (so the loop sets
  // them only where they differ): both unselected, and the same colour.
  virtual bool SameResources(TPXChartValue* A, TPXChartValue* B);
  // From the resources of value From, already on the canvas and not changed since, to those of
  // value To; both unselected. The bars change the brush colour only.
  virtual void SwitchResources(TCanvas* Canvas, TPXChartValue* From, TPXChartValue* To);
  // Whether drawing the value leaves the canvas resources as they were.
  virtual bool DrawKeepsResources(TPXChartValue* Value);
  // Whether the value's figure is its bar's plain rectangle and nothing else (so an empty bar
  // draws nothing).
  virtual bool IsPlainBar(TPXChartValue* Value);
  // Whether every value's figure is its plain bar over its index (so a run of bars without
  // width can be passed over without visiting each): the chart's style is the plain
  // rectangle and no value has a look of its own.
  virtual bool BarsPlainByIndex();

  // The value label centred above the bar (right of it for horizontal bars); false when the
  // label is empty and nothing was drawn.
  bool DrawValueLabel(TCanvas* Canvas, const TRect& ABar, TPXChartValue* Value, Double Step);
  // The pixel length of Units category units, measured at the start of the zoom window.
  Double CategoryStep(const TRect& ARect, Double Units) const;
  // The chart before this one in its group chain (nil at group style 0 or without a panel).
  TPXCustomChart* GroupPrevious() const;
  // The pixels of the base (First) and the far end (Second) of a bar whose number is V, stacked
  // on PrevChart's numbers of value Index (dimension StackDimension()).
  std::pair<Integer, Integer> StackedBarEnds(const TRect& ARect, Double V, Integer Index, TPXCustomChart* PrevChart,
                                             Double Origin, Double Offset);
  // The category caption of the value at or before Index whose position is not past Value.
  virtual String CategoryCaption(Integer& Index, Double Value);
  // In a paint where BarsPlainByIndex holds: whether the bar of index I has a width; the last
  // index of the run of bars from I (a bar without width) to Last that have none either; the
  // first index after I (a bar without width) whose bar has a width, or Last + 1.
  bool HasWidth(Integer I, Double HalfWidth, const TRect& ARect) const;
  Integer LastOfThinRun(Integer I, Integer Last, Double HalfWidth, const TRect& ARect) const;
  Integer NextWithWidth(Integer I, Integer Last, Double HalfWidth, const TRect& ARect) const;
  // The window of values to draw, clamped to the values.
  Integer DrawFirst() const;
  Integer DrawLast() const;
  // The pixel of V along the category (value) axis in ARect: during a paint through the axes'
  // mappings taken once when it started, else through the axis itself (the same pixels).
  Integer CategoryPixel(Double V, const TRect& ARect) const {
    return FPaintMaps && ARect == FPaintMaps->Rect ? FPaintMaps->Category.ToPixel(V) : AxisPixel(true, V, ARect);
  }
  Integer ValuePixel(Double V, const TRect& ARect) const {
    return FPaintMaps && ARect == FPaintMaps->Rect ? FPaintMaps->Value.ToPixel(V) : AxisPixel(false, V, ARect);
  }

  Integer FBarSizePct = 70;
  TBarChartStyle FBarStyle = TBarChartStyle::brRectangle;
  TBarOrientation FOrientation = TBarOrientation::boVertical;
  Integer FBarSize = 0;
  bool FUseOrigin = true;
  TCustomImageList* FImageList = nullptr;

 private:
  // The group chain below PrevChart for this paint, so a value's stack is summed without
  // searching the chart list again.
  std::vector<TPXCustomChart*> FPaintChain;
  TPXCustomChart* FPaintChainHead = nullptr;
  bool FPaintChainValid = false;
  // The axes' mappings over the plot rectangle of the paint under way.
  struct TPaintMappings {
    TRect Rect;
    TPXAxisMapping Category, Value;
  };
  std::optional<TPaintMappings> FPaintMaps;
  // Set by the draw loop for a value whose bar, when empty, neither draws nor is read by anything
  // else (a plain rectangle, no labels, shadow or custom drawing): GetBarRect then leaves the
  // value axis out of a bar without width.
  bool FEmptyBarUnseen = false;
  Integer AxisPixel(bool Category, Double V, const TRect& ARect) const;
  Double StackedBefore(TPXCustomChart* PrevChart, Integer Index);
};

class TPXBarChart : public TPXCustomBarChart {
  PX_CLASS(TPXBarChart, TPXCustomBarChart)
 public:
  static void Publish(TPublisher<TPXBarChart>& P);

 protected:
  explicit TPXBarChart(TComponent* AOwner) : TPXCustomBarChart(AOwner) {}
};

// The bar-chart properties every bar-type chart publishes the same way.
template <class C>
void PublishBarChartCommon(TPublisher<C>& P) {
  P.Int("BarSizePct", &C::GetBarSizePct, &C::SetBarSizePct).Default(70);
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Enum("Orientation", &C::GetOrientation, &C::SetOrientation, BarOrientationInfo())
      .Default(TBarOrientation::boVertical);
  P.Event("OnCustomDrawValue", static_cast<TPXBarChartValueDrawEvent C::*>(&C::OnCustomDrawValue));
}

// The bar style and origin, which the bar and sparse bar charts publish and the span charts not.
template <class C>
void PublishBarStyleAndOrigin(TPublisher<C>& P) {
  P.Enum("BarStyle", [](C* O) { return O->GetBarStyle(); }, &C::SetBarStyle, BarChartStyleInfo())
      .Default(TBarChartStyle::brRectangle);
  P.Bool("UseOrigin", &C::GetUseOrigin, &C::SetUseOrigin).Default(true);
}

// The typed value collection, not stored while it holds preview values.
template <class C>
void PublishChartValues(TPublisher<C>& P) {
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
