// The bubble chart unit: values at (X, Y) drawn as shapes whose size follows a third number,
// scaled between MinBubbleSize and MaxBubbleSize (fractions of the smaller axis range), linearly
// (the size is a diameter) or by square root (the size is an area). The values stay sorted by
// size, largest first, so small bubbles are drawn over large ones; every value is drawn and hit
// whatever the zoom, since the order says nothing about X. The unit's initialisation registers
// TPXBubbleChart.
#pragma once

#include <span>

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Platform/Vcl/ImgList.h"

namespace px {

class TPXBubbleChartValues;
class TPXBubbleChart;

// The radius of a circle of the given area.
Double Radius(Double Area);

class TPXBubbleChartValue : public TPX2DImageChartValue {
  PX_CLASS(TPXBubbleChartValue, TPX2DImageChartValue)
 public:
  TPXBubbleChartValues* GetCollection() const;
  Double GetSize() const { return GetValue(2); }
  void SetSize(Double Value) { SetValue(2, Value); }
  // The collection's default dimension (the size; 2 without a collection).
  Double GetDefValue() const override;
  void SetDefValue(Double Value) override;
  // Radius of the size taken as an area (size option 1), else half the size.
  Double GetRadius() const;
  // Hit when SelRect meets the bubble's square in axis units.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPX2DImageChartValue::Selectable;

  static void Publish(TPublisher<TPXBubbleChartValue>& P);

 protected:
  // Three numbers outside a value collection.
  explicit TPXBubbleChartValue(TCollection* Collection);
};

using TPXBubbleChartValuesEnumerator = TPXTypedValuesEnumerator<TPXBubbleChartValue>;

class TPXBubbleChartValues : public TPX2DImageChartValues {
  PX_CLASS(TPXBubbleChartValues, TPX2DImageChartValues)
  PX_TYPED_CHART_VALUES(TPXBubbleChartValue, TPXBubbleChartValuesEnumerator)
 public:
  Integer GetSizeDim() const { return FSizeDim; }
  TSizeOption GetSizeOption() const { return FSizeOption; }
  void SetSizeOption(TSizeOption Value);
  TPXBubbleChart* GetOwner() const;

  using TPX2DImageChartValues::Add;
  // Size 0 one past the largest X.
  TPXBubbleChartValue* Add() { return static_cast<TPXBubbleChartValue*>(TPX2DImageChartValues::Add()); }
  TPXBubbleChartValue* Add(Double X, Double Y, Double Size, const String& Caption = "", TColor Color = -1,
                           Integer ImageIndex = -1);

  // The size every value counts with: its magnitude, or 0 for a negative size that the chart
  // hides.
  Double CountedSize(TPXChartValue* Value) const;
  Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const override;
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;
  void Assign(TPersistent* Source) override;

  static void Publish(TPublisher<TPXBubbleChartValues>& P);

 protected:
  TPXBubbleChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;
  // X and Y extents padded by half the largest bubble, so edge bubbles are not cut.
  void CalculateMetaData() override;
  // The padding depends on the spans: taken off, the value folded in, put back.
  void FoldMetaData(TPXChartValue* Value) override;
  // Padded extremes and summed sizes: rebuilt after each removal.
  bool KeepsWindowStatistics() const override { return false; }
  // The unpadded largest X: a one-number Add goes one past the values, not past the padding.
  Double GetLargestX() override;

 private:
  void Pad();
  void Unpad();
  TSizeOption FSizeOption = TSizeOption::szArea;
  Integer FSizeDim = 2;
  Double FRawMin[2] = {0, 0};
  Double FRawMax[2] = {0, 0};
};

using TPXBubbleChartValueDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect,
                                                 TPXBubbleChartValue* Value, bool& DefaultDraw)>;
// Declared for host code.
using TPXBubbleChartValueEvent = TEvent<void(TObject* Sender, TPXBubbleChartValue* Value)>;

class TPXBubbleChart : public TPXChart {
  PX_CLASS(TPXBubbleChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctBubble; }
  TPXBubbleChartValues* GetValues() const { return static_cast<TPXBubbleChartValues*>(FValues.get()); }

  T2DTextAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(T2DTextAlignment Value);
  TColor GetNegativeSizeColor() const { return FNegativeSizeColor; }
  void SetNegativeSizeColor(TColor Value);
  bool GetNegativeSizeVisible() const { return FNegativeSizeVisible; }
  // Also changes the size statistics, which are marked stale.
  void SetNegativeSizeVisible(bool Value);
  TPXShapeStyle GetStyle() const { return FStyle; }
  void SetStyle(TPXShapeStyle Value);
  Single GetMinBubbleSize() const { return FMinBubbleSize; }
  // 0.01 .. MaxBubbleSize; while the chart is read only 0.01 .. 10 (Loaded puts Min <= Max).
  void SetMinBubbleSize(Single Value);
  Single GetMaxBubbleSize() const { return FMaxBubbleSize; }
  // MinBubbleSize .. 10, and the padding of the axes follows; while read only 0.01 .. 10.
  void SetMaxBubbleSize(Single Value);
  TCustomImageList* GetImageList() const { return FImageList; }
  void SetImageList(TCustomImageList* Value);
  TSizeOption GetSizeOption() const { return GetValues()->GetSizeOption(); }
  void SetSizeOption(TSizeOption Value) { GetValues()->SetSizeOption(Value); }

  // The radius of a value's bubble in axis units, as drawn.
  Double BubbleRadius(TPXBubbleChartValue* Value);
  virtual void DrawBubble(TCanvas* Canvas, const TRect& ARect, TPXBubbleChartValue* Value);
  // The value's label in its bubble, placed by Alignment and widened to the text.
  void DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawLabel;
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawGlyph;
  // Every value, whatever the zoom.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXBubbleChart>& P);

  TPXBubbleChartValueDrawEvent OnCustomDrawValue;

 protected:
  explicit TPXBubbleChart(TComponent* AOwner) : TPXChart(AOwner) {}
  void InitializeChart() override;
  void BeforeDestruction() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

 private:
  // The per-paint scale of the radii: the counted sizes' range and the radii's bounds.
  struct TScale {
    Double MinS, MaxS, Lo, Hi;
  };
  TScale RadiusScale();
  Double RadiusOf(TPXBubbleChartValue* Value, const TScale& S) const;
  bool Reading() const;

  TColor FNegativeSizeColor = 0xFFFFFF;
  bool FNegativeSizeVisible = false;
  T2DTextAlignment FAlignment = T2DTextAlignment::txCenter;
  TPXShapeStyle FStyle = TPXShapeStyle::ssEllipse;
  Single FMinBubbleSize = 0.05f;
  Single FMaxBubbleSize = 0.25f;
  TCustomImageList* FImageList = nullptr;
};

// The unit's chart classes in registration order.
std::span<const TPXCustomChartClass> PXBubbleChartsClasses();
// Registers TPXBubbleChart once; finalisation counts back without unregistering.
void InitializePXBubbleCharts();
void FinalizePXBubbleCharts();

}  // namespace px
