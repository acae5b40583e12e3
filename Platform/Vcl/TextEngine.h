// Text measuring and rendering for TCanvas through pango (plain text, never markup).
//
// Fonts are resolved once per (name, height, style, pitch) and kept in a per-thread cache (of at
// most a few hundred fonts, emptied when full) with their cell height and the advance of each
// character that needs no shaping (Latin, Greek, Cyrillic, common punctuation and symbols), so
// that measuring such a label is a sum of cached advances. Kerning and ligatures are off in
// measuring and in drawing alike, so the two agree. Other text is measured by a pango layout,
// with a bounded cache of results.
#pragma once

#include <cairo.h>
#include <pango/pangocairo.h>

#include "Platform/Vcl/Graphics.h"

namespace px {

struct TFontEntry;

// A laid-out text: its layout (owned by the renderer) and logical size in pixels.
struct TTextLayout {
  PangoLayout* Layout = nullptr;
  TSize Size;
};

class TTextRenderer {
 public:
  TTextRenderer() = default;
  ~TTextRenderer();
  TTextRenderer(const TTextRenderer&) = delete;
  TTextRenderer& operator=(const TTextRenderer&) = delete;

  void Attach(cairo_t* Cr, bool Antialias);
  void Detach();
  void SetAntialias(bool Antialias);
  void FontChanged() { FEntry = nullptr; }

  // Width of the single-line text and the font's cell height.
  TSize Extent(const TFont* Font, const String& Text);
  Integer CellHeight(const TFont* Font);
  // A layout of Text in Font for drawing or measuring. Width < 0: no wrapping. With Prefix, '&'
  // marks the next character as underlined and "&&" is a plain '&'.
  TTextLayout Layout(const TFont* Font, const String& Text, bool SingleLine, Integer Width, bool WordBreak,
                     bool EndEllipsis, bool Prefix, PangoAlignment Align);
  // Draws a layout made by Layout with its top-left at the current point of Cr.
  void Show(cairo_t* Cr, PangoLayout* Layout);

 private:
  TFontEntry* Entry(const TFont* Font);
  TFontEntry* Current(const TFont* Font);
  PangoLayout* RenderLayout();
  PangoLayout* FRender = nullptr;  // on the attached cairo context
  cairo_t* FCr = nullptr;
  bool FAntialias = true;
  TFontEntry* FEntry = nullptr;  // the entry of the font last asked for
  UInt64 FGeneration = 0;         // of the cache FEntry belongs to
};

}  // namespace px
