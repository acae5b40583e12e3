// The background gradient: its defaults, the clamped coarseness, change events, Assign and the
// colours at its two ends.
#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>

#include "Comps/Chart/panel/PXChartGradient.h"
#include "GraphicTestSupport.h"

namespace pxtest {
namespace {

// Channel by channel within a tolerance.
bool Near(TColor A, TColor B) {
  // Room for a pixel that lies a little way along the gradient, yet far too small to confuse the
  // colours compared here: yellow and white differ by 255 in blue.
  const int Tolerance = 24;
  return std::abs(GetRValue(A) - GetRValue(B)) <= Tolerance && std::abs(GetGValue(A) - GetGValue(B)) <= Tolerance &&
         std::abs(GetBValue(A) - GetBValue(B)) <= Tolerance;
}

TEST(GraphicGradient, NewGradientIsAVisibleYellowToWhiteFromTheCentre) {
  std::unique_ptr<TPXChartGradient> G(TPXChartGradient::Create());
  EXPECT_TRUE(G->GetVisible());
  EXPECT_EQ(G->GetStartColor(), clYellow);
  EXPECT_EQ(G->GetEndColor(), clWhite);
  EXPECT_EQ(G->GetDirection(), TGradientDirection::gdFromCenter);
  EXPECT_EQ(G->GetCoarseness(), 1);
  auto Canvas = MakeCanvas(100, 60);
  G->Draw(Canvas.get(), {0, 0, 100, 60});
  SavePng(Canvas.get(), "graphic-gradient-default");
  // From the centre means that the start colour is in the middle and the end colour in the
  // corners.
  EXPECT_PRED2(Near, Pixel(Canvas.get(), 50, 30), clYellow);
  EXPECT_PRED2(Near, Pixel(Canvas.get(), 0, 0), clWhite);
}

TEST(GraphicGradient, CoarsenessIsAtLeastOneAndSettersReportChanges) {
  std::unique_ptr<TPXChartGradient> G(TPXChartGradient::Create());
  int Changes = 0;
  G->OnChange = [&Changes](TObject*) { ++Changes; };
  struct {
    Integer Input, Stored;
    // Each step starts from the coarseness the previous one stored. 0 and -5 are stored as 1 and
    // reported although 1 was there already; giving the stored number itself reports nothing.
    int Changes;
  } const Steps[] = {{0, 1, 1}, {-5, 1, 1}, {1, 1, 0}, {8, 8, 1}, {8, 8, 0}};
  for (const auto& S : Steps) {
    Changes = 0;
    G->SetCoarseness(S.Input);
    EXPECT_EQ(G->GetCoarseness(), S.Stored) << S.Input;
    EXPECT_EQ(Changes, S.Changes) << S.Input;
  }
  Changes = 0;
  // These three are the defaults, so no setter has anything to report.
  G->SetStartColor(clYellow);
  G->SetEndColor(clWhite);
  G->SetDirection(TGradientDirection::gdFromCenter);
  EXPECT_EQ(Changes, 0);
  // Three real changes give one report each.
  G->SetStartColor(clRed);
  G->SetEndColor(clBlue);
  G->SetDirection(TGradientDirection::gdVertical);
  EXPECT_EQ(Changes, 3);
  // Changes is destroyed before G, so the handler that refers to it is taken off first.
  G->OnChange = nullptr;
}

TEST(GraphicGradient, AssignCopiesAllFourSettingsQuietly) {
  std::unique_ptr<TPXChartGradient> A(TPXChartGradient::Create()), B(TPXChartGradient::Create());
  // Each setting differs from its default, so one that Assign left out would show.
  A->SetCoarseness(4);
  A->SetStartColor(clRed);
  A->SetEndColor(clNavy);
  A->SetDirection(TGradientDirection::gdDiagonalUp);
  A->SetOpacity(0.5f);
  int Changes = 0;
  B->OnChange = [&Changes](TObject*) { ++Changes; };
  B->Assign(A.get());
  EXPECT_EQ(B->GetCoarseness(), 4);
  EXPECT_EQ(B->GetStartColor(), clRed);
  EXPECT_EQ(B->GetEndColor(), clNavy);
  EXPECT_EQ(B->GetDirection(), TGradientDirection::gdDiagonalUp);
  EXPECT_EQ(B->GetOpacity(), 0.5f);
  EXPECT_EQ(Changes, 0);
  B->OnChange = nullptr;
}

TEST(GraphicGradient, StartColourAtTheStartEndColourAtTheEnd) {
  struct {
    TGradientDirection D;
    // Both are pixels inside the rectangle. Its right and bottom edges are excluded, so 100 by 40
    // ends at (99, 39); the upward diagonal starts at the bottom left.
    TPoint Start, End;
  } const Cases[] = {
      {TGradientDirection::gdHorizontal, {0, 20}, {99, 20}},
      {TGradientDirection::gdVertical, {50, 0}, {50, 39}},
      {TGradientDirection::gdDiagonalDown, {0, 0}, {99, 39}},
      {TGradientDirection::gdDiagonalUp, {0, 39}, {99, 0}},
  };
  for (const auto& C : Cases) {
    std::unique_ptr<TPXChartGradient> G(TPXChartGradient::Create());
    G->SetStartColor(clRed);
    G->SetEndColor(clBlue);
    G->SetDirection(C.D);
    // Larger than the rectangle drawn, so (100, 40) is a pixel just outside that must keep the
    // white of the canvas.
    auto Canvas = MakeCanvas(120, 50);
    G->Draw(Canvas.get(), {0, 0, 100, 40});
    SavePng(Canvas.get(), "graphic-gradient-" + std::to_string(static_cast<int>(C.D)));
    const int D = static_cast<int>(C.D);
    EXPECT_PRED2(Near, Pixel(Canvas.get(), C.Start.X, C.Start.Y), clRed) << D;
    EXPECT_PRED2(Near, Pixel(Canvas.get(), C.End.X, C.End.Y), clBlue) << D;
    EXPECT_EQ(Pixel(Canvas.get(), 100, 40), clWhite) << D;  // nothing outside the rectangle
  }
}

}  // namespace
}  // namespace pxtest
