// Line and area charts: a series of values with X and Y drawn as a polyline, as a filled area
// down to a baseline, or both, in one of five styles (straight, two steps, two smoothings).
//
// TPXCustomLineChart holds the drawing; TPXLineChart and TPXAreaChart publish it for lines and
// for areas, and the point charts reuse it under their markers. The values stay sorted by X.
// Every pixel comes from the chart's axes (AxisToPixel) inside the rectangle the chart is given.
#pragma once

#include <memory>
#include <vector>

#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

// The line chart's pen: streamed with the width it is created with, 2.
class TPXLineChartPen : public TPen {
  PX_CLASS(TPXLineChartPen, TPen)
 public:
  static void Publish(TPublisher<TPXLineChartPen>& P);

 protected:
  TPXLineChartPen() = default;
};

class TPXCustomLineChart : public TPXChart {
  PX_CLASS(TPXCustomLineChart, TPXChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctLine; }

  // When set, option coSingleValues is taken out of every Options assignment.
  bool EnforceSingleOption = true;

  TPX2DChartValues* GetValues() const { return static_cast<TPX2DChartValues*>(TPXChart::GetValues()); }
  TLineChartStyle GetLineStyle() const { return FLineStyle; }
  void SetLineStyle(TLineChartStyle Value);
  TBasicCharts GetLineChartElements() const { return FLineChartElements; }
  void SetLineChartElements(TBasicCharts Value);
  // The line goes back from the last drawn value to the first (the scatter chart's figure).
  bool GetCloseLine() const { return FCloseLine; }
  void SetOptions(TChartOptions Value) override;
  // LineStyle and LineChartElements from another line chart, then the chart base's fields.
  void Assign(TPersistent* Source) override;
  void CreatePreviewValues() override;

  // ---- drawing steps ----
  // The pixel points of the values AFirst..ALast (in: the drawn window; widened by one value on
  // each side when it holds fewer than three), the first repeated at the end with CloseLine.
  virtual TCanvasPoints BuildPoints(const TRect& ARect, Integer& AFirst, Integer& ALast);
  // The area piece from (X, Y) to Value's point, filled; X and Y move to that point.
  virtual void DrawArea(TCanvas* Canvas, TPX2DChartValue* Value, const TRect& ARect, Integer& X, Integer& Y,
                        bool Shadow);
  // Styles 3 and 4: the smooth curve through the window, a piece per value for style 3.
  virtual void DrawSmoothline(TCanvas* Canvas, const TRect& ARect, bool Shadow);
  // The points of the piece from P1 to P2: down to the baseline at both ends with areas, the
  // corner of the step styles between.
  virtual TCanvasPoints GetPoints(TPoint P1, TPoint P2, const TRect& ARect);
  // The whole series (the shadow pass and the main pass both draw through it).
  virtual void DrawLine(TCanvas* Canvas, const TRect& ARect, bool Shadow);
  // The line piece from (X, Y) to Value's point; X and Y move to that point, also for a hidden
  // value, so the next piece starts there.
  void DrawLine(TCanvas* Canvas, TPX2DChartValue* Value, const TRect& ARect, Integer& X, Integer& Y, bool Shadow);
  // One piece of the smooth curve in the value's colours, labelled at P.
  void DrawSmoothSegment(TCanvas* Canvas, TPX2DChartValue* Value, TPoint P, const TCanvasPoints& Points, bool Shadow);

  // Where a value lies in ARect (Y with the chart's stacking offset).
  TPoint ValuePoint(TPX2DChartValue* Value, const TRect& ARect) const;
  // The area's lower edge: the vertical axis's grid origin when its line shows, else the
  // bottom of ARect.
  Integer Baseline(const TRect& ARect) const;

 protected:
  explicit TPXCustomLineChart(TComponent* AOwner) : TPXChart(AOwner) {}
  // Pen width 2, EnforceSingleOption, option coSingleValues off, values sorted by X.
  void InitializeChart() override;
  TPXChartValues* CreateChartValues() override;
  TPen* CreatePen() override;
  // With more than one value: the shadow pass, then the series.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  // A value's piece, scaled by the value's Scale, as a polygon (Fill) or a polyline, then its
  // label at LabelAt; nothing for a hidden value.
  void DrawFigure(TCanvas* Canvas, TPX2DChartValue* Value, TCanvasPoints Points, bool Fill, TPoint LabelAt,
                  bool Shadow);
  // The label of a value drawn at P (option coValueLabels, not in the shadow pass).
  void DrawValueLabel(TCanvas* Canvas, TPX2DChartValue* Value, TPoint P, bool Shadow);
  // The drawn window clamped to the collection (First > Last when there is nothing to draw).
  void DrawnRange(Integer& First, Integer& Last) const;
  // Whether straight line pieces may be merged column by column on this canvas: a solid pen
  // one pixel wide, copied, fully opaque, no labels in this pass. Each piece covers whole
  // pixels of its column then, so pieces within one column can be drawn as one.
  virtual bool CanMergePieces(TCanvas* Canvas, bool Shadow) const;
  // The straight line pieces of values From..To, starting at (X, Y), which move to the last
  // point: runs of plain values (shown, unselected, unscaled, in the line's colour) within one
  // pixel column become one vertical piece covering the same pixels; other pieces are drawn as
  // they are.
  void DrawMergedLine(TCanvas* Canvas, const TRect& ARect, Integer From, Integer To, Integer& X, Integer& Y,
                      bool Shadow);
  // The merged pieces of one pass, planned before they are drawn: a piece from A to B, or
  // (Value >= 0) that value's own piece, drawn as it is from A.
  struct TMergedPiece {
    TPoint A, B;
    Integer Value;
  };
  // Values From..To over Rect from Start; End is the last point. AnyColor: a value's own colour
  // does not end a run (the shadow pass, or without option coValueColors).
  struct TMergedPlan {
    TRect Rect;
    Integer From = 0, To = -1;
    TPoint Start, End;
    bool AnyColor = true;
    std::vector<TMergedPiece> Pieces;
  };
  // Plans Count (1 or 2) passes in one sweep over the values, each value read once.
  void PlanMergedLines(TMergedPlan* Plans, Integer Count);
  void DrawMergedPlan(TCanvas* Canvas, const TMergedPlan& Plan, bool Shadow);
  // Whether the main pass will likely merge too (the chart's own pen; the canvas decides).
  bool MainPassMayMerge() const;
  // A value's piece colour (the selection colour, its own with coValueColors, else the pen's for
  // lines and the chart's for areas) as the pen's colour, or for an area as the brush's with the
  // outline in the pen's colour.
  void SetPieceColors(TCanvas* Canvas, TPXChartValue* Value, bool Area);

  TLineChartStyle FLineStyle = TLineChartStyle::lcStraight;
  bool FCloseLine = false;
  TBasicCharts FLineChartElements;

 private:
  // While InternalDraw runs the shadow pass: the main pass's rectangle, and the main pass's
  // plan made in the shadow pass's sweep. Neither outlives the InternalDraw.
  bool FPlanMainPass = false;
  TRect FMainRect;
  std::unique_ptr<TMergedPlan> FMainPlan;
};

class TPXLineChart : public TPXCustomLineChart {
  PX_CLASS(TPXLineChart, TPXCustomLineChart)
 public:
  // The chart's colour is its pen's colour.
  TColor GetColor() override;
  void SetColor(TColor Value) override;
  using TPXCustomLineChart::GetColor;

  static void Publish(TPublisher<TPXLineChart>& P);

 protected:
  explicit TPXLineChart(TComponent* AOwner) : TPXCustomLineChart(AOwner) {}
  // The line element, option coScalePen on.
  void InitializeChart() override;
};

class TPXAreaChart : public TPXCustomLineChart {
  PX_CLASS(TPXAreaChart, TPXCustomLineChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctArea; }
  static void Publish(TPublisher<TPXAreaChart>& P);

 protected:
  explicit TPXAreaChart(TComponent* AOwner) : TPXCustomLineChart(AOwner) {}
  // The area element.
  void InitializeChart() override;
};

}  // namespace px
