// TPXChartLegend: the legend element. It lists the charts of a panel, or the values of the
// panel's active chart, as lines of a glyph followed by a text, laid out in rows and columns
// inside a framed box with an optional shadow. A panel owns one and places it on one of its
// sides; a legend box control owns one without a panel and feeds it lines through
// OnGetLegendStrings.
//
// The lines are a string list whose objects are the charts or values they stand for; a chart or
// value that is freed clears itself from them (PXChartLegendLines.h). They are rebuilt lazily: every read of Lines while they are marked stale rebuilds them first, unless the
// host fixed them (Fixed).
//
// Geometry (TH the text height of "A" in the legend font; M0..M3 the margins left, top, right,
// bottom; the glyph is BoxSize wide, or with lgoTextHeightBox a square of Max(BoxSize, TH)):
// the frame stands inside the bounds less the margins, the shadow inside the frame's rectangle,
// and the lines start another margin inside the frame. An item is glyph + 10 + text column. Top
// and bottom legends hold as many items across as the rectangle's width gives (at most
// MaxColumns), so their width does not depend on how many lines there are; the items of a row
// stand side by side, so every line that Size made room for is drawn inside the frame.
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartLegendLines.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Rtl/StringList.h"
#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TPXChartShadow;
class TPXCustomChart;
class TPXCustomChartPanel;
class TPXObjectRect;

class TPXChartLegend : public TPXChartLabelMetaData {
  PX_CLASS(TPXChartLegend, TPXChartLabelMetaData)
 public:
  // The panel given at creation (nil for a legend of its own): the source of the charts and of
  // the base font.
  TPXCustomChartPanel* Owner() const { return FOwner; }

  TBrush* GetBrush() const { return FBrush.get(); }
  void SetBrush(TBrush* Value);
  TPen* GetPen() const { return FPen.get(); }
  void SetPen(TPen* Value);
  // Items per row, at least 1.
  Integer GetMaxColumns() const { return FMaxColumns; }
  void SetMaxColumns(Integer Value);
  // Rows drawn and lines collected, at least 1.
  Integer GetMaxRows() const { return FMaxRows; }
  void SetMaxRows(Integer Value);
  // Glyph width in pixels, at least 4.
  Integer GetBoxSize() const { return FBoxSize; }
  void SetBoxSize(Integer Value);
  // Index of the first chart or value listed, at least 0.
  Integer GetFirstIndex() const { return FFirstIndex; }
  void SetFirstIndex(Integer Value);
  TPXLegendStyle GetLegendStyle() const { return FLegendStyle; }
  void SetLegendStyle(TPXLegendStyle Value);
  TPXLegendTextStyle GetTextStyle() const { return FTextStyle; }
  void SetTextStyle(TPXLegendTextStyle Value);
  // Spacing in pixels (left, top, right, bottom); negative entries become 0.
  TPXObjectRect* GetMargins() const { return FMargins.get(); }
  void SetMargins(TPXObjectRect* Value);
  TPXLegendAlignment GetAlign() const { return FAlign; }
  void SetAlign(TPXLegendAlignment Value);
  // The lines are the host's and are never rebuilt; clearing it marks them stale.
  bool GetFixed() const { return FFixed; }
  void SetFixed(bool Value);
  // The stale mark; the panel and the legend controls set it.
  bool GetNeedsUpdate() const { return FNeedsUpdate; }
  void SetNeedsUpdate(bool Value) { FNeedsUpdate = Value; }
  // The lines, rebuilt first when stale and not fixed. Lines collected from the panel are also
  // rebuilt when they no longer fit it: the legend turned from charts to values or back, or the
  // values listed are not the active chart's any more.
  TStrings* GetLines();
  // Copies Value into the lines; on a panel being designed the lines become fixed.
  void SetLines(TStrings* Value);
  // The legend does not take space from the plot.
  bool GetOverlay() const { return FOverlay; }
  void SetOverlay(bool Value);
  TPXChartShadow* GetShadow() const { return FShadow.get(); }
  void SetShadow(TPXChartShadow* Value);
  // lrRectangle also gives the shadow a rectangular shape and lrRoundRect a rounded one;
  // lrNone draws neither frame nor shadow.
  TPXLegendRectStyle GetRectStyle() const { return FRectStyle; }
  void SetRectStyle(TPXLegendRectStyle Value);
  // The longest text width allowed, in percent (1..100) of the width available.
  Integer GetMaxWidthPct() const { return FMaxWidthPct; }
  void SetMaxWidthPct(Integer Value);
  // True: the legend sizes itself to its content; False: it takes the whole rectangle given.
  bool GetResizeBounds() const { return FResizeBounds; }
  void SetResizeBounds(bool Value);
  TPXLegendOptions GetOptions() const { return FOptions; }
  void SetOptions(TPXLegendOptions Value);
  // The text's place within the glyph's height.
  TVerticalAlignment GetTextVerticalAlign() const { return FTextVerticalAlign; }
  void SetTextVerticalAlign(TVerticalAlignment Value);

  // Whether the legend lists charts (true) or the values of the active chart.
  bool IsShowingCharts();
  // The text of value Index of Chart in the legend's text style.
  String FormatValue(TPXCustomChart* Chart, Integer Index);

  // The widest line text (each capped at MaxWidthPct of ARect's width), 0 without lines.
  Integer LongestLine(TCanvas* Canvas, const TRect& ARect);
  // The content size (width, height) for ARect; LongestWidth receives the text column width.
  TPoint Size(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth);
  // Where the legend goes in ARect: side legends at the top of their side, top and bottom
  // legends centred; the whole of ARect when ResizeBounds is false.
  TRect BoundsRect(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth);
  // Draws the glyph of line Index at (X, Y) and returns its height.
  virtual Integer DrawGlyph(TCanvas* Canvas, Integer Index, Integer X, Integer Y);
  // Draws line Index (glyph and text) at (X, Y) with a text column W wide.
  virtual void DrawLabel(TCanvas* Canvas, Integer Index, Integer X, Integer Y, Integer W);
  // Rebuilds the lines: the host's event, the panel's event, then the charts or values.
  virtual void GetLegendStrings();

  // Copies the look and the lines of another legend (not Overlay, MaxWidthPct, ResizeBounds,
  // the owner or the event), then the label's settings.
  void Assign(TPersistent* Source) override;
  // Copies Value into the font, which keeps following the owner's font.
  void SetFont(TFont* Value) override;
  void SenderChanged(TObject* Sender) override;

  bool IsMarginsStored() const;
  bool IsLinesStored() const;
  static void Publish(TPublisher<TPXChartLegend>& P);

  // Lets the host add lines first (before the panel's event and the charts or values).
  TGetStringsEvent OnGetLegendStrings;

  ~TPXChartLegend() override;

 protected:
  explicit TPXChartLegend(TPXCustomChartPanel* AOwner = nullptr) : FOwner(AOwner) {}
  // Initialize and InitializeEvents, then the owner's font as the base font.
  void AfterConstruction() override;
  void Initialize() override;
  void InitializeEvents() override;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;

  // Height of a text row and width of a glyph with the legend font on Canvas.
  Integer TextHeight(TCanvas* Canvas) const;
  Integer RowHeight(Integer TH) const;
  Integer GlyphWidth(Integer TH) const;
  // One item: glyph, gap and text column.
  Int64 ItemWidth(Integer LongestWidth, Integer TH) const;
  // Items in a row: 1 for side legends; across, as many as ARect's width holds, 1..MaxColumns.
  Int64 ItemsPerRow(const TRect& ARect, Int64 Item) const;
  // The shadow is drawn (and takes room) when visible and there is a frame.
  bool IsShadowDrawn() const;

  std::unique_ptr<TBrush> FBrush;
  std::unique_ptr<TPen> FPen;
  Integer FMaxColumns = 10;
  Integer FMaxRows = 10;
  Integer FBoxSize = 10;
  Integer FFirstIndex = 0;
  TPXLegendStyle FLegendStyle = TPXLegendStyle::lgAuto;
  TPXLegendTextStyle FTextStyle = TPXLegendTextStyle::tsValue;
  std::unique_ptr<TPXObjectRect> FMargins;
  TPXLegendAlignment FAlign = TPXLegendAlignment::laRight;
  bool FFixed = false;
  bool FNeedsUpdate = true;
  std::unique_ptr<TPXLegendLines> FLines;  // objects cleared when their chart or value is freed
  bool FOverlay = false;
  std::unique_ptr<TPXChartShadow> FShadow;
  TPXLegendRectStyle FRectStyle = TPXLegendRectStyle::lrRectangle;
  Integer FMaxWidthPct = 25;
  bool FResizeBounds = true;
  TPXLegendOptions FOptions;
  TVerticalAlignment FTextVerticalAlign = TVerticalAlignment::taVerticalCenter;

 private:
  void GetChartLines(TStrings* Lines);
  // The layout with the legend font already on Canvas.
  Integer DoLongestLine(TCanvas* Canvas, const TRect& ARect);
  TPoint DoSize(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth);
  TRect DoBoundsRect(TCanvas* Canvas, const TRect& ARect, Integer& LongestWidth);
  TPXCustomChartPanel* FOwner = nullptr;
  bool FBuilding = false;  // GetLegendStrings is running
  // What the panel's lines were collected from; compared by address only, never followed.
  bool FBuiltCharts = true;
  const TPXCustomChart* FBuiltChart = nullptr;
};

}  // namespace px
