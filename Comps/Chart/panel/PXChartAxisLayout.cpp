// Axis layout: the label step, the label walk and the placement of label rectangles, and the
// axis's band layout and drawing (title, labels, axis line, grid).
#include "Comps/Chart/panel/PXChartAxisLayout.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/SysUtils.h"

namespace px {

namespace {

// C * 10^K as the double nearest that decimal number: powers of ten up to 10^22 are exact
// doubles, so one multiplication or division rounds once (repeated products by 0.1 drift).
double Decimal(double C, Integer K) {
  static constexpr double Pow10[] = {1e0,  1e1,  1e2,  1e3,  1e4,  1e5,  1e6,  1e7,  1e8,  1e9,  1e10, 1e11,
                                     1e12, 1e13, 1e14, 1e15, 1e16, 1e17, 1e18, 1e19, 1e20, 1e21, 1e22};
  if (K >= 0) return K <= 22 ? C * Pow10[K] : C * std::pow(10.0, K);
  return K >= -22 ? C / Pow10[-K] : C * std::pow(10.0, K);
}

}  // namespace

double AxisNewSpacing(double X) {
  if (!(X > 0) || !std::isfinite(X)) return 0;
  // The decade K that brings X into [1, 10) below 1 and into [1, 25) from 1 on, found as an
  // integer exponent and corrected by comparing with the exact thresholds.
  Integer K = 0;
  if (X < 1) {
    K = static_cast<Integer>(std::floor(std::log10(X)));
    while (Decimal(1, K) > X) --K;
    while (Decimal(1, K + 1) <= X) ++K;
  } else if (X >= 25) {
    K = std::max(static_cast<Integer>(std::floor(std::log10(X / 2.5))), 1);
    while (Decimal(25, K) <= X) ++K;
    while (K > 1 && Decimal(25, K - 1) > X) --K;
  }
  for (double C : {2.0, 5.0, 10.0})
    if (X < Decimal(C, K)) return Decimal(C, K);
  return Decimal(25, K);
}

double AxisMajorGridSpacing(double Step, double PixelStep, Integer StartPixel, Integer EndPixel, double Gap,
                            double Maximum, const std::function<Integer(double Value)>& LabelDim) {
  Gap = std::max(Gap, 0.0);
  // Each walk that finds a wider label starts again with a strictly larger room (the label's
  // width), so the walks end once the widest label fits.
  for (;;) {
    if (!std::isfinite(Step)) return 0;
    const double Room = PixelStep + Gap;
    const double Advance = std::max(Room, 1.0);
    double Pos = StartPixel - PixelStep;
    double V = Maximum - Step;
    bool Wider = false;
    Integer W = 0;
    do {
      W = LabelDim(V);
      if (W > Room) {
        Wider = true;
        break;
      }
      V -= Step;
      Pos -= Advance;
    } while (EndPixel < Pos);
    if (!Wider) return Step;
    Step *= 2;
    PixelStep = W;
  }
}

double AxisRoundStep(double Step, double MinStepIncrement) {
  if (std::fabs(Step) >= 1) return std::max(std::trunc(Step), MinStepIncrement);
  return std::max(Step, MinStepIncrement);
}

double AxisLimitStep(double Step, double Low, double High) {
  const double Span = std::fabs(High - Low);
  if (!(Step > 0) || !std::isfinite(Span) || Span / Step <= MaxAxisLabelSteps) return Step;
  return AxisNewSpacing(Span / MaxAxisLabelSteps);
}

double AxisSnapStart(double ZoomMaximum, double Step) {
  if (Step == 0) return ZoomMaximum;
  const double Q = ZoomMaximum / Step;
  double K = std::trunc(Q);
  if (Q > 0 && Q - K >= 1 - AxisStepTolerance) K += 1;
  return K * Step;
}

double AxisFirstLabelAtOrBelow(double Start, double Limit, double Step) {
  if (!(Step > 0) || !AxisLabelAbove(Start, Limit, Step)) return Start;
  // Jump close to the limit, then step by index until the value is not above it.
  double K = std::floor((Start - Limit) / Step);
  if (!std::isfinite(K)) return Start;
  double V = Start - K * Step;
  for (Integer I = 0; AxisLabelAbove(V, Limit, Step) && I < 4; ++I) V = Start - (++K) * Step;
  return V;
}

void AxisWalkLabels(double First, double Low, double Step, const std::function<bool(double Value)>& Visit) {
  if (!(Step > 0) || !std::isfinite(First)) return;
  for (Integer K = 0; K <= MaxAxisLabelSteps + 1; ++K) {
    const double V = First - K * Step;
    if (AxisLabelAbove(Low, V, Step)) return;
    if (!Visit(V)) return;
  }
}

TRect AxisLabelRect(const TPoint& Anchor, const TSize& Ext, TAlignment Alignment) {
  switch (Alignment) {
    case TAlignment::taLeftJustify:
      return {Anchor.X - Ext.cx, Anchor.Y - Ext.cy, Anchor.X, Anchor.Y};
    case TAlignment::taRightJustify:
      return {Anchor.X, Anchor.Y, Anchor.X + Ext.cx, Anchor.Y + Ext.cy};
    default: {
      const Integer L = Anchor.X - Ext.cx / 2;
      const Integer T = Anchor.Y - Ext.cy / 2;
      return {L, T, L + Ext.cx, T + Ext.cy};
    }
  }
}

bool AxisLabelsOverlap(const TRect& A, const TRect& B) {
  if (A.IsEmpty() || B.IsEmpty()) return false;
  return A.Left < B.Right && B.Left < A.Right && A.Top < B.Bottom && B.Top < A.Bottom;
}

}  // namespace px

// ---- the axis's layout and drawing ----

namespace px {

namespace {

// Edges move by margins, lengths and text sizes that come from properties; the sums saturate
// so that no input overflows an Integer.
constexpr Int64 EdgeLimit = Int64(1) << 30;

Integer Moved(Integer Edge, Int64 By) { return static_cast<Integer>(std::clamp(Int64(Edge) + By, -EdgeLimit, EdgeLimit)); }

Integer Extent(Integer From, Integer To) {
  return static_cast<Integer>(std::clamp<Int64>(Int64(To) - From, std::numeric_limits<Integer>::min(),
                                                std::numeric_limits<Integer>::max()));
}

void NeedCanvas(const TPXChartAxis* Axis, TCanvas* Canvas, const char* Routine) {
  if (!Canvas) throw EArgumentException(Axis->ClassName() + "." + Routine + ": no canvas");
}

}  // namespace

void TPXChartAxis::CalculateBounds(TCanvas* Canvas, const TRect& ARect) {
  NeedCanvas(this, Canvas, "CalculateBounds");
  FIsDrawing = false;
  DrawAxis(Canvas, ARect);
}

void TPXChartAxis::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  FIsDrawing = true;
  auto Reset = Finally([this] { FIsDrawing = false; });
  inherited::InternalDraw(Canvas, ARect);
  DrawAxis(Canvas, ARect);
}

void TPXChartAxis::DrawAxis(TCanvas* Canvas, const TRect& ARect) {
  if (FNeedAxisUpdate) UpdateAxisValues();
  FHeight = Extent(ARect.Top, ARect.Bottom);
  FWidth = Extent(ARect.Left, ARect.Right);
  TRect R = ARect;
  if (FInwardPosition != 0) {
    const double Across = IsVertical() ? double(R.Right) - R.Left : double(R.Bottom) - R.Top;
    const Integer D = CanvasTrunc(Across * FInwardPosition / 100.0);
    switch (FLocation) {
      case TPXChartAxisLocation::axLeft: R.Left = Moved(R.Left, D); break;
      case TPXChartAxisLocation::axRight: R.Right = Moved(R.Right, -Int64(D)); break;
      case TPXChartAxisLocation::axBottom: R.Bottom = Moved(R.Bottom, -Int64(D)); break;
      case TPXChartAxisLocation::axTop: R.Top = Moved(R.Top, D); break;
    }
  }
  if (FOptions.Contains(TAxisOption::aoTitle)) R = DrawTitle(Canvas, R);
  if (FOptions.Contains(TAxisOption::aoLabels)) R = DrawLabels(Canvas, R);
  const TRect G = R;
  R = DrawAxisLine(Canvas, R);
  if (FGrid->GetVisible()) DrawGrid(Canvas, G);
  if (!FIsDrawing) {
    // What the title, the labels and the axis line took.
    FHeight = Moved(FHeight, -Int64(Extent(R.Top, R.Bottom)));
    FWidth = Moved(FWidth, -Int64(Extent(R.Left, R.Right)));
  }
}

TRect TPXChartAxis::DrawTitle(TCanvas* Canvas, const TRect& ARect) {
  TRect R = ARect;
  Canvas->SetFont(FTitle->GetFont());
  TPoint Offset;
  const TPoint Ext = GetRotatedTextExtent(Canvas, FTitle->GetAngle(), FTitle->GetText(), Offset);
  const Int64 W = Ext.X;
  const Int64 H = Ext.Y;
  const Int64 M = FTitleMargin;
  TRect T = R;
  switch (FLocation) {
    case TPXChartAxisLocation::axLeft:
      R.Left = Moved(R.Left, W + M);
      T.Right = Moved(R.Left, -M);
      break;
    case TPXChartAxisLocation::axRight:
      R.Right = Moved(R.Right, -(W + M));
      T.Left = Moved(R.Right, M);
      break;
    case TPXChartAxisLocation::axBottom:
      R.Bottom = Moved(R.Bottom, -(H + 2 * M));
      T.Top = Moved(R.Bottom, M);
      break;
    case TPXChartAxisLocation::axTop:
      R.Top = Moved(R.Top, H + M);
      T.Bottom = Moved(R.Top, -M);
      break;
  }
  // Along a vertical band the alignment picks the end: left-justified is the bottom on the left
  // axis and the top on the right axis.
  if (IsVertical() && FTitle->GetAlignment() != TAlignment::taCenter) {
    const bool AtBottom =
        (FTitle->GetAlignment() == TAlignment::taLeftJustify) == (FLocation == TPXChartAxisLocation::axLeft);
    if (AtBottom)
      T.Top = Moved(T.Bottom, -H);
    else
      T.Bottom = Moved(T.Top, H);
  }
  if (FIsDrawing) FTitle->Draw(Canvas, T);
  return R;
}

TRect TPXChartAxis::DrawLabels(TCanvas* Canvas, const TRect& ARect) {
  TRect R = ARect;
  if (FZoomMinimum == FZoomMaximum) return R;
  Canvas->SetFont(FLabels->GetFont());
  const TAxisLabelStyle Style = GetAxisLabelStyle();
  const double Step = GetLabelSpacing(Canvas, R, FZoomMinimum, FZoomMaximum);
  FGrid->SetMajorGridInterval(Step);
  if (Step == 0) return R;

  double First = FMaximum;
  if (FSnapGrid) {
    First = AxisSnapStart(FZoomMaximum, Step);
    FGrid->SetMajorGridStart(First);
  }
  First = AxisFirstLabelAtOrBelow(First, FZoomMaximum, Step);

  TPXCustomChart* Active = FCharts->GetActiveChart();
  Integer Index = Active ? Active->GetValues()->GetCount() - 1 : -1;
  const Integer LineHeight = Canvas->TextHeight("A");
  const TAlignment Alignment = FLabels->GetAlignment();
  const bool Vertical = IsVertical();
  Integer Widest = 0;
  TRect LastDrawn;
  bool FirstLabel = true;
  AxisWalkLabels(First, FZoomMinimum, Step, [&](double V) {
    if (AxisLabelAbove(V, FZoomMaximum, Step)) return true;
    // Captions need a chart to come from; without one the label is empty.
    const String Text = Style != TAxisLabelStyle::lsCaptions ? FormatValue(V)
                        : Active                             ? Active->GetAxisCaption(this, Index, V)
                                                             : String();
    const TSize Ext = Canvas->TextExtent(Text);
    Widest = std::max(Widest, Ext.cx);
    if (!FIsDrawing) return true;

    const double Pixel = AxisToPixel(V, R);
    TPointF Anchor;
    switch (FLocation) {
      case TPXChartAxisLocation::axLeft: Anchor = TPointF(Single(R.Left), Single(Pixel)); break;
      case TPXChartAxisLocation::axRight: Anchor = TPointF(Single(double(R.Right) - FMaxLabelWidth), Single(Pixel)); break;
      case TPXChartAxisLocation::axBottom: Anchor = TPointF(Single(Pixel), Single(double(R.Bottom) - LineHeight)); break;
      case TPXChartAxisLocation::axTop: Anchor = TPointF(Single(Pixel), Single(R.Top)); break;
    }
    const TPoint A = CanvasPoint(Anchor);
    const TRect LabelRect = AxisLabelRect(A, Ext, Alignment);
    if (!FirstLabel && AxisLabelsOverlap(LabelRect, LastDrawn)) return true;
    LastDrawn = LabelRect;
    // Alignment shifts the text along the axis only; across it the text starts at the anchor.
    TSize Along = Ext;
    (Vertical ? Along.cx : Along.cy) = 0;
    const TRect TextRect = AxisLabelRect(A, Along, Alignment);
    Canvas->TextOut(TextRect.Left, TextRect.Top, Text);
    FirstLabel = false;
    return true;
  });

  FMaxLabelWidth = Widest;
  switch (FLocation) {
    case TPXChartAxisLocation::axLeft: R.Left = Moved(R.Left, Widest); break;
    case TPXChartAxisLocation::axRight: R.Right = Moved(R.Right, -Int64(Widest) - 1); break;
    case TPXChartAxisLocation::axBottom: R.Bottom = Moved(R.Bottom, -Int64(LineHeight)); break;
    case TPXChartAxisLocation::axTop: R.Top = Moved(R.Top, LineHeight); break;
  }
  return R;
}

TRect TPXChartAxis::DrawAxisLine(TCanvas* Canvas, const TRect& ARect) {
  TRect R = ARect;
  Canvas->SetPen(FPen.get());
  FGrid->SetAxisLine(FGrid->ShouldDrawMajorTicks() ? FGrid->GetTickLength() : 0);
  const Integer D = FGrid->GetAxisLine();
  TPoint P1;
  TPoint P2;
  switch (FLocation) {
    case TPXChartAxisLocation::axLeft:
      R.Left = Moved(R.Left, D);
      P1 = {R.Left, R.Top};
      P2 = {R.Left, R.Bottom};
      break;
    case TPXChartAxisLocation::axRight:
      R.Right = Moved(R.Right, -Int64(D));
      P1 = {R.Right, R.Top};
      P2 = {R.Right, R.Bottom};
      break;
    case TPXChartAxisLocation::axBottom:
      R.Bottom = Moved(R.Bottom, -Int64(D));
      P1 = {R.Left, R.Bottom};
      P2 = {R.Right, R.Bottom};
      break;
    case TPXChartAxisLocation::axTop:
      R.Top = Moved(R.Top, D);
      P1 = {R.Left, R.Top};
      P2 = {R.Right, R.Top};
      break;
  }
  if (FIsDrawing) DrawLine(Canvas, P1, P2);
  return R;
}

TRect TPXChartAxis::DrawGrid(TCanvas* Canvas, const TRect& ARect) {
  if (FIsDrawing) FGrid->Draw(Canvas, ARect);
  return ARect;
}

double TPXChartAxis::GetLabelSpacing(TCanvas* Canvas, const TRect& ARect, double Min, double Max) {
  NeedCanvas(this, Canvas, "GetLabelSpacing");
  if (Min == Max) return 1.0;
  const bool Horizontal = !IsVertical();
  const TGetTextDimMethod Measure = Horizontal ? TGetTextDimMethod([Canvas](const String& S) { return Canvas->TextWidth(S); })
                                               : TGetTextDimMethod([Canvas](const String& S) { return Canvas->TextHeight(S); });
  const Integer Start = Horizontal ? ARect.Right : ARect.Bottom;
  const Integer End = Horizontal ? ARect.Left : ARect.Top;
  const double Gap = static_cast<double>((Int64(Start) - End) * FMinSeparationPct) / 100.0;
  // 10 raised to (log10 of the range) - 1 is a tenth of the range: one division, exact to the
  // last bit, where pow and log10 would shift the step at the decade boundaries.
  const double Step = NewSpacing(std::fabs(Max - Min) / 10);
  if (Step == 0) return 0;
  const double PixelStep = std::fabs(double(AxisToPixel(Max, ARect)) - AxisToPixel(Max - Step, ARect));
  double Result = GetMajorGridSpacing(Step, PixelStep, Start, End, Gap, Measure);
  Result = AxisRoundStep(Result, FMinStepIncrement);
  // A step that is not a positive number ends the label pass.
  if (!(Result > 0) || !std::isfinite(Result)) return 0;
  return AxisLimitStep(Result, Min, Max);
}

double TPXChartAxis::NewSpacing(double X) { return AxisNewSpacing(X); }

double TPXChartAxis::GetMajorGridSpacing(double Step, double PixelStep, Integer StartPixel, Integer EndPixel,
                                         double Gap, const TGetTextDimMethod& TextDim) {
  if (FLabelIncrement != 0) return FLabelIncrement;
  return AxisMajorGridSpacing(Step, PixelStep, StartPixel, EndPixel, Gap, FMaximum,
                              [&](double V) { return TextDim(FormatValue(V)); });
}

}  // namespace px
