// Axis conversions between values and pixels: linear, logarithmic (four shapes, two of them
// split into halves), and logarithmic by whole cycles of the log base, all through one
// TPXAxisMapping built from the axis state and a rectangle.
//
// Every mapping works on the axis span, the pixels A..B that StartPosition and EndPosition cut
// from the rectangle along the axis. Split halves and log cycles are pieces of that span, laid
// out from the end where the low values sit, so that the reflections inside each piece keep the
// whole mapping monotonic for every location and the inverted option.
#include "Comps/Chart/panel/PXChartAxisMapping.h"

#include <algorithm>
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Math.h"

namespace px {

namespace {

constexpr char SIllegalLogCycles[] = "Illegal Value entered for log cycles!";

double Reflect(double P, double A, double B) { return B - (P - A); }

// Whether V[0..N-1] are finite and in order, ascending or descending (no NaN between).
bool InOrder(const double* V, Integer N) {
  if (!std::isfinite(V[0]) || !std::isfinite(V[N - 1])) return false;
  bool Up = true, Down = true;
  for (Integer K = 1; K < N; ++K) {
    Up &= V[K - 1] <= V[K];
    Down &= V[K - 1] >= V[K];
  }
  return Up || Down;
}

// Range arithmetic that stays finite for ranges wider than the largest double (-max..max).
double Fraction(double V, double Lo, double Hi) {
  const double D = Hi - Lo;
  return std::isfinite(D) ? (V - Lo) / D : (V * 0.5 - Lo * 0.5) / (Hi * 0.5 - Lo * 0.5);
}
double Lerp(double Lo, double Hi, double T) {
  const double D = Hi - Lo;
  return std::isfinite(D) ? Lo + T * D : Lo * (1 - T) + Hi * T;
}
double MidOf(double Lo, double Hi) { return Lerp(Lo, Hi, 0.5); }
double ReflectValue(double V, double Lo, double Hi) {
  const double R = Hi - (V - Lo);
  return std::isfinite(R) || !std::isfinite(V) ? R : (Hi + Lo) - V;
}

// Base raised to Exp; whole powers are rounded so that they compare equal to the range ends.
double BasePower(Integer Base, Int64 Exp) {
  double P = std::pow(static_cast<double>(Base), static_cast<double>(Exp));
  return Exp >= 0 ? std::round(P) : P;
}

// The largest Exp with Base^Exp <= X, and the smallest with Base^Exp >= X, corrected for the
// rounding of the logarithm (log(1000) / log(10) is just below 3).
Int64 FloorExp(double X, Integer Base) {
  Int64 E = static_cast<Int64>(std::floor(std::log(X) / std::log(static_cast<double>(Base))));
  if (BasePower(Base, E + 1) <= X) ++E;
  if (BasePower(Base, E) > X) --E;
  return E;
}

Int64 CeilExp(double X, Integer Base) {
  Int64 E = static_cast<Int64>(std::ceil(std::log(X) / std::log(static_cast<double>(Base))));
  if (BasePower(Base, E - 1) >= X) --E;
  if (BasePower(Base, E) < X) ++E;
  return E;
}

}  // namespace

TLogCycles CalcLogCycles(double Min, double Max, Integer Base) {
  if (!(Min > 0) || !(Max > 0) || !std::isfinite(Min) || !std::isfinite(Max) || Min > Max || Base < 2)
    throw Exception(SIllegalLogCycles);
  const Int64 LowExp = FloorExp(Min, Base);
  // At least one cycle, also when Min and Max are one and the same power of the base.
  const Int64 HighExp = std::max(CeilExp(Max, Base), LowExp + 1);
  const Int64 N = HighExp - LowExp;  // at most about 2100 for doubles in base 2
  TLogCycles Cycles(static_cast<size_t>(N + 1));
  for (Int64 I = 0; I <= N; ++I) Cycles[I] = {1.0, BasePower(Base, LowExp + I)};
  auto Share = [&](Int64 I, double Part) { return Part / (Cycles[I].Value - Cycles[I - 1].Value); };
  if (N == 1) {
    Cycles[1].Fraction = Share(1, Max - Min);
  } else {
    if (Max != Cycles[N].Value) Cycles[N].Fraction = Share(N, Max - Cycles[N - 1].Value);
    if (Min != Cycles[0].Value) Cycles[1].Fraction = Share(1, Cycles[1].Value - Min);
  }
  Cycles[0].Fraction = 0;
  return Cycles;
}

// ---- the mapping ----

Integer TPXAxisMapping::MapLog(bool High, double Value, double A, double B, double Lo, double Hi) const {
  if (Lo == Hi) return CanvasRound(B);
  if (High) Value = ReflectValue(Value, Lo, Hi);
  if (Value < Lo) Value = Lo;
  const double U = std::log(Fraction(Value, Lo, Hi) * 10 + 1) / FLnBase;
  const double F = FL11 != FL1 ? (U - FL1) / (FL11 - FL1) : U - FL1;
  double P = CanvasRound(F * (B - A) + A);
  // Each of the high-end shape, a vertical axis and the inverted option reflects once.
  if (High != (FVertical != FInverted)) P = Reflect(P, A, B);
  return CanvasRound(P);
}

double TPXAxisMapping::UnmapLog(bool High, Integer Pixel, double A, double B, double Lo, double Hi) const {
  double Q = Pixel;
  if (High != (FVertical != FInverted)) Q = Reflect(Q, A, B);
  double V;
  if (Q <= A) {
    V = Lo;
  } else if (Q >= B) {
    V = Hi;
  } else {
    const double F = (Q - A) / (B - A);
    V = Lerp(Lo, Hi, (std::pow(FLogBase, F * (double(FL11) - FL1) + FL1) - 1) / 10);
  }
  return High ? ReflectValue(V, Lo, Hi) : V;
}

// The split shapes: the lower half of the range goes to the left or bottom half of the span
// (right or top when inverted), each half with its own shape.
Integer TPXAxisMapping::MapIn(const TPiece& P, double Value) const {
  if (FShape == TShape::Log) return MapLog(FHighEnd, Value, P.A, P.B, P.Lo, P.Hi);
  const double Mid = MidOf(P.Lo, P.Hi);
  const double M = P.A + CanvasDiv(CanvasRound(P.B - P.A), 2);
  const bool LowerInFirst = FVertical == FInverted;
  if (Value <= Mid) return LowerInFirst ? MapLog(FLowerHighEnd, Value, P.A, M, P.Lo, Mid)
                                        : MapLog(FLowerHighEnd, Value, M, P.B, P.Lo, Mid);
  return LowerInFirst ? MapLog(FUpperHighEnd, Value, M, P.B, Mid, P.Hi) : MapLog(FUpperHighEnd, Value, P.A, M, Mid, P.Hi);
}

double TPXAxisMapping::UnmapIn(const TPiece& P, Integer Pixel) const {
  if (FShape == TShape::Log) return UnmapLog(FHighEnd, Pixel, P.A, P.B, P.Lo, P.Hi);
  const double Mid = MidOf(P.Lo, P.Hi);
  const double M = P.A + CanvasDiv(CanvasRound(P.B - P.A), 2);
  const bool InFirst = Pixel < M;
  const double A = InFirst ? P.A : M;
  const double B = InFirst ? M : P.B;
  if (InFirst == (FVertical == FInverted)) return UnmapLog(FLowerHighEnd, Pixel, A, B, P.Lo, Mid);
  return UnmapLog(FUpperHighEnd, Pixel, A, B, Mid, P.Hi);
}

void TPXAxisMapping::ToPixels(const double* Values, Integer* Pixels, Integer Count) const {
  ToPixels(Values, Pixels, Count, nullptr, nullptr);
}

void TPXAxisMapping::ToPixels(const double* Values, Integer* Pixels, Integer Count, const TPXAxisMapping* Other,
                              Integer* OtherPixels) const {
  const TPiece& S = FSpan;
  const bool Linear = FShape == TShape::Linear && S.Lo != S.Hi && FWidthFinite;
  // Other is this mapping over a rectangle moved along the axis: the same window, extent and
  // orientation, so the same quotient of each value and only another start.
  const bool Shared = Other && Linear && Other->FShape == TShape::Linear && Other->FSpan.Lo == S.Lo &&
                      Other->FSpan.Hi == S.Hi && Other->FSpan.B - Other->FSpan.A == S.B - S.A &&
                      Other->FReflects == FReflects;
  if (Other && !Shared) {
    ToPixels(Values, Pixels, Count, nullptr, nullptr);
    Other->ToPixels(Values, OtherPixels, Count, nullptr, nullptr);
    return;
  }
  if (!Linear) {
    for (Integer I = 0; I < Count; ++I) Pixels[I] = ToPixel(Values[I]);
    return;
  }
  // ToPixel's linear case with its terms computed once; the same operations in the same order.
  const double Lo = S.Lo, Width = S.Hi - S.Lo, Extent = S.B - S.A;
  const double A = S.A, OtherA = Shared ? Other->FSpan.A : 0;
  // The span's ends are whole pixels, so the reflection is whole too and its rounding only
  // saturates: done in integers.
  const Int64 Ends = static_cast<Int64>(S.A + S.B), OtherEnds = Shared ? static_cast<Int64>(OtherA + Other->FSpan.B) : 0;
  const bool Reflects = FReflects;
  auto Place = [Reflects](double Quotient, double Start, Int64 SpanEnds) {
    const Integer P = CanvasRound(Quotient + Start);
    return Reflects ? static_cast<Integer>(std::clamp<Int64>(SpanEnds - P, -CanvasPixelLimit, CanvasPixelLimit)) : P;
  };
  // Over finite values and a span with extent every step of the mapping is monotonic (a zero
  // extent turns an overflowing quotient into NaN), so a run of finite values in order whose
  // ends share a pixel lies wholly on it: sorted X values of a dense series mostly do.
  constexpr Integer Run = 32;
  for (Integer I = 0; I < Count; I += Run) {
    const double* V = Values + I;
    Integer* P = Pixels + I;
    Integer* Q = Shared ? OtherPixels + I : nullptr;
    const Integer N = std::min(Run, Count - I);
    auto Map = [&](Integer K) {
      const double Quotient = (V[K] - Lo) / Width * Extent;
      P[K] = Place(Quotient, A, Ends);
      if (Q) Q[K] = Place(Quotient, OtherA, OtherEnds);
    };
    Map(0);
    Map(N - 1);
    if (N > 2 && P[0] == P[N - 1] && (!Q || Q[0] == Q[N - 1]) && Extent != 0 && InOrder(V, N)) {
      std::fill(P + 1, P + N - 1, P[0]);
      if (Q) std::fill(Q + 1, Q + N - 1, Q[0]);
      continue;
    }
    for (Integer K = 1; K < N - 1; ++K) Map(K);
  }
}

Integer TPXAxisMapping::LogToPixel(double Value) const {
  if (FCycles.empty()) return MapIn(FSpan, Value);
  // The first cycle whose upper boundary is not below the value; a value above every boundary
  // belongs to the last cycle (and maps beyond its end).
  const size_t N = FCycles.size();
  size_t I = 0;
  while (I + 1 < N && Value > FCycles[I].Hi) ++I;
  return MapIn(FCycles[I], Value);
}

double TPXAxisMapping::ToValue(Integer Pixel) const {
  if (FShape == TShape::Linear) {
    const TPiece& S = FSpan;
    double Q = Pixel;
    if (FInverted) Q = Reflect(Q, S.A, S.B);
    double V;
    if (Q <= S.A)
      V = S.Lo;
    else if (Q >= S.B)
      V = S.Hi;
    else
      V = Lerp(S.Lo, S.Hi, (Q - S.A) / (S.B - S.A));
    return FVertical ? ReflectValue(V, S.Lo, S.Hi) : V;
  }
  if (FCycles.empty()) return UnmapIn(FSpan, Pixel);
  const double P = FVertical != FInverted ? Reflect(Pixel, FSpan.A, FSpan.B) : Pixel;
  const size_t N = FCycles.size();
  size_t I = 0;
  while (I + 1 < N && P > FCycleEnds[I]) ++I;
  return UnmapIn(FCycles[I], Pixel);
}

// ---- building it from the axis ----

bool TPXChartAxis::IsVertical() const {
  return FLocation == TPXChartAxisLocation::axLeft || FLocation == TPXChartAxisLocation::axRight;
}

static bool IsSplit(TPXLogarithmicType T) {
  return T == TPXLogarithmicType::ltBothEnds || T == TPXLogarithmicType::ltMiddle;
}

TLogCycles TPXChartAxis::DrawnLogCycles(double Lo, double Hi) const {
  if (!FLogCycles || !FOptions.Contains(TAxisOption::aoLogarithmic) || !(Lo > 0) || !(Hi > Lo) ||
      !std::isfinite(Hi) || FLogBase < 2)
    return {};
  TLogCycles Cycles = CalcLogCycles(Lo, Hi, FLogBase);
  double Total = 0;
  for (size_t I = 1; I < Cycles.size(); ++I) Total += Cycles[I].Fraction;
  // Less than one whole cycle in the window: the plain logarithmic mapping.
  if (!(Total >= 1)) return {};
  return Cycles;
}

TPXAxisMapping TPXChartAxis::GetMapping(const TRect& ChartRect, bool IgnoreZoom) const {
  TPXAxisMapping M;
  M.FVertical = IsVertical();
  M.FInverted = FOptions.Contains(TAxisOption::aoInverted);
  M.FReflects = M.FVertical != M.FInverted;
  const double Start = M.FVertical ? ChartRect.Top : ChartRect.Left;
  const double Extent =
      M.FVertical ? double(ChartRect.Bottom) - ChartRect.Top : double(ChartRect.Right) - ChartRect.Left;
  const double Lo = IgnoreZoom ? FMinimum : FZoomMinimum;
  const double Hi = IgnoreZoom ? FMaximum : FZoomMaximum;
  M.FSpan = {Start + CanvasRound(Extent * FStartPosition / 100.0), Start + CanvasRound(Extent * FEndPosition / 100.0),
             Lo, Hi};
  M.FWidthFinite = std::isfinite(Hi - Lo);
  if (Lo == Hi || !FOptions.Contains(TAxisOption::aoLogarithmic)) return M;

  M.FShape = IsSplit(FLogarithmicType) ? TPXAxisMapping::TShape::Split : TPXAxisMapping::TShape::Log;
  M.FHighEnd = FLogarithmicType == TPXLogarithmicType::ltHighEnd;
  const auto& Parts = LogTypeParts[static_cast<size_t>(FLogarithmicType) % LogTypeParts.size()];
  M.FLowerHighEnd = Parts[0] == TPXLogarithmicType::ltHighEnd;
  M.FUpperHighEnd = Parts[1] == TPXLogarithmicType::ltHighEnd;
  M.FLogBase = FLogBase;
  M.FLnBase = std::log(static_cast<double>(FLogBase));
  M.FL1 = static_cast<float>(std::log(1.0) / M.FLnBase);
  M.FL11 = static_cast<float>(std::log(11.0) / M.FLnBase);

  const TLogCycles Cycles = DrawnLogCycles(Lo, Hi);
  if (Cycles.empty()) return M;
  // Each cycle takes a share of the span proportional to its fraction; the cycles follow each
  // other from the end of the span where the low values sit.
  const size_t N = Cycles.size() - 1;
  double Total = 0;
  for (size_t I = 1; I <= N; ++I) Total += Cycles[I].Fraction;
  const TPXAxisMapping::TPiece& S = M.FSpan;
  const bool Reflects = M.FVertical != M.FInverted;
  double Pos = S.A;
  double Min = Lo;
  for (size_t I = 1; I <= N; ++I) {
    const double W = (S.B - S.A) * Cycles[I].Fraction / Total;
    TPXAxisMapping::TPiece C{double(CanvasRound(Pos)), double(CanvasRound(Pos + W)), Min, I < N ? Cycles[I].Value : Hi};
    if (Reflects) C = {S.A + S.B - C.B, S.A + S.B - C.A, C.Lo, C.Hi};
    M.FCycles.push_back(C);
    M.FCycleEnds.push_back(Pos + W);
    Pos += W;
    Min = Cycles[I].Value;
  }
  return M;
}

TPXAxisMapping TPXChartAxis::GetMapping() const { return GetMapping(GetChartRect()); }

TRect TPXChartAxis::GetHalfRect(const TRect& ARect, bool LowHalf) const {
  TRect Result = ARect;
  if (IsVertical()) {
    const Integer Mid = CanvasRound(double(ARect.Top) + CanvasDiv(CanvasRound(double(ARect.Bottom) - ARect.Top), 2));
    (LowHalf ? Result.Top : Result.Bottom) = Mid;
  } else {
    const Integer Mid = CanvasRound(double(ARect.Left) + CanvasDiv(CanvasRound(double(ARect.Right) - ARect.Left), 2));
    (LowHalf ? Result.Right : Result.Left) = Mid;
  }
  return Result;
}

// ---- conversions ----

Integer TPXChartAxis::AxisToPixel(double Value, const TRect& ChartRect) const {
  return GetMapping(ChartRect).ToPixel(Value);
}

double TPXChartAxis::PixelToAxis(Integer Value, const TRect& ChartRect, bool IgnoreZoom) const {
  return GetMapping(ChartRect, IgnoreZoom).ToValue(Value);
}

double TPXChartAxis::UnboundPixelToAxis(Integer Value, const TRect& ChartRect) const {
  const TPXAxisMapping M = GetMapping(ChartRect);
  const TPXAxisMapping::TPiece& S = M.GetSpan();
  if (S.B == S.A || FZoomMinimum == FZoomMaximum) return 0;
  if (!FOptions.Contains(TAxisOption::aoLogarithmic)) return Value / (S.B - S.A) * (FZoomMaximum - FZoomMinimum);
  // Logarithmic: the value distance from the low end of the window to the pixel that lies
  // |Value| pixels from it towards the high end.
  const Int64 Low = M.ToPixel(FZoomMinimum);
  const Int64 High = M.ToPixel(FZoomMaximum);
  const Int64 Step = Value < 0 ? -Int64(Value) : Int64(Value);
  const Int64 P = High >= Low ? Low + Step : Low - Step;
  const double D =
      M.ToValue(static_cast<Integer>(EnsureRange(P, Int64(-CanvasPixelLimit), Int64(CanvasPixelLimit)))) - FZoomMinimum;
  return Value < 0 ? -D : D;
}

void TPXChartAxis::SetPlotRect(const TRect& Value) { FPlotRect = Value; }

TRect TPXChartAxis::GetChartRect() const { return FPlotRect; }

Integer TPXChartAxis::AxisToPixel(double Value) const { return AxisToPixel(Value, GetChartRect()); }

double TPXChartAxis::PixelToAxis(Integer Value, bool IgnoreZoom) const {
  return PixelToAxis(Value, GetChartRect(), IgnoreZoom);
}

}  // namespace px
