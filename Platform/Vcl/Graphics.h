// Colours and the graphics objects a canvas draws with: brush, pen and font.
//
// Each graphics object is a TPersistent with OnChange: a setter that changes a value fires it
// once; Assign copies every attribute and fires it once; destruction fires nothing.
#pragma once

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Rtl/Set.h"

namespace px {

// ---- colours ----

// Resolves a system colour (any negative value: its low byte indexes the fixed light-theme table)
// and returns any other value as it is (clNone and clDefault included). Indices beyond the table
// give black.
TColor ColorToRGB(TColor Color);
// The 0x00BBGGRR value drawn for a colour: ColorToRGB with the flag byte removed.
inline TColor ColorToDrawRGB(TColor Color) { return ColorToRGB(Color) & 0x00FFFFFF; }

constexpr TColor RGB(Byte R, Byte G, Byte B) {
  return static_cast<TColor>(R) | (static_cast<TColor>(G) << 8) | (static_cast<TColor>(B) << 16);
}
constexpr Byte GetRValue(TColor C) { return static_cast<Byte>(C & 0xFF); }
constexpr Byte GetGValue(TColor C) { return static_cast<Byte>((C >> 8) & 0xFF); }
constexpr Byte GetBValue(TColor C) { return static_cast<Byte>((C >> 16) & 0xFF); }

// Number of entries of the system colour table (indices 0..SystemColorCount-1).
constexpr Integer SystemColorCount = 31;

// ---- enumerations ----

enum class TBrushStyle { bsSolid, bsClear, bsHorizontal, bsVertical, bsFDiagonal, bsBDiagonal, bsCross, bsDiagCross };
PX_ENUM_INFO(BrushStyleInfo, TBrushStyle, bsDiagCross,
             "bsSolid", "bsClear", "bsHorizontal", "bsVertical", "bsFDiagonal", "bsBDiagonal", "bsCross",
             "bsDiagCross")
enum class TPenStyle { psSolid, psDash, psDot, psDashDot, psDashDotDot, psClear, psInsideFrame };
PX_ENUM_INFO(PenStyleInfo, TPenStyle, psInsideFrame,
             "psSolid", "psDash", "psDot", "psDashDot", "psDashDotDot", "psClear", "psInsideFrame")
// The binary raster operations, in the framework's order (P = pen or brush colour, D = pixel).
enum class TPenMode {
  pmBlack,        // 0
  pmWhite,        // 1
  pmNop,          // D
  pmNot,          // ~D
  pmCopy,         // P
  pmNotCopy,      // ~P
  pmMergePenNot,  // P | ~D
  pmMaskPenNot,   // P & ~D
  pmMergeNotPen,  // ~P | D
  pmMaskNotPen,   // ~P & D
  pmMerge,        // P | D
  pmNotMerge,     // ~(P | D)
  pmMask,         // P & D
  pmNotMask,      // ~(P & D)
  pmXor,          // P ^ D
  pmNotXor,       // ~(P ^ D)
};
PX_ENUM_INFO(PenModeInfo, TPenMode, pmNotXor,
             "pmBlack", "pmWhite", "pmNop", "pmNot", "pmCopy", "pmNotCopy", "pmMergePenNot", "pmMaskPenNot",
             "pmMergeNotPen", "pmMaskNotPen", "pmMerge", "pmNotMerge", "pmMask", "pmNotMask", "pmXor", "pmNotXor")
enum class TFontStyle { fsBold, fsItalic, fsUnderline, fsStrikeOut };
PX_ENUM_INFO(FontStyleInfo, TFontStyle, fsStrikeOut, "fsBold", "fsItalic", "fsUnderline", "fsStrikeOut")
using TFontStyles = TSet<TFontStyle>;
enum class TFontPitch { fpDefault, fpVariable, fpFixed };
PX_ENUM_INFO(FontPitchInfo, TFontPitch, fpFixed, "fpDefault", "fpVariable", "fpFixed")
using TFontCharset = Byte;
constexpr TFontCharset ANSI_CHARSET = 0;
constexpr TFontCharset DEFAULT_CHARSET = 1;
constexpr TFontCharset SYMBOL_CHARSET = 2;

const TIdentMap& CharsetIdentMap();

// Applies a raster operation to one 0x00BBGGRR pixel.
Cardinal ApplyPenMode(TPenMode Mode, Cardinal Pen, Cardinal Pixel);

// ---- graphics objects ----

class TGraphicsObject : public TPersistent {
  PX_CLASS(TGraphicsObject, TPersistent)
 public:
  TNotifyEvent OnChange;

 protected:
  TGraphicsObject() = default;
  virtual void Changed();
};

class TBrush : public TGraphicsObject {
  PX_CLASS(TBrush, TGraphicsObject)
 public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TBrushStyle GetStyle() const { return FStyle; }
  void SetStyle(TBrushStyle Value);
  void Assign(TPersistent* Source) override;
  // Whether assigning Other would change nothing (Assign itself always reports a change).
  bool SameAs(const TBrush& Other) const { return FColor == Other.FColor && FStyle == Other.FStyle; }
  static void Publish(TPublisher<TBrush>& P);

 protected:
  TBrush() = default;

 private:
  TColor FColor = clWhite;
  TBrushStyle FStyle = TBrushStyle::bsSolid;
};

class TPen : public TGraphicsObject {
  PX_CLASS(TPen, TGraphicsObject)
 public:
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  // Width 0 draws as 1 pixel; negative values are stored as 0.
  Integer GetWidth() const { return FWidth; }
  void SetWidth(Integer Value);
  TPenStyle GetStyle() const { return FStyle; }
  void SetStyle(TPenStyle Value);
  TPenMode GetMode() const { return FMode; }
  void SetMode(TPenMode Value);
  void Assign(TPersistent* Source) override;
  // Whether assigning Other would change nothing (Assign itself always reports a change).
  bool SameAs(const TPen& Other) const {
    return FColor == Other.FColor && FWidth == Other.FWidth && FStyle == Other.FStyle && FMode == Other.FMode;
  }
  static void Publish(TPublisher<TPen>& P);

 protected:
  TPen() = default;

 private:
  TColor FColor = clBlack;
  Integer FWidth = 1;
  TPenStyle FStyle = TPenStyle::psSolid;
  TPenMode FMode = TPenMode::pmCopy;
};

// The default face: a sans-serif face fontconfig resolves on every supported machine.
extern const char* const DefaultFontName;

class TFont : public TGraphicsObject {
  PX_CLASS(TFont, TGraphicsObject)
 public:
  static constexpr Integer PixelsPerInch = 96;

  const String& GetName() const { return FName; }
  void SetName(const String& Value);  // an empty name is ignored
  // Points at 96 dpi; Size and Height are two views of one value.
  Integer GetSize() const;
  void SetSize(Integer Value);
  // Pixels: negative is the character (em) height, positive the cell height.
  Integer GetHeight() const { return FHeight; }
  void SetHeight(Integer Value);
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  TFontStyles GetStyle() const { return FStyle; }
  void SetStyle(TFontStyles Value);
  // Tenths of a degree, counter-clockwise.
  Integer GetOrientation() const { return FOrientation; }
  void SetOrientation(Integer Value);
  TFontPitch GetPitch() const { return FPitch; }
  void SetPitch(TFontPitch Value);
  TFontCharset GetCharset() const { return FCharset; }
  void SetCharset(TFontCharset Value);
  void Assign(TPersistent* Source) override;
  // Whether assigning Other would change nothing (Assign itself always reports a change).
  bool SameAs(const TFont& Other) const {
    return FName == Other.FName && FHeight == Other.FHeight && FColor == Other.FColor && FStyle == Other.FStyle &&
           FOrientation == Other.FOrientation && FPitch == Other.FPitch && FCharset == Other.FCharset;
  }
  static void Publish(TPublisher<TFont>& P);

 protected:
  TFont() = default;

 private:
  String FName = DefaultFontName;
  Integer FHeight = -11;  // 8 points
  TColor FColor = clWindowText;
  TFontStyles FStyle;
  Integer FOrientation = 0;
  TFontPitch FPitch = TFontPitch::fpDefault;
  TFontCharset FCharset = DEFAULT_CHARSET;
};

}  // namespace px
