#include "Platform/Vcl/PngReader.h"

#include <png.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>

#include "Platform/Vcl/Picture.h"

namespace px {

namespace {

// Everything the decoding keeps outside the frame that holds the setjmp, so that a libpng error
// (a longjmp) loses nothing and leaks nothing. Only C state lives between setjmp and longjmp.
struct TPngState {
  const Byte* Data = nullptr;
  size_t Size = 0;
  size_t Pos = 0;
  cairo_surface_t* Surface = nullptr;
  png_bytep* Rows = nullptr;
  bool HasAlpha = false;
  char Error[200] = {};
};

void ReadData(png_structp Png, png_bytep Out, png_size_t Length) {
  auto* S = static_cast<TPngState*>(png_get_io_ptr(Png));
  if (Length > S->Size - S->Pos) png_error(Png, "unexpected end of data");
  std::memcpy(Out, S->Data + S->Pos, Length);
  S->Pos += Length;
}

void OnError(png_structp Png, png_const_charp Message) {
  auto* S = static_cast<TPngState*>(png_get_error_ptr(Png));
  std::snprintf(S->Error, sizeof(S->Error), "%s", Message);
  png_longjmp(Png, 1);
}

void OnWarning(png_structp, png_const_charp) {}

// Premultiplies like cairo's own PNG reader, so that pixels match it exactly.
inline uint32_t Multiply(uint32_t Alpha, uint32_t Color) {
  uint32_t T = Alpha * Color + 0x80;
  return (T + (T >> 8)) >> 8;
}

void ReadImage(png_structp Png, png_infop Info, TPngState* S) {
  png_set_read_fn(Png, S, ReadData);
  png_set_user_limits(Png, MaxImageSide, MaxImageSide);
  png_set_chunk_cache_max(Png, 128);
  png_set_chunk_malloc_max(Png, MaxPngChunkBytes);
  // Only the chunks the pixels need are read: unknown chunks and every ancillary chunk but tRNS
  // are skipped unread, whatever size they declare.
  static const png_byte Skipped[] =
      "bKGD\0cHRM\0eXIf\0gAMA\0hIST\0iCCP\0iTXt\0oFFs\0pCAL\0pHYs\0sBIT\0sCAL\0sPLT\0sRGB\0tEXt\0tIME\0zTXt";
  png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_NEVER, nullptr, 0);
  png_set_keep_unknown_chunks(Png, PNG_HANDLE_CHUNK_NEVER, Skipped, static_cast<int>(sizeof(Skipped) / 5));
  png_read_info(Png, Info);

  png_uint_32 W = 0, H = 0;
  int Depth = 0, Color = 0, Interlace = 0;
  png_get_IHDR(Png, Info, &W, &H, &Depth, &Color, &Interlace, nullptr, nullptr);
  bool Trns = png_get_valid(Png, Info, PNG_INFO_tRNS) != 0;
  S->HasAlpha = (Color & PNG_COLOR_MASK_ALPHA) != 0 || Trns;
  if (Color == PNG_COLOR_TYPE_PALETTE) png_set_palette_to_rgb(Png);
  if (Color == PNG_COLOR_TYPE_GRAY && Depth < 8) png_set_expand_gray_1_2_4_to_8(Png);
  if (Trns) png_set_tRNS_to_alpha(Png);
  if (Depth == 16) png_set_strip_16(Png);
  if (Depth < 8) png_set_packing(Png);
  if (Color == PNG_COLOR_TYPE_GRAY || Color == PNG_COLOR_TYPE_GRAY_ALPHA) png_set_gray_to_rgb(Png);
  if (Interlace != PNG_INTERLACE_NONE) png_set_interlace_handling(Png);
  png_set_filler(Png, 0xFF, PNG_FILLER_AFTER);
  png_read_update_info(Png, Info);
  if (png_get_rowbytes(Png, Info) != png_size_t{W} * 4) png_error(Png, "unexpected pixel layout");

  S->Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, static_cast<int>(W), static_cast<int>(H));
  if (cairo_surface_status(S->Surface) != CAIRO_STATUS_SUCCESS) png_error(Png, "out of memory");
  Byte* Pixels = cairo_image_surface_get_data(S->Surface);
  const size_t Stride = static_cast<size_t>(cairo_image_surface_get_stride(S->Surface));
  S->Rows = static_cast<png_bytep*>(std::malloc(sizeof(png_bytep) * H));
  if (!S->Rows) png_error(Png, "out of memory");
  for (png_uint_32 y = 0; y < H; ++y) S->Rows[y] = Pixels + y * Stride;
  png_read_image(Png, S->Rows);
  png_read_end(Png, nullptr);

  // RGBA bytes to premultiplied native-endian ARGB words, in place.
  for (png_uint_32 y = 0; y < H; ++y) {
    Byte* P = S->Rows[y];
    for (png_uint_32 x = 0; x < W; ++x, P += 4) {
      uint32_t R = P[0], G = P[1], B = P[2], A = P[3];
      if (A == 0) {
        R = G = B = 0;
      } else if (A != 0xFF) {
        R = Multiply(A, R);
        G = Multiply(A, G);
        B = Multiply(A, B);
      }
      const uint32_t Word = (A << 24) | (R << 16) | (G << 8) | B;
      std::memcpy(P, &Word, 4);
    }
  }
  cairo_surface_mark_dirty(S->Surface);
}

// False with S->Error set when libpng gives up; S owns what was made either way.
bool Decode(TPngState* S) {
  png_structp Png = png_create_read_struct(PNG_LIBPNG_VER_STRING, S, OnError, OnWarning);
  if (!Png) return false;
  png_infop Info = png_create_info_struct(Png);
  if (!Info) {
    png_destroy_read_struct(&Png, nullptr, nullptr);
    return false;
  }
  if (setjmp(png_jmpbuf(Png))) {
    png_destroy_read_struct(&Png, &Info, nullptr);
    return false;
  }
  ReadImage(Png, Info, S);
  png_destroy_read_struct(&Png, &Info, nullptr);
  return true;
}

}  // namespace

cairo_surface_t* DecodePng(const Byte* Data, size_t Size, bool& HasAlpha) {
  TPngState S;
  S.Data = Data;
  S.Size = Size;
  bool Ok = Decode(&S);
  std::free(S.Rows);
  if (!Ok) {
    if (S.Surface) cairo_surface_destroy(S.Surface);
    throw EInvalidGraphic(String("Malformed PNG image: ") + (S.Error[0] ? S.Error : "out of memory"));
  }
  HasAlpha = S.HasAlpha;
  return S.Surface;
}

}  // namespace px
