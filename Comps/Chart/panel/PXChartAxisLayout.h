// Label steps and label placement of an axis as plain routines over numbers, so that the axis's
// layout code (PXChartAxisLayout.cpp) and the grid share them and tests can check them without a
// canvas.
#pragma once

#include <functional>

#include "Platform/Rtl/Types.h"
#include "Platform/Vcl/ExtCtrls.h"

namespace px {

// The most label steps one axis window holds: a finer step is coarsened, so that a tiny fixed
// label increment cannot make the label and grid walks endless.
constexpr Integer MaxAxisLabelSteps = 10000;

// The label step above X: 2, 5, 10 or 25 times a power of ten (1 gives 2, 10 gives 25, 30
// gives 50). X not above 0, or not finite, gives 0.
double AxisNewSpacing(double X);

// The step of labels walked from one step below Maximum over the pixels StartPixel down to
// EndPixel, PixelStep + Gap pixels apart: a label whose text (LabelDim) is wider than
// PixelStep + Gap doubles the step and becomes the room of the next walk. A negative Gap counts
// as 0 and a walk advances at least one pixel, so the walk ends for any input; a step that
// overflows gives 0.
double AxisMajorGridSpacing(double Step, double PixelStep, Integer StartPixel, Integer EndPixel, double Gap,
                            double Maximum, const std::function<Integer(double Value)>& LabelDim);

// A step of at least 1 loses its fraction; either way it is raised to MinStepIncrement.
double AxisRoundStep(double Step, double MinStepIncrement);

// Step, coarsened (through AxisNewSpacing) when the window Low..High would hold more than
// MaxAxisLabelSteps steps.
double AxisLimitStep(double Step, double Low, double High);

// A label within this share of a step of a window end counts as lying on it, so that floating
// point (0.3 / 0.05 is 5.999...) neither starts the labels a step early nor drops an end label.
constexpr double AxisStepTolerance = 1e-9;

// Whether label value V lies above Limit by more than the tolerance of Step.
inline bool AxisLabelAbove(double V, double Limit, double Step) { return V > Limit + Step * AxisStepTolerance; }

// The snapped first label: Trunc(ZoomMaximum / Step) * Step, truncated toward zero, where a
// quotient within the tolerance below a whole number counts as that number.
double AxisSnapStart(double ZoomMaximum, double Step);

// The first of Start, Start - Step, Start - 2 * Step ... that is not above Limit (within the
// tolerance). Counted by index, so a step below the precision of Start still ends.
double AxisFirstLabelAtOrBelow(double Start, double Limit, double Step);

// The label values First - k * Step, k = 0, 1, ..., while not below Low (within the tolerance;
// at most MaxAxisLabelSteps + 1 values). Visit returns false to stop.
void AxisWalkLabels(double First, double Low, double Step, const std::function<bool(double Value)>& Visit);

// The rectangle of a label text of extent Ext at Anchor: left-justified ends at the anchor
// (up and left of it), right-justified starts there, centred has the anchor at its middle. The
// rectangle is the text's own cell (Ext wide and high), so labels whose rectangles do not
// overlap never overlap on the canvas.
TRect AxisLabelRect(const TPoint& Anchor, const TSize& Ext, TAlignment Alignment);

// Whether two label rectangles share a pixel: touching edges do not, and an empty rectangle (an
// empty text) overlaps nothing.
bool AxisLabelsOverlap(const TRect& A, const TRect& B);

}  // namespace px
