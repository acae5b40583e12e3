// Axis conversions between values and pixels: linear, logarithmic (four shapes, two of them
// split into halves), and logarithmic by whole cycles of the log base.
//
// Every mapping works on the axis span, the pixels A..B that StartPosition and EndPosition cut
// from the rectangle along the axis. Split halves and log cycles are pieces of that span, laid
// out from the end where the low values sit, so that the reflections inside each piece keep the
// whole mapping monotonic for every location and the inverted option.
#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Math.h"

namespace px {

namespace {

constexpr char SIllegalLogCycles[] = "Illegal Value entered for log cycles!";

double Reflect(double P, double A, double B) { return B - (P - A); }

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

// ---- spans ----

bool TPXChartAxis::IsVertical() const {
  return FLocation == TPXChartAxisLocation::axLeft || FLocation == TPXChartAxisLocation::axRight;
}

bool TPXChartAxis::Reflects() const { return IsVertical() != FOptions.Contains(TAxisOption::aoInverted); }

TPXChartAxis::TSpan TPXChartAxis::GetSpan(const TRect& R) const {
  const double Start = IsVertical() ? R.Top : R.Left;
  const double Extent = IsVertical() ? double(R.Bottom) - R.Top : double(R.Right) - R.Left;
  return {Start + CanvasRound(Extent * FStartPosition / 100.0), Start + CanvasRound(Extent * FEndPosition / 100.0)};
}

TRect TPXChartAxis::SpanToRect(const TRect& R, TSpan S) const {
  TRect Result = R;
  if (IsVertical()) {
    Result.Top = CanvasRound(S.A);
    Result.Bottom = CanvasRound(S.B);
  } else {
    Result.Left = CanvasRound(S.A);
    Result.Right = CanvasRound(S.B);
  }
  return Result;
}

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

// ---- linear ----

Integer TPXChartAxis::MapLinear(double Value, TSpan S, double Lo, double Hi) const {
  const double T = Lo != Hi ? Fraction(Value, Lo, Hi) : Value - Lo;
  double P = CanvasRound(T * (S.B - S.A) + S.A);
  if (IsVertical()) P = Reflect(P, S.A, S.B);
  if (FOptions.Contains(TAxisOption::aoInverted)) P = Reflect(P, S.A, S.B);
  return CanvasRound(P);
}

double TPXChartAxis::UnmapLinear(Integer Pixel, TSpan S, double Lo, double Hi) const {
  double Q = Pixel;
  if (FOptions.Contains(TAxisOption::aoInverted)) Q = Reflect(Q, S.A, S.B);
  double V;
  if (Q <= S.A)
    V = Lo;
  else if (Q >= S.B)
    V = Hi;
  else
    V = Lerp(Lo, Hi, (Q - S.A) / (S.B - S.A));
  return IsVertical() ? ReflectValue(V, Lo, Hi) : V;
}

// ---- logarithmic ----
// The range is laid over log(1 + 10t), t from 0 to 1: ltLowEnd gives the room to the low end,
// ltHighEnd (the mirror image) to the high end.

Integer TPXChartAxis::MapLog(TPXLogarithmicType LogType, double Value, TSpan S, double Lo, double Hi) const {
  if (Lo == Hi) return CanvasRound(S.B);
  const double LnBase = std::log(static_cast<double>(FLogBase));
  const float L1 = static_cast<float>(std::log(1.0) / LnBase);
  const float L11 = static_cast<float>(std::log(11.0) / LnBase);
  const bool High = LogType == TPXLogarithmicType::ltHighEnd;
  if (High) Value = ReflectValue(Value, Lo, Hi);
  if (Value < Lo) Value = Lo;
  const double U = std::log(Fraction(Value, Lo, Hi) * 10 + 1) / LnBase;
  const double F = L11 != L1 ? (U - L1) / (L11 - L1) : U - L1;
  double P = CanvasRound(F * (S.B - S.A) + S.A);
  if (High) P = Reflect(P, S.A, S.B);
  if (IsVertical()) P = Reflect(P, S.A, S.B);
  if (FOptions.Contains(TAxisOption::aoInverted)) P = Reflect(P, S.A, S.B);
  return CanvasRound(P);
}

double TPXChartAxis::UnmapLog(TPXLogarithmicType LogType, Integer Pixel, TSpan S, double Lo, double Hi) const {
  const double LnBase = std::log(static_cast<double>(FLogBase));
  const float L1 = static_cast<float>(std::log(1.0) / LnBase);
  const float L11 = static_cast<float>(std::log(11.0) / LnBase);
  const bool High = LogType == TPXLogarithmicType::ltHighEnd;
  double Q = Pixel;
  if (High) Q = Reflect(Q, S.A, S.B);
  if (IsVertical()) Q = Reflect(Q, S.A, S.B);
  if (FOptions.Contains(TAxisOption::aoInverted)) Q = Reflect(Q, S.A, S.B);
  double V;
  if (Q <= S.A) {
    V = Lo;
  } else if (Q >= S.B) {
    V = Hi;
  } else {
    const double F = (Q - S.A) / (S.B - S.A);
    V = Lerp(Lo, Hi, (std::pow(static_cast<double>(FLogBase), F * (double(L11) - L1) + L1) - 1) / 10);
  }
  return High ? ReflectValue(V, Lo, Hi) : V;
}

// Split axes: the lower half of the range goes to the left or bottom half of the span (right or
// top when inverted), each half with its own shape from LogTypeParts.

Integer TPXChartAxis::MapLogSplit(double Value, TSpan S, double Lo, double Hi) const {
  const double Mid = MidOf(Lo, Hi);
  const double M = S.A + CanvasDiv(CanvasRound(S.B - S.A), 2);
  const TSpan First{S.A, M};
  const TSpan Second{M, S.B};
  const bool LowerInFirst = IsVertical() == FOptions.Contains(TAxisOption::aoInverted);
  const auto& Parts = LogTypeParts[static_cast<size_t>(FLogarithmicType)];
  if (Value <= Mid) return MapLog(Parts[0], Value, LowerInFirst ? First : Second, Lo, Mid);
  return MapLog(Parts[1], Value, LowerInFirst ? Second : First, Mid, Hi);
}

double TPXChartAxis::UnmapLogSplit(Integer Pixel, TSpan S, double Lo, double Hi) const {
  const double Mid = MidOf(Lo, Hi);
  const double M = S.A + CanvasDiv(CanvasRound(S.B - S.A), 2);
  const bool InFirst = Pixel < M;
  const TSpan Half = InFirst ? TSpan{S.A, M} : TSpan{M, S.B};
  const bool LowerInFirst = IsVertical() == FOptions.Contains(TAxisOption::aoInverted);
  const auto& Parts = LogTypeParts[static_cast<size_t>(FLogarithmicType)];
  if (InFirst == LowerInFirst) return UnmapLog(Parts[0], Pixel, Half, Lo, Mid);
  return UnmapLog(Parts[1], Pixel, Half, Mid, Hi);
}

// ---- log cycles ----
// Each cycle takes a share of the span proportional to its fraction; the cycles follow each
// other from the end of the span where the low values sit.

TPXChartAxis::TSpan TPXChartAxis::CycleSpanOfValue(TSpan S, double Value, double& Min, double& Max) const {
  const TLogCycles Cycles = CalcLogCycles(Min, Max, FLogBase);
  const size_t N = Cycles.size() - 1;
  double Total = 0;
  for (size_t I = 1; I <= N; ++I) Total += Cycles[I].Fraction;
  if (!(Total > 0)) return S;
  const double Extent = S.B - S.A;
  double Pos = S.A;
  for (size_t I = 1; I <= N; ++I) {
    const double W = Extent * Cycles[I].Fraction / Total;
    // A value above every boundary belongs to the last cycle (and maps beyond its end).
    if (Value > Cycles[I].Value && I < N) {
      Pos += W;
      Min = Cycles[I].Value;
      continue;
    }
    if (I < N) Max = Cycles[I].Value;
    TSpan Cycle{double(CanvasRound(Pos)), double(CanvasRound(Pos + W))};
    if (Reflects()) Cycle = {S.A + S.B - Cycle.B, S.A + S.B - Cycle.A};
    return Cycle;
  }
  return S;
}

TPXChartAxis::TSpan TPXChartAxis::CycleSpanOfPixel(TSpan S, Integer Pixel, double& Min, double& Max) const {
  const TLogCycles Cycles = CalcLogCycles(Min, Max, FLogBase);
  const size_t N = Cycles.size() - 1;
  double Total = 0;
  for (size_t I = 1; I <= N; ++I) Total += Cycles[I].Fraction;
  if (!(Total > 0)) return S;
  const double P = Reflects() ? Reflect(Pixel, S.A, S.B) : Pixel;
  const double Extent = S.B - S.A;
  double Pos = S.A;
  for (size_t I = 1; I <= N; ++I) {
    const double W = Extent * Cycles[I].Fraction / Total;
    if (P > Pos + W && I < N) {
      Pos += W;
      Min = Cycles[I].Value;
      continue;
    }
    if (I < N) Max = Cycles[I].Value;
    TSpan Cycle{double(CanvasRound(Pos)), double(CanvasRound(Pos + W))};
    if (Reflects()) Cycle = {S.A + S.B - Cycle.B, S.A + S.B - Cycle.A};
    return Cycle;
  }
  return S;
}

TRect TPXChartAxis::GetLogCycleZoomChart(const TRect& R, double Value, double& Min, double& Max) const {
  return SpanToRect(R, CycleSpanOfValue(GetSpan(R), Value, Min, Max));
}

TRect TPXChartAxis::GetLogCycleAxis(const TRect& R, Integer Pixel, double& Min, double& Max) const {
  return SpanToRect(R, CycleSpanOfPixel(GetSpan(R), Pixel, Min, Max));
}

Integer TPXChartAxis::LogAxisToPixel(TPXLogarithmicType LogType, double Value, const TRect& S, double Lo,
                                     double Hi) const {
  return MapLog(LogType, Value, GetSpan(S), Lo, Hi);
}

double TPXChartAxis::LogPixelToAxis(TPXLogarithmicType LogType, Integer Pixel, const TRect& S, double Lo,
                                    double Hi) const {
  return UnmapLog(LogType, Pixel, GetSpan(S), Lo, Hi);
}

// ---- conversions ----

static bool IsSplit(TPXLogarithmicType T) {
  return T == TPXLogarithmicType::ltBothEnds || T == TPXLogarithmicType::ltMiddle;
}

Integer TPXChartAxis::AxisToPixel(double Value, const TRect& ChartRect) const {
  double Lo = FZoomMinimum;
  double Hi = FZoomMaximum;
  TSpan S = GetSpan(ChartRect);
  if (Lo != Hi && FOptions.Contains(TAxisOption::aoLogarithmic)) {
    if (FLogCycles) S = CycleSpanOfValue(S, Value, Lo, Hi);
    if (IsSplit(FLogarithmicType)) return MapLogSplit(Value, S, Lo, Hi);
    return MapLog(FLogarithmicType, Value, S, Lo, Hi);
  }
  return MapLinear(Value, S, Lo, Hi);
}

double TPXChartAxis::PixelToAxis(Integer Value, const TRect& ChartRect, bool IgnoreZoom) const {
  double Lo = IgnoreZoom ? FMinimum : FZoomMinimum;
  double Hi = IgnoreZoom ? FMaximum : FZoomMaximum;
  TSpan S = GetSpan(ChartRect);
  if (Lo != Hi && FOptions.Contains(TAxisOption::aoLogarithmic)) {
    if (FLogCycles) S = CycleSpanOfPixel(S, Value, Lo, Hi);
    if (IsSplit(FLogarithmicType)) return UnmapLogSplit(Value, S, Lo, Hi);
    return UnmapLog(FLogarithmicType, Value, S, Lo, Hi);
  }
  return UnmapLinear(Value, S, Lo, Hi);
}

double TPXChartAxis::UnboundPixelToAxis(Integer Value, const TRect& ChartRect) const {
  const TSpan S = GetSpan(ChartRect);
  if (S.B == S.A || FZoomMinimum == FZoomMaximum) return 0;
  if (!FOptions.Contains(TAxisOption::aoLogarithmic)) return Value / (S.B - S.A) * (FZoomMaximum - FZoomMinimum);
  // Logarithmic: the value distance from the low end of the window to the pixel that lies
  // |Value| pixels from it towards the high end.
  const Int64 Low = AxisToPixel(FZoomMinimum, ChartRect);
  const Int64 High = AxisToPixel(FZoomMaximum, ChartRect);
  const Int64 Step = Value < 0 ? -Int64(Value) : Int64(Value);
  const Int64 P = High >= Low ? Low + Step : Low - Step;
  const double D = PixelToAxis(static_cast<Integer>(EnsureRange(P, Int64(-CanvasPixelLimit), Int64(CanvasPixelLimit))),
                               ChartRect, false) -
                   FZoomMinimum;
  return Value < 0 ? -D : D;
}

TRect TPXChartAxis::GetChartRect() const {
  if (FOwner) return FOwner->GetChartRect();
  return TRect(0, 0, 100, 100);
}

Integer TPXChartAxis::AxisToPixel(double Value) const { return AxisToPixel(Value, GetChartRect()); }

double TPXChartAxis::PixelToAxis(Integer Value, bool IgnoreZoom) const {
  return PixelToAxis(Value, GetChartRect(), IgnoreZoom);
}

}  // namespace px
