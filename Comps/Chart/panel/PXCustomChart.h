// TPXCustomChart: the base class of every chart type and its class reference (the unit's event
// types are in PXChartEvents.h).
//
// A chart is a graphic control that owns its values, brush, pen, font, listener list and two
// local axes. On a panel it is the panel's child control, uses the panel's axes, font and
// selection colour, is drawn by the panel and lets the mouse fall through to it; without a panel
// it paints itself over its local (invisible) axes. Lifetime is the owner's business: a panel
// never frees its charts, it detaches them (chart list and free notification).
//
// Changes travel upward in one order: listeners, panel, axes (visible charts only), the host
// event, and last a free chart invalidates itself. BeginUpdate/EndUpdate mute them.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartEvents.h"
#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Vcl/Controls.h"

namespace px {

class TPXChartValue;
class TPXChartValues;
class TPXCustomChartPanel;
class TPXChartAxis;
class TChartPanelListeners;

// The colour schemes of a chart or a panel: 0 custom, 1..11 the named ten-colour lists.
enum class TPXColorScheme : uint8_t {
  csCustom = 0,
  csDefault = 1,
  csPastels = 2,
  csBW = 3,
  csGrays = 4,
  csSouthwest = 5,
  csReds = 6,
  csGreens = 7,
  csBlues = 8,
  csViolets = 9,
  csDystopia = 10,
  csAntique = 11,
};
PX_ENUM_INFO(PXColorSchemeInfo, TPXColorScheme, csAntique,
             "csCustom", "csDefault", "csPastels", "csBW", "csGrays", "csSouthwest", "csReds", "csGreens",
             "csBlues", "csViolets", "csDystopia", "csAntique")
// The named list of a scheme; nil for csCustom and for ordinals past the last scheme.
const TColorList* ColorSchemeList(TPXColorScheme Scheme);

// Creation values of a chart, which are also the streamed defaults (the panel's selection colour
// starts at the chart's).
constexpr TColor DefaultSelectionColor = 0xD3D3D3;
constexpr TChartOptions DefaultChartOptions = TChartOptions::FromMask(0x0717);

// The metaclass family of the charts: besides name, parent and factory it holds the class's
// chart type code, read from the class's static GetChartType() when the metaclass is built, so
// the registry can ask a class for its code without making an instance.
class TPXCustomChartMeta : public TGraphicControl::TMetaType {
 public:
  PX_METACLASS_CONSTRUCTOR(TPXCustomChartMeta, TGraphicControl::TMetaType), FChartType(T::GetChartType()) {}
  TPXChartType GetChartType() const { return FChartType; }

 private:
  TPXChartType FChartType = TPXChartType::ctBase;
};

// Class reference of a chart type (the unit of the chart-class registry).
using TPXCustomChartClass = const TPXCustomChartMeta*;

class TPXCustomChart : public TGraphicControl {
  PX_CLASS(TPXCustomChart, TGraphicControl)
 public:
  using TMetaType = TPXCustomChartMeta;
  ~TPXCustomChart() override;

  // Class-level chart type code; chart types hide it with their own.
  static TPXChartType GetChartType() { return TPXChartType::ctBase; }
  TPXCustomChartClass ChartClass() const { return static_cast<TPXCustomChartClass>(ClassType()); }

  // A new chart of the same class and owner holding a copy of this one.
  TPXCustomChart* Clone();
  // From another chart, in one update bracket (one Changed); other sources raise the assign error.
  void Assign(TPersistent* Source) override;
  void Loaded() override;
  void Notification(TComponent* AComponent, TOperation Operation) override;

  // ---- data ----
  TPXChartValues* GetValues() const { return FValues.get(); }
  void SetValues(TPXChartValues* Value);
  TChartPanelListeners* GetListeners() const { return FListeners.get(); }
  void SetListeners(TChartPanelListeners* Value);

  // ---- panel and axes ----
  TPXCustomChartPanel* GetPanel() const { return FPanel; }
  // Attaches the chart to Value (nil detaches); the chart list calls it too.
  void SetPanel(TPXCustomChartPanel* Value);
  THorizontalAxis GetHorizAxis() const { return FHorizAxis; }
  void SetHorizAxis(THorizontalAxis Value);
  TVerticalAxis GetVertAxis() const { return FVertAxis; }
  void SetVertAxis(TVerticalAxis Value);
  TPXChartAxis* GetHorizontalAxis() const { return FHorizontalAxis; }
  void SetHorizontalAxis(TPXChartAxis* Value);
  TPXChartAxis* GetVerticalAxis() const { return FVerticalAxis; }
  void SetVerticalAxis(TPXChartAxis* Value);
  TPXChartAxis* GetLocalHorizontalAxis() const { return FLocalHorizontalAxis.get(); }
  TPXChartAxis* GetLocalVerticalAxis() const { return FLocalVerticalAxis.get(); }
  TAxisHints GetAxesHints() const { return FAxesHints; }
  void SetAxesHints(TAxisHints Value) { FAxesHints = Value; }
  // Axis objects are streamed only for a chart without panel.
  bool IsAxisStored() const { return FPanel == nullptr; }

  // ---- appearance ----
  TBrush* GetBrush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value);
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value);
  // The chart's label font (the control's own font is TControl::GetFont).
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value);
  bool GetParentFont() const { return FParentFont; }
  // Takes effect at the next attachment to a panel.
  void SetParentFont(bool Value) { FParentFont = Value; }
  // The chart colour is its brush colour.
  virtual TColor GetColor();
  virtual void SetColor(TColor Value);
  // The colour a value is filled with: its own with per-value colours, else the chart's.
  virtual TColor GetColor(TPXChartValue* Value);
  Single GetOpacity() const { return FOpacity; }
  // Clamped to 0..1.
  void SetOpacity(Single Value);
  TChartOptions GetOptions() const { return FOptions; }
  virtual void SetOptions(TChartOptions Value);
  TColor GetSelectionColor() const { return FSelectionColor; }
  // Also switches ParentSelectionColor off.
  void SetSelectionColor(TColor Value);
  bool GetParentSelectionColor() const { return FParentSelectionColor; }
  void SetParentSelectionColor(bool Value);
  // The screen cursor over a selectable value (the control's own is TControl::GetCursor).
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  const String& GetValueLabelFormat() const { return FValueLabelFormat; }
  void SetValueLabelFormat(const String& Value);
  TPXLegendTextStyle GetValueLabelStyle() const { return FValueLabelStyle; }
  void SetValueLabelStyle(TPXLegendTextStyle Value);

  // ---- colours ----
  TPXColorScheme GetColorScheme() const { return FColorScheme; }
  // Copies the named list (csCustom keeps the list), restarts ColorListIndex, stops following
  // the panel's scheme and recolours the values.
  void SetColorScheme(TPXColorScheme Value);
  const TColorList& GetColorList() const { return FColorList; }
  void SetColorList(const TColorList& Value);
  bool GetPanelColorScheme() const { return FPanelColorScheme; }
  void SetPanelColorScheme(bool Value) { FPanelColorScheme = Value; }
  // The colour for a new value: the panel's scheme when the chart follows it, else the chart's
  // own list; both advance the process-wide ColorListIndex.
  TColor GetValueColor();
  // Recolours value i with entry i mod 10 of the panel's list (when following it) or the own
  // list; the preview state is kept.
  virtual void UpdateColorScheme();

  // ---- groups and stacking ----
  Integer GetGroup() const { return FGroup; }
  // Negative stores 0.
  void SetGroup(Integer Value);
  TPXGroupStyle GetGroupStyle() const { return FGroupStyle; }
  // Shared by every chart of the group on the panel; keeps option coStacked in step.
  void SetGroupStyle(TPXGroupStyle Value);
  // Position in the vertical axis's chart list (-1 without one); the axis stacks in that order.
  Integer GetGroupIndex() const;
  void SetGroupIndex(Integer Value);
  Double GetOffsetVertical() const { return FOffsetVertical; }
  // The host's offset (the base of a group when set on its bottom chart).
  void SetOffsetVertical(Double Value);
  // The offset stacking gives the chart; unlike the host's, it is recomputed from the visible
  // charts of the group at every range update of the vertical axis.
  void SetStackOffset(Double Value);
  bool IsStackOffset() const { return FStackOffset; }
  // OffsetVertical when stacked, else 0.
  virtual Double GetAdjOffsetVertical();
  // The value dimension that is stacked (1; bar charts override).
  virtual Integer GetGroupDimension();
  // Value Index, dimension ValIndex, summed down the visible charts of the group before this one
  // (only charts of ChartClass count when it is given).
  Double GetCumulativeValue(Integer Index, Integer ValIndex, TPXCustomChartClass ChartClass = nullptr);
  // Sum over every chart of the group on the panel, visible or not; 0 without panel.
  Double GetCumulativeTotal(Integer Index, Integer ValIndex, TPXCustomChartClass ChartClass = nullptr);

  // ---- preview ----
  bool GetPreview() const { return FPreview; }
  // True on a chart without values adds the sample values and stays true.
  void SetPreview(bool Value);
  // Values are streamed only when they are not samples.
  bool IsValuesStored() const { return !FPreview; }
  virtual void CreatePreviewValues() {}

  // ---- change propagation ----
  // Nested brackets; while one is open, Changed and the value reports are dropped. The
  // outermost EndUpdate sends one Changed; an unmatched EndUpdate does nothing.
  virtual void BeginUpdate();
  virtual void EndUpdate();
  Integer GetUpdating() const { return FUpdating; }
  // The chart as a whole changed.
  virtual void Changed();
  // A value (nil: the whole collection) changed; ends a preview.
  virtual void Changed(TPXChartValue* Value);
  // Brush, font and pen changes.
  virtual void SenderChanged(TObject* Sender);
  // The chart was given a new axis.
  virtual void AxisChanged(TPXChartAxis* Axis);
  virtual void ValueSelectionChanged(TPXChartValue* Value);
  virtual void ValueVisibleChanged(TPXChartValue* Value);
  // The panel's selection colour changed: a chart with ParentSelectionColor takes it.
  virtual void SelectionColorChanged();

  // ---- drawing ----
  // Visible and both axes assigned: the panel draws and selects only such charts.
  virtual bool IsVisible();
  TPXChartState GetState() const { return FState; }
  // Set by the panel while it draws this chart.
  bool GetInPaintTo() const { return FInPaintTo; }
  void SetInPaintTo(bool Value) { FInPaintTo = Value; }
  // Drawing, InternalDraw, Drawn (State is stDrawing meanwhile).
  virtual void Draw(TCanvas* Canvas, const TRect& ARect);
  // Draws against borrowed axes (laid out and drawn when visible), restored afterwards.
  virtual void Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis,
                    bool UpdateAxis, bool SuppressEvents);
  // Lays out and draws two axes inside ARect; returns the plot rectangle.
  virtual TRect DrawAxes(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis);
  // The shadow pass of the chart types runs only when this is true: option coNoShadow clear, on a
  // panel, and the panel's chart shadow visible.
  bool WantsShadow() const;
  // The chart's brush, pen and font on the canvas, following the zoom; with a value, its
  // selection and colour too.
  virtual void SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen);
  // The value part of the above: the selection pen, and the brush colour by selection, value
  // colours and the chart colour.
  void SetValueResources(TCanvas* Canvas, TPXChartValue* Value, bool ScalePen);
  // Its selection part, for charts that colour unselected values their own way: a selected value
  // gets the wider pen (coSelectionPen) and the selection colour (coSelectionColor); true when the
  // selection colour was put on the brush.
  bool SetSelectionResources(TCanvas* Canvas, TPXChartValue* Value, bool ScalePen);
  // The same with explicit objects (nil ones are left alone).
  void SetCanvasResources(TCanvas* Canvas, TBrush* Brush, TPen* Pen, TFont* Font, bool ScaleFont, bool ScalePen);
  // Copies of the canvas's brush, pen and font, made by the chart's factories; the caller owns
  // them.
  void SaveCanvasResources(TCanvas* Canvas, std::unique_ptr<TBrush>& Brush, std::unique_ptr<TPen>& Pen,
                           std::unique_ptr<TFont>& Font);
  // The zoom factor that scales fonts and pens: the length of the two axes' zoom amounts when
  // either is zooming, else 1.
  Double ZoomFactor() const;

  // ---- texts and labels ----
  // The text of one value for legends and labels.
  virtual String FormatValue(TPXChartValue* Value, TPXLegendTextStyle TextStyle);
  // Caption centred on X, its middle half a text height above Y.
  virtual void DrawLabel(TCanvas* Canvas, const String& Caption, Integer X, Integer Y, Single Opacity);
  // Caption centred in ARect (single line, not clipped).
  virtual void DrawLabel(TCanvas* Canvas, const String& Caption, const TRect& ARect, Single Opacity);
  virtual void DrawLabel(TCanvas* Canvas, TPXChartValue* Value, Integer X, Integer Y);
  virtual void DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect);
  // The chart's legend glyph (the type's path filled in the chart colour); the canvas's
  // brush, pen and font are put back.
  virtual void DrawGlyph(TCanvas* Canvas, const TRect& ARect);
  // A value's legend glyph: a rectangle in the value's colour.
  virtual void DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect);

  // ---- window of values and axis captions ----
  virtual void DoUpdateAxisInfo(TPXChartAxis* Axis);
  virtual void UpdateAxisInfo(TPXChartAxis* Axis);
  Integer GetFirstIndex() const { return FFirstIndex; }
  Integer GetLastIndex() const { return FLastIndex; }
  Integer GetVisibleCount() const { return FVisibleCount; }
  virtual bool WantsCaptions(TPXChartAxis* Axis);
  virtual String GetAxisCaption(TPXChartAxis* Axis, Integer& Index, Double Value);

  // ---- selection and hover (rectangles in pixels) ----
  virtual void Select(const TRect& SelectionRect, TPXChartSelectionAction Action);
  virtual bool IsSelectable(const TRect& SelectionRect);
  virtual void MouseHover(const TRect& ARect);

  // ---- messages ----
  Integer CMHitTest(TPoint Pos) override;
  void CMTextChanged() override;
  void CMVisibleChanged() override;

  TPXChartDrawingEvent OnDrawing;
  TPXChartDrawEvent OnDraw;
  TNotifyEvent OnChange;
  TPXChartValueEvent2 OnValueChange;
  TPXChartValueEvent2 OnValueSelectionChange;
  TNotifyEvent OnVisibleChange;
  TPXChartValueEvent2 OnValueVisibleChange;

 protected:
  explicit TPXCustomChart(TComponent* AOwner);
  // Runs InitializeChart, then InitializeChangeEvents.
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // Defaults and owned parts; chart types override it for their own defaults.
  virtual void InitializeChart();
  // Brush, font and pen report through SenderChanged.
  virtual void InitializeChangeEvents();

  virtual TBrush* CreateBrush();
  virtual TFont* CreateFont();
  virtual TPen* CreatePen();
  // Makes the chart's value collection; chart types return their own collection class.
  virtual TPXChartValues* CreateChartValues();

  void Paint() override;
  // Whether to draw: ARect not empty, then OnDrawing.
  virtual bool Drawing(TCanvas* Canvas, const TRect& ARect);
  virtual void Drawn(TCanvas* Canvas, const TRect& ARect);
  // The chart's own drawing; the base sets the canvas resources and draws nothing.
  virtual void InternalDraw(TCanvas* Canvas, const TRect& ARect);
  virtual void InternalSelect(const TRect& SelectionRect, TPXChartSelectionAction Action);
  // Takes the panel's axes, font and selection colour.
  virtual void PanelChanged();
  // The chart was shown or hidden (not muted by updates).
  virtual void PXVisibleChanged();
  // The pixel rectangle in the units of the chart's axes, normalised.
  TRectF PixelToAxisRect(const TRect& R) const;

  bool FParentFont = true;
  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TFont> FFont;
  std::unique_ptr<TPen> FPen;
  std::unique_ptr<TPXChartValues> FValues;
  THorizontalAxis FHorizAxis = THorizontalAxis::haBottom;
  TPXChartAxis* FVerticalAxis = nullptr;
  TPXChartAxis* FHorizontalAxis = nullptr;
  TVerticalAxis FVertAxis = TVerticalAxis::vaLeft;
  TAxisHints FAxesHints;
  Integer FGroup = 0;
  TPXGroupStyle FGroupStyle = TPXGroupStyle::gsNone;
  Double FOffsetVertical = 0.0;
  bool FStackOffset = false;  // FOffsetVertical was given by stacking, not by the host
  bool FPreview = false;
  TPXChartState FState = TPXChartState::stIdle;
  bool FParentSelectionColor = true;
  TColor FSelectionColor = DefaultSelectionColor;
  TCursor FCursor = crHandPoint;
  TPXLegendTextStyle FValueLabelStyle = TPXLegendTextStyle::tsCaption;
  String FValueLabelFormat = DefaultNumberFormat;
  TPXCustomChartPanel* FPanel = nullptr;
  std::unique_ptr<TChartPanelListeners> FListeners;
  std::unique_ptr<TPXChartAxis> FLocalVerticalAxis;
  std::unique_ptr<TPXChartAxis> FLocalHorizontalAxis;
  TColorList FColorList = DefaultColorList;
  TPXColorScheme FColorScheme = TPXColorScheme::csDefault;
  bool FPanelColorScheme = true;
  Single FOpacity = 1.0f;
  Integer FLastIndex = -1;
  Integer FFirstIndex = 0;
  Integer FVisibleCount = 0;
  Integer FUpdating = 0;
  bool FSuppressAxesChange = false;
  TChartOptions FOptions = DefaultChartOptions;
  bool FInPaintTo = false;
};

}  // namespace px
