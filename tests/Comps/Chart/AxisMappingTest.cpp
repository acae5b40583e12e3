// Axis conversions: linear and logarithmic mappings both ways, the split shapes, log cycles and
// the pixel distances used by pan.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace {

using namespace px;

using TAxisPtr = std::unique_ptr<TPXChartAxis>;

constexpr TPXChartAxisLocation Locations[] = {TPXChartAxisLocation::axLeft, TPXChartAxisLocation::axRight,
                                              TPXChartAxisLocation::axBottom, TPXChartAxisLocation::axTop};

// An axis without panel over the fixed range Lo..Hi (window = range).
TAxisPtr MakeAxis(TPXChartAxisLocation Location, double Lo, double Hi, bool Inverted = false) {
  TAxisPtr A(TPXChartAxis::Create());
  A->SetLocation(Location);
  A->SetMaximum(Hi);
  A->SetMinimum(Lo);
  TAxisOptions O = A->GetOptions();
  A->SetOptions(Inverted ? O + TAxisOption::aoInverted : O - TAxisOption::aoInverted);
  return A;
}

void SetLog(TPXChartAxis* A, TPXLogarithmicType T) {
  A->SetOptions(A->GetOptions() + TAxisOption::aoLogarithmic);
  A->SetLogarithmicType(T);
}

TEST(AxisMapping, LinearTable) {
  struct TCase {
    TPXChartAxisLocation Location;
    bool Inverted;
    Integer Start, End;
    double Value;
    Integer Pixel;
  };
  const TRect R(0, 0, 200, 200);
  const TCase Cases[] = {
      {TPXChartAxisLocation::axBottom, false, 0, 100, 25, 50},
      {TPXChartAxisLocation::axBottom, true, 0, 100, 25, 150},
      {TPXChartAxisLocation::axTop, false, 0, 100, 25, 50},
      {TPXChartAxisLocation::axLeft, false, 0, 100, 25, 150},
      {TPXChartAxisLocation::axLeft, true, 0, 100, 25, 50},
      {TPXChartAxisLocation::axRight, false, 0, 100, 25, 150},
      {TPXChartAxisLocation::axBottom, false, 10, 90, 0, 20},
      {TPXChartAxisLocation::axBottom, false, 10, 90, 100, 180},
      {TPXChartAxisLocation::axLeft, false, 10, 90, 0, 180},
      // Values outside the window are not clamped.
      {TPXChartAxisLocation::axBottom, false, 0, 100, 150, 300},
      {TPXChartAxisLocation::axBottom, false, 0, 100, -50, -100},
  };
  for (const TCase& C : Cases) {
    auto A = MakeAxis(C.Location, 0, 100, C.Inverted);
    A->SetEndPosition(C.End);
    A->SetStartPosition(C.Start);
    EXPECT_EQ(A->AxisToPixel(C.Value, R), C.Pixel)
        << "location " << int(C.Location) << " inverted " << C.Inverted << " value " << C.Value;
  }
}

TEST(AxisMapping, LogarithmicShapes) {
  const TRect R(0, 0, 1000, 1000);
  auto A = MakeAxis(TPXChartAxisLocation::axBottom, 0, 100);
  SetLog(A.get(), TPXLogarithmicType::ltLowEnd);
  EXPECT_EQ(A->AxisToPixel(0, R), 0);
  EXPECT_EQ(A->AxisToPixel(100, R), 1000);
  EXPECT_EQ(A->AxisToPixel(50, R), 747);
  EXPECT_EQ(A->AxisToPixel(-20, R), 0);  // below the window: the start
  A->SetLogarithmicType(TPXLogarithmicType::ltHighEnd);
  EXPECT_EQ(A->AxisToPixel(50, R), 253);
  EXPECT_EQ(A->AxisToPixel(0, R), 0);
  EXPECT_EQ(A->AxisToPixel(100, R), 1000);
  // Split shapes: the middle of the range sits in the middle of the span.
  A->SetLogarithmicType(TPXLogarithmicType::ltBothEnds);
  EXPECT_EQ(A->AxisToPixel(50, R), 500);
  EXPECT_EQ(A->AxisToPixel(25, R), 374);  // low half shaped like ltLowEnd: 373.6
  A->SetLogarithmicType(TPXLogarithmicType::ltMiddle);
  EXPECT_EQ(A->AxisToPixel(50, R), 500);
  EXPECT_EQ(A->AxisToPixel(25, R), 126);  // low half shaped like ltHighEnd: 500 - 373.6
  // A vertical axis reflects.
  auto V = MakeAxis(TPXChartAxisLocation::axLeft, 0, 100);
  SetLog(V.get(), TPXLogarithmicType::ltLowEnd);
  EXPECT_EQ(V->AxisToPixel(50, R), 253);
  EXPECT_EQ(V->AxisToPixel(0, R), 1000);
}

// For every location, both directions, every shape, with and without cycles: pixels of the span
// convert to values and back to the same pixel, and values map monotonically, low values at the
// left (bottom) of a plain axis and at the right (top) of an inverted one.
TEST(AxisMapping, RoundTripAndOrientationEverywhere) {
  const TRect R(10, 20, 310, 420);
  for (TPXChartAxisLocation Location : Locations)
    for (bool Inverted : {false, true})
      for (int Shape = -1; Shape < 4; ++Shape)  // -1: linear
        for (bool Cycles : {false, true}) {
          if (Cycles && Shape < 0) continue;
          auto A = MakeAxis(Location, Cycles ? 1 : -40, Cycles ? 1000 : 60, Inverted);
          if (Shape >= 0) SetLog(A.get(), TPXLogarithmicType(Shape));
          A->SetLogCycles(Cycles);
          const bool Vertical = Location == TPXChartAxisLocation::axLeft || Location == TPXChartAxisLocation::axRight;
          const Integer First = Vertical ? R.Top : R.Left;
          const Integer Last = Vertical ? R.Bottom : R.Right;
          SCOPED_TRACE(testing::Message() << "location " << int(Location) << " inverted " << Inverted << " shape "
                                          << Shape << " cycles " << Cycles);
          for (Integer P = First; P <= Last; ++P) {
            const double V = A->PixelToAxis(P, R, false);
            ASSERT_GE(V, A->GetMinimum());
            ASSERT_LE(V, A->GetMaximum());
            ASSERT_NEAR(A->AxisToPixel(V, R), P, 1) << "pixel " << P;
          }
          const Integer Low = A->AxisToPixel(A->GetMinimum(), R);
          const Integer High = A->AxisToPixel(A->GetMaximum(), R);
          EXPECT_EQ(Low < High, Vertical == Inverted);
          EXPECT_EQ(std::abs(High - Low), Vertical ? R.Height() : R.Width());
          Integer Prev = Low;
          for (int I = 1; I <= 200; ++I) {
            const double V = A->GetMinimum() + (A->GetMaximum() - A->GetMinimum()) * I / 200;
            const Integer P = A->AxisToPixel(V, R);
            EXPECT_TRUE(Low < High ? P >= Prev : P <= Prev) << "value " << V;
            Prev = P;
          }
          // Pixels outside the span give the nearer end.
          EXPECT_DOUBLE_EQ(A->PixelToAxis(First - 50, R, false), Low < High ? A->GetMinimum() : A->GetMaximum());
          EXPECT_DOUBLE_EQ(A->PixelToAxis(Last + 50, R, false), Low < High ? A->GetMaximum() : A->GetMinimum());
        }
}

TEST(AxisMapping, IgnoreZoomConvertsOverTheFullRange) {
  const TRect R(0, 0, 1000, 1000);
  auto A = MakeAxis(TPXChartAxisLocation::axBottom, 0, 100);
  A->SetZoomMaximum(75);
  A->SetZoomMinimum(25);
  EXPECT_DOUBLE_EQ(A->PixelToAxis(250, R, true), 25);
  EXPECT_DOUBLE_EQ(A->PixelToAxis(250, R, false), 37.5);
  EXPECT_EQ(A->AxisToPixel(50, R), 500);
}

TEST(AxisMapping, WithoutOwnerMapsIntoAHundredPixels) {
  auto A = MakeAxis(TPXChartAxisLocation::axBottom, 0, 50);
  EXPECT_EQ(A->AxisToPixel(25.0), 50);
  EXPECT_DOUBLE_EQ(A->PixelToAxis(50, false), 25);
}

TEST(AxisMapping, CalcLogCyclesTable) {
  struct TCase {
    double Min, Max;
    Integer Base;
    std::vector<double> Values, Fractions;
  };
  const TCase Cases[] = {
      {1, 1000, 10, {1, 10, 100, 1000}, {0, 1, 1, 1}},
      {20, 500, 10, {10, 100, 1000}, {0, 80.0 / 90, 400.0 / 900}},
      {100, 10000, 10, {100, 1000, 10000}, {0, 1, 1}},
      {150, 600, 10, {100, 1000}, {0, 0.5}},
      {1000, 1000, 10, {1000, 10000}, {0, 0}},  // one and the same power: one empty cycle
      {3, 20, 2, {2, 4, 8, 16, 32}, {0, 0.5, 1, 1, 0.25}},
      {0.05, 5, 10, {0.01, 0.1, 1, 10}, {0, 0.05 / 0.09, 1, 4.0 / 9}},  // below 1: exact powers
  };
  for (const TCase& C : Cases) {
    SCOPED_TRACE(testing::Message() << C.Min << ".." << C.Max);
    const TLogCycles Cycles = CalcLogCycles(C.Min, C.Max, C.Base);
    ASSERT_EQ(Cycles.size(), C.Values.size());
    for (size_t I = 0; I < Cycles.size(); ++I) {
      EXPECT_DOUBLE_EQ(Cycles[I].Value, C.Values[I]) << I;
      EXPECT_NEAR(Cycles[I].Fraction, C.Fractions[I], 1e-12) << I;
    }
  }
  // The widest double range stays a few thousand cycles.
  EXPECT_LT(CalcLogCycles(std::numeric_limits<double>::denorm_min(), std::numeric_limits<double>::max(), 2).size(),
            2200u);
}

TEST(AxisMapping, CalcLogCyclesRefusesBadInput) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  struct TCase {
    double Min, Max;
    Integer Base;
  };
  const TCase Cases[] = {{0, 10, 10}, {-1, 10, 10}, {1, 0, 10}, {NaN, 10, 10}, {1, NaN, 10},
                         {1, Inf, 10}, {100, 10, 10}, {1, 10, 1}, {1, 10, 0}, {1, 10, -10}};
  for (const TCase& C : Cases) {
    try {
      CalcLogCycles(C.Min, C.Max, C.Base);
      ADD_FAILURE() << C.Min << ".." << C.Max << " base " << C.Base << " did not raise";
    } catch (const Exception& E) {
      EXPECT_EQ(E.Message(), "Illegal Value entered for log cycles!");
    }
  }
}

TEST(AxisMapping, LogCyclesShareTheSpan) {
  const TRect R(0, 0, 300, 300);
  auto H = MakeAxis(TPXChartAxisLocation::axBottom, 1, 1000);
  SetLog(H.get(), TPXLogarithmicType::ltLowEnd);
  H->SetLogCycles(true);
  // Three whole cycles of 100 pixels each.
  EXPECT_EQ(H->AxisToPixel(1, R), 0);
  EXPECT_EQ(H->AxisToPixel(10, R), 100);
  EXPECT_EQ(H->AxisToPixel(100, R), 200);
  EXPECT_EQ(H->AxisToPixel(1000, R), 300);
  EXPECT_EQ(H->AxisToPixel(5.5, R), 75);  // the middle of 1..10 in the low-end shape
  EXPECT_DOUBLE_EQ(H->PixelToAxis(100, R, false), 10);
  // Vertical: the lowest cycle at the bottom.
  auto V = MakeAxis(TPXChartAxisLocation::axLeft, 1, 1000);
  SetLog(V.get(), TPXLogarithmicType::ltLowEnd);
  V->SetLogCycles(true);
  EXPECT_EQ(V->AxisToPixel(1, R), 300);
  EXPECT_EQ(V->AxisToPixel(10, R), 200);
  EXPECT_EQ(V->AxisToPixel(1000, R), 0);
}

// A window that reaches 0, or holds less than one whole cycle, cannot be cut into cycles: the
// conversions use the plain logarithmic mapping instead of raising out of every paint, while
// CalcLogCycles itself still raises for its direct callers.
TEST(AxisMapping, LogCyclesFallBackToThePlainLogMapping) {
  const TRect R(0, 0, 300, 300);
  struct TCase {
    double Min, Max;
  } Cases[] = {{0, 1000}, {-5, 50}, {20, 50}, {50, 200}};
  for (const TCase& C : Cases) {
    auto Cycles = MakeAxis(TPXChartAxisLocation::axBottom, C.Min, C.Max);
    SetLog(Cycles.get(), TPXLogarithmicType::ltLowEnd);
    Cycles->SetLogCycles(true);
    auto Plain = MakeAxis(TPXChartAxisLocation::axBottom, C.Min, C.Max);
    SetLog(Plain.get(), TPXLogarithmicType::ltLowEnd);
    EXPECT_TRUE(Cycles->DrawnLogCycles(C.Min, C.Max).empty()) << C.Min << ".." << C.Max;
    for (double V : {C.Min, (C.Min + C.Max) / 2, C.Max})
      EXPECT_EQ(Cycles->AxisToPixel(V, R), Plain->AxisToPixel(V, R)) << C.Min << ".." << C.Max << " at " << V;
    for (Integer P : {0, 120, 300})
      EXPECT_DOUBLE_EQ(Cycles->PixelToAxis(P, R, false), Plain->PixelToAxis(P, R, false));
  }
  EXPECT_THROW(CalcLogCycles(0, 1000, 10), Exception);
}

TEST(AxisMapping, UnboundPixelDistance) {
  const TRect R(0, 0, 100, 100);
  for (TPXChartAxisLocation Location : Locations)
    for (bool Inverted : {false, true}) {
      auto A = MakeAxis(Location, 0, 50, Inverted);
      EXPECT_DOUBLE_EQ(A->UnboundPixelToAxis(10, R), 5);
      EXPECT_DOUBLE_EQ(A->UnboundPixelToAxis(-10, R), -5);
      // Logarithmic: the distance from the low end of the window, positive for positive pixels.
      SetLog(A.get(), TPXLogarithmicType::ltLowEnd);
      const double D = A->UnboundPixelToAxis(10, R);
      EXPECT_GT(D, 0);  // the low end of a low-end shape has less value per pixel
      EXPECT_LT(D, 5);
      EXPECT_DOUBLE_EQ(A->UnboundPixelToAxis(-10, R), -D);
    }
  // No span, no distance.
  auto A = MakeAxis(TPXChartAxisLocation::axBottom, 0, 50);
  EXPECT_EQ(A->UnboundPixelToAxis(10, TRect(5, 5, 5, 5)), 0);
}

TEST(AxisMapping, HalfRects) {
  auto H = MakeAxis(TPXChartAxisLocation::axBottom, 0, 1);
  auto V = MakeAxis(TPXChartAxisLocation::axLeft, 0, 1);
  const TRect R(10, 20, 111, 221);
  EXPECT_EQ(H->GetHalfRect(R, true), TRect(10, 20, 60, 221));
  EXPECT_EQ(H->GetHalfRect(R, false), TRect(60, 20, 111, 221));
  EXPECT_EQ(V->GetHalfRect(R, true), TRect(10, 120, 111, 221));
  EXPECT_EQ(V->GetHalfRect(R, false), TRect(10, 20, 111, 120));
}

// NaN values, empty windows, empty rectangles and huge numbers give pixels inside the canvas
// limits and values inside the window, never a crash or a hang.
TEST(AxisMapping, DegenerateInputStaysBounded) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double Huge = std::numeric_limits<double>::max();
  for (int Shape = -1; Shape < 4; ++Shape) {
    SCOPED_TRACE(Shape);
    auto A = MakeAxis(TPXChartAxisLocation::axLeft, -Huge, Huge);
    if (Shape >= 0) SetLog(A.get(), TPXLogarithmicType(Shape));
    for (double V : {NaN, Huge, -Huge, 0.0, 1e300}) {
      const Integer P = A->AxisToPixel(V, TRect(0, 0, 500, 500));
      EXPECT_LE(std::abs(P), CanvasPixelLimit * 2);
    }
    for (TRect R : {TRect(0, 0, 0, 0), TRect(50, 50, 10, 10), TRect(-2000000000, -2000000000, 2000000000, 2000000000)}) {
      const double V = A->PixelToAxis(3, R, false);
      EXPECT_TRUE(V >= -Huge && V <= Huge);
      (void)A->AxisToPixel(1.0, R);
    }
    // An empty window maps every value by its distance from the window.
    auto E = MakeAxis(TPXChartAxisLocation::axBottom, 7, 7);
    if (Shape >= 0) SetLog(E.get(), TPXLogarithmicType(Shape));
    EXPECT_EQ(E->AxisToPixel(7, TRect(0, 0, 100, 100)), 0);
    EXPECT_EQ(E->AxisToPixel(8, TRect(0, 0, 100, 100)), 100);
    EXPECT_DOUBLE_EQ(E->PixelToAxis(40, TRect(0, 0, 100, 100), false), 7);
  }
}


// ---- the mapping object against the formulas ----

// The pixel of V by the formulas, on a horizontal, not inverted axis over the span A..B.
Integer FormulaLog(TPXLogarithmicType T, double V, double A, double B, double Lo, double Hi, Integer Base) {
  if (Lo == Hi) return CanvasRound(B);
  const float L1 = float(std::log(1.0) / std::log(double(Base)));
  const float L11 = float(std::log(11.0) / std::log(double(Base)));
  const bool High = T == TPXLogarithmicType::ltHighEnd;
  if (High) V = Hi - (V - Lo);
  if (V < Lo) V = Lo;
  const double U = std::log((V - Lo) / (Hi - Lo) * 10 + 1) / std::log(double(Base));
  const double P = CanvasRound((U - L1) / (L11 - L1) * (B - A) + A);
  return CanvasRound(High ? B - (P - A) : P);
}

Integer FormulaShape(TPXLogarithmicType T, double V, double A, double B, double Lo, double Hi, Integer Base) {
  if (T != TPXLogarithmicType::ltBothEnds && T != TPXLogarithmicType::ltMiddle) return FormulaLog(T, V, A, B, Lo, Hi, Base);
  const double Mid = Lo + (Hi - Lo) / 2;
  const double M = A + CanvasDiv(CanvasRound(B - A), 2);
  const auto& Parts = LogTypeParts[size_t(T)];
  return V <= Mid ? FormulaLog(Parts[0], V, A, M, Lo, Mid, Base) : FormulaLog(Parts[1], V, M, B, Mid, Hi, Base);
}

Integer FormulaCycles(TPXLogarithmicType T, double V, double A, double B, double Lo, double Hi, Integer Base) {
  const TLogCycles C = CalcLogCycles(Lo, Hi, Base);
  const size_t N = C.size() - 1;
  double Total = 0;
  for (size_t I = 1; I <= N; ++I) Total += C[I].Fraction;
  double Pos = A;
  for (size_t I = 1; I <= N; ++I) {
    const double W = (B - A) * C[I].Fraction / Total;
    if (V > C[I].Value && I < N) {
      Pos += W;
      Lo = C[I].Value;
      continue;
    }
    return FormulaShape(T, V, CanvasRound(Pos), CanvasRound(Pos + W), Lo, I < N ? C[I].Value : Hi, Base);
  }
  return 0;
}

// Every shape, location and state of the inverted option: the mapping built once gives the
// pixels of the formulas (a vertical or inverted axis reflects them in the span, both together
// cancel), the same pixels as the axis's own conversions, and its inverse leads every pixel it
// gives back to that pixel.
TEST(AxisMapping, MappingObjectGivesTheFormulasPixelsAndInvertsThem) {
  const TRect R(20, 10, 420, 310);
  struct TShape {
    int Log;  // -1 linear, else the logarithmic type
    bool Cycles;
    double Lo, Hi;
  };
  const TShape Shapes[] = {{-1, false, -40, 60}, {0, false, 0, 100}, {1, false, 0, 100}, {2, false, 0, 100},
                           {3, false, 0, 100},  {0, true, 1, 1000},  {1, true, 20, 5000}, {2, true, 1, 1000}};
  for (const TShape& Sh : Shapes)
    for (TPXChartAxisLocation Location : Locations)
      for (bool Inverted : {false, true})
        for (bool Narrow : {false, true}) {
          // The split and cycle layouts are given for the whole extent.
          if (Narrow && Sh.Log >= 2) continue;
          if (Narrow && Sh.Cycles) continue;
          auto Axis = MakeAxis(Location, Sh.Lo, Sh.Hi, Inverted);
          if (Narrow) {
            Axis->SetEndPosition(90);
            Axis->SetStartPosition(10);
          }
          if (Sh.Log >= 0) SetLog(Axis.get(), TPXLogarithmicType(Sh.Log));
          Axis->SetLogCycles(Sh.Cycles);
          const TPXAxisMapping Map = Axis->GetMapping(R);
          const bool Vertical = Axis->IsVertical();
          const double Start = Vertical ? R.Top : R.Left;
          const double Extent = Vertical ? R.Height() : R.Width();
          const double A = Start + CanvasRound(Extent * Axis->GetStartPosition() / 100.0);
          const double B = Start + CanvasRound(Extent * Axis->GetEndPosition() / 100.0);
          SCOPED_TRACE(testing::Message() << "shape " << Sh.Log << (Sh.Cycles ? " cycles" : "") << " location "
                                          << int(Location) << " inverted " << Inverted << " narrow " << Narrow);
          for (int K = -2; K <= 42; ++K) {
            const double V = Sh.Lo + (Sh.Hi - Sh.Lo) * K / 40.0;
            Integer Expected;
            if (Sh.Log < 0)
              Expected = CanvasRound((V - Sh.Lo) / (Sh.Hi - Sh.Lo) * (B - A) + A);
            else if (Sh.Cycles)
              Expected = FormulaCycles(TPXLogarithmicType(Sh.Log), V, A, B, Sh.Lo, Sh.Hi, 10);
            else
              Expected = FormulaShape(TPXLogarithmicType(Sh.Log), V, A, B, Sh.Lo, Sh.Hi, 10);
            if (Vertical != Inverted) Expected = CanvasRound(A + B - Expected);
            const Integer P = Map.ToPixel(V);
            // Reflected cycles split each cycle at its own middle pixel, which for an odd width
            // is not the mirror of the plain layout's.
            if (!(Sh.Cycles && Sh.Log >= 2 && Vertical != Inverted)) {
              ASSERT_EQ(P, Expected) << "value " << V;
            }
            ASSERT_EQ(Axis->AxisToPixel(V, R), P);
            if (V < Sh.Lo || V > Sh.Hi) continue;
            const double Back = Map.ToValue(P);
            ASSERT_EQ(Back, Axis->PixelToAxis(P, R, false));
            ASSERT_EQ(Map.ToPixel(Back), P) << "value " << V << " back " << Back;
          }
        }
}

// A block of values mapped at once gets each value's own pixel, also when two mappings map it
// together: every shape and orientation, a span with and without extent, values on half pixels, outside the window, not finite, and
// runs of 32 (the blocks' runs) whose ends share a pixel while the values between do not all.
TEST(AxisMapping, BlockOfValuesGetsEachValuesPixel) {
  const double NaN = std::numeric_limits<double>::quiet_NaN(), Inf = std::numeric_limits<double>::infinity();
  const double Huge = std::numeric_limits<double>::max();
  struct TShape {
    int Log;  // -1 linear, else the logarithmic type
    double Lo, Hi;
  } Shapes[] = {{-1, -40, 60}, {-1, 7, 7}, {-1, -Huge, Huge}, {-1, -Huge, 0}, {0, 0, 100}, {2, 0, 100}};
  std::vector<double> Values;
  auto AddRun = [&](auto At) {
    for (int K = 0; K < 32; ++K) Values.push_back(At(K));
  };
  AddRun([&](int K) { return K == 0 ? -Inf : K == 31 ? Inf : 3.0; });  // ordered, infinite ends
  AddRun([&](int K) { return K == 16 ? NaN : 1.0; });                  // a NaN between equal ends
  AddRun([&](int K) { return K == 9 ? 50.0 : 1.0; });                  // equal ends, out of order
  AddRun([&](int K) { return 2.0 - K * 1e-6; });                       // descending on one pixel
  AddRun([&](int K) { return K < 16 ? 0.0 : Huge; });                  // ordered, overflowing
  for (double V : {NaN, Inf, -Inf, Huge, -Huge, 1e300, -1e300, -0.0, 5e-324, 7.0, 1e7, -1e7}) Values.push_back(V);
  // Quarter steps put the horizontal pixels of the first shape on whole and half pixels.
  for (int K = -200; K <= 600; ++K) Values.push_back(-40 + K * 0.125);
  for (const TRect& R : {TRect(20, 10, 420, 310), TRect(20, 10, 20, 10)})
    for (const TShape& Sh : Shapes)
      for (TPXChartAxisLocation Location : Locations)
        for (bool Inverted : {false, true}) {
          auto Axis = MakeAxis(Location, Sh.Lo, Sh.Hi, Inverted);
          if (Sh.Log >= 0) SetLog(Axis.get(), TPXLogarithmicType(Sh.Log));
          const TPXAxisMapping Map = Axis->GetMapping(R);
          std::vector<Integer> Pixels(Values.size());
          Map.ToPixels(Values.data(), Pixels.data(), Integer(Values.size()));
          // Order kept by the linear mappings with a window and a span: the pixels of the
          // ordered values (the quarter steps at the end, with the infinities before them) run
          // one way.
          const bool Monotonic = Sh.Log < 0 && Sh.Lo != Sh.Hi && std::isfinite(Sh.Hi - Sh.Lo) && R.Width() > 0;
          EXPECT_EQ(Map.IsMonotonic(), Monotonic) << Sh.Log << " " << Sh.Lo << ".." << Sh.Hi;
          if (Monotonic) {
            std::vector<Integer> Ordered = {Map.ToPixel(-Inf)};
            for (size_t I = Values.size() - 801; I < Values.size(); ++I) Ordered.push_back(Pixels[I]);
            Ordered.push_back(Map.ToPixel(Inf));
            EXPECT_TRUE(std::is_sorted(Ordered.begin(), Ordered.end()) ||
                        std::is_sorted(Ordered.rbegin(), Ordered.rend()));
          }
          // Two mappings at once: over the rectangle moved by a shadow's offset (the quotient
          // shared) and over one of another size (each on its own).
          const TPXAxisMapping Moved = Axis->GetMapping(TRect(R.Left + 3, R.Top + 3, R.Right + 3, R.Bottom + 3));
          const TPXAxisMapping Wider = Axis->GetMapping(TRect(R.Left, R.Top, R.Right + 9, R.Bottom + 9));
          for (const TPXAxisMapping* Other : {&Moved, &Wider}) {
            std::vector<Integer> Mine(Values.size()), Its(Values.size());
            Map.ToPixels(Values.data(), Mine.data(), Integer(Values.size()), Other, Its.data());
            for (size_t I = 0; I < Values.size(); ++I) {
              ASSERT_EQ(Mine[I], Pixels[I]) << "value " << I << " " << Values[I];
              ASSERT_EQ(Its[I], Other->ToPixel(Values[I])) << "value " << I << " " << Values[I];
            }
          }
          for (size_t I = 0; I < Values.size(); ++I) {
            SCOPED_TRACE(testing::Message() << "rect width " << R.Width() << " shape " << Sh.Log << " " << Sh.Lo
                                            << ".." << Sh.Hi << " location " << int(Location) << " inverted "
                                            << Inverted << " value " << I << " " << Values[I]);
            ASSERT_EQ(Pixels[I], Map.ToPixel(Values[I]));
            // Blocks of one and two values, as a block's last run may be.
            Integer Two[2] = {0, 0};
            Map.ToPixels(&Values[I], Two, I + 1 < Values.size() ? 2 : 1);
            ASSERT_EQ(Two[0], Pixels[I]);
          }
        }
}

// The axis's conversions without a rectangle use the plot rectangle it was handed.
TEST(AxisMapping, HeldMappingFollowsThePlotRectangleItWasBuiltFor) {
  auto A = MakeAxis(TPXChartAxisLocation::axBottom, 0, 100);
  EXPECT_EQ(A->GetChartRect(), TRect(0, 0, 100, 100));
  A->SetPlotRect(TRect(50, 0, 250, 10));
  const TPXAxisMapping Map = A->GetMapping();
  EXPECT_EQ(Map.ToPixel(25), 100);
  EXPECT_EQ(A->AxisToPixel(25), 100);
  EXPECT_DOUBLE_EQ(A->PixelToAxis(100, false), 25);
  A->SetPlotRect(TRect(0, 0, 400, 10));
  EXPECT_EQ(Map.ToPixel(25), 100);  // a snapshot
  EXPECT_EQ(A->AxisToPixel(25), 100);
}

}  // namespace
