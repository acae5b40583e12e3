// The arrow chart: each value is an arrow from its start (X, Y) to its end (EndX, EndY) in axis
// units, with a head and an optional caption. The collection's X and Y statistics span both
// ends, so automatic axes fit whole arrows; the head grows with the zoom. Arrows are hit by
// their start point, and every arrow is drawn whatever the zoom.
#pragma once

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/VclCommon/PXVclGraphics.h"

namespace px {

class TPXArrowChartValues;

// Dimensions 0 X, 1 Y (the start), 2 EndX, 3 EndY. A value keeps four numbers in any collection.
class TPXArrowChartValue : public TPX2DChartValue {
  PX_CLASS(TPXArrowChartValue, TPX2DChartValue)
 public:
  TPXArrowChartValues* GetCollection() const;
  Double GetEndX() const { return GetValue(2); }
  void SetEndX(Double Value) { SetValue(2, Value); }
  Double GetEndY() const { return GetValue(3); }
  void SetEndY(Double Value) { SetValue(3, Value); }

  static void Publish(TPublisher<TPXArrowChartValue>& P);

 protected:
  explicit TPXArrowChartValue(TCollection* Collection);
};

using TPXArrowChartValuesEnumerator = TPXTypedValuesEnumerator<TPXArrowChartValue>;
using TPXArrowChartValueEvent = TEvent<void(TObject* Sender, TPXArrowChartValue* Value)>;

class TPXArrowChartValues : public TPX2DChartValues {
  PX_CLASS(TPXArrowChartValues, TPX2DChartValues)
  PX_TYPED_CHART_VALUES(TPXArrowChartValue, TPXArrowChartValuesEnumerator)
 public:
  Integer GetEndXDim() const { return FEndXDim; }
  Integer GetEndYDim() const { return FEndYDim; }

  TPXArrowChartValue* Add() { return static_cast<TPXArrowChartValue*>(TPX2DChartValues::Add()); }
  // Y = Value one past the largest X; the end stays (0, 0).
  TPXArrowChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1) {
    return static_cast<TPXArrowChartValue*>(TPX2DChartValues::Add(Value, Caption, Color));
  }
  // The end stays (0, 0).
  TPXArrowChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1) {
    return static_cast<TPXArrowChartValue*>(TPX2DChartValues::Add(X, Y, Caption, Color));
  }
  TPXArrowChartValue* Add(Double StartX, Double StartY, Double EndX, Double EndY, const String& Caption = "",
                          TColor Color = -1);

  // X and Y reach from the start to the end; other dimensions are the number itself.
  Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const override;
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;

 protected:
  // The extremes of X and Y take both ends of the arrow.
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;
  // Four dimensions; ValueClass must be a TPXArrowChartValue class.
  TPXArrowChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);

 private:
  Integer FEndXDim = 2;
  Integer FEndYDim = 3;
};

// HeadSize grown with the zoom of either axis: by the length of the two zoom amounts (an
// axis's full range over its zoom window, 1 for an empty window or a missing axis).
Integer ZoomedArrowHeadSize(Integer HeadSize, const TPXChartAxis* Horizontal, const TPXChartAxis* Vertical);

class TPXArrowChart : public TPXChart {
  PX_CLASS(TPXArrowChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctArrow; }
  // The creation values, which form files compare with.
  static constexpr TArrowOptions DefaultArrowOptions =
      TArrowOptions::FromMask((1 << 1) | (1 << 2) | (1 << 4));
  static constexpr Integer DefaultArrowHeadSize = 5;

  TPXArrowChartValues* GetValues() const { return static_cast<TPXArrowChartValues*>(TPXChart::GetValues()); }
  TArrowOptions GetArrowOptions() const { return FArrowOptions; }
  // Option arCaption and the chart's coValueLabels always agree: each setter sets the other.
  virtual void SetArrowOptions(TArrowOptions Value);
  Integer GetArrowHeadSize() const { return FArrowHeadSize; }
  void SetArrowHeadSize(Integer Value);
  void SetOptions(TChartOptions Value) override;
  // ArrowOptions and ArrowHeadSize from another arrow chart, then the chart base's fields.
  void Assign(TPersistent* Source) override;
  // Every arrow is drawn whatever the zoom.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  // The chart's brush, pen and font; with a value, the pen in the value's (or selection)
  // colour and the brush in the pen's, so the head is filled in the line's colour.
  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXChart::SetCanvasResources;
  void CreatePreviewValues() override;

  // The head size drawn: ArrowHeadSize grown by the zoom of either axis.
  Integer ZoomedHeadSize() const;
  // The shadow (when the shadow pass runs) and the arrow of Value, mapped into ARect grown by
  // the value's Scale.
  virtual void DrawArrow(TCanvas* Canvas, const TRect& ARect, TPXArrowChartValue* Value);

  static void Publish(TPublisher<TPXArrowChart>& P);

 protected:
  explicit TPXArrowChart(TComponent* AOwner) : TPXChart(AOwner) {}
  // No shadow, pen scaled with the zoom, the creation arrow options and head size.
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

 private:
  // The arrow's two ends in pixels of R.
  void ArrowPoints(TPXArrowChartValue* Value, const TRect& R, TPoint& Start, TPoint& End);

  TArrowOptions FArrowOptions = DefaultArrowOptions;
  Integer FArrowHeadSize = DefaultArrowHeadSize;
};

}  // namespace px
