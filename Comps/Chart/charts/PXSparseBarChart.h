// Sparse bars: bars at explicit X positions (dimension 0) with their number in dimension 1. The
// collection stays sorted by X and keeps, per dimension, the smallest positive gap between
// neighbours (`FDiff`); a bar is BarSizePct percent of the smallest X gap wide, so bars never
// overlap however unevenly they stand. No positive gap (fewer than two values, or all at one X)
// counts as a gap of 0, and the bars are then drawn one X unit wide at BarSizePct.
#pragma once

#include "Comps/Chart/charts/PXBarChart.h"

namespace px {

class TPXSparseBarChartValues;
class TPXCustomSparseBarChart;

class TPXSparseBarChartValue : public TPXBarChartValue {
  PX_CLASS(TPXSparseBarChartValue, TPXBarChartValue)
 public:
  TPXSparseBarChartValues* GetCollection() const;
  Double GetX() const { return GetValue(0); }
  void SetX(Double Value) { SetValue(0, Value); }
  TDateTime GetXAsDateTime() const { return GetValue(0); }
  void SetXAsDateTime(TDateTime Value) { SetValue(0, Value); }
  TDateTime GetYAsDateTime() const { return GetValue(1); }
  void SetYAsDateTime(TDateTime Value) { SetValue(1, Value); }
  // The collection's default dimension (1 without a collection).
  Double GetDefValue() const override;
  void SetDefValue(Double Value) override;

  static void Publish(TPublisher<TPXSparseBarChartValue>& P);

 protected:
  // Two numbers outside a value collection.
  explicit TPXSparseBarChartValue(TCollection* Collection);
};

using TPXSparseBarChartValuesEnumerator = TPXTypedValuesEnumerator<TPXSparseBarChartValue>;

class TPXSparseBarChartValues : public TPXBarChartValues {
  PX_CLASS(TPXSparseBarChartValues, TPXBarChartValues)
  PX_TYPED_CHART_VALUES(TPXSparseBarChartValue, TPXSparseBarChartValuesEnumerator)
 public:
  TXYSet GetDateTimeAxes() const { return TXYSet::FromMask(TPXChartValues::GetDateTimeAxes().Mask() & 3); }
  void SetDateTimeAxes(TXYSet Value);

  TPXSparseBarChartValue* Add() { return Add(0.0, "", -1); }
  // At X = the largest X plus 1 (1 for an empty collection).
  TPXSparseBarChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1);
  TPXSparseBarChartValue* Add(Double X, Double Value, const String& Caption = "", TColor Color = -1);

  // The smallest positive gap between neighbours in dimension Dim, from current statistics.
  Double GetDiff(Integer Dim);
  // Numbers along the value axis (with the base; 0..100 stacked to 100 percent), X along the
  // category axis with half a bar beyond the outer values.
  Double GetAxisMaximum(Integer Dim) override;
  Double GetAxisMinimum(Integer Dim) override;

  static void Publish(TPublisher<TPXSparseBarChartValues>& P);

 protected:
  TPXSparseBarChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void CalculateMetaData() override;
  // An append at the end folds its one new gap in; a value placed between others changes two
  // gaps and removes one, so the statistics are rebuilt on the next read.
  void FoldMetaData(TPXChartValue* Value) override;
  // The smallest gap between neighbours cannot lose a value: rebuilt after each removal.
  bool KeepsWindowStatistics() const override { return false; }
  // Value I and the value before it: their gap per dimension.
  void FoldGap(Integer I);
  TPXCustomBarChart* BarOwner() const { return dynamic_cast<TPXCustomBarChart*>(Owner()); }
  // Dimension of Dim as the values hold it: horizontal bars swap X and the number.
  Integer ValueDimension(Integer Dim) const;

  std::vector<Double> FDiff;
};

class TPXCustomSparseBarChart : public TPXCustomBarChart {
  PX_CLASS(TPXCustomSparseBarChart, TPXCustomBarChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctSparseBar; }
  TPXSparseBarChartValues* GetValues() const { return static_cast<TPXSparseBarChartValues*>(FValues.get()); }

  // A zoomed window is narrowed (by binary search) only while the values are sorted
  // ascending by X; one value before and one after the visible X range are drawn too.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  void CreatePreviewValues() override;

 protected:
  explicit TPXCustomSparseBarChart(TComponent* AOwner) : TPXCustomBarChart(AOwner) {}
  TPXChartValues* CreateChartValues() override;
  // The smallest X gap (1 when there is none).
  Double CategoryUnit() override;
  Double CategoryOf(TPXChartValue* Value) override { return Value->GetValue(0); }
  // The bars stand at their X, not at their index.
  bool BarsPlainByIndex() override { return false; }
  Integer StackDimension() const override { return 1; }
  // The caption of the last value whose X is not past Value; the walk stays inside the values.
  String CategoryCaption(Integer& Index, Double Value) override;
};

class TPXSparseBarChart : public TPXCustomSparseBarChart {
  PX_CLASS(TPXSparseBarChart, TPXCustomSparseBarChart)
 public:
  static void Publish(TPublisher<TPXSparseBarChart>& P);

 protected:
  explicit TPXSparseBarChart(TComponent* AOwner) : TPXCustomSparseBarChart(AOwner) {}
};

}  // namespace px
