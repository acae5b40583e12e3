// Text labels: angle reduction and rotation of the font, Assign, placement by alignment and the
// cases in which a label draws nothing.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "Comps/Chart/panel/PXChartLabel.h"
#include "GraphicTestSupport.h"

namespace pxtest {
namespace {

// Checks text labels by counting their change reports, reading the canvas calls they make and
// measuring the pixels they leave. This helper owns a label and counts its reports; its handler
// refers to the helper itself, so the destructor detaches it before the label is freed. A label's
// angle and its font's orientation are kept in step, which is why many checks look at both and why
// one change can be reported twice. Placement is read from the recorded TextOut call, and the
// rotated text from its bounding box.
struct TCounted {
  std::unique_ptr<TPXChartLabel> Label{TPXChartLabel::Create()};
  int Changes = 0;
  TCounted() {
    Label->OnChange = [this](TObject*) { ++Changes; };
  }
  ~TCounted() { Label->OnChange = nullptr; }
};

TEST(GraphicLabel, NewLabelIsCentredBlackDeltaFontAtAngleZero) {
  TCounted L;
  EXPECT_EQ(L.Label->GetAlignment(), TAlignment::taCenter);
  EXPECT_EQ(L.Label->GetAngle(), 0);
  EXPECT_EQ(L.Label->GetText(), "");
  EXPECT_NE(dynamic_cast<TPXDeltaFont*>(L.Label->GetFont()), nullptr);
  EXPECT_EQ(L.Label->GetFont()->GetColor(), clBlack);
  L.Label->GetFont()->SetSize(14);
  EXPECT_EQ(L.Changes, 1);  // font changes are the label's
}

TEST(GraphicLabel, AngleKeepsTheRemainderAndReappliesTheRotation) {
  TCounted L;
  // The steps run on one label, each starting from the angle before it. 450 leaves 90 after a full
  // turn, and -810 leaves -90 because the remainder keeps its sign. A second 450 differs from the
  // stored 90 and is reported, but the font is already turned and adds no report; 90 itself
  // reports nothing.
  struct {
    Integer Input;
    Integer Stored;
    int Changes;
  } const Steps[] = {{450, 90, 2}, {450, 90, 1}, {90, 90, 0}, {-90, -90, 2}, {-810, -90, 1}, {0, 0, 2}};
  // A new angle reports once itself and once through the font's new orientation.
  for (const auto& S : Steps) {
    L.Changes = 0;
    L.Label->SetAngle(S.Input);
    EXPECT_EQ(L.Label->GetAngle(), S.Stored) << S.Input;
    // The font counts in tenths of a degree, so 90 becomes 900.
    EXPECT_EQ(L.Label->GetFont()->GetOrientation(), S.Stored * 10) << S.Input;
    EXPECT_EQ(L.Changes, S.Changes) << S.Input;
  }
  // Setting the stored angle again puts a lost rotation back.
  L.Label->SetAngle(90);
  L.Label->GetFont()->SetOrientation(0);
  L.Label->SetAngle(90);
  EXPECT_EQ(L.Label->GetFont()->GetOrientation(), 900);
}

TEST(GraphicLabel, SetFontCopiesAndKeepsTheRotation) {
  TCounted L;
  L.Label->SetAngle(90);
  std::unique_ptr<TFont> F(TFont::Create());
  F->SetColor(clRed);
  F->SetSize(20);
  L.Changes = 0;
  // The given font is not rotated. Its settings are copied into the label's own font, and the
  // label's angle is then applied again, so the orientation stays 900.
  L.Label->SetFont(F.get());
  EXPECT_NE(L.Label->GetFont(), F.get());
  EXPECT_EQ(L.Label->GetFont()->GetColor(), clRed);
  EXPECT_EQ(L.Label->GetFont()->GetSize(), 20);
  EXPECT_EQ(L.Label->GetFont()->GetOrientation(), 900);
  // The number of reports is left open; at least one must come.
  EXPECT_GE(L.Changes, 1);
}

TEST(GraphicLabel, AssignCopiesFieldsQuietlyAndTheFontLoudly) {
  std::unique_ptr<TPXChartLabel> S(TPXChartLabel::Create());
  S->SetAlignment(TAlignment::taRightJustify);
  S->SetAngle(-90);
  S->SetText("Title");
  S->GetFont()->SetColor(clGreen);
  S->SetOpacity(0.5f);
  TCounted D;
  D.Label->Assign(S.get());
  EXPECT_EQ(D.Label->GetAlignment(), TAlignment::taRightJustify);
  EXPECT_EQ(D.Label->GetAngle(), -90);
  EXPECT_EQ(D.Label->GetText(), "Title");
  EXPECT_EQ(D.Label->GetFont()->GetColor(), clGreen);
  EXPECT_EQ(D.Label->GetFont()->GetOrientation(), -900);
  EXPECT_EQ(D.Label->GetOpacity(), 0.5f);
  EXPECT_EQ(D.Changes, 1);  // the font's copy only
}

// The text origin TextOut received.
TPoint TextOrigin(const std::vector<TCanvasCall>& Log) {
  for (const auto& C : Log)
    if (C.Name == "TextOut") return {C.Args[0], C.Args[1]};
  // Far away from the expected positions, so a missing TextOut call fails the comparison with
  // them.
  return {-99999, -99999};
}

TEST(GraphicLabel, AlignmentPlacesTheTextInTheRectangle) {
  std::unique_ptr<TPXChartLabel> L(TPXChartLabel::Create());
  L->SetText("Axis");
  auto Canvas = MakeCanvas(10, 10);
  // The extent depends on the font, so the text is measured with the label's own.
  Canvas->SetFont(L->GetFont());
  const TSize E = Canvas->TextExtent("Axis");
  // The middle is (60, 40). Centred text is centred in both directions, while left and right
  // alignment keep it at the top, y = 20.
  const TRect R{10, 20, 110, 60};
  struct {
    TAlignment A;
    TPoint Expected;
  } const Cases[] = {
      {TAlignment::taLeftJustify, {10, 20}},
      {TAlignment::taRightJustify, {110 - E.cx, 20}},
      {TAlignment::taCenter, {60 - E.cx / 2, 40 - E.cy / 2}},
  };
  for (const auto& C : Cases) {
    // A new log for each case, so TextOrigin cannot find the call of the case before.
    std::vector<TCanvasCall> Log;
    Canvas->SetRecorder(&Log);
    L->SetAlignment(C.A);
    L->Draw(Canvas.get(), R);
    EXPECT_EQ(TextOrigin(Log).X, C.Expected.X) << static_cast<int>(C.A);
    EXPECT_EQ(TextOrigin(Log).Y, C.Expected.Y) << static_cast<int>(C.A);
  }
  // Wider than the rectangle: a right-aligned label starts left of it.
  std::vector<TCanvasCall> Log;
  Canvas->SetRecorder(&Log);
  L->SetAlignment(TAlignment::taRightJustify);
  L->Draw(Canvas.get(), {10, 20, 12, 60});
  EXPECT_LT(TextOrigin(Log).X, 10);
  // Log is destroyed before the canvas, so the canvas must let go of it.
  Canvas->SetRecorder(nullptr);
}

// The bounding box of the pixels that are not white.
TRect Ink(TCanvas* C, Integer W, Integer H) {
  // Starting inside out lets the first coloured pixel set all four sides. A blank canvas keeps
  // Left above Right, which the caller tests for. Right and Bottom are one past the last pixel.
  TRect B{W, H, -1, -1};
  for (Integer Y = 0; Y < H; ++Y)
    for (Integer X = 0; X < W; ++X)
      if (Pixel(C, X, Y) != clWhite) {
        B.Left = std::min(B.Left, X);
        B.Top = std::min(B.Top, Y);
        B.Right = std::max(B.Right, X + 1);
        B.Bottom = std::max(B.Bottom, Y + 1);
      }
  return B;
}

TEST(GraphicLabel, RotatedLabelIsCentredAndUpright) {
  std::unique_ptr<TPXChartLabel> L(TPXChartLabel::Create());
  L->SetText("Temperature");
  L->GetFont()->SetSize(12);
  L->GetFont()->SetColor(clRed);
  L->SetAngle(90);
  auto Canvas = MakeCanvas(80, 160);
  // A clear brush leaves the background of the text unpainted, so the box is measured from the
  // letters.
  Canvas->GetBrush()->SetStyle(TBrushStyle::bsClear);
  L->Draw(Canvas.get(), {0, 0, 80, 160});
  SavePng(Canvas.get(), "graphic-label-rotated");
  TRect B = Ink(Canvas.get(), 80, 160);
  ASSERT_LT(B.Left, B.Right);
  EXPECT_GT(B.Bottom - B.Top, 2 * (B.Right - B.Left));  // reads bottom to top
  // The middle of the canvas is (40, 80). The letters do not fill their text box evenly, hence the
  // margin of 4.
  EXPECT_NEAR((B.Left + B.Right) / 2.0, 40, 4);
  EXPECT_NEAR((B.Top + B.Bottom) / 2.0, 80, 4);
  EXPECT_EQ(Canvas->GetFont()->GetColor(), clRed);  // Drawing put the label's font on the canvas
}

TEST(GraphicLabel, NothingIsDrawnWithoutTextVisibilityOrOpacity) {
  // Each case has one reason to draw nothing, the other two settings being normal.
  struct {
    const char* Name;
    const char* Text;
    bool Visible;
    Single Opacity;
  } const Cases[] = {{"empty", "", true, 1}, {"invisible", "A", false, 1}, {"transparent", "A", true, 0}};
  auto Canvas = MakeCanvas(40, 20);
  for (const auto& C : Cases) {
    std::unique_ptr<TPXChartLabel> L(TPXChartLabel::Create());
    L->SetText(C.Text);
    L->SetVisible(C.Visible);
    L->SetOpacity(C.Opacity);
    int Events = 0;
    L->OnDrawing = [&Events](TObject*, TCanvas*, const TRect&, bool&) { ++Events; };
    L->OnDraw = [&Events](TObject*, TCanvas*, const TRect&) { ++Events; };
    std::vector<TCanvasCall> Log;
    Canvas->SetRecorder(&Log);
    L->Draw(Canvas.get(), {0, 0, 40, 20});
    EXPECT_TRUE(Log.empty()) << C.Name;
    // Both handlers still run once each: leaving out the text does not leave out the events around
    // it.
    EXPECT_EQ(Events, 2) << C.Name;
  }
  Canvas->SetRecorder(nullptr);
}

}  // namespace
}  // namespace pxtest
