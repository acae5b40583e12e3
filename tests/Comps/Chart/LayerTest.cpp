// The chart layer: fill, picture placement by image mode, zoom with two axes, and streaming.
#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "LayerTestSupport.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Rtl/Streams.h"

namespace pxtest {

PX_IMPLEMENT_CLASS(TPartsHost)

namespace {

using enum TImageMode;

// The lime fill stands apart from the white canvas and the red pictures, so the tests can tell
// fill, picture and untouched pixels apart by counting colours.
std::unique_ptr<TPXChartLayer> NewLayer(TImageMode Mode = imCenter) {
  std::unique_ptr<TPXChartLayer> L(TPXChartLayer::Create());
  L->GetBrush()->SetColor(clLime);
  L->SetImageMode(Mode);
  return L;
}

// An axis over 0..100 at Location.
std::unique_ptr<TPXChartAxis> NewAxis(TPXChartAxisLocation Location) {
  std::unique_ptr<TPXChartAxis> A(TPXChartAxis::Create());
  A->SetLocation(Location);
  // The range is set before Unzoom, so the axis starts out showing all of 0..100.
  A->SetMinimum(0);
  A->SetMaximum(100);
  A->Unzoom();
  return A;
}

// A graphic that is not a bitmap: a solid square drawn in its colour.
class TSquareGraphic : public TGraphic {
  PX_CLASS(TSquareGraphic, TGraphic)
 public:
  bool GetEmpty() const override { return FSide == 0; }
  Integer GetWidth() const override { return FSide; }
  Integer GetHeight() const override { return FSide; }
  // Width and height share FSide, so the graphic stays square and the later of two differing calls
  // wins.
  void SetWidth(Integer Value) override { FSide = Value; }
  void SetHeight(Integer Value) override { FSide = Value; }
  // Leaves the canvas brush solid red, and ignores the last argument.
  void Draw(TCanvas* Canvas, const TRect& R, double) override {
    Canvas->GetBrush()->SetColor(clRed);
    Canvas->GetBrush()->SetStyle(TBrushStyle::bsSolid);
    Canvas->FillRect(R);
  }
  // Streaming throws in both directions, so a conversion to a bitmap that went through a stream
  // would fail the test; it has to go through Draw.
  void LoadFromStream(TStream*) override { throw EInvalidGraphic("not streamed"); }
  void SaveToStream(TStream*) override { throw EInvalidGraphic("not streamed"); }
  // Copies the side from another square and leaves other sources to the base class.
  void Assign(TPersistent* Source) override {
    if (auto* S = dynamic_cast<TSquareGraphic*>(Source)) {
      FSide = S->FSide;
      return;
    }
    inherited::Assign(Source);
  }

 protected:
  TSquareGraphic() = default;

 private:
  Integer FSide = 20;
};

PX_IMPLEMENT_CLASS(TSquareGraphic)

TEST(ChartLayer, NewLayer) {
  std::unique_ptr<TPXChartLayer> L(TPXChartLayer::Create());
  EXPECT_TRUE(L->GetZoomable());
  EXPECT_EQ(L->GetImageMode(), imCenter);
  EXPECT_FALSE(L->GetTransparent());
  EXPECT_TRUE(L->GetVisible());
  EXPECT_FLOAT_EQ(L->GetOpacity(), 1.0f);
  EXPECT_EQ(L->GetImage()->GetGraphic(), nullptr);
  EXPECT_EQ(L->GetVerticalAxis(), nullptr);
}

TEST(ChartLayer, ImageModesPlaceThePicture) {
  // For the 100 x 50 picture in 400 x 300, centring gives left (400 - 100) / 2 = 150 and top (300
  // - 50) / 2 = 125. The fit modes scale by the smaller of 400 / 100 and 300 / 50, which is 4,
  // giving 400 x 200; imFitCenter then starts at (300 - 200) / 2 = 50.
  struct TCase {
    TImageMode Mode;
    TRect Expected;
  } Cases[] = {
      {imCenter, {150, 125, 250, 175}},   {imLeft, {0, 125, 100, 175}},
      {imRight, {300, 125, 400, 175}},    {imTop, {150, 0, 250, 50}},
      {imBottom, {150, 250, 250, 300}},   {imStretch, {0, 0, 400, 300}},
      {imFitTopLeft, {0, 0, 400, 200}},   {imFitCenter, {0, 50, 400, 250}},
      {imTile, {0, 0, 400, 300}},
  };
  auto Pic = SolidPicture(100, 50, clRed);
  for (const auto& C : Cases) {
    auto L = NewLayer(C.Mode);
    L->SetImage(Pic.get());
    auto Canvas = MakeCanvas(400, 300);
    L->Draw(Canvas.get(), TRect(0, 0, 400, 300));
    EXPECT_EQ(InkBox(Canvas.get(), clRed), C.Expected) << int(C.Mode);
    const TRect& E = C.Expected;
    // Lime and red must add up to the whole canvas, so neither a gap nor a blended edge pixel goes
    // unnoticed.
    EXPECT_EQ(CountOf(Canvas.get(), clLime) + CountOf(Canvas.get(), clRed), 400 * 300) << int(C.Mode);
    // InkBox sees only the outermost pixels; a count equal to the box's area shows that the box
    // has no holes.
    EXPECT_EQ(CountOf(Canvas.get(), clRed), (E.Right - E.Left) * (E.Bottom - E.Top)) << int(C.Mode);
  }
}

TEST(ChartLayer, TilesStartAtTheTopLeftCorner) {
  auto L = NewLayer(imTile);
  // The temporary picture dies at the end of this statement, so the Draw below relies on the layer
  // having its own copy. The blue marker shows where each tile begins.
  L->SetImage(SolidPicture(30, 20, clRed, clBlue).get());
  auto C = MakeCanvas(120, 80);
  // The rectangle is 75 x 45, so 30 x 20 tiles need three columns and three rows; the last column
  // shows 15 pixels and the last row 5.
  L->Draw(C.get(), TRect(10, 10, 85, 55));
  SavePng(C.get(), "layer_tiles");
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(10, 10, 85, 55));  // the overhanging tiles are clipped
  for (Integer x : {10, 40, 70})
    for (Integer y : {10, 30, 50}) EXPECT_EQ(Pixel(C.get(), x, y), clBlue) << x << "," << y;
  // One marker for each of the 3 x 3 tiles, and none anywhere else.
  EXPECT_EQ(CountOf(C.get(), clBlue), 9);
}

TEST(ChartLayer, OtherModesDrawOnlyTheFill) {
  // The cast makes a mode that the placement test above does not list; the red picture must then
  // stay undrawn and all 50 x 50 pixels be fill.
  auto L = NewLayer(static_cast<TImageMode>(9));
  L->SetImage(SolidPicture(10, 10, clRed).get());
  auto C = MakeCanvas(50, 50);
  L->Draw(C.get(), TRect(0, 0, 50, 50));
  EXPECT_EQ(CountOf(C.get(), clLime), 2500);
}

TEST(ChartLayer, PictureIsClippedToTheRectangle) {
  auto L = NewLayer(imCenter);
  L->SetImage(SolidPicture(200, 200, clRed).get());
  auto C = MakeCanvas(200, 200);
  C->SetClipRect(TRect(0, 0, 200, 120));  // the caller's clip is kept, and restored afterwards
  // Centred, the picture would start at 50 + (100 - 200) / 2 = 0 and cover 0..200 both ways. The
  // layer's rectangle cuts that to 50..150, and the caller's clip then lowers the bottom to 120.
  L->Draw(C.get(), TRect(50, 50, 150, 150));
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(50, 50, 150, 120));
  EXPECT_EQ(C->GetClipRect(), TRect(0, 0, 200, 120));
  EXPECT_EQ(C->GetBrush()->GetColor(), clLime);  // the layer's brush stays on the canvas
}

TEST(ChartLayer, TransparentLayerFillsNothingAndDrawsThePictureTransparent) {
  auto L = NewLayer(imStretch);
  L->SetTransparent(true);
  L->SetImage(SolidPicture(10, 10, clRed, clBlue).get());
  // The bottom-left pixel's colour is the transparent one: make it differ from the rest.
  L->GetImage()->GetBitmap()->GetCanvas()->SetPixel(0, 9, clYellow);
  auto C = MakeCanvas(100, 100);
  L->Draw(C.get(), TRect(0, 0, 100, 100));
  EXPECT_TRUE(L->GetImage()->GetGraphic()->GetTransparent());
  EXPECT_EQ(CountOf(C.get(), clLime), 0);
  EXPECT_EQ(CountOf(C.get(), clYellow), 0);
  // Stretching 10 x 10 to 100 x 100 turns source pixel (0, 9) into x 0..9, y 90..99. The probe at
  // (5, 95) lies inside it and must show the canvas's own white.
  EXPECT_EQ(Pixel(C.get(), 5, 95), clWhite);
  EXPECT_EQ(Pixel(C.get(), 50, 50), clRed);
  // Opaque again: the fill comes back and so does the yellow corner.
  L->SetTransparent(false);
  // A fresh canvas is needed, as the first one still holds the red picture.
  auto C2 = MakeCanvas(100, 100);
  L->Draw(C2.get(), TRect(0, 0, 100, 100));
  EXPECT_FALSE(L->GetImage()->GetGraphic()->GetTransparent());
  EXPECT_EQ(Pixel(C2.get(), 5, 95), clYellow);
}

TEST(ChartLayer, OtherGraphicsBecomeBitmaps) {
  auto L = NewLayer(imCenter);
  std::unique_ptr<TSquareGraphic> Square(TSquareGraphic::Create());
  L->GetImage()->SetGraphic(Square.get());
  // Makes sure the picture starts with the square, otherwise the bitmap check after Draw would
  // prove nothing about the conversion.
  ASSERT_TRUE(L->GetImage()->GetGraphic()->Is<TSquareGraphic>());
  auto C = MakeCanvas(100, 100);
  L->Draw(C.get(), TRect(0, 0, 100, 100));
  // Drawing replaces the graphic inside the layer's own picture, and the size of 20 must survive
  // that.
  EXPECT_TRUE(L->GetImage()->GetGraphic()->Is<TBitmap>());
  EXPECT_EQ(L->GetImage()->GetWidth(), 20);
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(40, 40, 60, 60));
}

TEST(ChartLayer, EmptyPictureDrawsTheFill) {
  // Tiling is the demanding mode here: a loop stepping by a picture size of 0 would never advance.
  auto L = NewLayer(imTile);
  L->GetImage()->GetBitmap();  // an empty bitmap
  auto C = MakeCanvas(40, 40);
  L->Draw(C.get(), TRect(0, 0, 40, 40));
  EXPECT_EQ(CountOf(C.get(), clLime), 1600);
}

// The layer over (0, 0, 400, 300) with the horizontal axis zoomed to 25..75 of 0..100.
struct TZoomed {
  std::unique_ptr<TPXChartAxis> V = NewAxis(TPXChartAxisLocation::axLeft);
  std::unique_ptr<TPXChartAxis> H = NewAxis(TPXChartAxisLocation::axBottom);
  TZoomed() { H->Zoom(50, 2); }
  TRect Draw(TPXChartLayer* L, TCanvas* C) {
    // The vertical axis comes before the horizontal one. V stays unzoomed, so only x positions
    // change.
    L->Draw(C, TRect(0, 0, 400, 300), V.get(), H.get());
    return InkBox(C, clRed);
  }
};

TEST(ChartLayer, ZoomedPictureGrowsAndStaysOnItsValues) {
  TZoomed Z;
  ASSERT_TRUE(Z.H->GetZooming());
  struct TCase {
    TImageMode Mode;
    TRect Expected;
  } Cases[] = {
      // 150..250 is 37.5..62.5 at full range: 100..300 in the window 25..75.
      {imCenter, {100, 125, 300, 175}},
      {imRight, {400, 125, 400, 125}},  // 75..100: right of the window (nothing visible)
      {imTop, {100, 0, 300, 50}},
      {imStretch, {0, 0, 400, 300}},
      {imFitCenter, {0, 50, 400, 250}},  // the stretched picture covers the window's width
  };
  auto Pic = SolidPicture(100, 50, clRed);
  for (const auto& C : Cases) {
    auto L = NewLayer(C.Mode);
    L->SetImage(Pic.get());
    auto Canvas = MakeCanvas(400, 300);
    TRect Ink = Z.Draw(L.get(), Canvas.get());
    // When nothing is drawn InkBox returns an empty rectangle at (0, 0), which would not equal
    // {400, 125, 400, 125}. An expected box of zero width therefore means "no red at all" and is
    // checked by count.
    if (C.Expected.Left == C.Expected.Right)
      EXPECT_EQ(CountOf(Canvas.get(), clRed), 0) << int(C.Mode);
    else
      EXPECT_EQ(Ink, C.Expected) << int(C.Mode);
    // The axes passed to Draw are held only while it runs.
    EXPECT_EQ(L->GetVerticalAxis(), nullptr);
    EXPECT_EQ(L->GetHorizontalAxis(), nullptr);
  }
  // The left-edge picture starts at the range's minimum: 0..25 is left of the window.
  auto L = NewLayer(imLeft);
  L->SetImage(Pic.get());
  auto Canvas = MakeCanvas(400, 300);
  Z.Draw(L.get(), Canvas.get());
  EXPECT_EQ(CountOf(Canvas.get(), clRed), 0);
  Z.H->Zoom(25, 2);  // window 0..50: the picture spans 0..25, pixels 0..200
  auto Canvas2 = MakeCanvas(400, 300);
  EXPECT_EQ(Z.Draw(L.get(), Canvas2.get()), TRect(0, 125, 200, 175));
}

TEST(ChartLayer, ZoomedTilesGrowWithTheZoom) {
  TZoomed Z;
  auto L = NewLayer(imTile);
  // At full range the tiles start at x 0, 100, 200 and 300, the values 0, 25, 50 and 75. In the
  // window 25..75 a unit takes 8 pixels, so they move to -200, 0, 200 and 400, and two columns
  // remain visible.
  L->SetImage(SolidPicture(100, 50, clRed, clBlue).get());
  auto C = MakeCanvas(400, 300);
  Z.Draw(L.get(), C.get());
  SavePng(C.get(), "layer_zoomed_tiles");
  // Tiles 200 wide from x = -200: markers at x 0 and 200, every 50 pixels down.
  EXPECT_EQ(CountOf(C.get(), clBlue), 2 * 6 * 2);  // each marker pixel stretched to 2 x 1
  for (Integer y : {0, 50, 100, 150, 200, 250}) {
    EXPECT_EQ(Pixel(C.get(), 0, y), clBlue);
    EXPECT_EQ(Pixel(C.get(), 200, y), clBlue);
  }
}

TEST(ChartLayer, ZoomIsIgnoredWithoutAxesOrZoomable) {
  TZoomed Z;
  auto L = NewLayer(imCenter);
  L->SetImage(SolidPicture(100, 50, clRed).get());
  auto C = MakeCanvas(400, 300);
  L->Draw(C.get(), TRect(0, 0, 400, 300));
  EXPECT_EQ(InkBox(C.get(), clRed), TRect(150, 125, 250, 175));
  auto C2 = MakeCanvas(400, 300);
  // One axis alone is not enough: without the horizontal one the picture is placed as if there
  // were no axes.
  L->Draw(C2.get(), TRect(0, 0, 400, 300), Z.V.get(), nullptr);
  EXPECT_EQ(InkBox(C2.get(), clRed), TRect(150, 125, 250, 175));
  L->SetZoomable(false);
  auto C3 = MakeCanvas(400, 300);
  EXPECT_EQ(Z.Draw(L.get(), C3.get()), TRect(150, 125, 250, 175));
  // Unzoomed axes place the picture as without axes.
  L->SetZoomable(true);
  Z.H->Unzoom();
  auto C4 = MakeCanvas(400, 300);
  EXPECT_EQ(Z.Draw(L.get(), C4.get()), TRect(150, 125, 250, 175));
}

TEST(ChartLayer, EmptyZoomWindowSuppressesThePicture) {
  TZoomed Z;
  // A window of zero width has no scale, as mapping a value would divide by zero. The picture is
  // left out while the fill still covers the whole rectangle.
  Z.V->SetZoomMinimum(40);
  Z.V->SetZoomMaximum(40);
  ASSERT_EQ(Z.V->GetZoomMinimum(), Z.V->GetZoomMaximum());
  for (TImageMode Mode : {imCenter, imTile, imStretch}) {
    auto L = NewLayer(Mode);
    L->SetImage(SolidPicture(100, 50, clRed).get());
    auto C = MakeCanvas(400, 300);
    Z.Draw(L.get(), C.get());
    EXPECT_EQ(CountOf(C.get(), clRed), 0) << int(Mode);
    EXPECT_EQ(CountOf(C.get(), clLime), 400 * 300) << int(Mode);
  }
}

TEST(ChartLayer, AxesAreClearedWhenDrawingFails) {
  TZoomed Z;
  auto L = NewLayer();
  L->OnDraw = [](TObject*, TCanvas*, const TRect&) { throw std::runtime_error("handler failed"); };
  TPXChartAxis* Seen = nullptr;
  // Records the axis in mid-draw. Seen is set although OnDraw throws, so OnDrawing has to run
  // first.
  L->OnDrawing = [&](TObject*, TCanvas*, const TRect&, bool&) { Seen = L->GetHorizontalAxis(); };
  auto C = MakeCanvas(10, 10);
  EXPECT_THROW(L->Draw(C.get(), TRect(0, 0, 10, 10), Z.V.get(), Z.H.get()), std::runtime_error);
  // Without this check the two null checks below would also pass if the axes had never been set.
  EXPECT_EQ(Seen, Z.H.get());
  EXPECT_EQ(L->GetVerticalAxis(), nullptr);
  EXPECT_EQ(L->GetHorizontalAxis(), nullptr);
}

TEST(ChartLayer, ChangesAreReported) {
  auto L = NewLayer();
  int Changes = 0;
  // The handler is attached after NewLayer, so its setup calls are not counted. A report during
  // L.reset() would fail twice over, since L.get() is already null when the layer is destroyed.
  L->OnChange = [&](TObject* S) {
    EXPECT_EQ(S, L.get());
    ++Changes;
  };
  L->SetImageMode(imTile);
  L->SetImageMode(imTile);
  L->SetTransparent(true);
  L->SetTransparent(true);
  L->SetZoomable(false);
  L->SetZoomable(false);
  // Six calls give three reports: setting a value that is already in place is not a change.
  EXPECT_EQ(Changes, 3);
  L->GetBrush()->SetColor(clNavy);
  L->GetPen()->SetWidth(3);
  L->SetImage(SolidPicture(2, 2, clRed).get());
  // Brush, pen and picture each add one report, though they are objects of their own inside the
  // layer.
  EXPECT_EQ(Changes, 6);
  // Freeing the layer reports nothing.
  L.reset();
  EXPECT_EQ(Changes, 6);
}

TEST(ChartLayer, AssignCopiesTheSettings) {
  auto A = NewLayer(imFitCenter);
  A->SetTransparent(true);
  A->SetZoomable(false);
  A->GetPen()->SetColor(clRed);
  A->SetImage(SolidPicture(6, 2, clRed).get());
  A->SetVisible(false);
  // Comes straight from Create, not NewLayer, so the lime brush checked below can only have come
  // from Assign.
  std::unique_ptr<TPXChartLayer> B(TPXChartLayer::Create());
  B->Assign(A.get());
  EXPECT_EQ(B->GetImageMode(), imFitCenter);
  EXPECT_TRUE(B->GetTransparent());
  EXPECT_FALSE(B->GetZoomable());
  EXPECT_EQ(B->GetBrush()->GetColor(), clLime);
  EXPECT_EQ(B->GetPen()->GetColor(), clRed);
  EXPECT_EQ(B->GetImage()->GetWidth(), 6);
  EXPECT_FALSE(B->GetVisible());
  // The picture's content is copied while each layer keeps its own picture object.
  EXPECT_NE(B->GetImage(), A->GetImage());
  std::unique_ptr<TPXChartGraphic> Copy(A->Clone());
  EXPECT_EQ(static_cast<TPXChartLayer*>(Copy.get())->GetImageMode(), imFitCenter);
}

TEST(ChartLayer, FormFileRoundTrip) {
  std::unique_ptr<TPartsHost> Host(TPartsHost::Create(nullptr));
  Host->SetName("Host");
  // Text of an untouched host, showing which properties are written at their initial values and
  // which are left out.
  const String Fresh = WriteComponentToText(Host.get());
  EXPECT_NE(Fresh.find("Layer.ImageMode = imCenter"), String::npos) << Fresh;  // always written
  EXPECT_EQ(Fresh.find("Layer.Transparent"), String::npos) << Fresh;
  EXPECT_EQ(Fresh.find("Layer.Zoomable"), String::npos) << Fresh;
  EXPECT_NE(Fresh.find("Layer.Visible = True"), String::npos) << Fresh;

  TPXChartLayer* L = Host->GetLayer();
  // The values set here differ from a new layer's, so a property that is lost on the way shows up
  // in Back.
  L->SetImageMode(imFitTopLeft);
  L->SetTransparent(true);
  L->SetZoomable(false);
  L->GetBrush()->SetColor(clNavy);
  L->GetPen()->SetStyle(TPenStyle::psDot);
  L->SetImage(SolidPicture(3, 5, clRed, clBlue).get());
  L->SetOpacity(0.5f);
  L->SetVisible(false);
  const String Text = WriteComponentToText(Host.get());
  std::unique_ptr<TPartsHost> Back(TPartsHost::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  TPXChartLayer* M = Back->GetLayer();
  EXPECT_EQ(M->GetImageMode(), imFitTopLeft);
  EXPECT_TRUE(M->GetTransparent());
  EXPECT_FALSE(M->GetZoomable());
  EXPECT_EQ(M->GetBrush()->GetColor(), clNavy);
  EXPECT_EQ(M->GetPen()->GetStyle(), TPenStyle::psDot);
  ASSERT_TRUE(M->GetImage()->GetGraphic());
  EXPECT_EQ(M->GetImage()->GetHeight(), 5);
  // The mask keeps the low 24 bits, so whatever the top byte holds cannot upset the colour
  // comparison.
  EXPECT_EQ(M->GetImage()->GetBitmap()->GetCanvas()->GetPixel(0, 0) & 0xFFFFFF, clBlue);
  EXPECT_FLOAT_EQ(M->GetOpacity(), 0.5f);
  EXPECT_FALSE(M->GetVisible());
  // Writing the restored host again must give identical text, which also covers what is not
  // checked singly, such as the host's name.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

TEST(ChartLayer, PanelChartBackgroundFollowsThePanelZoom) {
  std::unique_ptr<TTestPanel> Panel(TTestPanel::Create(nullptr));
  for (TPXChartAxis* A : {Panel->GetBottomAxis(), Panel->GetLeftAxis()}) {
    A->SetMinimum(0);
    A->SetMaximum(100);
    A->Unzoom();
  }
  TPXChartLayer* L = Panel->GetChartBackground();
  L->SetVisible(true);
  L->SetTransparent(false);  // a one-colour picture drawn transparent would vanish
  L->SetImage(SolidPicture(40, 20, clFuchsia).get());
  auto C = MakeCanvas(400, 300);
  const TRect Plot = DrawnPlot(Panel.get(), C.get(), TRect(0, 0, 400, 300));
  const TPoint Mid = CanvasCenterPoint(Plot);
  EXPECT_EQ(InkBox(C.get(), clFuchsia), TRect(Mid.X - 20, Mid.Y - 10, Mid.X + 20, Mid.Y + 10));
  Panel->GetBottomAxis()->Zoom(50, 2);
  auto Z = MakeCanvas(400, 300);
  // The plot must not move between the drawings, or Mid from the first would be no reference for
  // the second.
  ASSERT_EQ(DrawnPlot(Panel.get(), Z.get(), TRect(0, 0, 400, 300)), Plot);
  SavePng(Z.get(), "panel_chart_background_zoomed");
  const TRect Ink = InkBox(Z.get(), clFuchsia);
  // The tolerance allows for rounding at both scaled edges. The height below is exact, because
  // only the bottom axis is zoomed.
  EXPECT_NEAR(Ink.Right - Ink.Left, 80, 2);  // twice as wide, still centred
  EXPECT_NEAR((Ink.Left + Ink.Right) / 2, Mid.X, 1);
  EXPECT_EQ(Ink.Bottom - Ink.Top, 20);
}

TEST(ChartLayer, ExtremeZoomStaysInsideTheRectangle) {
  TZoomed Z;
  // At this factor the fitted picture would be 400 x 1e7 = 4e9 pixels wide, beyond the signed
  // 32-bit limit of about 2.1e9, so positions must be limited before they become integers.
  Z.H->Zoom(50, 1e7f);
  Z.V->Zoom(50, 1e7f);
  // Confirms that the axis really took an extreme zoom; the bound sits well below 1e7 to allow for
  // rounding in so narrow a window.
  ASSERT_GT(Z.H->ZoomAmount(), 1e6);
  for (TImageMode Mode : {imCenter, imLeft, imTile, imFitCenter}) {
    auto L = NewLayer(Mode);
    L->SetImage(SolidPicture(100, 50, clRed).get());
    // The canvas is 10 pixels larger than the layer's rectangle on every side, so paint that
    // spills over has somewhere to show.
    auto C = MakeCanvas(420, 320);
    L->Draw(C.get(), TRect(10, 10, 410, 310), Z.V.get(), Z.H.get());
    EXPECT_EQ(CountOf(C.get(), clLime) + CountOf(C.get(), clRed), 400 * 300) << int(Mode);
    EXPECT_EQ(Pixel(C.get(), 5, 5), clWhite) << int(Mode);
  }
}

}  // namespace
}  // namespace pxtest
