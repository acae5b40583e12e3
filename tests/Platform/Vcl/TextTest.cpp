/*
 * Checks text drawing and measuring on a canvas by reading back pixels and comparing measurements
 * with each other. A test sets font and brush, draws through TextOut, DrawText or TextRect, and
 * then scans the bitmap for the bounds of the ink. Since glyph shapes depend on the installed
 * fonts, most expectations are relations, such as ink inside its cell or two ways of measuring
 * that agree, not fixed pixel values. Tests that draw several times call SetUp in between, because
 * ink left from an earlier drawing would be counted again.
 */
#include <cmath>

#include "tests/Platform/Vcl/CanvasFixture.h"

namespace px::test {
namespace {

class CanvasText : public CanvasFixture {
 protected:
  // Also called from inside tests to start again with a fresh 200 x 120 canvas, so everything a
  // case relies on, brush included, has to be set after it.
  void SetUp() override {
    Reset(200, 120);
    C->GetFont()->SetSize(12);
    C->GetFont()->SetColor(clBlack);
  }
  // Ink of the text alone (any colour but white and the cell's yellow).
  TInk TextInk() {
    // Right and Bottom end as the last inked pixel, not one past it, unlike a rectangle's edges.
    // The bounds mean something only when Count is above zero, so tests check that first where it
    // matters.
    TInk I;
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x) {
        TColor P = Px(x, y);
        if (P == clWhite || P == clYellow) continue;
        I.Left = std::min(I.Left, x);
        I.Top = std::min(I.Top, y);
        I.Right = std::max(I.Right, x);
        I.Bottom = std::max(I.Bottom, y);
        ++I.Count;
      }
    return I;
  }
};

TEST_F(CanvasText, TextCellIsFilledOnlyByASolidBrush) {
  struct Case {
    TBrushStyle Style;
    bool Filled;
  };
  for (const Case& K : {Case{TBrushStyle::bsSolid, true}, Case{TBrushStyle::bsClear, false},
                        Case{TBrushStyle::bsCross, false}}) {
    SetUp();
    C->GetBrush()->SetColor(clYellow);
    C->GetBrush()->SetStyle(K.Style);
    C->TextOut(20, 30, "Mg");
    TSize E = C->TextExtent("Mg");
    EXPECT_EQ(Px(20, 30), K.Filled ? clYellow : clWhite);  // the cell's top-left, above the glyphs
    // The extent is exclusive: the cell's last column is 20 + E.cx - 1, and the next one must
    // still be white.
    EXPECT_EQ(Px(20 + E.cx - 1, 30 + E.cy - 1), K.Filled ? clYellow : clWhite);
    EXPECT_EQ(Px(20 + E.cx, 30), clWhite);
    EXPECT_EQ(Px(19, 30), clWhite);
    TInk I = TextInk();
    EXPECT_GT(I.Count, 0);
    EXPECT_GE(I.Left, 20);
    EXPECT_GE(I.Top, 30);
    // Allows one column of ink past the cell, for a glyph edge that spills over; vertically no
    // such slack is given.
    EXPECT_LE(I.Right, 20 + E.cx);
    EXPECT_LT(I.Bottom, 30 + E.cy);
    // TextOut moves the pen to the end of the text on the same top line, so a following output
    // could continue there.
    EXPECT_EQ(C->GetPenPos(), Point(20 + E.cx, 30));
  }
}

TEST_F(CanvasText, AlignmentFlagsPlaceTextInTheirThird) {
  struct Case {
    Cardinal Flags;
    int Col, Row;  // 0, 1, 2 across and down
  };
  const Case Cases[] = {
      {DT_LEFT | DT_TOP, 0, 0},      {DT_CENTER | DT_TOP, 1, 0},      {DT_RIGHT | DT_TOP, 2, 0},
      {DT_LEFT | DT_VCENTER, 0, 1},  {DT_CENTER | DT_VCENTER, 1, 1},  {DT_RIGHT | DT_VCENTER, 2, 1},
      {DT_LEFT | DT_BOTTOM, 0, 2},   {DT_CENTER | DT_BOTTOM, 1, 2},   {DT_RIGHT | DT_BOTTOM, 2, 2},
  };
  for (const Case& K : Cases) {
    SetUp();
    C->GetBrush()->SetStyle(TBrushStyle::bsClear);
    TRect R = Rect(0, 0, 200, 120);
    // The sample has a tall letter and a descender, so its ink fills most of the line's height and
    // its middle lies near the middle of the line.
    C->DrawText("Hxg", R, K.Flags | DT_SINGLELINE);
    TInk I = TextInk();
    ASSERT_GT(I.Count, 0) << K.Flags;
    double CX = (I.Left + I.Right) / 2.0, CY = (I.Top + I.Bottom) / 2.0;
    // Scales the centre of the ink to thirds and cuts off the fraction: a centre at x = 100 gives
    // 1.5, so column 1, and anything below 66.7 gives column 0.
    EXPECT_EQ(static_cast<int>(CX * 3 / 200), K.Col) << "flags " << K.Flags;
    EXPECT_EQ(static_cast<int>(CY * 3 / 120), K.Row) << "flags " << K.Flags;
  }
  // Without DT_SINGLELINE the vertical flags do nothing, as on the platform.
  SetUp();
  TRect R = Rect(0, 0, 200, 120);
  C->DrawText("Hxg", R, DT_VCENTER);
  // The top third ends at 40, so ink that stays above it was not centred.
  EXPECT_LT(TextInk().Bottom, 40);
}

TEST_F(CanvasText, WordBreakWrapsInsideTheRectangle) {
  const String Text = "one two three four five six seven";
  const Integer Line = C->TextHeight("x");
  TRect R = Rect(10, 0, 90, 120);
  // A copy, because DT_CALCRECT writes the measured size back into the rectangle, and R is needed
  // unchanged for the real drawing.
  TRect Calc = R;
  Integer H = C->DrawText(Text, Calc, DT_WORDBREAK | DT_CALCRECT);
  // Only the lower bound is fixed: the text cannot fit 80 pixels in fewer than three lines, but
  // the exact count depends on the font.
  EXPECT_GE(H, 3 * Line);
  EXPECT_EQ(Calc.Bottom - Calc.Top, H);
  EXPECT_LE(Calc.Right, R.Right);
  EXPECT_EQ(Px(50, 10), clWhite);  // CALCRECT draws nothing
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  // Drawing must return the height that measuring returned, or callers that size a box with
  // DT_CALCRECT would cut off lines.
  EXPECT_EQ(C->DrawText(Text, R, DT_WORDBREAK), H);
  TInk I = TextInk();
  EXPECT_GE(I.Left, 10);
  EXPECT_LT(I.Right, 90);
  EXPECT_GE(I.Bottom, 2 * Line);
  // A single line ignores the break, and is clipped to the rectangle unless DT_NOCLIP.
  SetUp();
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  TRect One = Rect(10, 0, 90, 120);
  // DT_SINGLELINE wins over DT_WORDBREAK, so the result is one line's height.
  EXPECT_EQ(C->DrawText(Text, One, DT_WORDBREAK | DT_SINGLELINE), Line);
  EXPECT_LT(TextInk().Right, 90);
  SetUp();
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  C->DrawText(Text, One, DT_SINGLELINE | DT_NOCLIP);
  EXPECT_GT(TextInk().Right, 90);
  // Line breaks in the text break lines when it is not a single line.
  TRect Two = Rect(0, 0, 200, 120);
  EXPECT_EQ(C->DrawText("a\nb", Two, DT_CALCRECT), 2 * Line);
}

TEST_F(CanvasText, EllipsisAndPrefix) {
  TRect R = Rect(0, 0, 60, 20);
  C->DrawText("a very long label that does not fit", R, DT_SINGLELINE | DT_END_ELLIPSIS | DT_CALCRECT);
  EXPECT_LE(R.Right, 60);
  // "&&" is one ampersand and "&x" underlines x: both measure as the plain text.
  TRect P = Rect(0, 0, 200, 20), Q = P, U = P, V = P;
  C->DrawText("a&&b", P, DT_SINGLELINE | DT_CALCRECT);
  // With DT_NOPREFIX the ampersand is an ordinary character, which makes this the reference width
  // for the escaped "a&&b".
  C->DrawText("a&b", Q, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
  C->DrawText("&File", U, DT_SINGLELINE | DT_CALCRECT);
  C->DrawText("File", V, DT_SINGLELINE | DT_CALCRECT);
  EXPECT_EQ(P.Right, Q.Right);
  EXPECT_EQ(U.Right, V.Right);
  // Empty text: nothing, and an empty rectangle from CALCRECT.
  TRect E = Rect(5, 5, 50, 50);
  EXPECT_EQ(C->DrawText("", E, DT_CALCRECT), 0);
  // The rectangle collapses onto its own top left corner, not onto the origin.
  EXPECT_EQ(E, Rect(5, 5, 5, 5));
}

TEST_F(CanvasText, MeasuredWidthMatchesTheDrawnLayout) {
  // TextWidth sums cached advances for Latin text; the drawn layout must agree with it.
  for (const char* Label : {"0.25", "Jan 2024", "1,234,567.89", "WWWiii", "Ærø façade", "Ωμέγα", "Привет", "€ 5 – 10 ‰", "≤ → ∞",
                            "日本語", "עברית", "e\u0301t\u00e9", "a\tb"}) {
    TRect R = Rect(0, 0, 1000, 50);
    C->DrawText(Label, R, DT_SINGLELINE | DT_CALCRECT | DT_NOPREFIX);
    // The rectangle starts at x = 0, so its right edge is the width.
    EXPECT_EQ(C->TextWidth(Label), R.Right) << Label;
    EXPECT_EQ(C->TextHeight(Label), C->TextHeight("x")) << Label;
  }
  EXPECT_EQ(C->TextWidth(""), 0);
  EXPECT_GT(C->TextWidth("abc"), C->TextWidth("ab"));
  Integer Plain = C->TextWidth("Bold text");
  C->GetFont()->SetStyle({TFontStyle::fsBold});
  EXPECT_GT(C->TextWidth("Bold text"), Plain);
  // Bad bytes and NULs are measured and drawn without harm.
  String Bad = "ab\xff\xfe" + String(1, '\0') + "c\xc3";
  EXPECT_GT(C->TextWidth(Bad), 0);
  C->TextOut(0, 0, Bad);
  TRect R = Rect(0, 0, 100, 100);
  C->DrawText(Bad, R, DT_WORDBREAK);
}

TEST_F(CanvasText, ManyFontsCycleThroughTheCache) {
  const Integer Before = C->TextWidth("Label");
  std::unique_ptr<TCanvas> Other(TCanvas::Create());
  for (Integer H = 1; H <= 520; ++H) {  // more fonts than the cache keeps
    Other->GetFont()->SetHeight(-H);
    // Zero is accepted, since at a height of one pixel the advances may round to nothing.
    ASSERT_GE(Other->TextWidth("Label"), 0);
  }
  // The first font has not changed, so measuring it after all the others must give the same width,
  // whether its entry was kept or rebuilt.
  EXPECT_EQ(C->TextWidth("Label"), Before);
}

TEST_F(CanvasText, FontHeightSignChoosesEmOrCellHeight) {
  C->GetFont()->SetHeight(-20);
  Integer CellOfEm20 = C->TextHeight("x");
  EXPECT_GT(CellOfEm20, 20);
  // A positive height asks for the whole cell. Requesting the cell measured for an em of 20 should
  // lead back to about the same font, give or take a pixel of rounding.
  C->GetFont()->SetHeight(CellOfEm20);
  EXPECT_NEAR(C->TextHeight("x"), CellOfEm20, 1);
  C->GetFont()->SetSize(8);
  // Points become an em height, hence the minus sign: 8 points at 96 pixels per inch are 8 * 96 /
  // 72 = 10.67, rounded to 11.
  EXPECT_EQ(C->GetFont()->GetHeight(), -11);
}

TEST_F(CanvasText, RotatedTextBoundingBox) {
  const TSize E = C->TextExtent("Rotated");
  struct Case {
    Integer Orientation;
    TSize Size;
    TPoint Offset;
  };
  // Orientation is in tenths of a degree, counterclockwise. At 900 the text runs upwards, so the
  // box swaps width and height and the text starts at its bottom, E.cx below the top. Negative
  // angles and those past a full turn must match their equivalents: -900 is 2700, and 4500 is 900.
  const Case Cases[] = {
      {0, E, {0, 0}},
      {900, {E.cy, E.cx}, {0, E.cx}},
      {1800, E, {E.cx, E.cy}},
      {2700, {E.cy, E.cx}, {E.cy, 0}},
      {-900, {E.cy, E.cx}, {E.cy, 0}},
      {3600 + 900, {E.cy, E.cx}, {0, E.cx}},
  };
  for (const Case& K : Cases) {
    TRotatedTextExtent R = C->RotatedTextExtent("Rotated", K.Orientation);
    EXPECT_EQ(R.Size, K.Size) << K.Orientation;
    EXPECT_EQ(R.Offset, K.Offset) << K.Orientation;
  }
  TRotatedTextExtent D = C->RotatedTextExtent("Rotated", 450);
  // At 45 degrees width and height each contribute their length times 1/sqrt(2) to both sides, so
  // the box is square.
  double Diag = (E.cx + E.cy) / std::sqrt(2.0);
  EXPECT_NEAR(D.Size.cx, Diag, 1);
  EXPECT_NEAR(D.Size.cy, Diag, 1);
  // Drawn at its offset from a box corner, rotated text stays inside the box.
  for (Integer O : {450, 900, 1800, 2700, 3300}) {
    SetUp();
    C->GetBrush()->SetStyle(TBrushStyle::bsClear);
    C->GetFont()->SetOrientation(O);
    TRotatedTextExtent R = C->RotatedTextExtent("Rotated", O);
    // Offset leads from the box's top left corner to the point TextOut expects, so the box itself
    // lands at (20, 10). One pixel of slack on each side allows for smoothed edges.
    C->TextOut(20 + R.Offset.X, 10 + R.Offset.Y, "Rotated");
    TInk I = TextInk();
    ASSERT_GT(I.Count, 0) << O;
    EXPECT_GE(I.Left, 20 - 1) << O;
    EXPECT_GE(I.Top, 10 - 1) << O;
    EXPECT_LE(I.Right, 20 + R.Size.cx) << O;
    EXPECT_LE(I.Bottom, 10 + R.Size.cy) << O;
  }
}

TEST_F(CanvasText, TextRectClipsToItsRectangleAndFillsIt) {
  C->GetBrush()->SetColor(clYellow);
  C->TextRect(Rect(10, 10, 30, 40), 10, 10, "A long line of text");
  // The rectangle excludes its right and bottom edges, so (29, 39) is the last pixel filled and
  // column 30 stays untouched.
  EXPECT_EQ(Px(29, 39), clYellow);
  EXPECT_EQ(Px(30, 15), clWhite);
  TInk I = TextInk();
  EXPECT_LT(I.Right, 30);
}

}  // namespace
}  // namespace px::test
