// Batched figures: the pixels equal drawing every figure on its own, whatever joins the batch.
#include <functional>

#include "tests/Platform/Vcl/CanvasFixture.h"

namespace px::test {
namespace {

using CanvasBatch = CanvasFixture;

// Lines from (X1, Y1) to (X2, Y2) and rectangles, as the scenarios draw them.
void Line(TCanvas* C, Integer X1, Integer Y1, Integer X2, Integer Y2) {
  C->MoveTo(X1, Y1);
  C->LineTo(X2, Y2);
}

// Draw runs both unbatched and batched, so it must produce the same figures each time it is called
// on a freshly reset canvas.
struct TScenario {
  const char* Name;
  std::function<void(TCanvas*)> Draw;
};

// The figures overlap on purpose, since a change in drawing order shows only where they cover each
// other. Several scenarios also change the pen or brush halfway, so figures of different looks
// meet.
const TScenario Scenarios[] = {
    {"overlapping framed rectangles of one look and of two",
     [](TCanvas* C) {
       C->GetPen()->SetColor(clBlack);
       C->GetBrush()->SetColor(clRed);
       // The rectangles move right by 3 and shrink from a height of 26 to 4, so each frame cuts
       // through the one before.
       for (Integer I = 0; I < 12; ++I) C->Rectangle(4 + I * 3, 4 + I, 20 + I * 3, 30 - I);
       C->GetBrush()->SetColor(clBlue);
       C->Rectangle(10, 10, 40, 20);
       // Returning to the first colour matters: this red rectangle must cover the blue one, so it
       // can't simply join the red ones drawn before it.
       C->GetBrush()->SetColor(clRed);
       C->Rectangle(30, 2, 34, 60);
       C->Rectangle(31, 3, 33, 59);  // narrower than the frame: the pen fills it
       C->Rectangle(50, 40, 50, 60);  // empty
     }},
    {"one-pixel lines along both axes, both ways, over filled rectangles of the pen's colour",
     [](TCanvas* C) {
       C->GetPen()->SetColor(clGreen);
       C->GetBrush()->SetColor(clGreen);
       // Without a frame the rectangle is plain fill in the colour of the lines that follow, so
       // fills and strokes of one colour meet.
       C->GetPen()->SetStyle(TPenStyle::psClear);
       C->Rectangle(5, 5, 25, 25);
       C->GetPen()->SetStyle(TPenStyle::psSolid);
       for (Integer I = 0; I < 10; ++I) {
         // Even rows run to the right and odd rows to the left, and the columns alternate
         // likewise, so an end point handled wrongly shows on either side.
         Line(C, 2, 6 + I * 2, 40, 6 + I * 2);
         Line(C, 40, 7 + I * 2, 2, 7 + I * 2);
         Line(C, 8 + I * 3, 2, 8 + I * 3, 50);
         Line(C, 9 + I * 3, 50, 9 + I * 3, 2);
       }
       C->FillRect(Rect(20, 20, 45, 45));
       Line(C, 10, 30, 10, 30);  // no length
     }},
    {"diagonal lines crossing",
     [](TCanvas* C) {
       C->GetPen()->SetColor(clNavy);
       for (Integer I = 0; I < 8; ++I) {
         Line(C, 0, I * 7, 63, 63 - I * 5);
         Line(C, 63 - I * 6, 0, I * 3, 63);
       }
     }},
    {"wide pens: lines, frames and inside frames overlapping",
     [](TCanvas* C) {
       C->GetBrush()->SetColor(clYellow);
       // Even and odd widths both occur because they centre differently on the pixel grid. The
       // frame is then drawn around the outline and inside it, over the same area.
       for (Integer W : {2, 3, 4}) {
         C->GetPen()->SetWidth(W);
         C->GetPen()->SetColor(clMaroon);
         Line(C, 3, 5 * W, 60, 5 * W);
         Line(C, 8 * W, 3, 8 * W, 60);
         Line(C, 5, 5, 50, 30 + W);
         C->Rectangle(W * 4, W * 4, 40 + W, 44 - W);
         C->GetPen()->SetStyle(TPenStyle::psInsideFrame);
         C->Rectangle(W * 5, W * 3, 50, 40);
         C->GetPen()->SetStyle(TPenStyle::psSolid);
       }
     }},
    {"half-opaque figures overlapping",
     [](TCanvas* C) {
       // Each half-opaque figure has to blend by itself. Where two overlap, a quarter of the
       // background remains; painted as one merged shape, half of it would.
       C->SetOpacity(0.5);
       C->GetPen()->SetColor(clBlack);
       C->GetBrush()->SetColor(clRed);
       for (Integer I = 0; I < 6; ++I) C->Rectangle(5 + I * 4, 5 + I * 4, 35 + I * 4, 35 + I * 4);
       for (Integer I = 0; I < 6; ++I) Line(C, 2, 10 + I, 60, 10 + I);
     }},
    {"dashed lines, hatched and clear brushes between batched figures",
     [](TCanvas* C) {
       C->GetPen()->SetColor(clBlack);
       C->GetBrush()->SetColor(clLime);
       C->Rectangle(2, 2, 30, 30);
       // The hatched and clear rectangles leave parts of what lies beneath visible, so the solid
       // one must already be there and the later solid ones must come on top.
       C->GetBrush()->SetStyle(TBrushStyle::bsDiagCross);
       C->Rectangle(10, 10, 40, 40);
       C->FillRect(Rect(25, 0, 35, 63));
       C->GetBrush()->SetStyle(TBrushStyle::bsClear);
       C->Rectangle(15, 15, 55, 55);
       C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
       C->GetPen()->SetStyle(TPenStyle::psDash);
       Line(C, 0, 20, 63, 20);
       C->GetPen()->SetStyle(TPenStyle::psSolid);
       Line(C, 0, 21, 63, 21);
       C->Rectangle(20, 18, 44, 26);
     }},
    {"text, an ellipse, a clip, a pen mode and antialiasing changed between batched figures",
     [](TCanvas* C) {
       C->GetPen()->SetColor(clBlack);
       C->GetBrush()->SetColor(clAqua);
       C->Rectangle(0, 0, 40, 20);
       C->GetFont()->SetColor(clRed);
       C->TextOut(2, 2, "Wg");
       C->Rectangle(10, 5, 30, 25);
       C->Ellipse(20, 10, 50, 40);
       C->Rectangle(25, 25, 45, 45);
       // Applies to the next rectangle only, which is cut off at x = 32. Figures still waiting
       // from before must not be clipped by it.
       C->SetClipRect(Rect(0, 0, 32, 64));
       C->Rectangle(28, 28, 60, 60);
       C->RemoveClip();
       // The result of an exclusive-or depends on the pixels already there, so whatever was drawn
       // earlier must be in place before this line.
       C->GetPen()->SetMode(TPenMode::pmXor);
       Line(C, 0, 30, 63, 30);
       C->GetPen()->SetMode(TPenMode::pmCopy);
       Line(C, 0, 31, 63, 31);
       // Flips the setting instead of fixing it, so the two runs of the test cover the change in
       // both directions.
       C->SetAntialias(!C->GetAntialias());
       Line(C, 0, 40, 63, 50);
       C->Rectangle(5, 45, 30, 60);
     }},
};

TEST_F(CanvasBatch, PixelsEqualDrawingEachFigureOnItsOwn) {
  for (bool Antialias : {false, true})
    for (const TScenario& S : Scenarios) {
      Reset(64, 64);
      C->SetAntialias(Antialias);
      S.Draw(C);
      const std::vector<uint32_t> Apart = Snapshot();
      Reset(64, 64);
      C->SetAntialias(Antialias);
      {
        // The block ends the life of Batch before the snapshot is taken, so the comparison sees
        // the finished drawing.
        const TCanvasBatch Batch(C);
        S.Draw(C);
      }
      // Compares inside EXPECT_TRUE, so a failure names the scenario instead of printing pixel
      // vectors.
      EXPECT_TRUE(Snapshot() == Apart) << S.Name << (Antialias ? ", antialiased" : "");
    }
}

// Pending figures reach the surface when the batch ends or anything reads or draws through the
// canvas; until then the surface behind the canvas has not changed.
TEST_F(CanvasBatch, PendingFiguresReachTheSurfaceBeforeAnythingElse) {
  // EndsTheBatch is set when Then itself closes the outer batch, so that the loop doesn't end it
  // twice.
  struct Case {
    const char* Name;
    std::function<void(TCanvas*)> Then;
    bool EndsTheBatch = false;
  };
  const Case Cases[] = {
      {"a pixel read", [](TCanvas* C) { C->GetPixel(0, 0); }},
      {"the surface asked for", [](TCanvas* C) { C->GetSurface(); }},
      {"the cairo handle asked for", [](TCanvas* C) { C->GetHandle(); }},
      {"the batch flushed", [](TCanvas* C) { C->Flush(); }},
      {"the batch ended", [](TCanvas* C) { C->EndBatch(); }, true},
  };
  // Reads the bitmap's memory past the canvas, because a read through the canvas would itself draw
  // the pending figures. Cairo must be flushed before its data is touched. The stride counts
  // bytes, so it is added before the cast and X after it. The mask drops the top byte and leaves
  // the colour.
  const auto Raw = [this](Integer X, Integer Y) {
    cairo_surface_t* S = Bmp->GetSurface();
    cairo_surface_flush(S);
    return reinterpret_cast<const uint32_t*>(cairo_image_surface_get_data(S) + Y * cairo_image_surface_get_stride(S))[X] &
           0xFFFFFF;
  };
  for (const Case& K : Cases) {
    Reset(16, 16);
    C->GetBrush()->SetColor(clBlue);
    C->BeginBatch();
    C->BeginBatch();  // nested: the outer batch still holds the figures
    C->FillRect(Rect(2, 2, 6, 6));
    C->EndBatch();
    // The point (3, 3) lies inside the rectangle, yet it is still white after the inner EndBatch.
    // It may turn blue only through Then.
    EXPECT_EQ(Raw(3, 3), 0xFFFFFFu) << K.Name;
    K.Then(C);
    EXPECT_EQ(Raw(3, 3), 0x0000FFu) << K.Name;
    if (!K.EndsTheBatch) C->EndBatch();
  }
}

}  // namespace
}  // namespace px::test
