// Point charts: a marker for every value (a shape of the drawing services or an image of an
// image list), sized in pixels or in axis units, over an optional line or area of the line
// chart they derive from.
//
// The marker settings are a graphic of their own (TPXChartPointInfo), which also draws one
// marker. Point values are image values whose hit area is the marker; their collection widens
// the ranges of X and Y by half a marker, so markers at the edge of the data stay inside the
// axes.
#pragma once

#include <memory>

#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/Chart/charts/PXLineCharts.h"
#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Vcl/ImgList.h"

namespace px {

class TPXCustomPointChart;
class TPXPointChartValues;

// ---- marker settings ----

class TPXCustomChartPointInfo : public TPXChartGraphicArea {
  PX_CLASS(TPXCustomChartPointInfo, TPXChartGraphicArea)
 public:
  // The chart the settings belong to (nil for settings made on their own).
  TPXCustomPointChart* Owner() const { return FOwner; }
  // Marker size: pixels with the chart's FixedSizePoints, else axis units. Negative stores 0.
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value);
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value);
  TPXShapeStyle GetStyle() const { return FStyle; }
  void SetStyle(TPXShapeStyle Value);
  // The shape drawn for an image style without an image; ssImage is refused (kept as it was).
  TPXShapeStyle GetDefaultStyle() const { return FDefaultStyle; }
  void SetDefaultStyle(TPXShapeStyle Value);

  // Size and styles from other settings, then brush, pen and the graphic's settings.
  void Assign(TPersistent* Source) override;
  // One marker in ARect with the canvas's brush and pen: the image ImageIndex of ImageList when
  // there is one, else the shape. Nothing at opacity 0 (other opacities draw the same).
  virtual void DrawPoint(TCanvas* Canvas, const TRect& ARect, Single Opacity, TCustomImageList* ImageList,
                         Integer ImageIndex);

 protected:
  explicit TPXCustomChartPointInfo(TPXCustomPointChart* AOwner = nullptr) : FOwner(AOwner) {}
  // Size 10 x 10, the brush colour from the chart colour cycle.
  void Initialize() override;
  // The area's selection of brush and pen, then a marker without image.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

  TPXCustomPointChart* FOwner = nullptr;
  Integer FHeight = 10;
  Integer FWidth = 10;
  TPXShapeStyle FStyle = TPXShapeStyle::ssRectangle;
  TPXShapeStyle FDefaultStyle = TPXShapeStyle::ssRectangle;
};

// The published marker settings, shared by the point chart's settings and the default shape.
template <class C>
void PublishPointInfo(TPublisher<C>& P) {
  P.Object("Brush", &C::GetBrush);
  P.Object("Pen", &C::GetPen);
  P.Enum("DefaultStyle", &C::GetDefaultStyle, &C::SetDefaultStyle, ShapeStyleInfo())
      .Default(TPXShapeStyle::ssRectangle);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, ShapeStyleInfo()).Default(TPXShapeStyle::ssRectangle);
  P.Int("Height", &C::GetHeight, &C::SetHeight);
  P.Int("Width", &C::GetWidth, &C::SetWidth);
}

class TPXChartPointInfo : public TPXCustomChartPointInfo {
  PX_CLASS(TPXChartPointInfo, TPXCustomChartPointInfo)
 public:
  // The brush colour comes from the colour cycle: it has no fixed default.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;
  static void Publish(TPublisher<TPXChartPointInfo>& P);

 protected:
  explicit TPXChartPointInfo(TPXCustomPointChart* AOwner = nullptr) : TPXCustomChartPointInfo(AOwner) {}
};

// ---- values ----

class TPXPointChartValue : public TPX2DImageChartValue {
  PX_CLASS(TPXPointChartValue, TPX2DImageChartValue)
 public:
  TPXPointChartValues* GetCollection() const;
  // Hit when the marker's rectangle (axis units, half a marker on each side of the point)
  // meets SelRect; the point test without an owning point chart.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPX2DImageChartValue::Selectable;

 protected:
  explicit TPXPointChartValue(TCollection* Collection) : TPX2DImageChartValue(Collection) {}
};

using TPXPointChartValuesEnumerator = TPXTypedValuesEnumerator<TPXPointChartValue>;

class TPXPointChartValues : public TPX2DImageChartValues {
  PX_CLASS(TPXPointChartValues, TPX2DImageChartValues)
  PX_TYPED_CHART_VALUES(TPXPointChartValue, TPXPointChartValuesEnumerator)
 public:
  // The owning point chart (nil without one).
  TPXCustomPointChart* Owner() const;

  TPXPointChartValue* Add() { return static_cast<TPXPointChartValue*>(TPX2DImageChartValues::Add()); }
  TPXPointChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1) {
    return static_cast<TPXPointChartValue*>(TPX2DImageChartValues::Add(Value, Caption, Color, ImageIndex));
  }
  TPXPointChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                          Integer ImageIndex = -1) {
    return static_cast<TPXPointChartValue*>(TPX2DImageChartValues::Add(X, Y, Caption, Color, ImageIndex));
  }

  // Half a marker on each side of a value in X and Y: the owning chart's marker width and
  // height halved, 10 without one.
  Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const override;
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;

 protected:
  TPXPointChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  // Takes the marker padding for this build, then the statistics. The extremes include the
  // padding whether they are rebuilt or an added value is folded in.
  void CalculateMetaData() override;
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;
  // The largest X without the marker padding.
  Double GetLargestX() override;

 private:
  Double Padding(Integer Dim) const;
  Double FPadX = 10;
  Double FPadY = 10;
  Double FLargestX = 0;  // the largest X of the values, without padding
};

// Custom drawing of a marker: clearing DefaultDraw leaves the marker and its label out.
using TPXPointChartValueDrawEvent = TEvent<void(TObject* Sender, TCanvas* Canvas, const TRect& ARect,
                                                TPXPointChartValue* Value, bool& DefaultDraw)>;

// ---- charts ----

class TPXCustomPointChart : public TPXCustomLineChart {
  PX_CLASS(TPXCustomPointChart, TPXCustomLineChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctPoint; }

  TPXPointChartValues* GetValues() const { return static_cast<TPXPointChartValues*>(TPXChart::GetValues()); }
  TPXCustomChartPointInfo* GetPointsInfo() const { return FPointsInfo.get(); }
  // Copies Value into the owned settings.
  void SetPointsInfo(TPXCustomChartPointInfo* Value);
  bool GetFixedSizePoints() const { return FFixedSizePoints; }
  void SetFixedSizePoints(bool Value);
  TImageList* GetImageList() const { return FImageList; }
  // Referenced, with free notification. A list (not nil, and not while loading, when the
  // settings read from the file already hold the marker size) gives the markers its size.
  void SetImageList(TImageList* Value);

  // The colour of a point chart is its markers' brush colour.
  TColor GetColor() override;
  void SetColor(TColor Value) override;
  using TPXCustomLineChart::GetColor;
  // The markers' brush and pen with the chart's font; with a value, its selection and colour.
  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXCustomLineChart::SetCanvasResources;
  // A value's legend glyph is its marker.
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomLineChart::DrawGlyph;
  void Assign(TPersistent* Source) override;
  void Notification(TComponent* AComponent, TOperation Operation) override;
  void SenderChanged(TObject* Sender) override;
  void CreatePreviewValues() override;

  // One value's marker in ARect: its shadow, then (unless OnCustomDrawValue clears
  // DefaultDraw) the marker and its label.
  virtual void DrawPoint(TCanvas* Canvas, const TRect& ARect, TPXPointChartValue* Value);
  // Half the marker's size in pixels in ARect.
  TSize HalfMarker(const TRect& ARect) const;

  TPXPointChartValueDrawEvent OnCustomDrawValue;

  static void Publish(TPublisher<TPXCustomPointChart>& P);

 protected:
  explicit TPXCustomPointChart(TComponent* AOwner) : TPXCustomLineChart(AOwner) {}
  void BeforeDestruction() override;
  // The settings first (the chart's colour goes to them), then the line chart's defaults;
  // option coSingleValues on, values unsorted.
  void InitializeChart() override;
  void InitializeChangeEvents() override;
  TPXChartValues* CreateChartValues() override;
  virtual TPXCustomChartPointInfo* CreatePointsInfo();
  // The line or area (with labels only when the markers are hidden), then the markers.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

  std::unique_ptr<TPXCustomChartPointInfo> FPointsInfo;
  bool FFixedSizePoints = false;
  TImageList* FImageList = nullptr;
};

class TPXPointChart : public TPXCustomPointChart {
  PX_CLASS(TPXPointChart, TPXCustomPointChart)
 public:
  TPXChartPointInfo* GetPointsInfo() const { return FPointsInfo->As<TPXChartPointInfo>(); }
  static void Publish(TPublisher<TPXPointChart>& P);

 protected:
  explicit TPXPointChart(TComponent* AOwner) : TPXCustomPointChart(AOwner) {}
};

}  // namespace px
