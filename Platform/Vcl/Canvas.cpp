#include "Platform/Vcl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>

#include "Platform/Vcl/Picture.h"
#include "Platform/Vcl/TextEngine.h"

namespace px {

PX_IMPLEMENT_CLASS(TCanvas)

double SafeCoord(double V) {
  if (std::isnan(V)) return 0;
  return std::clamp(V, -CanvasCoordLimit, CanvasCoordLimit);
}

Integer SafeCoordInt(double V) { return static_cast<Integer>(SafeCoord(V)); }

namespace {

constexpr double Pi = 3.14159265358979323846;

// Integer rectangle with 64-bit edges, so that arithmetic on data rectangles cannot overflow.
struct TBox {
  Int64 L = 0, T = 0, R = 0, B = 0;
  static TBox Of(const TRect& X) { return {X.Left, X.Top, X.Right, X.Bottom}; }
  bool Empty() const { return R <= L || B <= T; }
  TBox Intersect(const TBox& O) const {
    return {std::max(L, O.L), std::max(T, O.T), std::min(R, O.R), std::min(B, O.B)};
  }
  TBox Normalized() const { return {std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)}; }
  TRect ToRect() const {
    auto C = [](Int64 V) { return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX)); };
    return {C(L), C(T), C(R), C(B)};
  }
};

double S(Int64 V) { return SafeCoord(static_cast<double>(V)); }

// Liang-Barsky: clips the segment to the guard box; false when nothing is left.
[[maybe_unused]] bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1) {
  const double Lim = CanvasCoordLimit;
  double T0 = 0, T1 = 1, DX = X1 - X0, DY = Y1 - Y0;
  auto Edge = [&](double P, double Q) {
    if (P == 0) return Q >= 0;
    double R = Q / P;
    if (P < 0) {
      if (R > T1) return false;
      if (R > T0) T0 = R;
    } else {
      if (R < T0) return false;
      if (R < T1) T1 = R;
    }
    return true;
  };
  if (!Edge(-DX, X0 + Lim) || !Edge(DX, Lim - X0) || !Edge(-DY, Y0 + Lim) || !Edge(DY, Lim - Y0)) return false;
  double NX0 = X0 + T0 * DX, NY0 = Y0 + T0 * DY;
  X1 = X0 + T1 * DX;
  Y1 = Y0 + T1 * DY;
  X0 = NX0;
  Y0 = NY0;
  return true;
}

// Sutherland-Hodgman against the guard box, so huge polygons keep their visible shape.
[[maybe_unused]] std::vector<std::pair<double, double>> ClipPolygon(const std::vector<TPoint>& Points, double Offset) {
  std::vector<std::pair<double, double>> P;
  P.reserve(Points.size());
  bool Inside = true;
  for (const TPoint& Q : Points) {
    double X = Q.X + Offset, Y = Q.Y + Offset;
    if (std::fabs(X) > CanvasCoordLimit || std::fabs(Y) > CanvasCoordLimit) Inside = false;
    P.emplace_back(X, Y);
  }
  if (Inside) return P;
  const double Lim = CanvasCoordLimit;
  for (int Side = 0; Side < 4 && !P.empty(); ++Side) {
    auto In = [&](const std::pair<double, double>& A) {
      switch (Side) {
        case 0: return A.first >= -Lim;
        case 1: return A.first <= Lim;
        case 2: return A.second >= -Lim;
        default: return A.second <= Lim;
      }
    };
    auto Cut = [&](const std::pair<double, double>& A, const std::pair<double, double>& B) {
      double Edge = (Side == 0 || Side == 2) ? -Lim : Lim;
      if (Side < 2) {
        double T = (Edge - A.first) / (B.first - A.first);
        return std::make_pair(Edge, A.second + T * (B.second - A.second));
      }
      double T = (Edge - A.second) / (B.second - A.second);
      return std::make_pair(A.first + T * (B.first - A.first), Edge);
    };
    std::vector<std::pair<double, double>> Out;
    for (size_t i = 0; i < P.size(); ++i) {
      const auto& Cur = P[i];
      const auto& Prev = P[(i + P.size() - 1) % P.size()];
      bool CI = In(Cur), PI = In(Prev);
      if (CI) {
        if (!PI) Out.push_back(Cut(Prev, Cur));
        Out.push_back(Cur);
      } else if (PI) {
        Out.push_back(Cut(Prev, Cur));
      }
    }
    P.swap(Out);
  }
  return P;
}

double Clamp01(double V) { return std::isnan(V) ? 0.0 : std::clamp(V, 0.0, 1.0); }

// The pen's dash pattern in units of its width.
std::vector<double> DashPattern(TPenStyle Style) {
  switch (Style) {
    case TPenStyle::psDash: return {18, 6};
    case TPenStyle::psDot: return {3, 3};
    case TPenStyle::psDashDot: return {9, 6, 3, 6};
    case TPenStyle::psDashDotDot: return {9, 3, 3, 3, 3, 3};
    default: return {};
  }
}

cairo_pattern_t* HatchPattern(TBrushStyle Style, double R, double G, double B, double A) {
  cairo_surface_t* Tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* C = cairo_create(Tile);
  cairo_set_antialias(C, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(C, R, G, B, A);
  auto Row = [&](int Y) { cairo_rectangle(C, 0, Y, 8, 1); };
  auto Col = [&](int X) { cairo_rectangle(C, X, 0, 1, 8); };
  auto Diag = [&](bool Forward) {
    for (int i = 0; i < 8; ++i) cairo_rectangle(C, Forward ? 7 - i : i, i, 1, 1);
  };
  switch (Style) {
    case TBrushStyle::bsHorizontal: Row(7); break;
    case TBrushStyle::bsVertical: Col(7); break;
    case TBrushStyle::bsFDiagonal: Diag(false); break;
    case TBrushStyle::bsBDiagonal: Diag(true); break;
    case TBrushStyle::bsCross: Row(7); Col(7); break;
    default: Diag(false); Diag(true); break;
  }
  cairo_fill(C);
  cairo_destroy(C);
  cairo_pattern_t* P = cairo_pattern_create_for_surface(Tile);
  cairo_surface_destroy(Tile);
  cairo_pattern_set_extend(P, CAIRO_EXTEND_REPEAT);
  cairo_pattern_set_filter(P, CAIRO_FILTER_NEAREST);
  return P;
}

}  // namespace

// ---- state saving ----

struct TCanvas::TSavedState {
  bool HasClip = false;
  TRect Clip;
  std::unique_ptr<TBrush> Brush{TBrush::Create()};
  std::unique_ptr<TPen> Pen{TPen::Create()};
  std::unique_ptr<TFont> Font{TFont::Create()};
  double Opacity = 1;
  bool Antialias = true;
};

struct TCanvas::TTextCache {
  TTextRenderer Renderer;
};

// ---- construction and target ----

TCanvas::TCanvas()
    : FBrush(TBrush::Create()), FPen(TPen::Create()), FFont(TFont::Create()), FText(std::make_unique<TTextCache>()) {
  auto Handler = [this](TObject* Sender) { ObjectChanged(Sender); };
  FBrush->OnChange = Handler;
  FPen->OnChange = Handler;
  FFont->OnChange = Handler;
}

TCanvas::~TCanvas() {
  FText.reset();
  if (FCr) cairo_destroy(FCr);
}

void TCanvas::ObjectChanged(TObject* Sender) {
  if (Sender == FFont.get()) FText->Renderer.FontChanged();
  Changed();
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::SetTarget(cairo_surface_t* Surface) {
  TRect Bounds;
  if (Surface && cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_IMAGE)
    Bounds = Rect(0, 0, cairo_image_surface_get_width(Surface), cairo_image_surface_get_height(Surface));
  SetTarget(Surface, Point(0, 0), Bounds);
}

void TCanvas::SetTarget(cairo_surface_t* Surface, TPoint Origin, const TRect& Bounds) {
  FText->Renderer.Detach();
  if (FCr) cairo_destroy(FCr);
  FCr = nullptr;
  FSurface = nullptr;
  FOrigin = Origin;
  FBounds = TBox::Of(Bounds).Normalized().ToRect();
  if (!Surface) return;
  if (cairo_surface_status(Surface) != CAIRO_STATUS_SUCCESS ||
      cairo_surface_get_type(Surface) != CAIRO_SURFACE_TYPE_IMAGE ||
      cairo_image_surface_get_format(Surface) != CAIRO_FORMAT_ARGB32)
    throw EInvalidOperation("A canvas draws only on a valid ARGB32 image surface");
  FSurface = Surface;
  FCr = cairo_create(Surface);
  cairo_translate(FCr, FOrigin.X, FOrigin.Y);
  cairo_set_antialias(FCr, FAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  ApplyClip();
  FText->Renderer.Attach(FCr, FAntialias);
}

void TCanvas::SetAntialias(bool Value) {
  if (Value == FAntialias) return;
  FAntialias = Value;
  if (FCr) cairo_set_antialias(FCr, FAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  FText->Renderer.SetAntialias(FAntialias);
}

void TCanvas::SetOpacity(double Value) { FOpacity = Clamp01(Value); }

// ---- clip ----

TRect TCanvas::GetClipRect() const {
  if (!FHasClip) return FBounds;
  return FClip;
}

TRect TCanvas::SurfaceClip() const {
  if (!FSurface) return {};
  TBox C = TBox::Of(FBounds);
  if (FHasClip) C = C.Intersect(TBox::Of(FClip));
  C = {C.L + FOrigin.X, C.T + FOrigin.Y, C.R + FOrigin.X, C.B + FOrigin.Y};
  C = C.Intersect({0, 0, cairo_image_surface_get_width(FSurface), cairo_image_surface_get_height(FSurface)});
  if (C.Empty()) return {};
  return C.ToRect();
}

void TCanvas::ApplyClip() {
  if (!FCr) return;
  cairo_reset_clip(FCr);
  TBox C = TBox::Of(FBounds);
  if (FHasClip) C = C.Intersect(TBox::Of(FClip));
  if (C.Empty()) C = {0, 0, 0, 0};
  cairo_rectangle(FCr, S(C.L), S(C.T), S(C.R) - S(C.L), S(C.B) - S(C.T));
  cairo_clip(FCr);
}

void TCanvas::SetClipRect(const TRect& R) {
  Record("SetClipRect", {R.Left, R.Top, R.Right, R.Bottom});
  FHasClip = true;
  FClip = TBox::Of(R).Normalized().ToRect();
  ApplyClip();
}

void TCanvas::IntersectClipRect(const TRect& R) {
  Record("IntersectClipRect", {R.Left, R.Top, R.Right, R.Bottom});
  TBox N = TBox::Of(R).Normalized();
  TBox C = FHasClip ? TBox::Of(FClip) : TBox::Of(FBounds);
  C = C.Intersect(N);
  if (C.Empty()) C = {N.L, N.T, N.L, N.T};
  FHasClip = true;
  FClip = C.ToRect();
  ApplyClip();
}

void TCanvas::RemoveClip() {
  Record("RemoveClip", {});
  FHasClip = false;
  FClip = {};
  ApplyClip();
}

Integer TCanvas::SaveState() {
  auto St = std::make_unique<TSavedState>();
  St->HasClip = FHasClip;
  St->Clip = FClip;
  St->Brush->Assign(FBrush.get());
  St->Pen->Assign(FPen.get());
  St->Font->Assign(FFont.get());
  St->Opacity = FOpacity;
  St->Antialias = FAntialias;
  FSaved.push_back(std::move(St));
  return static_cast<Integer>(FSaved.size());
}

void TCanvas::RestoreState(Integer Level) {
  if (Level < 1 || Level > static_cast<Integer>(FSaved.size())) return;
  TSavedState& St = *FSaved[static_cast<size_t>(Level - 1)];
  FHasClip = St.HasClip;
  FClip = St.Clip;
  ApplyClip();
  FBrush->Assign(St.Brush.get());
  FPen->Assign(St.Pen.get());
  FFont->Assign(St.Font.get());
  FOpacity = St.Opacity;
  SetAntialias(St.Antialias);
  FSaved.resize(static_cast<size_t>(Level - 1));
}

// ---- recording ----

void TCanvas::Record(const char* Name, std::initializer_list<Integer> Args, const String& Text) {
  if (!FRecorder) return;
  TCanvasCall C;
  C.Name = Name;
  C.Args = Args;
  C.Text = Text;
  C.PenColor = FPen->GetColor();
  C.BrushColor = FBrush->GetColor();
  C.BrushStyle = FBrush->GetStyle();
  C.FontColor = FFont->GetColor();
  C.Opacity = FOpacity;
  FRecorder->push_back(std::move(C));
}

// ---- sources ----

bool TCanvas::PenVisible() const {
  return FPen->GetStyle() != TPenStyle::psClear && FPen->GetMode() != TPenMode::pmNop;
}

bool TCanvas::BrushVisible() const {
  return FBrush->GetStyle() != TBrushStyle::bsClear && FPen->GetMode() != TPenMode::pmNop;
}

void TCanvas::SetSourceColor(cairo_t* Cr, TColor Color, double Alpha) {
  TColor C = ColorToDrawRGB(Color);
  cairo_set_source_rgba(Cr, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0, Alpha);
}

void TCanvas::SetBrushSource(cairo_t* Cr) {
  TBrushStyle St = FBrush->GetStyle();
  if (St == TBrushStyle::bsSolid || St == TBrushStyle::bsClear) {
    SetSourceColor(Cr, FBrush->GetColor(), FOpacity);
    return;
  }
  TColor C = ColorToDrawRGB(FBrush->GetColor());
  cairo_pattern_t* P = HatchPattern(St, GetRValue(C) / 255.0, GetGValue(C) / 255.0, GetBValue(C) / 255.0, FOpacity);
  // Hatches line up with the surface, not with the canvas origin.
  cairo_matrix_t M;
  cairo_matrix_init_translate(&M, FOrigin.X, FOrigin.Y);
  cairo_pattern_set_matrix(P, &M);
  cairo_set_source(Cr, P);
  cairo_pattern_destroy(P);
}

void TCanvas::SetPenStroke(cairo_t* Cr) {
  Integer W = std::max<Integer>(1, FPen->GetWidth());
  cairo_set_line_width(Cr, W);
  cairo_set_line_cap(Cr, W > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
  cairo_set_line_join(Cr, W > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
  std::vector<double> D = DashPattern(FPen->GetStyle());
  for (double& V : D) V *= W;
  cairo_set_dash(Cr, D.data(), static_cast<int>(D.size()), 0);
  SetSourceColor(Cr, FPen->GetColor(), FOpacity);
}

// ---- figures ----

void TCanvas::Figure(const std::function<void(cairo_t*)>& Path, bool Fill, bool Stroke, cairo_fill_rule_t Rule) {
  if (!FCr) return;
  Fill = Fill && BrushVisible();
  Stroke = Stroke && PenVisible();
  if (!Fill && !Stroke) return;
  if (FPen->GetMode() != TPenMode::pmCopy) {
    RopMask(Path, Fill, Stroke, Rule);
    return;
  }
  if (Fill) {
    cairo_new_path(FCr);
    Path(FCr);
    if (Stroke) {
      // The fill path is the figure's outer edge; the stroke path is built again inset.
    }
    SetBrushSource(FCr);
    cairo_set_fill_rule(FCr, Rule);
    cairo_fill(FCr);
  }
  (void)Stroke;
}

void TCanvas::RopMask(const std::function<void(cairo_t*)>& Path, bool Fill, bool Stroke, cairo_fill_rule_t Rule) {
  (void)Path;
  (void)Fill;
  (void)Stroke;
  (void)Rule;
}

void TCanvas::ArcPath(cairo_t*, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer, Integer,
                      double) {}

void TCanvas::MoveTo(Integer X, Integer Y) {
  Record("MoveTo", {X, Y});
  FPenPos = {X, Y};
}

void TCanvas::LineTo(Integer X, Integer Y) {
  Record("LineTo", {X, Y});
  FPenPos = {X, Y};
}

void TCanvas::Polyline(const std::vector<TPoint>&) { Record("Polyline", {}); }
void TCanvas::Polygon(const std::vector<TPoint>&) { Record("Polygon", {}); }
void TCanvas::PolyBezier(const std::vector<TPoint>&) { Record("PolyBezier", {}); }

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  Record("Rectangle", {X1, Y1, X2, Y2});
  TBox B = TBox::Of({X1, Y1, X2, Y2}).Normalized();
  Figure([&](cairo_t* C) { cairo_rectangle(C, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T)); }, true, true);
}

void TCanvas::FillRect(const TRect& R) {
  Record("FillRect", {R.Left, R.Top, R.Right, R.Bottom});
  if (!FCr || FBrush->GetStyle() == TBrushStyle::bsClear) return;
  TBox B = TBox::Of(R).Normalized();
  cairo_new_path(FCr);
  cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
  SetBrushSource(FCr);
  cairo_fill(FCr);
}

void TCanvas::FrameRect(const TRect& R) { Record("FrameRect", {R.Left, R.Top, R.Right, R.Bottom}); }
void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  Record("RoundRect", {X1, Y1, X2, Y2, X3, Y3});
}
void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) { Record("Ellipse", {X1, Y1, X2, Y2}); }
void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  Record("Arc", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}
void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  Record("Pie", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}
void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  Record("Chord", {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
}
void TCanvas::DrawFocusRect(const TRect& R) { Record("DrawFocusRect", {R.Left, R.Top, R.Right, R.Bottom}); }

TColor TCanvas::GetPixel(Integer, Integer) { return clNone; }
void TCanvas::SetPixel(Integer X, Integer Y, TColor Color) { Record("SetPixel", {X, Y, Color}); }

// ---- text ----

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) { Record("TextOut", {X, Y}, Text); }
void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text) {
  Record("TextRect", {R.Left, R.Top, R.Right, R.Bottom, X, Y}, Text);
}
Integer TCanvas::DrawText(const String& Text, TRect& R, Cardinal Flags) {
  Record("DrawText", {R.Left, R.Top, R.Right, R.Bottom, static_cast<Integer>(Flags)}, Text);
  return 0;
}
Integer TCanvas::TextWidth(const String& Text) { return TextExtent(Text).cx; }
Integer TCanvas::TextHeight(const String& Text) { return TextExtent(Text).cy; }
TSize TCanvas::TextExtent(const String& Text) { return FText->Renderer.Extent(FFont.get(), Text); }
TRotatedTextExtent TCanvas::RotatedTextExtent(const String& Text, Integer) {
  TRotatedTextExtent E;
  E.Size = TextExtent(Text);
  return E;
}

// ---- images ----

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic, double Opacity) {
  if (!Graphic || Graphic->GetEmpty()) return;
  StretchDraw(Bounds(X, Y, Graphic->GetWidth(), Graphic->GetHeight()), Graphic, Opacity);
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic, double Opacity) {
  Record("StretchDraw", {R.Left, R.Top, R.Right, R.Bottom});
  if (!Graphic || Graphic->GetEmpty()) return;
  Graphic->Draw(this, R, Clamp01(Opacity));
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas*, const TRect&) {
  Record("CopyRect", {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom});
}

void TCanvas::DrawSurface(cairo_surface_t*, const TRect&, double) {}

}  // namespace px
