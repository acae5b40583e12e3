// Axis layout: the label step, the label walk and the placement of label rectangles.
#include "Comps/Chart/panel/PXChartAxisLayout.h"

#include <algorithm>
#include <cmath>

namespace px {

double AxisNewSpacing(double X) {
  if (!(X > 0) || !std::isfinite(X)) return 0;
  // Scaled into [1, 25) by tens; the result is scaled back in the same order of products.
  Integer Down = 0;
  Integer Up = 0;
  while (X < 1) {
    X *= 10;
    ++Down;
  }
  while (X >= 25) {
    X *= 0.1;
    ++Up;
  }
  double Result = X < 2 ? 2 : X < 5 ? 5 : X < 10 ? 10 : 25;
  for (Integer I = 0; I < Up; ++I) Result *= 10;
  for (Integer I = 0; I < Down; ++I) Result *= 0.1;
  return Result;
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
  return std::trunc(ZoomMaximum / Step) * Step;
}

double AxisFirstLabelAtOrBelow(double Start, double Limit, double Step) {
  if (!(Start > Limit) || !(Step > 0)) return Start;
  // Jump close to the limit, then step by index until the value is not above it.
  double K = std::floor((Start - Limit) / Step);
  if (!std::isfinite(K)) return Start;
  double V = Start - K * Step;
  for (Integer I = 0; V > Limit && I < 4; ++I) V = Start - (++K) * Step;
  return V;
}

void AxisWalkLabels(double First, double Low, double Step, const std::function<bool(double Value)>& Visit) {
  if (!(Step > 0) || !std::isfinite(First)) return;
  for (Integer K = 0; K <= MaxAxisLabelSteps + 1; ++K) {
    const double V = First - K * Step;
    if (V < Low) return;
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
