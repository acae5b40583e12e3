// The graphic element base and the graphic area: the drawing pipeline and its veto, the clamping
// setters and change events, Assign and Clone, creation through the class reference, tiling.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "GraphicTestSupport.h"
#include "Platform/Vcl/Picture.h"

namespace pxtest {
namespace {

// Logs its own drawing; its destructor reports a change, as an owner tearing down nested parts
// might, to show that a graphic being freed tells nobody.
class TLogGraphic : public TPXChartGraphic {
  PX_CLASS(TLogGraphic, TPXChartGraphic)
 public:
  // Not owned, and null switches the logging off. Tests reset it once they are done with the log.
  std::vector<std::string>* Log = nullptr;
  ~TLogGraphic() override { Changed(); }

 protected:
  TLogGraphic() = default;
  // Leaves the canvas alone, since these tests look at which steps run and in what order, not at
  // pixels.
  void InternalDraw(TCanvas*, const TRect&) override {
    if (Log) Log->push_back("InternalDraw");
  }
};
PX_IMPLEMENT_CLASS(TLogGraphic)

// An area that draws its rectangle, so that the brush and pen Drawing selected show.
class TBoxArea : public TPXChartGraphicArea {
  PX_CLASS(TBoxArea, TPXChartGraphicArea)
 protected:
  TBoxArea() = default;
  // Rectangle paints with whatever brush and pen the canvas holds. Nothing is selected here, so
  // the colours on the canvas prove what the base class selected beforehand.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override { Canvas->Rectangle(ARect); }
};
PX_IMPLEMENT_CLASS(TBoxArea)

struct TPipelineCase {
  // Names the case in the failure message.
  const char* Name;
  TRect Rect;
  int Handler;  // -1 none, 0 clears DoDraw, 1 sets it, 2 leaves it
  // The log is compared as a whole, so a step that is missing, extra or out of order fails the
  // case.
  std::vector<std::string> Expected;
};

TEST(Graphic, PipelineRunsDrawingThenInternalDrawThenDrawnUnlessVetoed) {
  const TRect Good{0, 0, 10, 10};
  // DoDraw starts as 1 for a rectangle with an area and as 0 for an empty or inverted one, and the
  // handler has the last word either way. So a veto stops a good rectangle after "Drawing 1",
  // while forcing draws even {20, 20, 10, 10}. Without a handler an empty rectangle leaves no
  // entry at all.
  const std::vector<TPipelineCase> Cases = {
      {"no handler", Good, -1, {"InternalDraw", "Drawn"}},
      {"handler keeps", Good, 2, {"Drawing 1", "InternalDraw", "Drawn"}},
      {"handler vetoes", Good, 0, {"Drawing 1"}},
      {"empty, no handler", {5, 5, 5, 20}, -1, {}},
      {"empty, handler keeps", {5, 5, 20, 5}, 2, {"Drawing 0"}},
      {"inverted, handler forces", {20, 20, 10, 10}, 1, {"Drawing 0", "InternalDraw", "Drawn"}},
  };
  auto Canvas = MakeCanvas(4, 4);
  for (const auto& C : Cases) {
    // Declared before G, so that it outlives the graphic that writes to it.
    std::vector<std::string> Log;
    std::unique_ptr<TLogGraphic> G(TLogGraphic::Create());
    G->Log = &Log;
    // For -1 the event stays unassigned, which is a case of its own and not the same as a handler
    // that does nothing.
    if (C.Handler >= 0)
      G->OnDrawing = [&Log, &C](TObject*, TCanvas*, const TRect&, bool& DoDraw) {
        // Logs the flag as it arrives, before the next line may change it.
        Log.push_back(std::string("Drawing ") + (DoDraw ? "1" : "0"));
        // 0 makes DoDraw false, 1 makes it true, and 2 skips the assignment so that the incoming
        // value stands.
        if (C.Handler < 2) DoDraw = C.Handler == 1;
      };
    G->OnDraw = [&Log](TObject*, TCanvas*, const TRect&) { Log.push_back("Drawn"); };
    G->Draw(Canvas.get(), C.Rect);
    EXPECT_EQ(Log, C.Expected) << C.Name;
    G->Log = nullptr;
  }
}

TEST(Graphic, DrawWithAxesDrawsPlainlyAndANilCanvasIsRefused) {
  std::vector<std::string> Log;
  std::unique_ptr<TLogGraphic> G(TLogGraphic::Create());
  G->Log = &Log;
  auto Canvas = MakeCanvas(4, 4);
  // Without axes this overload ends in the ordinary drawing. The log has no "Drawn" entry because
  // no OnDraw handler is set.
  G->Draw(Canvas.get(), {0, 0, 4, 4}, nullptr, nullptr);
  EXPECT_EQ(Log, std::vector<std::string>{"InternalDraw"});
  // A missing canvas is reported as an exception and not ignored.
  EXPECT_THROW(G->Draw(nullptr, {0, 0, 4, 4}), EArgumentException);
  G->Log = nullptr;
}

TEST(Graphic, AreaSelectsBrushAndPenAlsoWhenVetoed) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  A->GetBrush()->SetColor(clRed);
  A->GetPen()->SetColor(clBlue);
  A->GetPen()->SetWidth(3);
  A->OnDrawing = [](TObject*, TCanvas*, const TRect&, bool& DoDraw) { DoDraw = false; };
  auto Canvas = MakeCanvas(20, 20);
  // The brush and pen go onto the canvas whether or not the veto follows, and they are not taken
  // off again after Draw.
  A->Draw(Canvas.get(), {2, 2, 18, 18});
  EXPECT_EQ(Canvas->GetBrush()->GetColor(), clRed);
  EXPECT_EQ(Canvas->GetPen()->GetColor(), clBlue);
  EXPECT_EQ(Canvas->GetPen()->GetWidth(), 3);
  EXPECT_EQ(Pixel(Canvas.get(), 10, 10), clWhite);  // vetoed: nothing drawn
}

TEST(Graphic, AreaFillsWithItsBrushAndOutlinesWithItsPen) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  A->GetBrush()->SetColor(clRed);
  A->GetPen()->SetColor(clBlue);
  auto Canvas = MakeCanvas(40, 30);
  // The canvas starts with another brush, so red inside the box proves that the area put its own
  // there.
  Canvas->GetBrush()->SetColor(clLime);
  A->Draw(Canvas.get(), {5, 5, 25, 20});
  SavePng(Canvas.get(), "graphic-area");
  EXPECT_EQ(Pixel(Canvas.get(), 5, 5), clBlue);
  // Right and bottom edges are exclusive: in {5, 5, 25, 20} the outline's last pixel is 24,19 and
  // the fill ends one further in, at 23,18. Pixel 25,20 is already outside.
  EXPECT_EQ(Pixel(Canvas.get(), 24, 19), clBlue);
  EXPECT_EQ(Pixel(Canvas.get(), 6, 6), clRed);
  EXPECT_EQ(Pixel(Canvas.get(), 23, 18), clRed);
  EXPECT_EQ(Pixel(Canvas.get(), 25, 20), clWhite);
  EXPECT_EQ(Pixel(Canvas.get(), 4, 4), clWhite);
}

// Derived classes start from these values and may change them in their own initialisation, as the
// shadow does with its black brush.
TEST(Graphic, NewAreaHasClassicFaceBrushAndPlatformPen) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  EXPECT_TRUE(A->GetVisible());
  EXPECT_EQ(A->GetOpacity(), 1.0f);
  EXPECT_EQ(A->GetBrush()->GetColor(), clBtnFace);
  EXPECT_EQ(A->GetPen()->GetColor(), clBlack);
  EXPECT_EQ(A->GetPen()->GetWidth(), 1);
}

TEST(Graphic, OpacityClampsAndComparesTheUnclampedInput) {
  std::unique_ptr<TLogGraphic> G(TLogGraphic::Create());
  int Changes = 0;
  // The sender must be the graphic itself.
  G->OnChange = [&Changes, &G](TObject* Sender) {
    EXPECT_EQ(Sender, G.get());
    ++Changes;
  };
  // The input is compared with the stored value before it is clamped. So 2.0 reports a change each
  // time, because the stored value is 1.0, while 1.0 itself reports none. NaN equals nothing, so
  // it reports a change too, and it is stored as 0.
  struct {
    Single Input;
    Single Stored;
    int Changes;
  } const Steps[] = {{-0.5f, 0.0f, 1}, {0.25f, 0.25f, 1}, {0.25f, 0.25f, 0}, {2.0f, 1.0f, 1},
                     {2.0f, 1.0f, 1},  {1.0f, 1.0f, 0},   {NAN, 0.0f, 1}};
  for (const auto& S : Steps) {
    // The count starts again for each step, but the opacity carries over, so the order of the rows
    // matters.
    Changes = 0;
    G->SetOpacity(S.Input);
    EXPECT_EQ(G->GetOpacity(), S.Stored) << S.Input;
    EXPECT_EQ(Changes, S.Changes) << S.Input;
  }
  Changes = 0;
  // A new graphic is visible, so this sets the value it already has.
  G->SetVisible(true);
  EXPECT_EQ(Changes, 0);
  G->SetVisible(false);
  EXPECT_EQ(Changes, 1);
  EXPECT_FALSE(G->GetVisible());
  G->OnChange = nullptr;
}

TEST(Graphic, AreaReportsBrushAndPenChangesAndCopiesOnSet) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  int Changes = 0;
  A->OnChange = [&Changes](TObject*) { ++Changes; };
  // The area listens to its own brush and pen. Changing them directly reports a change of the area
  // without a call to one of its setters.
  A->GetBrush()->SetColor(clRed);
  A->GetPen()->SetWidth(2);
  EXPECT_EQ(Changes, 2);
  std::unique_ptr<TBrush> B(TBrush::Create());
  B->SetColor(clGreen);
  // SetBrush copies the settings into the area's own brush. The caller keeps ownership of B, and
  // the copy counts as one change.
  A->SetBrush(B.get());
  EXPECT_NE(A->GetBrush(), B.get());
  EXPECT_EQ(A->GetBrush()->GetColor(), clGreen);
  EXPECT_EQ(Changes, 3);
}

TEST(Graphic, FreeingAGraphicRaisesNoChange) {
  int Changes = 0;
  // Held by a plain pointer, so that the destructor runs before the check and not at the end of
  // the test.
  TLogGraphic* G = TLogGraphic::Create();
  G->OnChange = [&Changes](TObject*) { ++Changes; };
  delete G;
  EXPECT_EQ(Changes, 0);
}

TEST(Graphic, AssignCopiesSettingsAndOnlyAreasReportIt) {
  std::unique_ptr<TLogGraphic> A(TLogGraphic::Create()), B(TLogGraphic::Create());
  A->SetVisible(false);
  A->SetOpacity(0.5f);
  // Events are not settings: Assign leaves B's OnDraw empty.
  A->OnDraw = [](TObject*, TCanvas*, const TRect&) {};
  int Changes = 0;
  B->OnChange = [&Changes](TObject*) { ++Changes; };
  B->Assign(A.get());
  EXPECT_FALSE(B->GetVisible());
  EXPECT_EQ(B->GetOpacity(), 0.5f);
  EXPECT_FALSE(static_cast<bool>(B->OnDraw));
  // A plain graphic takes over the values without going through the reporting setters.
  EXPECT_EQ(Changes, 0);
  B->OnChange = nullptr;

  std::unique_ptr<TBoxArea> S(TBoxArea::Create()), D(TBoxArea::Create());
  S->GetBrush()->SetColor(clRed);
  S->GetPen()->SetWidth(4);
  S->SetOpacity(0.25f);
  // The counter is shared with the first half of the test and has to start again.
  Changes = 0;
  D->OnChange = [&Changes](TObject*) { ++Changes; };
  D->Assign(S.get());
  // The new opacity adds no report of its own; the two come from the brush and the pen.
  EXPECT_EQ(Changes, 2);  // the brush's and the pen's
  EXPECT_EQ(D->GetBrush()->GetColor(), clRed);
  EXPECT_EQ(D->GetPen()->GetWidth(), 4);
  EXPECT_EQ(D->GetOpacity(), 0.25f);
  D->OnChange = nullptr;

  std::unique_ptr<TBrush> Brush(TBrush::Create());
  // An object of an unrelated class is refused with an exception.
  EXPECT_THROW(D->Assign(Brush.get()), EConvertError);
}

TEST(Graphic, CloneMakesAnIndependentCopyOfTheSameClass) {
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  S->SetSize(7);
  S->GetBrush()->SetColor(clNavy);
  S->SetOpacity(0.5f);
  // Clone returns the base type and passes ownership to the caller. The cast below shows that the
  // copy is a shadow again and not just a plain graphic.
  std::unique_ptr<TPXChartGraphic> C(S->Clone());
  auto* Copy = dynamic_cast<TPXChartShadow*>(C.get());
  ASSERT_NE(Copy, nullptr);
  EXPECT_EQ(Copy->GetSize(), 7);
  EXPECT_EQ(Copy->GetBrush()->GetColor(), clNavy);
  EXPECT_EQ(Copy->GetOpacity(), 0.5f);
  // If the two shared one brush, this change would turn up in S as well.
  Copy->GetBrush()->SetColor(clRed);
  EXPECT_EQ(S->GetBrush()->GetColor(), clNavy);
}

TEST(Graphic, ClassReferenceCreatesInitialisedGraphics) {
  // The cast gives a class reference whose Create returns a graphic, so the code that creates the
  // object does not need to know its actual class.
  auto Cls = static_cast<TPXChartGraphicClass>(TPXChartShadow::StaticClass());
  std::unique_ptr<TPXChartGraphic> G(Cls->Create());
  auto* S = dynamic_cast<TPXChartShadow*>(G.get());
  ASSERT_NE(S, nullptr);
  EXPECT_EQ(S->GetBrush()->GetColor(), clBlack);  // Initialize of the most derived class ran
  int Changes = 0;
  S->OnChange = [&Changes](TObject*) { ++Changes; };
  S->GetBrush()->SetColor(clRed);
  EXPECT_EQ(Changes, 1);  // and so did InitializeEvents
  S->OnChange = nullptr;
  // The object can name the class reference it was made from.
  EXPECT_EQ(G->GraphicClass(), Cls);
  // The base graphic cannot be created by itself. Through a class reference this comes out at run
  // time, as an exception.
  EXPECT_THROW(static_cast<TPXChartGraphicClass>(TPXChartGraphic::StaticClass())->Create(), EInvalidOperation);
}

// ---- tiling ----

std::unique_ptr<TBitmap> Tile(Integer W, Integer H) {
  // The bitmap stays unpainted, because the tiling tests look at positions and sizes alone. A
  // width of 0 gives an empty tile.
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(W, H);
  return B;
}

// Keeps the arguments of the recorded calls: two numbers for a tile drawn at its own size, four
// edges for a stretched one.
std::vector<std::vector<Integer>> Calls(const std::vector<TCanvasCall>& Log) {
  std::vector<std::vector<Integer>> R;
  for (const auto& C : Log) R.push_back(C.Args);
  return R;
}

TEST(Graphic, TiledDrawWalksColumnByColumnAndOverhangs) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  auto Image = Tile(10, 10);
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());  // records only
  std::vector<TCanvasCall> Log;
  Canvas->SetRecorder(&Log);

  // Tiles of 10 by 10 in 25 by 15 start at x 0, 10, 20 and y 0, 10, each column from top to
  // bottom. The last ones run on to 30 and 20, since tiles are not cut to the rectangle here.
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, Image.get(), 0, 0);
  EXPECT_EQ(Calls(Log), (std::vector<std::vector<Integer>>{{0, 0}, {0, 10}, {10, 0}, {10, 10}, {20, 0}, {20, 10}}));

  Log.clear();
  // The tiles are 8 by 6 and the first one starts at -3,0. The columns start at -3, 5 and 13, as
  // 21 is past the right edge, and the rows at 0 and 6, as 12 is past the bottom.
  A->TiledDraw(Canvas.get(), {0, 0, 20, 8}, Image.get(), 8, 6, -3, 0);
  EXPECT_EQ(Calls(Log), (std::vector<std::vector<Integer>>{
                            {-3, 0, 5, 6}, {-3, 6, 5, 12}, {5, 0, 13, 6}, {5, 6, 13, 12}, {13, 0, 21, 6}, {13, 6, 21, 12}}));
  // A tile size other than the bitmap's own needs the stretching call.
  EXPECT_EQ(Log[0].Name, "StretchDraw");

  Log.clear();
  // The first tile given as a rectangle says the same as above, size 8 by 6 starting at -3,0, and
  // so yields the same six tiles.
  A->TiledDraw(Canvas.get(), {0, 0, 20, 8}, Image.get(), TRect{-3, 0, 5, 6});
  EXPECT_EQ(Log.size(), 6u);
}

TEST(Graphic, TiledDrawSkipsWhatCannotShowAndEmptyTiles) {
  std::unique_ptr<TBoxArea> A(TBoxArea::Create());
  auto Image = Tile(10, 10);
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  std::vector<TCanvasCall> Log;
  Canvas->SetRecorder(&Log);

  // A start far before the rectangle costs no walk through the tiles that lie wholly before it.
  A->TiledDraw(Canvas.get(), {0, 0, 25, 5}, Image.get(), -1000000005, 0);
  // The skip keeps the tiles in step: -1000000005 plus 100000000 tiles of 10 gives -5. The walk
  // then ends before 25.
  EXPECT_EQ(Calls(Log), (std::vector<std::vector<Integer>>{{-5, 0}, {5, 0}, {15, 0}}));

  Log.clear();
  // With a width or height of 0 the walk would not advance, so such tiles have to be turned away
  // before it starts.
  auto Empty = Tile(0, 10);
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, Empty.get(), 0, 0);
  // Here the tile size given is empty or negative although the bitmap is not. An empty first tile
  // and a missing image follow, and none of these calls may draw.
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, Image.get(), 0, 5, 0, 0);
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, Image.get(), -4, 5, 0, 0);
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, Image.get(), TRect{5, 5, 5, 9});
  A->TiledDraw(Canvas.get(), {0, 0, 25, 15}, nullptr, 0, 0);
  EXPECT_TRUE(Log.empty());

  // On a surface only the tiles that reach the drawable area are drawn.
  auto Surface = MakeCanvas(30, 30);
  Surface->SetRecorder(&Log);
  // The surface is 30 pixels wide, so the columns stop at 21, the next being 31, although the
  // rectangle goes on to 1000000. The rows stop at 11 because 21 is past the rectangle's bottom of
  // 20.
  A->TiledDraw(Surface.get(), {0, 0, 1000000, 20}, Image.get(), 1, 1);
  EXPECT_EQ(Calls(Log), (std::vector<std::vector<Integer>>{{1, 1}, {1, 11}, {11, 1}, {11, 11}, {21, 1}, {21, 11}}));
  // Tiles that start before the rectangle's edge but reach into it are drawn.
  Log.clear();
  // The tile from -3 to 7 covers the rectangle's first pixels at 5, so it must not be skipped.
  // Columns follow at 7 and 17, and the second row at 7 is the last before 12.
  A->TiledDraw(Surface.get(), {5, 5, 20, 12}, Image.get(), -3, -3);
  EXPECT_EQ(Calls(Log), (std::vector<std::vector<Integer>>{{-3, -3}, {-3, 7}, {7, -3}, {7, 7}, {17, -3}, {17, 7}}));
}

}  // namespace
}  // namespace pxtest
