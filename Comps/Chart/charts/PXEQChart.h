// Equaliser bars: a bar per value index, made of Subdivisions segments over the fixed scale
// Min..Max, lit from Min up to the value, with colours stepping from MinColor towards the bar's
// colour, and a one-pixel peak mark at the value's High. Values carry the value (0) and its
// peak (1); raising the value lifts the peak, ResetHigh lets it fall back.
#pragma once

#include "Comps/Chart/charts/PXBarChart.h"

namespace px {

class TPXEQChartValues;

class TPXEQChartValue : public TPXBarChartValue {
  PX_CLASS(TPXEQChartValue, TPXBarChartValue)
 public:
  TPXEQChartValues* GetCollection() const;
  Double GetHigh() const { return GetValue(1); }
  void SetHigh(Double Value) { SetValue(1, Value); }
  // The peak falls to the current value.
  void ResetHigh() { SetValue(1, GetValue(0)); }

  static void Publish(TPublisher<TPXEQChartValue>& P);

 protected:
  // Two numbers outside a value collection.
  explicit TPXEQChartValue(TCollection* Collection);
  // Keeps High >= Value: a higher value lifts the peak, a peak below the value pulls the value
  // down (not while the chart is read from a form file, which holds both as they were).
  void ValueChanged(Integer Index) override;
};

using TPXEQChartValuesEnumerator = TPXTypedValuesEnumerator<TPXEQChartValue>;
// Declared for host code.
using TPXEQChartValueEvent = TEvent<void(TObject* Sender, TPXEQChartValue* Value)>;

class TPXEQChartValues : public TPXBarChartValues {
  PX_CLASS(TPXEQChartValues, TPXBarChartValues)
  PX_TYPED_CHART_VALUES(TPXEQChartValue, TPXEQChartValuesEnumerator)
 public:
  Integer GetValueDim() const { return FValueDim; }
  Integer GetHighDim() const { return FHighDim; }
  TPXEQChartValue* Add() { return Add(0.0, 0.0); }
  // Value and peak alike.
  TPXEQChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1) {
    return Add(Value, Value, Caption, Color);
  }
  // Both as given.
  TPXEQChartValue* Add(Double Value, Double High, const String& Caption = "", TColor Color = -1);
  // Every peak falls to its value.
  void ResetHigh();

  // The categories span the indexes, the values the chart's scale Min..Max.
  Double GetAxisMaximum(Integer Dim) override;
  Double GetAxisMinimum(Integer Dim) override;

 protected:
  TPXEQChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);

 private:
  Integer FHighDim = 1;
  Integer FValueDim = 0;
};

class TPXEQChart : public TPXCustomBarChart {
  PX_CLASS(TPXEQChart, TPXCustomBarChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctEQ; }
  TPXEQChartValues* GetValues() const { return static_cast<TPXEQChartValues*>(FValues.get()); }

  TEQChartStyle GetStyle() const { return FStyle; }
  void SetStyle(TEQChartStyle Value);
  Integer GetSubdivisions() const { return FSubdivisions; }
  // Below 1 stores 1.
  void SetSubdivisions(Integer Value);
  Integer GetSpacing() const { return FSpacing; }
  // Negative stores 0.
  void SetSpacing(Integer Value);
  Double GetMax() const { return FMax; }
  // Lowers Min to it when Min is above.
  void SetMax(Double Value);
  Double GetMin() const { return FMin; }
  // Raises Max to it when Max is below.
  void SetMin(Double Value);
  TColor GetMaxColor() const { return FMaxColor; }
  void SetMaxColor(TColor Value);
  TColor GetMinColor() const { return FMinColor; }
  void SetMinColor(TColor Value);
  TEQOptions GetEQOptions() const { return FEQOptions; }
  void SetEQOptions(TEQOptions Value);

  // The bar chart's rectangle; for single-segment bars cut to the lit segment.
  TRect GetBarRect(const TRect& ARect, TPXChartValue* Value, TPXCustomChart* PrevChart, Double HalfWidth,
                   Double Origin, Double Offset) override;
  using TPXCustomBarChart::GetBarRect;
  // The chart's brush, pen and font; a value's brush is its colour or MaxColor.
  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXCustomChart::SetCanvasResources;
  // One value in the chart's style after OnCustomDrawValue; R comes back holding the last
  // segment drawn.
  void DrawBar(TCanvas* Canvas, TRect& R, TRect& ARect, TPXChartValue* Value);
  using TPXCustomBarChart::DrawBar;
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawGlyph;
  void Assign(TPersistent* Source) override;
  // Seven numbers 0..99 from the run-time library's generator.
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXEQChart>& P);

 protected:
  explicit TPXEQChart(TComponent* AOwner) : TPXCustomBarChart(AOwner) {}
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  // The segments of one bar from Min up to Value; R's edges along the value axis are set per
  // segment.
  virtual void DrawEQBar(TCanvas* Canvas, TRect& R, TRect& ARect, Double Value, TColor Color, Single Opacity);
  // A one-pixel line across the bar at High.
  virtual void DrawHighMark(TCanvas* Canvas, const TRect& R, const TRect& ARect, Double High);
  // Whether the scale has room: Max = Min lights nothing.
  bool HasScale() const { return FMax != FMin; }

  TEQChartStyle FStyle = TEQChartStyle::eqSegmented;
  Integer FSubdivisions = 20;
  Integer FSpacing = 10;
  Double FMax = 100;
  Double FMin = 0;
  TColor FMaxColor = 0x00FF00;
  TColor FMinColor = 0x0000FF;
  TEQOptions FEQOptions{TEQOption::eoColorSteps, TEQOption::eoPeakMark};
};

}  // namespace px
