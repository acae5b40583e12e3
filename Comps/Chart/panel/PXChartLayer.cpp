/*
 * Fills a rectangle with a brush, unless transparent, and lays a picture over it that can follow
 * the zoom of two axes. Draw keeps the axes in fields while it runs, since InternalDraw receives
 * none. InternalDraw fills, obtains a bitmap from PreparedGraphic, sets the clip and picks
 * DrawPlaced or DrawZoomed. For a single picture both start from the same unzoomed place, given by
 * PlacedAt or ImageRect; DrawZoomed then carries it through axis values into the zoom window.
 */
#include "Comps/Chart/panel/PXChartLayer.h"

#include <cmath>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartLayer)

TPXChartLayer::~TPXChartLayer() = default;

void TPXChartLayer::Initialize() {
  inherited::Initialize();
  FBrush.reset(TBrush::Create());
  FPen.reset(TPen::Create());
  FImage.reset(TPicture::Create());
}

void TPXChartLayer::InitializeEvents() {
  inherited::InitializeEvents();
  FBrush->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  FPen->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  FImage->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  // Must agree with the default of Zoomable in Publish: a value equal to its default is not
  // stored, so loading relies on what creation set.
  FZoomable = true;
}

void TPXChartLayer::SetBrush(TBrush* Value) { FBrush->Assign(Value); }

void TPXChartLayer::SetPen(TPen* Value) { FPen->Assign(Value); }

void TPXChartLayer::SetImage(TPicture* Value) { FImage->Assign(Value); }

void TPXChartLayer::SetImageMode(TImageMode Value) {
  if (Value == FImageMode) return;
  FImageMode = Value;
  Changed();
}

void TPXChartLayer::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

void TPXChartLayer::SetZoomable(bool Value) {
  if (Value == FZoomable) return;
  FZoomable = Value;
  Changed();
}

void TPXChartLayer::Assign(TPersistent* Source) {
  if (auto* L = dynamic_cast<TPXChartLayer*>(Source)) {
    FBrush->Assign(L->FBrush.get());
    FPen->Assign(L->FPen.get());
    FImage->Assign(L->FImage.get());
    // These three fields are copied without a change event of their own; the brush, pen and
    // picture report through theirs.
    FImageMode = L->FImageMode;
    FTransparent = L->FTransparent;
    FZoomable = L->FZoomable;
  }
  inherited::Assign(Source);
}

void TPXChartLayer::Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis) {
  FVerticalAxis = VertAxis;
  FHorizontalAxis = HorizAxis;
  // Clears the axes even when drawing raises, so no pointer to them outlives the call. A layer
  // drawn through the Draw without axes therefore finds both nil and is drawn unzoomed.
  auto Clear = Finally([this] { FVerticalAxis = FHorizontalAxis = nullptr; });
  TPXChartGraphic::Draw(Canvas, ARect);
}

TRect TPXChartLayer::ImageRect(const TRect& ARect, Integer Width, Integer Height, TImageMode Mode) {
  using enum TImageMode;
  const Integer RW = PXRectWidth(ARect), RH = PXRectHeight(ARect);
  const bool Fit = Mode == imFitTopLeft || Mode == imFitCenter;
  // Modes other than the two fitting ones keep this full size. Fitting also enlarges: in a 100 x
  // 50 rectangle both a 20 x 20 and a 200 x 200 picture become 50 x 50, and imFitCenter moves them
  // 25 pixels right.
  TSize S{RW, RH};
  if (Fit && Width < 1 && Height < 1) S = {Width, Height};
  // Both sides must be positive, as ProportionalImageSize divides by the height.
  if (Fit && Width > 0 && Height > 0) S = ProportionalImageSize(Width, Height, RW, RH);
  TRect R(ARect.Left, ARect.Top, ARect.Left + S.cx, ARect.Top + S.cy);
  if (Mode == imFitCenter) {
    const Integer DX = CanvasDiv(RW - S.cx, 2), DY = CanvasDiv(RH - S.cy, 2);
    R = TRect(R.Left + DX, R.Top + DY, R.Right + DX, R.Bottom + DY);
  }
  return R;
}

TGraphic* TPXChartLayer::PreparedGraphic() {
  TGraphic* G = FImage->GetGraphic();
  if (!G || G->GetEmpty()) return nullptr;
  // Set before the conversion below, so that the graphic is drawn onto the bitmap with the layer's
  // setting; the bitmap then gets the same one.
  G->SetTransparent(FTransparent);
  if (!G->Is<TBitmap>()) {
    std::unique_ptr<TBitmap> B(TBitmap::Create());
    B->SetSize(G->GetWidth(), G->GetHeight());
    G->Draw(B->GetCanvas(), TRect(0, 0, G->GetWidth(), G->GetHeight()), 1.0);
    B->SetTransparent(FTransparent);
    // The bitmap replaces the layer's own picture, so the conversion is not repeated at the next
    // draw, and GetImage gives the bitmap from then on. G is read again because the old pointer
    // belongs to the replaced graphic.
    FImage->SetGraphic(B.get());
    G = FImage->GetGraphic();
  }
  return G;
}

void TPXChartLayer::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  Canvas->SetBrush(FBrush.get());
  // Comes before the test for a picture, so a layer without one still paints its background.
  if (!FTransparent) Canvas->FillRect(ARect);
  TGraphic* G = PreparedGraphic();
  if (!G) return;
  TCanvasStateSaver Saved(Canvas);
  Canvas->IntersectClipRect(ARect);
  // One zooming axis is enough, but both must be present, because DrawZoomed converts through
  // both.
  if (FZoomable && FVerticalAxis && FHorizontalAxis && (FVerticalAxis->GetZooming() || FHorizontalAxis->GetZooming()))
    DrawZoomed(Canvas, ARect, G);
  else
    DrawPlaced(Canvas, ARect, G);
}

namespace {

// Where a picture of the given size goes in R for the modes drawn at the picture's own size.
TPoint PlacedAt(const TRect& R, Integer W, Integer H, TImageMode Mode) {
  const TPoint C = CanvasCenterPoint(R);
  // For a 40 x 20 picture in a rectangle from (0, 0) to (100, 50) this gives (30, 15); imRight
  // then yields (60, 15) and imBottom (30, 30). A picture larger than the rectangle starts before
  // its edge and is cut by the caller's clip.
  const Integer X0 = C.X - CanvasDiv(W, 2), Y0 = C.Y - CanvasDiv(H, 2);
  switch (Mode) {
    case TImageMode::imLeft: return {R.Left, Y0};
    case TImageMode::imRight: return {R.Right - W, Y0};
    case TImageMode::imTop: return {X0, R.Top};
    case TImageMode::imBottom: return {X0, R.Bottom - H};
    default: return {X0, Y0};
  }
}

bool Stretches(TImageMode Mode) {
  return Mode == TImageMode::imStretch || Mode == TImageMode::imFitTopLeft || Mode == TImageMode::imFitCenter;
}

}  // namespace

void TPXChartLayer::DrawPlaced(TCanvas* Canvas, const TRect& R, TGraphic* G) {
  const Integer W = G->GetWidth(), H = G->GetHeight();
  // Relies on the order of TImageMode: modes up to imBottom are drawn at the picture's own size. A
  // new mode declared among them would be centred by the default case of PlacedAt.
  if (FImageMode <= TImageMode::imBottom) {
    const TPoint P = PlacedAt(R, W, H, FImageMode);
    Canvas->Draw(P.X, P.Y, G);
  } else if (Stretches(FImageMode)) {
    Canvas->StretchDraw(ImageRect(R, W, H, FImageMode), G);
  } else if (FImageMode == TImageMode::imTile) {
    TiledDraw(Canvas, R, G, R.Left, R.Top);
  }
}

void TPXChartLayer::DrawZoomed(TCanvas* Canvas, const TRect& R, TGraphic* G) {
  TPXChartAxis* V = FVerticalAxis;
  TPXChartAxis* X = FHorizontalAxis;
  // An empty zoom window would make the scale below divide by zero, so no picture is drawn.
  if (X->GetZoomMinimum() == X->GetZoomMaximum() || V->GetZoomMinimum() == V->GetZoomMaximum()) return;
  const Integer W = G->GetWidth(), H = G->GetHeight();
  if (FImageMode == TImageMode::imTile) {
    // Tiles grow by the zoom factor; the origin moves back by the tiles that lie before the
    // window (one tile at full range covers the values from Minimum to the value at Left + W).
    const double TileW = W * (X->GetMaximum() - X->GetMinimum()) / (X->GetZoomMaximum() - X->GetZoomMinimum());
    const double TileH = H * (V->GetMaximum() - V->GetMinimum()) / (V->GetZoomMaximum() - V->GetZoomMinimum());
    const double PX = X->PixelToAxis(R.Left + W, R, true);
    const double PY = V->PixelToAxis(R.Top + H, R, true);
    // On a linear axis from 0 to 100 over 200 pixels, zoomed to 50..75, a 40 pixel tile grows to
    // 160 and PX is 20. The origin becomes 0 - 160 * 50 / 20 = -400, as two and a half tiles lie
    // before the window.
    const double X0 = R.Left - TileW * (X->GetZoomMinimum() - X->GetMinimum()) / (PX - X->GetMinimum());
    // Axis values grow upwards while pixels grow downwards, so the tiles above the window are
    // counted from Maximum.
    const double Y0 = R.Top - TileH * (V->GetMaximum() - V->GetZoomMaximum()) / (V->GetMaximum() - PY);
    // A tile that spans no axis values gives a zero divisor and an infinite or NaN origin, which
    // must not reach the rounding.
    if (!std::isfinite(TileW) || !std::isfinite(TileH) || !std::isfinite(X0) || !std::isfinite(Y0)) return;
    TiledDraw(Canvas, R, G, CanvasRound(TileW), CanvasRound(TileH), CanvasRound(X0), CanvasRound(Y0));
    return;
  }
  TRect P;
  if (FImageMode <= TImageMode::imBottom) {
    const TPoint At = PlacedAt(R, W, H, FImageMode);
    P = TRect(At.X, At.Y, At.X + W, At.Y + H);
  } else if (Stretches(FImageMode)) {
    P = ImageRect(R, W, H, FImageMode);
  } else {
    return;
  }
  // The unzoomed placement in axis values over the full ranges (kept in double precision, so
  // that date axes zoomed to minutes still place the picture exactly), then in pixels of the
  // zoom windows.
  double Left = X->PixelToAxis(P.Left, R, true), Right = X->PixelToAxis(P.Right, R, true);
  // On a linear axis from 0 to 100 over 200 pixels, a picture at pixels 50 to 150 covers the
  // values 25 to 75; zoomed to just that range, it fills all 200 pixels.
  double Top = V->PixelToAxis(P.Top, R, true), Bottom = V->PixelToAxis(P.Bottom, R, true);
  // The side that touches the rectangle's edge takes the exact end of the axis range instead of a
  // value derived from a pixel, so that it stays fixed to that end at any zoom.
  switch (FImageMode) {
    case TImageMode::imLeft: Left = X->GetMinimum(); break;
    case TImageMode::imRight: Right = X->GetMaximum(); break;
    case TImageMode::imTop: Top = V->GetMaximum(); break;
    case TImageMode::imBottom: Bottom = V->GetMinimum(); break;
    default: break;
  }
  // The result may reach far outside R; the clip set in InternalDraw limits what is painted.
  Canvas->StretchDraw(TRect(X->AxisToPixel(Left, R), V->AxisToPixel(Top, R), X->AxisToPixel(Right, R),
                            V->AxisToPixel(Bottom, R)),
                      G);
}

void TPXChartLayer::Publish(TPublisher<TPXChartLayer>& P) {
  P.Object("Brush", &TPXChartLayer::GetBrush);
  P.Object("Image", &TPXChartLayer::GetImage);
  P.Enum("ImageMode", &TPXChartLayer::GetImageMode, &TPXChartLayer::SetImageMode, ImageModeInfo());
  P.Object("Pen", &TPXChartLayer::GetPen);
  P.Bool("Transparent", &TPXChartLayer::GetTransparent, &TPXChartLayer::SetTransparent).Default(false);
  P.Bool("Zoomable", &TPXChartLayer::GetZoomable, &TPXChartLayer::SetZoomable).Default(true);
  PublishOpacity(P);
  PublishVisible(P);
}

}  // namespace px
