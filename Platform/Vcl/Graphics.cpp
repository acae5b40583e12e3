/*
 * Resolves system colours, computes raster operations on single pixels and keeps the brush, pen
 * and font attributes a canvas draws with. Setters return when nothing changes and otherwise end
 * in Changed, which fires OnChange; Assign writes the fields directly and reports once without
 * comparing. The Publish methods describe the attributes for form files, and their defaults must
 * equal the initial field values in the classes, or a value left out on writing would come back
 * different.
 */
#include "Platform/Vcl/Graphics.h"

#include <cmath>
#include <cstdlib>

namespace px {

PX_IMPLEMENT_CLASS(TGraphicsObject)
PX_IMPLEMENT_CLASS(TBrush)
PX_IMPLEMENT_CLASS(TPen)
PX_IMPLEMENT_CLASS(TFont)

const char* const DefaultFontName = "DejaVu Sans";

// ---- colours ----

namespace {
// The light theme, as R, G, B.
struct TRGB {
  Byte R, G, B;
};
// The position in the table is the colour index, so rows must not be moved or inserted between
// others. A missing row would not fail to compile: the rest would be zero, which is black.
constexpr TRGB SystemColors[SystemColorCount] = {
    {0xC8, 0xC8, 0xC8},  //  0 clScrollBar
    {0x00, 0x00, 0x00},  //  1 clBackground
    {0x99, 0xB4, 0xD1},  //  2 clActiveCaption
    {0xBF, 0xCD, 0xDB},  //  3 clInactiveCaption
    {0xF0, 0xF0, 0xF0},  //  4 clMenu
    {0xFF, 0xFF, 0xFF},  //  5 clWindow
    {0x64, 0x64, 0x64},  //  6 clWindowFrame
    {0x00, 0x00, 0x00},  //  7 clMenuText
    {0x00, 0x00, 0x00},  //  8 clWindowText
    {0x00, 0x00, 0x00},  //  9 clCaptionText
    {0xB4, 0xB4, 0xB4},  // 10 clActiveBorder
    {0xF4, 0xF7, 0xFC},  // 11 clInactiveBorder
    {0xAB, 0xAB, 0xAB},  // 12 clAppWorkSpace
    {0x33, 0x99, 0xFF},  // 13 clHighlight
    {0xFF, 0xFF, 0xFF},  // 14 clHighlightText
    {0xF0, 0xF0, 0xF0},  // 15 clBtnFace
    {0xA0, 0xA0, 0xA0},  // 16 clBtnShadow
    {0x6D, 0x6D, 0x6D},  // 17 clGrayText
    {0x00, 0x00, 0x00},  // 18 clBtnText
    {0x43, 0x4E, 0x54},  // 19 clInactiveCaptionText
    {0xFF, 0xFF, 0xFF},  // 20 clBtnHighlight
    {0x69, 0x69, 0x69},  // 21 cl3DDkShadow
    {0xE3, 0xE3, 0xE3},  // 22 cl3DLight
    {0x00, 0x00, 0x00},  // 23 clInfoText
    {0xFF, 0xFF, 0xE1},  // 24 clInfoBk
    {0xB5, 0xD5, 0xFF},  // 25 (unnamed)
    {0x00, 0x66, 0xCC},  // 26 clHotLight
    {0xB9, 0xD1, 0xEA},  // 27 clGradientActiveCaption
    {0xD7, 0xE4, 0xF2},  // 28 clGradientInactiveCaption
    {0x33, 0x99, 0xFF},  // 29 clMenuHighlight
    {0xF0, 0xF0, 0xF0},  // 30 clMenuBar
};
}  // namespace

TColor ColorToRGB(TColor Color) {
  if (Color >= 0) return Color;
  // Only the low byte counts for a negative value: 15 picks the row F0 F0 F0, while 31 is past the
  // end and gives black.
  Cardinal Index = static_cast<Cardinal>(Color) & 0xFF;
  if (Index >= static_cast<Cardinal>(SystemColorCount)) return clBlack;
  const TRGB& C = SystemColors[Index];
  // RGB puts red in the lowest byte, so the row 33 99 FF becomes 0x00FF9933.
  return RGB(C.R, C.G, C.B);
}

Cardinal ApplyPenMode(TPenMode Mode, Cardinal P, Cardinal D) {
  // Keeps the top byte zero, which the inversions would otherwise set: ~0x00FF0000 is 0xFF00FFFF,
  // and the mask leaves 0x0000FFFF.
  constexpr Cardinal M = 0x00FFFFFF;
  switch (Mode) {
    case TPenMode::pmBlack: return 0;
    case TPenMode::pmWhite: return M;
    case TPenMode::pmNop: return D & M;
    case TPenMode::pmNot: return ~D & M;
    case TPenMode::pmCopy: return P & M;
    case TPenMode::pmNotCopy: return ~P & M;
    case TPenMode::pmMergePenNot: return (P | ~D) & M;
    case TPenMode::pmMaskPenNot: return (P & ~D) & M;
    case TPenMode::pmMergeNotPen: return (~P | D) & M;
    case TPenMode::pmMaskNotPen: return (~P & D) & M;
    case TPenMode::pmMerge: return (P | D) & M;
    case TPenMode::pmNotMerge: return ~(P | D) & M;
    case TPenMode::pmMask: return (P & D) & M;
    case TPenMode::pmNotMask: return ~(P & D) & M;
    // Applying the same P twice restores the pixel: 0x0000FF with P 0xFFFFFF gives 0xFFFF00, then
    // 0x0000FF again.
    case TPenMode::pmXor: return (P ^ D) & M;
    case TPenMode::pmNotXor: return ~(P ^ D) & M;
  }
  // Reached only by a value outside the enumeration, such as a cast integer; the pixel then stays
  // as with pmNop.
  return D & M;
}

// ---- type information ----

const TIdentMap& CharsetIdentMap() {
  static const TIdentMap M = {{0, "ANSI_CHARSET"}, {1, "DEFAULT_CHARSET"}, {2, "SYMBOL_CHARSET"},
                              {77, "MAC_CHARSET"}, {128, "SHIFTJIS_CHARSET"}, {129, "HANGEUL_CHARSET"},
                              {134, "GB2312_CHARSET"}, {136, "CHINESEBIG5_CHARSET"}, {161, "GREEK_CHARSET"},
                              {162, "TURKISH_CHARSET"}, {177, "HEBREW_CHARSET"}, {178, "ARABIC_CHARSET"},
                              {186, "BALTIC_CHARSET"}, {204, "RUSSIAN_CHARSET"}, {222, "THAI_CHARSET"},
                              {238, "EASTEUROPE_CHARSET"}, {255, "OEM_CHARSET"}};
  return M;
}

// ---- TGraphicsObject ----

void TGraphicsObject::Changed() {
  if (OnChange) OnChange(this);
}

// ---- TBrush ----

void TBrush::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TBrush::SetStyle(TBrushStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

// The class chain rather than a dynamic_cast: chart loops assign pens and brushes per value.
void TBrush::Assign(TPersistent* Source) {
  // Listeners are told after both fields are in place, so they do not see a half-copied brush.
  // Null or an object of another class goes to the inherited method.
  if (Source && Source->InheritsFrom(TBrush::StaticClass())) {
    auto* B = static_cast<TBrush*>(Source);
    FColor = B->FColor;
    FStyle = B->FStyle;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TBrush::Publish(TPublisher<TBrush>& P) {
  P.Color("Color", &TBrush::GetColor, &TBrush::SetColor).Default(static_cast<Int64>(clWhite));
  P.Enum("Style", &TBrush::GetStyle, &TBrush::SetStyle, BrushStyleInfo()).Default(TBrushStyle::bsSolid);
}

// ---- TPen ----

void TPen::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TPen::SetWidth(Integer Value) {
  // Clamped before the comparison, so setting -3 on a pen of width 0 counts as no change and fires
  // nothing.
  if (Value < 0) Value = 0;
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPen::SetStyle(TPenStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPen::SetMode(TPenMode Value) {
  if (Value == FMode) return;
  FMode = Value;
  Changed();
}

void TPen::Assign(TPersistent* Source) {
  // An attribute added to the pen must be copied here and compared in SameAs as well, or the two
  // would disagree on what an assignment changes.
  if (Source && Source->InheritsFrom(TPen::StaticClass())) {
    auto* S = static_cast<TPen*>(Source);
    FColor = S->FColor;
    FWidth = S->FWidth;
    FStyle = S->FStyle;
    FMode = S->FMode;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TPen::Publish(TPublisher<TPen>& P) {
  P.Color("Color", &TPen::GetColor, &TPen::SetColor).Default(static_cast<Int64>(clBlack));
  P.Enum("Mode", &TPen::GetMode, &TPen::SetMode, PenModeInfo()).Default(TPenMode::pmCopy);
  P.Enum("Style", &TPen::GetStyle, &TPen::SetStyle, PenStyleInfo()).Default(TPenStyle::psSolid);
  P.Int("Width", &TPen::GetWidth, &TPen::SetWidth).Default(1);
}

// ---- TFont ----

namespace {
// MulDiv: rounded A * B / C, as the platform computes point and pixel sizes.
Integer MulDiv(Int64 A, Int64 B, Int64 C) {
  // Works on the absolute value and puts the sign back, so halves round away from zero; C must be
  // positive. For -11 * 72 / 96, N is -792, (792 + 48) / 96 gives 8, and the result is -8.
  Int64 N = A * B;
  Int64 Q = (std::llabs(N) + C / 2) / C;
  return static_cast<Integer>(N < 0 ? -Q : Q);
}
constexpr Integer MaxFontHeight = 100000;
}  // namespace

void TFont::SetName(const String& Value) {
  if (Value.empty() || Value == FName) return;
  FName = Value;
  Changed();
}

// The sign flips, so a positive cell height reads as a negative size. Rounding loses detail:
// heights -10 and -11 both read as 8 points, and setting 8 gives -11.
Integer TFont::GetSize() const { return -MulDiv(FHeight, 72, PixelsPerInch); }

void TFont::SetSize(Integer Value) {
  // Limits the value before scaling, so that the pixel result fits an Integer. SetHeight limits it
  // again: 100000 points would be 133333 pixels, is cut to 100000 and then reads back as 75000
  // points.
  if (Value > MaxFontHeight) Value = MaxFontHeight;
  if (Value < -MaxFontHeight) Value = -MaxFontHeight;
  SetHeight(-MulDiv(Value, PixelsPerInch, 72));
}

void TFont::SetHeight(Integer Value) {
  if (Value > MaxFontHeight) Value = MaxFontHeight;
  if (Value < -MaxFontHeight) Value = -MaxFontHeight;
  if (Value == FHeight) return;
  FHeight = Value;
  Changed();
}

void TFont::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  Changed();
}

void TFont::SetStyle(TFontStyles Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TFont::SetOrientation(Integer Value) {
  if (Value == FOrientation) return;
  FOrientation = Value;
  Changed();
}

void TFont::SetPitch(TFontPitch Value) {
  if (Value == FPitch) return;
  FPitch = Value;
  Changed();
}

void TFont::SetCharset(TFontCharset Value) {
  if (Value == FCharset) return;
  FCharset = Value;
  Changed();
}

void TFont::Assign(TPersistent* Source) {
  if (Source && Source->InheritsFrom(TFont::StaticClass())) {
    auto* S = static_cast<TFont*>(Source);
    // Fields are copied directly, which passes the height on exactly instead of rounding it
    // through Size.
    FName = S->FName;
    FHeight = S->FHeight;
    FColor = S->FColor;
    FStyle = S->FStyle;
    FOrientation = S->FOrientation;
    FPitch = S->FPitch;
    FCharset = S->FCharset;
    Changed();
    return;
  }
  inherited::Assign(Source);
}

void TFont::Publish(TPublisher<TFont>& P) {
  // Charset, Color, Height, Name and Style have no default: a form file always carries them.
  P.Int("Charset", &TFont::GetCharset, &TFont::SetCharset).Idents(CharsetIdentMap());
  P.Color("Color", &TFont::GetColor, &TFont::SetColor);
  P.Int("Height", &TFont::GetHeight, &TFont::SetHeight);
  P.Str("Name", &TFont::GetName, &TFont::SetName);
  P.Int("Orientation", &TFont::GetOrientation, &TFont::SetOrientation).Default(0);
  P.Enum("Pitch", &TFont::GetPitch, &TFont::SetPitch, FontPitchInfo()).Default(TFontPitch::fpDefault);
  // Left out of form files because Height already carries the value; reading a rounded Size after
  // it could turn a height of -10 into -11.
  P.Int("Size", &TFont::GetSize, &TFont::SetSize).NotStored();
  P.Set("Style", &TFont::GetStyle, &TFont::SetStyle, FontStyleInfo());
}

}  // namespace px
