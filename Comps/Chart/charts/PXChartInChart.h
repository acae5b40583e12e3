// The chart-in-chart: a shape chart whose values each carry a chart of their own, the
// sub-chart, drawn inside the value's shape against a pair of axes the chart-in-chart owns and
// lends to each sub-chart in turn. Small shapes get simpler sub-charts: below LabelThreshold
// pixels the labels and axis titles go, below AxisThreshold the axes. Each value's label may
// stand in one of the eight boxes around the shape, or on it.
//
// Ownership: a sub-chart with an owner component (placed on a form) belongs to it, and the value
// only hooks it; a sub-chart without one (made through SubChartType, an Add that takes a class,
// or cloned from such a chart) belongs to the value, which frees it when it lets it go. The chart
// holding a value hears of the destruction of every sub-chart its values hold.
#pragma once

#include <memory>

#include "Comps/Chart/charts/PXShapeCharts.h"
#include "Comps/Chart/panel/PXChartAxis.h"

namespace px {

class TPXChartInChart;
class TPXChartInChartValues;

// Lets a host set a sub-chart axis's range: Handled keeps the sub-chart from recomputing it.
using TPXChartAxisUpdateEvent = TEvent<void(TObject* Sender, TPXChartAxis* Axis, bool& Handled)>;

class TPXChartInChartValue : public TPXShapeChartValue {
  PX_CLASS(TPXChartInChartValue, TPXShapeChartValue)
 public:
  TPXChartInChartValues* GetCollection() const;
  // The chart-in-chart holding the value (nil outside one).
  TPXChartInChart* Chart() const;

  TPXCustomChart* GetSubChart() const { return FSubChart; }
  // Lets the current sub-chart go (an owned one is freed, a hooked one unhooked with its own
  // OnChange put back) and takes Value. Raises EPXChartException for the chart holding the value
  // or a chart-in-chart that draws it, and for an unowned chart another value already holds.
  void SetSubChart(TPXCustomChart* Value);
  TPXChartType GetSubChartType() const { return FSubChartType; }
  // A new unowned chart of the registered class of Value (none for 0 or an unknown code).
  void SetSubChartType(TPXChartType Value);
  T2DTextAlignment GetTextBoxAlignment() const { return FTextBoxAlignment; }
  void SetTextBoxAlignment(T2DTextAlignment Value);

  // From another chart-in-chart value: the text box alignment and a clone of its sub-chart;
  // then the shape value's fields.
  void Assign(TPersistent* Source) override;
  // Moving to another collection moves the free notification to the chart holding it.
  void SetCollection(TCollection* Value) override;

  static void Publish(TPublisher<TPXChartInChartValue>& P);

 protected:
  explicit TPXChartInChartValue(TCollection* Collection) : TPXShapeChartValue(Collection) {}
  void BeforeDestruction() override;

 private:
  friend class TPXChartInChart;
  // The sub-chart is being destroyed: forget it without touching it.
  void DropSubChart();
  void Hook();
  void Unhook();

  TPXCustomChart* FSubChart = nullptr;
  bool FOwnsSubChart = false;
  TNotifyEvent FHostOnChange;  // the sub-chart's own handler while it is hooked
  TPXChartType FSubChartType = TPXChartType::ctBase;
  T2DTextAlignment FTextBoxAlignment = T2DTextAlignment::txBottomCenter;
};

using TPXChartInChartValuesEnumerator = TPXTypedValuesEnumerator<TPXChartInChartValue>;

class TPXChartInChartValues : public TPXShapeChartValues {
  PX_CLASS(TPXChartInChartValues, TPXShapeChartValues)
  PX_TYPED_CHART_VALUES(TPXChartInChartValue, TPXChartInChartValuesEnumerator)
 public:
  TPXChartInChartValue* Add() { return static_cast<TPXChartInChartValue*>(TPXShapeChartValues::Add()); }
  TPXChartInChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                            Integer ImageIndex = -1) {
    return static_cast<TPXChartInChartValue*>(TPXShapeChartValues::Add(X, Y, Caption, Color, ImageIndex));
  }
  TPXChartInChartValue* Add(const TRectF& ARect, TPXShapeStyle Style, const String& Caption = "",
                            TColor Color = -1, Integer ImageIndex = -1) {
    return static_cast<TPXChartInChartValue*>(TPXShapeChartValues::Add(ARect, Style, Caption, Color, ImageIndex));
  }
  // The shape Adds, then the given chart (hooked) as sub-chart.
  TPXChartInChartValue* Add(TPXCustomChart* Chart, Double Value, const String& Caption = "", TColor Color = -1,
                            Integer ImageIndex = -1);
  TPXChartInChartValue* Add(TPXCustomChart* Chart, Double X, Double Y, const String& Caption = "",
                            TColor Color = -1, Integer ImageIndex = -1);
  TPXChartInChartValue* Add(TPXCustomChart* Chart, const TRectF& ARect, TPXShapeStyle Style,
                            const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1);
  // The shape Adds, then a new unowned chart of ChartClass as sub-chart.
  TPXChartInChartValue* Add(TPXCustomChartClass ChartClass, Double Value, const String& Caption = "",
                            TColor Color = -1, Integer ImageIndex = -1);
  TPXChartInChartValue* Add(TPXCustomChartClass ChartClass, Double X, Double Y, const String& Caption = "",
                            TColor Color = -1, Integer ImageIndex = -1);
  TPXChartInChartValue* Add(TPXCustomChartClass ChartClass, const TRectF& ARect, TPXShapeStyle Style,
                            const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1);

 protected:
  TPXChartInChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
      : TPXShapeChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXChartInChartValue::StaticClass())) {}

 private:
  // Adds a value in an update bracket and gives it Sub (freed when the value refuses it).
  template <class F>
  TPXChartInChartValue* AddWith(TPXCustomChart* Sub, bool Owned, F AddShape);
};

// A chart-in-chart value event for host code.
using TPXChartInChartValueEvent = TEvent<void(TObject* Sender, TPXChartInChartValue* Value)>;

class TPXChartInChart : public TPXCustomShapeChart {
  PX_CLASS(TPXChartInChart, TPXCustomShapeChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctChartInChart; }

  TPXChartInChartValues* GetValues() const {
    return static_cast<TPXChartInChartValues*>(TPXChart::GetValues());
  }
  TPXChartAxis* GetSubChartHorizontalAxis() const { return FSubChartHorizontalAxis.get(); }
  TPXChartAxis* GetSubChartVerticalAxis() const { return FSubChartVerticalAxis.get(); }
  // Copy the given axis's settings into the owned one.
  void SetSubChartHorizontalAxis(TPXChartAxis* Value) { FSubChartHorizontalAxis->Assign(Value); }
  void SetSubChartVerticalAxis(TPXChartAxis* Value) { FSubChartVerticalAxis->Assign(Value); }
  Integer GetLabelThreshold() const { return FLabelThreshold; }
  // Negative stores 0.
  void SetLabelThreshold(Integer Value);
  Integer GetAxisThreshold() const { return FAxisThreshold; }
  void SetAxisThreshold(Integer Value);

  // Raises OnUpdateAxis; true when the host has set the axis's range.
  virtual bool UpdateAxis(TPXChartAxis* Axis);
  // Whether Chart draws this chart: it is this chart, or a chart-in-chart one of whose values'
  // sub-charts draws it.
  bool IsDrawnBy(const TPXCustomChart* Chart) const;

  // The shape chart's drawing of a value, then its sub-chart inside the shape and its label in
  // the value's text box.
  void DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value) override;
  // A value with a sub-chart shows the sub-chart's glyph.
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomShapeChart::DrawGlyph;
  void Assign(TPersistent* Source) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreatePreviewValues() override;
  // The default shape's alignment and style and the axes' title angles as created.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  TPXChartAxisUpdateEvent OnUpdateAxis;

  static void Publish(TPublisher<TPXChartInChart>& P);

 protected:
  explicit TPXChartInChart(TComponent* AOwner) : TPXCustomShapeChart(AOwner) {}
  void InitializeChart() override;
  void BeforeDestruction() override;
  TPXChartValues* CreateChartValues() override;
  TPXCustomChartPointInfo* CreatePointsInfo() override;

 private:
  TPXChartAxis* CreateAxis(TPXChartAxisLocation Location);
  // The sub-chart drawn in R with the lent axes, thresholds applied; everything put back.
  void DrawSubChart(TCanvas* Canvas, const TRect& R, TPXCustomChart* Sub);

  std::unique_ptr<TPXChartAxis> FSubChartVerticalAxis;
  std::unique_ptr<TPXChartAxis> FSubChartHorizontalAxis;
  Integer FLabelThreshold = 100;
  Integer FAxisThreshold = 150;
  bool FDrawing = false;  // inside DrawShape: a sub-chart that draws this chart again draws nothing
};

}  // namespace px
