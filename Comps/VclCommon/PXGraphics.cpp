/*
 * Turns floating-point geometry into pixel coordinates and builds path and shape drawing on top of
 * that. Path text goes through the parser into a list of figures, which the matrix methods move,
 * the hit test reads, and FillPath and DrawPath round to pixels for the canvas. Shapes go another
 * way: a style and a rectangle give an outline, an inner rectangle for content and, for raised
 * styles, a bevel. The parser and AddFigure never store an empty figure, and FillPath relies on
 * that when it reads first points unchecked.
 */
#include "Comps/VclCommon/PXGraphics.h"

#include <algorithm>
#include <charconv>
#include <cfloat>
#include <cmath>
#include <limits>
#include <numbers>

#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Picture.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXPathData)
PX_IMPLEMENT_CLASS(TPXPosition)
PX_IMPLEMENT_CLASS(TPXObjectRect)

// ---- Pixel rounding -------------------------------------------------------------------------

static Integer SaturateCoord(double Value) {
  // NaN fails both comparisons below and would reach the cast, which is undefined for it, so it is
  // caught first.
  if (std::isnan(Value)) return 0;
  if (Value >= CanvasPixelLimit) return CanvasPixelLimit;
  if (Value <= -CanvasPixelLimit) return -CanvasPixelLimit;
  return static_cast<Integer>(Value);
}

Integer CanvasTrunc(double Value) { return SaturateCoord(std::isnan(Value) ? 0 : std::trunc(Value)); }

// A zero denominator gives 0 and the one overflowing quotient saturates. Otherwise the result is
// cut towards zero: 7 / 2 gives 3 and -7 / 2 gives -3.
Integer CanvasDiv(Integer Numerator, Integer Denominator) {
  if (Denominator == 0) return 0;
  // INT_MIN / -1 does not fit.
  if (Denominator == -1) return Numerator == std::numeric_limits<Integer>::min()
                                    ? std::numeric_limits<Integer>::max()
                                    : -Numerator;
  return Numerator / Denominator;
}

TPoint CanvasPoint(double X, double Y) { return {CanvasRound(X), CanvasRound(Y)}; }
TPoint CanvasPoint(const TPointF& P) { return CanvasPoint(P.X, P.Y); }

TRect CanvasRect(double Left, double Top, double Right, double Bottom) {
  return {CanvasRound(Left), CanvasRound(Top), CanvasRound(Right), CanvasRound(Bottom)};
}
TRect CanvasRect(const TRectF& R) { return CanvasRect(R.Left, R.Top, R.Right, R.Bottom); }

TPoint CanvasCenterPoint(const TRect& R) {
  return {R.Left + CanvasDiv(PXRectWidth(R), 2), R.Top + CanvasDiv(PXRectHeight(R), 2)};
}

TPointF PXCenterPoint(const TRectF& R) { return {(R.Left + R.Right) / 2, (R.Top + R.Bottom) / 2}; }

TPointF PXPoint(Single X, Single Y) { return {X, Y}; }
TPointF PXPoint(const TPoint& P) { return {static_cast<Single>(P.X), static_cast<Single>(P.Y)}; }
TRectF PXRect(Single Left, Single Top, Single Right, Single Bottom) { return {Left, Top, Right, Bottom}; }
TRectF PXRect(const TRect& R) {
  return {static_cast<Single>(R.Left), static_cast<Single>(R.Top), static_cast<Single>(R.Right),
          static_cast<Single>(R.Bottom)};
}
TPoint PXPointToCanvasPoint(const TPointF& P) { return CanvasPoint(P); }

// Subtracts in 64 bits because two edges can lie further apart than Integer holds; the result then
// stops at the limit instead of wrapping round.
static Integer SaturatedDiff(Integer A, Integer B) {
  Int64 D = static_cast<Int64>(A) - B;
  return static_cast<Integer>(std::clamp<Int64>(D, std::numeric_limits<Integer>::min(),
                                                 std::numeric_limits<Integer>::max()));
}

Integer PXRectWidth(const TRect& R) { return SaturatedDiff(R.Right, R.Left); }
Integer PXRectHeight(const TRect& R) { return SaturatedDiff(R.Bottom, R.Top); }
Single PXRectWidth(const TRectF& R) { return R.Right - R.Left; }
Single PXRectHeight(const TRectF& R) { return R.Bottom - R.Top; }

TRect FixRect(const TRect& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}
TRectF FixRect(const TRectF& R) {
  return {std::min(R.Left, R.Right), std::min(R.Top, R.Bottom), std::max(R.Left, R.Right),
          std::max(R.Top, R.Bottom)};
}

TRect PXInflateRect(const TRect& R, Integer DX, Integer DY) {
  return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}
TRectF PXInflateRect(const TRectF& R, Single DX, Single DY) {
  return {R.Left - DX, R.Top - DY, R.Right + DX, R.Bottom + DY};
}

bool EqualsRect(const TRect& A, const TRect& B) { return A == B; }
bool EqualsRect(const TRectF& A, const TRectF& B) { return A == B; }

bool PtInPXRect(const TRectF& R, const TPointF& P) {
  TRectF N = FixRect(R);
  return P.X >= N.Left && P.X <= N.Right && P.Y >= N.Top && P.Y <= N.Bottom;
}
bool PtInPXRect(const TRect& R, const TPoint& P) {
  TRect N = FixRect(R);
  return P.X >= N.Left && P.X <= N.Right && P.Y >= N.Top && P.Y <= N.Bottom;
}

// Shared edges count: 0..10 and 10..20 intersect.
bool PXIntersectRect(const TRectF& A, const TRectF& B) {
  TRectF a = FixRect(A), b = FixRect(B);
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}
bool PXIntersectRect(const TRect& A, const TRect& B) {
  TRect a = FixRect(A), b = FixRect(B);
  return a.Left <= b.Right && b.Left <= a.Right && a.Top <= b.Bottom && b.Top <= a.Bottom;
}

// Scales B evenly and centres it in Bounds. The smaller ratio wins so that neither side sticks
// out: 200 x 100 into 100 x 100 gives ratios 0.5 and 1, hence 100 x 50.
void FitRect(TRectF& B, const TRectF& Bounds, bool ShrinkOnly) {
  TRectF N = FixRect(Bounds);
  TRectF S = FixRect(B);
  double bw = S.Width(), bh = S.Height(), nw = N.Width(), nh = N.Height();
  double k;
  // A side of zero length gives no ratio, so a line is fitted by its other side alone, and a
  // single point just moves to the centre.
  if (bw > 0 && bh > 0)
    k = std::min(nw / bw, nh / bh);
  else if (bw > 0)
    k = nw / bw;
  else if (bh > 0)
    k = nh / bh;
  else
    k = 0;
  if (ShrinkOnly && k > 1) k = 1;
  double w = bw * k, h = bh * k;
  TPointF C = PXCenterPoint(N);
  B = TRectF(static_cast<Single>(C.X - w / 2), static_cast<Single>(C.Y - h / 2),
             static_cast<Single>(C.X + w / 2), static_cast<Single>(C.Y + h / 2));
}

// DX and DY are amounts added to the whole width and height, not factors. Half goes to each side:
// DX = 4 moves the left and right edges out by 2 each.
TRect ScaleRect(const TRect& R, double DX, double DY) {
  Integer hx = CanvasRound(DX / 2), hy = CanvasRound(DY / 2);
  return {R.Left - hx, R.Top - hy, R.Right + hx, R.Bottom + hy};
}
TRectF ScaleRect(const TRectF& R, double DX, double DY) {
  Single hx = static_cast<Single>(DX / 2), hy = static_cast<Single>(DY / 2);
  return {R.Left - hx, R.Top - hy, R.Right + hx, R.Bottom + hy};
}

// Stretches the points about the centre of their bounding box: x from 0 to 10 with SX = 2 becomes
// -5 to 15.
void ScalePoints(TCanvasPoints& Points, double SX, double SY) {
  if (Points.empty()) return;
  auto [MinX, MaxX] = std::minmax_element(Points.begin(), Points.end(),
                                          [](const TPoint& a, const TPoint& b) { return a.X < b.X; });
  auto [MinY, MaxY] = std::minmax_element(Points.begin(), Points.end(),
                                          [](const TPoint& a, const TPoint& b) { return a.Y < b.Y; });
  // The iterators point into Points, so the centre must be worked out before the loop overwrites
  // the coordinates.
  double cx = (static_cast<double>(MinX->X) + MaxX->X) / 2, cy = (static_cast<double>(MinY->Y) + MaxY->Y) / 2;
  for (TPoint& P : Points) P = CanvasPoint(cx + (P.X - cx) * SX, cy + (P.Y - cy) * SY);
}

TPoint GetCanvasPointOnRect(const TRect& R, TConnectionPoint Point) {
  TRect N = FixRect(R);
  TPoint C = CanvasCenterPoint(N);
  switch (Point) {
    case TConnectionPoint::cpTopCenter: return {C.X, N.Top};
    case TConnectionPoint::cpTopRight: return {N.Right, N.Top};
    case TConnectionPoint::cpRightCenter: return {N.Right, C.Y};
    case TConnectionPoint::cpBottomRight: return {N.Right, N.Bottom};
    case TConnectionPoint::cpBottomCenter: return {C.X, N.Bottom};
    case TConnectionPoint::cpBottomLeft: return {N.Left, N.Bottom};
    case TConnectionPoint::cpLeftCenter: return {N.Left, C.Y};
    case TConnectionPoint::cpTopLeft: return {N.Left, N.Top};
  }
  return C;
}

// ---- Matrices -------------------------------------------------------------------------------

TPXMatrix CreateTranslatePXMatrix(double DX, double DY) {
  TPXMatrix M;
  M.DX = DX;
  M.DY = DY;
  return M;
}

TPXMatrix CreateScalePXMatrix(double SX, double SY) {
  TPXMatrix M;
  M.M11 = SX;
  M.M22 = SY;
  return M;
}

// Points are row vectors, so the product applies A first and B second. Translating by -10 and then
// scaling by 2 gives DX = -20, and x = 15 lands on 30 - 20 = 10, the same as (15 - 10) * 2.
TPXMatrix PXMatrixMultiply(const TPXMatrix& A, const TPXMatrix& B) {
  TPXMatrix R;
  R.M11 = A.M11 * B.M11 + A.M12 * B.M21;
  R.M12 = A.M11 * B.M12 + A.M12 * B.M22;
  R.M21 = A.M21 * B.M11 + A.M22 * B.M21;
  R.M22 = A.M21 * B.M12 + A.M22 * B.M22;
  R.DX = A.DX * B.M11 + A.DY * B.M21 + B.DX;
  R.DY = A.DX * B.M12 + A.DY * B.M22 + B.DY;
  return R;
}

TPointF PXMatrixTransform(const TPXMatrix& M, const TPointF& P) {
  return {static_cast<Single>(P.X * M.M11 + P.Y * M.M21 + M.DX),
          static_cast<Single>(P.X * M.M12 + P.Y * M.M22 + M.DY)};
}

// ---- Path strings ---------------------------------------------------------------------------

namespace {

// Reads capital M, L and Z with absolute coordinates. Any error throws from Fail, so a caller gets
// the complete list of figures or none.
class TPathParser {
 public:
  explicit TPathParser(const String& S) : FS(S) {}

  std::vector<TPXPathFigure> Parse() {
    std::vector<TPXPathFigure> Figures;
    // The command that the next coordinate pair belongs to: 0 before the first letter, L after the
    // first pair of an M, Z while a new letter is required.
    char Command = 0;
    TPointF Start;
    size_t Points = 0;
    for (;;) {
      SkipSeparators();
      if (FPos >= FS.size()) break;
      char c = FS[FPos];
      if (c == 'M' || c == 'L' || c == 'Z') {
        ++FPos;
        if (c == 'Z') {
          if (Figures.empty() || Figures.back().Closed) Fail("'Z' without an open figure");
          Figures.back().Closed = true;
          Command = 'Z';
          continue;
        }
        Command = c;
        // A command letter needs at least one coordinate pair.
        SkipSeparators();
        if (FPos >= FS.size() || !StartsNumber(FS[FPos])) Fail(String("'") + c + "' without coordinates");
        continue;
      }
      if (!StartsNumber(c)) Fail(String("unexpected character '") + c + "'");
      if (Command == 0) Fail("a path must start with 'M'");
      if (Command == 'Z') Fail("coordinates after 'Z' need a command");
      TPointF P;
      P.X = ReadNumber();
      SkipSeparators();
      // Separators may be left out where a sign already splits the text: M1-2 reads as 1 and -2.
      if (FPos >= FS.size() || !StartsNumber(FS[FPos])) Fail("a coordinate pair lacks its y value");
      P.Y = ReadNumber();
      if (++Points > MaxPathPoints) Fail("more than " + std::to_string(MaxPathPoints) + " points");
      if (Command == 'M') {
        Figures.push_back({{P}, false});
        Start = P;
        Command = 'L';  // further pairs after M draw lines
      } else {
        // Catches text that opens with L, which has set Command and so passes the test for 0
        // above.
        if (Figures.empty()) Fail("a path must start with 'M'");
        // A line after Z starts a new figure at the closed figure's first point.
        if (Figures.back().Closed) Figures.push_back({{Start}, false});
        Figures.back().Points.push_back(P);
      }
    }
    return Figures;
  }

 private:
  [[noreturn]] void Fail(const String& What) const {
    // FPos counts from 0, the message from 1. ReadNumber moves FPos only on success, so a bad
    // number is reported at its first character.
    throw EPXPathError("Invalid path string at position " + std::to_string(FPos + 1) + ": " + What);
  }
  static bool StartsNumber(char c) { return (c >= '0' && c <= '9') || c == '-' || c == '+' || c == '.'; }
  void SkipSeparators() {
    while (FPos < FS.size() && (FS[FPos] == ' ' || FS[FPos] == ',' || FS[FPos] == '\t' || FS[FPos] == '\r' ||
                                FS[FPos] == '\n'))
      ++FPos;
  }
  static bool IsDigit(char c) { return c >= '0' && c <= '9'; }
  // Scans the extent of the number by hand and converts it afterwards. The scan accepts 5. and .5
  // but not a lone point or sign, and keeps out the inf and nan that from_chars would take.
  Single ReadNumber() {
    size_t Begin = FPos;
    size_t i = FPos;
    if (i < FS.size() && (FS[i] == '+' || FS[i] == '-')) ++i;
    size_t Digits = 0;
    while (i < FS.size() && IsDigit(FS[i])) ++i, ++Digits;
    if (i < FS.size() && FS[i] == '.') {
      ++i;
      while (i < FS.size() && IsDigit(FS[i])) ++i, ++Digits;
    }
    if (Digits == 0) Fail("malformed number");
    if (i < FS.size() && (FS[i] == 'e' || FS[i] == 'E')) {
      size_t j = i + 1;
      if (j < FS.size() && (FS[j] == '+' || FS[j] == '-')) ++j;
      if (j >= FS.size() || !IsDigit(FS[j])) Fail("malformed exponent");
      while (j < FS.size() && IsDigit(FS[j])) ++j;
      i = j;
    }
    // from_chars takes no leading '+'.
    size_t From = FS[Begin] == '+' ? Begin + 1 : Begin;
    double V = 0;
    auto [End, Err] = std::from_chars(FS.data() + From, FS.data() + i, V);
    // The value has to fit Single before the cast below, because converting a double beyond that
    // range is undefined.
    if (Err != std::errc() || End != FS.data() + i || !std::isfinite(V) || std::fabs(V) > FLT_MAX)
      Fail("number out of range");
    FPos = i;
    return static_cast<Single>(V);
  }

  // Held by reference: the string must outlive the parser, as it does for the temporary in
  // SetPathString.
  const String& FS;
  size_t FPos = 0;
};

// Whether the text reads back, as the parser reads it (a double within the range of Single),
// into V.
bool ReadsBackAs(const char* Begin, const char* End, Single V) {
  // Goes through double as the parser does. Reading straight into a Single would accept
  // 3.4028235e+38, which rounds to the largest Single but exceeds it as a double and is refused by
  // the parser.
  double D = 0;
  auto [Stop, Err] = std::from_chars(Begin, End, D);
  return Err == std::errc() && Stop == End && std::fabs(D) <= FLT_MAX && static_cast<Single>(D) == V;
}

// Lowers the last mantissa digit of scientific text by one (borrowing), so that its magnitude
// moves towards zero.
void DecrementMantissa(char* Begin, char* End) {
  // Walks left from the exponent over the digits. A zero becomes 9 and the borrow goes on to the
  // next digit, so 1.50 turns into 1.49; a minus sign ends the walk.
  char* P = std::find(Begin, End, 'e');
  while (P-- > Begin) {
    if (*P == '.') continue;
    if (*P < '0' || *P > '9') return;
    if (*P != '0') {
      --*P;
      return;
    }
    *P = '9';
  }
}

// The shortest text that reads back into V. The shortest Single text is that nearly always, but
// near the largest Single it lies beyond it ("3.4028235e+38"); then the shortest of the nearest
// and the next lower decimal of each length that reads back is taken (9 digits always do).
void AppendNumber(String& S, Single V) {
  char Buf[48];
  char* End = std::to_chars(Buf, Buf + sizeof(Buf), V).ptr;
  // The condition also tests the lowered text, which is how a decrement ends the loop. For the
  // largest Single that happens at eight digits, where 3.4028235e+38 is too large and the lowered
  // 3.4028234e+38 reads back.
  for (int Digits = 1; Digits <= 9 && !ReadsBackAs(Buf, End, V); ++Digits) {
    End = std::to_chars(Buf, Buf + sizeof(Buf), static_cast<double>(V), std::chars_format::scientific, Digits - 1).ptr;
    if (ReadsBackAs(Buf, End, V)) break;
    DecrementMantissa(Buf, End);
  }
  S.append(Buf, End);
}

}  // namespace

// ---- TPXPathData ----------------------------------------------------------------------------

void TPXPathData::Changed() {
  if (OnChange) OnChange(this);
}

void TPXPathData::SetPathString(const String& Value) {
  if (Value.size() > MaxPathStringLength)
    throw EPXPathError("Invalid path string: longer than " + std::to_string(MaxPathStringLength) + " characters");
  // The parser builds a separate list, so text that fails throws before the assignment and leaves
  // the old figures in place with no OnChange.
  FFigures = TPathParser(Value).Parse();
  Changed();
}

// Writes each point with its own letter and each figure with its own M, so shorthand is spelled
// out: M 0 0 10 0 Z comes back as M0,0 L10,0 Z.
String TPXPathData::GetPathString() const {
  String S;
  for (const TPXPathFigure& F : FFigures) {
    for (size_t i = 0; i < F.Points.size(); ++i) {
      if (!S.empty()) S += ' ';
      S += i == 0 ? 'M' : 'L';
      AppendNumber(S, F.Points[i].X);
      S += ',';
      AppendNumber(S, F.Points[i].Y);
    }
    if (F.Closed) S += " Z";
  }
  return S;
}

Integer TPXPathData::GetPointCount() const {
  size_t n = 0;
  for (const TPXPathFigure& F : FFigures) n += F.Points.size();
  return static_cast<Integer>(n);
}

void TPXPathData::Clear() {
  if (FFigures.empty()) return;
  FFigures.clear();
  Changed();
}

// An empty figure is ignored. The limit covers the points already held plus the new ones, and a
// refused figure changes nothing.
void TPXPathData::AddFigure(const TPXPoints& Points, bool Closed) {
  if (Points.empty()) return;
  if (static_cast<size_t>(GetPointCount()) + Points.size() > MaxPathPoints)
    throw EPXPathError("Path too large: more than " + std::to_string(MaxPathPoints) + " points");
  FFigures.push_back({Points, Closed});
  Changed();
}

TRectF TPXPathData::GetBounds() const {
  bool First = true;
  TRectF B;
  for (const TPXPathFigure& F : FFigures)
    for (const TPointF& P : F.Points) {
      // Seeds the box with the first point; starting from zero would pull the origin into the
      // bounds of a path that lies away from it.
      if (First) {
        B = TRectF(P.X, P.Y, P.X, P.Y);
        First = false;
      } else {
        B.Left = std::min(B.Left, P.X);
        B.Top = std::min(B.Top, P.Y);
        B.Right = std::max(B.Right, P.X);
        B.Bottom = std::max(B.Bottom, P.Y);
      }
    }
  return B;
}

void TPXPathData::ApplyMatrix(const TPXMatrix& M) {
  for (TPXPathFigure& F : FFigures)
    for (TPointF& P : F.Points) P = PXMatrixTransform(M, P);
  Changed();
}

void TPXPathData::Translate(double DX, double DY) { ApplyMatrix(CreateTranslatePXMatrix(DX, DY)); }

void TPXPathData::Scale(double SX, double SY) { ApplyMatrix(CreateScalePXMatrix(SX, SY)); }

// Stretches each axis on its own, without keeping proportions: move the bounds to the origin,
// scale, move to R. Bounds from (10, 10) to (30, 20) and a target of 100 x 100 give factors 5 and
// 10.
void TPXPathData::FitToRect(const TRectF& R) {
  TRectF B = GetBounds();
  double bw = B.Width(), bh = B.Height();
  // A flat path has no extent to divide by on one axis and keeps factor 1 there, so a horizontal
  // line ends up along the top of R.
  double sx = bw > 0 ? R.Width() / bw : 1.0, sy = bh > 0 ? R.Height() / bh : 1.0;
  TPXMatrix M = PXMatrixMultiply(CreateTranslatePXMatrix(-B.Left, -B.Top), CreateScalePXMatrix(sx, sy));
  ApplyMatrix(PXMatrixMultiply(M, CreateTranslatePXMatrix(R.Left, R.Top)));
}

// Measures the distance from P to the nearest point of the segment: t is the projection of P, held
// between 0 and 1 so that it stays between the ends. A zero-length segment is treated as a point.
static bool OnSegment(const TPointF& P, const TPointF& A, const TPointF& B) {
  double dx = B.X - A.X, dy = B.Y - A.Y;
  // Single precision gets coarser as coordinates grow, so the tolerance grows with them: 1e-5 near
  // the origin, 0.01 for coordinates up to 1000.
  double Scale = std::max({1.0, std::fabs(double(A.X)), std::fabs(double(A.Y)), std::fabs(double(B.X)), std::fabs(double(B.Y))});
  double Tol = 1e-5 * Scale;
  double Len2 = dx * dx + dy * dy;
  double t = Len2 > 0 ? ((P.X - A.X) * dx + (P.Y - A.Y) * dy) / Len2 : 0;
  t = std::clamp(t, 0.0, 1.0);
  double ex = A.X + t * dx - P.X, ey = A.Y + t * dy - P.Y;
  return ex * ex + ey * ey <= Tol * Tol;
}

// Even-odd test with a ray running right from P: each crossing flips the result, so a hole is
// outside whichever way it runs. Points on an outline count as inside.
bool TPXPathData::PointInPath(const TPointF& P) const {
  bool Inside = false;
  for (const TPXPathFigure& F : FFigures) {
    const TPXPoints& Pts = F.Points;
    size_t n = Pts.size();
    // Starting j at the last point adds the closing edge, so open figures are tested as if closed,
    // just as FillPath fills them.
    for (size_t i = 0, j = n - 1; i < n; j = i++) {
      const TPointF& A = Pts[j];
      const TPointF& B = Pts[i];
      if (OnSegment(P, A, B)) return true;
      // An edge counts when exactly one end has a Y greater than that of P. An outline passing
      // through a vertex level with the ray is thus not counted twice, and horizontal edges drop
      // out, which keeps the division below from hitting zero.
      if ((A.Y > P.Y) != (B.Y > P.Y)) {
        double x = A.X + (static_cast<double>(P.Y) - A.Y) * (B.X - A.X) / (static_cast<double>(B.Y) - A.Y);
        if (P.X < x) Inside = !Inside;
      }
    }
  }
  return Inside;
}

void TPXPathData::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TPXPathData*>(Source)) {
    FFigures = S->FFigures;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TPXPathData::Publish(TPublisher<TPXPathData>& P) {
  P.Str("Path", &TPXPathData::GetPathString, &TPXPathData::SetPathString).Default("");
}

// Appends a sector or ring segment centred on the origin to whatever Path already holds. Angles
// are in degrees and grow clockwise where y points down; negative radii count as 0.
void Arc(TPXPathData* Path, double StartAngle, double EndAngle, double InnerRadius, double OuterRadius,
         double Rotation) {
  if (!Path) throw EArgumentException("Arc needs a path");
  if (!std::isfinite(StartAngle) || !std::isfinite(EndAngle) || !std::isfinite(InnerRadius) ||
      !std::isfinite(OuterRadius) || !std::isfinite(Rotation))
    throw EArgumentException("Arc needs finite angles and radii");
  double Inner = std::max(0.0, InnerRadius), Outer = std::max(0.0, OuterRadius);
  if (Inner > Outer) std::swap(Inner, Outer);
  double Sweep = EndAngle - StartAngle;
  bool Full = std::fabs(Sweep) >= 360;
  if (Full) Sweep = Sweep < 0 ? -360 : 360;
  // One point every two degrees at most.
  int Steps = std::max(2, static_cast<int>(std::ceil(std::fabs(Sweep) / 2)));
  // Points run from the start angle to the end angle, or back when Backwards is set. A sweep of 90
  // degrees has 45 steps and 46 points; a full turn has 180 steps and 180 points.
  auto ArcPoints = [&](double R, bool Backwards) {
    TPXPoints Pts;
    for (int i = 0; i <= Steps; ++i) {
      if (Full && i == Steps) break;  // a closed circle does not repeat its first point
      double t = static_cast<double>(Backwards ? Steps - i : i) / Steps;
      double a = (StartAngle + Rotation + Sweep * t) * std::numbers::pi / 180;
      Pts.push_back({static_cast<Single>(R * std::cos(a)), static_cast<Single>(R * std::sin(a))});
    }
    return Pts;
  };
  if (Full) {
    // A full turn has no radial edges, so disc and hole are separate figures, the hole running the
    // opposite way. A ring therefore calls Changed twice.
    Path->AddFigure(ArcPoints(Outer, false), true);
    if (Inner > 0) Path->AddFigure(ArcPoints(Inner, true), true);
    return;
  }
  // The outline follows the outer arc and returns along the inner one, or through the centre when
  // there is no inner radius. Closing it adds the last radial edge.
  TPXPoints Pts = ArcPoints(Outer, false);
  if (Inner > 0) {
    TPXPoints In = ArcPoints(Inner, true);
    Pts.insert(Pts.end(), In.begin(), In.end());
  } else {
    Pts.push_back({0, 0});
  }
  Path->AddFigure(Pts, true);
}

// ---- Shapes ---------------------------------------------------------------------------------

TPXShapeStyle BaseShapeStyle(TPXShapeStyle Style) {
  // Raised styles repeat the plain ones a fixed offset higher, so the remainder gives the plain
  // style. A number past the known styles becomes a rectangle.
  Integer i = static_cast<Integer>(Style);
  if (i >= ShapeStyleCount) return TPXShapeStyle::ssRectangle;
  return static_cast<TPXShapeStyle>(i % RaisedShapeOffset);
}

bool IsRaisedShapeStyle(TPXShapeStyle Style) {
  Integer i = static_cast<Integer>(Style);
  return i >= RaisedShapeOffset && i < ShapeStyleCount;
}

namespace {

// The extreme pixels a figure in R may ink: [Left, Right - 1] x [Top, Bottom - 1].
struct TInkBox {
  double L, T, R, B;
  // Right and Bottom are exclusive, but At places points on inked pixels, so the far side is one
  // less: 0..10 spans 0 to 9. An empty rectangle collapses to its left or top pixel instead of
  // turning inside out.
  explicit TInkBox(const TRect& Rect) {
    TRect N = FixRect(Rect);
    L = N.Left;
    T = N.Top;
    R = std::max(N.Left, N.Right - 1);
    B = std::max(N.Top, N.Bottom - 1);
  }
  double W() const { return R - L; }
  double H() const { return B - T; }
  TPoint At(double fx, double fy) const { return CanvasPoint(L + W() * fx, T + H() * fy); }
};

TCanvasPoints Fractions(const TInkBox& Box, std::initializer_list<std::pair<double, double>> F) {
  TCanvasPoints Pts;
  for (auto [fx, fy] : F) Pts.push_back(Box.At(fx, fy));
  return Pts;
}

TCanvasPoints StarPoints(const TInkBox& Box) {
  // A regular five-pointed star whose bounding box is stretched onto the box.
  std::vector<std::pair<double, double>> U;
  const double Inner = 0.381966;
  for (int i = 0; i < 10; ++i) {
    double a = (-90 + 36 * i) * std::numbers::pi / 180;
    double r = i % 2 ? Inner : 1.0;
    U.push_back({r * std::cos(a), r * std::sin(a)});
  }
  // The star does not fill its unit circle: the lower tips end at about 0.81 while the top one is
  // at -1. Rescaling by the measured extent makes the tips touch all four sides of the box.
  double MinX = 1e9, MaxX = -1e9, MinY = 1e9, MaxY = -1e9;
  for (auto [x, y] : U) {
    MinX = std::min(MinX, x), MaxX = std::max(MaxX, x), MinY = std::min(MinY, y), MaxY = std::max(MaxY, y);
  }
  TCanvasPoints Pts;
  for (auto [x, y] : U) Pts.push_back(Box.At((x - MinX) / (MaxX - MinX), (y - MinY) / (MaxY - MinY)));
  return Pts;
}

}  // namespace

// Ellipse, rounded rectangle and image have no case and return no points, so DrawShape has to
// handle them itself.
TCanvasPoints ShapePolygon(TPXShapeStyle Style, const TRect& R) {
  TInkBox Box(R);
  const double t = 1.0 / 3, u = 2.0 / 3;
  switch (BaseShapeStyle(Style)) {
    case TPXShapeStyle::ssRectangle: return Fractions(Box, {{0, 0}, {1, 0}, {1, 1}, {0, 1}});
    case TPXShapeStyle::ssTriangleUp: return Fractions(Box, {{0.5, 0}, {1, 1}, {0, 1}});
    case TPXShapeStyle::ssTriangleDown: return Fractions(Box, {{0, 0}, {1, 0}, {0.5, 1}});
    case TPXShapeStyle::ssTriangleLeft: return Fractions(Box, {{0, 0.5}, {1, 0}, {1, 1}});
    case TPXShapeStyle::ssTriangleRight: return Fractions(Box, {{0, 0}, {1, 0.5}, {0, 1}});
    case TPXShapeStyle::ssDiamond: return Fractions(Box, {{0.5, 0}, {1, 0.5}, {0.5, 1}, {0, 0.5}});
    case TPXShapeStyle::ssHexagon:
      return Fractions(Box, {{0.25, 0}, {0.75, 0}, {1, 0.5}, {0.75, 1}, {0.25, 1}, {0, 0.5}});
    case TPXShapeStyle::ssCross:
      return Fractions(Box, {{t, 0}, {u, 0}, {u, t}, {1, t}, {1, u}, {u, u}, {u, 1}, {t, 1}, {t, u}, {0, u},
                             {0, t}, {t, t}});
    case TPXShapeStyle::ssStar: return StarPoints(Box);
    default: return {};
  }
}

// Finds the content area inside the figure. The fractions keep it within the outline: halfway down
// an upward triangle the sides are at 0.25 and 0.75 of the width, and below that it only gets
// wider.
TRect ShapeInnerRect(TPXShapeStyle Style, const TRect& R, Integer BorderWidth) {
  TRect N = FixRect(R);
  double w = N.Width(), h = N.Height();
  auto Part = [&](double l, double t, double r, double b) {
    return CanvasRect(N.Left + w * l, N.Top + h * t, N.Left + w * r, N.Top + h * b);
  };
  // About 0.146, so an ellipse 100 pixels wide leaves content from 15 to 85.
  const double e = (1 - std::numbers::sqrt2 / 2) / 2;  // inset of the rectangle inscribed in an ellipse
  TRect I;
  switch (BaseShapeStyle(Style)) {
    case TPXShapeStyle::ssEllipse: I = Part(e, e, 1 - e, 1 - e); break;
    case TPXShapeStyle::ssRoundRect: I = Part(0.05, 0.05, 0.95, 0.95); break;
    case TPXShapeStyle::ssTriangleUp: I = Part(0.25, 0.5, 0.75, 1); break;
    case TPXShapeStyle::ssTriangleDown: I = Part(0.25, 0, 0.75, 0.5); break;
    case TPXShapeStyle::ssTriangleLeft: I = Part(0.5, 0.25, 1, 0.75); break;
    case TPXShapeStyle::ssTriangleRight: I = Part(0, 0.25, 0.5, 0.75); break;
    case TPXShapeStyle::ssDiamond: I = Part(0.25, 0.25, 0.75, 0.75); break;
    case TPXShapeStyle::ssStar: I = Part(0.32, 0.38, 0.68, 0.72); break;
    case TPXShapeStyle::ssCross: I = Part(0, 1.0 / 3, 1, 2.0 / 3); break;
    case TPXShapeStyle::ssHexagon: I = Part(0.25, 0, 0.75, 1); break;
    default: I = N; break;
  }
  Integer b = std::max(0, BorderWidth);
  // A thick border makes the edges cross, and the steps below then join them in the middle: a
  // width of 10 with a border of 8 gives 8 and 2, and both become 8 + (-6 / 2) = 5.
  I = PXInflateRect(I, -b, -b);
  // A border wider than the figure leaves an empty rectangle at its centre.
  if (I.Right < I.Left) I.Left = I.Right = I.Left + CanvasDiv(I.Right - I.Left, 2);
  if (I.Bottom < I.Top) I.Top = I.Bottom = I.Top + CanvasDiv(I.Bottom - I.Top, 2);
  return I;
}

// ---- TPXPosition ----------------------------------------------------------------------------

void TPXPosition::Changed() {
  if (OnChange) OnChange(this);
}

void TPXPosition::SetX(double Value) {
  if (Value == FX) return;
  FX = Value;
  Changed();
}

void TPXPosition::SetY(double Value) {
  if (Value == FY) return;
  FY = Value;
  Changed();
}

// Sets both coordinates before reporting, so a handler runs once and sees the finished point, not
// a half-moved one.
void TPXPosition::SetPoint(double X, double Y) {
  if (X == FX && Y == FY) return;
  FX = X;
  FY = Y;
  Changed();
}

void TPXPosition::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TPXPosition*>(Source)) {
    SetPoint(S->FX, S->FY);
    return;
  }
  inherited::Assign(Source);
}

void TPXPosition::Publish(TPublisher<TPXPosition>& P) {
  P.Float("X", &TPXPosition::GetX, &TPXPosition::SetX).Default(0.0);
  P.Float("Y", &TPXPosition::GetY, &TPXPosition::SetY).Default(0.0);
}

// ---- TPXObjectRect --------------------------------------------------------------------------

void TPXObjectRect::Changed() {
  if (OnChange) OnChange(this);
}

// Indexes 0 to 3 stand for left, top, right and bottom, the order in which SetRect stores them.
Integer TPXObjectRect::GetValue(Integer Index) const {
  if (Index < 0 || Index > 3)
    throw EArgumentOutOfRangeException("Rectangle index " + std::to_string(Index) + " out of range 0..3");
  return FValues[Index];
}

void TPXObjectRect::SetValue(Integer Index, Integer Value) {
  if (Index < 0 || Index > 3)
    throw EArgumentOutOfRangeException("Rectangle index " + std::to_string(Index) + " out of range 0..3");
  if (FValues[Index] == Value) return;
  FValues[Index] = Value;
  Changed();
}

void TPXObjectRect::SetRect(const TRect& Value) {
  if (GetRect() == Value) return;
  FValues[0] = Value.Left;
  FValues[1] = Value.Top;
  FValues[2] = Value.Right;
  FValues[3] = Value.Bottom;
  Changed();
}

void TPXObjectRect::Assign(TPersistent* Source) {
  if (auto* S = dynamic_cast<TPXObjectRect*>(Source)) {
    SetRect(S->GetRect());
    return;
  }
  inherited::Assign(Source);
}

void TPXObjectRect::Publish(TPublisher<TPXObjectRect>& P) {
  // Owners create their rectangles with their own values, so every side is always written.
  P.Int("Left", &TPXObjectRect::GetLeft, &TPXObjectRect::SetLeft);
  P.Int("Top", &TPXObjectRect::GetTop, &TPXObjectRect::SetTop);
  P.Int("Right", &TPXObjectRect::GetRight, &TPXObjectRect::SetRight);
  P.Int("Bottom", &TPXObjectRect::GetBottom, &TPXObjectRect::SetBottom);
}

}  // namespace px

// ---- Figures on a canvas --------------------------------------------------------------------

namespace px {

namespace {

// NaN counts as 0, so the drawing methods take it as fully transparent and draw nothing.
double Clamp01(double V) { return std::isnan(V) ? 0.0 : std::clamp(V, 0.0, 1.0); }

TCanvasPoints ToCanvasPoints(const TPXPoints& Pts) {
  TCanvasPoints R;
  R.reserve(Pts.size());
  for (const TPointF& P : Pts) R.push_back(CanvasPoint(P));
  return R;
}

// The points of an ellipse filling the ink box of R, for the bevel of an ellipse.
TCanvasPoints EllipsePoints(const TRect& R, int Count) {
  TInkBox Box(R);
  TCanvasPoints Pts;
  for (int i = 0; i < Count; ++i) {
    double a = 2 * std::numbers::pi * i / Count;
    Pts.push_back(Box.At(0.5 + 0.5 * std::cos(a), 0.5 + 0.5 * std::sin(a)));
  }
  return Pts;
}

// A bevel Width pixels wide inside the outline Pts: the bands of edges that face up or left in
// Light, the others in Dark, each band between an edge and the same edge moved inwards.
void DrawBevel(TCanvas* Canvas, const TCanvasPoints& Pts, Integer Width, TColor Light, TColor Dark) {
  size_t n = Pts.size();
  if (n < 3 || Width <= 0) return;
  // The signed sum tells which way the outline turns, and Side flips the normals so that they
  // point inward either way. A rectangle listed clockwise from its top left corner gives a
  // positive sum.
  double Area = 0;
  for (size_t i = 0; i < n; ++i) {
    const TPoint& a = Pts[i];
    const TPoint& b = Pts[(i + 1) % n];
    Area += static_cast<double>(a.X) * b.Y - static_cast<double>(b.X) * a.Y;
  }
  double Side = Area > 0 ? 1 : -1;  // screen coordinates: positive area turns clockwise
  auto Normal = [&](const TPoint& a, const TPoint& b) {
    double dx = b.X - a.X, dy = b.Y - a.Y, L = std::hypot(dx, dy);
    if (L == 0) return std::pair<double, double>{0, 0};
    return std::pair<double, double>{-dy / L * Side, dx / L * Side};  // inward
  };
  // The inner outline: each vertex moved along the mitre of its two edges, limited for sharp tips.
  std::vector<std::pair<double, double>> Inner(n);
  for (size_t i = 0; i < n; ++i) {
    auto [n1x, n1y] = Normal(Pts[(i + n - 1) % n], Pts[i]);
    auto [n2x, n2y] = Normal(Pts[i], Pts[(i + 1) % n]);
    // The sum of the normals over 1 plus their dot product shifts both edges by exactly Width. At
    // a right angle the sum is (1, 1) and d is 1, so the corner moves Width along each axis. At
    // sharp tips d nears 0, and the floor of 0.25 keeps the corner from shooting away.
    double mx = n1x + n2x, my = n1y + n2y;
    double d = 1 + n1x * n2x + n1y * n2y;
    double k = d > 0.25 ? Width / d : Width / 0.25;
    Inner[i] = {Pts[i].X + mx * k, Pts[i].Y + my * k};
  }
  TPen* Pen = Canvas->GetPen();
  TBrush* Brush = Canvas->GetBrush();
  Pen->SetStyle(TPenStyle::psClear);
  Brush->SetStyle(TBrushStyle::bsSolid);
  // Edges facing the light (an inward normal pointing down or right) get Light, the others Dark.
  // Runs of neighbouring edges of one colour are filled as one band so that no seams show.
  std::vector<int> Lit(n);
  for (size_t i = 0; i < n; ++i) {
    auto [nx, ny] = Normal(Pts[i], Pts[(i + 1) % n]);
    Lit[i] = nx + ny > 0 ? 1 : 0;
  }
  // Starting at a change of colour keeps a run from being cut in two at index 0. A rectangle's
  // edges top, right, bottom, left are lit 1, 0, 0, 1, so First is 1 and two bands result: right
  // with bottom, then left with top.
  size_t First = 0;  // a run starts where the colour changes (or anywhere when it never does)
  for (size_t i = 0; i < n; ++i)
    if (Lit[i] != Lit[(i + n - 1) % n]) {
      First = i;
      break;
    }
  for (size_t Done = 0; Done < n;) {
    size_t a = (First + Done) % n;
    size_t Len = 1;
    while (Done + Len < n && Lit[(a + Len) % n] == Lit[a]) ++Len;
    TCanvasPoints Band;
    // A run of Len edges has Len + 1 corners, taken forwards on the outline and backwards on the
    // inner one so that the band closes.
    for (size_t k = 0; k <= Len; ++k) Band.push_back(Pts[(a + k) % n]);
    for (size_t k = Len + 1; k-- > 0;) {
      const auto& q = Inner[(a + k) % n];
      Band.push_back(CanvasPoint(q.first, q.second));
    }
    Brush->SetColor(Lit[a] ? Light : Dark);
    Canvas->Polygon(Band);
    Done += Len;
  }
}

}  // namespace

// Returns the content area even when nothing is drawn. The style decides whether there is a bevel
// at all; Raised only picks which colour goes on the lit side, so false gives a sunken look.
TRect DrawShape(TCanvas* Canvas, const TRect& ARect, TGraphic* Graphic, TPXShapeStyle Style, bool Raised,
                TColor Highlight, TColor Shadow, Integer BorderWidth, Single Opacity) {
  TRect R = FixRect(ARect);
  TPXShapeStyle Base = BaseShapeStyle(Style);
  Integer Border = IsRaisedShapeStyle(Style) ? std::max(0, BorderWidth) : 0;
  TRect Inner = ShapeInnerRect(Style, R, Border);
  double Op = Clamp01(Opacity);
  if (!Canvas || Op <= 0 || R.IsEmpty()) return Inner;
  TCanvasStateSaver Saver(Canvas);
  double Alpha = Canvas->GetOpacity() * Op;
  // An image style without a usable graphic is drawn as a plain rectangle below.
  if (Base == TPXShapeStyle::ssImage && Graphic && !Graphic->GetEmpty()) {
    Canvas->StretchDraw(R, Graphic, Alpha);
    Canvas->SetOpacity(Alpha);
  } else {
    Canvas->SetOpacity(Alpha);
    switch (Base) {
      case TPXShapeStyle::ssRectangle:
      case TPXShapeStyle::ssImage: Canvas->Rectangle(R); break;
      case TPXShapeStyle::ssEllipse: Canvas->Ellipse(R); break;
      case TPXShapeStyle::ssRoundRect: {
        Integer c = std::max(2, std::min(R.Width(), R.Height()) / 3);
        Canvas->RoundRect(R.Left, R.Top, R.Right, R.Bottom, c, c);
        break;
      }
      default: Canvas->Polygon(ShapePolygon(Base, R)); break;
    }
  }
  if (Border > 0) {
    TCanvasPoints Outline;
    if (Base == TPXShapeStyle::ssEllipse)
      Outline = EllipsePoints(R, 72);
    else if (Base == TPXShapeStyle::ssImage || Base == TPXShapeStyle::ssRoundRect)
      Outline = ShapePolygon(TPXShapeStyle::ssRectangle, R);
    else
      Outline = ShapePolygon(Base, R);
    // DrawBevel switches the pen off, so its style is remembered here for the outline drawn
    // afterwards.
    TPenStyle PenStyle = Canvas->GetPen()->GetStyle();
    DrawBevel(Canvas, Outline, Border, Raised ? Highlight : Shadow, Raised ? Shadow : Highlight);
    // The outline again, over the bevel's outer edge.
    Canvas->GetPen()->SetStyle(PenStyle);
    // With a solid brush the second outline would fill over the bevel just drawn.
    Canvas->GetBrush()->SetStyle(TBrushStyle::bsClear);
    if (Base == TPXShapeStyle::ssEllipse)
      Canvas->Ellipse(R);
    else
      Canvas->Polygon(Outline);
  }
  return Inner;
}

void TPXPathData::FillPath(TCanvas* Canvas, Single Opacity) const {
  double Op = Clamp01(Opacity);
  if (!Canvas || Op <= 0 || FFigures.empty()) return;
  // All figures as one even-odd polygon: each figure is entered from and left back to the first
  // point of the path, and the doubled connecting edges cancel out, so holes stay holes.
  TCanvasPoints Pts;
  TPoint Anchor = CanvasPoint(FFigures.front().Points.front());
  for (const TPXPathFigure& F : FFigures) {
    TCanvasPoints Fig = ToCanvasPoints(F.Points);
    // For a second figure starting at B the walk goes from the anchor to B, round the figure back
    // to B, and back to the anchor.
    Pts.insert(Pts.end(), Fig.begin(), Fig.end());
    Pts.push_back(Fig.front());
    Pts.push_back(Anchor);
  }
  TCanvasStateSaver Saver(Canvas);
  Canvas->SetOpacity(Canvas->GetOpacity() * Op);
  // With a pen the connecting edges would show as lines.
  Canvas->GetPen()->SetStyle(TPenStyle::psClear);
  Canvas->Polygon(Pts);
}

void TPXPathData::DrawPath(TCanvas* Canvas, Single Opacity) const {
  double Op = Clamp01(Opacity);
  if (!Canvas || Op <= 0 || FFigures.empty()) return;
  TCanvasStateSaver Saver(Canvas);
  Canvas->SetOpacity(Canvas->GetOpacity() * Op);
  for (const TPXPathFigure& F : FFigures) {
    TCanvasPoints Fig = ToCanvasPoints(F.Points);
    // Polyline does not join its ends, so the first point is added again. A lone point becomes a
    // line of zero length, since one point makes no segment.
    if (F.Closed || Fig.size() == 1) Fig.push_back(Fig.front());
    Canvas->Polyline(Fig);
  }
}

}  // namespace px
