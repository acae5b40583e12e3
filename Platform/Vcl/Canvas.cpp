/*
 * Draws lines, figures, text and images through cairo onto an ARGB32 image surface, keeping the
 * pen, brush, font, clip and origin that the drawing calls share. Most outline figures build
 * layers, which Figure paints through cairo or, for pen modes other than copy, hands to RopMask to
 * combine pixel by pixel. Crisp figures of one colour may gather in one pending path, so code that
 * touches the context, the clip or the pixels must call Flush first. SetTarget must supply a
 * surface before anything shows; measuring text and moving the pen work without one.
 */
#include "Platform/Vcl/Canvas.h"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <exception>

#include "Platform/Vcl/Picture.h"
#include "Platform/Vcl/TextEngine.h"

namespace px {

PX_IMPLEMENT_CLASS(TCanvas)

double SafeCoord(double V) {
  // std::clamp passes NaN through, so it is caught first; infinities end at the limits.
  if (std::isnan(V)) return 0;
  return std::clamp(V, -CanvasCoordLimit, CanvasCoordLimit);
}

// Clamping comes before the cast because converting a double outside the range of Integer is
// undefined. The cast cuts towards zero.
Integer SafeCoordInt(double V) { return static_cast<Integer>(SafeCoord(V)); }

namespace {

constexpr double Pi = 3.14159265358979323846;

// Integer rectangle with 64-bit edges, so that arithmetic on data rectangles cannot overflow.
struct TBox {
  // Edges follow TRect: right and bottom exclusive.
  Int64 L = 0, T = 0, R = 0, B = 0;
  static TBox Of(const TRect& X) { return {X.Left, X.Top, X.Right, X.Bottom}; }
  bool Empty() const { return R <= L || B <= T; }
  TBox Intersect(const TBox& O) const {
    return {std::max(L, O.L), std::max(T, O.T), std::min(R, O.R), std::min(B, O.B)};
  }
  // Swaps reversed edges, so a rectangle given from its bottom right corner covers the same area:
  // (10, 8, 2, 3) becomes (2, 3, 10, 8).
  TBox Normalized() const { return {std::min(L, R), std::min(T, B), std::max(L, R), std::max(T, B)}; }
  TRect ToRect() const {
    // Saturates instead of wrapping, so an edge pushed past the Integer range stays on its own
    // side.
    auto C = [](Int64 V) { return static_cast<Integer>(std::clamp<Int64>(V, INT32_MIN, INT32_MAX)); };
    return {C(L), C(T), C(R), C(B)};
  }
};

double S(Int64 V) { return SafeCoord(static_cast<double>(V)); }

// Liang-Barsky: clips the segment to the guard box; false when nothing is left.
bool ClipSegment(double& X0, double& Y0, double& X1, double& Y1) {
  const double Lim = CanvasCoordLimit;
  // T0 and T1 bound the part of the segment still visible, as fractions of its length. Each guard
  // edge can only narrow them.
  double T0 = 0, T1 = 1, DX = X1 - X0, DY = Y1 - Y0;
  auto Edge = [&](double P, double Q) {
    // P is 0 for a segment parallel to this edge, which has no crossing: it stays or goes as a
    // whole. Otherwise a negative P means the segment enters at R and a positive one that it
    // leaves there.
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
  // The new start goes into temporaries because the new end is still worked out from the old
  // start. With a limit of L, a segment from x = -2L to 0 enters at T0 = 0.5, so its start moves
  // to -L and its end stays.
  double NX0 = X0 + T0 * DX, NY0 = Y0 + T0 * DY;
  X1 = X0 + T1 * DX;
  Y1 = Y0 + T1 * DY;
  X0 = NX0;
  Y0 = NY0;
  return true;
}

// Sutherland-Hodgman against the guard box, so huge polygons keep their visible shape.
std::vector<std::pair<double, double>> ClipPolygon(const std::vector<TPoint>& Points, double Offset) {
  std::vector<std::pair<double, double>> P;
  P.reserve(Points.size());
  bool Inside = true;
  for (const TPoint& Q : Points) {
    double X = Q.X + Offset, Y = Q.Y + Offset;
    // One point outside is enough to need clipping. Polygons wholly inside return their points
    // unchanged and skip the four passes.
    if (std::fabs(X) > CanvasCoordLimit || std::fabs(Y) > CanvasCoordLimit) Inside = false;
    P.emplace_back(X, Y);
  }
  if (Inside) return P;
  const double Lim = CanvasCoordLimit;
  // Clips against one side at a time, feeding the result to the next side. A polygon wholly beyond
  // a side becomes empty and ends the loop.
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
        // Cut is called just for pairs with one point inside and one outside, so the two
        // coordinates differ and the division is by a non-zero number.
        double T = (Edge - A.first) / (B.first - A.first);
        return std::make_pair(Edge, A.second + T * (B.second - A.second));
      }
      double T = (Edge - A.second) / (B.second - A.second);
      return std::make_pair(A.first + T * (B.first - A.first), Edge);
    };
    std::vector<std::pair<double, double>> Out;
    for (size_t i = 0; i < P.size(); ++i) {
      const auto& Cur = P[i];
      // The point before the first is the last, which takes in the closing edge.
      const auto& Prev = P[(i + P.size() - 1) % P.size()];
      bool CI = In(Cur), PI = In(Prev);
      // Entering adds the crossing and then the point, leaving adds the crossing alone, and
      // staying outside adds nothing. This order keeps the outline running the same way round.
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

// NaN becomes 0, so an undefined opacity draws nothing.
double Clamp01(double V) { return std::isnan(V) ? 0.0 : std::clamp(V, 0.0, 1.0); }

// The pen's dash pattern in units of its width.
int DashPattern(TPenStyle Style, const double*& Pattern) {
  // Lengths alternate between ink and gap. SetPenStroke copies them into an array of six, so a
  // longer pattern needs that array enlarged.
  static const double Dash[] = {18, 6}, Dot[] = {3, 3}, DashDot[] = {9, 6, 3, 6}, DashDotDot[] = {9, 3, 3, 3, 3, 3};
  switch (Style) {
    case TPenStyle::psDash: Pattern = Dash; return 2;
    case TPenStyle::psDot: Pattern = Dot; return 2;
    case TPenStyle::psDashDot: Pattern = DashDot; return 4;
    case TPenStyle::psDashDotDot: Pattern = DashDotDot; return 6;
    // A count of 0 makes cairo draw an unbroken line, which serves the solid styles.
    default: Pattern = nullptr; return 0;
  }
}

// Draws one 8 x 8 tile and repeats it. The caller owns the returned pattern and must destroy it.
cairo_pattern_t* HatchPattern(TBrushStyle Style, double R, double G, double B, double A) {
  cairo_surface_t* Tile = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 8, 8);
  cairo_t* C = cairo_create(Tile);
  cairo_set_antialias(C, CAIRO_ANTIALIAS_NONE);
  cairo_set_source_rgba(C, R, G, B, A);
  auto Row = [&](int Y) { cairo_rectangle(C, 0, Y, 8, 1); };
  auto Col = [&](int X) { cairo_rectangle(C, X, 0, 1, 8); };
  auto Diag = [&](bool Forward) {
    // Forward runs from the top right to the bottom left: row 0 sets column 7 and row 7 sets
    // column 0. The other way sets column i in row i.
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
  // The strokes of a tile are filled as one path, so where a row and a column cross a translucent
  // colour is laid down once.
  cairo_fill(C);
  cairo_destroy(C);
  // The pattern holds its own reference to the tile, so the tile can be released here.
  cairo_pattern_t* P = cairo_pattern_create_for_surface(Tile);
  cairo_surface_destroy(Tile);
  cairo_pattern_set_extend(P, CAIRO_EXTEND_REPEAT);
  // Nearest keeps the tile's pixels sharp instead of blending neighbours.
  cairo_pattern_set_filter(P, CAIRO_FILTER_NEAREST);
  return P;
}

}  // namespace

// ---- state saving ----

struct TCanvas::TSavedState {
  bool HasClip = false;
  TRect Clip;
  // The state owns copies of the tools, so later changes to the canvas's pen, brush or font leave
  // the saved values alone.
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
  // One handler serves the three tools and ObjectChanged tells them apart by sender. It captures
  // this, so it must not outlive the canvas.
  auto Handler = [this](TObject* Sender) { ObjectChanged(Sender); };
  FBrush->OnChange = Handler;
  FPen->OnChange = Handler;
  FFont->OnChange = Handler;
}

TCanvas::~TCanvas() {
  // The order matters: the pending path needs the context to be drawn, the text renderer is
  // attached to that context, and the context draws on the surface.
  Flush();
  FText.reset();
  if (FCr) cairo_destroy(FCr);
  if (FOwnSurface) cairo_surface_destroy(FOwnSurface);
}

void TCanvas::CreateSurface(Integer Width, Integer Height) {
  // Sizes are held to 1..32767, so a request for 0 x 50000 gives 1 x 32767. The error message
  // below names the size that was asked for.
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, std::clamp<Integer>(Width, 1, 32767),
                                                  std::clamp<Integer>(Height, 1, 32767));
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    throw EOutOfResources("Cannot allocate a canvas surface of " + std::to_string(Width) + " x " +
                          std::to_string(Height));
  }
  cairo_t* C = cairo_create(S);
  // A new ARGB32 surface is transparent black; painting it makes the canvas start opaque white. A
  // separate context is used because FCr still belongs to the old target.
  cairo_set_source_rgb(C, 1, 1, 1);
  cairo_paint(C);
  cairo_destroy(C);
  // SetTarget releases the surface owned so far and clears FOwnSurface, so the new one is recorded
  // as owned just after it.
  SetTarget(S);
  FOwnSurface = S;
}

void TCanvas::ObjectChanged(TObject* Sender) {
  // Pens and brushes need nothing here because their values are compared or read again when a
  // figure is drawn. The font is the one whose derived data the renderer must drop.
  if (Sender == FFont.get()) FText->Renderer.FontChanged();
}

void TCanvas::Changed() {
  if (OnChange) OnChange(this);
}

void TCanvas::SetTarget(cairo_surface_t* Surface) {
  TRect Bounds;
  // Other kinds of surface have no image size to ask for. They keep empty bounds and are refused
  // by the overload called below.
  if (Surface && cairo_surface_get_type(Surface) == CAIRO_SURFACE_TYPE_IMAGE)
    Bounds = Rect(0, 0, cairo_image_surface_get_width(Surface), cairo_image_surface_get_height(Surface));
  SetTarget(Surface, Point(0, 0), Bounds);
}

void TCanvas::SetTarget(cairo_surface_t* Surface, TPoint Origin, const TRect& Bounds) {
  // Checked before anything changes, so a refused surface leaves the canvas on its old target.
  // Direct pixel access elsewhere relies on the 32-bit format.
  if (Surface && (cairo_surface_status(Surface) != CAIRO_STATUS_SUCCESS ||
                  cairo_surface_get_type(Surface) != CAIRO_SURFACE_TYPE_IMAGE ||
                  cairo_image_surface_get_format(Surface) != CAIRO_FORMAT_ARGB32))
    throw EInvalidOperation("A canvas draws only on a valid ARGB32 image surface");
  // The pending path was built for the old origin and clip, so it is painted before either
  // changes.
  Flush();
  FOrigin = Origin;
  FBounds = TBox::Of(Bounds).Normalized().ToRect();
  if (Surface && Surface == FSurface && FCr) {
    // Same surface, another place on it (a control painted again): keep the context and text.
    cairo_identity_matrix(FCr);
    // The translation must be in place before ApplyClip, which gives cairo its clip in canvas
    // coordinates. The identity matrix set above keeps the old origin from adding to the new one.
    PlaceOrigin();
    ApplyClip();
    return;
  }
  // The renderer lets go of the context before the context is destroyed.
  FText->Renderer.Detach();
  if (FCr) cairo_destroy(FCr);
  FCr = nullptr;
  FSurface = nullptr;
  if (FOwnSurface) cairo_surface_destroy(FOwnSurface);
  FOwnSurface = nullptr;
  // A null surface leaves the canvas without a target, and later drawing calls do nothing visible.
  if (!Surface) return;
  FSurface = Surface;
  FCr = cairo_create(Surface);
  // A new context starts with cairo's own colour and line settings, so the remembered ones no
  // longer describe it and would wrongly suppress the first calls.
  FSourceSet = FLineSet = false;
  PlaceOrigin();
  cairo_set_antialias(FCr, FAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  ApplyClip();
  FText->Renderer.Attach(FCr, FAntialias);
}

void TCanvas::PlaceOrigin() {
  // A translation by nothing is left out: cairo then maps no point a figure adds.
  if (FOrigin.X != 0 || FOrigin.Y != 0) cairo_translate(FCr, FOrigin.X, FOrigin.Y);
}

void TCanvas::SetAntialias(bool Value) {
  if (Value == FAntialias) return;
  Flush();  // the pending path is drawn with the setting it was made under
  FAntialias = Value;
  if (FCr) cairo_set_antialias(FCr, FAntialias ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  FText->Renderer.SetAntialias(FAntialias);
}

// Needs no Flush: a batch is gathered only at opacity 1 and its colour is already set on the
// context.
void TCanvas::SetOpacity(double Value) { FOpacity = Clamp01(Value); }

// ---- clip ----

TRect TCanvas::GetClipRect() const {
  // Given in canvas coordinates. A clip set by SetClipRect is returned as it was given, apart from
  // reversed edges, even where it reaches beyond the bounds.
  if (!FHasClip) return FBounds;
  return FClip;
}

// The area that may be painted, in surface pixels; code that writes pixels directly has to keep to
// it because cairo's clip does not act there. With bounds (0, 0, 100, 50), clip (10, 10, 200, 20),
// origin (5, 5) and a 100 x 100 surface the steps give (10, 10, 100, 20), then (15, 15, 105, 25),
// then (15, 15, 100, 25).
TRect TCanvas::SurfaceClip() const {
  if (!FSurface) return {};
  TBox C = TBox::Of(FBounds);
  if (FHasClip) C = C.Intersect(TBox::Of(FClip));
  C = {C.L + FOrigin.X, C.T + FOrigin.Y, C.R + FOrigin.X, C.B + FOrigin.Y};
  C = C.Intersect({0, 0, cairo_image_surface_get_width(FSurface), cairo_image_surface_get_height(FSurface)});
  if (C.Empty()) return {};
  return C.ToRect();
}

TRect TCanvas::GetDrawableRect() const {
  TRect C = SurfaceClip();
  if (C.IsEmpty()) return {};
  // Back to canvas coordinates: the result (15, 15, 100, 25) with origin (5, 5) is reported as
  // (10, 10, 95, 20).
  return OffsetRect(C, -FOrigin.X, -FOrigin.Y);
}

void TCanvas::ApplyClip() {
  if (!FCr) return;
  // The pending path must be painted under the clip it was drawn with.
  Flush();
  // Cairo can only narrow a clip, so the old one is dropped and the whole clip is built again.
  cairo_reset_clip(FCr);
  TBox C = TBox::Of(FBounds);
  if (FHasClip) C = C.Intersect(TBox::Of(FClip));
  // Without this, inverted edges would reach cairo as a rectangle with negative sides, which still
  // encloses an area, and drawing would show where nothing should.
  if (C.Empty()) C = {0, 0, 0, 0};
  // A clip that takes in the whole surface is left out: cairo draws faster without one.
  if (C.L + FOrigin.X <= 0 && C.T + FOrigin.Y <= 0 && C.R + FOrigin.X >= cairo_image_surface_get_width(FSurface) &&
      C.B + FOrigin.Y >= cairo_image_surface_get_height(FSurface))
    return;
  cairo_rectangle(FCr, S(C.L), S(C.T), S(C.R) - S(C.L), S(C.B) - S(C.T));
  cairo_clip(FCr);
}

void TCanvas::SetClipRect(const TRect& R) {
  Record("SetClipRect", {R.Left, R.Top, R.Right, R.Bottom});
  FHasClip = true;
  // Replaces the former clip. The bounds are not applied to the stored value; ApplyClip and
  // SurfaceClip do that when they use it.
  FClip = TBox::Of(R).Normalized().ToRect();
  ApplyClip();
}

void TCanvas::IntersectClipRect(const TRect& R) {
  Record("IntersectClipRect", {R.Left, R.Top, R.Right, R.Bottom});
  TBox N = TBox::Of(R).Normalized();
  TBox C = FHasClip ? TBox::Of(FClip) : TBox::Of(FBounds);
  C = C.Intersect(N);
  // Without overlap the clip becomes an empty one at the corner of N. Clip (0, 0, 50, 50) with
  // (60, 60, 80, 80) would otherwise store (60, 60, 50, 50), which turns into a real area when
  // given back to SetClipRect and normalized.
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

// Returns the depth of the stack, 1 for the first state, which is the level to give RestoreState.
// The target, the origin and the pen position are not part of the state.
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
  // An unknown level is ignored, so restoring the same level twice in a row does nothing the
  // second time.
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
  // Drops this level and those saved after it: with three states saved, restoring level 1 empties
  // the stack. It comes last because St refers into the entry being removed.
  FSaved.resize(static_cast<size_t>(Level - 1));
}

// ---- recording ----

void TCanvas::RecordCall(const char* Name, std::initializer_list<Integer> Args, const String& Text) {
  // The colours and opacity are copied at the time of the call, so later changes to the tools do
  // not alter the record.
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

TCanvas::TDrawGuard TCanvas::Draws(const char* Name, std::initializer_list<Integer> Args, const String& Text) {
  // Paints the gathered figures first, so that this one lands on top of them. The caller keeps the
  // returned guard in a local until its figure is finished.
  Flush();
  Record(Name, Args, Text);
  return TDrawGuard(this);
}

// ---- batching ----

void TCanvas::EndBatch() {
  // Batches nest: closing an inner one takes the depth from 2 to 1 and paints nothing, closing the
  // outer one paints. An unmatched call is ignored.
  if (FBatchDepth > 0 && --FBatchDepth == 0) Flush();
}

void TCanvas::Flush() const {
  // The path is painted with the colour, width and fill rule already on the context, so these must
  // not change while a path is pending.
  if (FBatchOp == TBatchOp::None) return;
  const TBatchOp Op = FBatchOp;
  FBatchOp = TBatchOp::None;
  if (Op == TBatchOp::Fill)
    cairo_fill(FCr);
  else
    cairo_stroke(FCr);
}

bool TCanvas::StartBatch(bool Stroke, TColor Color, bool Crisp) {
  // Drawn together, two figures give other pixels where both cover a pixel partly (antialiased
  // edges add up apart, not together), where an edge runs through pixel centres (without
  // antialiasing the one path decides such pixels otherwise) or where the colour shows through.
  const bool May = FBatchDepth > 0 && FCr && FOpacity == 1 && FPen->GetMode() == TPenMode::pmCopy && Crisp;
  const TBatchOp Op = Stroke ? TBatchOp::Stroke : TBatchOp::Fill;
  const Integer W = Stroke ? PenWidth() : 0;
  // True tells the caller to add its path to the one already open. Two red rectangles and a blue
  // one in a batch give one open path for the first two; the third paints it and opens another.
  if (May && FBatchOp == Op && FBatchWidth == W && FBatchColor == Color) return true;
  Flush();
  // Tested after the Flush, so a figure that cannot join still finds the earlier ones painted
  // beneath it.
  if (!May) return false;
  cairo_new_path(FCr);
  if (Stroke) {
    SetPenStroke(FCr);
  } else {
    SetSourceColor(FCr, Color, FOpacity);
    // Every figure that joins runs one way round (clockwise on the screen), so overlaps stay filled.
    cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
  }
  FBatchOp = Op;
  FBatchColor = Color;
  FBatchWidth = W;
  return true;
}

void TCanvas::DrawnUnlessUnwinding() {
  // A figure abandoned by an exception reports no change. The same holds for drawing done by a
  // destructor while an exception unwinds.
  if (std::uncaught_exceptions() == 0) Changed();
}

// ---- sources ----

void TCanvas::SetSourceColor(cairo_t* Cr, TColor Color, double Alpha) {
  TColor C = ColorToDrawRGB(Color);
  // The colour is remembered for the canvas's own context alone; mask contexts are set each time.
  // Code that gives FCr another lasting source, or restores an older one after a call here, must
  // clear FSourceSet, or the next figure may keep the wrong colour.
  if (Cr == FCr) {
    if (FSourceSet && FSourceColor == C && FSourceAlpha == Alpha) return;
    FSourceSet = true;
    FSourceColor = C;
    FSourceAlpha = Alpha;
  }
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
  // The matrix leads from canvas to tile. With origin (5, 0), canvas column 3 reads tile position
  // 8, which repeats as 0, just as surface column 8 does for a canvas placed at the origin.
  cairo_matrix_init_translate(&M, FOrigin.X, FOrigin.Y);
  cairo_pattern_set_matrix(P, &M);
  cairo_set_source(Cr, P);
  // The context keeps its own reference to the pattern.
  cairo_pattern_destroy(P);
  if (Cr == FCr) FSourceSet = false;
}

void TCanvas::SetPenStroke(cairo_t* Cr) {
  const Integer W = PenWidth();
  const TPenStyle St = FPen->GetStyle();
  // Line settings are sent to FCr only when the width or style differs from the last ones. Another
  // context knows nothing of them and gets the full set.
  if (Cr != FCr || !FLineSet || FLineWidth != W || FLineStyle != St) {
    cairo_set_line_width(Cr, W);
    // One-pixel lines get flat ends, because a round cap would colour part of the pixel beyond the
    // end.
    cairo_set_line_cap(Cr, W > 1 ? CAIRO_LINE_CAP_ROUND : CAIRO_LINE_CAP_BUTT);
    cairo_set_line_join(Cr, W > 1 ? CAIRO_LINE_JOIN_ROUND : CAIRO_LINE_JOIN_MITER);
    cairo_set_miter_limit(Cr, 2);  // square corners stay square; sharp zigzags get no spikes
    const double* Pattern;
    int N = DashPattern(St, Pattern);
    double D[6];
    // Patterns scale with the pen: a dotted pen 2 wide gets 6 of ink and 6 of gap.
    for (int i = 0; i < N; ++i) D[i] = Pattern[i] * W;
    cairo_set_dash(Cr, D, N, 0);
    if (Cr == FCr) {
      FLineSet = true;
      FLineWidth = W;
      FLineStyle = St;
    }
  }
  SetSourceColor(Cr, FPen->GetColor(), FOpacity);
}

// ---- figures ----

enum class TLayerKind { BrushFill, PenStroke, PenFill };

// One coat of a figure, painted in array order, so the brush goes below the pen. RopMask runs Path
// twice and on two contexts, so Path may do nothing but add to the current path of the context it
// is given.
struct TCanvas::TLayer {
  TLayerKind Kind;
  std::function<void(cairo_t*)> Path;
  // Used for BrushFill; pen shapes filled as PenFill take the non-zero rule whatever stands here.
  cairo_fill_rule_t Rule = CAIRO_FILL_RULE_EVEN_ODD;
  // One simple figure whose edges all lie on pixel boundaries, so it may join a batch.
  bool Crisp = false;
};

namespace {

// An odd width is centred on pixel centres: a pen of 1 at x = 10 runs along 10.5 and covers 10 to
// 11. A pen of 2 runs along 10 and covers 9 to 11.
double PenOffset(Integer Width) { return (Width % 2) ? 0.5 : 0.0; }

// Adds one pen segment, end pixel left out. Thin: a parallelogram one pixel thick along the
// minor axis (filled with the non-zero rule, it gives exactly one pixel per major-axis step);
// otherwise a stroke subpath.
void AddSegment(cairo_t* C, double X0, double Y0, double X1, double Y1, bool Thin, Integer Width) {
  double DX = X1 - X0, DY = Y1 - Y0;
  double M = std::max(std::fabs(DX), std::fabs(DY));
  // A segment of no length has no pixel to give once its end is left out, and M divides below.
  if (M == 0) return;
  // Along an axis the steps are the signs, as the quotients give them, without dividing.
  const auto Sign = [](double V) { return V > 0 ? 1.0 : V < 0 ? -1.0 : 0.0; };
  const bool Axis = DX == 0 || DY == 0;
  double UX = Axis ? Sign(DX) : DX / M, UY = Axis ? Sign(DY) : DY / M;
  double O = PenOffset(Width);
  double SX = X0 + O, SY = Y0 + O, EX = X1 + O, EY = Y1 + O;
  if (Width <= 1) {
    // Both ends move back half a step, so whole pixels are covered. From (0, 0) to (5, 0) the line
    // runs from x = 0 to 5 at y = 0.5: pixels 0 to 4, without the end pixel 5.
    SX -= UX * 0.5;
    SY -= UY * 0.5;
    EX -= UX * 0.5;
    EY -= UY * 0.5;
  }
  // Segments well inside the guard box skip the clipping arithmetic, which is the usual case.
  constexpr double Near = CanvasCoordLimit / 2;
  const bool Inside = std::fabs(SX) < Near && std::fabs(SY) < Near && std::fabs(EX) < Near && std::fabs(EY) < Near;
  if (!Inside && !ClipSegment(SX, SY, EX, EY)) return;
  if (!Thin) {
    cairo_move_to(C, SX, SY);
    cairo_line_to(C, EX, EY);
    return;
  }
  // Half a pixel to either side across the minor axis: the line from (0, 0) to (5, 0) becomes the
  // box from (0, 0) to (5, 1).
  double OX = 0, OY = 0;
  if (std::fabs(DX) >= std::fabs(DY))
    OY = 0.5;
  else
    OX = 0.5;
  // Same orientation for every parallelogram, so that overlaps add up under the non-zero rule.
  double Cross = (EX - SX) * OY - (EY - SY) * OX;
  if (Cross < 0) {
    OX = -OX;
    OY = -OY;
  }
  cairo_move_to(C, SX - OX, SY - OY);
  cairo_line_to(C, EX - OX, EY - OY);
  cairo_line_to(C, EX + OX, EY + OY);
  cairo_line_to(C, SX + OX, SY + OY);
  cairo_close_path(C);
}

void EllipsePath(cairo_t* C, double CX, double CY, double RX, double RY) {
  // Scaling by zero would put the cairo context into an error state that stops later drawing.
  if (RX <= 0 || RY <= 0) return;
  cairo_save(C);
  cairo_translate(C, CX, CY);
  cairo_scale(C, RX, RY);
  cairo_new_sub_path(C);
  cairo_arc(C, 0, 0, 1, 0, 2 * Pi);
  cairo_close_path(C);
  // The scale is undone before the caller strokes, so the pen keeps an even thickness around the
  // curve.
  cairo_restore(C);
}

void RoundRectPath(cairo_t* C, double L, double T, double R, double B, double RX, double RY) {
  if (R <= L || B <= T) return;
  // Radii are held to half the side so that opposite corners do not cross: a box 10 wide with RX 8
  // uses 5.
  RX = std::min(RX, (R - L) / 2);
  RY = std::min(RY, (B - T) / 2);
  // Also reached with negative radii, which RoundRect passes when its pen inset is larger than the
  // corner.
  if (RX <= 0 || RY <= 0) {
    cairo_rectangle(C, L, T, R - L, B - T);
    return;
  }
  auto Corner = [&](double X, double Y, double A0, double A1) {
    cairo_save(C);
    cairo_translate(C, X, Y);
    cairo_scale(C, RX, RY);
    cairo_arc(C, 0, 0, 1, A0, A1);
    cairo_restore(C);
  };
  // The corners follow clockwise from the top right. Cairo joins the current point to the start of
  // the next arc by a line, which supplies the straight sides.
  cairo_new_sub_path(C);
  Corner(R - RX, T + RY, -Pi / 2, 0);
  Corner(R - RX, B - RY, 0, Pi / 2);
  Corner(L + RX, B - RY, Pi / 2, Pi);
  Corner(L + RX, T + RY, Pi, 3 * Pi / 2);
  cairo_close_path(C);
}

struct TEllipseBox {
  double CX, CY, RX, RY;
};

TEllipseBox EllipseOf(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  // Takes corners in either order: (0, 0, 10, 6) and (10, 6, 0, 0) both give centre (5, 3) and
  // radii 5 and 3.
  TBox B = TBox::Of({X1, Y1, X2, Y2}).Normalized();
  double L = S(B.L), T = S(B.T), R = S(B.R), Bo = S(B.B);
  return {(L + R) / 2, (T + Bo) / 2, (R - L) / 2, (Bo - T) / 2};
}

}  // namespace

void TCanvas::Figure(const TLayer* Layers, size_t Count) {
  if (!FCr) return;
  TPenMode Mode = FPen->GetMode();
  if (Mode == TPenMode::pmNop) return;
  if (Mode != TPenMode::pmCopy) {
    // RopMask reads and rewrites the surface's pixels, so the gathered figures must be on it
    // first.
    Flush();
    RopMask(Layers, Count);
    return;
  }
  for (size_t i = 0; i < Count; ++i) {
    const TLayer& L = Layers[i];
    if (L.Kind == TLayerKind::BrushFill ? !BrushVisible() : !PenVisible()) continue;
    // JoinBatch runs only for a crisp layer, and for a fill only with a solid brush, since a batch
    // holds one plain colour. When it returns true the path is added and left for Flush to paint.
    const bool Joins = L.Crisp && (L.Kind == TLayerKind::BrushFill
                                       ? FBrush->GetStyle() == TBrushStyle::bsSolid &&
                                             JoinBatch(false, FBrush->GetColor(), true)
                                       : JoinBatch(L.Kind == TLayerKind::PenStroke, FPen->GetColor(), true));
    if (Joins) {
      L.Path(FCr);
      continue;
    }
    // cairo_new_path would throw the gathered figures away. It is also needed inside the loop,
    // because the layer before this one may have joined a batch.
    Flush();
    cairo_new_path(FCr);
    L.Path(FCr);
    switch (L.Kind) {
      case TLayerKind::BrushFill:
        SetBrushSource(FCr);
        cairo_set_fill_rule(FCr, L.Rule);
        cairo_fill(FCr);
        break;
      case TLayerKind::PenStroke:
        SetPenStroke(FCr);
        cairo_stroke(FCr);
        break;
      case TLayerKind::PenFill:
        SetSourceColor(FCr, FPen->GetColor(), FOpacity);
        cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
        cairo_fill(FCr);
        break;
    }
  }
}

// Paints a figure in a pen mode that depends on the pixel beneath. The first loop measures the
// layers, the second notes for each pixel the topmost layer that covers it, and the last combines
// each covered pixel once. Painting layer after layer would apply the mode twice where the outline
// lies on the fill, and an inverting mode would cancel itself there.
void TCanvas::RopMask(const TLayer* Layers, size_t Count) {
  TBox Clip = TBox::Of(SurfaceClip());
  if (Clip.Empty()) return;
  // The figure's device bounding box, limited to the clip.
  double X0 = INFINITY, Y0 = INFINITY, X1 = -INFINITY, Y1 = -INFINITY;
  std::vector<const TLayer*> Active;
  for (size_t i = 0; i < Count; ++i) {
    const TLayer& L = Layers[i];
    if (L.Kind == TLayerKind::BrushFill ? !BrushVisible() : !PenVisible()) continue;
    Active.push_back(&L);
    cairo_new_path(FCr);
    L.Path(FCr);
    double A, B, C, D;
    if (L.Kind == TLayerKind::PenStroke) {
      SetPenStroke(FCr);
      cairo_stroke_extents(FCr, &A, &B, &C, &D);
    } else {
      cairo_fill_extents(FCr, &A, &B, &C, &D);
    }
    cairo_new_path(FCr);
    if (C <= A || D <= B) continue;
    // The extents come in canvas coordinates, while the clip and the pixels count from the corner
    // of the surface.
    cairo_user_to_device(FCr, &A, &B);
    cairo_user_to_device(FCr, &C, &D);
    X0 = std::min(X0, A);
    Y0 = std::min(Y0, B);
    X1 = std::max(X1, C);
    Y1 = std::max(Y1, D);
  }
  // The negated comparisons also hold when no layer had an extent and the infinities are still in
  // place.
  if (Active.empty() || !(X1 > X0) || !(Y1 > Y0)) return;
  // SafeCoord keeps the casts within range, and the extra pixel on each side leaves room for
  // rounding at the edges.
  TBox Box{static_cast<Int64>(std::floor(SafeCoord(X0))) - 1, static_cast<Int64>(std::floor(SafeCoord(Y0))) - 1,
           static_cast<Int64>(std::ceil(SafeCoord(X1))) + 1, static_cast<Int64>(std::ceil(SafeCoord(Y1))) + 1};
  Box = Box.Intersect(Clip);
  if (Box.Empty()) return;
  const int W = static_cast<int>(Box.R - Box.L), H = static_cast<int>(Box.B - Box.T);
  cairo_surface_t* Mask = cairo_image_surface_create(CAIRO_FORMAT_A8, W, H);
  if (cairo_surface_status(Mask) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(Mask);
    throw EOutOfResources("Cannot allocate the drawing mask");
  }
  // Marks a pixel that no layer covers, so layer indexes must stay below 255; the figures here use
  // at most two.
  constexpr Byte None = 0xFF;
  std::vector<Byte> Owner(static_cast<size_t>(W) * static_cast<size_t>(H), None);
  for (size_t li = 0; li < Active.size(); ++li) {
    const TLayer& L = *Active[li];
    cairo_t* M = cairo_create(Mask);
    // The mask is shared by the layers and wiped for each, or the pixels of the fill would count
    // as the outline's too.
    cairo_set_operator(M, CAIRO_OPERATOR_CLEAR);
    cairo_paint(M);
    cairo_set_operator(M, CAIRO_OPERATOR_OVER);
    // Moves canvas coordinates to the corner of the mask: with origin 5 and Box.L 15, canvas
    // column 10 lands in mask column 0.
    cairo_translate(M, static_cast<double>(FOrigin.X - Box.L), static_cast<double>(FOrigin.Y - Box.T));
    // Without antialiasing a pixel is either covered or not, which a mode that combines whole
    // pixels needs.
    cairo_set_antialias(M, CAIRO_ANTIALIAS_NONE);
    L.Path(M);
    if (L.Kind == TLayerKind::PenStroke) {
      SetPenStroke(M);
      cairo_set_source_rgba(M, 0, 0, 0, 1);
      cairo_stroke(M);
    } else {
      cairo_set_source_rgba(M, 0, 0, 0, 1);
      cairo_set_fill_rule(M, L.Kind == TLayerKind::PenFill ? CAIRO_FILL_RULE_WINDING : L.Rule);
      cairo_fill(M);
    }
    cairo_destroy(M);
    // Drawing must be finished before the bytes are read. In the loop below a later layer
    // overwrites an earlier one, so the pen wins over the brush.
    cairo_surface_flush(Mask);
    const Byte* Data = cairo_image_surface_get_data(Mask);
    const int Stride = cairo_image_surface_get_stride(Mask);
    for (int y = 0; y < H; ++y)
      for (int x = 0; x < W; ++x)
        if (Data[y * Stride + x] >= 128) Owner[static_cast<size_t>(y) * W + x] = static_cast<Byte>(li);
  }
  cairo_surface_destroy(Mask);

  // Pixels are 0xAARRGGBB; colours 0x00BBGGRR.
  auto Device = [](TColor C) {
    C = ColorToDrawRGB(C);
    return (static_cast<Cardinal>(GetRValue(C)) << 16) | (static_cast<Cardinal>(GetGValue(C)) << 8) | GetBValue(C);
  };
  const Cardinal PenRGB = Device(FPen->GetColor()), BrushRGB = Device(FBrush->GetColor());
  const TPenMode Mode = FPen->GetMode();
  // Cairo must finish its own drawing before the pixels are changed directly, and must be told
  // afterwards which part changed.
  cairo_surface_flush(FSurface);
  Byte* Data = cairo_image_surface_get_data(FSurface);
  const int Stride = cairo_image_surface_get_stride(FSurface);
  for (int y = 0; y < H; ++y) {
    auto* Row = reinterpret_cast<uint32_t*>(Data + (Box.T + y) * Stride) + Box.L;
    for (int x = 0; x < W; ++x) {
      Byte O = Owner[static_cast<size_t>(y) * W + x];
      if (O == None) continue;
      Cardinal P = Active[O]->Kind == TLayerKind::BrushFill ? BrushRGB : PenRGB;
      uint32_t& Px = Row[x];
      Px = (Px & 0xFF000000u) | ApplyPenMode(Mode, P, Px);
    }
  }
  cairo_surface_mark_dirty_rectangle(FSurface, static_cast<int>(Box.L), static_cast<int>(Box.T), W, H);
}

void TCanvas::LineTo(Integer X, Integer Y) {
  auto Done = Joins("LineTo", {X, Y});
  // The pen moves even when nothing can be drawn, so a later LineTo starts at the right place. As
  // segments leave out their end pixel, the corner pixel of two joined lines belongs to the second
  // alone and is not combined twice.
  TPoint From = FPenPos;
  FPenPos = {X, Y};
  if (!FCr || !PenVisible()) return;
  const Integer W = PenWidth();
  const bool Solid = FPen->GetStyle() == TPenStyle::psSolid || FPen->GetStyle() == TPenStyle::psInsideFrame;
  if (FPen->GetMode() == TPenMode::pmCopy) {
    // The hot path: no layer objects.
    const bool Thin = W == 1 && Solid && !FAntialias;
    // A one-pixel line along an axis covers whole pixels.
    if (Solid && JoinBatch(!Thin, FPen->GetColor(), W == 1 && (From.X == X || From.Y == Y))) {
      AddSegment(FCr, From.X, From.Y, X, Y, Thin, W);
      return;
    }
    // Reached when the line could not join: a pending path of other figures would otherwise be
    // lost.
    Flush();
    cairo_new_path(FCr);
    AddSegment(FCr, From.X, From.Y, X, Y, Thin, W);
    if (Thin) {
      SetSourceColor(FCr, FPen->GetColor(), FOpacity);
      cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_WINDING);
      cairo_fill(FCr);
    } else {
      SetPenStroke(FCr);
      cairo_stroke(FCr);
    }
    return;
  }
  Flush();
  // The other pen modes go through the mask, as a polyline of two points.
  PenLines({From, FPenPos}, false);
}

// Pen lines through Points (each segment without its end pixel), one figure.
void TCanvas::PenLines(const std::vector<TPoint>& Points, bool Closed) {
  if (!FCr || !PenVisible() || Points.size() < 2) return;
  const Integer W = PenWidth();
  const bool Solid = FPen->GetStyle() == TPenStyle::psSolid || FPen->GetStyle() == TPenStyle::psInsideFrame;
  const bool Rop = FPen->GetMode() != TPenMode::pmCopy;
  // RopMask draws without antialiasing whatever the canvas is set to, so one-pixel lines take the
  // exact parallelograms there as well.
  const bool Thin = W == 1 && Solid && (!FAntialias || Rop);
  const size_t N = Points.size();
  auto Segments = [&, Thin, W](cairo_t* C) {
    // Four open points give three segments; closed, a fourth runs from the last point back to the
    // first.
    for (size_t i = 0; i + 1 < N + (Closed ? 1 : 0); ++i) {
      const TPoint& A = Points[i];
      const TPoint& B = Points[(i + 1) % N];
      AddSegment(C, A.X, A.Y, B.X, B.Y, Thin, W);
    }
  };
  TLayer L{Thin ? TLayerKind::PenFill : TLayerKind::PenStroke, Segments};
  // Points far out keep the separate segments, which AddSegment clips one by one; the joined path
  // below does no clipping.
  bool InGuard = std::all_of(Points.begin(), Points.end(), [](const TPoint& P) {
    return std::abs(static_cast<double>(P.X)) < CanvasCoordLimit / 2 && std::abs(static_cast<double>(P.Y)) < CanvasCoordLimit / 2;
  });
  if (!Thin && InGuard) {
    // A joined path: corners are mitred or rounded instead of overlapping caps.
    L.Path = [&, W, Closed](cairo_t* C) {
      const double O = PenOffset(W);
      std::vector<TPoint> P;
      P.reserve(N);
      for (const TPoint& Q : Points)
        if (P.empty() || !(Q == P.back())) P.push_back(Q);
      // A closed figure whose last point repeats the first drops the repeat, as cairo_close_path
      // draws that side. Neighbouring repeats are dropped above because Step would divide by zero
      // on them.
      if (Closed && P.size() > 1 && P.front() == P.back()) P.pop_back();
      if (P.size() < 2) return;
      auto Step = [](const TPoint& A, const TPoint& B, double& UX, double& UY) {
        double DX = static_cast<double>(B.X) - A.X, DY = static_cast<double>(B.Y) - A.Y;
        double M = std::max(std::fabs(DX), std::fabs(DY));
        UX = DX / M;
        UY = DY / M;
      };
      // A closed outline has no free end, so nothing is shortened.
      if (Closed) {
        cairo_move_to(C, P[0].X + O, P[0].Y + O);
        for (size_t i = 1; i < P.size(); ++i) cairo_line_to(C, P[i].X + O, P[i].Y + O);
        cairo_close_path(C);
        return;
      }
      double UX = 0, UY = 0;
      // The same half step back as in AddSegment, applied to the two free ends. A one-pixel line
      // (0, 0), (5, 0), (5, 5) runs from (0, 0.5) by the corner (5.5, 0.5) to (5.5, 5) and leaves
      // pixel (5, 5) out.
      double Shift = W <= 1 ? 0.5 : 0.0;
      Step(P[0], P[1], UX, UY);
      cairo_move_to(C, P[0].X + O - UX * Shift, P[0].Y + O - UY * Shift);
      for (size_t i = 1; i + 1 < P.size(); ++i) cairo_line_to(C, P[i].X + O, P[i].Y + O);
      Step(P[P.size() - 2], P.back(), UX, UY);
      cairo_line_to(C, P.back().X + O - UX * Shift, P.back().Y + O - UY * Shift);
    };
  }
  Figure(&L, 1);
}

void TCanvas::Polyline(const std::vector<TPoint>& Points) {
  auto Done = Draws("Polyline", {static_cast<Integer>(Points.size())});
  // Draws has just recorded this call, so the last entry is its own.
  if (FRecorder) FRecorder->back().Points = Points;
  PenLines(Points, false);
}

void TCanvas::Polygon(const std::vector<TPoint>& Points) {
  auto Done = Draws("Polygon", {static_cast<Integer>(Points.size())});
  if (FRecorder) FRecorder->back().Points = Points;
  // Two points still give an outline, there and back; the fill needs three.
  if (!FCr || Points.size() < 2) return;
  // Only the fill uses the clipped points. An outline drawn from them would show lines along the
  // guard box where the polygon was cut.
  std::vector<std::pair<double, double>> Clipped = ClipPolygon(Points, 0);
  TLayer Fill{TLayerKind::BrushFill,
              [&](cairo_t* C) {
                if (Clipped.size() < 3) return;
                cairo_move_to(C, Clipped[0].first, Clipped[0].second);
                for (size_t i = 1; i < Clipped.size(); ++i) cairo_line_to(C, Clipped[i].first, Clipped[i].second);
                cairo_close_path(C);
              },
              CAIRO_FILL_RULE_EVEN_ODD};
  if (FPen->GetMode() == TPenMode::pmCopy) {
    Figure(&Fill, 1);
    PenLines(Points, true);
    return;
  }
  // One mask pass for fill and outline, so that no pixel is combined twice.
  const Integer W = PenWidth();
  const bool Solid = FPen->GetStyle() == TPenStyle::psSolid || FPen->GetStyle() == TPenStyle::psInsideFrame;
  const bool Thin = W == 1 && Solid;
  TLayer Layers[2] = {Fill, {Thin ? TLayerKind::PenFill : TLayerKind::PenStroke, [&, Thin, W](cairo_t* C) {
                               // Each side is a separate segment here, the last one returning to
                               // the first point.
                               for (size_t i = 0; i < Points.size(); ++i) {
                                 const TPoint& A = Points[i];
                                 const TPoint& B = Points[(i + 1) % Points.size()];
                                 AddSegment(C, A.X, A.Y, B.X, B.Y, Thin, W);
                               }
                             }}};
  Figure(Layers, 2);
}

void TCanvas::PolyBezier(const std::vector<TPoint>& Points) {
  auto Done = Draws("PolyBezier", {static_cast<Integer>(Points.size())});
  if (FRecorder) FRecorder->back().Points = Points;
  if (Points.size() < 4) return;
  const double O = PenOffset(PenWidth());
  TLayer L{TLayerKind::PenStroke, [&, O](cairo_t* C) {
             auto P = [&](size_t i, double& X, double& Y) {
               // Points are clamped one by one rather than clipped, so a curve reaching past the
               // limit changes its shape.
               X = SafeCoord(Points[i].X + O);
               Y = SafeCoord(Points[i].Y + O);
             };
             double X, Y, X1, Y1, X2, Y2;
             P(0, X, Y);
             cairo_move_to(C, X, Y);
             // After the start a curve takes three points: two controls and an end, which starts
             // the next curve. Seven points give two curves; of six, the last two are left unused.
             for (size_t i = 1; i + 2 < Points.size(); i += 3) {
               P(i, X, Y);
               P(i + 1, X1, Y1);
               P(i + 2, X2, Y2);
               cairo_curve_to(C, X, Y, X1, Y1, X2, Y2);
             }
           }};
  Figure(&L, 1);
}

void TCanvas::Rectangle(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  auto Done = Joins("Rectangle", {X1, Y1, X2, Y2});
  TBox B = TBox::Of({X1, Y1, X2, Y2}).Normalized();
  if (B.Empty()) return;
  // The paths take the box and the inset by pointer, small enough for std::function to keep
  // without allocating.
  struct {
    double L, T, R, Bo;
  } const F{S(B.L), S(B.T), S(B.R), S(B.B)};
  // The lambdas hold this pointer into the current frame, which is sound because Figure runs them
  // before Rectangle returns.
  const auto* P = &F;
  const Integer W = PenWidth();
  const bool Inside = FPen->GetStyle() == TPenStyle::psInsideFrame;
  TLayer Layers[2] = {
      {TLayerKind::BrushFill, [P](cairo_t* C) { cairo_rectangle(C, P->L, P->T, P->R - P->L, P->Bo - P->T); },
       CAIRO_FILL_RULE_EVEN_ODD, true},
      {TLayerKind::PenStroke, nullptr, CAIRO_FILL_RULE_EVEN_ODD, W == 1 && (Inside || FPen->GetStyle() == TPenStyle::psSolid)}};
  // With the pen inside the frame, a width of 3 fills a rectangle up to 6 wide completely.
  // Otherwise the limit is 2, where a one-pixel frame leaves no interior. The shape is then filled
  // in the pen's colour, which also avoids a stroke path of no or negative size.
  if (Inside ? (F.R - F.L <= 2.0 * W || F.Bo - F.T <= 2.0 * W) : (F.R - F.L <= 2 || F.Bo - F.T <= 2)) {
    // The frame covers the whole rectangle.
    Layers[1] = {TLayerKind::PenFill, Layers[0].Path, CAIRO_FILL_RULE_EVEN_ODD, true};
  } else if (Inside) {
    Layers[1].Path = [P, W](cairo_t* C) {
      // The path lies half a pen inside, so the ink ends at the rectangle: a pen of 3 on 0 to 10
      // runs from 1.5 to 8.5 and covers 0 to 3 and 7 to 10.
      cairo_rectangle(C, P->L + W / 2.0, P->T + W / 2.0, P->R - P->L - W, P->Bo - P->T - W);
    };
  } else {
    const double O = PenOffset(W);
    // Right and bottom are exclusive, hence the 1 taken off: a pen of 1 on 0 to 10 runs from 0.5
    // to 9.5 and the last column inked is 9.
    Layers[1].Path = [P, O](cairo_t* C) { cairo_rectangle(C, P->L + O, P->T + O, P->R - P->L - 1, P->Bo - P->T - 1); };
  }
  Figure(Layers, 2);
}

void TCanvas::FillRect(const TRect& R) {
  auto Done = Joins("FillRect", {R.Left, R.Top, R.Right, R.Bottom});
  // Filling uses the brush alone; the pen's mode and style do not change the result.
  if (!FCr || FBrush->GetStyle() == TBrushStyle::bsClear) return;
  TBox B = TBox::Of(R).Normalized();
  if (B.Empty()) return;
  if (FBrush->GetStyle() == TBrushStyle::bsSolid && JoinBatch(false, FBrush->GetColor(), true)) {
    cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
    return;
  }
  Flush();
  cairo_new_path(FCr);
  // No fill rule is set because a single rectangle fills the same under either rule.
  cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
  SetBrushSource(FCr);
  cairo_fill(FCr);
}

void TCanvas::FrameRect(const TRect& R) {
  auto Done = Draws("FrameRect", {R.Left, R.Top, R.Right, R.Bottom});
  if (!FCr || FBrush->GetStyle() == TBrushStyle::bsClear) return;
  TBox B = TBox::Of(R).Normalized();
  if (B.Empty()) return;
  const double L = S(B.L), T = S(B.T), Ri = S(B.R), Bo = S(B.B);
  cairo_new_path(FCr);
  cairo_rectangle(FCr, L, T, Ri - L, Bo - T);
  // Under the even-odd rule the inner rectangle becomes a hole and leaves a frame one pixel thick
  // in the brush's colour. Up to 2 pixels wide or high there is no interior, so the whole
  // rectangle is filled.
  if (Ri - L > 2 && Bo - T > 2) cairo_rectangle(FCr, L + 1, T + 1, Ri - L - 2, Bo - T - 2);
  SetBrushSource(FCr);
  cairo_set_fill_rule(FCr, CAIRO_FILL_RULE_EVEN_ODD);
  cairo_fill(FCr);
}

void TCanvas::RoundRect(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3) {
  auto Done = Draws("RoundRect", {X1, Y1, X2, Y2, X3, Y3});
  TBox B = TBox::Of({X1, Y1, X2, Y2}).Normalized();
  if (B.Empty()) return;
  const double L = S(B.L), T = S(B.T), R = S(B.R), Bo = S(B.B);
  // X3 and Y3 are the full width and height of the corner ellipse, so the radii are half of them;
  // the sign does not matter.
  const double RX = std::fabs(S(X3)) / 2, RY = std::fabs(S(Y3)) / 2;
  const Integer W = PenWidth();
  const double In = FPen->GetStyle() == TPenStyle::psInsideFrame ? W / 2.0 : 0.5;
  TLayer Layers[2] = {{TLayerKind::BrushFill, [&](cairo_t* C) { RoundRectPath(C, L, T, R, Bo, RX, RY); }},
                      {TLayerKind::PenStroke, [&](cairo_t* C) {
                         // The radii shrink by the same inset as the sides, so the outline's curve
                         // keeps its centre on that of the fill.
                         RoundRectPath(C, L + In, T + In, R - In, Bo - In, RX - In, RY - In);
                       }}};
  Figure(Layers, 2);
}

void TCanvas::Ellipse(Integer X1, Integer Y1, Integer X2, Integer Y2) {
  auto Done = Draws("Ellipse", {X1, Y1, X2, Y2});
  TEllipseBox E = EllipseOf(X1, Y1, X2, Y2);
  const Integer W = PenWidth();
  // Half a pixel puts a one-pixel outline just within the box: radius 5 is stroked at 4.5 and its
  // ink ends at 5. An inside frame moves in by half its own width.
  const double In = FPen->GetStyle() == TPenStyle::psInsideFrame ? W / 2.0 : 0.5;
  TLayer Layers[2] = {{TLayerKind::BrushFill, [&](cairo_t* C) { EllipsePath(C, E.CX, E.CY, E.RX, E.RY); }},
                      {TLayerKind::PenStroke, [&](cairo_t* C) { EllipsePath(C, E.CX, E.CY, E.RX - In, E.RY - In); }}};
  Figure(Layers, 2);
}

// Kind 0 arc (outline only), 1 pie, 2 chord. Counter-clockwise on the screen from the radial
// through (X3, Y3) to the one through (X4, Y4); equal radials give the whole ellipse.
void TCanvas::ArcFigure(const char* Name, Integer Kind, Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3,
                        Integer Y3, Integer X4, Integer Y4) {
  auto Done = Draws(Name, {X1, Y1, X2, Y2, X3, Y3, X4, Y4});
  TEllipseBox E = EllipseOf(X1, Y1, X2, Y2);
  if (E.RX <= 0 || E.RY <= 0) return;
  // Dividing by the radii measures the angle on the unit circle that is later scaled to the
  // ellipse. In the box (0, 0, 20, 10) the point (20, 0) gives atan2(-1, 1), 45 degrees above the
  // axis.
  double A1 = std::atan2((S(Y3) - E.CY) / E.RY, (S(X3) - E.CX) / E.RX);
  // The end angle is brought below the start because angles fall when going counter-clockwise on a
  // screen whose y axis points down. A start of 0 and an end of Pi / 2 become 0 and -3 Pi / 2,
  // three quarters of a turn.
  double A2 = std::atan2((S(Y4) - E.CY) / E.RY, (S(X4) - E.CX) / E.RX);
  while (A2 >= A1) A2 -= 2 * Pi;
  const Integer W = PenWidth();
  const double In = FPen->GetStyle() == TPenStyle::psInsideFrame ? W / 2.0 : 0.5;
  auto Path = [&, A1, A2, Kind](cairo_t* C, double Inset) {
    double RX = E.RX - Inset, RY = E.RY - Inset;
    if (RX <= 0 || RY <= 0) return;
    cairo_save(C);
    cairo_translate(C, E.CX, E.CY);
    cairo_scale(C, RX, RY);
    cairo_new_sub_path(C);
    // Starting at the centre makes cairo add the first radius as a line to the arc, and closing
    // adds the second. A chord has no centre point, so closing it draws the straight side.
    if (Kind == 1) cairo_move_to(C, 0, 0);
    cairo_arc_negative(C, 0, 0, 1, A1, A2);
    if (Kind != 0) cairo_close_path(C);
    cairo_restore(C);
  };
  TLayer Layers[2] = {{TLayerKind::BrushFill, [&](cairo_t* C) { Path(C, 0); }},
                      {TLayerKind::PenStroke, [&](cairo_t* C) { Path(C, In); }}};
  if (Kind == 0)
    Figure(&Layers[1], 1);
  else
    Figure(Layers, 2);
}

void TCanvas::Arc(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  ArcFigure("Arc", 0, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Pie(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  ArcFigure("Pie", 1, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::Chord(Integer X1, Integer Y1, Integer X2, Integer Y2, Integer X3, Integer Y3, Integer X4, Integer Y4) {
  ArcFigure("Chord", 2, X1, Y1, X2, Y2, X3, Y3, X4, Y4);
}

void TCanvas::DrawFocusRect(const TRect& R) {
  auto Done = Draws("DrawFocusRect", {R.Left, R.Top, R.Right, R.Bottom});
  if (!FSurface) return;
  TBox B = TBox::Of(R).Normalized();
  if (B.Empty()) return;
  // In surface pixels from here on. The dots depend on X + Y there, so neighbouring frames share
  // one pattern wherever the origin lies, and a second identical call inverts the same pixels
  // back.
  B = {B.L + FOrigin.X, B.T + FOrigin.Y, B.R + FOrigin.X, B.B + FOrigin.Y};
  TBox C = TBox::Of(SurfaceClip());
  TBox V = B.Intersect(C);
  if (V.Empty()) return;
  cairo_surface_flush(FSurface);
  Byte* Data = cairo_image_surface_get_data(FSurface);
  const int Stride = cairo_image_surface_get_stride(FSurface);
  // Every other pixel of the frame, each at most once (also for frames one pixel wide).
  auto Toggle = [&](Int64 X, Int64 Y) {
    if (X < V.L || X >= V.R || Y < V.T || Y >= V.B || ((X + Y) & 1)) return;
    auto* Px = reinterpret_cast<uint32_t*>(Data + Y * Stride) + X;
    *Px ^= 0x00FFFFFFu;
  };
  for (Int64 Y = V.T; Y < V.B; ++Y) {
    // A frame one pixel high meets this test in its single row and is passed over once.
    if (Y == B.T || Y == B.B - 1) {
      for (Int64 X = V.L; X < V.R; ++X) Toggle(X, Y);
    } else {
      Toggle(B.L, Y);
      // In a frame one pixel wide both sides are the same column, and a second toggle would undo
      // the first.
      if (B.R - 1 != B.L) Toggle(B.R - 1, Y);
    }
  }
  cairo_surface_mark_dirty_rectangle(FSurface, static_cast<int>(V.L), static_cast<int>(V.T),
                                     static_cast<int>(V.R - V.L), static_cast<int>(V.B - V.T));
}

TColor TCanvas::GetPixel(Integer X, Integer Y) {
  if (!FSurface) return clNone;
  Flush();
  Int64 PX = Int64{X} + FOrigin.X, PY = Int64{Y} + FOrigin.Y;
  TBox B = TBox::Of(FBounds);
  // The bounds limit reading, the clip does not: a pixel hidden from drawing can still be read.
  if (X < B.L || X >= B.R || Y < B.T || Y >= B.B) return clNone;
  if (PX < 0 || PY < 0 || PX >= cairo_image_surface_get_width(FSurface) || PY >= cairo_image_surface_get_height(FSurface))
    return clNone;
  cairo_surface_flush(FSurface);
  const Byte* Data = cairo_image_surface_get_data(FSurface);
  uint32_t P = reinterpret_cast<const uint32_t*>(Data + PY * cairo_image_surface_get_stride(FSurface))[PX];
  Cardinal A = P >> 24;
  // Fully transparent pixels carry no colour, and the division below needs A above 0.
  if (A == 0) return clBlack;
  // Cairo stores colours multiplied by alpha; this undoes it with rounding. With alpha 128 a
  // stored 64 gives (16320 + 64) / 128 = 128.
  auto Un = [A](Cardinal V) { return static_cast<Byte>(std::min<Cardinal>(255, (V * 255 + A / 2) / A)); };
  return RGB(Un((P >> 16) & 0xFF), Un((P >> 8) & 0xFF), Un(P & 0xFF));
}

void TCanvas::SetPixel(Integer X, Integer Y, TColor Color) {
  auto Done = Draws("SetPixel", {X, Y, Color});
  if (!FSurface) return;
  Int64 PX = Int64{X} + FOrigin.X, PY = Int64{Y} + FOrigin.Y;
  TBox C = TBox::Of(SurfaceClip());
  if (PX < C.L || PX >= C.R || PY < C.T || PY >= C.B) return;
  cairo_surface_flush(FSurface);
  Byte* Data = cairo_image_surface_get_data(FSurface);
  // The pixel is replaced by the opaque colour, without regard to the canvas opacity or the pen
  // mode.
  TColor V = ColorToDrawRGB(Color);
  reinterpret_cast<uint32_t*>(Data + PY * cairo_image_surface_get_stride(FSurface))[PX] =
      0xFF000000u | (static_cast<uint32_t>(GetRValue(V)) << 16) | (static_cast<uint32_t>(GetGValue(V)) << 8) | GetBValue(V);
  cairo_surface_mark_dirty_rectangle(FSurface, static_cast<int>(PX), static_cast<int>(PY), 1, 1);
}

// ---- text ----

// One line at (X, Y) in the font's orientation; Fill (canvas coordinates, unrotated: nil for the
// text cell) is painted with a solid brush first; Clip limits both.
void TCanvas::DrawTextLayout(Integer X, Integer Y, const String& Text, const TRect* Clip, const TRect* Fill) {
  if (!FCr) return;
  cairo_save(FCr);
  // Runs on every way out, the early return and an exception included, so the clip and rotation
  // below cannot leak into later figures.
  auto Restore = Finally([this] {
    cairo_restore(FCr);
    FSourceSet = false;  // the restore brought back the colour from before
  });
  if (Clip) {
    TBox B = TBox::Of(*Clip).Normalized();
    cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
    cairo_clip(FCr);
  }
  const bool Solid = FBrush->GetStyle() == TBrushStyle::bsSolid;
  // Done before the test for empty text, so TextRect with nothing to write still paints its
  // background.
  if (Fill && Solid) {
    TBox B = TBox::Of(*Fill).Normalized();
    cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
    SetSourceColor(FCr, FBrush->GetColor(), FOpacity);
    cairo_fill(FCr);
  }
  if (Text.empty()) return;
  TTextLayout L = FText->Renderer.Layout(FFont.get(), Text, true, -1, false, false, false, PANGO_ALIGN_LEFT);
  // Moving the origin to the text's corner makes the rotation turn about that corner.
  cairo_translate(FCr, S(X), S(Y));
  // The orientation counts tenths of a degree counter-clockwise, while cairo turns clockwise on
  // the screen, hence the sign: 900 gives -Pi / 2 and the text runs upwards.
  if (Integer O = FFont->GetOrientation() % 3600) cairo_rotate(FCr, -O * Pi / 1800.0);
  if (!Fill && Solid) {
    // Painted after the rotation, so the background cell turns with the text.
    cairo_rectangle(FCr, 0, 0, L.Size.cx, L.Size.cy);
    SetSourceColor(FCr, FBrush->GetColor(), FOpacity);
    cairo_fill(FCr);
  }
  SetSourceColor(FCr, FFont->GetColor(), FOpacity);
  cairo_move_to(FCr, 0, 0);
  FText->Renderer.Show(FCr, L.Layout);
}

void TCanvas::TextOut(Integer X, Integer Y, const String& Text) {
  auto Done = Draws("TextOut", {X, Y}, Text);
  if (!Text.empty()) DrawTextLayout(X, Y, Text, nullptr, nullptr);
  // The pen ends after the text on the same Y, also when the text is empty or the font is turned.
  // SafeCoordInt keeps the sum within range.
  FPenPos = {SafeCoordInt(static_cast<double>(X) + TextWidth(Text)), Y};
}

void TCanvas::TextRect(const TRect& R, Integer X, Integer Y, const String& Text) {
  auto Done = Draws("TextRect", {R.Left, R.Top, R.Right, R.Bottom, X, Y}, Text);
  DrawTextLayout(X, Y, Text, &R, &R);
}

Integer TCanvas::DrawText(const String& Text, TRect& R, Cardinal Flags) {
  auto Done = Draws("DrawText", {R.Left, R.Top, R.Right, R.Bottom, static_cast<Integer>(Flags)}, Text);
  if (Text.empty()) {
    // Empty text measures as nothing: the rectangle shrinks to its top left corner.
    if (Flags & DT_CALCRECT) R = {R.Left, R.Top, R.Left, R.Top};
    return 0;
  }
  const bool Single = Flags & DT_SINGLELINE;
  // Subtracted in 64 bits because the edges of a caller's rectangle may lie further apart than an
  // Integer holds. A reversed rectangle counts as having no width.
  const Int64 W = std::max<Int64>(0, Int64{R.Right} - R.Left), H = Int64{R.Bottom} - R.Top;
  PangoAlignment Align = (Flags & DT_CENTER) ? PANGO_ALIGN_CENTER : (Flags & DT_RIGHT) ? PANGO_ALIGN_RIGHT : PANGO_ALIGN_LEFT;
  const bool WordBreak = (Flags & DT_WORDBREAK) && !Single;
  const bool Ellipsis = Flags & DT_END_ELLIPSIS;
  TTextLayout L = FText->Renderer.Layout(FFont.get(), Text, Single, static_cast<Integer>(std::min<Int64>(W, INT32_MAX)),
                                         WordBreak, Ellipsis, !(Flags & DT_NOPREFIX), Align);
  // Pango reports -1 for a layout without a width.
  const bool Wrapped = pango_layout_get_width(L.Layout) >= 0;
  // Measuring changes R and paints nothing, so it comes before the test for a target and works
  // without one.
  if (Flags & DT_CALCRECT) {
    R.Right = SafeCoordInt(static_cast<double>(R.Left) + L.Size.cx);
    R.Bottom = SafeCoordInt(static_cast<double>(R.Top) + L.Size.cy);
    return L.Size.cy;
  }
  if (!FCr) return L.Size.cy;
  // A layout with a width aligns its lines itself; otherwise the block is placed in R.
  double X = R.Left;
  if (!Wrapped) {
    if (Align == PANGO_ALIGN_CENTER)
      X = R.Left + (static_cast<double>(W) - L.Size.cx) / 2;
    else if (Align == PANGO_ALIGN_RIGHT)
      X = static_cast<double>(R.Right) - L.Size.cx;
  }
  double Y = R.Top;
  // Vertical placement applies to single lines only, and centring wins over bottom. A height of 20
  // and text of 13 give an offset of floor(3.5) = 3.
  if (Single && (Flags & DT_VCENTER))
    Y = R.Top + std::floor((static_cast<double>(H) - L.Size.cy) / 2);
  else if (Single && (Flags & DT_BOTTOM))
    Y = static_cast<double>(R.Bottom) - L.Size.cy;
  // Centring can give half pixels, which would blur the glyphs, so X is brought to a whole one.
  X = std::floor(SafeCoord(X));
  Y = SafeCoord(Y);
  cairo_save(FCr);
  auto Restore = Finally([this] {
    cairo_restore(FCr);
    FSourceSet = false;  // the restore brought back the colour from before
  });
  if (!(Flags & DT_NOCLIP)) {
    TBox B = TBox::Of(R).Normalized();
    cairo_rectangle(FCr, S(B.L), S(B.T), S(B.R) - S(B.L), S(B.B) - S(B.T));
    cairo_clip(FCr);
  }
  if (FBrush->GetStyle() == TBrushStyle::bsSolid) {
    PangoRectangle Log;
    pango_layout_get_pixel_extents(L.Layout, nullptr, &Log);
    // The logical rectangle may begin away from the layout's corner when Pango has aligned the
    // lines, so its own x and y are added.
    cairo_rectangle(FCr, X + Log.x, Y + Log.y, Log.width, Log.height);
    SetSourceColor(FCr, FBrush->GetColor(), FOpacity);
    cairo_fill(FCr);
  }
  SetSourceColor(FCr, FFont->GetColor(), FOpacity);
  cairo_move_to(FCr, X, Y);
  FText->Renderer.Show(FCr, L.Layout);
  return L.Size.cy;
}

Integer TCanvas::TextWidth(const String& Text) { return TextExtent(Text).cx; }

// The height comes from the font alone, so empty text is as tall as a full line.
Integer TCanvas::TextHeight(const String&) { return FText->Renderer.CellHeight(FFont.get()); }

TSize TCanvas::TextExtent(const String& Text) { return FText->Renderer.Extent(FFont.get(), Text); }

TRotatedTextExtent TCanvas::RotatedTextExtent(const String& Text, Integer Orientation) {
  TSize E = TextExtent(Text);
  double A = (Orientation % 3600) * Pi / 1800.0, Co = std::cos(A), Si = std::sin(A);
  double MinX = 0, MinY = 0, MaxX = 0, MaxY = 0;
  // Turns the three corners other than (0, 0), which the starting zeros already cover. A 100 x 20
  // text at 900 reaches from (0, -100) to (20, 0), so its size is 20 x 100 and its offset (0,
  // 100): the text's corner lies 100 below the top of the box.
  for (auto [X, Y] : {std::pair<double, double>{E.cx, 0}, {0, E.cy}, {E.cx, E.cy}}) {
    // Counter-clockwise on a screen whose y axis points down.
    double RX = X * Co + Y * Si, RY = -X * Si + Y * Co;
    MinX = std::min(MinX, RX);
    MaxX = std::max(MaxX, RX);
    MinY = std::min(MinY, RY);
    MaxY = std::max(MaxY, RY);
  }
  TRotatedTextExtent R;
  // The edges are rounded before subtracting, so size and offset are built on the same whole
  // pixels and tiny errors of sine and cosine vanish.
  R.Size = {static_cast<Integer>(std::lround(MaxX) - std::lround(MinX)),
            static_cast<Integer>(std::lround(MaxY) - std::lround(MinY))};
  R.Offset = {static_cast<Integer>(-std::lround(MinX)), static_cast<Integer>(-std::lround(MinY))};
  return R;
}

// ---- images ----

void TCanvas::Draw(Integer X, Integer Y, TGraphic* Graphic, double Opacity) {
  // Returns before Draws, so an empty graphic is not recorded here, while StretchDraw records the
  // call first.
  if (!Graphic || Graphic->GetEmpty()) return;
  auto Done = Draws("Draw", {X, Y});
  TRect R{X, Y, SafeCoordInt(static_cast<double>(X) + Graphic->GetWidth()),
          SafeCoordInt(static_cast<double>(Y) + Graphic->GetHeight())};
  Graphic->Draw(this, R, Clamp01(Opacity));
}

void TCanvas::StretchDraw(const TRect& R, TGraphic* Graphic, double Opacity) {
  auto Done = Draws("StretchDraw", {R.Left, R.Top, R.Right, R.Bottom});
  if (!Graphic || Graphic->GetEmpty()) return;
  Graphic->Draw(this, R, Clamp01(Opacity));
}

void TCanvas::DrawSurface(cairo_surface_t* Image, const TRect& R, double Opacity) {
  Opacity = Clamp01(Opacity);
  Flush();
  if (!FCr || !Image || Opacity <= 0) return;
  const int IW = cairo_image_surface_get_width(Image), IH = cairo_image_surface_get_height(Image);
  if (IW <= 0 || IH <= 0) return;
  // A reversed R gives a negative width or height and so mirrors the image through the scale
  // below. From 110 to 10, an image 100 wide is scaled by -1 and its first column lands at the
  // right.
  const double L = S(R.Left), T = S(R.Top), W = S(R.Right) - L, H = S(R.Bottom) - T;
  if (W == 0 || H == 0) return;
  cairo_save(FCr);
  // FSourceSet stays valid: the image is set as source directly, not through SetSourceColor, and
  // the restore brings back the remembered colour.
  auto Restore = Finally([this] { cairo_restore(FCr); });
  cairo_rectangle(FCr, std::min(L, L + W), std::min(T, T + H), std::fabs(W), std::fabs(H));
  cairo_clip(FCr);
  cairo_translate(FCr, L, T);
  cairo_scale(FCr, W / IW, H / IH);
  cairo_set_source_surface(FCr, Image, 0, 0);
  cairo_pattern_t* P = cairo_get_source(FCr);
  // Repeats the edge pixels outwards, so that a smoothed enlargement does not fade to transparent
  // along its border.
  cairo_pattern_set_extend(P, CAIRO_EXTEND_PAD);
  // At the original size, mirrored or not, pixels are taken over one for one and smoothing would
  // only soften them.
  const bool Exact = std::fabs(W) == IW && std::fabs(H) == IH;
  cairo_pattern_set_filter(P, Exact || !FAntialias ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_paint_with_alpha(FCr, Opacity);
}

void TCanvas::CopyRect(const TRect& Dest, TCanvas* Source, const TRect& SourceRect) {
  auto Done = Draws("CopyRect", {Dest.Left, Dest.Top, Dest.Right, Dest.Bottom, SourceRect.Left, SourceRect.Top,
                      SourceRect.Right, SourceRect.Bottom});
  if (!FCr || !Source || !Source->FSurface) return;
  // Figures still gathered on the source canvas must be in its pixels before they are copied.
  Source->Flush();
  // Both rectangles are put in order, so unlike DrawSurface this does not mirror.
  TBox SR = TBox::Of(SourceRect).Normalized();
  TBox DR = TBox::Of(Dest).Normalized();
  if (SR.Empty() || DR.Empty()) return;
  TBox SS{SR.L + Source->FOrigin.X, SR.T + Source->FOrigin.Y, SR.R + Source->FOrigin.X, SR.B + Source->FOrigin.Y};
  // Only pixels that exist can be copied. A source from -10 to 30 onto a destination 80 wide has a
  // scale of 2: columns 0 to 30 are copied, starting 20 into the destination and filling 60, and
  // the first 20 keep what they had.
  TBox Avail = SS.Intersect({0, 0, cairo_image_surface_get_width(Source->FSurface),
                             cairo_image_surface_get_height(Source->FSurface)});
  if (Avail.Empty()) return;
  // Map the part of the source that exists onto the matching part of the destination.
  const double KX = static_cast<double>(DR.R - DR.L) / static_cast<double>(SS.R - SS.L);
  const double KY = static_cast<double>(DR.B - DR.T) / static_cast<double>(SS.B - SS.T);
  const int W = static_cast<int>(Avail.R - Avail.L), H = static_cast<int>(Avail.B - Avail.T);
  cairo_surface_flush(Source->FSurface);
  // A copy first, so that source and destination may overlap on one surface.
  cairo_surface_t* Copy = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  cairo_t* C = cairo_create(Copy);
  // Shifted so that the corner of the available part falls on (0, 0) of the copy.
  cairo_set_source_surface(C, Source->FSurface, -static_cast<double>(Avail.L), -static_cast<double>(Avail.T));
  cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
  cairo_paint(C);
  cairo_destroy(C);
  const double DL = S(DR.L) + (Avail.L - SS.L) * KX, DT = S(DR.T) + (Avail.T - SS.T) * KY;
  cairo_save(FCr);
  cairo_rectangle(FCr, SafeCoord(DL), SafeCoord(DT), SafeCoord(W * KX), SafeCoord(H * KY));
  cairo_clip(FCr);
  cairo_translate(FCr, SafeCoord(DL), SafeCoord(DT));
  cairo_scale(FCr, KX, KY);
  cairo_set_source_surface(FCr, Copy, 0, 0);
  cairo_pattern_set_filter(cairo_get_source(FCr), KX == 1 && KY == 1 ? CAIRO_FILTER_NEAREST : CAIRO_FILTER_GOOD);
  cairo_pattern_set_extend(cairo_get_source(FCr), CAIRO_EXTEND_PAD);
  // Replaces the destination's pixels, alpha included, where the default operator would blend
  // translucent ones over them. The restore below brings the default back.
  cairo_set_operator(FCr, CAIRO_OPERATOR_SOURCE);
  cairo_paint(FCr);
  cairo_restore(FCr);
  cairo_surface_destroy(Copy);
}

}  // namespace px
