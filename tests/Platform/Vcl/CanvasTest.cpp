/*
 * Draws on small in-memory bitmaps and compares the result with exact expectations: single pixels,
 * the extent and number of painted pixels, or a snapshot of the whole image. The fixture tests
 * share the members Bmp and C, and calling Reset in mid-test swaps both for a fresh white bitmap,
 * so pen, brush, clip and opacity go back to their defaults between cases. Antialiasing is off
 * after a Reset, so a test that wants it must turn it on again each time. The tests at the end
 * build a canvas of their own, to check recording without a surface and the choice of target.
 */
#include <climits>
#include <cmath>

#include "tests/Platform/Vcl/CanvasFixture.h"

namespace px::test {
namespace {

using CanvasPixels = CanvasFixture;

TEST_F(CanvasPixels, RectangleAndFillEdges) {
  struct Case {
    const char* Op;
    Integer X, Y;
    TColor Expected;
  };
  C->GetPen()->SetColor(clBlack);
  C->GetBrush()->SetColor(clRed);
  // Right and bottom are exclusive: the outline runs through columns 10 to 19 and rows 10 to 14 in
  // the pen colour, and the brush fills what is left inside, columns 11 to 18 and rows 11 to 13.
  C->Rectangle(10, 10, 20, 15);
  C->GetBrush()->SetColor(clBlue);
  C->FillRect(Rect(30, 10, 40, 15));
  C->GetBrush()->SetColor(clGreen);
  // FrameRect takes its colour from the brush, not the pen, and leaves the inside alone, so (11,
  // 31) stays white although the brush is green.
  C->FrameRect(Rect(10, 30, 20, 35));
  const Case Cases[] = {
      {"Rectangle top-left", 10, 10, clBlack},  {"Rectangle bottom-right", 19, 14, clBlack},
      {"Rectangle right edge", 20, 12, clWhite}, {"Rectangle bottom edge", 15, 15, clWhite},
      {"Rectangle inside", 11, 11, clRed},      {"Rectangle inside corner", 18, 13, clRed},
      {"FillRect top-left", 30, 10, clBlue},    {"FillRect bottom-right", 39, 14, clBlue},
      {"FillRect right edge", 40, 14, clWhite}, {"FillRect bottom edge", 39, 15, clWhite},
      {"FrameRect corner", 19, 34, clGreen},    {"FrameRect inside", 11, 31, clWhite},
      {"FrameRect outside", 20, 34, clWhite},
  };
  for (const Case& K : Cases) EXPECT_EQ(Px(K.X, K.Y), K.Expected) << K.Op;
}

TEST_F(CanvasPixels, RectangleWithClearPenAndWidePenInsideFrame) {
  C->GetPen()->SetStyle(TPenStyle::psClear);
  C->GetBrush()->SetColor(clRed);
  // With no outline the fill takes over the border pixels as well, so the whole 10 by 10 box is
  // red and the count is 100 rather than the 64 inner pixels.
  C->Rectangle(10, 10, 20, 20);
  TInk I = Ink();
  EXPECT_EQ(I.Left, 10);
  EXPECT_EQ(I.Right, 19);
  EXPECT_EQ(I.Count, 100);
  Reset(64, 64);
  C->GetPen()->SetWidth(3);
  C->GetPen()->SetStyle(TPenStyle::psInsideFrame);
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  // The three pixel wide outline must grow inwards only. On the left it covers columns 10, 11 and
  // 12, so column 13 is the first white one, and the ink still ends at 29 on the far sides.
  C->Rectangle(10, 10, 30, 30);
  I = Ink();
  EXPECT_EQ(I.Left, 10);
  EXPECT_EQ(I.Top, 10);
  EXPECT_EQ(I.Right, 29);
  EXPECT_EQ(I.Bottom, 29);
  EXPECT_EQ(Px(12, 20), clBlack);
  EXPECT_EQ(Px(13, 20), clWhite);
}

TEST_F(CanvasPixels, LineToLeavesOutItsEndPixel) {
  struct Case {
    Integer X1, Y1;
  };
  // The end points cover the four axis directions, both diagonals, a shallow slope and a steep
  // one, because each may take a different path when the last pixel is dropped.
  const Case Cases[] = {{40, 20}, {20, 40}, {0, 20}, {20, 0}, {35, 35}, {5, 5}, {40, 30}, {27, 2}};
  for (const Case& K : Cases) {
    for (bool AA : {false, true}) {
      SCOPED_TRACE(testing::Message() << "to " << K.X1 << "," << K.Y1 << " antialias " << AA);
      Reset(64, 64);
      C->SetAntialias(AA);
      C->MoveTo(20, 20);
      C->LineTo(K.X1, K.Y1);
      // The pen position moves to the end point even though that pixel is not painted. A following
      // LineTo then paints it as its own first pixel, so joined segments do not paint the joint
      // twice.
      EXPECT_EQ(C->GetPenPos(), Point(K.X1, K.Y1));
      EXPECT_NE(Px(20, 20), clWhite);
      // A green value of at least 0xE0, 224 of 255, allows the black pen to cover roughly an
      // eighth of the end pixel at most.
      if (AA) {
        // Only the faint edge of the line may touch it.
        EXPECT_GE(GetGValue(Px(K.X1, K.Y1)), 0xE0);
      } else {
        EXPECT_EQ(Px(K.X1, K.Y1), clWhite);
        // A line one pixel wide paints one pixel per step along its longer axis. To (40, 30) that
        // is max(20, 10) = 20 pixels, and to (27, 2) it is max(7, 18) = 18.
        Integer Steps = std::max(std::abs(K.X1 - 20), std::abs(K.Y1 - 20));
        EXPECT_EQ(Ink().Count, Steps);
      }
    }
  }
}

TEST_F(CanvasPixels, OnePixelLinesAreCrispWithAntialiasing) {
  C->SetAntialias(true);
  C->MoveTo(5, 10);
  C->LineTo(50, 10);
  C->MoveTo(30, 20);
  C->LineTo(30, 60);
  // The rows on both sides must stay pure white: a line centred on a pixel boundary would be
  // smeared over two rows in grey. The loop stops before 50 because the end pixel is not painted.
  for (Integer x = 5; x < 50; ++x) {
    ASSERT_EQ(Px(x, 10), clBlack) << x;
    ASSERT_EQ(Px(x, 9), clWhite) << x;
    ASSERT_EQ(Px(x, 11), clWhite) << x;
  }
  for (Integer y = 20; y < 60; ++y) {
    ASSERT_EQ(Px(30, y), clBlack) << y;
    ASSERT_EQ(Px(29, y), clWhite) << y;
    ASSERT_EQ(Px(31, y), clWhite) << y;
  }
  // Rectangles too.
  Reset(64, 64);
  C->SetAntialias(true);
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  C->Rectangle(10, 10, 40, 30);
  EXPECT_EQ(Px(10, 20), clBlack);
  EXPECT_EQ(Px(9, 20), clWhite);
  EXPECT_EQ(Px(11, 20), clWhite);
  EXPECT_EQ(Px(39, 29), clBlack);
  // The box is 30 wide and 20 high. Two full rows give 60 pixels, and the two columns add 18 each
  // once the corners are taken out, 96 in all.
  EXPECT_EQ(Ink().Count, 2 * 30 + 2 * 18);
}

TEST_F(CanvasPixels, PolygonFillsEvenOdd) {
  // A five-pointed star drawn in one stroke: its centre is crossed twice and stays empty.
  std::vector<TPoint> Star = {{32, 2}, {50, 60}, {2, 24}, {62, 24}, {14, 60}};
  C->GetPen()->SetStyle(TPenStyle::psClear);
  C->GetBrush()->SetColor(clRed);
  C->Polygon(Star);
  EXPECT_EQ(Px(32, 34), clWhite);  // centre
  EXPECT_EQ(Px(32, 10), clRed);    // top point
  EXPECT_EQ(Px(8, 25), clRed);     // left point
  // A square polygon covers [0, 10) like a rectangle; with a pen its outline takes in the last
  // row and column.
  Reset(64, 64);
  C->GetPen()->SetStyle(TPenStyle::psClear);
  C->Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  // Nothing may show here, which proves that the clear pen leaves no outline: a black one would be
  // counted. The same square in red then gives 10 by 10 = 100.
  EXPECT_EQ(Ink(clWhite).Count, 0);  // white brush on white
  C->GetBrush()->SetColor(clRed);
  C->Polygon({{0, 0}, {10, 0}, {10, 10}, {0, 10}});
  EXPECT_EQ(Ink().Count, 100);
  C->GetPen()->SetStyle(TPenStyle::psSolid);
  C->Polygon({{20, 20}, {30, 20}, {30, 30}, {20, 30}});
  EXPECT_EQ(Px(30, 30), clBlack);
  EXPECT_EQ(Px(25, 25), clRed);
}

TEST_F(CanvasPixels, XorDrawnTwiceRestoresEveryPixel) {
  for (bool AA : {false, true}) {
    Reset(64, 64);
    PaintGradient();
    C->SetAntialias(AA);
    std::vector<uint32_t> Before = Snapshot();
    C->GetPen()->SetMode(TPenMode::pmXor);
    C->GetPen()->SetColor(clRed);
    // The brush needs a colour with mixed bits because fills have to be combined by xor too. A
    // fill that simply replaced the pixels would lose the gradient, and the second pass could not
    // bring it back.
    C->GetBrush()->SetColor(RGB(0x12, 0x34, 0x56));
    // Both passes must issue identical calls. The figures therefore start with their own MoveTo,
    // and the pen width goes back to 1 at the end, or the second pass would draw its first figures
    // three pixels wide.
    auto Figures = [&] {
      C->MoveTo(3, 3);
      C->LineTo(60, 41);
      C->LineTo(7, 58);
      C->Rectangle(10, 10, 40, 30);
      C->Ellipse(20, 5, 60, 50);
      C->Polygon({{32, 2}, {50, 60}, {2, 24}, {62, 24}, {14, 60}});
      C->Pie(0, 0, 40, 40, 40, 20, 20, 0);
      C->GetPen()->SetWidth(3);
      C->RoundRect(5, 35, 55, 60, 10, 10);
      C->Polyline({{0, 63}, {30, 40}, {63, 63}});
      C->GetPen()->SetWidth(1);
    };
    Figures();
    // Guards against an empty success: if xor drawing painted nothing, the final comparison would
    // hold as well.
    EXPECT_NE(Snapshot(), Before);
    Figures();
    EXPECT_EQ(Snapshot(), Before) << "antialias " << AA;
  }
}

TEST_F(CanvasPixels, CrossingPixelOfTwoXorLinesReturnsToItsColour) {
  PaintGradient();
  TColor Cross = Px(30, 20), OnLine = Px(10, 20);
  C->GetPen()->SetMode(TPenMode::pmXor);
  // Xor with white inverts every colour bit, so the crossing pixel is inverted twice and comes
  // back, while a pixel on one line stays inverted. Pixel (10, 20) starts as red 40, green 80,
  // blue 30 and ends as 215, 175, 225.
  C->GetPen()->SetColor(clWhite);
  C->MoveTo(0, 20);
  // The end lies one past the last column, so leaving out the end pixel still covers the whole
  // row.
  C->LineTo(64, 20);
  C->MoveTo(30, 0);
  C->LineTo(30, 64);
  EXPECT_EQ(Px(30, 20), Cross);
  EXPECT_EQ(Px(10, 20), OnLine ^ 0xFFFFFF);
}

TEST_F(CanvasPixels, OtherPenModesCombineBitwise) {
  struct Case {
    TPenMode Mode;
    TColor Expected;  // on a pixel 0x0000F0 with the pen 0x00FF0F
  };
  // The two colours share no set bits, so and, or, xor and their negations are easy to tell from a
  // plain copy. For example pmMerge gives 0x0000F0 or 0x00FF0F = 0x00FFFF, and pmNotXor inverts
  // that same value within 24 bits to 0xFF0000.
  const Case Cases[] = {{TPenMode::pmBlack, 0x000000}, {TPenMode::pmWhite, 0xFFFFFF},  {TPenMode::pmNop, 0x0000F0},
                        {TPenMode::pmNot, 0xFFFF0F},   {TPenMode::pmNotCopy, 0xFF00F0}, {TPenMode::pmMerge, 0x00FFFF},
                        {TPenMode::pmMask, 0x000000},  {TPenMode::pmNotXor, 0xFF0000},  {TPenMode::pmMaskPenNot, 0x00FF0F}};
  for (const Case& K : Cases) {
    Reset(16, 16);
    C->GetBrush()->SetColor(0x0000F0);
    C->FillRect(Rect(0, 0, 16, 16));
    C->GetPen()->SetColor(0x00FF0F);
    C->GetPen()->SetMode(K.Mode);
    C->MoveTo(0, 5);
    C->LineTo(16, 5);
    EXPECT_EQ(Px(3, 5), K.Expected) << PenModeInfo().NameOf(static_cast<Int64>(K.Mode));
    // The row below the line keeps its fill, so the mode applies to the line's own pixels and not
    // to the surface as a whole.
    EXPECT_EQ(Px(3, 6), 0x0000F0);
  }
}

TEST_F(CanvasPixels, FocusRectIsSelfInverse) {
  // Besides a normal rectangle these are one with swapped corners, one without width, one a single
  // pixel wide, one a single pixel high, and two whose edges lie outside the bitmap. In thin
  // frames opposite edges coincide and could cancel each other. The width of the last one does not
  // fit in an Integer.
  const TRect Cases[] = {Rect(10, 10, 40, 30), Rect(40, 30, 10, 10), Rect(5, 5, 5, 20), Rect(20, 5, 21, 40),
                         Rect(5, 50, 60, 51), Rect(-10, -10, 100, 100), Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX)};
  for (const TRect& R : Cases) {
    Reset(64, 64);
    PaintGradient();
    std::vector<uint32_t> Before = Snapshot();
    C->DrawFocusRect(R);
    bool Empty = R.Left == R.Right || R.Top == R.Bottom;
    bool Offscreen = R.Left < 0;
    // An empty rectangle or a frame beyond the bitmap may leave no trace, so a visible change is
    // demanded only of the others. Drawing twice must restore the image in every case.
    if (!Empty && !Offscreen) {
      EXPECT_NE(Snapshot(), Before);
    }
    C->DrawFocusRect(R);
    EXPECT_EQ(Snapshot(), Before) << R.Left << "," << R.Top << "," << R.Right << "," << R.Bottom;
  }
  // The frame is dotted: neighbours along an edge differ.
  Reset(64, 64);
  C->DrawFocusRect(Rect(10, 10, 40, 30));
  EXPECT_NE(Px(10, 10), Px(11, 10));
  EXPECT_EQ(Px(20, 20), clWhite);
}

TEST_F(CanvasPixels, ClipCanBeSetIntersectedSavedAndRestored) {
  C->SetClipRect(Rect(10, 10, 30, 30));
  // The returned level names the state to go back to, and RestoreState brings back the brush along
  // with the clip.
  Integer Level = C->SaveState();
  // The new clip is the overlap of both rectangles, 20 to 30 on each axis, so the oversized fill
  // below ends at pixel 29.
  C->IntersectClipRect(Rect(20, 20, 50, 50));
  EXPECT_EQ(C->GetClipRect(), Rect(20, 20, 30, 30));
  C->GetBrush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 64, 64));
  TInk I = Ink();
  EXPECT_EQ(I.Left, 20);
  EXPECT_EQ(I.Right, 29);
  C->RestoreState(Level);
  EXPECT_EQ(C->GetBrush()->GetColor(), clWhite);  // the brush came back too
  EXPECT_EQ(C->GetClipRect(), Rect(10, 10, 30, 30));
  C->GetBrush()->SetColor(clBlue);
  C->FillRect(Rect(0, 0, 64, 64));
  EXPECT_EQ(Px(10, 10), clBlue);
  EXPECT_EQ(Px(9, 10), clWhite);
  C->RemoveClip();
  EXPECT_FALSE(C->HasClip());
  C->FillRect(Rect(0, 0, 64, 64));
  EXPECT_EQ(Px(0, 0), clBlue);
  // An exception passing a saver still restores.
  try {
    // The saver goes out of scope while the exception unwinds, before the handler is entered, so
    // clip and pen are already restored when they are checked.
    TCanvasStateSaver Saver(C);
    C->SetClipRect(Rect(0, 0, 1, 1));
    C->GetPen()->SetColor(clRed);
    throw Exception("drawing failed");
  } catch (const Exception&) {
  }
  EXPECT_FALSE(C->HasClip());
  EXPECT_EQ(C->GetPen()->GetColor(), clBlack);
  // Clip outside the rectangle it intersects leaves nothing drawable.
  C->SetClipRect(Rect(0, 0, 10, 10));
  C->IntersectClipRect(Rect(20, 20, 30, 30));
  C->GetBrush()->SetColor(clGreen);
  C->FillRect(Rect(0, 0, 64, 64));
  // The last unclipped fill left the whole bitmap blue, so counting the pixels that are not blue
  // finds any green that got through. An empty clip must not be taken for having no clip.
  EXPECT_EQ(Ink(clBlue).Count, 0);
}

TEST_F(CanvasPixels, SubSurfaceCanvasIsOffsetAndClipped) {
  std::unique_ptr<TCanvas> Sub(TCanvas::Create());
  // The point is where the canvas's own (0, 0) lies on the surface, and the rectangle, in canvas
  // coordinates, limits drawing. A width of 15 from column 10 ends at 24, and 5 rows from row 20
  // end at 24.
  Sub->SetTarget(Bmp->GetSurface(), Point(10, 20), Rect(0, 0, 15, 5));
  Sub->GetBrush()->SetColor(clRed);
  Sub->FillRect(Rect(-100, -100, 100, 100));
  TInk I = Ink();
  EXPECT_EQ(I.Left, 10);
  EXPECT_EQ(I.Top, 20);
  EXPECT_EQ(I.Right, 24);
  EXPECT_EQ(I.Bottom, 24);
  EXPECT_EQ(Sub->GetPixel(0, 0), clRed);
  // Reading follows the same limit: the bitmap does have a pixel at (25, 20), but it is outside
  // this canvas, so the answer is clNone.
  EXPECT_EQ(Sub->GetPixel(15, 0), clNone);
  // The clip is reported as it was set, yet drawing is held to its overlap with the canvas,
  // columns 0 and 1. Of the long line only bitmap columns 10 and 11 change, so column 12 stays red
  // and column 9 white.
  Sub->SetClipRect(Rect(-5, -5, 2, 2));
  EXPECT_EQ(Sub->GetClipRect(), Rect(-5, -5, 2, 2));
  Sub->GetPen()->SetMode(TPenMode::pmXor);
  Sub->GetPen()->SetColor(clWhite);
  Sub->MoveTo(-50, 1);
  Sub->LineTo(50, 1);
  EXPECT_EQ(Px(10, 21), clRed ^ 0xFFFFFF);
  EXPECT_EQ(Px(12, 21), clRed);
  EXPECT_EQ(Px(9, 21), clWhite);
}

TEST_F(CanvasPixels, OpacityBlendsFillsAndStrokes) {
  struct Case {
    double Opacity;
    Integer Green;  // red over white
  };
  // Green falls from 255 in step with the opacity, 255 * (1 - 0.25) = 191. Values above 1 act as
  // 1, and negative values and NaN act as 0. The tolerance of 2 below leaves room for rounding.
  const Case Cases[] = {{0, 255}, {0.25, 191}, {0.5, 128}, {1, 0}, {std::nan(""), 255}, {2, 0}, {-1, 255}};
  for (const Case& K : Cases) {
    Reset(16, 16);
    C->SetOpacity(K.Opacity);
    C->GetBrush()->SetColor(clRed);
    C->FillRect(Rect(0, 0, 8, 8));
    C->GetPen()->SetColor(clRed);
    C->MoveTo(0, 12);
    C->LineTo(16, 12);
    for (TColor P : {Px(3, 3), Px(3, 12)}) {
      EXPECT_EQ(GetRValue(P), 255) << K.Opacity;
      EXPECT_NEAR(GetGValue(P), K.Green, 2) << K.Opacity;
      EXPECT_NEAR(GetBValue(P), K.Green, 2) << K.Opacity;
    }
  }
}

TEST_F(CanvasPixels, HatchBrushesLeaveTheBackgroundVisible) {
  for (TBrushStyle St : {TBrushStyle::bsHorizontal, TBrushStyle::bsVertical, TBrushStyle::bsFDiagonal,
                         TBrushStyle::bsBDiagonal, TBrushStyle::bsCross, TBrushStyle::bsDiagCross}) {
    Reset(32, 32);
    C->GetBrush()->SetColor(clRed);
    C->GetBrush()->SetStyle(St);
    C->FillRect(Rect(0, 0, 32, 32));
    // Between 64 and 512 of the 1024 pixels may be painted. A style that draws nothing gives 0 and
    // one treated as solid gives 1024, so both extremes fail.
    Integer N = Ink().Count;
    EXPECT_GT(N, 32 * 32 / 16) << static_cast<int>(St);
    EXPECT_LT(N, 32 * 32 / 2) << static_cast<int>(St);
  }
}

TEST_F(CanvasPixels, HugeAndNonFiniteCoordinatesAreHarmless) {
  C->GetBrush()->SetColor(clRed);
  C->Rectangle(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  EXPECT_EQ(Px(30, 30), clRed);
  C->Ellipse(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  C->Ellipse(10, 10, 10, 40);  // no width
  C->Pie(INT_MIN, 0, INT_MAX, 5, 0, 0, 0, 0);
  C->RoundRect(INT_MIN, INT_MIN, INT_MAX, INT_MAX, INT_MAX, INT_MIN);
  C->Polygon({{INT_MIN, INT_MIN}, {INT_MAX, INT_MIN}, {0, INT_MAX}});
  C->PolyBezier({{INT_MIN, 0}, {INT_MAX, 0}, {0, INT_MAX}, {5, 5}});
  C->TextOut(INT_MAX, INT_MIN, "far away");
  TRect R = Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX);
  C->DrawText("wrapped text far away", R, DT_WORDBREAK | DT_CENTER);
  // The source is the very bitmap being drawn on, stretched to a size that does not fit in an
  // Integer.
  C->StretchDraw(R, Bmp.get());
  C->SetClipRect(Rect(INT_MIN, INT_MIN, INT_MAX, INT_MAX));
  C->IntersectClipRect(Rect(INT_MAX, INT_MAX, INT_MIN, INT_MIN));
  C->RemoveClip();
  C->SetOpacity(std::nan(""));
  // Full opacity has to come back, because NaN counts as fully transparent and would hide the
  // drawing that follows.
  C->SetOpacity(1);
  // Absurd pens and fonts are drawn at their limits.
  C->GetPen()->SetWidth(INT_MAX);
  C->MoveTo(0, 0);
  C->LineTo(60, 60);
  C->GetPen()->SetMode(TPenMode::pmXor);
  C->Ellipse(0, 0, 60, 60);
  C->GetPen()->SetMode(TPenMode::pmCopy);
  C->GetPen()->SetWidth(1);
  // INT_MIN has no positive counterpart in an int, so simply negating it to get a pixel size would
  // overflow.
  C->GetFont()->SetHeight(INT_MIN);
  C->GetFont()->SetOrientation(INT_MIN);
  C->TextOut(0, 0, "W");
  EXPECT_LE(C->TextHeight("W"), 3 * MaxFontPixels);
  C->GetFont()->SetHeight(-11);
  // A line between far points keeps its direction where it crosses the canvas.
  Reset(64, 64);
  // Both points lie on the diagonal x = y, so (10, 10) must be hit and (11, 10) missed. Limiting
  // the coordinates must not tilt the line.
  C->MoveTo(INT_MIN + 1, INT_MIN + 1);
  C->LineTo(INT_MAX, INT_MAX);
  EXPECT_EQ(Px(10, 10), clBlack);
  EXPECT_EQ(Px(11, 10), clWhite);
  EXPECT_EQ(SafeCoord(std::nan("")), 0);
  EXPECT_EQ(SafeCoord(1e300), CanvasCoordLimit);
  EXPECT_EQ(SafeCoordInt(-INFINITY), -static_cast<Integer>(CanvasCoordLimit));
  // The canvas still draws afterwards.
  EXPECT_EQ(cairo_status(C->GetHandle()), CAIRO_STATUS_SUCCESS);
  // A cairo context that has met an error ignores later drawing, so a fill that shows up backs the
  // status check with a real pixel.
  C->GetBrush()->SetColor(clBlue);
  C->FillRect(Rect(0, 0, 4, 4));
  EXPECT_EQ(Px(1, 1), clBlue);
}

TEST_F(CanvasPixels, EllipseArcAndPixelsStayInsideTheirBox) {
  C->GetBrush()->SetColor(clRed);
  C->Ellipse(10, 10, 30, 20);
  TInk I = Ink();
  EXPECT_EQ(I.Left, 10);
  EXPECT_EQ(I.Top, 10);
  EXPECT_EQ(I.Right, 29);
  EXPECT_EQ(I.Bottom, 19);
  EXPECT_EQ(Px(20, 15), clRed);
  // A quarter pie from the right radial counter-clockwise to the top one.
  Reset(64, 64);
  C->GetBrush()->SetColor(clRed);
  // The box has its centre at (20, 20). The arc starts towards (40, 20) and runs counter-clockwise
  // to (20, 0), so swapping the radials or the direction would fill the other three quarters.
  C->Pie(0, 0, 40, 40, 40, 20, 20, 0);
  EXPECT_EQ(Px(28, 12), clRed);   // top right quarter
  EXPECT_EQ(Px(12, 28), clWhite);  // bottom left
  C->SetPixel(50, 50, clGreen);
  EXPECT_EQ(Px(50, 50), clGreen);
  EXPECT_EQ(Px(64, 0), clNone);
  EXPECT_EQ(Px(-1, 0), clNone);
}

TEST_F(CanvasPixels, ColoursGoThroughTheSystemTable) {
  C->GetBrush()->SetColor(clBtnFace);
  C->FillRect(Rect(0, 0, 4, 4));
  // clBtnFace stands for a system colour and is not itself an RGB value. The pixel must hold the
  // looked-up colour, which the next check pins to a fixed grey.
  EXPECT_EQ(Px(1, 1), ColorToRGB(clBtnFace));
  EXPECT_EQ(Px(1, 1), RGB(0xF0, 0xF0, 0xF0));
}

TEST_F(CanvasPixels, CopyRectAndDrawImages) {
  C->GetBrush()->SetColor(clRed);
  C->FillRect(Rect(0, 0, 8, 8));
  // Overlapping copy on one canvas, stretched twice.
  C->CopyRect(Rect(4, 4, 20, 20), C, Rect(0, 0, 8, 8));
  EXPECT_EQ(Px(19, 19), clRed);
  EXPECT_EQ(Px(20, 20), clWhite);
  std::unique_ptr<TBitmap> Img(TBitmap::Create());
  Img->SetSize(4, 4);
  Img->GetCanvas()->GetBrush()->SetColor(clBlue);
  Img->GetCanvas()->FillRect(Rect(0, 0, 4, 4));
  C->Draw(40, 40, Img.get());
  EXPECT_EQ(Px(40, 40), clBlue);
  EXPECT_EQ(Px(43, 43), clBlue);
  EXPECT_EQ(Px(44, 44), clWhite);
  // Half-opaque blue over white keeps blue at 255 and brings red down to about 128.
  C->Draw(50, 50, Img.get(), 0.5);
  EXPECT_NEAR(GetRValue(Px(51, 51)), 128, 2);
  EXPECT_EQ(GetBValue(Px(51, 51)), 255);
  C->StretchDraw(Rect(0, 40, 20, 44), Img.get());
  EXPECT_EQ(Px(19, 43), clBlue);
  // Transparent: the bottom-left colour disappears.
  Img->GetCanvas()->SetPixel(1, 1, clGreen);
  // The bottom-left pixel (0, 3) is still blue, so all blue pixels are left out and only the green
  // one at (1, 1) is drawn, landing on (31, 1).
  Img->SetTransparent(true);
  C->Draw(30, 0, Img.get());
  EXPECT_EQ(Px(30, 0), clWhite);
  EXPECT_EQ(Px(31, 1), clGreen);
}

TEST(CanvasRecording, RecordsCallsWithTheirState) {
  std::unique_ptr<TCanvas> C(TCanvas::Create());  // no surface: records only
  std::vector<TCanvasCall> Log;
  int Changes = 0;
  C->OnChange = [&](TObject*) { ++Changes; };
  C->SetRecorder(&Log);
  C->GetBrush()->SetColor(clYellow);
  C->SetClipRect(Rect(0, 0, 9, 9));
  C->RemoveClip();
  EXPECT_EQ(Changes, 0);  // state changes are not drawings
  C->Rectangle(1, 2, 3, 4);
  C->TextOut(5, 6, "hello");
  // Detaching the recorder ends the logging but not the notifications. LineTo therefore raises
  // Changes to 3, while the log keeps its four entries: two clip calls, Rectangle and TextOut.
  C->SetRecorder(nullptr);
  C->LineTo(1, 1);
  EXPECT_EQ(Changes, 3);
  // A hard stop is needed here, since the erase and the indexing below rely on four entries.
  ASSERT_EQ(Log.size(), 4u);
  Log.erase(Log.begin(), Log.begin() + 2);  // the clip calls
  EXPECT_EQ(Log[0].Name, "Rectangle");
  EXPECT_EQ(Log[0].Args, (std::vector<Integer>{1, 2, 3, 4}));
  EXPECT_EQ(Log[0].BrushColor, clYellow);
  EXPECT_EQ(Log[1].Name, "TextOut");
  EXPECT_EQ(Log[1].Text, "hello");
  EXPECT_GT(C->TextWidth("hello"), 0);  // measuring works without a surface
}

TEST(CanvasTarget, OwnSurface) {
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  C->CreateSurface(10, 5);
  EXPECT_EQ(C->GetBounds(), Rect(0, 0, 10, 5));
  EXPECT_EQ(C->GetPixel(9, 4), clWhite);
  C->GetPen()->SetColor(clRed);
  C->MoveTo(0, 0);
  // The line paints columns 0 to 4, so (4, 0) is its last pixel.
  C->LineTo(5, 0);
  EXPECT_EQ(C->GetPixel(4, 0), clRed);
  C->CreateSurface(0, -3);  // clamped to one pixel; the first surface is freed
  EXPECT_EQ(C->GetBounds(), Rect(0, 0, 1, 1));
}

TEST(CanvasTarget, RefusesSurfacesItCannotDrawOn) {
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  // An A8 surface stores only alpha and has no colour channels. The test keeps its own reference
  // and releases it after the refusal.
  cairo_surface_t* A8 = cairo_image_surface_create(CAIRO_FORMAT_A8, 4, 4);
  EXPECT_THROW(C->SetTarget(A8), EInvalidOperation);
  cairo_surface_destroy(A8);
  C->FillRect(Rect(0, 0, 4, 4));  // detached: nothing happens
  EXPECT_EQ(C->GetPixel(0, 0), clNone);
}

}  // namespace
}  // namespace px::test
