// Pixel tests of the figures on a canvas (antialiasing off), and the gallery image.
#include "Comps/VclCommon/PXVclGraphics.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <memory>

#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Graphics.h"
#include "Platform/Vcl/ImgList.h"
#include "Platform/Vcl/Picture.h"

using namespace px;

namespace {

// A white bitmap with a crisp canvas: red brush and pen.
struct TSheet {
  // The bitmap owns the canvas and C only borrows it, so C is valid just as long as Bmp lives.
  std::unique_ptr<TBitmap> Bmp;
  TCanvas* C;
  TSheet(Integer W, Integer H) : Bmp(TBitmap::Create()) {
    Bmp->SetSize(W, H);
    C = Bmp->GetCanvas();
    C->SetAntialias(false);
    C->GetBrush()->SetColor(clWhite);
    C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
    // The white fill has to come before the brush turns red, because the ink checks below treat
    // white as untouched background.
    C->FillRect(TRect(0, 0, W, H));
    C->GetBrush()->SetColor(clRed);
    C->GetPen()->SetColor(clRed);
  }
  // The mask drops the top byte, so a pixel compares equal to plain colours such as clRed by its
  // three channels alone.
  TColor At(Integer X, Integer Y) const { return C->GetPixel(X, Y) & 0xFFFFFF; }
  bool Inked(Integer X, Integer Y) const { return At(X, Y) != clWhite; }
  // The bounding box of every pixel that is not white (empty when there is none).
  TRect Ink() const {
    // The box starts inside out, with left and top at the far edges and right and bottom at 0, so
    // the first inked pixel sets all four sides. Right and bottom are exclusive: a single pixel at
    // (3, 4) gives (3, 4, 4, 5).
    TRect R(Bmp->GetWidth(), Bmp->GetHeight(), 0, 0);
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x)
        if (Inked(x, y)) R = TRect(std::min(R.Left, x), std::min(R.Top, y), std::max(R.Right, x + 1),
                                   std::max(R.Bottom, y + 1));
    return R;
  }
  Integer InkCount() const {
    Integer n = 0;
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x) n += Inked(x, y);
    return n;
  }
  // The loops run over this sheet's size, so both sheets should be equally large for the answer to
  // cover them fully.
  bool SameAs(const TSheet& O) const {
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x)
        if (At(x, y) != O.At(x, y)) return false;
    return true;
  }
};

// The tolerance holds for each channel separately, which absorbs rounding in blends without
// letting one channel drift far while the others match.
bool Near(TColor A, TColor B, int Tol = 2) {
  return std::abs(GetRValue(A) - GetRValue(B)) <= Tol && std::abs(GetGValue(A) - GetGValue(B)) <= Tol &&
         std::abs(GetBValue(A) - GetBValue(B)) <= Tol;
}

// The typed null picks the TGraphic overload of DrawShape, since a bare nullptr would fit the
// image list overload's pointer as well. The tests share its settings: raised, a bevel of 3 and
// full opacity.
TRect Shape(TCanvas* C, const TRect& R, Integer Style) {
  return DrawShape(C, R, static_cast<TGraphic*>(nullptr), static_cast<TPXShapeStyle>(Style), true, clBtnHighlight,
                   clBtnShadow, 3, 1.0f);
}

}  // namespace

TEST(Shapes, EveryStyleFillsInsideItsRectangle) {
  const TRect R(10, 10, 50, 50);
  for (Integer s = 0; s < ShapeStyleCount; ++s) {
    TSheet S(60, 60);
    TRect Inner = Shape(S.C, R, s);
    TRect Ink = S.Ink();
    EXPECT_GE(Ink.Left, R.Left) << s;
    EXPECT_GE(Ink.Top, R.Top) << s;
    EXPECT_LE(Ink.Right, R.Right) << s;
    EXPECT_LE(Ink.Bottom, R.Bottom) << s;
    // Filled, not just outlined, and reaching out to the rectangle in at least one direction.
    EXPECT_GT(S.InkCount(), R.Width() * R.Height() / 4) << s;
    // One pixel of slack is left for rounding: in this 40 by 40 rectangle the ink has to be at
    // least 39 wide or 39 high.
    EXPECT_TRUE(Ink.Width() >= R.Width() - 1 || Ink.Height() >= R.Height() - 1) << s;
    EXPECT_EQ(S.At(30, 30), clRed) << s;
    // The inner rectangle lies inside the figure and inside any bevel: its corners are fill.
    ASSERT_FALSE(Inner.IsEmpty()) << s;
    // Right and bottom are exclusive, so the last pixel inside is at Right - 1. The offsets +1 and
    // -2 thus probe one pixel in from each corner.
    EXPECT_EQ(S.At(Inner.Left + 1, Inner.Top + 1), clRed) << s;
    EXPECT_EQ(S.At(Inner.Right - 2, Inner.Top + 1), clRed) << s;
    EXPECT_EQ(S.At(Inner.Left + 1, Inner.Bottom - 2), clRed) << s;
    EXPECT_EQ(S.At(Inner.Right - 2, Inner.Bottom - 2), clRed) << s;
  }
}

TEST(Shapes, RaisedBorderLightAtTopLeftDarkAtBottomRight) {
  TSheet S(60, 60);
  TRect Inner = Shape(S.C, TRect(10, 10, 50, 50), static_cast<Integer>(TPXShapeStyle::ssRaisedRectangle));
  // The bevel of 3 is taken off each side: 10 + 3 = 13 and 50 - 3 = 47.
  EXPECT_EQ(Inner, TRect(13, 13, 47, 47));
  // The light bevel covers rows 10 to 12 at the top and the dark one rows 47 to 49 at the bottom,
  // so 11 and 48 are the middle pixels of the bands. The system colours are resolved first because
  // the canvas returns plain RGB.
  EXPECT_EQ(S.At(30, 11), ColorToDrawRGB(clBtnHighlight));
  EXPECT_EQ(S.At(11, 30), ColorToDrawRGB(clBtnHighlight));
  EXPECT_EQ(S.At(30, 48), ColorToDrawRGB(clBtnShadow));
  EXPECT_EQ(S.At(48, 30), ColorToDrawRGB(clBtnShadow));
  // Sunken: the colours swap.
  TSheet T(60, 60);
  DrawShape(T.C, TRect(10, 10, 50, 50), static_cast<TGraphic*>(nullptr), TPXShapeStyle::ssRaisedRectangle, false,
            clBtnHighlight, clBtnShadow, 3, 1.0f);
  EXPECT_EQ(T.At(30, 11), ColorToDrawRGB(clBtnShadow));
}

TEST(Shapes, InvertedRectangleDrawsAsTheNormalisedOne) {
  for (Integer s : {0, 1, 3, 4, 7, 8, 12, 19}) {
    TSheet A(60, 60), B(60, 60), C(60, 60);
    // B gets both pairs of sides swapped and C only top and bottom, so each axis has to be put in
    // order on its own.
    TRect IA = Shape(A.C, TRect(10, 12, 50, 44), s);
    TRect IB = Shape(B.C, TRect(50, 44, 10, 12), s);
    TRect IC = Shape(C.C, TRect(10, 44, 50, 12), s);
    EXPECT_TRUE(A.SameAs(B)) << s;
    EXPECT_TRUE(A.SameAs(C)) << s;
    EXPECT_EQ(IA, IB) << s;
    EXPECT_EQ(IA, IC) << s;
  }
}

TEST(Shapes, ImageStyleWithoutImageDrawsTheDefaultStyle) {
  TSheet A(60, 60), B(60, 60);
  // The typed null selects the image list overload, which takes an index and a fallback style. The
  // bevel here is 2 while Shape passes 3, so equal pixels also mean that the bevel leaves the
  // ellipse unchanged.
  DrawShape(A.C, TRect(10, 10, 50, 50), static_cast<TCustomImageList*>(nullptr), 0, TPXShapeStyle::ssImage,
            TPXShapeStyle::ssEllipse, true, clBtnHighlight, clBtnShadow, 2);
  Shape(B.C, TRect(10, 10, 50, 50), static_cast<Integer>(TPXShapeStyle::ssEllipse));
  EXPECT_TRUE(A.SameAs(B));
  EXPECT_EQ(A.At(11, 11), clWhite);  // an ellipse, not a rectangle
}

TEST(Shapes, ImageStyleDrawsTheListImageStretched) {
  std::unique_ptr<TImageList> List(TImageList::Create(nullptr));
  List->SetSize(8, 8);
  std::unique_ptr<TBitmap> Green(TBitmap::Create());
  Green->SetSize(8, 8);
  Green->GetCanvas()->GetBrush()->SetColor(clLime);
  Green->GetCanvas()->FillRect(TRect(0, 0, 8, 8));
  ASSERT_EQ(List->Add(Green.get()), 0);
  // The list holds one image, so 0 is its only valid index; 1 is just past the end and -1 lies
  // before the start.
  for (Integer Index : {0, 1, -1}) {
    TSheet S(60, 60);
    TRect Inner = DrawShape(S.C, TRect(10, 10, 50, 50), List.get(), Index, TPXShapeStyle::ssImage,
                            TPXShapeStyle::ssEllipse, true, clBtnHighlight, clBtnShadow, 2);
    // With an image the whole rectangle is handed back as the inner one. With the fallback it is
    // the ellipse's inner rectangle computed with a bevel of 0, although 2 was passed.
    EXPECT_EQ(Inner, Index == 0 ? TRect(10, 10, 50, 50) : ShapeInnerRect(TPXShapeStyle::ssEllipse, TRect(10, 10, 50, 50), 0));
    // The image fills the whole rectangle; an index the list lacks draws the default ellipse.
    EXPECT_EQ(S.At(11, 11), Index == 0 ? clLime : clWhite) << Index;
    EXPECT_EQ(S.At(30, 30), Index == 0 ? clLime : clRed) << Index;
  }
}

TEST(Shapes, OpacityHalfBlendsWithTheBackground) {
  TSheet S(40, 40);
  DrawShape(S.C, TRect(0, 0, 40, 40), static_cast<TGraphic*>(nullptr), TPXShapeStyle::ssRectangle, true, 0, 0, 0,
            0.5f);
  // Red at half opacity over white keeps red at 255 and leaves green and blue at 127.5, so the
  // tolerance accepts either rounding.
  EXPECT_TRUE(Near(S.At(20, 20), PXRGB(255, 128, 128))) << std::hex << S.At(20, 20);
  EXPECT_DOUBLE_EQ(S.C->GetOpacity(), 1.0);  // the canvas keeps its own opacity
  // Opacity 0 draws nothing.
  TSheet T(40, 40);
  DrawShape(T.C, TRect(0, 0, 40, 40), static_cast<TGraphic*>(nullptr), TPXShapeStyle::ssRectangle, true, 0, 0, 0,
            0.0f);
  EXPECT_EQ(T.InkCount(), 0);
}

TEST(Slices, PieAndDonutCoverTheirAngles) {
  // 0 degrees points right, angles run counter-clockwise; quadrant q spans q*90 .. q*90+90.
  auto QuadrantPixel = [](Integer q, double r) {
    // The probe sits on the middle line of the quadrant, as far as possible from the slice's
    // edges. Sine is subtracted because y grows downwards: quadrant 0 at radius 37 gives about
    // (76, 24).
    double a = (45 + 90 * q) * 3.14159265358979 / 180;
    return TPoint(CanvasRound(50 + r * std::cos(a)), CanvasRound(50 - r * std::sin(a)));
  };
  // Offset turns the slice counter-clockwise in degrees. The sweep 0 to 90 lands in quadrant 1
  // with offset 90 and in quadrant 3 with -90, and a start of -90 means the same as 270.
  struct Case {
    double Start, End;
    Integer Offset;
    Integer Quadrant;
  } Cases[] = {{0, 90, 0, 0}, {90, 180, 0, 1}, {180, 270, 0, 2}, {270, 360, 0, 3},
               {0, 90, 90, 1}, {0, 90, -90, 3}, {-90, 0, 0, 3}};
  for (const Case& C : Cases) {
    for (bool Donut : {false, true}) {
      TSheet S(101, 101);
      if (Donut)
        DrawDonutSlice(S.C, TRect(0, 0, 101, 101), C.Start, C.End, C.Offset, 0.5, 1.0, 1.0);
      else
        DrawPieSlice(S.C, TRect(0, 0, 101, 101), C.Start, C.End, 1.0, C.Offset, 1.0);
      for (Integer q = 0; q < 4; ++q) {
        // The ellipse has a radius of about 50 and the hole one of about 25, so radius 37 lies in
        // the middle of the ring and suits both figures.
        TPoint P = QuadrantPixel(q, 37);
        EXPECT_EQ(S.Inked(P.X, P.Y), q == C.Quadrant)
            << "donut " << Donut << " " << C.Start << ".." << C.End << " offset " << C.Offset << " quadrant " << q;
      }
      // Radius 15 is well within the hole, so here the pie must have ink and the donut must not.
      TPoint Hole = QuadrantPixel(C.Quadrant, 15);
      EXPECT_EQ(S.Inked(Hole.X, Hole.Y), !Donut) << C.Start;
      // The radius fraction: nothing beyond the ellipse.
      TPoint Outside = QuadrantPixel(C.Quadrant, 60);
      // Radius 60 on the diagonal is about 42 pixels along each axis, such as (92, 8). That is
      // beyond the ellipse but still on the sheet, so the check reads a real pixel.
      EXPECT_FALSE(S.Inked(Outside.X, Outside.Y));
    }
  }
  // A full sweep is the whole disc or ring; a smaller radius stays inside it.
  TSheet Ring(101, 101);
  DrawDonutSlice(Ring.C, TRect(0, 0, 101, 101), 0, 360, 0, 0.5, 1.0, 1.0);
  for (Integer q = 0; q < 4; ++q) {
    TPoint P = QuadrantPixel(q, 37);
    EXPECT_TRUE(Ring.Inked(P.X, P.Y)) << q;
  }
  EXPECT_FALSE(Ring.Inked(50, 50));
  TSheet Small(101, 101);
  // A radius fraction of 0.5 shrinks the disc to about 25 pixels, so the point 40 above the centre
  // stays white.
  DrawPieSlice(Small.C, TRect(0, 0, 101, 101), 0, 360, 0.5, 0, 1.0);
  EXPECT_TRUE(Small.Inked(50, 50));
  EXPECT_FALSE(Small.Inked(50, 10));
}

TEST(Arrows, HeadSitsAtTheEndPoint) {
  for (bool Reverse : {false, true}) {
    TSheet S(100, 100);
    TArrowOptions Opt{TArrowOption::arEndHead, TArrowOption::arFilledHead};
    if (Reverse)
      DrawArrow(S.C, 90, 50, 10, 50, 12, "", Opt, 1, 1.0);
    else
      DrawArrow(S.C, 10, 50, 90, 50, 12, "", Opt, 1, 1.0);
    // Back is the step from the tip towards the tail, which lets one set of probes serve both
    // directions. For the forward arrow the head probe is at x 90 - 6 = 84, and for the reversed
    // one at 10 + 6 = 16.
    Integer Tip = Reverse ? 10 : 90, Tail = Reverse ? 90 : 10, Back = Reverse ? 1 : -1;
    EXPECT_TRUE(S.Inked(Tip + Back * 6, 47)) << Reverse;   // inside the head, off the shaft
    EXPECT_FALSE(S.Inked(Tail - Back * 6, 47)) << Reverse;  // no head at the start
    EXPECT_TRUE(S.Inked(50, 50)) << Reverse;                // the shaft
    EXPECT_FALSE(S.Inked(Tip - Back * 2, 50)) << Reverse;   // nothing beyond the tip
  }
  // A point list: the head follows the last segment's direction.
  TSheet P(100, 100);
  DrawArrow(P.C, TCanvasPoints{{10, 10}, {50, 10}, {50, 90}}, 12, "", {TArrowOption::arEndHead, TArrowOption::arFilledHead},
            1, -1, 1.0);
  // The last segment runs down x 50 to y 90. Ink 3 pixels to either side of it, 6 pixels above the
  // tip, shows that the head points down and not along the first segment.
  EXPECT_TRUE(P.Inked(47, 84));
  EXPECT_TRUE(P.Inked(53, 84));
  EXPECT_FALSE(P.Inked(50, 94));
  // Start heads, open heads and a wide shaft.
  TSheet Q(100, 100);
  // Without arFilledHead the head is drawn open. The width of 8 spreads the shaft about 4 pixels
  // to each side of y 50, so y 47 is inside it.
  DrawArrow(Q.C, 10, 50, 90, 50, 20, "", {TArrowOption::arStartHead}, 8, 1.0);
  EXPECT_TRUE(Q.Inked(50, 47));  // the 8-pixel band
  EXPECT_TRUE(Q.Inked(20, 45));  // an open head's side line
  EXPECT_FALSE(Q.Inked(90, 42));
}

TEST(Gradients, EndsHaveTheEndColours) {
  for (Integer Orientation : {0, 1}) {
    TSheet S(100, 60);
    LineGradient(S.C, TRect(0, 0, 100, 60), {clRed, clBlue}, 1, Orientation, 1.0);
    // Pixels (0, 0) and (99, 59) come first and last along both axes, so the same two checks serve
    // either orientation.
    EXPECT_EQ(S.At(0, 0), clRed) << Orientation;
    EXPECT_EQ(S.At(99, 59), clBlue) << Orientation;
    TColor Mid = S.At(50, 30);
    // Halfway from red to blue both channels are near 128; the bound of 60 only proves that the
    // colours mix there.
    EXPECT_TRUE(GetRValue(Mid) > 60 && GetBValue(Mid) > 60) << std::hex << Mid;
  }
  // Coarse bands and three colours; an inverted rectangle draws the same.
  TSheet A(90, 10), B(90, 10);
  LineGradient(A.C, TRect(0, 0, 90, 10), {clRed, clLime, clBlue}, 10, 0, 1.0);
  LineGradient(B.C, TRect(90, 10, 0, 0), {clRed, clLime, clBlue}, 10, 0, 1.0);
  EXPECT_TRUE(A.SameAs(B));
  // Ninety pixels in bands of 10 give nine bands. Pixel 9 ends the first band, pixel 45 is in the
  // fifth, which is halfway and so exactly the middle colour, and pixel 89 ends the last.
  EXPECT_EQ(A.At(9, 5), clRed);
  EXPECT_EQ(A.At(45, 5), clLime);
  EXPECT_EQ(A.At(89, 5), clBlue);

  // First and Last are the pixels where the gradient should show its first and last colour. From
  // the centre the first colour is in the middle and the last in the corners.
  struct Case {
    TGradientDirection D;
    TPoint First, Last;
  } Cases[] = {{TGradientDirection::gdHorizontal, {0, 30}, {99, 30}},
               {TGradientDirection::gdVertical, {50, 0}, {50, 59}},
               {TGradientDirection::gdDiagonalDown, {0, 0}, {99, 59}},
               {TGradientDirection::gdDiagonalUp, {0, 59}, {99, 0}},
               {TGradientDirection::gdFromCenter, {50, 30}, {0, 0}}};
  for (const Case& C : Cases) {
    for (double Op : {1.0, 0.5}) {
      TSheet S(100, 60);
      DirectionGradient(S.C, TRect(0, 0, 100, 60), {clYellow, clBlue}, C.D, 1, Op);
      // At half opacity each channel is averaged with the white sheet: yellow's blue channel goes
      // from 0 to about 128, and so do blue's red and green.
      TColor F = Op == 1 ? clYellow : PXRGB(255, 255, 128), L = Op == 1 ? clBlue : PXRGB(128, 128, 255);
      // The wide tolerance allows for probes that lie a step or two away from the exact end of the
      // ramp.
      EXPECT_TRUE(Near(S.At(C.First.X, C.First.Y), F, 12))
          << static_cast<int>(C.D) << " " << Op << " " << std::hex << S.At(C.First.X, C.First.Y);
      EXPECT_TRUE(Near(S.At(C.Last.X, C.Last.Y), L, 12))
          << static_cast<int>(C.D) << " " << Op << " " << std::hex << S.At(C.Last.X, C.Last.Y);
    }
  }
}

// The elliptic bands of a gradient from the centre, drawn the plain way: the last colour over the
// whole rectangle, then one filled ellipse per band from the outermost in.
void ReferenceRadialBands(TCanvas* C, const TRect& R, const std::vector<TColor>& Colors, Integer Band) {
  // Half the longer side divided by the band width, rounded up: 200 by 200 with bands of 7 gives
  // (100 + 6) / 7 = 15. The maximum keeps one band for a tiny rectangle.
  Integer Count = std::max(1, (std::max(R.Width(), R.Height()) / 2 + Band - 1) / Band);
  // Spreads T from 0 to 1 evenly over the colour list, which must hold at least two colours, or
  // size() - 2 would wrap around. With three colours T = 0.75 gives x = 1.5, halfway from the
  // second to the third. The minimum keeps T = 1 in the last pair, with a fraction of 1.
  auto Ramp = [&](double T) {
    double x = T * (Colors.size() - 1);
    size_t i = std::min(static_cast<size_t>(x), Colors.size() - 2);
    return InterpolateColor(Colors[i], Colors[i + 1], x - i);
  };
  // A visible pen would outline each ellipse in the pen's colour and hide part of the bands.
  C->GetPen()->SetStyle(TPenStyle::psClear);
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  // The corners lie outside the largest ellipse, so they keep the last colour from this fill.
  C->GetBrush()->SetColor(Ramp(1));
  C->FillRect(R);
  double cx = (R.Left + R.Right) / 2.0, cy = (R.Top + R.Bottom) / 2.0;
  // Going from the outside in matters because each ellipse covers the middle of the one before;
  // the other way round only the largest would remain visible.
  for (Integer k = Count - 1; k >= 0; --k) {
    // Using k + 1 makes the outermost ellipse touch the rectangle's sides and still leaves the
    // innermost one a size above zero.
    double f = static_cast<double>(k + 1) / Count;
    double rx = R.Width() / 2.0 * f, ry = R.Height() / 2.0 * f;
    // With a single band the divisor would be 0, so that case takes the first colour directly.
    C->GetBrush()->SetColor(Ramp(Count > 1 ? static_cast<double>(k) / (Count - 1) : 0.0));
    C->Ellipse(CanvasRound(cx - rx), CanvasRound(cy - ry), CanvasRound(cx + rx), CanvasRound(cy + ry));
  }
}

// The gradient from the centre gives the pixels of its bands drawn one ellipse after another:
// every pixel within the colour change across one pixel (where band edges pass through a pixel,
// the drawn ellipses, flattened and blended, may fall either way), nearly all equal to crisp
// ellipses; a clip leaves the pixels outside it alone.
TEST(Gradients, FromTheCentreEqualsItsEllipseBands) {
  struct {
    TRect R;
    std::vector<TColor> Colors;
    Integer Coarseness;
  } Cases[] = {
      {TRect(0, 0, 400, 300), {clYellow, clWhite}, 1},    // the panel's default
      {TRect(0, 0, 301, 77), {clRed, clBlue}, 1},         // odd sizes, one side much longer
      {TRect(-40, 10, 160, 210), {clBlack, clLime}, 7},   // coarse bands, partly off the surface
      {TRect(10, 5, 150, 95), {clNavy, clWhite, clRed}, 3},
  };
  for (bool Antialias : {false, true}) {
    for (const auto& C : Cases) {
      TSheet New(200, 150), Old(200, 150);
      New.C->SetAntialias(Antialias);
      Old.C->SetAntialias(Antialias);
      DirectionGradient(New.C, C.R, C.Colors, TGradientDirection::gdFromCenter, C.Coarseness, 1.0);
      ReferenceRadialBands(Old.C, C.R, C.Colors, C.Coarseness);
      // The colour change between neighbouring bands, and over the bands one pixel spans.
      Integer Count = std::max(1, (std::max(C.R.Width(), C.R.Height()) / 2 + C.Coarseness - 1) / C.Coarseness);
      // The ramp changes a channel by at most 255 for each colour pair, shared among the steps
      // between bands. For the 400 by 300 case that is 255 / 199, about 1.28 levels per band.
      double BandStep = 255.0 * (C.Colors.size() - 1) / std::max(1, Count - 1);
      // Bands are counted along the longer side, so they crowd together along the shorter one. At
      // 400 by 300, 200 bands share 150 pixels, which rounds up to 2 bands per pixel.
      double BandsPerPixel = std::max(1.0, std::ceil(Count / (std::min(C.R.Width(), C.R.Height()) / 2.0)));
      // One level is added for rounding. In the 400 by 300 case 1.28 * 2 = 2.56 rounds up to 3,
      // giving a tolerance of 4.
      int Step = 1 + static_cast<int>(std::ceil(BandStep * BandsPerPixel));
      Integer Equal = 0, All = 0;
      double Diff = 0;
      for (Integer y = 0; y < 150; ++y)
        for (Integer x = 0; x < 200; ++x) {
          ++All;
          Equal += New.At(x, y) == Old.At(x, y);
          // The shifts pick out the three colour channels one by one, so Diff adds up their
          // separate differences.
          for (int Shift : {0, 8, 16})
            Diff += std::abs(int((New.At(x, y) >> Shift) & 0xFF) - int((Old.At(x, y) >> Shift) & 0xFF));
          ASSERT_TRUE(Near(New.At(x, y), Old.At(x, y), Step))
              << Antialias << " case " << (&C - Cases) << " at " << x << "," << y << std::hex << " " << New.At(x, y)
              << " " << Old.At(x, y);
        }
      // Crisp ellipses meet the pixel centres as the bands do; blended ones differ by less than
      // a level on average.
      if (!Antialias) {
        // The sheet has 30000 pixels, so more than 29100 of them must be identical.
        EXPECT_GT(Equal, All * 97 / 100) << "case " << (&C - Cases);
      }
      // Dividing by the pixels and then by the three channels gives the mean difference per
      // channel.
      EXPECT_LT(Diff / All / 3, 1.0) << Antialias << " case " << (&C - Cases);
    }
  }
  // A rectangle spanning the whole coordinate range draws (its centre's colour) without overflow.
  {
    TSheet Huge(20, 20);
    // The width here is 4294967295, too large for a 32-bit Integer. The centre falls next to (0,
    // 0), so the sheet shows only the innermost colours.
    DirectionGradient(Huge.C, TRect(INT32_MIN, INT32_MIN, INT32_MAX, INT32_MAX), {clYellow, clWhite},
                      TGradientDirection::gdFromCenter, 1, 1.0);
    EXPECT_EQ(Huge.At(10, 10), clYellow);
  }
  // Clipped: the same pixels inside the clip, none outside.
  TSheet Whole(200, 150), Part(200, 150);
  DirectionGradient(Whole.C, TRect(0, 0, 200, 150), {clYellow, clWhite}, TGradientDirection::gdFromCenter, 1, 1.0);
  Part.C->SetClipRect(TRect(30, 20, 90, 70));
  DirectionGradient(Part.C, TRect(0, 0, 200, 150), {clYellow, clWhite}, TGradientDirection::gdFromCenter, 1, 1.0);
  for (Integer y = 0; y < 150; ++y)
    for (Integer x = 0; x < 200; ++x) {
      // The clip rectangle is half open like the others: column 30 is inside and column 90 is not.
      bool Inside = x >= 30 && x < 90 && y >= 20 && y < 70;
      ASSERT_EQ(Part.At(x, y), Inside ? Whole.At(x, y) : clWhite) << x << "," << y;
    }
}

TEST(Colors, InterpolateClampsAndResolvesSystemColours) {
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 0), clBlack);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 1), clWhite);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, 2), clWhite);
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, -1), clBlack);
  // NaN compares false with both limits, so a plain clamp could let it through; it has to give the
  // first colour.
  EXPECT_EQ(InterpolateColor(clBlack, clWhite, std::nan("")), clBlack);
  // Each channel moves on its own: 0 to 100 gives 50, 100 to 0 gives 50 and 200 to 0 gives 100.
  EXPECT_EQ(InterpolateColor(PXRGB(0, 100, 200), PXRGB(100, 0, 0), 0.5), PXRGB(50, 50, 100));
  // Even between two equal system colours the result must be the resolved RGB value and not the
  // system constant itself.
  EXPECT_EQ(InterpolateColor(clBtnFace, clBtnFace, 0.5), ColorToDrawRGB(clBtnFace));
  EXPECT_EQ(InterpolateColor(clBlack, clBtnHighlight, 1), ColorToDrawRGB(clBtnHighlight));
}

TEST(Colors, ListsHoldTenDistinctColours) {
  const TColorList* Lists[] = {&DefaultColorList, &PastelsColorList, &BWColorList,     &GraysColorList,
                               &SouthwestColorList, &RedsColorList, &GreensColorList, &BluesColorList,
                               &VioletsColorList, &DystopiaColorList, &AntiqueColorList};
  for (const TColorList* L : Lists)
    for (size_t i = 0; i < L->size(); ++i) {
      // System colours carry bits in the top byte, so this admits only plain RGB values.
      EXPECT_EQ((*L)[i] & ~0xFFFFFF, 0);
      // Starting j after i compares each pair once and keeps a colour from being compared with
      // itself.
      for (size_t j = i + 1; j < L->size(); ++j) EXPECT_NE((*L)[i], (*L)[j]);
    }
}

TEST(SmoothPolygons, DenseListHoldsEveryPointInOrder) {
  TCanvasPoints Pts{{0, 50}, {40, 0}, {80, 50}, {120, 10}, {160, 60}};
  for (bool Closed : {false, true}) {
    std::vector<Integer> Idx;
    // Idx receives, for each given point, its position in the dense list, so a caller can find the
    // original points again among the added curve points.
    TCanvasPoints D = BezierPolygonPoints(Pts, Closed, false, 1, &Idx);
    ASSERT_EQ(Idx.size(), Pts.size());
    for (size_t i = 0; i < Pts.size(); ++i) {
      EXPECT_EQ(D[Idx[i]], Pts[i]) << i;
      if (i) {
        EXPECT_GT(Idx[i], Idx[i - 1] + 1) << i;  // curve points between
      }
    }
    EXPECT_EQ(Idx[0], 0);
    if (Closed) {
      // A closed curve runs back to its start, so the first point appears again at the end; an
      // open curve stops at the last given point.
      EXPECT_EQ(D.back(), Pts.front());
    } else {
      EXPECT_EQ(Idx.back(), static_cast<Integer>(D.size()) - 1);
    }
    // Two equal neighbours would make a segment of zero length, which has no direction.
    for (size_t i = 1; i < D.size(); ++i) EXPECT_FALSE(D[i] == D[i - 1]) << i;
  }
  // Straight: only the given points.
  EXPECT_EQ(BezierPolygonPoints(Pts, false, true, 1), Pts);
  // Too few points for a curve come back unchanged, even when a closed figure is asked for.
  EXPECT_TRUE(BezierPolygonPoints({}, true, false, 1).empty());
  EXPECT_EQ(BezierPolygonPoints({{3, 4}}, true, false, 1), (TCanvasPoints{{3, 4}}));
  // Drawn filled, the figure covers its inside.
  TSheet S(170, 70);
  DrawBezierPolygon(S.C, Pts, true, false, true, 1, 1.0);
  // This pixel is 30 below the peak at (40, 0) and off the outline, so it has ink only if the
  // figure is filled.
  EXPECT_TRUE(S.Inked(40, 30));
}

TEST(Text, LabelAlignmentsPlaceTheInk) {
  const TRect R(0, 0, 300, 150);
  struct Case {
    Cardinal Flags;
    int Col, Row;  // thirds of the rectangle: 0 left/top, 1 centre, 2 right/bottom
  } Cases[] = {
      {DT_LEFT | DT_TOP | DT_SINGLELINE, 0, 0},       {DT_CENTER | DT_VCENTER | DT_SINGLELINE, 1, 1},
      {DT_RIGHT | DT_BOTTOM | DT_SINGLELINE, 2, 2},   {DT_CENTER | DT_TOP | DT_WORDBREAK, 1, 0},
      {DT_RIGHT | DT_VCENTER | DT_WORDBREAK, 2, 1},   {DT_LEFT | DT_BOTTOM | DT_WORDBREAK | 0x8000, 0, 2},
  };
  for (const Case& C : Cases) {
    TSheet S(300, 150);
    S.C->GetFont()->SetSize(12);
    S.C->GetFont()->SetColor(clBlack);
    // A clear brush keeps the text's background unpainted, so the ink box measures the glyphs
    // alone.
    S.C->GetBrush()->SetStyle(TBrushStyle::bsClear);
    DrawTextLabel(S.C, "Ink", C.Flags, R);
    TRect Ink = S.Ink();
    ASSERT_FALSE(Ink.IsEmpty()) << C.Flags;
    TPoint Mid = CanvasCenterPoint(Ink);
    // Multiplying by 3 before the division turns the middle into a third: x 150 of 300 gives 450 /
    // 300 = 1, the centre column.
    EXPECT_EQ(Mid.X * 3 / R.Width(), C.Col) << std::hex << C.Flags << " ink " << std::dec << Ink.Left << "," << Ink.Top
                                             << "," << Ink.Right << "," << Ink.Bottom;
    EXPECT_EQ(Mid.Y * 3 / R.Height(), C.Row) << std::hex << C.Flags << " ink " << std::dec << Ink.Left << ","
                                              << Ink.Top << "," << Ink.Right << "," << Ink.Bottom;
  }
  // Word break with vertical placement: several lines, all in the lower part.
  TSheet S(120, 200);
  S.C->GetFont()->SetSize(12);
  S.C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  // In the Windows DrawText call DT_BOTTOM takes effect only together with DT_SINGLELINE; here it
  // must also move a wrapped block down.
  DrawTextLabel(S.C, "several words that wrap onto more lines", DT_CENTER | DT_BOTTOM | DT_WORDBREAK,
                TRect(0, 0, 120, 200));
  TRect Ink = S.Ink();
  // More than two line heights of ink means the text was wrapped onto at least three lines.
  EXPECT_GT(Ink.Height(), 2 * S.C->TextHeight("W"));
  EXPECT_GT(Ink.Top, 100);
  EXPECT_LE(Ink.Bottom, 200);
}

TEST(Text, RotatedFontAndExtent) {
  TSheet S(10, 10);
  // The angle is in degrees and the font's orientation in tenths: 450 is a full turn plus 90, so
  // 900 is stored.
  RotateFont(S.C->GetFont(), 450);
  EXPECT_EQ(S.C->GetFont()->GetOrientation(), 900);
  TPoint Off;
  TPoint E0 = GetRotatedTextExtent(S.C, 0, "Label", Off);
  EXPECT_EQ(Off, TPoint(0, 0));
  TPoint E90 = GetRotatedTextExtent(S.C, 90, "Label", Off);
  // A quarter turn swaps width and height, and the tolerance of 2 allows for rounding in the
  // rotated box.
  EXPECT_NEAR(E90.X, E0.Y, 2);
  EXPECT_NEAR(E90.Y, E0.X, 2);
  // At 90 degrees the text runs upwards, so its origin is at the bottom of the box.
  EXPECT_NEAR(Off.Y, E90.Y, 2);
}

TEST(Paths, FillAndDrawOnTheCanvas) {
  std::unique_ptr<TPXPathData> P(TPXPathData::Create());
  // Both squares run in the same direction, so a nonzero winding rule would fill the middle as
  // well. The hole appears only with the even-odd rule.
  P->SetPathString("M10,10 L90,10 L90,90 L10,90 Z M30,30 L70,30 L70,70 L30,70 Z");
  TSheet S(100, 100);
  P->FillPath(S.C, 1.0f);
  EXPECT_TRUE(S.Inked(20, 50));
  EXPECT_FALSE(S.Inked(50, 50));  // the hole
  EXPECT_FALSE(S.Inked(5, 5));
  TSheet T(100, 100);
  T.C->GetPen()->SetColor(clBlue);
  P->DrawPath(T.C, 0.5f);
  // The pen's blue at half opacity over white leaves red and green at 127.5 on the outer square's
  // top edge.
  EXPECT_TRUE(Near(T.At(50, 10), PXRGB(128, 128, 255)));
  // This point lies between the two outlines, so it stays white only if DrawPath strokes without
  // filling.
  EXPECT_FALSE(T.Inked(50, 20));
}

TEST(CanvasHelper, PenWidthAndLine) {
  TSheet S(50, 50);
  TVclCanvasHelper H(S.C);
  H.SetPenWidth(1);
  EXPECT_EQ(H.GetPenWidth(), 1);
  H.DrawLine({5, 20}, {45, 20});
  EXPECT_TRUE(S.Inked(5, 20));
  EXPECT_TRUE(S.Inked(44, 20));
  EXPECT_FALSE(S.Inked(45, 20));  // the end pixel is left out
}

TEST(Gallery, ShapesAndColourListsImage) {
  const TColorList* Lists[] = {&DefaultColorList, &PastelsColorList, &BWColorList,     &GraysColorList,
                               &SouthwestColorList, &RedsColorList, &GreensColorList, &BluesColorList,
                               &VioletsColorList, &DystopiaColorList, &AntiqueColorList};
  const Integer Cell = 56;
  // The sheet is 12 * 56 = 672 wide and 112 + 264 + 20 = 396 high: two rows of shape cells, then
  // eleven rows of 24 for the colour lists. More than 24 styles would run into those rows.
  TSheet S(12 * Cell, 2 * Cell + 11 * 24 + 20);
  S.C->SetAntialias(true);
  S.C->GetPen()->SetColor(clBlack);
  for (Integer s = 0; s < ShapeStyleCount; ++s) {
    // Twelve cells go in a row, so style 13 is drawn at x 56, y 56.
    Integer x = (s % 12) * Cell, y = (s / 12) * Cell;
    S.C->GetBrush()->SetColor(DefaultColorList[s % 10]);
    S.C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
    Shape(S.C, TRect(x + 6, y + 6, x + Cell - 6, y + Cell - 6), s);
  }
  for (Integer l = 0; l < 11; ++l) {
    Integer y = 2 * Cell + 10 + l * 24;
    for (Integer i = 0; i < 10; ++i) {
      S.C->GetBrush()->SetColor((*Lists[l])[i]);
      // The swatches are 36 wide with gaps of 4. The last one ends at 406, clear of the pie that
      // starts at 420.
      TRect R(10 + i * 40, y, 46 + i * 40, y + 20);
      DrawShape(S.C, R, static_cast<TGraphic*>(nullptr), TPXShapeStyle::ssRectangle, true, 0, 0, 0, 1.0f);
    }
    // The brush still holds the row's tenth colour, so this disc lies under the slices, and their
    // antialiased edges blend with it instead of with the white sheet.
    DrawPieSlice(S.C, TRect(420, y, 440, y + 20), 0, 360, 1, 0, 1);
    for (Integer i = 0; i < 10; ++i) {
      S.C->GetBrush()->SetColor((*Lists[l])[i]);
      // Each of the ten slices takes 36 degrees. The offset of 90 moves the first one's start from
      // the right to the top, and the rest follow counter-clockwise.
      DrawPieSlice(S.C, TRect(420, y, 440, y + 20), i * 36, i * 36 + 36, 1, 90, 1);
    }
  }
  S.C->GetFont()->SetColor(clBlack);
  S.C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  const char* Names[] = {"Default", "Pastels", "BW", "Grays", "Southwest", "Reds",
                         "Greens", "Blues", "Violets", "Dystopia", "Antique"};
  for (Integer l = 0; l < 11; ++l)
    DrawTextLabel(S.C, Names[l], DT_LEFT | DT_VCENTER | DT_SINGLELINE, TRect(450, 2 * Cell + 10 + l * 24, 660, 2 * Cell + 30 + l * 24));
  const char* Dir = std::getenv("PX_TEST_OUTPUT");
  // Without the environment variable the image goes to the current directory.
  std::filesystem::path Out = Dir ? Dir : ".";
  // An existing directory is not an error here, so repeated runs simply write the image again.
  std::filesystem::create_directories(Out);
  S.Bmp->SaveToFile((Out / "vclcommon_gallery.png").string());
  EXPECT_TRUE(std::filesystem::exists(Out / "vclcommon_gallery.png"));
}
