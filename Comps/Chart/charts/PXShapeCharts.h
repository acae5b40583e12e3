// Shape charts: every value is a figure of its own, a rectangle in axis units from (X, Y)
// extending by Width and Height, drawn in one of the drawing services' shape styles (or as an
// image of the chart's image list) with the value's own brush and pen, and labelled inside at
// one of nine text positions.
//
// The chart is a point chart underneath: its marker settings are the default shape, whose size,
// style, brush, pen, font and text position every new value receives. The chart-in-chart and
// the graph chart build on TPXCustomShapeChart and its values.
#pragma once

#include <initializer_list>
#include <memory>
#include <utility>

#include "Comps/Chart/charts/PXPointCharts.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TPXShapeChartValues;
class TPXCustomShapeChart;

// The text-drawing flags of a label placed inside a box at Alignment: word break and end
// ellipsis, plus the horizontal and vertical placement (nothing more above 8).
Cardinal ShapeLabelFlags(T2DTextAlignment Alignment);
// Text inside ARect at Alignment, without a background: a label may reach past its figure.
void DrawBoxLabel(TCanvas* Canvas, const String& Text, T2DTextAlignment Alignment, const TRect& ARect);

// For a value whose owned parts are written in full: when Path names a property of one of
// Parts (a prefix such as "Brush." with its object), fills Default with a value the property
// never holds and returns true.
bool AlwaysWrittenPart(const String& Path, std::initializer_list<std::pair<const char*, TPersistent*>> Parts,
                       TPropDefault& Default);

// The canvas resources of a value that owns its brush, pen and font: those, then its selection
// and colour (Chart's SetValueResources).
void SetOwnValueResources(TPXCustomChart* Chart, TCanvas* Canvas, TPXChartValue* Value, TBrush* Brush, TPen* Pen,
                          TFont* Font, bool ScaleFont, bool ScalePen);
// Runs Draw with the canvas's brush, pen and font saved, and puts them back afterwards, also on
// an exception.
template <class F>
void WithCanvasResourcesKept(TPXCustomChart* Chart, TCanvas* Canvas, F Draw) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  Chart->SaveCanvasResources(Canvas, Brush, Pen, Font);
  auto Restore = Finally([&] { Chart->SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  Draw();
}

// ---- values ----

class TPXShapeChartValue : public TPXPointChartValue {
  PX_CLASS(TPXShapeChartValue, TPXPointChartValue)
 public:
  TPXShapeChartValues* GetCollection() const;

  Double GetWidth() const { return GetValue(2); }
  void SetWidth(Double Value) { SetValue(2, Value); }
  Double GetHeight() const { return GetValue(3); }
  void SetHeight(Double Value) { SetValue(3, Value); }
  // The length of the shape's diagonal. Setting it scales Width and Height alike (by the new
  // radius itself when the old one is 0, so a zero-sized shape stays so).
  Double GetRadius() const;
  void SetRadius(Double Value);

  TPXShapeStyle GetStyle() const { return FStyle; }
  void SetStyle(TPXShapeStyle Value);
  T2DTextAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(T2DTextAlignment Value);
  TBrush* GetBrush() const { return FBrush.get(); }
  TPen* GetPen() const { return FPen.get(); }
  TFont* GetFont() const { return FFont.get(); }
  // Copy the given object into the owned one.
  void SetBrush(TBrush* Value) { FBrush->Assign(Value); }
  void SetPen(TPen* Value) { FPen->Assign(Value); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }

  // The colour goes to the brush as well.
  void SetColor(TColor Value) override;
  // Hit when the shape's rectangle in axis units meets SelRect.
  bool Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) override;
  using TPXPointChartValue::Selectable;
  // From another shape value: style, alignment, brush, pen and font; then the image value's
  // fields. A default shape assigns itself through its AssignTo.
  void Assign(TPersistent* Source) override;
  // The brush, pen and font are always written in full: a value starts from its chart's default
  // shape, so a setting equal to the class default would otherwise read back as the default
  // shape's.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  static void Publish(TPublisher<TPXShapeChartValue>& P);

 protected:
  // Brush, pen and font, four numbers at least (also in a collection of fewer dimensions), and
  // the default shape of an owning point chart.
  explicit TPXShapeChartValue(TCollection* Collection);
  // Joins the collection, then hooks the owned objects' change events.
  void AfterConstruction() override;
  // Change handler of brush, pen and font.
  virtual void Changed(TObject* Sender);
  // Keeps at least the four numbers the shape reads.
  void EnsureShapeDimensions();

 private:
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TFont> FFont;
  TPXShapeStyle FStyle = TPXShapeStyle::ssRectangle;
  T2DTextAlignment FAlignment = T2DTextAlignment::txCenter;
};

using TPXShapeChartValuesEnumerator = TPXTypedValuesEnumerator<TPXShapeChartValue>;

// A shape spans X..X + Width and Y..Y + Height: those are a value's extremes, without the
// point collection's marker padding.
class TPXShapeChartValues : public TPXPointChartValues {
  PX_CLASS(TPXShapeChartValues, TPXPointChartValues)
  PX_TYPED_CHART_VALUES(TPXShapeChartValue, TPXShapeChartValuesEnumerator)
 public:
  Integer GetWidthDim() const { return FWidthDim; }
  Integer GetHeightDim() const { return FHeightDim; }
  TPXCustomShapeChart* Owner() const;

  TPXShapeChartValue* Add() { return static_cast<TPXShapeChartValue*>(TPXPointChartValues::Add()); }
  TPXShapeChartValue* Add(Double Value, const String& Caption = "", TColor Color = -1, Integer ImageIndex = -1) {
    return static_cast<TPXShapeChartValue*>(TPXPointChartValues::Add(Value, Caption, Color, ImageIndex));
  }
  // Width and Height stay the default shape's.
  TPXShapeChartValue* Add(Double X, Double Y, const String& Caption = "", TColor Color = -1,
                          Integer ImageIndex = -1) {
    return static_cast<TPXShapeChartValue*>(TPXPointChartValues::Add(X, Y, Caption, Color, ImageIndex));
  }
  // ARect carries X, Y, Width and Height in its Left, Top, Right and Bottom.
  TPXShapeChartValue* Add(const TRectF& ARect, TPXShapeStyle Style, const String& Caption = "", TColor Color = -1,
                          Integer ImageIndex = -1);

  Double GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const override;
  Double GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const override;

 protected:
  TPXShapeChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass);
  void SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) override;
  // An added value takes the owning chart's default shape before the host's OnNotify hears of it.
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override;

 private:
  Integer FHeightDim = 3;
  Integer FWidthDim = 2;
};

// ---- default shape ----

class TPXCustomDefaultShape : public TPXCustomChartPointInfo {
  PX_CLASS(TPXCustomDefaultShape, TPXCustomChartPointInfo)
 public:
  T2DTextAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(T2DTextAlignment Value);
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }

  // From another default shape: alignment and font, then the marker settings. From a shape
  // value: its size (rounded), style, brush, pen, alignment and font.
  void Assign(TPersistent* Source) override;

 protected:
  TPXCustomDefaultShape() = default;
  // The marker settings' defaults, then 25 x 25, a font and the centre alignment.
  void Initialize() override;
  // Font changes report like brush and pen changes.
  void InitializeEvents() override;
  // Into a shape value: size, style, brush, pen, alignment and font.
  void AssignTo(TPersistent* Dest) override;

  std::unique_ptr<TFont> FFont;
  T2DTextAlignment FAlignment = T2DTextAlignment::txCenter;
};

class TPXDefaultShape : public TPXCustomDefaultShape {
  PX_CLASS(TPXDefaultShape, TPXCustomDefaultShape)
 public:
  // The brush colour comes from the colour cycle: it has no fixed default.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;
  static void Publish(TPublisher<TPXDefaultShape>& P);

 protected:
  TPXDefaultShape() = default;
};

// ---- charts ----

// A shape value event for host code.
using TPXShapeChartValueEvent = TEvent<void(TObject* Sender, TPXShapeChartValue* Value)>;

class TPXCustomShapeChart : public TPXCustomPointChart {
  PX_CLASS(TPXCustomShapeChart, TPXCustomPointChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctShape; }

  TPXShapeChartValues* GetValues() const { return static_cast<TPXShapeChartValues*>(TPXChart::GetValues()); }
  TPXDefaultShape* GetDefaultShape() const { return FPointsInfo->As<TPXDefaultShape>(); }
  // Copies Value into the chart's default shape.
  void SetDefaultShape(TPXCustomDefaultShape* Value) { FPointsInfo->Assign(Value); }

  // The pixel rectangle of a value in ARect, Top <= Bottom. Left > Right on an inverted
  // horizontal axis (see ShapeBox for a normalised one).
  TRect GetShapeRect(const TRect& ARect, TPXShapeChartValue* Value);
  // The shape rectangle normalised and grown by the value's Scale: where the value is drawn.
  TRect ShapeBox(const TRect& ARect, TPXShapeChartValue* Value);
  // One value: its shadow, then (unless OnCustomDrawValue clears DefaultDraw) the shape and
  // its label.
  virtual void DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value);
  // An added value receives the default shape.
  virtual void ValueNotify(TPXChartValue* Value, TCollectionNotification Action);

  // The value's own brush, pen and font; its selection and colour as the point chart's.
  void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) override;
  using TPXCustomPointChart::SetCanvasResources;
  // The value's shape in the legend.
  void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomPointChart::DrawGlyph;
  // The value's text inside ARect at the value's alignment.
  void DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) override;
  using TPXCustomPointChart::DrawLabel;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXCustomShapeChart>& P);

 protected:
  explicit TPXCustomShapeChart(TComponent* AOwner) : TPXCustomPointChart(AOwner) {}
  // The point chart's, then value labels on and zoom-scaled fonts off.
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  TPXCustomChartPointInfo* CreatePointsInfo() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  // The drawing services' shape of a value in R; returns its inner rectangle.
  TRect DrawValueShape(TCanvas* Canvas, const TRect& R, TPXShapeChartValue* Value);
  // The shadow of a value's shape in R, when the chart draws shadows.
  void DrawValueShadow(TCanvas* Canvas, const TRect& R, TPXShapeChartValue* Value);
};

class TPXShapeChart : public TPXCustomShapeChart {
  PX_CLASS(TPXShapeChart, TPXCustomShapeChart)
 public:
  static void Publish(TPublisher<TPXShapeChart>& P);

 protected:
  explicit TPXShapeChart(TComponent* AOwner) : TPXCustomShapeChart(AOwner) {}
};

}  // namespace px
