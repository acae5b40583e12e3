#include "Comps/VclCommon/PXVclGraphics.h"

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <numbers>

#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Graphics.h"
#include "Platform/Vcl/ImgList.h"
#include "Platform/Vcl/Picture.h"

namespace px {

namespace {

double Clamp01(double V) { return std::isnan(V) ? 0.0 : std::clamp(V, 0.0, 1.0); }

double Radians(double Degrees) { return Degrees * std::numbers::pi / 180; }

// Keeps the canvas state for one figure and multiplies the canvas opacity by Opacity.
class TFigureScope {
 public:
  TFigureScope(TCanvas* Canvas, double Opacity) : FSaver(Canvas) {
    Canvas->SetOpacity(Canvas->GetOpacity() * Clamp01(Opacity));
  }

 private:
  TCanvasStateSaver FSaver;
};

bool Drawable(TCanvas* Canvas, double Opacity) { return Canvas && Clamp01(Opacity) > 0; }

// The ellipse of a slice: centre and radii over the pixels that R covers.
struct TSliceEllipse {
  double CX, CY, RX, RY;
  TSliceEllipse(const TRect& ARect, double Radius) {
    TRect R = FixRect(ARect);
    double w = std::max(0, R.Width() - 1), h = std::max(0, R.Height() - 1);
    CX = R.Left + w / 2;
    CY = R.Top + h / 2;
    RX = w / 2 * Radius;
    RY = h / 2 * Radius;
  }
  // Counter-clockwise on the screen: y grows downwards, so the sine is subtracted.
  TPoint At(double Degrees, double Scale) const {
    double a = Radians(Degrees);
    return CanvasPoint(CX + RX * Scale * std::cos(a), CY - RY * Scale * std::sin(a));
  }
  // Points from A to B degrees, about one every two pixels of arc.
  void AddArc(TCanvasPoints& Pts, double A, double B, double Scale) const {
    double Len = std::fabs(Radians(B - A)) * std::max(RX, RY) * Scale;
    int n = std::clamp(static_cast<int>(std::ceil(Len / 2)), 2, 1440);
    for (int i = 0; i <= n; ++i) Pts.push_back(At(A + (B - A) * i / n, Scale));
  }
};

void FillWithOutlines(TCanvas* Canvas, const TCanvasPoints& Fill, const std::vector<TCanvasPoints>& Outlines) {
  TPenStyle PenStyle = Canvas->GetPen()->GetStyle();
  Canvas->GetPen()->SetStyle(TPenStyle::psClear);
  Canvas->Polygon(Fill);
  Canvas->GetPen()->SetStyle(PenStyle);
  for (const TCanvasPoints& O : Outlines) Canvas->Polyline(O);
}

}  // namespace

// ---- Slices ---------------------------------------------------------------------------------

void DrawPieSlice(TCanvas* Canvas, const TRect& ARect, double StartDegrees, double EndDegrees, double Radius,
                  Integer Offset, double Opacity) {
  DrawDonutSlice(Canvas, ARect, StartDegrees, EndDegrees, Offset, 0, Radius, Opacity);
}

void DrawDonutSlice(TCanvas* Canvas, const TRect& ARect, double StartDegrees, double EndDegrees, Integer Offset,
                    double InnerRadius, double OuterRadius, double Opacity) {
  if (!Drawable(Canvas, Opacity) || !std::isfinite(StartDegrees) || !std::isfinite(EndDegrees) ||
      !std::isfinite(InnerRadius) || !std::isfinite(OuterRadius))
    return;
  double Inner = std::max(0.0, InnerRadius), Outer = std::max(0.0, OuterRadius);
  if (Inner > Outer) std::swap(Inner, Outer);
  if (Outer <= 0) return;
  TSliceEllipse E(ARect, Outer);
  double k = Inner / Outer;
  double A = StartDegrees + Offset, B = EndDegrees + Offset;
  TFigureScope Scope(Canvas, Opacity);
  if (std::fabs(B - A) >= 360) {
    TCanvasPoints OuterRing, InnerRing;
    E.AddArc(OuterRing, 0, 360, 1);
    if (k <= 0) {
      Canvas->Polygon(OuterRing);
      return;
    }
    E.AddArc(InnerRing, 360, 0, k);
    // One even-odd polygon of both circles, joined by an edge that is walked there and back.
    TCanvasPoints Fill = OuterRing;
    Fill.insert(Fill.end(), InnerRing.begin(), InnerRing.end());
    Fill.push_back(OuterRing.front());
    FillWithOutlines(Canvas, Fill, {OuterRing, InnerRing});
    return;
  }
  TCanvasPoints Pts;
  E.AddArc(Pts, A, B, 1);
  if (k > 0)
    E.AddArc(Pts, B, A, k);
  else
    Pts.push_back(CanvasPoint(E.CX, E.CY));
  Canvas->Polygon(Pts);
}

// ---- Arrows ---------------------------------------------------------------------------------

void DrawArrow(TCanvas* Canvas, Integer X1, Integer Y1, Integer X2, Integer Y2, Integer HeadSize,
               const String& Caption, TArrowOptions Options, Integer Width, double Opacity) {
  DrawArrow(Canvas, TCanvasPoints{{X1, Y1}, {X2, Y2}}, HeadSize, Caption, Options, Width, -1, Opacity);
}

namespace {

struct TVec {
  double X, Y;
};

// The unit direction from A to B, or nothing for equal points.
bool Direction(const TPoint& A, const TPoint& B, TVec& U) {
  double dx = B.X - A.X, dy = B.Y - A.Y, L = std::hypot(dx, dy);
  if (L == 0) return false;
  U = {dx / L, dy / L};
  return true;
}

// The head with its tip at Tip pointing along U: Size long and Size wide at its base.
void DrawHead(TCanvas* Canvas, const TPoint& Tip, const TVec& U, Integer Size, bool Filled) {
  double bx = Tip.X - U.X * Size, by = Tip.Y - U.Y * Size;
  double h = Size / 2.0;
  TPoint C1 = CanvasPoint(bx - U.Y * h, by + U.X * h);
  TPoint C2 = CanvasPoint(bx + U.Y * h, by - U.X * h);
  if (Filled)
    Canvas->Polygon({Tip, C1, C2});
  else
    Canvas->Polyline({C1, Tip, C2});
}

}  // namespace

void DrawArrow(TCanvas* Canvas, const TCanvasPoints& Points, Integer HeadSize, const String& Caption,
               TArrowOptions Options, Integer Width, Integer CaptionSegment, double Opacity) {
  // Drop repeated points: they give no direction.
  TCanvasPoints Pts;
  for (const TPoint& P : Points)
    if (Pts.empty() || !(Pts.back() == P)) Pts.push_back(P);
  if (!Drawable(Canvas, Opacity) || Pts.size() < 2) return;
  TFigureScope Scope(Canvas, Opacity);
  Integer Head = std::max(0, HeadSize);
  bool StartHead = Options.Contains(TArrowOption::aoStartHead) && Head > 0;
  bool EndHead = Options.Contains(TArrowOption::aoEndHead) && Head > 0;
  bool Filled = Options.Contains(TArrowOption::aoFilledHead);
  size_t n = Pts.size();
  TVec UStart{}, UEnd{};
  Direction(Pts[1], Pts[0], UStart);
  Direction(Pts[n - 2], Pts[n - 1], UEnd);

  if (Width <= 1) {
    Canvas->Polyline(Pts);
  } else {
    // A wide shaft: one band per segment, ending at the base of a head.
    TCanvasPoints Shaft = Pts;
    auto Shorten = [&](TPoint& P, const TVec& U, const TPoint& Other) {
      double Len = std::hypot(double(Other.X) - P.X, double(Other.Y) - P.Y);
      double d = std::min<double>(Head, Len);
      P = CanvasPoint(P.X - U.X * d, P.Y - U.Y * d);
    };
    if (StartHead) Shorten(Shaft[0], UStart, Shaft[1]);
    if (EndHead) Shorten(Shaft[n - 1], UEnd, Shaft[n - 2]);
    double h = Width / 2.0;
    for (size_t i = 0; i + 1 < n; ++i) {
      TVec U;
      if (!Direction(Shaft[i], Shaft[i + 1], U)) continue;
      const TPoint& A = Shaft[i];
      const TPoint& B = Shaft[i + 1];
      Canvas->Polygon({CanvasPoint(A.X - U.Y * h, A.Y + U.X * h), CanvasPoint(B.X - U.Y * h, B.Y + U.X * h),
                       CanvasPoint(B.X + U.Y * h, B.Y - U.X * h), CanvasPoint(A.X + U.Y * h, A.Y - U.X * h)});
    }
  }
  if (EndHead) DrawHead(Canvas, Pts[n - 1], UEnd, Head, Filled);
  if (StartHead) DrawHead(Canvas, Pts[0], UStart, Head, Filled);
  if (Options.Contains(TArrowOption::aoStartDot)) {
    Integer r = std::max(2, Head / 4);
    Canvas->Ellipse(Pts[0].X - r, Pts[0].Y - r, Pts[0].X + r + 1, Pts[0].Y + r + 1);
  }
  if (Options.Contains(TArrowOption::aoCaption) && !Caption.empty()) {
    Integer Segments = static_cast<Integer>(n - 1);
    Integer s = CaptionSegment >= 0 && CaptionSegment < Segments ? CaptionSegment : (Segments - 1) / 2;
    TPoint M{Pts[s].X + CanvasDiv(Pts[s + 1].X - Pts[s].X, 2), Pts[s].Y + CanvasDiv(Pts[s + 1].Y - Pts[s].Y, 2)};
    Canvas->GetBrush()->SetStyle(TBrushStyle::bsClear);
    // Centred on the middle of the segment, just above it.
    TRect R(M.X, M.Y - 2, M.X, M.Y - 2);
    DrawTextLabel(Canvas, Caption, DT_CENTER | DT_BOTTOM | DT_SINGLELINE | DT_NOCLIP, R);
  }
}

// ---- Smooth polygons ------------------------------------------------------------------------

TCanvasPoints BezierPolygonPoints(const TCanvasPoints& Points, bool Closed, bool Straight, double Smoothness,
                                  std::vector<Integer>* Indices) {
  TCanvasPoints Dense;
  if (Indices) Indices->clear();
  size_t n = Points.size();
  if (n == 0) return Dense;
  double s = std::isnan(Smoothness) ? 1.0 : std::clamp(Smoothness, 0.0, 2.0);
  if (Straight) s = 0;
  auto At = [&](std::ptrdiff_t i) -> const TPoint& {
    if (Closed) return Points[static_cast<size_t>((i % std::ptrdiff_t(n) + std::ptrdiff_t(n)) % std::ptrdiff_t(n))];
    return Points[static_cast<size_t>(std::clamp<std::ptrdiff_t>(i, 0, std::ptrdiff_t(n) - 1))];
  };
  size_t Segments = Closed && n > 1 ? n : n - 1;
  auto AddGiven = [&](size_t i) {
    if (Indices && i < n) Indices->push_back(static_cast<Integer>(Dense.size()));
    Dense.push_back(At(static_cast<std::ptrdiff_t>(i)));
  };
  AddGiven(0);
  for (size_t i = 0; i < Segments; ++i) {
    std::ptrdiff_t k = static_cast<std::ptrdiff_t>(i);
    const TPoint &P0 = At(k - 1), &P1 = At(k), &P2 = At(k + 1), &P3 = At(k + 2);
    // Cardinal spline tangents as Bezier control points.
    double c1x = P1.X + (double(P2.X) - P0.X) * s / 6, c1y = P1.Y + (double(P2.Y) - P0.Y) * s / 6;
    double c2x = P2.X - (double(P3.X) - P1.X) * s / 6, c2y = P2.Y - (double(P3.Y) - P1.Y) * s / 6;
    double Len = std::hypot(c1x - P1.X, c1y - P1.Y) + std::hypot(c2x - c1x, c2y - c1y) +
                 std::hypot(P2.X - c2x, P2.Y - c2y);
    int Steps = s == 0 ? 1 : std::clamp(static_cast<int>(std::ceil(Len / 3)), 1, 256);
    for (int j = 1; j < Steps; ++j) {
      double t = static_cast<double>(j) / Steps, u = 1 - t;
      double b0 = u * u * u, b1 = 3 * u * u * t, b2 = 3 * u * t * t, b3 = t * t * t;
      TPoint Q = CanvasPoint(b0 * P1.X + b1 * c1x + b2 * c2x + b3 * P2.X, b0 * P1.Y + b1 * c1y + b2 * c2y + b3 * P2.Y);
      // Inner points that repeat a neighbour add nothing; given points are always kept.
      if (Q == Dense.back() || Q == P2) continue;
      Dense.push_back(Q);
    }
    AddGiven(i + 1);
  }
  return Dense;
}

void DrawBezierPolygon(TCanvas* Canvas, const TCanvasPoints& Points, bool Closed, bool Straight, bool Fill,
                       double Smoothness, double Opacity) {
  if (!Drawable(Canvas, Opacity) || Points.size() < 2) return;
  TCanvasPoints Dense = BezierPolygonPoints(Points, Closed, Straight, Smoothness);
  TFigureScope Scope(Canvas, Opacity);
  if (Fill)
    Canvas->Polygon(Dense);
  else
    Canvas->Polyline(Dense);
}

// ---- Gradients ------------------------------------------------------------------------------

namespace {

// The colour at T (0..1) of a ramp through Colors spread evenly.
TColor RampColor(const std::vector<TColor>& Colors, double T) {
  if (Colors.size() == 1) return ColorToDrawRGB(Colors[0]);
  double x = Clamp01(T) * (Colors.size() - 1);
  size_t i = std::min(static_cast<size_t>(x), Colors.size() - 2);
  return InterpolateColor(Colors[i], Colors[i + 1], x - i);
}

// Band k of Count as a fraction 0..1: the first band is the first colour, the last the last.
double BandT(Integer k, Integer Count) { return Count > 1 ? static_cast<double>(k) / (Count - 1) : 0.0; }

Integer BandCount(Integer Extent, Integer Band) { return std::max(1, (Extent + Band - 1) / Band); }

void SolidFill(TCanvas* Canvas) {
  Canvas->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  Canvas->GetPen()->SetStyle(TPenStyle::psClear);
}

void DiagonalBands(TCanvas* Canvas, const TRect& R, const std::vector<TColor>& Colors, bool Down, Integer Band) {
  double w = R.Width(), h = R.Height();
  // Bands follow u = x / w + y' / h (y' from the top for Down, from the bottom otherwise), 0..2.
  Integer Count = BandCount(R.Width() + R.Height(), Band);
  double Y0 = Down ? R.Top : R.Bottom, Dir = Down ? 1 : -1;
  for (Integer k = 0; k < Count; ++k) {
    double u0 = 2.0 * k / Count, u1 = 2.0 * (k + 1) / Count;
    Canvas->GetBrush()->SetColor(RampColor(Colors, BandT(k, Count)));
    Canvas->Polygon({CanvasPoint(R.Left + u0 * w, Y0), CanvasPoint(R.Left + u1 * w, Y0),
                     CanvasPoint(R.Left, Y0 + Dir * u1 * h), CanvasPoint(R.Left, Y0 + Dir * u0 * h)});
  }
}

// The part of R whose pixels the canvas can change (canvas coordinates): R within the clip (or
// the bounds) and the surface; empty without a surface.
TRect ShownPart(TCanvas* Canvas, const TRect& R) {
  cairo_surface_t* S = Canvas->GetSurface();
  if (!S) return {};
  TPoint O = Canvas->GetOrigin();
  TRect Surface(-O.X, -O.Y, cairo_image_surface_get_width(S) - O.X, cairo_image_surface_get_height(S) - O.Y);
  TRect V = IntersectRect(IntersectRect(R, Canvas->GetClipRect()), Surface);
  return V.IsEmpty() ? TRect() : V;
}

// The elliptic bands of a gradient from the centre, computed pixel by pixel over the part of R
// that can show, in one image painted at Opacity: so the cost follows the pixels shown, not the
// rectangle or the number of bands. Band k (0 the innermost) is the ellipse whose bounding box is
// the centre plus and minus (k + 1) / Count of the half sizes, rounded to whole pixels, as a
// band-by-band drawing of filled ellipses lays them; a pixel takes the colour of the smallest
// ellipse holding its centre, and the corners beyond the largest take the last colour.
void RadialGradient(TCanvas* Canvas, const TRect& R, const std::vector<TColor>& Colors, Integer Band,
                    double Opacity) {
  const TRect V = ShownPart(Canvas, R);
  if (V.IsEmpty()) return;
  const Integer Count = BandCount(std::max(R.Width(), R.Height()) / 2, Band);
  // The bands are laid out from R's top-left corner, so a part of R gives the pixels that R
  // drawn whole gives there, wherever R lies.
  struct TBandEllipse {
    double CX, CY, IRX2, IRY2;  // centre and inverse squared radii
    bool Empty;
  };
  std::vector<TBandEllipse> Bands(static_cast<size_t>(Count));
  std::vector<uint32_t> Pixel(static_cast<size_t>(Count) + 1);
  auto Device = [](TColor C) {
    C = ColorToDrawRGB(C);
    return 0xFF000000u | (uint32_t{GetRValue(C)} << 16) | (uint32_t{GetGValue(C)} << 8) | GetBValue(C);
  };
  const double cx = R.Width() / 2.0, cy = R.Height() / 2.0;
  for (Integer k = 0; k < Count; ++k) {
    double f = static_cast<double>(k + 1) / Count;
    double rx = R.Width() / 2.0 * f, ry = R.Height() / 2.0 * f;
    double L = CanvasRound(cx - rx), T = CanvasRound(cy - ry), Rt = CanvasRound(cx + rx), B = CanvasRound(cy + ry);
    double ERX = (Rt - L) / 2, ERY = (B - T) / 2;
    Bands[static_cast<size_t>(k)] = {(L + Rt) / 2, (T + B) / 2, ERX > 0 ? 1 / (ERX * ERX) : 0,
                                     ERY > 0 ? 1 / (ERY * ERY) : 0, ERX <= 0 || ERY <= 0};
    Pixel[static_cast<size_t>(k)] = Device(RampColor(Colors, BandT(k, Count)));
  }
  Pixel[static_cast<size_t>(Count)] = Device(RampColor(Colors, 1));

  const int W = V.Width(), H = V.Height();
  cairo_surface_t* Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  auto Free = Finally([Image] { cairo_surface_destroy(Image); });
  if (cairo_surface_status(Image) != CAIRO_STATUS_SUCCESS) throw EOutOfResources("Cannot allocate the gradient");
  Byte* Data = cairo_image_surface_get_data(Image);
  const int Stride = cairo_image_surface_get_stride(Image);
  auto Inside = [&](Integer k, double X, double Y) {
    const TBandEllipse& E = Bands[static_cast<size_t>(k)];
    double dx = X - E.CX, dy = Y - E.CY;
    return !E.Empty && dx * dx * E.IRX2 + dy * dy * E.IRY2 <= 1;
  };
  for (int y = 0; y < H; ++y) {
    auto* Row = reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(y) * Stride);
    const double PY = double(V.Top) - R.Top + y + 0.5;
    // The band at the row's first pixel from the ideal ellipses; neighbours then move by steps.
    double nx = (double(V.Left) - R.Left + 0.5 - cx) / std::max(cx, 0.5), ny = (PY - cy) / std::max(cy, 0.5);
    Integer k = static_cast<Integer>(std::clamp(std::sqrt(nx * nx + ny * ny) * Count, 0.0, double(Count)));
    for (int x = 0; x < W; ++x) {
      const double PX = double(V.Left) - R.Left + x + 0.5;
      while (k < Count && !Inside(k, PX, PY)) ++k;
      while (k > 0 && Inside(k - 1, PX, PY)) --k;
      Row[x] = Pixel[static_cast<size_t>(k)];
    }
  }
  cairo_surface_mark_dirty(Image);
  Canvas->DrawSurface(Image, V, Canvas->GetOpacity() * Clamp01(Opacity));
}

}  // namespace

void LineGradient(TCanvas* Canvas, const TRect& ARect, const std::vector<TColor>& Colors, Integer Coarseness,
                  Integer Orientation, double Opacity) {
  TRect R = FixRect(ARect);
  if (!Drawable(Canvas, Opacity) || Colors.empty() || R.IsEmpty()) return;
  TFigureScope Scope(Canvas, Opacity);
  SolidFill(Canvas);
  Integer Band = std::max(1, Coarseness);
  bool Vertical = Orientation != 0;
  Integer Extent = Vertical ? R.Height() : R.Width();
  Integer Count = BandCount(Extent, Band);
  for (Integer k = 0; k < Count; ++k) {
    Integer a = k * Band, b = std::min(Extent, a + Band);
    Canvas->GetBrush()->SetColor(RampColor(Colors, BandT(k, Count)));
    Canvas->FillRect(Vertical ? TRect(R.Left, R.Top + a, R.Right, R.Top + b)
                              : TRect(R.Left + a, R.Top, R.Left + b, R.Bottom));
  }
}

void DirectionGradient(TCanvas* Canvas, const TRect& ARect, const std::vector<TColor>& Colors,
                       TGradientDirection Direction, Integer Coarseness, double Opacity) {
  TRect R = FixRect(ARect);
  if (!Drawable(Canvas, Opacity) || Colors.empty() || R.IsEmpty()) return;
  Integer Band = std::max(1, Coarseness);
  switch (Direction) {
    case TGradientDirection::gdVertical: LineGradient(Canvas, R, Colors, Band, 1, Opacity); return;
    case TGradientDirection::gdDiagonalDown:
    case TGradientDirection::gdDiagonalUp: {
      TFigureScope Scope(Canvas, Opacity);
      SolidFill(Canvas);
      Canvas->IntersectClipRect(R);
      DiagonalBands(Canvas, R, Colors, Direction == TGradientDirection::gdDiagonalDown, Band);
      return;
    }
    case TGradientDirection::gdFromCenter: RadialGradient(Canvas, R, Colors, Band, Opacity); return;
    default: LineGradient(Canvas, R, Colors, Band, 0, Opacity); return;
  }
}

// ---- Text -----------------------------------------------------------------------------------

void DrawTextLabel(TCanvas* Canvas, const String& Text, Cardinal Flags, const TRect& ARect, double Opacity) {
  if (!Drawable(Canvas, Opacity) || Text.empty()) return;
  TFigureScope Scope(Canvas, Opacity);
  Flags &= ~DT_CALCRECT;
  const Cardinal Vertical = DT_VCENTER | DT_BOTTOM;
  TRect R = ARect;
  if ((Flags & Vertical) == 0 || (Flags & DT_SINGLELINE) != 0) {
    Canvas->DrawText(Text, R, Flags);
    return;
  }
  // Several lines: measure them in the rectangle's width, then place the block vertically.
  TRect Calc = ARect;
  Canvas->DrawText(Text, Calc, (Flags & ~Vertical) | DT_CALCRECT);
  Integer h = Calc.Height();
  Integer Top = (Flags & DT_BOTTOM) ? ARect.Bottom - h : ARect.Top + CanvasDiv(ARect.Height() - h, 2);
  if ((Flags & DT_NOCLIP) == 0) Canvas->IntersectClipRect(FixRect(ARect));
  R = TRect(ARect.Left, Top, ARect.Right, Top + h);
  Canvas->DrawText(Text, R, (Flags & ~Vertical) | DT_NOCLIP);
}

void RotateFont(TFont* Font, Integer Angle) {
  if (Font) Font->SetOrientation((Angle % 360) * 10);
}

TPoint GetRotatedTextExtent(TCanvas* Canvas, Integer Angle, const String& Text, TPoint& Offset) {
  Offset = TPoint();
  if (!Canvas) return {};
  TRotatedTextExtent E = Canvas->RotatedTextExtent(Text, (Angle % 360) * 10);
  Offset = E.Offset;
  return {E.Size.cx, E.Size.cy};
}

TColor InterpolateColor(TColor From, TColor To, double Fraction) {
  TColor A = ColorToDrawRGB(From), B = ColorToDrawRGB(To);
  double t = Clamp01(Fraction);
  auto Mix = [t](int a, int b) { return static_cast<int>(std::lround(a + (b - a) * t)); };
  return PXRGB(Mix(GetRValue(A), GetRValue(B)), Mix(GetGValue(A), GetGValue(B)), Mix(GetBValue(A), GetBValue(B)));
}

// ---- Canvas helper --------------------------------------------------------------------------

Integer TVclCanvasHelper::GetPenWidth() const { return Canvas->GetPen()->GetWidth(); }

void TVclCanvasHelper::SetPenWidth(Integer Value) { Canvas->GetPen()->SetWidth(Value); }

void TVclCanvasHelper::DrawLine(const TPoint& P1, const TPoint& P2) const {
  Canvas->MoveTo(P1.X, P1.Y);
  Canvas->LineTo(P2.X, P2.Y);
}

// ---- Shapes with images -----------------------------------------------------------------------

TRect DrawShape(TCanvas* Canvas, const TRect& ARect, TCustomImageList* ImageList, Integer ImageIndex,
                TPXShapeStyle Style, TPXShapeStyle DefaultStyle, bool Raised, TColor Highlight, TColor Shadow,
                Integer BorderWidth) {
  if (BaseShapeStyle(Style) == TPXShapeStyle::ssImage && ImageList && ImageIndex >= 0 &&
      ImageIndex < ImageList->GetCount()) {
    std::unique_ptr<TBitmap> Image(TBitmap::Create());
    ImageList->GetBitmap(ImageIndex, Image.get());
    return DrawShape(Canvas, ARect, Image.get(), Style, Raised, Highlight, Shadow, BorderWidth, 1.0f);
  }
  // Without an image the default style stands in for an image style (a raised one stays raised).
  TPXShapeStyle Use = Style;
  if (BaseShapeStyle(Style) == TPXShapeStyle::ssImage) {
    Use = BaseShapeStyle(DefaultStyle) == TPXShapeStyle::ssImage ? TPXShapeStyle::ssRectangle : BaseShapeStyle(DefaultStyle);
    if (IsRaisedShapeStyle(Style))
      Use = static_cast<TPXShapeStyle>(static_cast<Integer>(Use) + RaisedShapeOffset);
    else if (IsRaisedShapeStyle(DefaultStyle))
      Use = DefaultStyle;
  }
  return DrawShape(Canvas, ARect, static_cast<TGraphic*>(nullptr), Use, Raised, Highlight, Shadow, BorderWidth, 1.0f);
}

}  // namespace px
