// Candles: a high-low-average chart whose values add Close (4) and Open (5). A candle's body runs
// between Open and Close in the up look (UpShape) when Close is above Open and in the down look
// otherwise (Close = Open falls); wicks, caps or ticks mark High and Low by style, and styles 4..7
// draw the average mark behind the candle.
#pragma once

#include "Comps/Chart/charts/PXHighLowAverageChart.h"

namespace px {

class TPXCandleStickChartValues;

class TPXCandleStickChartValue : public TPXHighLowAverageChartValue {
  PX_CLASS(TPXCandleStickChartValue, TPXHighLowAverageChartValue)
 public:
  TPXCandleStickChartValues* GetCollection() const;
  Double GetClose() const { return GetValue(4); }
  Double GetOpen() const { return GetValue(5); }
  // Each widens High and Low to the new price (never narrows them), marks the statistics stale
  // and reports once; while read from a form file they store the price only.
  void SetClose(Double Value);
  void SetOpen(Double Value);
  // Close above Open.
  bool IsRising() const { return GetClose() > GetOpen(); }

  static void Publish(TPublisher<TPXCandleStickChartValue>& P);

 protected:
  // Six numbers outside a value collection.
  explicit TPXCandleStickChartValue(TCollection* Collection);

 private:
  void SetPrice(Integer Dim, Double Value);
};

using TPXCandleStickChartValuesEnumerator = TPXTypedValuesEnumerator<TPXCandleStickChartValue>;

class TPXCandleStickChartValues : public TPXHighLowAverageChartValues {
  PX_CLASS(TPXCandleStickChartValues, TPXHighLowAverageChartValues)
  PX_TYPED_CHART_VALUES(TPXCandleStickChartValue, TPXCandleStickChartValuesEnumerator)
 public:
  TPXCandleStickChartValue* Add() { return Add(0.0, "", -1); }
  // At the next X. On an empty collection every price is Close; otherwise as the four-price
  // Add with High = Low = Close (the open is the last close, High and Low widen to it).
  TPXCandleStickChartValue* Add(Double Close, const String& Caption = "", TColor Color = -1);
  // Open = the last value's close (Close on an empty collection).
  TPXCandleStickChartValue* Add(Double X, Double Close, Double High, Double Low, const String& Caption = "",
                                TColor Color = -1);
  // Average halfway between Low and High.
  TPXCandleStickChartValue* Add(Double X, Double Open, Double Close, Double High, Double Low,
                                const String& Caption = "", TColor Color = -1);
  // High and Low widened to Open and Close; Average as given.
  TPXCandleStickChartValue* Add(Double X, Double Open, Double Close, Double High, Double Low, Double Average,
                                const String& Caption = "", TColor Color = -1);

 protected:
  TPXCandleStickChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
};

// The look of rising or of falling candles: brush, pen and the body's bar style.
class TPXCandleStickGraphic : public TPXChartGraphicArea {
  PX_CLASS(TPXCandleStickGraphic, TPXChartGraphicArea)
 public:
  TBarChartStyle GetStyle() const { return FStyle; }
  void SetStyle(TBarChartStyle Value);
  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TPXCandleStickGraphic>& P);

 protected:
  TPXCandleStickGraphic() = default;
  void Initialize() override;

  TBarChartStyle FStyle = TBarChartStyle::brRectangle;
};

class TPXCandleStickChart : public TPXHighLowAverageChart {
  PX_CLASS(TPXCandleStickChart, TPXHighLowAverageChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctCandleStick; }
  TPXCandleStickChartValues* GetValues() const { return static_cast<TPXCandleStickChartValues*>(FValues.get()); }

  // The candle style shares the high-low-average style's byte.
  TCandleStickStyle GetCandleStickStyle() const { return static_cast<TCandleStickStyle>(FStyle); }
  void SetCandleStickStyle(TCandleStickStyle Value);
  TPXCandleStickGraphic* GetUpShape() const { return FUpShape.get(); }
  void SetUpShape(TPXCandleStickGraphic* Value) { FUpShape->Assign(Value); }
  TPXCandleStickGraphic* GetDownShape() const { return FDownShape.get(); }
  void SetDownShape(TPXCandleStickGraphic* Value) { FDownShape->Assign(Value); }

  // Without per-value colours, the up or down shape's brush colour.
  TColor GetColor(TPXChartValue* Value) override;
  using TPXCustomChart::GetColor;
  // The up or down shape's style for a value with ParentStyle.
  TBarChartStyle GetBarStyle(TPXChartValue* Value) override;
  using TPXCustomBarChart::GetBarStyle;
  // With a value: the chart's font and the up or down shape's brush and pen, scaled by the
  // zoom, then selection and per-value colour.
  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXCustomChart::SetCanvasResources;
  void DrawHLABar(TCanvas* Canvas, const TRect& ARect, TPXChartValue* Value, bool Shadow) override;
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomChart::DrawGlyph;
  void Assign(TPersistent* Source) override;
  void CreatePreviewValues() override;
  // The shapes' creation colours are their streamed defaults.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  static void Publish(TPublisher<TPXCandleStickChart>& P);

 protected:
  explicit TPXCandleStickChart(TComponent* AOwner) : TPXHighLowAverageChart(AOwner) {}
  void InitializeChart() override;
  void InitializeChangeEvents() override;
  TPXChartValues* CreateChartValues() override;
  // Both unselected, in the same direction, and the same colour where values have their own.
  bool SameResources(TPXChartValue* A, TPXChartValue* B) override;
  // The other shape's brush and pen; the font stays.
  void SwitchResources(TCanvas* Canvas, TPXChartValue* From, TPXChartValue* To) override;
  // The look of a value's candle (the value must be a candle; nil before the shapes exist).
  TPXCandleStickGraphic* ShapeOf(TPXChartValue* Value) const;

  std::unique_ptr<TPXCandleStickGraphic> FUpShape;
  std::unique_ptr<TPXCandleStickGraphic> FDownShape;
};

}  // namespace px
