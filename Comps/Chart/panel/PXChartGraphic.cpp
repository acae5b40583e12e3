/*
 * Runs the shared life cycle of chart graphics: set-up, change reports, drawing and tiling. Draw
 * asks Drawing for permission, lets InternalDraw paint and ends with Drawn, so descendants
 * normally override only the middle step. Setters lead to Changed, which raises OnChange. The area
 * class adds an owned brush and pen, whose own changes take the same route. The TiledDraw
 * overloads share one walk that visits just the tiles reaching the visible area.
 */
#include "Comps/Chart/panel/PXChartGraphic.h"

#include <algorithm>
#include <cmath>

#include "Comps/Common/PXPersistentClone.h"
#include "Platform/Vcl/Picture.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartGraphic)
PX_IMPLEMENT_CLASS(TPXChartGraphicArea)

TPXChartGraphic* TPXChartGraphicMeta::Create() const {
  return static_cast<TPXChartGraphic*>(CreateInstance(nullptr));
}

// ---- TPXChartGraphic ----

void TPXChartGraphic::AfterConstruction() {
  // Initialize must run before InitializeEvents, because the area class creates its brush and pen
  // in the first and hooks their OnChange in the second. Colours set during Initialize therefore
  // raise nothing.
  inherited::AfterConstruction();
  Initialize();
  InitializeEvents();
}

void TPXChartGraphic::BeforeDestruction() {
  // With the handlers cleared first, later teardown steps cannot call back into a host.
  OnChange = nullptr;
  OnDrawing = nullptr;
  OnDraw = nullptr;
  inherited::BeforeDestruction();
}

void TPXChartGraphic::Initialize() {
  FVisible = true;
  FOpacity = 1.0f;
}

void TPXChartGraphic::InitializeEvents() {}

void TPXChartGraphic::SetVisible(bool Value) {
  if (Value == FVisible) return;
  FVisible = Value;
  VisibleChanged();
}

void TPXChartGraphic::VisibleChanged() { Changed(); }

void TPXChartGraphic::SetOpacity(Single Value) {
  // The comparison uses the raw input, before clamping: setting 1.5 while the opacity is 1 stores
  // 1 again and still calls Changed. NaN equals nothing, so it passes this test and is stored as
  // 0.
  if (Value == FOpacity) return;
  if (std::isnan(Value) || Value < 0)
    FOpacity = 0;
  else if (Value > 1)
    FOpacity = 1;
  else
    FOpacity = Value;
  Changed();
}

void TPXChartGraphic::Assign(TPersistent* Source) {
  if (auto* G = dynamic_cast<TPXChartGraphic*>(Source)) {
    FVisible = G->FVisible;
    FOpacity = G->FOpacity;
    return;
  }
  inherited::Assign(Source);
}

TPXChartGraphic* TPXChartGraphic::Clone() {
  // Passing the runtime class makes a descendant clone as its own type, even when called through a
  // base pointer.
  return ClonePersistentClass(this, ClassType())->As<TPXChartGraphic>();
}

void TPXChartGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TPXChartGraphic::SenderChanged(TObject* Sender) {
  (void)Sender;
  Changed();
}

void TPXChartGraphic::Draw(TCanvas* Canvas, const TRect& ARect) {
  if (!Canvas) throw EArgumentException(ClassName() + ".Draw: no canvas");
  if (!Drawing(Canvas, ARect)) return;
  InternalDraw(Canvas, ARect);
  Drawn(Canvas, ARect);
}

void TPXChartGraphic::Draw(TCanvas* Canvas, const TRect& ARect, TPXChartAxis* VertAxis, TPXChartAxis* HorizAxis) {
  (void)VertAxis;
  (void)HorizAxis;
  Draw(Canvas, ARect);
}

bool TPXChartGraphic::Drawing(TCanvas* Canvas, const TRect& ARect) {
  // An empty or inverted rectangle starts as false, yet OnDrawing is still raised and may turn it
  // on. A false result makes Draw skip both InternalDraw and OnDraw.
  bool DefaultDraw = ARect.Right > ARect.Left && ARect.Bottom > ARect.Top;
  if (OnDrawing) OnDrawing(this, Canvas, ARect, DefaultDraw);
  return DefaultDraw;
}

void TPXChartGraphic::Drawn(TCanvas* Canvas, const TRect& ARect) {
  if (OnDraw) OnDraw(this, Canvas, ARect);
}

namespace {

// The tile starts Start + k * Step (Step > 0, k >= 0) that reach past From and begin before End.
// Tiles ending at or before From are skipped, so a start far before the area costs nothing.
struct TTileRange {
  Int64 First = 0;
  Int64 Last = -1;  // the last start, inclusive
};

// With Start 0, Step 10, From 25 and End 50, First becomes 0 + 25 / 10 * 10 = 20 and Last 20 + 29
// / 10 * 10 = 40, giving tiles at 20, 30 and 40. If First is not before End, Last stays at First -
// 1 and the caller's loop does not run.
TTileRange TileRange(Int64 Start, Int64 Step, Int64 From, Int64 End) {
  TTileRange R;
  R.First = Start;
  if (Start + Step <= From) R.First = Start + (From - Start) / Step * Step;
  R.Last = R.First - 1;
  if (R.First < End) R.Last = R.First + (End - 1 - R.First) / Step * Step;
  return R;
}

// The part of ARect whose pixels the canvas can change: all of it without a surface (a canvas
// that only records), else its intersection with the clip.
TRect VisibleArea(TCanvas* Canvas, const TRect& ARect) {
  if (!Canvas->GetSurface()) return ARect;
  return IntersectRect(ARect, Canvas->GetDrawableRect());
}

template <class F>
void WalkTiles(TCanvas* Canvas, const TRect& ARect, Integer W, Integer H, Integer Left, Integer Top, F DrawTile) {
  // The size is also the step, so zero would divide by zero in TileRange.
  if (W <= 0 || H <= 0) return;
  TRect A = VisibleArea(Canvas, ARect);
  // Tiles before ARect's own edges are skipped only where they lie wholly before the visible part.
  TTileRange Xs = TileRange(Left, W, A.Left, A.Right);
  TTileRange Ys = TileRange(Top, H, A.Top, A.Bottom);
  // The 64-bit counters can step past the last tile without overflow. Every start lies between the
  // given Left or Top and the area's end, so the casts lose nothing.
  for (Int64 X = Xs.First; X <= Xs.Last; X += W)
    for (Int64 Y = Ys.First; Y <= Ys.Last; Y += H) DrawTile(static_cast<Integer>(X), static_cast<Integer>(Y));
}

}  // namespace

void TPXChartGraphic::TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, Integer Left, Integer Top) {
  if (!Canvas || !Image) return;
  WalkTiles(Canvas, ARect, Image->GetWidth(), Image->GetHeight(), Left, Top,
            [&](Integer X, Integer Y) { Canvas->Draw(X, Y, Image); });
}

void TPXChartGraphic::TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, Integer ImageWidth,
                                Integer ImageHeight, Integer Left, Integer Top) {
  if (!Canvas || !Image) return;
  WalkTiles(Canvas, ARect, ImageWidth, ImageHeight, Left, Top, [&](Integer X, Integer Y) {
    // The far edges are summed in double because an Integer sum could overflow near the end of the
    // coordinate range.
    Canvas->StretchDraw({X, Y, SafeCoordInt(double(X) + ImageWidth), SafeCoordInt(double(Y) + ImageHeight)}, Image);
  });
}

void TPXChartGraphic::TiledDraw(TCanvas* Canvas, const TRect& ARect, TGraphic* Image, const TRect& ImageRect) {
  // ImageRect gives the size and position of the first tile, not a part of the image: {5, 5, 25,
  // 15} means 20 by 10 tiles counted from (5, 5). The subtraction is widened because the
  // difference of two Integers may not fit in one.
  Int64 W = Int64{ImageRect.Right} - ImageRect.Left, H = Int64{ImageRect.Bottom} - ImageRect.Top;
  if (W <= 0 || H <= 0 || W > INT32_MAX || H > INT32_MAX) return;
  TiledDraw(Canvas, ARect, Image, static_cast<Integer>(W), static_cast<Integer>(H), ImageRect.Left, ImageRect.Top);
}

// ---- TPXChartGraphicArea ----

TPXChartGraphicArea::~TPXChartGraphicArea() = default;

void TPXChartGraphicArea::Initialize() {
  inherited::Initialize();
  FBrush.reset(TBrush::Create());
  FPen.reset(TPen::Create());
  FBrush->SetColor(clBtnFace);
}

void TPXChartGraphicArea::InitializeEvents() {
  inherited::InitializeEvents();
  FBrush->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  FPen->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

// The caller's brush is only a source; the owned object stays in place and keeps its OnChange
// hook.
void TPXChartGraphicArea::SetBrush(TBrush* Value) { FBrush->Assign(Value); }

void TPXChartGraphicArea::SetPen(TPen* Value) { FPen->Assign(Value); }

void TPXChartGraphicArea::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TPXChartGraphicArea*>(Source)) {
    FBrush->Assign(A->FBrush.get());
    FPen->Assign(A->FPen.get());
  }
  inherited::Assign(Source);
}

bool TPXChartGraphicArea::FindPartDefault(const String& Path, TPropDefault& Default) {
  // Must name the same colour that Initialize gives the brush.
  if (Path == "Brush.Color") {
    Default.Ord = clBtnFace;
    return true;
  }
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartGraphicArea::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  (void)Canvas;
  (void)ARect;
}

bool TPXChartGraphicArea::Drawing(TCanvas* Canvas, const TRect& ARect) {
  // Brush and pen are selected before the inherited call, so an OnDrawing handler finds them on
  // the canvas and can replace them before InternalDraw.
  Canvas->SetBrush(FBrush.get());
  Canvas->SetPen(FPen.get());
  return inherited::Drawing(Canvas, ARect);
}

}  // namespace px
