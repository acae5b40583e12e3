// TPXCustomChartPanel: the control on which charts are laid over shared axes, and its published
// form TPXChartPanel.
//
// The panel owns every part drawn around and under the charts (axes, layers, header, footer,
// legend, margins, shadow, gradient), the chart list and the listener list. It is the hub where
// the changes of its charts and parts meet (PXCustomChartPanel.cpp), paints itself in a fixed
// order of layers gated by a set of panel areas (PXChartPanelPaint.cpp) and turns mouse drags
// into zoom, pan and selection (PXChartPanelMouse.cpp).
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Vcl/ExtCtrls.h"

namespace px {

class TPXCustomChart;
class TPXChartList;
class TPXChartValue;
class TPXHintWindow;
class TPXChartAxis;
class TPXChartShadow;
class TPXChartGradient;
class TBitmap;
class TPXChartLayer;
class TPXChartHeader;
class TPXChartLegend;
class TStrings;

// The mouse drag in progress on a panel.
enum class TPXDragAction : uint8_t { daNone = 0, daZoom = 1, daPan = 2, daSelect = 3 };

class TPXCustomChartPanel : public TCustomPanel {
  PX_CLASS(TPXCustomChartPanel, TCustomPanel)
 public:
  // Creation values, which are also the streamed defaults.
  static constexpr TChartUserActions DefaultUserActions{TChartUserAction::uaZoom, TChartUserAction::uaPan,
                                                        TChartUserAction::uaTracking};
  static constexpr TShiftState DefaultUserZoom{TShiftStateItem::ssLeft};
  static constexpr TShiftState DefaultUserPan{TShiftStateItem::ssAlt, TShiftStateItem::ssLeft};
  static constexpr TShiftState DefaultUserSelect{TShiftStateItem::ssCtrl, TShiftStateItem::ssLeft};
  static constexpr TShiftState DefaultUserProportional{TShiftStateItem::ssShift};
  ~TPXCustomChartPanel() override;

  // ---- owned parts ----
  TPXChartList* GetCharts() const { return FCharts.get(); }
  TChartPanelListeners* GetListeners() const { return FListeners.get(); }
  void SetListeners(TChartPanelListeners* Value);
  TPXObjectRect* GetMargins() const { return FMargins.get(); }
  void SetMargins(TPXObjectRect* Value);
  bool IsMarginsStored() const;
  TPXChartAxis* GetBottomAxis() const { return FBottomAxis.get(); }
  TPXChartAxis* GetTopAxis() const { return FTopAxis.get(); }
  TPXChartAxis* GetLeftAxis() const { return FLeftAxis.get(); }
  TPXChartAxis* GetRightAxis() const { return FRightAxis.get(); }
  // Setters copy the given object's settings into the owned part.
  void SetBottomAxis(TPXChartAxis* Value);
  void SetTopAxis(TPXChartAxis* Value);
  void SetLeftAxis(TPXChartAxis* Value);
  void SetRightAxis(TPXChartAxis* Value);
  // haBottom the bottom axis, haTop the top axis; anything else nil.
  TPXChartAxis* GetAxis(THorizontalAxis Axis) const;
  // vaLeft the left axis, vaRight the right axis; anything else nil.
  TPXChartAxis* GetAxis(TVerticalAxis Axis) const;
  TPXChartLayer* GetBackground() const { return FBackground.get(); }
  void SetBackground(TPXChartLayer* Value);
  // The layer under the charts, inside the plot.
  TPXChartLayer* GetChartBackground() const { return FChartBackground.get(); }
  void SetChartBackground(TPXChartLayer* Value);
  TPXChartLayer* GetForeground() const { return FForeground.get(); }
  void SetForeground(TPXChartLayer* Value);
  TPXChartHeader* GetHeader() const { return FHeader.get(); }
  void SetHeader(TPXChartHeader* Value);
  TPXChartHeader* GetFooter() const { return FFooter.get(); }
  void SetFooter(TPXChartHeader* Value);
  TPXChartLegend* GetLegend() const { return FLegend.get(); }
  void SetLegend(TPXChartLegend* Value);
  TPXChartShadow* GetChartShadow() const { return FChartShadow.get(); }
  void SetChartShadow(TPXChartShadow* Value);
  TPXChartGradient* GetGradient() const { return FGradient.get(); }
  void SetGradient(TPXChartGradient* Value);
  // The coordinate hint of mouse tracking; nil at design time.
  TPXHintWindow* GetHintWindow() const { return FHintWindow; }

  // ---- notification hub ----
  // A chart as a whole changed: listeners, OnChartChange, legend, invalidation, OnChange.
  virtual void Changed(TPXCustomChart* Chart);
  // A value of Chart changed (nil: the whole collection): listeners, OnChartValueChange, then
  // Changed(Chart).
  virtual void ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value);
  virtual void ValueSelectionChanged(TPXCustomChart* Chart, TPXChartValue* Value);
  virtual void ValueVisibleChanged(TPXCustomChart* Chart, TPXChartValue* Value);
  // A chart of the list was shown or hidden.
  virtual void PXVisibleChanged(TPXCustomChart* Chart);
  // Marks the legend for rebuilding when the change concerns what it lists; never clears it.
  virtual void UpdateLegend(TPXCustomChart* Chart, TPXChartValue* Value);
  // The legend asks for lines of the host while it rebuilds: raises OnGetLegendStrings.
  virtual void GetLegendStrings(TStrings* Strings);

  // ---- colours ----
  // The next colour of the panel's chart colour list; advances the process-wide ColorListIndex.
  TColor GetChartColor();
  TPXColorScheme GetChartColorScheme() const { return FChartColorScheme; }
  // Copies the scheme's list (custom keeps the list), restarts the colour counter and recolours
  // the charts.
  void SetChartColorScheme(TPXColorScheme Value);
  const TColorList& GetChartColorList() const { return FChartColorList; }
  // Copies the list, makes the scheme custom (0), restarts the colour counter and recolours the
  // charts.
  void SetChartColorList(const TColorList& List);
  TColor GetSelectionColor() const { return FSelectionColor; }
  void SetSelectionColor(TColor Value);

  // ---- user actions ----
  TChartUserActions GetUserActions() const { return FUserActions; }
  void SetUserActions(TChartUserActions Value) { FUserActions = Value; }
  TShiftState GetUserZoom() const { return FUserZoom; }
  void SetUserZoom(TShiftState Value) { FUserZoom = Value; }
  TShiftState GetUserPan() const { return FUserPan; }
  void SetUserPan(TShiftState Value) { FUserPan = Value; }
  TShiftState GetUserSelect() const { return FUserSelect; }
  void SetUserSelect(TShiftState Value) { FUserSelect = Value; }
  TShiftState GetUserProportional() const { return FUserProportional; }
  void SetUserProportional(TShiftState Value) { FUserProportional = Value; }
  // The drag in progress.
  TPXDragAction GetUserAction() const { return FUserAction; }
  // Start corner (TopLeft) and current corner (BottomRight) of the drag.
  TRect GetSelectionBox() const { return FSelectionBox; }
  bool GetMouseTrackingOn() const { return FMouseTrackingOn; }
  TPoint GetMouseTrackingPoint() const { return FMouseTrackingPoint; }
  TPoint ScreenToChart(TPoint P) const { return ScreenToClient(P); }

  // ---- zoom, pan and selection for host code ----
  // The horizontal axis is the bottom axis when UseBottomAxis, else the top axis; the vertical
  // axis the left axis when UseLeftAxis, else the right one. The horizontal axis goes first.
  // Both axes narrow to a rectangle in pixels of the plot; raises OnZoom.
  virtual void ZoomPixelArea(const TRect& ClientRect, bool UseBottomAxis, bool UseLeftAxis);
  // Both axes zoom to a rectangle in axis units; raises OnZoom.
  virtual void Zoom(const TRectF& ChartRect, bool UseBottomAxis, bool UseLeftAxis);
  // A window ZoomX and ZoomY times smaller around CenterPoint (axis units); no OnZoom.
  virtual void Zoom(TPointF CenterPoint, Single ZoomX, Single ZoomY, bool UseBottomAxis, bool UseLeftAxis);
  // Both axes show their full range; raises OnUnzoom.
  void Unzoom(bool UseBottomAxis, bool UseLeftAxis);
  // Shifts both windows by pixels; raises OnPan.
  virtual void Pan(Integer MoveX, Integer MoveY, bool UseBottomAxis, bool UseLeftAxis);
  // Shifts both windows by axis units; raises OnPan.
  virtual void Pan(Double MoveX, Double MoveY, bool UseBottomAxis, bool UseLeftAxis);
  // Every visible chart selects the values in the pixel rectangle, inside one update of the
  // listeners (one PanelChange).
  virtual void Select(const TRect& SelectionRect, TPXChartSelectionAction Action);

  // ---- conversions between axis units and pixels of the plot ----
  TPoint AxesPointToPoint(TPointF Point, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const;
  TRect AxesRectToRect(const TRectF& ARect, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const;
  TPointF PointToAxesPoint(TPoint Point, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const;
  // The first corner from (Left, Bottom), the second from (Right, Top): on an upward vertical
  // axis the result's Top is the smaller value.
  TRectF RectToAxesRect(const TRect& ARect, TPXChartAxis* XAxis, TPXChartAxis* YAxis) const;

  void CMMouseLeave() override;
  // A lost capture ends the drag in progress without zooming, panning or selecting.
  void CMCancelMode() override;

  // ---- painting ----
  // The plot rectangle of the last drawing.
  TRect GetChartRect() const { return FChartRect; }
  TChartPanelAreas GetDrawAreas() const { return FDrawAreas; }
  using TCustomPanel::GetCanvas;
  // Drawing, then InternalDraw and Drawn when it allows. Any canvas will do (printing, export);
  // only the panel's own canvas is clipped to the plot while the charts draw.
  virtual void Draw(TCanvas* Canvas, const TRect& ARect);
  // The same with only DrawPanelAreas drawn; the active areas are put back afterwards.
  virtual void Draw(TCanvas* Canvas, const TRect& ARect, TChartPanelAreas DrawPanelAreas);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The parts' creation values that differ from their classes' defaults (shadow size, axis
  // title angles, layer transparency and colour, design-time axis titles).
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;

  // Events.
  TPXChartEvent OnAddChart;
  TPXChartEvent OnDeleteChart;
  TPXChartEvent OnChartChange;
  TPXChartValueEvent OnChartValueChange;
  TPXChartValueEvent OnChartValueSelectionChange;
  TPXChartValueEvent OnChartValueVisibleChange;
  TNotifyEvent OnChange;
  TGetStringsEvent OnGetLegendStrings;
  TPXChartDrawingEvent OnDrawing;
  TPXChartDrawEvent OnDraw;
  TPXChartDrawingEvent OnDrawingCharts;
  TPXChartDrawEvent OnDrawCharts;
  TNotifyEvent OnPan;
  TNotifyEvent OnZoom;
  TNotifyEvent OnUnzoom;

 protected:
  explicit TPXCustomChartPanel(TComponent* AOwner);
  void AfterConstruction() override;
  void BeforeDestruction() override;

  // ---- notification hub ----
  virtual void ChartListNotify(TObject* Sender, TPXCustomChart* Chart, TListNotification Action);
  virtual void ChartAdded(TPXCustomChart* Chart);
  virtual void ChartDeleted(TPXCustomChart* Chart);
  // Raises OnChange.
  virtual void Changed();
  // The OnChange of the panel font, the margins and every owned part.
  virtual void SenderChanged(TObject* Sender);
  virtual void UpdateChartColorScheme();
  virtual void SelectionColorChanged();
  void Resize() override;
  void CMFontChanged() override;

  // ---- painting ----
  // The panel's own background and bevels, then Draw on the panel's canvas.
  void Paint() override;
  // Whether to draw: starts as "ARect has width and height", then OnDrawing may change it.
  virtual bool Drawing(TCanvas* Canvas, const TRect& ARect);
  // Raises OnDraw.
  virtual void Drawn(TCanvas* Canvas, const TRect& ARect);
  // Lays out the bands around the plot (kept in ChartRect) and draws the parts in order:
  // background, gradient, header, footer, chart background, bottom, top, left and right axes,
  // charts, legend, foreground, each only when its area is active.
  virtual void InternalDraw(TCanvas* Canvas, const TRect& ARect);
  // The visible charts in list order inside the plot; OnDrawingCharts may veto.
  virtual void DrawCharts(TCanvas* Canvas, const TRect& ARect);

  // ---- factories of the owned parts; each part's OnChange goes to SenderChanged ----
  virtual TPXChartAxis* CreateAxis(TPXChartAxisLocation Location);
  virtual TPXChartHeader* CreateHeader(const String& Text, bool IsHeader);
  virtual TPXChartLegend* CreateLegend();
  virtual TPXChartLayer* CreateLayer(bool Transparent);
  virtual TPXChartShadow* CreateShadow();
  virtual TPXChartGradient* CreateGradient();

  // ---- mouse ----
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void MouseMove(TShiftState Shift, Integer X, Integer Y) override;
  void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  // The rubber band: a dotted XOR frame, so drawing the same rectangle again erases it.
  void DrawSelectionBox(const TRect& R);
  // The crosshair through Pt across the plot, drawn in XOR: a second call erases it.
  virtual void DrawMouseTracking(TPoint Pt);

  TColorList FChartColorList = DefaultColorList;
  TRect FChartRect;
  TChartPanelAreas FDrawAreas = TChartPanelAreas::FromMask(0x0FFF);

 private:
  void ColorCounterRestart();
  template <class T>
  T* Wire(T* Part);
  template <class T>
  void CopyPart(T* Part, TPersistent* Value);
  void ApplyBaseFont();
  bool IsDesigning() const { return GetComponentState().Contains(TComponentStateItem::csDesigning); }
  TPXChartAxis* HorizontalAxis(bool UseBottomAxis) const;
  TPXChartAxis* VerticalAxis(bool UseLeftAxis) const;
  // The band's current corner for the pointer at (X, Y): proportional to the plot when every
  // key of UserProportional is held.
  TPoint BandCorner(TShiftState Shift, Integer X, Integer Y) const;
  // The band as it is drawn: normalised while selecting, as dragged while zooming.
  TRect BandRect() const;
  void UpdateMouseTracking(Integer X, Integer Y);
  // The gradient over Outer, rendered once into a transparent bitmap for the part of Outer the
  // canvas can show, and composed over what lies beneath.
  void DrawGradient(TCanvas* Canvas, const TRect& Outer);
  // Where Canvas can show pixels, in its coordinates: the panel's visible part on its own canvas;
  // the clip within the surface on another one (nothing without a surface).
  TRect ShowablePart(TCanvas* Canvas);
  void SetOwnCursor(TCursor Cursor);
  // Gives the screen cursor back when the panel set it; a host's cursor is left alone.
  void RestoreCursor();
  // Stores the plot rectangle and hands it to the four axes, which map against it. Every write
  // of FChartRect goes through here.
  void StoreChartRect(const TRect& R);

  std::unique_ptr<TPXChartList> FCharts;
  std::unique_ptr<TPXChartAxis> FRightAxis, FTopAxis, FLeftAxis, FBottomAxis;
  std::unique_ptr<TPXChartLayer> FBackground, FForeground, FChartBackground;
  std::unique_ptr<TPXChartHeader> FHeader, FFooter;
  std::unique_ptr<TPXChartLegend> FLegend;
  std::unique_ptr<TPXChartShadow> FChartShadow;
  std::unique_ptr<TPXChartGradient> FGradient;
  std::unique_ptr<TBitmap> FGradientBuffer;  // the part of the gradient last shown
  TRect FGradientPlace;                      // the whole gradient's rectangle in the bitmap
  std::unique_ptr<TPXObjectRect> FMargins;
  std::unique_ptr<TChartPanelListeners> FListeners;
  TPXHintWindow* FHintWindow = nullptr;  // owned as a component
  TColor FSelectionColor = DefaultSelectionColor;
  TPXColorScheme FChartColorScheme = TPXColorScheme::csDefault;
  TChartUserActions FUserActions = DefaultUserActions;
  TShiftState FUserZoom = DefaultUserZoom;
  TShiftState FUserPan = DefaultUserPan;
  TShiftState FUserSelect = DefaultUserSelect;
  TShiftState FUserProportional = DefaultUserProportional;
  TPXDragAction FUserAction = TPXDragAction::daNone;
  TRect FSelectionBox;
  bool FMouseTrackingOn = false;
  TPoint FMouseTrackingPoint;
  bool FOwnCursor = false;  // the screen cursor is the panel's pan (or a chart's hover) cursor
  TColor FCreationColor = clBtnFace;  // the panel colour the layers were made with
};

// The published panel. Besides its own events it publishes OnDrawing<Part> and OnDraw<Part> for
// the parts (ChartShadow, Background, ChartBackground, Foreground, the four axes, Gradient,
// Footer, Header, Legend); they are the parts' own OnDrawing and OnDraw, which code sets on the
// part itself.
class TPXChartPanel : public TPXCustomChartPanel {
  PX_CLASS(TPXChartPanel, TPXCustomChartPanel)
 public:
  static void Publish(TPublisher<TPXChartPanel>& P);

 protected:
  explicit TPXChartPanel(TComponent* AOwner) : TPXCustomChartPanel(AOwner) {}
};

}  // namespace px
