// The drop shadow: where shadow and object go for each direction, the pen-widened offset, the
// style rules, one-off drawing with another style and opacity, and the pixels it draws.
#include <gtest/gtest.h>

#include <memory>

#include "Comps/Chart/panel/PXChartShadow.h"
#include "GraphicTestSupport.h"

namespace pxtest {
namespace {

// Compares edge by edge, so that it can be the predicate of EXPECT_PRED2, which takes the two
// rectangles as separate arguments.
bool Same(const TRect& A, const TRect& B) {
  return A.Left == B.Left && A.Top == B.Top && A.Right == B.Right && A.Bottom == B.Bottom;
}

// Gives a rectangle as text for failure messages, for example "(13, 13, 53, 43)".
std::string Str(const TRect& R) {
  return "(" + std::to_string(R.Left) + ", " + std::to_string(R.Top) + ", " + std::to_string(R.Right) + ", " +
         std::to_string(R.Bottom) + ")";
}

// The later tests build on these starting values: with size 3 and direction right-down, the
// offsets they expect are 3 pixels unless they set another size.
TEST(GraphicShadow, NewShadowIsBlackSolidSizeThreeRightDown) {
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  EXPECT_EQ(S->GetBrush()->GetColor(), clBlack);
  EXPECT_EQ(S->GetBrush()->GetStyle(), TBrushStyle::bsSolid);
  EXPECT_EQ(S->GetSize(), 3);
  EXPECT_EQ(S->GetDirection(), TPXShadowDirection::sdRightDown);
  EXPECT_EQ(S->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_TRUE(S->GetVisible());
}

TEST(GraphicShadow, RectanglesForEachDirection) {
  const TRect R{10, 10, 50, 40};
  // The expected rectangles for size 3. Free is R moved by 3, Shadow is that rectangle cut to R,
  // and Object is R shortened on the sides the shadow shows. For right-down, 10 + 3 = 13 and 50 +
  // 3 = 53 give Free; cutting at 50 and 40 gives Shadow; 50 - 3 = 47 and 40 - 3 = 37 end the
  // Object. Shadow and Object together span R exactly.
  struct {
    TPXShadowDirection D;
    TRect Free, Shadow, Object;
  } const Cases[] = {
      {TPXShadowDirection::sdRightDown, {13, 13, 53, 43}, {13, 13, 50, 40}, {10, 10, 47, 37}},
      {TPXShadowDirection::sdLeftDown, {7, 13, 47, 43}, {10, 13, 47, 40}, {13, 10, 50, 37}},
      {TPXShadowDirection::sdRightUp, {13, 7, 53, 37}, {13, 10, 50, 37}, {10, 13, 47, 40}},
      {TPXShadowDirection::sdLeftUp, {7, 7, 47, 37}, {10, 10, 47, 37}, {13, 13, 50, 40}},
  };
  // One shadow serves the four cases, since the direction is the one setting that differs between
  // them.
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  for (const auto& C : Cases) {
    S->SetDirection(C.D);
    // The direction as a number names the failing case in the messages below.
    const int D = static_cast<int>(C.D);
    EXPECT_PRED2(Same, S->ShadowRect(R, false), C.Free) << D << " " << Str(S->ShadowRect(R, false));
    // Unconstrained, the object keeps the full rectangle and the shadow alone moves out of it.
    EXPECT_PRED2(Same, S->NonShadowRect(R, false), R) << D;
    // With true both parts must fit inside R, so the shadow loses what would stick out.
    EXPECT_PRED2(Same, S->ShadowRect(R, true), C.Shadow) << D << " " << Str(S->ShadowRect(R, true));
    EXPECT_PRED2(Same, S->NonShadowRect(R, true), C.Object) << D << " " << Str(S->NonShadowRect(R, true));
  }
}

TEST(GraphicShadow, CanvasPenWidensTheOffsetAndHugeValuesSaturate) {
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  S->SetSize(2);
  auto Canvas = MakeCanvas(4, 4);
  // The pen counts only when the canvas is passed in. Size 2 with a pen 3 wide gives an offset of
  // 4, so {0, 0, 10, 10} moves to {4, 4, 14, 14}, and the constrained object ends at 10 - 4 = 6.
  Canvas->GetPen()->SetWidth(3);
  EXPECT_PRED2(Same, S->ShadowRect({0, 0, 10, 10}, false, Canvas.get()), (TRect{4, 4, 14, 14}));
  EXPECT_PRED2(Same, S->NonShadowRect({0, 0, 10, 10}, true, Canvas.get()), (TRect{0, 0, 6, 6}));

  // No integer overflow, whatever the size and the rectangle.
  S->SetSize(INT32_MAX);
  // Adding the offset to these edges in plain int arithmetic would overflow, which is undefined in
  // C++. The result has to be held at the canvas limit instead.
  TRect Far = S->ShadowRect({INT32_MAX - 5, 0, INT32_MAX, 10}, false, Canvas.get());
  EXPECT_LE(Far.Right, CanvasPixelLimit);
  // Left-up moves the edge at the other end of the range, so the lower limit is tested as well.
  S->SetDirection(TPXShadowDirection::sdLeftUp);
  TRect Near = S->NonShadowRect({INT32_MIN, INT32_MIN, 0, 0}, true, Canvas.get());
  EXPECT_GE(Near.Left, -CanvasPixelLimit);
}

TEST(GraphicShadow, StyleImageBecomesRectangleAndSettersReportChanges) {
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  int Changes = 0;
  S->OnChange = [&Changes](TObject*) { ++Changes; };
  // A shadow has no image to show, so ssImage is stored as ssRectangle. The setter still reports a
  // change, although the style was ssRectangle before and stays so.
  S->SetStyle(TPXShapeStyle::ssImage);
  EXPECT_EQ(S->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_EQ(Changes, 1);
  S->SetStyle(TPXShapeStyle::ssEllipse);
  S->SetStyle(TPXShapeStyle::ssEllipse);
  // Size 3 and right-down are the values already set, and the second ssEllipse repeats the first,
  // so these three calls report nothing. The ellipse, size 5, left-up and hiding report once each,
  // which with the earlier ssImage makes 5.
  S->SetSize(3);
  S->SetSize(5);
  S->SetDirection(TPXShadowDirection::sdRightDown);
  S->SetDirection(TPXShadowDirection::sdLeftUp);
  S->SetVisible(false);
  EXPECT_EQ(Changes, 5);
  // Changes is declared after S and so goes out of scope first. The handler that refers to it is
  // removed before S is freed.
  S->OnChange = nullptr;
}

TEST(GraphicShadow, AssignCopiesSizeDirectionAndBrushButNotStyle) {
  std::unique_ptr<TPXChartShadow> A(TPXChartShadow::Create()), B(TPXChartShadow::Create());
  A->SetSize(6);
  A->SetDirection(TPXShadowDirection::sdRightUp);
  A->SetStyle(TPXShapeStyle::ssStar);
  A->GetBrush()->SetColor(clGray);
  // B gets a style that differs from A's star and from the creation value, so a copied style and a
  // reset one would both be noticed.
  B->SetStyle(TPXShapeStyle::ssEllipse);
  B->Assign(A.get());
  EXPECT_EQ(B->GetSize(), 6);
  EXPECT_EQ(B->GetDirection(), TPXShadowDirection::sdRightUp);
  EXPECT_EQ(B->GetBrush()->GetColor(), clGray);
  EXPECT_EQ(B->GetStyle(), TPXShapeStyle::ssEllipse);
}

TEST(GraphicShadow, DrawsConstrainedInsideTheRectangleOnTheShadowSide) {
  const TRect R{10, 10, 50, 40};
  // Size 3 leaves a strip 3 pixels wide on two sides of R. For right-down the shadow covers {13,
  // 13, 50, 40}: pixel 11,11 lies in the strip, and 49,39 is the last one covered, since right and
  // bottom edges are exclusive.
  struct {
    TPXShadowDirection D;
    TPoint Lit, Dark;  // a corner pixel left free, and the opposite corner the shadow covers
  } const Cases[] = {
      {TPXShadowDirection::sdRightDown, {11, 11}, {49, 39}},
      {TPXShadowDirection::sdLeftDown, {48, 11}, {10, 39}},
      {TPXShadowDirection::sdRightUp, {11, 38}, {49, 10}},
      {TPXShadowDirection::sdLeftUp, {48, 38}, {10, 10}},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
    // Without an outline the pixels show the brush fill alone.
    S->GetPen()->SetStyle(TPenStyle::psClear);
    S->SetDirection(C.D);
    auto Canvas = MakeCanvas(60, 50);
    // Draw places the shadow by the constrained rule. An unconstrained one would reach 51,41 for
    // right-down and 9,9 for left-up, the two points tested for white below.
    S->Draw(Canvas.get(), R);
    SavePng(Canvas.get(), "graphic-shadow-" + std::to_string(static_cast<int>(C.D)));
    const int D = static_cast<int>(C.D);
    EXPECT_EQ(Pixel(Canvas.get(), C.Lit.X, C.Lit.Y), clWhite) << D;
    EXPECT_EQ(Pixel(Canvas.get(), C.Dark.X, C.Dark.Y), clBlack) << D;
    EXPECT_EQ(Pixel(Canvas.get(), 30, 25), clBlack) << D;
    EXPECT_EQ(Pixel(Canvas.get(), 51, 41), clWhite) << D;  // nothing outside R
    EXPECT_EQ(Pixel(Canvas.get(), 9, 9), clWhite) << D;
  }
}

TEST(GraphicShadow, RaisedStylesDrawAsTheirPlainShape) {
  // Draws one style with a new shadow on a new canvas and hands the canvas over to the caller, so
  // the two renderings share no state.
  auto Render = [](TPXShapeStyle Style) {
    std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
    S->SetStyle(Style);
    auto Canvas = MakeCanvas(40, 40);
    S->Draw(Canvas.get(), {0, 0, 40, 40});
    return Canvas;
  };
  // The shadow's box runs from about 3,3 to 40,40, so 21,21 lies near its centre and 4,4 close to
  // a corner that an ellipse leaves out.
  auto Plain = Render(TPXShapeStyle::ssEllipse), Raised = Render(TPXShapeStyle::ssRaisedEllipse);
  EXPECT_EQ(Pixel(Plain.get(), 4, 4), clWhite);  // an ellipse leaves the corner free
  EXPECT_EQ(Pixel(Plain.get(), 21, 21), clBlack);
  // ASSERT ends the test at the first pixel that differs instead of reporting up to 1600 of them.
  for (Integer Y = 0; Y < 40; ++Y)
    for (Integer X = 0; X < 40; ++X) ASSERT_EQ(Pixel(Raised.get(), X, Y), Pixel(Plain.get(), X, Y)) << X << "," << Y;
}

TEST(GraphicShadow, OneOffDrawUsesAndRestoresStyleAndOpacity) {
  std::unique_ptr<TPXChartShadow> S(TPXChartShadow::Create());
  S->GetPen()->SetStyle(TPenStyle::psClear);
  int Changes = 0;
  S->OnChange = [&Changes](TObject*) { ++Changes; };
  auto Canvas = MakeCanvas(40, 40);
  // The style and opacity given here hold for this one call. The stored values, a rectangle at
  // opacity 1, must be back afterwards.
  S->Draw(Canvas.get(), {0, 0, 40, 40}, TPXShapeStyle::ssEllipse, 0.5f);
  EXPECT_EQ(Pixel(Canvas.get(), 4, 4), clWhite);
  // Black at half opacity over white comes to about 127 in each channel. Testing red for 101 to
  // 159 leaves room for rounding.
  const TColor Half = Pixel(Canvas.get(), 21, 21);
  EXPECT_GT(GetRValue(Half), 100);  // half-transparent black on white
  EXPECT_LT(GetRValue(Half), 160);
  EXPECT_EQ(S->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_EQ(S->GetOpacity(), 1.0f);
  // Swapping the values in and out must stay silent, or an owner that repaints on OnChange would
  // be asked to repaint by the drawing itself.
  EXPECT_EQ(Changes, 0);

  // Put back also when drawing fails.
  S->OnDrawing = [](TObject*, TCanvas*, const TRect&, bool&) { throw EInvalidOperation("drawing failed"); };
  // The exception leaves Draw through the OnDrawing handler. Star and 0.25 both differ from the
  // stored values, so a restore skipped on this path would show in the next two checks.
  EXPECT_THROW(S->Draw(Canvas.get(), {0, 0, 40, 40}, TPXShapeStyle::ssStar, 0.25f), EInvalidOperation);
  EXPECT_EQ(S->GetStyle(), TPXShapeStyle::ssRectangle);
  EXPECT_EQ(S->GetOpacity(), 1.0f);
  S->OnChange = nullptr;
}

}  // namespace
}  // namespace pxtest
