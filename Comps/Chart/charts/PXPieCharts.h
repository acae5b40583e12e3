// The pie chart: one-number values drawn as slices of the ellipse that fills the plot, each
// taking its share of 360 degrees in the collection's absolute sum. Slices can be exploded, the
// pie turned (Offset) and shifted (Origin), and with an inner radius above 0 it is a ring (the
// donut charts derive from it).
//
// Drawing and hit tests share one geometry: the same rectangle (the plot, less the shadow when
// the shadow is drawn), the same shift, explode and scale of each slice, and the same angles,
// summed once per pass from the first value. A path is built only for the slice a point or
// rectangle is tested against.
#pragma once

#include <memory>

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace px {

class TPXPieChart;
class TPXPieChartValues;

class TPXPieChartValue : public TPXChartValue {
  PX_CLASS(TPXPieChartValue, TPXChartValue)
 public:
  TPXPieChartValues* GetCollection() const;
  Single GetExplode() const { return FExplode; }
  // Pixels the slice is pushed out along its middle angle; negative stores 0, NaN changes nothing.
  void SetExplode(Single Value);
  // Where the slice starts and ends in degrees (0 without a collection or with a zero sum).
  virtual void GetDegrees(Double& StartDegrees, Double& EndDegrees) const;
  // Index 0 the start, any other the end.
  Double GetStartEndDegrees(Integer Index) const;
  Double GetStartDegrees() const { return GetStartEndDegrees(0); }
  Double GetEndDegrees() const { return GetStartEndDegrees(1); }
  // SelRect in pixels: a click (empty rectangle) hits when its point lies in the drawn slice,
  // a rectangle when it meets the slice's bounding box. Without an owning pie chart, the base
  // value's test.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPXChartValue::Selectable;
  // The value's new Selected state when a selection under Action hit it or missed it.
  bool SelectionFor(bool Hit, TPXChartSelectionAction Action) const {
    return SelectionResult(Hit, GetSelected(), Action);
  }
  // Also copies Explode from another pie value.
  void Assign(TPersistent* Source) override;

  static void Publish(TPublisher<TPXPieChartValue>& P);

 protected:
  explicit TPXPieChartValue(TCollection* Collection) : TPXChartValue(Collection) {}
  // The pie chart that owns the value's collection, or nil.
  TPXPieChart* OwnerPie() const;

 private:
  Single FExplode = 0;
};

using TPXPieChartValuesEnumerator = TPXTypedValuesEnumerator<TPXPieChartValue>;
using TPXPieChartValueEvent = TEvent<void(TObject* Sender, TPXPieChartValue* Value)>;

class TPXPieChartValues : public TPXChartValues {
  PX_CLASS(TPXPieChartValues, TPXChartValues)
  PX_TYPED_CHART_VALUES(TPXPieChartValue, TPXPieChartValuesEnumerator)
 public:
  // A value whose number is the current count.
  TPXPieChartValue* Add() { return static_cast<TPXPieChartValue*>(TPXChartValues::Add()); }
  TPXPieChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1) {
    return static_cast<TPXPieChartValue*>(TPXChartValues::Add(Value, Caption, Color));
  }
  using TPXChartValues::Add;

 protected:
  // One dimension; ValueClass must be a TPXPieChartValue class.
  TPXPieChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
};

class TPXPieChart : public TPXChart {
  PX_CLASS(TPXPieChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctPie; }

  TPXPieChartValues* GetValues() const { return static_cast<TPXPieChartValues*>(TPXChart::GetValues()); }
  Integer GetOffset() const { return FOffset; }
  // Degrees; stored as the remainder of division by 360 with the input's sign (400 is 40).
  void SetOffset(Integer Value);
  Single GetOuterRadius() const { return FOuterRadius; }
  // Fractions of half the rectangle, kept in [InnerRadius, 1] (while the chart is read, in
  // [0, 1] only; Loaded puts the two in order). NaN changes nothing.
  void SetOuterRadius(Single Value);
  Single GetInnerRadius() const { return FInnerRadius; }
  // Kept in [0, OuterRadius]; 0 draws pie slices, above 0 ring slices.
  void SetInnerRadius(Single Value);
  // The pie's shift: X times the rectangle's width to the right, Y times its height downwards.
  TPXPosition* GetOrigin() const { return FOrigin.get(); }
  void SetOrigin(TPXPosition* Value);

  // Offset, both radii and Origin from another pie chart, then the chart base's fields.
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  // Option coValueColors always stays set.
  void SetOptions(TChartOptions Value) override;
  // Every value is drawn whatever the zoom: the slices are not placed along an axis.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  bool IsSelectable(const TRect& SelectionRect) override;
  void CreatePreviewValues() override;

  // ---- geometry ----
  // The rectangle the slices are drawn in for the plot ARect: the shadow's NonShadowRect when
  // the shadow pass runs, else ARect.
  TRect SliceArea(const TRect& ARect) const;
  // The rectangle of the ellipse Value's slice is drawn in: ARect shifted by Origin, moved by
  // the value's Explode along the middle angle and grown by its Scale. Mid gets the middle
  // angle (with Offset) and Label the label point (the middle radius before the explode).
  TRect SliceRect(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees,
                  TPoint* Label = nullptr) const;
  // Angles of the next slice in a pass over the values in order: Start and End hold the
  // previous slice's angles and get this one's; Total is the absolute sum of the values.
  virtual void NextSliceDegrees(TPXPieChartValue* Value, Double Total, Double& StartDegrees,
                                Double& EndDegrees) const;
  // The absolute sum the shares are taken of.
  Double SliceTotal() const;
  // Whether a slice is drawn (and can be hit): visible, not transparent, at least a degree.
  bool IsSliceDrawn(TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees) const;
  // The slice's outline in pixels as drawn in ARect (the slice area), for hit tests.
  std::unique_ptr<TPXPathData> SlicePath(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees,
                                         Double EndDegrees) const;
  // Whether SelRect (pixels) hits Value's slice drawn in ARect between the two angles.
  bool SliceHit(const TRect& ARect, TPXPieChartValue* Value, Double StartDegrees, Double EndDegrees,
                const TRectF& SelRect) const;
  // The slice area of the rectangle the chart is drawn in: the panel's plot, or the chart's
  // client rectangle without a panel.
  TRect HitArea() const;

  // ---- drawing steps ----
  // Draws Value's slice with the canvas's brush and pen (with slDraw) and returns its label point.
  virtual TPoint DrawPieSlice(TCanvas* Canvas, const TRect& ARect, Double StartDegrees, Double EndDegrees,
                              TPXPieChartValue* Value, TPieSliceOptions Options);
  virtual void DrawSlices(TCanvas* Canvas, const TRect& ARect, TPieSliceOptions Options);
  // The radii of Value's slice (the chart's own two).
  virtual void GetRadius(TPXPieChartValue* Value, Single& InnerRadius, Single& OuterRadius) const;
  // The slice's outline as GetDegrees places it, in ARect.
  virtual std::unique_ptr<TPXPathData> GetSlicePath(const TRect& ARect, TPXPieChartValue* Value) const;

  static void Publish(TPublisher<TPXPieChart>& P);

 protected:
  explicit TPXPieChart(TComponent* AOwner) : TPXChart(AOwner) {}
  // Origin, labels on, no font or pen scaling, a solid brush, no axis hints.
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  // The shadow of every slice, the slices, then the labels over them.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action) override;

  Integer FOffset = 0;
  Single FOuterRadius = 1.0f;
  Single FInnerRadius = 0.0f;
  std::unique_ptr<TPXPosition> FOrigin;

 private:
  bool Reading() const;
  // Calls Fn(Value, Start, End) for each value of the drawn window with its slice's angles (the
  // values before the window still take their share); Fn returns false to stop the walk.
  template <class F>
  void ForEachSlice(F Fn) const;
};

}  // namespace px
