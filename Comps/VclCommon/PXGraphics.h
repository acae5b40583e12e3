// Platform-free geometry of the drawing services: pixel rounding, integer and single-precision
// rectangles and points, affine matrices, path data parsed from path strings, the outlines of
// the shape styles, and the records TPXPosition and TPXObjectRect. The figures that need a
// canvas (shapes with opacity, path filling) are declared here too and drawn through TCanvas.
#pragma once

#include <vector>

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Set.h"
#include "Platform/Rtl/Types.h"

namespace px {

class TCanvas;
class TGraphic;

// ---- Pixel rounding -------------------------------------------------------------------------

// Pixel coordinates are kept within +-CanvasPixelLimit so that sums of a few of them still fit
// an Integer and cairo's fixed-point coordinates never overflow.
constexpr Integer CanvasPixelLimit = 1 << 22;

// Rounds half away from zero (2.5 -> 3, -2.5 -> -3), so figures mirrored about 0 stay mirrored;
// saturates to +-CanvasPixelLimit; NaN gives 0. Inline and without branches (selects only), as
// it runs once per value mapped to a pixel and loops over many values vectorise.
inline Integer CanvasRound(double Value) {
  constexpr double Limit = CanvasPixelLimit;
  // Saturated first, so the truncation is defined and the remainder exact.
  const double C = Value > -Limit ? (Value < Limit ? Value : Limit) : (Value != Value ? 0.0 : -Limit);
  const Integer T = static_cast<Integer>(C);
  const double F = C - T;
  return T + Integer(F >= 0.5) - Integer(F <= -0.5);
}
// Truncates toward zero with the same saturation; NaN gives 0.
Integer CanvasTrunc(double Value);
// Integer division truncating toward zero; a zero divisor gives 0.
Integer CanvasDiv(Integer Numerator, Integer Denominator);
constexpr Integer CanvasMin(Integer A, Integer B) { return A < B ? A : B; }
constexpr Integer CanvasMax(Integer A, Integer B) { return A > B ? A : B; }

using TCanvasPoints = std::vector<TPoint>;
using TPXPoints = std::vector<TPointF>;

TPoint CanvasPoint(double X, double Y);
TPoint CanvasPoint(const TPointF& P);
TRect CanvasRect(double Left, double Top, double Right, double Bottom);
TRect CanvasRect(const TRectF& R);
// The centre of R in whole pixels: Left + Width div 2, Top + Height div 2.
TPoint CanvasCenterPoint(const TRect& R);
TPointF PXCenterPoint(const TRectF& R);

TPointF PXPoint(Single X, Single Y);
TPointF PXPoint(const TPoint& P);
TRectF PXRect(Single Left, Single Top, Single Right, Single Bottom);
TRectF PXRect(const TRect& R);
TPoint PXPointToCanvasPoint(const TPointF& P);

// Right - Left and Bottom - Top (negative for an inverted rectangle).
Integer PXRectWidth(const TRect& R);
Integer PXRectHeight(const TRect& R);
Single PXRectWidth(const TRectF& R);
Single PXRectHeight(const TRectF& R);

// The rectangle with Left <= Right and Top <= Bottom.
TRect FixRect(const TRect& R);
TRectF FixRect(const TRectF& R);
// R grown by DX on the left and the right and by DY at the top and the bottom (shrunk when
// negative).
TRect PXInflateRect(const TRect& R, Integer DX, Integer DY);
TRectF PXInflateRect(const TRectF& R, Single DX, Single DY);
bool EqualsRect(const TRect& A, const TRect& B);
bool EqualsRect(const TRectF& A, const TRectF& B);
// Whether P lies in R, the edges included; R may be inverted.
bool PtInPXRect(const TRectF& R, const TPointF& P);
bool PtInPXRect(const TRect& R, const TPoint& P);
// Whether the two rectangles overlap, touching edges included; either may be inverted.
bool PXIntersectRect(const TRectF& A, const TRectF& B);
bool PXIntersectRect(const TRect& A, const TRect& B);
// Turns B into a rectangle centred in Bounds with B's proportions: as large as fits, or, with
// ShrinkOnly, B's own size when that already fits. A B without width or height fits the other
// way; an empty B becomes Bounds' centre point.
void FitRect(TRectF& B, const TRectF& Bounds, bool ShrinkOnly);
// R grown around its centre by DX in width and DY in height (a value's Scale s passes
// |width| * (s - 1) and |height| * (s - 1), so the figure becomes s times as large).
TRect ScaleRect(const TRect& R, double DX, double DY);
TRectF ScaleRect(const TRectF& R, double DX, double DY);
// Scales the points by SX and SY about the centre of their bounding box.
void ScalePoints(TCanvasPoints& Points, double SX, double SY);

// Connection points of a rectangle, clockwise from the top centre.
enum class TConnectionPoint : Byte {
  cpTopCenter,
  cpTopRight,
  cpRightCenter,
  cpBottomRight,
  cpBottomCenter,
  cpBottomLeft,
  cpLeftCenter,
  cpTopLeft,
};
PX_ENUM_INFO(ConnectionPointInfo, TConnectionPoint, cpTopLeft,
             "cpTopCenter", "cpTopRight", "cpRightCenter", "cpBottomRight", "cpBottomCenter", "cpBottomLeft",
             "cpLeftCenter", "cpTopLeft")
// The connection point of R (normalised first); an ordinal out of range gives the centre.
TPoint GetCanvasPointOnRect(const TRect& R, TConnectionPoint Point);

// ---- Matrices -------------------------------------------------------------------------------

// An affine transformation of row vectors: (x, y) -> (x*M11 + y*M21 + DX, x*M12 + y*M22 + DY).
struct TPXMatrix {
  double M11 = 1, M12 = 0;
  double M21 = 0, M22 = 1;
  double DX = 0, DY = 0;
  friend constexpr bool operator==(const TPXMatrix&, const TPXMatrix&) = default;
};

TPXMatrix CreateTranslatePXMatrix(double DX, double DY);
TPXMatrix CreateScalePXMatrix(double SX, double SY);
// The transformation that applies First, then Second.
TPXMatrix PXMatrixMultiply(const TPXMatrix& First, const TPXMatrix& Second);
TPointF PXMatrixTransform(const TPXMatrix& M, const TPointF& P);

// ---- Path data ------------------------------------------------------------------------------

// Limits on what a path string may hold, so that untrusted form files cannot exhaust memory.
constexpr size_t MaxPathStringLength = 1 << 20;
constexpr size_t MaxPathPoints = 100000;

class EPXPathError : public Exception {
 public:
  using Exception::Exception;
};

// One outline of a path: its points in order, closed (back to the first point) or open.
struct TPXPathFigure {
  TPXPoints Points;
  bool Closed = false;
};

// A vector outline of move, line and close commands in its own single-precision coordinates.
// Path strings: "M x,y L x,y ... Z" with invariant numbers (optional sign, decimals, exponent);
// commas and blanks separate; a command letter may repeat its coordinate pairs ("M0,0 10,0" moves,
// then draws a line). Filling is even-odd, as the canvas fills polygons.
class TPXPathData : public TPersistent {
  PX_CLASS(TPXPathData, TPersistent)
 public:
  // Parses Value and replaces the path. A malformed or oversized string raises EPXPathError and
  // leaves the path as it was.
  void SetPathString(const String& Value);
  // The path as a path string that SetPathString reads back to the same points.
  String GetPathString() const;

  const std::vector<TPXPathFigure>& Figures() const { return FFigures; }
  Integer GetPointCount() const;
  bool IsEmpty() const { return GetPointCount() == 0; }
  void Clear();

  // Adds a figure (Closed: an outline back to its first point).
  void AddFigure(const TPXPoints& Points, bool Closed);
  // The smallest rectangle holding every point; an empty path gives (0, 0, 0, 0).
  TRectF GetBounds() const;
  void Translate(double DX, double DY);
  void Scale(double SX, double SY);
  // Maps the bounds onto R: a dimension without extent is only moved.
  void FitToRect(const TRectF& R);
  void ApplyMatrix(const TPXMatrix& M);
  // Even-odd inside test; points on an edge are inside.
  bool PointInPath(const TPointF& P) const;

  // Fills the closed outline of every figure with the canvas brush, or draws the outlines with
  // the canvas pen, at an opacity of 0..1.
  void FillPath(TCanvas* Canvas, Single Opacity) const;
  void DrawPath(TCanvas* Canvas, Single Opacity) const;

  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TPXPathData>& P);

  TNotifyEvent OnChange;

 protected:
  TPXPathData() = default;
  void Changed();

 private:
  std::vector<TPXPathFigure> FFigures;
};

// Adds to Path a sector outline from StartAngle to EndAngle (degrees, measured from the positive
// x axis towards the positive y axis, turned further by Rotation) between the radii InnerRadius
// and OuterRadius about (0, 0). InnerRadius 0 gives a pie sector; a sweep of 360 degrees or more
// gives a full disc or ring. Negative radii count as 0; InnerRadius above OuterRadius swaps them.
void Arc(TPXPathData* Path, double StartAngle, double EndAngle, double InnerRadius, double OuterRadius,
         double Rotation);

// ---- Shapes ---------------------------------------------------------------------------------

// Shape styles. 0..11 are plain figures; 12..23 are the same figures with a raised border of the
// given width (ssRaisedRectangle is ssRectangle with a bevel, and so on).
enum class TPXShapeStyle : Byte {
  ssRectangle,
  ssEllipse,
  ssImage,  // the image of an image list; without one the default style is drawn
  ssRoundRect,
  ssTriangleUp,
  ssTriangleDown,
  ssDiamond,
  ssStar,
  ssCross,
  ssTriangleLeft,
  ssTriangleRight,
  ssHexagon,
  ssRaisedRectangle,
  ssRaisedEllipse,
  ssRaisedImage,
  ssRaisedRoundRect,
  ssRaisedTriangleUp,
  ssRaisedTriangleDown,
  ssRaisedDiamond,
  ssRaisedStar,
  ssRaisedCross,
  ssRaisedTriangleLeft,
  ssRaisedTriangleRight,
  ssRaisedHexagon,
};
PX_ENUM_INFO(ShapeStyleInfo, TPXShapeStyle, ssRaisedHexagon,
             "ssRectangle", "ssEllipse", "ssImage", "ssRoundRect", "ssTriangleUp", "ssTriangleDown", "ssDiamond",
             "ssStar", "ssCross", "ssTriangleLeft", "ssTriangleRight", "ssHexagon", "ssRaisedRectangle",
             "ssRaisedEllipse", "ssRaisedImage", "ssRaisedRoundRect", "ssRaisedTriangleUp", "ssRaisedTriangleDown",
             "ssRaisedDiamond", "ssRaisedStar", "ssRaisedCross", "ssRaisedTriangleLeft", "ssRaisedTriangleRight",
             "ssRaisedHexagon")
constexpr Integer ShapeStyleCount = 24;
constexpr Integer RaisedShapeOffset = 12;
// The plain figure of a style (ssRaisedStar -> ssStar); an ordinal out of range gives ssRectangle.
TPXShapeStyle BaseShapeStyle(TPXShapeStyle Style);
bool IsRaisedShapeStyle(TPXShapeStyle Style);

// The outline of a polygonal style in R (normalised first); empty for the ellipse, the rounded
// rectangle and the image, which the canvas draws as curves or pictures.
TCanvasPoints ShapePolygon(TPXShapeStyle Style, const TRect& R);
// The largest convenient axis-aligned rectangle inside the figure of Style in R, less a border of
// BorderWidth pixels.
TRect ShapeInnerRect(TPXShapeStyle Style, const TRect& R, Integer BorderWidth);

// Draws a shape style in ARect with the canvas brush and pen at an opacity 0..1, or, for the
// image styles, the graphic stretched into ARect (a rectangle when there is none). Raised styles
// get a bevel BorderWidth wide in Highlight (top and left) and Shadow (bottom and right); Raised
// false sinks it (the two colours swapped). Returns the shape's inner rectangle. An inverted
// ARect draws as its normalised rectangle.
TRect DrawShape(TCanvas* Canvas, const TRect& ARect, TGraphic* Graphic, TPXShapeStyle Style, bool Raised,
                TColor Highlight, TColor Shadow, Integer BorderWidth, Single Opacity);

// ---- Position and rectangle records -----------------------------------------------------------

// A point of two doubles (fractions, offsets) with a change event.
class TPXPosition : public TPersistent {
  PX_CLASS(TPXPosition, TPersistent)
 public:
  double GetX() const { return FX; }
  void SetX(double Value);
  double GetY() const { return FY; }
  void SetY(double Value);
  // Sets both coordinates with one change event.
  void SetPoint(double X, double Y);
  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TPXPosition>& P);

  TNotifyEvent OnChange;

 protected:
  TPXPosition() = default;
  TPXPosition(double X, double Y) : FX(X), FY(Y) {}
  void Changed();

 private:
  double FX = 0;
  double FY = 0;
};

// Four integers (left, top, right, bottom), also read and written by index 0..3, with a change
// event: margins and spacings.
class TPXObjectRect : public TPersistent {
  PX_CLASS(TPXObjectRect, TPersistent)
 public:
  // Index 0 left, 1 top, 2 right, 3 bottom; others raise EArgumentOutOfRangeException.
  Integer GetValue(Integer Index) const;
  void SetValue(Integer Index, Integer Value);
  Integer GetLeft() const { return FValues[0]; }
  void SetLeft(Integer Value) { SetValue(0, Value); }
  Integer GetTop() const { return FValues[1]; }
  void SetTop(Integer Value) { SetValue(1, Value); }
  Integer GetRight() const { return FValues[2]; }
  void SetRight(Integer Value) { SetValue(2, Value); }
  Integer GetBottom() const { return FValues[3]; }
  void SetBottom(Integer Value) { SetValue(3, Value); }
  TRect GetRect() const { return {FValues[0], FValues[1], FValues[2], FValues[3]}; }
  // Sets all four with one change event.
  void SetRect(const TRect& Value);
  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TPXObjectRect>& P);

  TNotifyEvent OnChange;

 protected:
  TPXObjectRect() = default;
  explicit TPXObjectRect(const TRect& R) : FValues{R.Left, R.Top, R.Right, R.Bottom} {}
  void Changed();

 private:
  Integer FValues[4] = {0, 0, 0, 0};
};

}  // namespace px
