// The path chart: every value is a vector path (move, line and close commands) fitted into the
// value's rectangle X, Y, Width, Height in axis units, stretched or with its proportions kept,
// filled with the value's brush, outlined with its pen and labelled inside.
//
// A value keeps the path as given (Data) and the path as drawn (Current), which is fitted again
// only when the value, its path, the drawing rectangle or the axes change: a repaint with
// nothing changed fits no path. The fitting maps the path's smallest y to the top of the
// rectangle; a click is tested against the path as drawn, through the inverse of that mapping.
#pragma once

#include <memory>

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TPXPathChart;
class TPXPathChartValues;

class TPXPathChartValue : public TPX2DChartValue {
  PX_CLASS(TPXPathChartValue, TPX2DChartValue)
 public:
  TPXPathChartValues* GetCollection() const;

  Double GetWidth() const { return GetValue(2); }
  void SetWidth(Double Value) { SetValue(2, Value); }
  Double GetHeight() const { return GetValue(3); }
  void SetHeight(Double Value) { SetValue(3, Value); }
  // (X, Y, X + Width, Y + Height) in axis units.
  TRectF GetShapeRect() const;
  void SetShapeRect(const TRectF& R);

  T2DTextAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(T2DTextAlignment Value);
  TBrush* GetBrush() const { return FBrush.get(); }
  TPen* GetPen() const { return FPen.get(); }
  TFont* GetFont() const { return FFont.get(); }
  TPXPathData* GetData() const { return FData.get(); }
  // The path as last fitted for drawing.
  TPXPathData* GetCurrent() const { return FCurrent.get(); }
  // Copy the given object into the owned one.
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  void SetData(TPXPathData* Value) { FData->Assign(Value); }
  bool GetNeedPathUpdate() const { return FNeedPathUpdate; }
  void SetNeedPathUpdate(bool Value) { FNeedPathUpdate = Value; }

  // Fits Data into ARect (pixels) as Current.
  virtual void UpdatePath(const TRectF& ARect, bool PreserveAspectRatio);
  // Data fitted into ARect as UpdatePath does, into Path.
  void FitPath(TPXPathData* Path, const TRectF& ARect, bool PreserveAspectRatio) const;

  void SetColor(TColor Value) override;
  // A click hits the path where it is drawn; a rectangle hits the value's rectangle.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPX2DChartValue::Selectable;
  // From another path value: alignment, brush, pen, font and path; then the value's fields.
  void Assign(TPersistent* Source) override;

  static void Publish(TPublisher<TPXPathChartValue>& P);

 protected:
  // Four numbers at least, also in a collection of fewer dimensions.
  explicit TPXPathChartValue(TCollection* Collection);
  void AfterConstruction() override;
  // Change handler of brush, pen, font and Data (a new path must be fitted again).
  virtual void Changed(TObject* Sender);
  // Moving or resizing fits the path again.
  void ValueChanged(Integer Index) override;

 private:
  // Where the drawing rectangle R puts the path's bounds.
  TRectF FitTarget(const TRectF& R, bool PreserveAspectRatio) const;

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPXPathData> FCurrent;
  std::unique_ptr<TPXPathData> FData;
  T2DTextAlignment FAlignment = T2DTextAlignment::txCenter;
  bool FNeedPathUpdate = true;
};

using TPXPathChartValuesEnumerator = TPXTypedValuesEnumerator<TPXPathChartValue>;

class TPXPathChartValues : public TPX2DChartValues {
  PX_CLASS(TPXPathChartValues, TPX2DChartValues)
  PX_TYPED_CHART_VALUES(TPXPathChartValue, TPXPathChartValuesEnumerator)
 public:
  Integer GetWidthDim() const { return FWidthDim; }
  Integer GetHeightDim() const { return FHeightDim; }
  TPXPathChart* Owner() const;

  TPXPathChartValue* Add() { return static_cast<TPXPathChartValue*>(TPX2DChartValues::Add()); }
  // A value whose rectangle is the path's bounds, so the path's own coordinates are axis units.
  // A malformed path raises EPXPathError and adds nothing.
  TPXPathChartValue* Add(const String& Path, const String& Caption = "", TColor Color = -1);
  TPXPathChartValue* Add(const TRectF& ARect, const String& Path, const String& Caption = "", TColor Color = -1);

  // X + Width and Y + Height are a value's far edges.
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;

 protected:
  TPXPathChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;

 private:
  Integer FHeightDim = 3;
  Integer FWidthDim = 2;
};

// A path value event for host code.
using TPXPathChartValueEvent = TEvent<void(TObject* Sender, TPXPathChartValue* Value)>;

class TPXPathChart : public TPXChart {
  PX_CLASS(TPXPathChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctPath; }

  TPXPathChartValues* GetValues() const { return static_cast<TPXPathChartValues*>(TPXChart::GetValues()); }
  TPathOptions GetPathOptions() const { return FPathOptions; }
  void SetPathOptions(TPathOptions Value);
  bool KeepsAspect() const { return FPathOptions.Contains(TPathOption::poKeepAspect); }
  // The chart rectangle of the last drawing (empty before the first).
  const TRect& GetDrawnRect() const { return FDrawnRect; }

  // A value's rectangle in pixels in ARect, Top <= Bottom (Left > Right on an inverted
  // horizontal axis).
  TRectF GetShapeRect(const TRect& ARect, TPXPathChartValue* Value);
  // The same, normalised: where the path is fitted.
  TRectF PathBox(const TRect& ARect, TPXPathChartValue* Value);
  // One value: its path fitted when needed, filled and outlined, then its label.
  virtual void DrawPath(TCanvas* Canvas, const TRect& ARect, TPXPathChartValue* Value);

  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXChart::SetCanvasResources;
  // The path fitted into ARect in a copy: the drawn paths stay as they are.
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXChart::DrawGlyph;
  void DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXChart::DrawLabel;
  // Every value is drawn whatever the zoom; the axes changed, so every path is fitted again.
  void DoUpdateAxisInfo(TPXChartAxis* Axis) override;
  // A change of either axis moves the paths (the window follows the horizontal one only).
  void UpdateAxisInfo(TPXChartAxis* Axis) override;
  void Resize() override;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXPathChart>& P);

 protected:
  explicit TPXPathChart(TComponent* AOwner) : TPXChart(AOwner) {}
  // Value labels on.
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

 private:
  bool FUpdatePaths = false;
  TPathOptions FPathOptions;
  TRect FDrawnRect;
};

}  // namespace px
