// Geometry, matrices, path data and the position and rectangle records.
#include "Comps/VclCommon/PXGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

using namespace px;

namespace {

template <class T>
struct TFree {
  void operator()(T* P) const { delete P; }
};
template <class T>
using Owned = std::unique_ptr<T, TFree<T>>;

// An empty S skips the parser and leaves the path as created. A malformed S raises out of here,
// and P frees the half-made object on the way.
Owned<TPXPathData> NewPath(const String& S = "") {
  Owned<TPXPathData> P(TPXPathData::Create());
  if (!S.empty()) P->SetPathString(S);
  return P;
}

}  // namespace

// Halves move away from zero, so 2.5 gives 3 where rounding to even would give 2. Truncation goes
// towards zero, so -0.5 becomes -1 in one column and 0 in the other. Values beyond the pixel limit
// stop at it, infinity included, and NaN gives 0.
TEST(CanvasRounding, HalfAwayFromZeroSaturatedNanZero) {
  struct Case {
    double In;
    Integer Round, Trunc;
  } Cases[] = {
      {0.5, 1, 0},     {1.5, 2, 1},     {2.5, 3, 2},       {-0.5, -1, 0}, {-2.5, -3, -2},
      {2.49, 2, 2},    {-2.51, -3, -2}, {1e300, CanvasPixelLimit, CanvasPixelLimit},
      {-1e300, -CanvasPixelLimit, -CanvasPixelLimit},
      {std::numeric_limits<double>::infinity(), CanvasPixelLimit, CanvasPixelLimit},
      {std::numeric_limits<double>::quiet_NaN(), 0, 0},
  };
  for (const Case& C : Cases) {
    EXPECT_EQ(CanvasRound(C.In), C.Round) << C.In;
    EXPECT_EQ(CanvasTrunc(C.In), C.Trunc) << C.In;
  }
}

TEST(CanvasRounding, DivTruncatesAndNeverTraps) {
  EXPECT_EQ(CanvasDiv(7, 2), 3);
  EXPECT_EQ(CanvasDiv(-7, 2), -3);
  EXPECT_EQ(CanvasDiv(5, 0), 0);
  // The true quotient is one more than the largest Integer, so the result stops at the maximum;
  // the plain C++ division would be undefined.
  EXPECT_EQ(CanvasDiv(std::numeric_limits<Integer>::min(), -1), std::numeric_limits<Integer>::max());
  // 7 / 20 truncates to 0, and the maximum lifts it to 1.
  EXPECT_EQ(CanvasMax(CanvasDiv(7, 20), 1), 1);
  EXPECT_EQ(CanvasMin(-3, 2), -3);
}

TEST(RectGeometry, NormaliseInflateCentreAndScale) {
  EXPECT_EQ(FixRect(TRect(50, 40, 10, 10)), TRect(10, 10, 50, 40));
  EXPECT_EQ(FixRect(TRectF(5, 1, -5, -1)), TRectF(-5, -1, 5, 1));
  // Positive amounts push the sides out and negative ones pull them in: x grows by 2 on each side,
  // y shrinks by 1.
  EXPECT_EQ(PXInflateRect(TRect(10, 10, 20, 20), 2, -1), TRect(8, 11, 22, 19));
  // The middle of 10 and 21 is 15.5, which is truncated to 15.
  EXPECT_EQ(CanvasCenterPoint(TRect(10, 10, 21, 30)), TPoint(15, 20));
  // Each edge is rounded by itself and the result is not normalised, so Bottom -1 stays above Top
  // 2.
  EXPECT_EQ(CanvasRect(PXRect(1.5f, 2.4f, 10.5f, -0.5f)), TRect(2, 2, 11, -1));
  EXPECT_EQ(PXRectWidth(TRect(10, 0, 4, 0)), -6);
  EXPECT_TRUE(EqualsRect(PXRect(TRect(1, 2, 3, 4)), TRectF(1, 2, 3, 4)));
  // Scale 1.5: grown by half its size around the centre.
  TRect R(100, 100, 200, 140);
  // The amounts are total growth, shared by both sides: 50 moves left and right by 25 each, 20
  // moves top and bottom by 10.
  EXPECT_EQ(ScaleRect(R, 100 * 0.5, 40 * 0.5), TRect(75, 90, 225, 150));
  EXPECT_EQ(ScaleRect(R, -50, -20), TRect(125, 110, 175, 130));
  EXPECT_EQ(ScaleRect(TRectF(0, 0, 10, 10), 10, 0), TRectF(-5, 0, 15, 10));
  TCanvasPoints Pts{{0, 0}, {10, 0}, {10, 20}};
  // Unlike ScaleRect this takes factors, applied around the middle of the points' bounds, here (5,
  // 10). x = 0 lies 5 to the left and moves to -5; y = 20 lies 10 below and moves to 15.
  ScalePoints(Pts, 2, 0.5);
  EXPECT_EQ(Pts, (TCanvasPoints{{-5, 5}, {15, 5}, {15, 15}}));
}

TEST(RectGeometry, PointInRectEdgesInsideAndIntersection) {
  TRectF R(10, 10, 20, 20);
  TRectF Inverted(20, 20, 10, 10);
  struct Case {
    TPointF P;
    bool In;
  } Cases[] = {{{15, 15}, true}, {{10, 10}, true}, {{20, 20}, true}, {{20, 15}, true},
               {{20.01f, 15}, false}, {{9.99f, 15}, false}, {{15, 21}, false}};
  for (const Case& C : Cases) {
    EXPECT_EQ(PtInPXRect(R, C.P), C.In) << C.P.X << "," << C.P.Y;
    // Swapped corners must give the same answers, so the rectangle's edges are taken in either
    // order.
    EXPECT_EQ(PtInPXRect(Inverted, C.P), C.In) << C.P.X << "," << C.P.Y;
  }
  EXPECT_TRUE(PXIntersectRect(R, TRectF(19, 19, 30, 30)));
  EXPECT_TRUE(PXIntersectRect(R, TRectF(20, 0, 30, 10)));  // corners touch
  EXPECT_FALSE(PXIntersectRect(R, TRectF(21, 0, 30, 30)));
  EXPECT_TRUE(PXIntersectRect(TRect(0, 0, 10, 10), TRect(15, 15, 5, 5)));  // inverted second
  EXPECT_FALSE(PXIntersectRect(TRect(0, 0, 10, 10), TRect(11, 0, 20, 10)));
}

// One factor serves both directions, the smaller of the two ratios: 10 x 10 in 200 x 100 gives
// min(20, 10) = 10, hence 100 x 100 centred at x 50 to 150. ShrinkOnly caps the factor at 1 but
// still centres. A side of zero length has no ratio, so the other side decides, and a point just
// moves to the centre.
TEST(RectGeometry, FitRectKeepsProportionsInsideBounds) {
  struct Case {
    TRectF B, Bounds;
    bool ShrinkOnly;
    TRectF Expected;
  } Cases[] = {
      {{0, 0, 10, 10}, {0, 0, 200, 100}, false, {50, 0, 150, 100}},   // enlarged, centred
      {{5, 5, 405, 105}, {0, 0, 200, 100}, false, {0, 25, 200, 75}},  // shrunk
      {{0, 0, 10, 10}, {0, 0, 200, 100}, true, {95, 45, 105, 55}},    // already fits
      {{0, 0, 0, 10}, {0, 0, 200, 100}, false, {100, 0, 100, 100}},   // no width
      {{3, 3, 3, 3}, {0, 0, 200, 100}, false, {100, 50, 100, 50}},    // a point
      {{10, 10, 0, 0}, {200, 100, 0, 0}, false, {50, 0, 150, 100}},   // both inverted
  };
  for (const Case& C : Cases) {
    // FitRect changes its argument in place, so it gets a copy of the constant case.
    TRectF B = C.B;
    FitRect(B, C.Bounds, C.ShrinkOnly);
    EXPECT_EQ(B, C.Expected);
  }
}

TEST(RectGeometry, ConnectionPointsClockwiseFromTop) {
  TRect R(10, 20, 30, 60);
  TPoint Expected[] = {{20, 20}, {30, 20}, {30, 40}, {30, 60}, {20, 60}, {10, 60}, {10, 40}, {10, 20}};
  for (int i = 0; i < 8; ++i) {
    EXPECT_EQ(GetCanvasPointOnRect(R, static_cast<TConnectionPoint>(i)), Expected[i]) << i;
    EXPECT_EQ(GetCanvasPointOnRect(TRect(30, 60, 10, 20), static_cast<TConnectionPoint>(i)), Expected[i]) << i;
  }
  // An ordinal outside the eight points falls back to the centre: (10 + 30) / 2 = 20 and (20 + 60)
  // / 2 = 40.
  EXPECT_EQ(GetCanvasPointOnRect(R, static_cast<TConnectionPoint>(200)), TPoint(20, 40));
}

// The left operand acts first. (100, 100) is moved to (200, 200), scaled to (100, 400) and moved
// to (110, 420); swapping operands would give another point.
TEST(Matrices, MultiplyAppliesFirstThenSecond) {
  TPXMatrix M = PXMatrixMultiply(PXMatrixMultiply(CreateTranslatePXMatrix(100, 100), CreateScalePXMatrix(0.5, 2)),
                                 CreateTranslatePXMatrix(10, 20));
  TPointF P = PXMatrixTransform(M, {-100, -100});
  EXPECT_FLOAT_EQ(P.X, 10);
  EXPECT_FLOAT_EQ(P.Y, 20);
  P = PXMatrixTransform(M, {100, 100});
  EXPECT_FLOAT_EQ(P.X, 110);
  EXPECT_FLOAT_EQ(P.Y, 420);
  // A default matrix is the identity, so multiplying by it changes nothing.
  EXPECT_EQ(PXMatrixMultiply(TPXMatrix(), CreateScalePXMatrix(3, 4)), CreateScalePXMatrix(3, 4));
}

// Numbers may touch the letters, and bare pairs after a command continue as lines. Z closes a
// figure without adding a point, so the first case has 3. In "M0,0 L4,0 L4,4 Z L0,8" the new
// figure repeats the start (0, 0) before (0, 8), which makes 3 + 2 = 5 points.
TEST(PathData, ParsesTheWaysCallersWritePaths) {
  struct Case {
    const char* S;
    Integer Points;
    size_t Figures;
    TRectF Bounds;
  } Cases[] = {
      {"M0,0 L10,0 L10,5 Z", 3, 1, {0, 0, 10, 5}},
      {"M350,75 L379,161 L469,161 L397,215 L423,301 L350,250 L277,301 L303,215 L231,161 L321,161 Z", 10, 1,
       {231, 75, 469, 301}},
      {"M850,75 L958,137.5 L958,262.5 L850,325 L742,262.600006103516 L742,137.5 Z", 6, 1, {742, 75, 958, 325}},
      {"M322.909912109375, 566.83984375 L396.669921875,640.83984375 Z ", 2, 1,
       {322.909912109375f, 566.83984375f, 396.669921875f, 640.83984375f}},
      {"  M -5 , -2.5L+5,1e1  ", 2, 1, {-5, -2.5f, 5, 10}},
      {"M0,0 10,0 10,10 Z M20,20 L30,30", 5, 2, {0, 0, 30, 30}},
      {"M0,0 L4,0 L4,4 Z L0,8", 5, 2, {0, 0, 4, 8}},  // a line after Z starts at the figure's start
      {"M.5,-.5", 1, 1, {0.5f, -0.5f, 0.5f, -0.5f}},
      {"", 0, 0, {0, 0, 0, 0}},
  };
  for (const Case& C : Cases) {
    auto P = NewPath();
    P->SetPathString(C.S);
    EXPECT_EQ(P->GetPointCount(), C.Points) << C.S;
    EXPECT_EQ(P->Figures().size(), C.Figures) << C.S;
    EXPECT_EQ(P->GetBounds(), C.Bounds) << C.S;
    // The written form reads back to the same points.
    auto Q = NewPath();
    Q->SetPathString(P->GetPathString());
    // Must hold before the loop, which indexes Q's figures by P's count.
    ASSERT_EQ(Q->Figures().size(), P->Figures().size()) << C.S;
    for (size_t i = 0; i < P->Figures().size(); ++i) {
      EXPECT_EQ(Q->Figures()[i].Points, P->Figures()[i].Points) << C.S;
      EXPECT_EQ(Q->Figures()[i].Closed, P->Figures()[i].Closed) << C.S;
    }
  }
}

TEST(PathData, SingleEdgesWriteShortestTextThatReadsBack) {
  const float Max = std::numeric_limits<float>::max();
  // 16777217 is 2^24 + 1 and has no float of its own, so the literal becomes 16777216.
  const float Edges[] = {Max, -Max, std::nextafter(Max, 0.0f), std::numeric_limits<float>::min(),
                         std::numeric_limits<float>::denorm_min(), -std::numeric_limits<float>::denorm_min(),
                         0.1f, 16777217.0f, 1e38f, 0.0f};
  // AddFigure bypasses the parser, so the text is tested against exact floats. The length limit
  // allows for M and the comma plus 15 characters a number: sign, nine digits, point and an
  // exponent such as e+38.
  for (float V : Edges) {
    auto P = NewPath();
    P->AddFigure({TPointF(V, V)}, false);
    String Text = P->GetPathString();
    auto Q = NewPath();
    ASSERT_NO_THROW(Q->SetPathString(Text)) << Text;
    EXPECT_EQ(Q->Figures()[0].Points[0].X, V) << Text;
    // Never longer than nine significant digits with sign and exponent.
    EXPECT_LE(Text.size(), 2 + 2 * 15u) << Text;
  }
  auto P = NewPath();
  P->AddFigure({TPointF(Max, -Max)}, false);
  // The largest float is about 3.40282347e+38. Eight digits ending in 5 would be nearer but lie
  // above it; ending in 4 the text stays below and still reads back to the same float.
  EXPECT_EQ(P->GetPathString(), "M3.4028234e+38,-3.4028234e+38");
}

TEST(PathData, MalformedStringsRaiseAndKeepTheOldPath) {
  const char* Bad[] = {"L0,0", "10,10", "M", "M0", "M0,0 L5", "M0,0 Q1,1", "M0,0 L1,,", "M1-,2",
                       "M--1,2", "M1e,2", "M1e999,0", "M0,0 Z Z", "M0,0 Z 1,1", "Z", "M0,0 L1,1 x",
                       "M nan,1", "M inf,0", "m0,0"};
  for (const char* S : Bad) {
    auto P = NewPath("M1,1 L2,2 L1,2 Z");
    int Changes = 0;
    // Attached after the first path is loaded, so a count above zero can come just from the failed
    // call.
    P->OnChange = [&](TObject*) { ++Changes; };
    EXPECT_THROW(P->SetPathString(S), EPXPathError) << S;
    EXPECT_EQ(P->GetPointCount(), 3) << S;
    EXPECT_EQ(P->GetBounds(), TRectF(1, 1, 2, 2)) << S;
    EXPECT_EQ(Changes, 0) << S;
  }
  try {
    // The x of the line is there and its y is not, and the message has to say so.
    NewPath("M0,0 L5");
    FAIL();
  } catch (const EPXPathError& E) {
    EXPECT_NE(E.Message().find("y value"), String::npos) << E.Message();
  }
}

TEST(PathData, SizeIsBounded) {
  auto P = NewPath();
  EXPECT_THROW(P->SetPathString(String(MaxPathStringLength + 1, ' ')), EPXPathError);
  String Many = "M0,0";
  // The start point plus MaxPathPoints bare pairs makes one point too many.
  for (size_t i = 0; i < MaxPathPoints; ++i) Many += " 1,1";
  EXPECT_THROW(P->SetPathString(Many), EPXPathError);
  // Both refused strings must leave the new path empty, with no part of the long one kept.
  EXPECT_TRUE(P->IsEmpty());
}

TEST(PathData, TransformsFitAndChangeEvents) {
  auto P = NewPath("M10,10 L30,10 L30,20 Z");
  int Changes = 0;
  P->OnChange = [&](TObject*) { ++Changes; };
  P->Translate(-10, -10);
  P->Scale(2, 3);
  EXPECT_EQ(P->GetBounds(), TRectF(0, 0, 40, 30));
  // Each axis gets its own factor, so proportions are not kept: the width goes from 40 to 50 and
  // the height from 30 to 10.
  P->FitToRect(TRectF(100, 200, 150, 210));
  EXPECT_EQ(P->GetBounds(), TRectF(100, 200, 150, 210));
  EXPECT_GE(Changes, 3);
  // A flat path is only moved in the dimension without extent.
  auto Flat = NewPath("M0,5 L10,5");
  // x doubles from 10 to 20. The height is zero and cannot be divided by, so y just moves to the
  // target's top, 100.
  Flat->FitToRect(TRectF(0, 100, 20, 200));
  EXPECT_EQ(Flat->GetBounds(), TRectF(0, 100, 20, 100));

  auto Copy = NewPath();
  int CopyChanges = 0;
  Copy->OnChange = [&](TObject*) { ++CopyChanges; };
  Copy->Assign(P.get());
  EXPECT_EQ(Copy->GetPathString(), P->GetPathString());
  // Replacing the whole path counts as one change.
  EXPECT_EQ(CopyChanges, 1);
  P->Clear();
  EXPECT_EQ(Copy->GetPointCount(), 3);  // a copy, not a share
}

TEST(PathData, PointInPathInsideOutsideAndOnEdges) {
  // A square with a square hole (even-odd) and a triangle.
  auto P = NewPath("M0,0 L100,0 L100,100 L0,100 Z M25,25 L75,25 L75,75 L25,75 Z M200,0 L300,0 L250,50 Z");
  struct Case {
    TPointF Pt;
    bool In;
  } Cases[] = {
      {{10, 10}, true},   {{50, 50}, false},  {{0, 50}, true},     {{100, 100}, true}, {{25, 50}, true},
      {{101, 50}, false}, {{-0.1f, 0}, false}, {{250, 10}, true},  {{225, 25}, true},  {{250, 51}, false},
      {{150, 50}, false},
  };
  // A point within an even number of outlines is outside, so (50, 50) in the hole is out. Points
  // on an edge count as inside, the hole's own edge at (25, 50) included.
  for (const Case& C : Cases) EXPECT_EQ(P->PointInPath(C.Pt), C.In) << C.Pt.X << "," << C.Pt.Y;
  // An empty path has bounds of zeros, yet it does not contain the origin.
  EXPECT_FALSE(NewPath()->PointInPath({0, 0}));
}

TEST(PathData, ArcSectorsInTheirQuadrants) {
  // A pie sector from 0 to 90 degrees with y downwards lies in the lower right quadrant.
  auto Pie = NewPath();
  Arc(Pie.get(), 0, 90, 0, 100, 0);
  EXPECT_TRUE(Pie->PointInPath({50, 50}));
  EXPECT_FALSE(Pie->PointInPath({-50, 50}));
  EXPECT_FALSE(Pie->PointInPath({50, -50}));
  TRectF B = Pie->GetBounds();
  EXPECT_NEAR(B.Left, 0, 1e-3);
  EXPECT_NEAR(B.Top, 0, 1e-3);
  EXPECT_NEAR(B.Right, 100, 1e-3);
  EXPECT_NEAR(B.Bottom, 100, 1e-3);
  // Negated angles (counter-clockwise on screen) with a rotation and a ring.
  auto Ring = NewPath();
  // Turning 0 to -90 by another -90 covers -90 to -180, the upper left. (-53, -53) is about 75
  // from the centre, between the radii 50 and 100; (-20, -20) is about 28 and falls in the hole.
  Arc(Ring.get(), -0, -90, 50, 100, -90);
  EXPECT_TRUE(Ring->PointInPath({-53, -53}));  // upper left
  EXPECT_FALSE(Ring->PointInPath({-20, -20}));   // in the hole
  EXPECT_FALSE(Ring->PointInPath({53, -53}));
  // Full ring: the hole is outside, the band inside.
  auto Full = NewPath();
  // 400 degrees is more than a full turn; the band must still be filled at 90 and 180 degrees,
  // with the centre left open.
  Arc(Full.get(), 0, 400, 50, 100, 0);
  EXPECT_TRUE(Full->PointInPath({0, 75}));
  EXPECT_TRUE(Full->PointInPath({-75, 0}));
  EXPECT_FALSE(Full->PointInPath({0, 0}));
  EXPECT_THROW(Arc(Full.get(), 0, std::nan(""), 0, 1, 0), EArgumentException);
  EXPECT_THROW(Arc(nullptr, 0, 90, 0, 1, 0), EArgumentException);
}

TEST(Records, PositionAndObjectRectReportChanges) {
  Owned<TPXObjectRect> R(TPXObjectRect::Create(TRect(3, 4, 3, 4)));
  int Changes = 0;
  R->OnChange = [&](TObject*) { ++Changes; };
  EXPECT_EQ(R->GetValue(1), 4);
  // Indices run left, top, right, bottom from 0 to 3, so index 2 is the right edge, which already
  // holds 3.
  R->SetValue(2, 3);  // unchanged
  EXPECT_EQ(Changes, 0);
  R->SetValue(2, 7);
  EXPECT_EQ(R->GetRight(), 7);
  R->SetRect(TRect(1, 2, 3, 4));
  // SetRect moves several edges but reports once, so the count goes from 1 to 2.
  EXPECT_EQ(Changes, 2);
  EXPECT_THROW(R->GetValue(4), EArgumentOutOfRangeException);
  EXPECT_THROW(R->SetValue(-1, 0), EArgumentOutOfRangeException);
  Owned<TPXObjectRect> Copy(TPXObjectRect::Create());
  Copy->Assign(R.get());
  EXPECT_EQ(Copy->GetRect(), TRect(1, 2, 3, 4));
  EXPECT_NE(TPXObjectRect::StaticClass()->FindProperty("Bottom"), nullptr);

  Owned<TPXPosition> P(TPXPosition::Create());
  int PosChanges = 0;
  P->OnChange = [&](TObject*) { ++PosChanges; };
  P->SetX(0);
  P->SetPoint(0.25, -0.5);
  // X of a new position is already 0, so SetX reports nothing, and SetPoint reports once for both
  // coordinates.
  EXPECT_EQ(PosChanges, 1);
  EXPECT_DOUBLE_EQ(P->GetY(), -0.5);
  EXPECT_THROW(P->Assign(R.get()), EConvertError);
}
