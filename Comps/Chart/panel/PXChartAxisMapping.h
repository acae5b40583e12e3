// TPXAxisMapping: the value <-> pixel mapping of one axis over one plot rectangle, built once
// from the axis state and the rectangle (TPXChartAxis::GetMapping) and then applied to as many
// values as a paint needs: a plain object, no virtual call, no lookup of the panel per value.
//
//   const TPXAxisMapping X = Chart->GetHorizontalAxis()->GetMapping();
//   for (...) Points[i].X = X.ToPixel(Values[i]);
//
// The axis's own conversions (AxisToPixel, PixelToAxis) are this mapping, so a held mapping gives
// exactly their pixels. It is a snapshot: after the axis changes (zoom, options, a new plot
// rectangle) build a new one.
//
// Shapes: linear over the window; logarithmic (low end or high end, over log(1 + 10t)); split
// logarithmic (each half of the window in one half of the span, with the shapes of
// LogTypeParts); and any of the logarithmic ones per whole cycle of the log base, each cycle a
// piece of the span in proportion to its share of the window.
#pragma once

#include <vector>

#include "Comps/CommonCharts/PXChartConsts.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TPXAxisMapping {
 public:
  // The pixel of Value. Linear mappings do not clamp (values outside the window give pixels
  // outside the span); logarithmic ones raise values below the window to its start.
  Integer ToPixel(double Value) const {
    if (FShape != TShape::Linear) return LogToPixel(Value);
    const TPiece& S = FSpan;
    // A window wider than the largest double is taken in halves.
    const double T = S.Lo == S.Hi ? Value - S.Lo
                     : FWidthFinite ? (Value - S.Lo) / (S.Hi - S.Lo)
                                    : (Value * 0.5 - S.Lo * 0.5) / (S.Hi * 0.5 - S.Lo * 0.5);
    const Integer P = CanvasRound(T * (S.B - S.A) + S.A);
    return FReflects ? CanvasRound(S.A + S.B - P) : P;
  }
  // ToPixel of Count values into Pixels: the same pixels, with the shape chosen once for all of
  // them; runs of values in order that start and end on one pixel are filled without mapping
  // the values between.
  void ToPixels(const double* Values, Integer* Pixels, Integer Count) const;
  // The same for this mapping into Pixels and for Other (nil: none) into OtherPixels; when Other
  // is this mapping over a rectangle moved along the axis (the same window, extent and
  // orientation), each value's quotient is worked out once for both.
  void ToPixels(const double* Values, Integer* Pixels, Integer Count, const TPXAxisMapping* Other,
                Integer* OtherPixels) const;
  // Whether the mapping keeps the order of values, either way round (linear over a window and
  // a span that both have extent): then the extremes of values without NaN map to the extremes
  // of their pixels.
  bool IsMonotonic() const {
    return FShape == TShape::Linear && FSpan.Lo != FSpan.Hi && FWidthFinite && FSpan.A != FSpan.B;
  }
  // The value at Pixel, inside the window (a pixel outside the span gives the nearer end).
  double ToValue(Integer Pixel) const;

  // One piece of the span (the whole span, or one log cycle): pixels A..B, values Lo..Hi.
  struct TPiece {
    double A = 0;
    double B = 0;
    double Lo = 0;
    double Hi = 0;
  };
  // The cycles laid along the span, lowest first (empty when the mapping has none).
  const std::vector<TPiece>& GetCycles() const { return FCycles; }
  // The whole span and window.
  const TPiece& GetSpan() const { return FSpan; }

 private:
  friend class TPXChartAxis;
  enum class TShape : uint8_t { Linear, Log, Split };

  Integer LogToPixel(double Value) const;
  Integer MapIn(const TPiece& P, double Value) const;
  double UnmapIn(const TPiece& P, Integer Pixel) const;
  Integer MapLog(bool High, double Value, double A, double B, double Lo, double Hi) const;
  double UnmapLog(bool High, Integer Pixel, double A, double B, double Lo, double Hi) const;

  TShape FShape = TShape::Linear;
  bool FVertical = false;
  bool FInverted = false;
  bool FReflects = false;  // vertical or inverted, not both
  bool FWidthFinite = true;
  bool FHighEnd = false;          // TShape::Log: ltHighEnd
  bool FLowerHighEnd = false;     // TShape::Split: the shape of the lower half
  bool FUpperHighEnd = false;     // TShape::Split: the shape of the upper half
  double FLogBase = 10;
  double FLnBase = 0;
  float FL1 = 0;
  float FL11 = 1;
  TPiece FSpan;
  std::vector<TPiece> FCycles;
  // End pixel of each cycle along the unreflected span, as the cycles were laid out.
  std::vector<double> FCycleEnds;
};

}  // namespace px
