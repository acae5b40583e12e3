// The donut chart unit: ring charts built on the pie chart.
//
// TPXDonutChart is a pie chart with a hole (inner radius 0.6). TPXDonutChartEx gives every slice
// its own start angle, sweep and ring radii (fractions of the chart's outer radius), so slices
// can be placed freely on concentric rings; its sweep-only Add continues the last ring and starts
// a new, smaller one when the slice would not fit.
#pragma once

#include <span>

#include "Comps/Chart/charts/PXPieCharts.h"

namespace px {

class TPXDonutChart : public TPXPieChart {
  PX_CLASS(TPXDonutChart, TPXPieChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctDonut; }
  static void Publish(TPublisher<TPXDonutChart>& P);

 protected:
  explicit TPXDonutChart(TComponent* AOwner) : TPXPieChart(AOwner) {}
  // The pie chart's, then an inner radius of 0.6.
  void InitializeChart() override;
};

class TPXDonutChartExValues;

// Dimensions: 0 StartAngle, 1 SweepAngle, 2 InnerRadius, 3 OuterRadius (degrees and fractions of
// the chart's outer radius). A value keeps four numbers in any collection.
class TPXDonutChartExValue : public TPXPieChartValue {
  PX_CLASS(TPXDonutChartExValue, TPXPieChartValue)
 public:
  static constexpr Double DefaultInnerRadius = 0.8;
  static constexpr Double DefaultOuterRadius = 1.0;

  TPXDonutChartExValues* GetCollection() const;
  Double GetStartAngle() const { return GetValue(0); }
  void SetStartAngle(Double Value) { SetValue(0, Value); }
  Double GetSweepAngle() const { return GetValue(1); }
  // Kept in [0, 360]; NaN changes nothing.
  void SetSweepAngle(Double Value);
  Double GetInnerRadius() const { return GetValue(2); }
  // Kept in [0, OuterRadius]; NaN changes nothing.
  void SetInnerRadius(Double Value);
  Double GetOuterRadius() const { return GetValue(3); }
  // Kept in [InnerRadius, 1]; NaN changes nothing.
  void SetOuterRadius(Double Value);

  // StartAngle to StartAngle + SweepAngle.
  void GetDegrees(Double& StartDegrees, Double& EndDegrees) const override;

  static void Publish(TPublisher<TPXDonutChartExValue>& P);

 protected:
  explicit TPXDonutChartExValue(TCollection* Collection);
};

using TPXDonutChartExValuesEnumerator = TPXTypedValuesEnumerator<TPXDonutChartExValue>;
using TPXDonutChartExValueEvent = TEvent<void(TObject* Sender, TPXDonutChartExValue* Value)>;

class TPXDonutChartExValues : public TPXPieChartValues {
  PX_CLASS(TPXDonutChartExValues, TPXPieChartValues)
  PX_TYPED_CHART_VALUES(TPXDonutChartExValue, TPXDonutChartExValuesEnumerator)
 public:
  // A value whose start angle is the current count.
  TPXDonutChartExValue* Add() { return static_cast<TPXDonutChartExValue*>(TPXPieChartValues::Add()); }
  // Continues the last value's ring where it ends; when the slice would run past the end of that
  // turn, or the ring is exactly full, starts a new ring at 0 with both radii 0.2 smaller
  // (never below 0). The sweep is clamped as SetSweepAngle does.
  TPXDonutChartExValue* Add(Double SweepAngle, const String& Caption = "", TColor Color = -1);
  // The four numbers, clamped as the setters do (sweep, then inner radius, then outer radius).
  TPXDonutChartExValue* Add(Double StartAngle, Double SweepAngle, Double InnerRadius, Double OuterRadius,
                            const String& Caption = "", TColor Color = -1);

 protected:
  // Four dimensions, the start angle the default one.
  TPXDonutChartExValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
};

class TPXDonutChartEx : public TPXDonutChart {
  PX_CLASS(TPXDonutChartEx, TPXDonutChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctDonutEx; }
  TPXDonutChartExValues* GetValues() const { return static_cast<TPXDonutChartExValues*>(TPXChart::GetValues()); }

  // Each slice's own angles; nothing is accumulated.
  void NextSliceDegrees(TPXPieChartValue* Value, Double Total, Double& StartDegrees,
                        Double& EndDegrees) const override;
  // The value's radii times the chart's outer radius.
  void GetRadius(TPXPieChartValue* Value, Single& InnerRadius, Single& OuterRadius) const override;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXDonutChartEx>& P);

 protected:
  explicit TPXDonutChartEx(TComponent* AOwner) : TPXDonutChart(AOwner) {}
  TPXChartValues* CreateChartValues() override;
};

// The unit's chart classes in the order the initialisation registers them.
std::span<const TPXCustomChartClass> PXDonutChartsClasses();

// Registers the two donut charts once; further calls only count, finalisation counts back.
void InitializePXDonutCharts();
void FinalizePXDonutCharts();

}  // namespace px
