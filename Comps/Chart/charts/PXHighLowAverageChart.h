// High-low-average spans: a sparse bar chart whose values carry X (0), Average (1), High (2) and
// Low (3). Each value is drawn at its X as a bar or a line from Low to High with its average
// marked on it; there is no stacking and no origin, and the value axis spans the lowest Low to
// the highest High.
#pragma once

#include "Comps/Chart/charts/PXSparseBarChart.h"

namespace px {

class TPXHighLowAverageChartValues;

class TPXHighLowAverageChartValue : public TPXSparseBarChartValue {
  PX_CLASS(TPXHighLowAverageChartValue, TPXSparseBarChartValue)
 public:
  TPXHighLowAverageChartValues* GetCollection() const;
  Double GetAverage() const { return GetValue(1); }
  Double GetHigh() const { return GetValue(2); }
  Double GetLow() const { return GetValue(3); }
  // Each keeps Low <= Average <= High by pushing the other numbers, marks the statistics stale
  // and reports once. While the chart is read from a form file they store the number only, so
  // a value reads back as it was written.
  void SetAverage(Double Value);
  void SetHigh(Double Value);
  void SetLow(Double Value);

  static void Publish(TPublisher<TPXHighLowAverageChartValue>& P);

 protected:
  // Four numbers outside a value collection.
  explicit TPXHighLowAverageChartValue(TCollection* Collection);
  // True while the owner chart is read from a form file.
  bool Reading() const;
};

using TPXHighLowAverageChartValuesEnumerator = TPXTypedValuesEnumerator<TPXHighLowAverageChartValue>;

class TPXHighLowAverageChartValues : public TPXSparseBarChartValues {
  PX_CLASS(TPXHighLowAverageChartValues, TPXSparseBarChartValues)
  PX_TYPED_CHART_VALUES(TPXHighLowAverageChartValue, TPXHighLowAverageChartValuesEnumerator)
 public:
  TPXHighLowAverageChartValue* Add() { return Add(0.0, "", -1); }
  // (largest X + 1, or 1; Average, Average, Average).
  TPXHighLowAverageChartValue* Add(Double Average, const String& Caption = "", TColor Color = -1);
  // Average halfway between Low and High.
  TPXHighLowAverageChartValue* Add(Double X, Double High, Double Low, const String& Caption = "", TColor Color = -1);
  // High and Low widened to the average.
  TPXHighLowAverageChartValue* Add(Double X, Double Average, Double High, Double Low, const String& Caption = "",
                                   TColor Color = -1);

  // The minimum and maximum of dimension 1 span the lowest Low and the highest High.
  Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const override;
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;
  // X with half a bar beyond the outer values, the spans without origin; grouping changes
  // nothing (the spans do not stack).
  Double GetAxisMaximum(Integer Dim) override;
  Double GetAxisMinimum(Integer Dim) override;

 protected:
  TPXHighLowAverageChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;
};

class TPXHighLowAverageChart : public TPXCustomSparseBarChart {
  PX_CLASS(TPXHighLowAverageChart, TPXCustomSparseBarChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctHighLowAverage; }
  TPXHighLowAverageChartValues* GetValues() const {
    return static_cast<TPXHighLowAverageChartValues*>(FValues.get());
  }

  THighLowAverageStyle GetStyle() const { return FStyle; }
  void SetStyle(THighLowAverageStyle Value);
  Integer GetAverageLinePct() const { return FAverageLinePct; }
  // Below 1 stores 1.
  void SetAverageLinePct(Integer Value);

  // X +- HalfWidth across, Low..High along the value axis; no stacking, no origin.
  TRect GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart, Double HalfWidth,
                   Double Origin, Double Offset) override;
  using TPXCustomBarChart::GetBarRect;
  bool IsVoidBar(TPXChartValue* Value) override;
  // One value in the chart's style.
  virtual void DrawHLABar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow);
  // The average mark on the span ARect in the given high-low-average style.
  virtual void DrawAverageLine(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value,
                               THighLowAverageStyle Style, bool Shadow);

  void Assign(TPersistent* Source) override;
  bool WantsCaptions(TPXChartAxis* Axis) override;
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawGlyph;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXHighLowAverageChart>& P);

 protected:
  explicit TPXHighLowAverageChart(TComponent* AOwner) : TPXCustomSparseBarChart(AOwner) {}
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  void DrawValue(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) override;
  // Lines and marks go beside the bar.
  bool IsPlainBar(TPXChartValue* Value) override {
    (void)Value;
    return false;
  }

  THighLowAverageStyle FStyle = THighLowAverageStyle::hlBar;
  Integer FAverageLinePct = 30;
};

}  // namespace px
