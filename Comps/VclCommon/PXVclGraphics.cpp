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
  bool StartHead = Options.Contains(TArrowOption::arStartHead) && Head > 0;
  bool EndHead = Options.Contains(TArrowOption::arEndHead) && Head > 0;
  bool Filled = Options.Contains(TArrowOption::arFilledHead);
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
  if (Options.Contains(TArrowOption::arStartDot)) {
    Integer r = std::max(2, Head / 4);
    Canvas->Ellipse(Pts[0].X - r, Pts[0].Y - r, Pts[0].X + r + 1, Pts[0].Y + r + 1);
  }
  if (Options.Contains(TArrowOption::arCaption) && !Caption.empty()) {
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

// The elliptic bands of a gradient from the centre over a rectangle W x H, laid out from its
// top-left corner. Band k (0 the innermost) is the ellipse whose bounding box is the centre plus
// and minus (k + 1) / Count of the half sizes, rounded to whole pixels, as a band-by-band drawing
// of filled ellipses lays them; a pixel takes the colour of the smallest ellipse holding its
// centre, and the corners beyond the largest take the last colour.
//
// A row is filled in runs: each band that the row's part crosses is cut with the row once (its
// interval of pixel centres), and each band fills the pixels of its interval outside the next
// smaller band's. Only the bands that can reach the part are worked out (from the part's
// nearest and farthest point, widened by what rounding the boxes can move a band), so the cost
// follows the pixels shown, not the rectangle or its number of bands.
class TRadialBands {
 public:
  // The bands that can reach Part (whole pixels of the W x H rectangle) are kept.
  TRadialBands(Integer W, Integer H, const TRect& Part, const std::vector<TColor>& Colors, Integer Band)
      : FColors(Colors), FCount(BandCount(std::max(W, H) / 2, Band)), FCX(W / 2.0), FCY(H / 2.0),
        FA(std::max(FCX, 0.5)), FB(std::max(FCY, 0.5)) {
    FSlack = 2 + std::ceil(0.5 * FCount / std::min(FA, FB));
    FTop = FCount;
    Range(Part.Left + 0.5, Part.Right - 0.5, Part.Top + 0.5, Part.Bottom - 0.5, FBase, FTop);
    const size_t N = static_cast<size_t>(FTop - FBase) + 1;
    for (auto* V : {&FX, &FY, &FRX, &FIRY2}) V->resize(N);
    FPixel.resize(N);
    FReady.resize(N);
    FL.resize(N);
    FR.resize(N);
    if (FTop == FCount) {
      FPixel.back() = Device(RampColor(Colors, 1));
      FReady.back() = true;  // past the bands: no ellipse, the last colour
    }
  }

  // Fills the pixels X0..X1 - 1 of row Y (inside Part) into Row.
  void FillRow(uint32_t* Row, Integer Y, Integer X0, Integer X1) {
    const double PY = Y + 0.5;
    Integer Lo, Hi;
    Range(X0 + 0.5, X1 - 0.5, PY, PY, Lo, Hi);
    for (Integer k = Lo; k <= Hi; ++k)
      if (!FReady[Slot(k)]) Prepare(k);
    // Each band's pixel centres on this row, in one pass the compiler can keep branch-free.
    // The bounds are at least -0.5 (the boxes lie inside the rectangle), so truncation and one
    // comparison round them.
    for (Integer k = Lo; k < Hi; ++k) {
      const size_t i = Slot(k);
      double dy = PY - FY[i], t = 1 - dy * dy * FIRY2[i];
      double hw = FRX[i] * std::sqrt(t > 0 ? t : 0);
      double a = FX[i] - hw - 0.5, b = FX[i] + hw - 0.5;
      Integer ia = static_cast<Integer>(a), ib = static_cast<Integer>(b);
      ia += ia < a;
      ib -= ib > b;
      bool Holds = FRX[i] > 0 && t >= 0;
      FL[i] = Holds ? ia : INT32_MAX;
      FR[i] = Holds ? ib : INT32_MIN;
    }
    // Beyond the bands worked out: the colour of the first band past them.
    std::fill(Row, Row + (X1 - X0), FPixel[Slot(Hi)]);
    // From the outside in, each band's pixels outside the next smaller band's; a smaller band
    // takes the pixels it shares with a larger one, as drawn ellipses cover each other.
    for (Integer k = Hi - 1; k >= Lo; --k) {
      const size_t i = Slot(k);
      Integer L = FL[i], R = FR[i];
      Integer InL = k > Lo ? FL[i - 1] : INT32_MAX, InR = k > Lo ? FR[i - 1] : INT32_MIN;
      const uint32_t P = FPixel[i];
      auto Fill = [&](Integer From, Integer To) {  // To inclusive
        From = std::max(From, X0);
        To = std::min(To, X1 - 1);
        if (From <= To) std::fill(Row + (From - X0), Row + (To - X0) + 1, P);
      };
      if (InL > InR) {
        Fill(L, R);
      } else {
        Fill(L, std::min(R, InL - 1));
        Fill(std::max(L, InR + 1), R);
      }
    }
  }

 private:
  static uint32_t Device(TColor C) {
    C = ColorToDrawRGB(C);
    return 0xFF000000u | (uint32_t{GetRValue(C)} << 16) | (uint32_t{GetGValue(C)} << 8) | GetBValue(C);
  }
  size_t Slot(Integer K) const { return static_cast<size_t>(K - FBase); }
  // The bands that can hold a pixel centre of X0..X1 x Y0..Y1: from the nearest point's
  // normalised radius to the farthest corner's, widened by what the rounding of the boxes can
  // move a band (half a pixel, in bands of the narrower side), kept within the bands prepared.
  void Range(double X0, double X1, double Y0, double Y1, Integer& Lo, Integer& Hi) const {
    auto Rho = [&](double X, double Y) {
      double nx = (X - FCX) / FA, ny = (Y - FCY) / FB;
      return std::sqrt(nx * nx + ny * ny);
    };
    double Near = Rho(std::clamp(FCX, X0, X1), std::clamp(FCY, Y0, Y1));
    double Far = std::max(std::max(Rho(X0, Y0), Rho(X1, Y0)), std::max(Rho(X0, Y1), Rho(X1, Y1)));
    double L = std::clamp(std::floor(Near * FCount) - FSlack, double(FBase), double(FTop));
    Lo = static_cast<Integer>(L);
    Hi = static_cast<Integer>(std::clamp(std::ceil(Far * FCount) + FSlack, L, double(FTop)));
  }
  void Prepare(Integer K) {
    const size_t i = Slot(K);
    double f = static_cast<double>(K + 1) / FCount, rx = FCX * f, ry = FCY * f;
    double L = CanvasRound(FCX - rx), T = CanvasRound(FCY - ry), R = CanvasRound(FCX + rx), B = CanvasRound(FCY + ry);
    double ERX = (R - L) / 2, ERY = (B - T) / 2;
    // An ellipse without area holds no pixel: its radius stays 0.
    if (ERX > 0 && ERY > 0) {
      FX[i] = (L + R) / 2;
      FY[i] = (T + B) / 2;
      FRX[i] = ERX;
      FIRY2[i] = 1 / (ERY * ERY);
    }
    FPixel[i] = Device(RampColor(FColors, BandT(K, FCount)));
    FReady[i] = true;
  }

  const std::vector<TColor>& FColors;
  Integer FCount;
  double FCX, FCY, FA, FB, FSlack = 2;
  Integer FBase = 0, FTop = 0;  // the bands kept: FBase..FTop (FCount: past the bands)
  // Per band, worked out when a row first needs it: centre, horizontal radius, inverse squared
  // vertical radius, pixel; and the band's pixels on the current row.
  std::vector<double> FX, FY, FRX, FIRY2;
  std::vector<uint32_t> FPixel;
  std::vector<bool> FReady;
  std::vector<Integer> FL, FR;
};

// The gradient from the centre, computed pixel by pixel over the part of R that can show: the
// cost follows the pixels shown, not the rectangle or the number of bands. At full opacity on a
// plain surface the pixels are written in place; otherwise they go through one image painted at
// the opacity.
void RadialGradient(TCanvas* Canvas, const TRect& ARect, const std::vector<TColor>& Colors, Integer Band,
                    double Opacity) {
  // Within the canvas's coordinate limit (as every figure's coordinates are), so that sizes and
  // positions stay well inside an Integer.
  auto Limit = [](Integer V) { return std::clamp(V, -CanvasPixelLimit, CanvasPixelLimit); };
  const TRect R(Limit(ARect.Left), Limit(ARect.Top), Limit(ARect.Right), Limit(ARect.Bottom));
  const TRect V = IntersectRect(R, Canvas->GetDrawableRect());
  if (V.IsEmpty()) return;
  // Rows and columns of the part shown, in R's pixels.
  const Integer X0 = V.Left - R.Left, Y0 = V.Top - R.Top;
  TRadialBands Bands(R.Width(), R.Height(), TRect(X0, Y0, X0 + V.Width(), Y0 + V.Height()), Colors, Band);
  const int W = V.Width(), H = V.Height();
  const double Op = Canvas->GetOpacity() * Clamp01(Opacity);
  cairo_surface_t* Target = Canvas->GetSurface();
  const cairo_format_t Format = cairo_image_surface_get_format(Target);
  const bool InPlace = Op >= 1 && (Format == CAIRO_FORMAT_ARGB32 || Format == CAIRO_FORMAT_RGB24);
  cairo_surface_t* Image = nullptr;
  auto Free = Finally([&Image] {
    if (Image) cairo_surface_destroy(Image);
  });
  Byte* Data;
  int Stride;
  const TPoint O = Canvas->GetOrigin();
  if (InPlace) {
    cairo_surface_flush(Target);
    Stride = cairo_image_surface_get_stride(Target);
    Data = cairo_image_surface_get_data(Target) + static_cast<ptrdiff_t>(V.Top + O.Y) * Stride +
           static_cast<ptrdiff_t>(V.Left + O.X) * 4;
  } else {
    Image = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
    if (cairo_surface_status(Image) != CAIRO_STATUS_SUCCESS) throw EOutOfResources("Cannot allocate the gradient");
    Data = cairo_image_surface_get_data(Image);
    Stride = cairo_image_surface_get_stride(Image);
  }
  for (int y = 0; y < H; ++y)
    Bands.FillRow(reinterpret_cast<uint32_t*>(Data + static_cast<ptrdiff_t>(y) * Stride), Y0 + y, X0, X0 + W);
  if (InPlace) {
    cairo_surface_mark_dirty_rectangle(Target, V.Left + O.X, V.Top + O.Y, W, H);
    return;
  }
  cairo_surface_mark_dirty(Image);
  Canvas->DrawSurface(Image, V, Op);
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
