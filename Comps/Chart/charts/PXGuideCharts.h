// The guide chart: reference lines across the plot. Each value is a point (X, Y) in axis units
// drawing a horizontal line through Y, a vertical line through X, or both, in the chart's pen
// (dash-dot by default), with an optional label beside the point. Guides are hit along their
// whole length; hovering one shows a splitter or cross cursor for its orientation.
#pragma once

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TPXGuideChartValues;

class TPXGuideChartValue : public TPX2DChartValue {
  PX_CLASS(TPXGuideChartValue, TPX2DChartValue)
 public:
  // What SelectGuide reports: no hit, or a hit on a guide of that orientation set.
  static constexpr Byte GuideMissed = 0, GuideHorizontal = 1, GuideVertical = 2, GuideBoth = 3;

  TPXGuideChartValues* GetCollection() const;
  TLineOrientations GetOrientation() const { return FOrientation; }
  void SetOrientation(TLineOrientations Value);
  // Whether P lies in R (axis units; a rectangle without width or height is widened by 0.1 on
  // both sides), reported as Orientation's code.
  static Byte SelectGuide(TPointF P, TLineOrientations Orientation, const TRectF& R);
  // Whether one of the value's own lines meets R, reported as its orientation's code.
  Byte SelectGuide(TPointF P, const TRectF& R) const;
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPX2DChartValue::Selectable;
  void Assign(TPersistent* Source) override;

  static void Publish(TPublisher<TPXGuideChartValue>& P);

 protected:
  explicit TPXGuideChartValue(TCollection* Collection) : TPX2DChartValue(Collection) {}

 private:
  TLineOrientations FOrientation{TLineOrientation::loHorizontal};
};

using TPXGuideChartValuesEnumerator = TPXTypedValuesEnumerator<TPXGuideChartValue>;
using TPXGuideChartValueEvent = TEvent<void(TObject* Sender, TPXGuideChartValue* Value)>;

class TPXGuideChartValues : public TPX2DChartValues {
  PX_CLASS(TPXGuideChartValues, TPX2DChartValues)
  PX_TYPED_CHART_VALUES(TPXGuideChartValue, TPXGuideChartValuesEnumerator)
 public:
  TPXGuideChartValue* Add() { return static_cast<TPXGuideChartValue*>(TPX2DChartValues::Add()); }
  // One past the largest X at Y = Value; both Adds set the orientation in the same bracket.
  TPXGuideChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1,
                          TLineOrientations Orientation = {TLineOrientation::loHorizontal});
  TPXGuideChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                          TLineOrientations Orientation = {TLineOrientation::loHorizontal});

 protected:
  TPXGuideChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
      : TPX2DChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXGuideChartValue::StaticClass())) {}
};

// The guide chart's brush and pen: streamed against the styles the chart gives them.
class TPXGuideChartBrush : public TBrush {
  PX_CLASS(TPXGuideChartBrush, TBrush)
 public:
  static void Publish(TPublisher<TPXGuideChartBrush>& P);

 protected:
  TPXGuideChartBrush() = default;
};

class TPXGuideChartPen : public TPen {
  PX_CLASS(TPXGuideChartPen, TPen)
 public:
  static void Publish(TPublisher<TPXGuideChartPen>& P);

 protected:
  TPXGuideChartPen() = default;
};

class TPXGuideChart : public TPXChart {
  PX_CLASS(TPXGuideChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctGuide; }

  TPXGuideChartValues* GetValues() const { return static_cast<TPXGuideChartValues*>(TPXChart::GetValues()); }
  // Every guide is drawn whatever the zoom.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  // The cursor of the last visible guide under the pointer: a cross for both orientations, a
  // vertical splitter for a horizontal guide, a horizontal one for a vertical guide.
  void MouseHover(const TRect& ARect) override;
  void CreatePreviewValues() override;
  // A line across ARect at pixel Y (horizontal) or X (vertical) in the canvas pen, blended by
  // Opacity.
  virtual void DrawGuide(TCanvas* Canvas, const TRect& ARect, Integer X, Integer Y, TLineOrientation Orientation,
                         Single Opacity);

  static void Publish(TPublisher<TPXGuideChart>& P);

 protected:
  explicit TPXGuideChart(TComponent* AOwner) : TPXChart(AOwner) {}
  // Pen scaled with the zoom, a dash-dot pen one pixel wide and a clear brush.
  void InitializeChart() override;
  TBrush* CreateBrush() override;
  TPen* CreatePen() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
};

}  // namespace px
