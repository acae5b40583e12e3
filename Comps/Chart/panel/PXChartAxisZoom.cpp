// Axis zoom and pan: the window ZoomMinimum..ZoomMaximum inside the range Minimum..Maximum.
//
// Every operation keeps Minimum <= ZoomMinimum <= ZoomMaximum <= Maximum: the window ends are
// clamped into the range, and a request that crosses the other end collapses the window onto
// the requested (clamped) value.
#include <cfloat>
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Platform/Rtl/Format.h"
#include "Platform/Rtl/Math.h"

namespace px {

namespace {

void CheckNumber(double Value, const char* What) {
  if (std::isnan(Value)) throw EPXChartException(Format("Axis %s must be a number", {What}));
}

}  // namespace

void TPXChartAxis::UpdateZooming() {
  FZooming = !(SameValue(FMaximum, FZoomMaximum) && SameValue(FMinimum, FZoomMinimum));
}

void TPXChartAxis::SetZoomMaximum(double Value) {
  CheckNumber(Value, "ZoomMaximum");
  if (Value == FZoomMaximum) {
    UpdateZooming();
    return;
  }
  FZoomMaximum = EnsureRange(Value, FMinimum, FMaximum);
  if (FZoomMinimum > FZoomMaximum) SetZoomMinimum(Value);
  UpdateZooming();
  Changed();
}

void TPXChartAxis::SetZoomMinimum(double Value) {
  CheckNumber(Value, "ZoomMinimum");
  if (Value == FZoomMinimum) {
    UpdateZooming();
    return;
  }
  FZoomMinimum = EnsureRange(Value, FMinimum, FMaximum);
  if (FZoomMinimum > FZoomMaximum) SetZoomMaximum(Value);
  UpdateZooming();
  Changed();
}

void TPXChartAxis::Zoom(double Center, Single ZoomAmount) {
  CheckNumber(Center, "zoom centre");
  if (!(ZoomAmount > 1.0f)) {
    Unzoom();
    return;
  }
  double Half = (FMaximum * 0.5 - FMinimum * 0.5) / ZoomAmount;
  // Single precision as the window arithmetic has always used, while it can hold the value.
  if (std::fabs(Half) <= FLT_MAX) Half = static_cast<float>(Half);
  FZoomMaximum = EnsureRange(Center + Half, FMinimum, FMaximum);
  SetZoomMinimum(Max(Center - Half, FMinimum));
  Changed();
}

void TPXChartAxis::Zoom(const TRectF& ChartRect) {
  const double A = IsVertical() ? ChartRect.Top : ChartRect.Left;
  const double B = IsVertical() ? ChartRect.Bottom : ChartRect.Right;
  CheckNumber(A, "zoom rectangle");
  CheckNumber(B, "zoom rectangle");
  FZoomMaximum = EnsureRange(Max(A, B), FMinimum, FMaximum);
  SetZoomMinimum(Min(A, B));
  Changed();
}

void TPXChartAxis::ZoomPixelArea(const TRect& ClientRect) {
  const double A = PixelToAxis(IsVertical() ? ClientRect.Top : ClientRect.Right, false);
  const double B = PixelToAxis(IsVertical() ? ClientRect.Bottom : ClientRect.Left, false);
  FZoomMaximum = EnsureRange(Max(A, B), FMinimum, FMaximum);
  SetZoomMinimum(Min(A, B));
  Changed();
}

void TPXChartAxis::Unzoom() {
  FZoomMaximum = FMaximum;
  SetZoomMinimum(FMinimum);
  Changed();
}

double TPXChartAxis::ZoomAmount() const {
  // In halves, so that ranges wider than the largest double still divide.
  const double Window = FZoomMaximum * 0.5 - FZoomMinimum * 0.5;
  return Window != 0 ? (FMaximum * 0.5 - FMinimum * 0.5) / Window : 1.0;
}

void TPXChartAxis::Pan(double Amount) {
  CheckNumber(Amount, "pan amount");
  if (FZoomMinimum + Amount < FMinimum)
    Amount = FMinimum - FZoomMinimum;
  else if (FZoomMaximum + Amount > FMaximum)
    Amount = FMaximum - FZoomMaximum;
  const double Lo = FZoomMinimum;
  const double Hi = FZoomMaximum;
  SetZoomMinimum(Lo + Amount);
  SetZoomMaximum(Hi + Amount);
  Changed();
}

void TPXChartAxis::Pan(Integer Amount) { Pan(UnboundPixelToAxis(Amount, GetChartRect())); }

}  // namespace px
