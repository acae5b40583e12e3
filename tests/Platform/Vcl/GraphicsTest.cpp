/*
 * Checks how colours resolve to RGB and how pens, brushes and fonts report changes, copy
 * themselves and pass through form-file text. A small wrapper counts OnChange calls, so a test can
 * tell a real change from a setter that had nothing to do. For streaming, a component publishes
 * one object of each kind; it is written as text, read into a second component and written again,
 * and the two texts must match.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Graphics.h"

namespace px {
namespace {

TEST(Colors, SystemColoursResolveFromTheLightTable) {
  struct Case {
    TColor In, Out;
  };
  const Case Cases[] = {
      {clBtnFace, RGB(0xF0, 0xF0, 0xF0)},       {clBtnShadow, RGB(0xA0, 0xA0, 0xA0)},
      {clBtnHighlight, RGB(0xFF, 0xFF, 0xFF)},  {clActiveBorder, RGB(0xB4, 0xB4, 0xB4)},
      {clHighlight, RGB(0x33, 0x99, 0xFF)},     {clHighlightText, clWhite},
      {clWindow, clWhite},                      {clWindowText, clBlack},
      {clGrayText, RGB(0x6D, 0x6D, 0x6D)},      {clRed, clRed},
      {clNone, clNone},                         {clDefault, clDefault},
      {static_cast<TColor>(0xFF0000FF), clBlack},  // no such system colour
      {static_cast<TColor>(0x80000005), clWhite},  // the older system-colour flag, same index
  };
  // The input is printed in hex on failure, which tells the failing row apart.
  for (const Case& K : Cases) EXPECT_EQ(ColorToRGB(K.In), K.Out) << std::hex << K.In;
  // ColorToRGB hands clNone back unchanged, but drawing needs a real colour, so here it becomes
  // white.
  EXPECT_EQ(ColorToDrawRGB(clNone), 0xFFFFFF);
}

// Counts OnChange calls of a graphics object.
template <class T>
struct Watched {
  std::unique_ptr<T> Obj{T::Create()};
  int Changes = 0;
  Watched() {
    // The handler is attached after Create, so nothing done during construction is counted. It
    // captures this: moving a Watched would leave the handler counting into the old object.
    Obj->OnChange = [this](TObject*) { ++Changes; };
  }
};

TEST(GraphicsObjects, SettersFireOnceAndOnlyOnChange) {
  Watched<TPen> P;
  // These three values are what a new pen already has, so the count must stay at 0.
  P.Obj->SetColor(clBlack);
  P.Obj->SetWidth(1);
  P.Obj->SetMode(TPenMode::pmCopy);
  EXPECT_EQ(P.Changes, 0);
  P.Obj->SetWidth(3);
  P.Obj->SetStyle(TPenStyle::psDot);
  P.Obj->SetMode(TPenMode::pmXor);
  EXPECT_EQ(P.Changes, 3);
  // A negative width is clamped to 0 and does not raise.
  P.Obj->SetWidth(-5);
  EXPECT_EQ(P.Obj->GetWidth(), 0);
  Watched<TFont> F;
  F.Obj->SetSize(8);
  F.Obj->SetName("");
  EXPECT_EQ(F.Changes, 0);
  F.Obj->SetStyle({TFontStyle::fsBold, TFontStyle::fsItalic});
  F.Obj->SetSize(12);
  // Sizes in points are kept as negative pixel heights: 12 * 96 / 72 = 16, hence -16.
  EXPECT_EQ(F.Obj->GetHeight(), -16);
  EXPECT_EQ(F.Changes, 2);
  // An absurd height is cut down. The test fixes only an upper bound, not the exact limit.
  F.Obj->SetHeight(1000000000);
  EXPECT_LT(F.Obj->GetHeight(), 1000000);
}

TEST(GraphicsObjects, AssignCopiesEverythingAndFiresOnce) {
  Watched<TFont> A, B;
  A.Obj->SetName("DejaVu Serif");
  A.Obj->SetSize(14);
  A.Obj->SetColor(clRed);
  A.Obj->SetStyle({TFontStyle::fsUnderline});
  A.Obj->SetOrientation(900);
  A.Obj->SetPitch(TFontPitch::fpFixed);
  A.Obj->SetCharset(SYMBOL_CHARSET);
  B.Obj->Assign(A.Obj.get());
  // B was untouched before Assign, so a count of 1 means the seven copied properties were reported
  // together.
  EXPECT_EQ(B.Changes, 1);
  EXPECT_EQ(B.Obj->GetName(), "DejaVu Serif");
  EXPECT_EQ(B.Obj->GetHeight(), A.Obj->GetHeight());
  EXPECT_EQ(B.Obj->GetColor(), clRed);
  EXPECT_EQ(B.Obj->GetStyle(), TFontStyles{TFontStyle::fsUnderline});
  EXPECT_EQ(B.Obj->GetOrientation(), 900);
  EXPECT_EQ(B.Obj->GetPitch(), TFontPitch::fpFixed);
  EXPECT_EQ(B.Obj->GetCharset(), SYMBOL_CHARSET);
  Watched<TBrush> Br1, Br2;
  Br1.Obj->SetStyle(TBrushStyle::bsCross);
  Br2.Obj->Assign(Br1.Obj.get());
  EXPECT_EQ(Br2.Obj->GetStyle(), TBrushStyle::bsCross);
  EXPECT_EQ(Br2.Changes, 1);
  Watched<TPen> P1, P2;
  P1.Obj->SetMode(TPenMode::pmNotXor);
  P1.Obj->SetWidth(4);
  P2.Obj->Assign(P1.Obj.get());
  EXPECT_EQ(P2.Obj->GetMode(), TPenMode::pmNotXor);
  EXPECT_EQ(P2.Obj->GetWidth(), 4);
  EXPECT_EQ(P2.Changes, 1);
  // A brush is no source for a pen, and Assign raises for a class it cannot copy from.
  EXPECT_THROW(P2.Obj->Assign(Br1.Obj.get()), EConvertError);
  // Destruction fires nothing.
  int Fired = 0;
  TFont* F = TFont::Create();
  F->OnChange = [&](TObject*) { ++Fired; };
  delete F;
  EXPECT_EQ(Fired, 0);
}

// A component carrying the three objects, for form files.
class TPaintThing : public TComponent {
  PX_CLASS(TPaintThing, TComponent)
 public:
  // The component owns the three objects; the getters below only lend pointers to them.
  std::unique_ptr<TBrush> Brush{TBrush::Create()};
  std::unique_ptr<TPen> Pen{TPen::Create()};
  std::unique_ptr<TFont> Font{TFont::Create()};
  TBrush* GetBrush() { return Brush.get(); }
  TPen* GetPen() { return Pen.get(); }
  TFont* GetFont() { return Font.get(); }
  static void Publish(TPublisher<TPaintThing>& P) {
    // The published name becomes the prefix in the text, as in "Pen.Width".
    P.Object("Brush", &TPaintThing::GetBrush);
    P.Object("Pen", &TPaintThing::GetPen);
    P.Object("Font", &TPaintThing::GetFont);
  }

 protected:
  using TComponent::TComponent;
};
PX_IMPLEMENT_CLASS(TPaintThing)

TEST(GraphicsObjects, StreamThroughFormFiles) {
  std::unique_ptr<TPaintThing> A(TPaintThing::Create(nullptr));
  A->SetName("Thing");
  // Brush and pen still hold their defaults and leave no lines. The font does write its height,
  // -11 for 8 points (8 * 96 / 72 = 10.67, rounded), and the size is not written beside it.
  String Defaults = WriteComponentToText(A.get());
  EXPECT_EQ(Defaults.find("Brush."), String::npos) << Defaults;
  EXPECT_EQ(Defaults.find("Pen."), String::npos) << Defaults;
  EXPECT_NE(Defaults.find("Font.Height = -11"), String::npos) << Defaults;
  EXPECT_EQ(Defaults.find("Font.Size"), String::npos) << Defaults;
  A->Brush->SetStyle(TBrushStyle::bsDiagCross);
  A->Brush->SetColor(clBtnFace);
  A->Pen->SetMode(TPenMode::pmXor);
  A->Pen->SetWidth(3);
  A->Font->SetStyle({TFontStyle::fsBold, TFontStyle::fsStrikeOut});
  A->Font->SetOrientation(450);
  A->Font->SetCharset(ANSI_CHARSET);
  String Text = WriteComponentToText(A.get());
  // Enumeration values, colours and character sets are written by name, not as numbers.
  EXPECT_NE(Text.find("Brush.Style = bsDiagCross"), String::npos) << Text;
  EXPECT_NE(Text.find("Brush.Color = clBtnFace"), String::npos) << Text;
  EXPECT_NE(Text.find("Pen.Mode = pmXor"), String::npos) << Text;
  EXPECT_NE(Text.find("Font.Charset = ANSI_CHARSET"), String::npos) << Text;
  EXPECT_NE(Text.find("Font.Style = [fsBold, fsStrikeOut]"), String::npos) << Text;
  std::unique_ptr<TPaintThing> B(TPaintThing::Create(nullptr));
  ReadComponentFromText(Text, B.get());
  // Equal text shows that each value written was also read back, the component's name included,
  // since B was never named in code.
  EXPECT_EQ(WriteComponentToText(B.get()), Text);
}

}  // namespace
}  // namespace px
