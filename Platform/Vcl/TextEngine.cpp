/*
 * Text is measured and laid out with Pango here, on top of a per-thread cache of font entries that
 * hold the Pango description, attributes, cell height and measured widths. Extent adds up cached
 * advances when all characters are simple; otherwise it measures the whole text with Pango and
 * caches that size. Layout prepares text for drawing on the renderer's own layout, or on a shared
 * one when no cairo context is attached. Layout objects are reused, so each use sets font,
 * attributes and text again, and what Layout returns holds its content only until the next call.
 */
#include "Platform/Vcl/TextEngine.h"

#include "Platform/Vcl/Canvas.h"

#include <array>
#include <cmath>
#include <memory>
#include <unordered_map>

namespace px {

namespace {

constexpr char32_t FastLimit = 0x300;  // Latin, Latin-1 and Latin Extended: a flat table

// Characters that need no shaping and no context: their advance is the same alone and in a text.
bool SimpleCodePoint(char32_t C) {
  // Control characters are refused; a tab or line break, for example, has no fixed advance, so it
  // sends the text to Pango.
  if (C < FastLimit) return C >= 0x20 && !(C >= 0x7F && C < 0xA0);
  return (C >= 0x370 && C <= 0x482) ||    // Greek, Cyrillic letters (not the combining marks)
         (C >= 0x48A && C <= 0x52F) ||    // Cyrillic, Cyrillic Supplement
         (C >= 0x2010 && C <= 0x2027) ||  // dashes, quotes, bullets
         (C >= 0x2030 && C <= 0x205E) ||  // per mille, primes, ...
         (C >= 0x20A0 && C <= 0x20BF) ||  // currency signs
         (C >= 0x2100 && C <= 0x214F) ||  // letterlike symbols
         (C >= 0x2190 && C <= 0x22FF);    // arrows, mathematical operators
}
// A full cache is emptied as a whole, which bounds memory without tracking use. The text limit
// applies to each font entry separately.
constexpr size_t MaxCachedFonts = 512;
constexpr size_t MaxCachedTexts = 4096;

cairo_font_options_t* MakeOptions(bool Antialias) {
  cairo_font_options_t* O = cairo_font_options_create();
  cairo_font_options_set_antialias(O, Antialias ? CAIRO_ANTIALIAS_GRAY : CAIRO_ANTIALIAS_NONE);
  // Without hinting, advances are not rounded to whole pixels, so widths measured one character at
  // a time add up to the width of the text. The caller destroys the options.
  cairo_font_options_set_hint_style(O, CAIRO_HINT_STYLE_NONE);
  cairo_font_options_set_hint_metrics(O, CAIRO_HINT_METRICS_OFF);
  return O;
}

void SetContextOptions(PangoContext* Ctx, bool Antialias) {
  cairo_font_options_t* O = MakeOptions(Antialias);
  pango_cairo_context_set_font_options(Ctx, O);
  cairo_font_options_destroy(O);
  pango_cairo_context_set_resolution(Ctx, 96);
}

// Plain text pango accepts: no NUL, valid UTF-8.
String Sanitize(const String& Text) {
  String T = Text;
  // NULs go first because g_utf8_validate rejects them when given a length, and the repair would
  // then put replacement characters in their place.
  for (char& C : T)
    if (C == '\0') C = ' ';
  if (!g_utf8_validate(T.data(), static_cast<gssize>(T.size()), nullptr)) {
    gchar* V = g_utf8_make_valid(T.data(), static_cast<gssize>(T.size()));
    T = V;
    g_free(V);
  }
  return T;
}

// Decodes the next code point; false on malformed input.
bool NextCodePoint(const String& T, size_t& I, char32_t& C) {
  unsigned char B = static_cast<unsigned char>(T[I]);
  if (B < 0x80) {
    C = B;
    ++I;
    return true;
  }
  // N is the number of continuation bytes the lead byte announces; a stray continuation byte gives
  // -1.
  int N = (B & 0xE0) == 0xC0 ? 1 : (B & 0xF0) == 0xE0 ? 2 : (B & 0xF8) == 0xF0 ? 3 : -1;
  if (N < 0 || I + static_cast<size_t>(N) >= T.size()) return false;
  // The mask keeps the payload bits of the lead byte. For E2 82 AC, N is 2 and C goes from 0x2 to
  // 0x82 to 0x20AC, the euro sign.
  C = B & (0x3F >> N);
  for (int k = 1; k <= N; ++k) {
    unsigned char X = static_cast<unsigned char>(T[I + static_cast<size_t>(k)]);
    if ((X & 0xC0) != 0x80) return false;
    C = (C << 6) | (X & 0x3F);
  }
  if (N == 1 && C < 0x80) return false;  // overlong
  I += static_cast<size_t>(N) + 1;
  return true;
}

}  // namespace

// Owns what is cached for one font. Advances are in Pango units, with -1 for not yet measured,
// while Cell and Texts are in whole pixels. The constructor's fill matters, since the array has no
// initial value of its own.
struct TFontEntry {
  PangoFontDescription* Desc = nullptr;
  PangoAttrList* Attrs = nullptr;
  Integer Cell = 0;
  std::array<int32_t, FastLimit> Advance;
  std::unordered_map<char32_t, int32_t> WideAdvance;  // other simple characters
  std::unordered_map<String, TSize> Texts;
  TFontEntry() { Advance.fill(-1); }
  ~TFontEntry() {
    if (Desc) pango_font_description_free(Desc);
    if (Attrs) pango_attr_list_unref(Attrs);
  }
};

namespace {

// The per-thread measuring context and font cache.
struct TTextGlobals {
  PangoContext* Ctx = nullptr;
  PangoLayout* Layout = nullptr;      // measuring single lines: no width, no wrapping
  PangoLayout* FreeLayout = nullptr;  // DrawText's layouts on canvases without a target
  std::unordered_map<String, std::unique_ptr<TFontEntry>> Fonts;
  // Rises whenever Fonts is emptied, which tells renderers that the entry pointers they keep are
  // dead.
  UInt64 Generation = 0;
  TTextGlobals() {
    Ctx = pango_font_map_create_context(pango_cairo_font_map_get_default());
    SetContextOptions(Ctx, true);
    Layout = pango_layout_new(Ctx);
    pango_layout_set_single_paragraph_mode(Layout, TRUE);
    FreeLayout = pango_layout_new(Ctx);
  }
  ~TTextGlobals() {
    Fonts.clear();
    g_object_unref(Layout);
    g_object_unref(FreeLayout);
    g_object_unref(Ctx);
    pango_cairo_font_map_set_default(nullptr);
  }
};

TTextGlobals& Globals() {
  // Each thread builds its own on first use, so no locking is needed, but entries and layouts must
  // stay on the thread that made them.
  thread_local TTextGlobals G;
  return G;
}

String FontKey(const TFont* F) {
  // The separators keep fields apart: without them, name "Arial1" with height 2 and "Arial" with
  // height 12 would share a key. Any further font property that MakeEntry reads must be added
  // here.
  return F->GetName() + '\x01' + std::to_string(F->GetHeight()) + '\x01' + std::to_string(F->GetStyle().Mask()) +
         '\x01' + std::to_string(static_cast<int>(F->GetPitch()));
}

Integer MeasureCell(PangoLayout* L, PangoFontDescription* Desc) {
  pango_layout_set_font_description(L, Desc);
  // The layout is shared, so attributes left by an earlier measurement are removed.
  pango_layout_set_attributes(L, nullptr);
  pango_layout_set_text(L, "Ag", -1);
  PangoRectangle Log;
  pango_layout_get_pixel_extents(L, nullptr, &Log);
  return Log.height;
}

std::unique_ptr<TFontEntry> MakeEntry(const TFont* F, PangoLayout* L) {
  auto E = std::make_unique<TFontEntry>();
  E->Desc = pango_font_description_new();
  String Family = F->GetName();
  // The generic family is a fallback for when the named font is not available.
  if (F->GetPitch() == TFontPitch::fpFixed) Family += ",monospace";
  pango_font_description_set_family(E->Desc, Family.c_str());
  TFontStyles St = F->GetStyle();
  pango_font_description_set_weight(E->Desc, St.Contains(TFontStyle::fsBold) ? PANGO_WEIGHT_BOLD : PANGO_WEIGHT_NORMAL);
  pango_font_description_set_style(E->Desc, St.Contains(TFontStyle::fsItalic) ? PANGO_STYLE_ITALIC : PANGO_STYLE_NORMAL);
  Integer H = std::clamp<Integer>(F->GetHeight(), -MaxFontPixels, MaxFontPixels);
  // A negative height is the em itself, so -12 means 12 pixels, and zero means 11. A positive
  // height is only a first guess, corrected below.
  double Em = H < 0 ? -H : H == 0 ? 11 : H;
  pango_font_description_set_absolute_size(E->Desc, Em * PANGO_SCALE);
  if (H > 0) {
    // A positive height is the cell height: scale the em so that the cell comes out at H.
    Integer Cell = MeasureCell(L, E->Desc);
    // If an em of 16 gives a cell of 20 for a wanted 16, the new em is 16 * 16 / 20 = 12.8. The
    // cell is measured again afterwards because the size has changed.
    if (Cell > 0) pango_font_description_set_absolute_size(E->Desc, std::max(1.0, Em * H / Cell) * PANGO_SCALE);
  }
  E->Cell = MeasureCell(L, E->Desc);
  E->Attrs = pango_attr_list_new();
  // Kerning and ligatures would make a width depend on neighbouring characters, and the sum in
  // Extent relies on it not doing so. Drawing uses the same attributes, so both agree.
  pango_attr_list_insert(E->Attrs, pango_attr_font_features_new("kern 0, liga 0, clig 0"));
  if (St.Contains(TFontStyle::fsUnderline)) pango_attr_list_insert(E->Attrs, pango_attr_underline_new(PANGO_UNDERLINE_SINGLE));
  if (St.Contains(TFontStyle::fsStrikeOut)) pango_attr_list_insert(E->Attrs, pango_attr_strikethrough_new(TRUE));
  return E;
}

}  // namespace

TTextRenderer::~TTextRenderer() { Detach(); }

void TTextRenderer::Attach(cairo_t* Cr, bool Antialias) {
  // A layout made for the previous context must not be reused. The new context is not referenced,
  // so it has to outlive the attachment.
  Detach();
  FCr = Cr;
  FAntialias = Antialias;
}

void TTextRenderer::Detach() {
  if (FRender) g_object_unref(FRender);
  FRender = nullptr;
  FCr = nullptr;
}

void TTextRenderer::SetAntialias(bool Antialias) {
  FAntialias = Antialias;
  // An existing layout keeps its computed result until told that its context changed. Without one,
  // RenderLayout applies the setting later.
  if (FRender) {
    SetContextOptions(pango_layout_get_context(FRender), FAntialias);
    pango_layout_context_changed(FRender);
  }
}

PangoLayout* TTextRenderer::RenderLayout() {
  if (!FCr) return nullptr;
  if (!FRender) {
    FRender = pango_cairo_create_layout(FCr);
    SetContextOptions(pango_layout_get_context(FRender), FAntialias);
    pango_layout_context_changed(FRender);
  }
  return FRender;
}

TFontEntry* TTextRenderer::Entry(const TFont* Font) {
  TTextGlobals& G = Globals();
  String Key = FontKey(Font);
  auto It = G.Fonts.find(Key);
  if (It != G.Fonts.end()) return It->second.get();
  if (G.Fonts.size() >= MaxCachedFonts) {
    // Start again; renderers holding an entry see the new generation and look theirs up anew.
    G.Fonts.clear();
    ++G.Generation;
  }
  auto E = MakeEntry(Font, G.Layout);
  // The entry lives on the heap, so this pointer stays valid while the map grows, until the map is
  // cleared.
  TFontEntry* Raw = E.get();
  G.Fonts.emplace(std::move(Key), std::move(E));
  return Raw;
}

TFontEntry* TTextRenderer::Current(const TFont* Font) {
  // Font is not compared with the one behind FEntry, so a changed font takes effect only once
  // FEntry is reset or the generation moves.
  if (!FEntry || FGeneration != Globals().Generation) {
    FEntry = Entry(Font);
    // Read after Entry, which may itself have raised the generation.
    FGeneration = Globals().Generation;
  }
  return FEntry;
}

Integer TTextRenderer::CellHeight(const TFont* Font) { return Current(Font)->Cell; }

TSize TTextRenderer::Extent(const TFont* Font, const String& Text) {
  TFontEntry* E = Current(Font);
  if (Text.empty()) return {0, E->Cell};
  TTextGlobals& G = Globals();
  Int64 Sum = 0;
  bool Fast = true;
  for (size_t I = 0; I < Text.size();) {
    char32_t C;
    if (!NextCodePoint(Text, I, C) || !SimpleCodePoint(C)) {
      Fast = false;
      break;
    }
    int32_t* Slot;
    if (C < FastLimit) {
      Slot = &E->Advance[C];
    } else {
      // A new character starts at -1, the same mark as in the flat table, so both are measured by
      // the code below.
      auto [It, New] = E->WideAdvance.try_emplace(C, -1);
      Slot = &It->second;
    }
    int32_t& A = *Slot;
    if (A < 0) {
      char Buf[8];
      int N = g_unichar_to_utf8(static_cast<gunichar>(C), Buf);
      pango_layout_set_font_description(G.Layout, E->Desc);
      pango_layout_set_attributes(G.Layout, E->Attrs);
      pango_layout_set_text(G.Layout, Buf, N);
      PangoRectangle Log;
      pango_layout_get_extents(G.Layout, nullptr, &Log);
      // A negative width would look like the mark for unmeasured, so it is raised to 0.
      A = std::max(0, Log.width);
    }
    Sum += A;
  }
  // Rounding up happens once, on the sum: three advances of 6.5 pixels give 20, where rounding
  // each would give 21.
  if (Fast) return {static_cast<Integer>((Sum + PANGO_SCALE - 1) / PANGO_SCALE), E->Cell};
  // The text is looked up as passed in, so a hit skips the sanitizing.
  auto It = E->Texts.find(Text);
  if (It != E->Texts.end()) return It->second;
  String T = Sanitize(Text);
  pango_layout_set_font_description(G.Layout, E->Desc);
  pango_layout_set_attributes(G.Layout, E->Attrs);
  pango_layout_set_text(G.Layout, T.data(), static_cast<int>(T.size()));
  PangoRectangle Log;
  pango_layout_get_pixel_extents(G.Layout, nullptr, &Log);
  TSize R{Log.x + Log.width, std::max(Log.height, E->Cell)};
  if (E->Texts.size() >= MaxCachedTexts) E->Texts.clear();
  E->Texts.emplace(Text, R);
  return R;
}

TTextLayout TTextRenderer::Layout(const TFont* Font, const String& Text, bool SingleLine, Integer Width,
                                  bool WordBreak, bool EndEllipsis, bool Prefix, PangoAlignment Align) {
  TFontEntry* E = Current(Font);
  PangoLayout* L = RenderLayout();
  // FreeLayout is separate from the measuring layout because the width, wrapping and paragraph
  // mode set below would otherwise carry over into Extent, which does not reset them.
  if (!L) L = Globals().FreeLayout;
  String T = Sanitize(Text);
  // The underlines added for prefixes belong to this text alone, so the cached list is copied.
  PangoAttrList* Attrs = pango_attr_list_copy(E->Attrs);
  if (Prefix) {
    String Out;
    Out.reserve(T.size());
    for (size_t I = 0; I < T.size(); ++I) {
      // "&File" becomes "File" with the F underlined, "&&" becomes one ampersand, and a lone
      // ampersand at the end is kept.
      if (T[I] == '&' && I + 1 < T.size()) {
        ++I;
        if (T[I] != '&') {
          PangoAttribute* U = pango_attr_underline_new(PANGO_UNDERLINE_SINGLE);
          // Attribute positions are byte offsets in the output, where the markers are already
          // gone.
          U->start_index = static_cast<guint>(Out.size());
          size_t J = I + 1;
          while (J < T.size() && (static_cast<unsigned char>(T[J]) & 0xC0) == 0x80) ++J;
          // The end is exclusive and covers the whole character, so a two-byte letter gets an
          // underline two bytes long.
          U->end_index = static_cast<guint>(Out.size() + (J - I));
          pango_attr_list_insert(Attrs, U);
        }
      }
      Out += T[I];
    }
    T.swap(Out);
  }
  // In single paragraph mode Pango would draw a line break as a glyph. Replacing byte for byte
  // keeps the underline offsets valid.
  if (SingleLine)
    for (char& C : T)
      if (C == '\n' || C == '\r') C = ' ';
  pango_layout_set_font_description(L, E->Desc);
  pango_layout_set_attributes(L, Attrs);
  pango_attr_list_unref(Attrs);
  pango_layout_set_single_paragraph_mode(L, SingleLine);
  pango_layout_set_text(L, T.data(), static_cast<int>(T.size()));
  pango_layout_set_alignment(L, Align);
  bool UseWidth = Width >= 0 && ((WordBreak && !SingleLine) || EndEllipsis);
  // The cap keeps the product within an int: 2^20 pixels times 1024 is 2^30. A width of -1 means
  // no limit.
  pango_layout_set_width(L, UseWidth ? std::min<Integer>(Width, 1 << 20) * PANGO_SCALE : -1);
  pango_layout_set_wrap(L, PANGO_WRAP_WORD);
  pango_layout_set_ellipsize(L, EndEllipsis ? PANGO_ELLIPSIZE_END : PANGO_ELLIPSIZE_NONE);
  PangoRectangle Log;
  pango_layout_get_pixel_extents(L, nullptr, &Log);
  TTextLayout R;
  R.Layout = L;
  // Empty text has height 0 here, whereas Extent reports a full cell for it.
  R.Size = {Log.width, T.empty() ? 0 : std::max(Log.height, E->Cell)};
  return R;
}

void TTextRenderer::Show(cairo_t* Cr, PangoLayout* Layout) {
  // Brings the layout in line with the context's current transformation and target before it is
  // drawn.
  pango_cairo_update_layout(Cr, Layout);
  pango_cairo_show_layout(Cr, Layout);
}

}  // namespace px

// Fontconfig keeps its configuration for the life of the process and frees it only in FcFini,
// which is unsafe to call while any font object may live; leak checkers are told so. Weak, so
// that a program with its own list keeps it.
extern "C" __attribute__((weak)) const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }
