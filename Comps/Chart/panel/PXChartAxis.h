// TPXChartAxis: one axis of a chart panel (or of a chart without a panel): the value range,
// fixed or computed from the charts that use it, the zoom window inside that range, the mapping
// of values to pixels and back (linear, logarithmic with four shapes, optionally by whole cycles
// of the log base), number formats, and the owned title, tick-label style and grid.
//
// Where the code lives: PXChartAxis.cpp (data model, setters, automatic range),
// PXChartAxisMapping.cpp (value and pixel conversions, log cycles), PXChartAxisZoom.cpp (zoom
// and pan), PXChartAxisLayout.cpp (band layout, labels, title, axis line).
//
// Locations 0 (left) and 1 (right) are vertical and show value dimension 1; 2 (bottom) and
// 3 (top) are horizontal and show dimension 0. Pixels grow downwards, so a vertical mapping
// reflects the pixel, and the inverted option reflects it once more.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartAxisMapping.h"
#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartEvents.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/Lists.h"

namespace px {

class TCanvas;
class TPXChartList;
class TPXCustomChart;
class TPXCustomChartPanel;
class TPXChartAxis;

// Class reference of the axes (its Create() makes an axis without a panel).
using TPXChartAxisClass = const TPXChartGraphicMeta*;

// The cycles of a logarithmic axis over Min..Max in base Base: element 0 holds the lowest cycle
// boundary (fraction 0); element i the cycle from boundary i - 1 to boundary i and the share of
// it that lies inside Min..Max. Raises Exception "Illegal Value entered for log cycles!" when
// Min or Max is not above 0, either is not finite, Min is above Max, or Base is below 2.
TLogCycles CalcLogCycles(double Min, double Max, Integer Base);

class TPXChartAxis : public TPXChartGraphicArea {
  PX_CLASS(TPXChartAxis, TPXChartGraphicArea)
 public:
  // Creation values, which are also the streamed defaults.
  static constexpr Integer DefaultLogBase = 10;
  static constexpr Integer DefaultEndPosition = 100;
  static constexpr Integer DefaultMinSeparationPct = 10;
  static constexpr Integer DefaultTitleMargin = 3;
  static void Publish(TPublisher<TPXChartAxis>& P);

  ~TPXChartAxis() override;

  void Assign(TPersistent* Source) override;

  // ---- properties ----
  Integer GetLogBase() const { return FLogBase; }
  void SetLogBase(Integer Value);
  const String& GetFormat() const { return FFormat; }
  void SetFormat(const String& Value);
  const String& GetDateTimeFormat() const { return FDateTimeFormat; }
  void SetDateTimeFormat(const String& Value);
  TAxisOptions GetOptions() const { return FOptions; }
  // Also shows or hides title, labels and grid (bits 4, 2, 3); an automatic bit marks the range
  // for an update.
  void SetOptions(TAxisOptions Value);
  TPXChartLabel* GetTitle() const { return FTitle.get(); }
  void SetTitle(TPXChartLabel* Value);  // assigns into the owned title
  TPXChartLabelMetaData* GetLabels() const { return FLabels.get(); }
  void SetLabels(TPXChartLabelMetaData* Value);
  TPXAxisGrid* GetGrid() const { return FGrid.get(); }
  void SetGrid(TPXAxisGrid* Value);
  // The full range. A fixed end clears its automatic bit; Minimum and Maximum are pulled
  // together when they cross; the window follows where it would stick out. Raises
  // EPXChartException for a value that is not finite.
  double GetMinimum() const { return FMinimum; }
  void SetMinimum(double Value);
  double GetMaximum() const { return FMaximum; }
  void SetMaximum(double Value);
  // Where the axis span starts and ends, percent of the plot extent (kept StartPosition <=
  // EndPosition).
  Integer GetStartPosition() const { return FStartPosition; }
  void SetStartPosition(Integer Value);
  Integer GetEndPosition() const { return FEndPosition; }
  void SetEndPosition(Integer Value);
  Integer GetInwardPosition() const { return FInwardPosition; }
  void SetInwardPosition(Integer Value);
  // The charts that use this axis (not owned).
  TPXChartList* GetCharts() const { return FCharts.get(); }
  TPXChartAxisLocation GetLocation() const { return FLocation; }
  // Also sets Dimension: 1 for the vertical locations, 0 for the horizontal ones.
  void SetLocation(TPXChartAxisLocation Value);
  bool IsVertical() const;
  Integer GetMinSeparationPct() const { return FMinSeparationPct; }
  void SetMinSeparationPct(Integer Value);  // negative input stored as 0
  double GetMinStepIncrement() const { return FMinStepIncrement; }
  void SetMinStepIncrement(double Value);  // negative input stored as 0
  Integer GetHeight() const { return FHeight; }
  Integer GetWidth() const { return FWidth; }
  // The value dimension the axis shows.
  Integer GetDimension() const { return FDimension; }
  TPXCustomChartPanel* GetOwner() const { return FOwner; }
  TAxisLabelStyle GetLabelStyle() const { return FLabelStyle; }
  void SetLabelStyle(TAxisLabelStyle Value);
  Integer GetTitleMargin() const { return FTitleMargin; }
  void SetTitleMargin(Integer Value);
  // The automatic range must be recomputed before the next layout.
  bool GetNeedAxisUpdate() const { return FNeedAxisUpdate; }
  void SetNeedAxisUpdate(bool Value) { FNeedAxisUpdate = Value; }
  bool GetIsDrawing() const { return FIsDrawing; }
  bool GetSnapGrid() const { return FSnapGrid; }
  void SetSnapGrid(bool Value);
  double GetLabelIncrement() const { return FLabelIncrement; }
  void SetLabelIncrement(double Value);
  TPXLogarithmicType GetLogarithmicType() const { return FLogarithmicType; }
  void SetLogarithmicType(TPXLogarithmicType Value);
  Integer GetMaxLabelWidth() const { return FMaxLabelWidth; }
  bool GetLogCycles() const { return FLogCycles; }
  void SetLogCycles(bool Value);

  // Title and tick labels take Font (the panel's or the chart's) as the base of their fonts.
  void FollowFont(TFont* Font);
  // Font, their base, changed: their fonts follow it again.
  void BaseFontChanged(TFont* Font);

  // ---- range and labels ----
  // Date-time labels: LabelStyle 3, or the active chart's values hold date-times in Dimension.
  bool IsDateTime() const;
  // The label style to draw: a fixed style as it is; automatic gives captions when the active
  // chart wants them for this axis, else numbers.
  TAxisLabelStyle GetAxisLabelStyle();
  // A label text: date-time format on a date-time axis, else Format (four decimals when empty).
  String FormatValue(double Value) const;
  double SizeUnzoomed() const { return FMaximum - FMinimum; }
  double SizeZoomed() const { return FZoomMaximum - FZoomMinimum; }
  // Recomputes the automatic range (and the stacking offsets of the charts) from the visible
  // charts, clips or resets the window, clears NeedAxisUpdate.
  virtual void UpdateAxisValues();
  // Every chart of the list recomputes the window of values it draws.
  virtual void UpdateChartAxisInfo();

  // ---- conversions ----
  // The mapping of this axis over ChartRect (over the full range with IgnoreZoom), for callers
  // that convert many values: build it once per paint and call its ToPixel / ToValue.
  TPXAxisMapping GetMapping(const TRect& ChartRect, bool IgnoreZoom = false) const;
  // The same over the axis's own plot rectangle (GetChartRect).
  TPXAxisMapping GetMapping() const;
  // The log cycles the mapping and the grid lay out for the window Lo..Hi: none unless the axis
  // is logarithmic by cycles and the window is strictly positive and holds at least one whole
  // cycle (otherwise the plain logarithmic mapping applies, so no paint raises).
  TLogCycles DrawnLogCycles(double Lo, double Hi) const;
  // Pixel of a value over the zoom window in ChartRect (values outside the window are not
  // clamped, except that a logarithmic mapping raises values below the window to its start).
  Integer AxisToPixel(double Value, const TRect& ChartRect) const;
  // The same in the owner panel's ChartRect, or in (0, 0, 100, 100) without an owner.
  virtual Integer AxisToPixel(double Value) const;
  // Value at a pixel, inside the zoom window (or the full range with IgnoreZoom); a pixel
  // outside the span gives the nearer end.
  double PixelToAxis(Integer Value, const TRect& ChartRect, bool IgnoreZoom) const;
  virtual double PixelToAxis(Integer Value, bool IgnoreZoom) const;
  // The value distance a pixel distance covers in the zoom window; positive pixels give
  // positive distances whatever the orientation.
  double UnboundPixelToAxis(Integer Value, const TRect& ChartRect) const;
  // The left (LowHalf) or right half of ARect for a horizontal axis, the bottom (LowHalf) or top
  // half for a vertical one.
  TRect GetHalfRect(const TRect& ARect, bool LowHalf) const;
  // The rectangle the conversions without one use: the plot rectangle the panel's layout handed
  // over (SetPlotRect), (0, 0, 100, 100) until then or without a panel.
  virtual TRect GetChartRect() const;
  void SetPlotRect(const TRect& Value);

  // ---- zoom and pan ----
  bool GetZooming() const { return FZooming; }
  double GetZoomMinimum() const { return FZoomMinimum; }
  double GetZoomMaximum() const { return FZoomMaximum; }
  // The window ends are clamped into Minimum..Maximum; a request that crosses the other end
  // collapses the window to it. NaN raises EPXChartException.
  void SetZoomMinimum(double Value);
  void SetZoomMaximum(double Value);
  // A window around Center, ZoomAmount times smaller than the full range (not above 1 unzooms).
  void Zoom(double Center, Single ZoomAmount);
  // A window from a rectangle in axis units (Top/Bottom for vertical axes, Left/Right else).
  void Zoom(const TRectF& ChartRect);
  // A window from a rectangle in pixels of the chart rectangle; only narrows the window.
  void ZoomPixelArea(const TRect& ClientRect);
  void Unzoom();
  // How many times the full range exceeds the window (1 for an empty window).
  double ZoomAmount() const;
  // Shifts the window by a value distance, stopping at the ends of the range.
  void Pan(double Amount);
  // Shifts the window by a pixel distance of the chart rectangle.
  void Pan(Integer Amount);

  // ---- layout and drawing (PXChartAxisLayout.cpp) ----
  // Measures the band (Width or Height) without painting.
  virtual void CalculateBounds(TCanvas* Canvas, const TRect& ARect);
  // The label step for the window Min..Max in ARect; also used by the grid.
  double GetLabelSpacing(TCanvas* Canvas, const TRect& ARect, double Min, double Max);
  // The label step above X: 2, 5, 10 or 25 times a power of ten.
  double NewSpacing(double X);
  double GetMajorGridSpacing(double Step, double PixelStep, Integer StartPixel, Integer EndPixel, double Gap,
                             const TGetTextDimMethod& TextDim);

  // ---- change reporting ----
  using inherited::Changed;
  using inherited::VisibleChanged;
  // Raises OnChange, then the charts update their windows.
  void Changed() override;
  // Change handler of the title and the labels: option bits 4 and 2 follow their visibility.
  virtual void Changed(TObject* Sender);
  // Handler of the chart list's OnNotify.
  virtual void ChartListNotify(TObject* Sender, TPXCustomChart* Chart, TListNotification Action);
  // A chart's values or visibility changed: an automatic range is marked for an update.
  virtual void ValueChanged(TPXCustomChart* Chart);
  virtual void VisibleChanged(TPXCustomChart* Chart);

 protected:
  explicit TPXChartAxis(TPXCustomChartPanel* AOwner = nullptr);
  void AfterConstruction() override;
  void BeforeDestruction() override;
  void Initialize() override;
  void InitializeEvents() override;

  // Drawing (PXChartAxisLayout.cpp).
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  virtual void DrawAxis(TCanvas* Canvas, const TRect& ARect);
  virtual TRect DrawAxisLine(TCanvas* Canvas, const TRect& ARect);
  virtual TRect DrawGrid(TCanvas* Canvas, const TRect& ARect);
  virtual TRect DrawTitle(TCanvas* Canvas, const TRect& ARect);
  virtual TRect DrawLabels(TCanvas* Canvas, const TRect& ARect);

  Integer FLogBase = DefaultLogBase;
  String FFormat = DefaultNumberFormat;
  String FDateTimeFormat;
  TAxisOptions FOptions;
  std::unique_ptr<TPXChartLabel> FTitle;
  std::unique_ptr<TPXChartLabelMetaData> FLabels;
  double FMinimum = 0;
  double FMaximum = 0;
  Integer FEndPosition = DefaultEndPosition;
  Integer FStartPosition = 0;
  Integer FInwardPosition = 0;
  std::unique_ptr<TPXChartList> FCharts;
  TPXChartAxisLocation FLocation = TPXChartAxisLocation::axLeft;
  Integer FMinSeparationPct = DefaultMinSeparationPct;
  Integer FHeight = 0;
  Integer FWidth = 0;
  double FMinStepIncrement = 0;
  Integer FDimension = 1;
  TPXCustomChartPanel* FOwner = nullptr;
  TAxisLabelStyle FLabelStyle = TAxisLabelStyle::lsAuto;
  Integer FTitleMargin = DefaultTitleMargin;
  bool FNeedAxisUpdate = false;
  bool FZooming = false;
  double FZoomMaximum = 0;
  double FZoomMinimum = 0;
  std::unique_ptr<TPXAxisGrid> FGrid;
  bool FIsDrawing = false;
  bool FSnapGrid = true;
  double FLabelIncrement = 0;
  TPXLogarithmicType FLogarithmicType = TPXLogarithmicType::ltLowEnd;
  Integer FMaxLabelWidth = 0;
  bool FLogCycles = false;
  TRect FPlotRect{0, 0, 100, 100};

 private:
  void UpdateZooming();

  TPXCustomChartPanel* FCreateOwner = nullptr;
};

}  // namespace px
