// Drawing on a TCanvas: shapes and images, pie and ring slices, arrows, smooth polygons,
// gradients, text labels and rotated text, colour interpolation, the canvas helper and the named
// ten-colour lists. Figures use the canvas's current brush and pen; an opacity argument applies
// for that one figure and the canvas's own opacity is put back afterwards.
#pragma once

#include <array>
#include <vector>

#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Rtl/Set.h"

namespace px {

class TCanvas;
class TFont;
class TCustomImageList;

// ---- Shapes ---------------------------------------------------------------------------------

// Draws the image ImageIndex of ImageList stretched into ARect when Style is an image style and
// the list has that image; otherwise the shape Style, or DefaultStyle for an image style without
// an image (an image DefaultStyle draws a rectangle). Raised styles get a bevel BorderWidth wide
// (see the opacity form in PXGraphics.h). Returns the shape's inner rectangle.
TRect DrawShape(TCanvas* Canvas, const TRect& ARect, TCustomImageList* ImageList, Integer ImageIndex,
                TPXShapeStyle Style, TPXShapeStyle DefaultStyle, bool Raised, TColor Highlight, TColor Shadow,
                Integer BorderWidth);

// ---- Slices ---------------------------------------------------------------------------------

// A pie slice of the ellipse in ARect from StartDegrees to EndDegrees (counter-clockwise, 0
// pointing right), turned further by Offset degrees, with a radius of Radius (0..1) times half the
// rectangle's width and height. A sweep of 360 degrees or more draws the whole ellipse.
void DrawPieSlice(TCanvas* Canvas, const TRect& ARect, double StartDegrees, double EndDegrees, double Radius,
                  Integer Offset, double Opacity);
// A ring slice between InnerRadius and OuterRadius (fractions as above).
void DrawDonutSlice(TCanvas* Canvas, const TRect& ARect, double StartDegrees, double EndDegrees, Integer Offset,
                    double InnerRadius, double OuterRadius, double Opacity);

// ---- Arrows ---------------------------------------------------------------------------------

enum class TArrowOption : Byte {
  arStartHead,   // a head at the first point
  arEndHead,     // a head at the last point
  arFilledHead,  // heads filled with the brush (else drawn as two lines)
  arStartDot,    // a round dot at the first point
  arCaption,     // the caption beside the middle of the arrow
};
PX_ENUM_INFO(ArrowOptionInfo, TArrowOption, arCaption,
             "arStartHead", "arEndHead", "arFilledHead", "arStartDot", "arCaption")
using TArrowOptions = TSet<TArrowOption>;

// An arrow from (X1, Y1) to (X2, Y2) in the canvas pen. HeadSize is the head's length in pixels;
// Width above 1 draws the shaft as a band that wide, filled with the brush. The caption (with
// arCaption) is centred on the middle of the shaft.
void DrawArrow(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2, Integer HeadSize,
               const String& Caption, TArrowOptions Options, Integer Width, double Opacity);
// An arrow along a polyline: the heads sit on the first and last segments; the caption goes to the
// middle of segment CaptionSegment (-1: the middle segment).
void DrawArrow(TCanvas* Canvas, const TCanvasPoints& Points, Integer HeadSize, const String& Caption,
               TArrowOptions Options, Integer Width, Integer CaptionSegment, double Opacity);

// ---- Smooth polygons ------------------------------------------------------------------------

// A dense polyline through Points along a cardinal spline (Smoothness 1 the usual curve, 0 straight,
// clamped to 0..2), or straight segments with Straight. It holds every given point in order;
// Indices, when given, receives the dense index of each. Closed adds the curve back to the first
// point, which then ends the list again.
TCanvasPoints BezierPolygonPoints(const TCanvasPoints& Points, bool Closed, bool Straight, double Smoothness,
                                  std::vector<Integer>* Indices = nullptr);
// Draws that polyline with the pen, or with Fill as a polygon filled with the brush and outlined
// with the pen.
void DrawBezierPolygon(TCanvas* Canvas, const TCanvasPoints& Points, bool Closed, bool Straight, bool Fill,
                       double Smoothness, double Opacity);

// ---- Gradients ------------------------------------------------------------------------------

enum class TGradientDirection : Byte {
  gdHorizontal,    // first colour at the left, last at the right
  gdVertical,      // first at the top, last at the bottom
  gdDiagonalDown,  // first at the top left, last at the bottom right
  gdDiagonalUp,    // first at the bottom left, last at the top right
  gdFromCenter,    // first at the centre, last at the edges (elliptic)
};
PX_ENUM_INFO(GradientDirectionInfo, TGradientDirection, gdFromCenter,
             "gdHorizontal", "gdVertical", "gdDiagonalDown", "gdDiagonalUp", "gdFromCenter")

// Shades ARect through Colors, spread evenly, in bands Coarseness pixels wide (at least 1).
// Orientation 0 runs from the left edge to the right, 1 from the top edge to the bottom. One colour
// fills the rectangle; no colours draw nothing.
void LineGradient(TCanvas* Canvas, const TRect& ARect, const std::vector<TColor>& Colors, Integer Coarseness,
                  Integer Orientation, double Opacity);
void DirectionGradient(TCanvas* Canvas, const TRect& ARect, const std::vector<TColor>& Colors,
                       TGradientDirection Direction, Integer Coarseness, double Opacity);

// ---- Text -----------------------------------------------------------------------------------

// Draws Text in ARect under the platform's DT_* flags in the canvas font. Unlike the plain canvas
// call, DT_VCENTER and DT_BOTTOM also place word-broken (multi-line) text.
void DrawTextLabel(TCanvas* Canvas, const String& Text, Cardinal Flags, const TRect& ARect, double Opacity = 1.0);
// Makes Font draw at Angle degrees (counter-clockwise).
void RotateFont(TFont* Font, Integer Angle);
// The size of the bounding box of Text drawn at Angle degrees in the canvas font (X width, Y
// height), and in Offset where the text origin (TextOut's point) lies from the box's top-left.
TPoint GetRotatedTextExtent(TCanvas* Canvas, Integer Angle, const String& Text, TPoint& Offset);
// The colour Fraction (clamped to 0..1) of the way from From to To, per channel; system colours
// are resolved first.
TColor InterpolateColor(TColor From, TColor To, double Fraction);

// ---- Canvas helper --------------------------------------------------------------------------

struct TVclCanvasHelper {
  TCanvas* Canvas;
  explicit TVclCanvasHelper(TCanvas* ACanvas) : Canvas(ACanvas) {}
  Integer GetPenWidth() const;
  void SetPenWidth(Integer Value);
  // A line from P1 to P2 in the pen, the end pixel left out as with LineTo.
  void DrawLine(const TPoint& P1, const TPoint& P2) const;
  void DrawLine(Integer X1, Integer Y1, Integer X2, Integer Y2) const { DrawLine({X1, Y1}, {X2, Y2}); }
};
inline void DrawLine(TCanvas* Canvas, const TPoint& P1, const TPoint& P2) { TVclCanvasHelper(Canvas).DrawLine(P1, P2); }

// ---- Colour lists ---------------------------------------------------------------------------

using TColorList = std::array<TColor, 10>;

constexpr TColor PXRGB(int R, int G, int B) { return static_cast<TColor>(R | (G << 8) | (B << 16)); }

// Strong, well separated hues for general use.
inline constexpr TColorList DefaultColorList = {
    PXRGB(31, 119, 180), PXRGB(255, 127, 14), PXRGB(44, 160, 44),  PXRGB(214, 39, 40),  PXRGB(148, 103, 189),
    PXRGB(140, 86, 75),  PXRGB(227, 119, 194), PXRGB(127, 127, 127), PXRGB(188, 189, 34), PXRGB(23, 190, 207)};
// Light, soft tints of the same hue circle.
inline constexpr TColorList PastelsColorList = {
    PXRGB(174, 199, 232), PXRGB(255, 187, 120), PXRGB(152, 223, 138), PXRGB(255, 152, 150), PXRGB(197, 176, 213),
    PXRGB(196, 156, 148), PXRGB(247, 182, 210), PXRGB(219, 219, 141), PXRGB(158, 218, 229), PXRGB(255, 230, 153)};
// Black, white and greys between, ordered so that neighbours contrast: for monochrome output.
inline constexpr TColorList BWColorList = {
    PXRGB(0, 0, 0),       PXRGB(255, 255, 255), PXRGB(64, 64, 64),    PXRGB(192, 192, 192), PXRGB(128, 128, 128),
    PXRGB(32, 32, 32),    PXRGB(224, 224, 224), PXRGB(96, 96, 96),    PXRGB(160, 160, 160), PXRGB(16, 16, 16)};
// Greys without black or white, alternating dark and light steps.
inline constexpr TColorList GraysColorList = {
    PXRGB(37, 37, 37),    PXRGB(82, 82, 82),    PXRGB(115, 115, 115), PXRGB(150, 150, 150), PXRGB(189, 189, 189),
    PXRGB(60, 60, 60),    PXRGB(99, 99, 99),    PXRGB(133, 133, 133), PXRGB(170, 170, 170), PXRGB(210, 210, 210)};
// Desert earth, turquoise and sky.
inline constexpr TColorList SouthwestColorList = {
    PXRGB(193, 84, 45),   PXRGB(64, 166, 160),  PXRGB(224, 168, 76),  PXRGB(125, 69, 48),   PXRGB(108, 156, 196),
    PXRGB(214, 122, 90),  PXRGB(151, 168, 94),  PXRGB(234, 205, 147), PXRGB(94, 60, 110),   PXRGB(40, 102, 110)};
// Reds, dark to light.
inline constexpr TColorList RedsColorList = {
    PXRGB(103, 0, 13),    PXRGB(165, 15, 21),   PXRGB(203, 24, 29),   PXRGB(239, 59, 44),   PXRGB(251, 106, 74),
    PXRGB(252, 146, 114), PXRGB(252, 187, 161), PXRGB(140, 45, 4),    PXRGB(217, 72, 1),    PXRGB(254, 224, 210)};
// Greens, dark to light.
inline constexpr TColorList GreensColorList = {
    PXRGB(0, 68, 27),     PXRGB(0, 109, 44),    PXRGB(35, 139, 69),   PXRGB(65, 171, 93),   PXRGB(116, 196, 118),
    PXRGB(161, 217, 155), PXRGB(199, 233, 192), PXRGB(102, 139, 31),  PXRGB(150, 180, 40),  PXRGB(229, 245, 224)};
// Blues, dark to light.
inline constexpr TColorList BluesColorList = {
    PXRGB(8, 48, 107),    PXRGB(8, 81, 156),    PXRGB(33, 113, 181),  PXRGB(66, 146, 198),  PXRGB(107, 174, 214),
    PXRGB(158, 202, 225), PXRGB(198, 219, 239), PXRGB(37, 52, 148),   PXRGB(44, 127, 184),  PXRGB(222, 235, 247)};
// Violets and purples, dark to light.
inline constexpr TColorList VioletsColorList = {
    PXRGB(63, 0, 125),    PXRGB(84, 39, 143),   PXRGB(106, 81, 163),  PXRGB(128, 125, 186), PXRGB(158, 154, 200),
    PXRGB(188, 189, 220), PXRGB(218, 218, 235), PXRGB(122, 1, 119),   PXRGB(174, 1, 126),   PXRGB(221, 52, 151)};
// Neon on dark: acid green, magenta, cyan and warning colours.
inline constexpr TColorList DystopiaColorList = {
    PXRGB(57, 255, 20),   PXRGB(255, 0, 144),   PXRGB(0, 229, 255),   PXRGB(255, 214, 0),   PXRGB(138, 43, 226),
    PXRGB(255, 69, 0),    PXRGB(0, 128, 96),    PXRGB(64, 64, 72),    PXRGB(204, 0, 0),     PXRGB(0, 90, 160)};
// Aged paper, ink and faded pigments.
inline constexpr TColorList AntiqueColorList = {
    PXRGB(133, 92, 117),  PXRGB(217, 175, 107), PXRGB(175, 100, 88),  PXRGB(115, 111, 76),  PXRGB(82, 106, 131),
    PXRGB(98, 83, 119),   PXRGB(104, 133, 92),  PXRGB(156, 156, 94),  PXRGB(160, 97, 119),  PXRGB(140, 120, 93)};

}  // namespace px
