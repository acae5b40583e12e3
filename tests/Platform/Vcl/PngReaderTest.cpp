// The PNG decoder: every colour type, depth and interlacing gives the pixels cairo's own reader
// gives, and chunks that declare more than the file holds, or more than the decoder needs, cost
// no memory.
#include <gtest/gtest.h>

#include <cairo.h>

#include <cstring>
#include <memory>

#include "Platform/Vcl/Picture.h"
#include "Platform/Vcl/PngReader.h"

namespace px {
namespace {

using TBytes = std::vector<Byte>;

// Bitwise CRC-32 as PNG uses it: the register starts as all ones and is complemented at the end.
// The mask 0u - (C & 1) is all ones when the low bit is set and zero otherwise, so the polynomial
// is mixed in only for a set bit, without a branch.
uint32_t Crc(const Byte* P, size_t N) {
  uint32_t C = 0xFFFFFFFFu;
  for (size_t i = 0; i < N; ++i) {
    C ^= P[i];
    for (int k = 0; k < 8; ++k) C = (C >> 1) ^ (0xEDB88320u & (0u - (C & 1)));
  }
  return ~C;
}

// Most significant byte first, the order PNG lengths and checksums and the zlib trailer need:
// 0x01020304 gives 1, 2, 3, 4.
void Put32(TBytes& Out, uint32_t V) {
  for (int s = 24; s >= 0; s -= 8) Out.push_back(static_cast<Byte>(V >> s));
}

// The length counts the data alone, but the CRC covers type and data together, so both are joined
// in Body first. Type must point to at least four characters.
void Chunk(TBytes& Out, const char* Type, const TBytes& Data) {
  Put32(Out, static_cast<uint32_t>(Data.size()));
  TBytes Body(Type, Type + 4);
  Body.insert(Body.end(), Data.begin(), Data.end());
  Out.insert(Out.end(), Body.begin(), Body.end());
  Put32(Out, Crc(Body.data(), Body.size()));
}

// zlib data in stored (uncompressed) blocks.
TBytes Zlib(const TBytes& Raw) {
  // The two header bytes name deflate with a 32 KB window; read as one big-endian number, 0x7801 =
  // 30721, they must divide by 31.
  TBytes Z{0x78, 0x01};
  size_t Pos = 0;
  // The body runs before the test, so empty input still gets one final block of length zero,
  // without which the stream would have no end.
  do {
    // A stored block holds its length in 16 bits, so longer data is split; only the block that
    // reaches the end of Raw carries the final flag.
    size_t N = std::min<size_t>(Raw.size() - Pos, 65535);
    Z.push_back(Pos + N == Raw.size() ? 1 : 0);
    Z.push_back(static_cast<Byte>(N));
    Z.push_back(static_cast<Byte>(N >> 8));
    // The length is repeated as its one's complement, low byte first, which a decoder checks
    // before it copies.
    Z.push_back(static_cast<Byte>(~N));
    Z.push_back(static_cast<Byte>(~N >> 8));
    Z.insert(Z.end(), Raw.begin() + static_cast<long>(Pos), Raw.begin() + static_cast<long>(Pos + N));
    Pos += N;
  } while (Pos < Raw.size());
  // Adler-32 of the uncompressed data: A sums the bytes from 1, B sums the values of A. For the
  // single byte 1 both end as 2, and the trailer is 0x00020002.
  uint32_t A = 1, B = 0;
  for (Byte c : Raw) {
    A = (A + c) % 65521;
    B = (B + A) % 65521;
  }
  Put32(Z, (B << 16) | A);
  return Z;
}

// MakePng does not read Alpha: it is the expectation the test compares with the decoded pixel
// format. Extra needs whole chunks, with length and CRC, because it is copied unchanged between
// IHDR and IDAT.
struct TPngSpec {
  const char* Name;
  int Depth, Color;  // PNG colour type: 0 gray, 2 RGB, 3 palette, 4 gray + alpha, 6 RGBA
  bool Interlaced;
  bool Alpha;    // the bitmap keeps an alpha channel
  TBytes Extra;  // chunks after the header (PLTE, tRNS, ...), as they stand
};

// A W x H image of the spec whose samples run through every value of the depth.
TBytes MakePng(const TPngSpec& S, uint32_t W, uint32_t H) {
  const int Channels = S.Color == 2 ? 3 : S.Color == 4 ? 2 : S.Color == 6 ? 4 : 1;
  const uint32_t Max = (1u << S.Depth) - 1;
  // The factors are odd, so at low depths neighbours differ and all values come up: at depth 2 the
  // first row starts 0, 3, 2, 1. For a palette image the samples are indexes, and at depth 2 they
  // stay within the four entries the test supplies.
  auto Sample = [&](uint32_t x, uint32_t y, int c) { return (x * 7 + y * 13 + static_cast<uint32_t>(c) * 5) % (Max + 1); };
  auto Rows = [&](const std::vector<uint32_t>& Xs, const std::vector<uint32_t>& Ys, TBytes& Raw) {
    for (uint32_t y : Ys) {
      Raw.push_back(0);  // no filter
      // Samples are packed from the top bit down, and each row starts on a new byte. Acc is not
      // cleared of bits already written; the cast to Byte drops them. A 16-bit sample leaves as
      // two bytes, high one first.
      uint64_t Acc = 0;
      int Have = 0;
      for (uint32_t x : Xs)
        for (int c = 0; c < Channels; ++c) {
          Acc = (Acc << S.Depth) | Sample(x, y, c);
          for (Have += S.Depth; Have >= 8; Have -= 8) Raw.push_back(static_cast<Byte>(Acc >> (Have - 8)));
        }
      // Pads the last byte with zero bits on the right: 11 samples of 1 bit fill one byte and
      // leave 3 bits, which move up by 5.
      if (Have > 0) Raw.push_back(static_cast<Byte>(Acc << (8 - Have)));
    }
  };
  TBytes Raw;
  if (!S.Interlaced) {
    std::vector<uint32_t> Xs, Ys;
    for (uint32_t x = 0; x < W; ++x) Xs.push_back(x);
    for (uint32_t y = 0; y < H; ++y) Ys.push_back(y);
    Rows(Xs, Ys, Raw);
  } else {
    // The seven Adam7 passes, each as first x, first y, x step, y step. For 11 x 9 the first pass
    // takes x 0 and 8 and y 0 and 8, a 2 x 2 image.
    static const int Pass[7][4] = {{0, 0, 8, 8}, {4, 0, 8, 8}, {0, 4, 4, 8}, {2, 0, 4, 4},
                                   {0, 2, 2, 4}, {1, 0, 2, 2}, {0, 1, 1, 2}};
    for (const auto& P : Pass) {
      std::vector<uint32_t> Xs, Ys;
      for (uint32_t x = static_cast<uint32_t>(P[0]); x < W; x += static_cast<uint32_t>(P[2])) Xs.push_back(x);
      for (uint32_t y = static_cast<uint32_t>(P[1]); y < H; y += static_cast<uint32_t>(P[3])) Ys.push_back(y);
      // A pass without columns or rows must add nothing, not even filter bytes. An image 4 pixels
      // wide, for instance, has no columns in the second pass.
      if (!Xs.empty() && !Ys.empty()) Rows(Xs, Ys, Raw);
    }
  }
  TBytes Png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  TBytes Header;
  Put32(Header, W);
  Put32(Header, H);
  // After the size come depth, colour type, compression 0, filter method 0 and the interlace flag:
  // 13 bytes in all.
  Header.insert(Header.end(), {static_cast<Byte>(S.Depth), static_cast<Byte>(S.Color), 0, 0,
                               static_cast<Byte>(S.Interlaced ? 1 : 0)});
  Chunk(Png, "IHDR", Header);
  Png.insert(Png.end(), S.Extra.begin(), S.Extra.end());
  Chunk(Png, "IDAT", Zlib(Raw));
  Chunk(Png, "IEND", {});
  return Png;
}

TBytes ChunkBytes(const char* Type, const TBytes& Data) {
  TBytes Out;
  Chunk(Out, Type, Data);
  return Out;
}

// The pixels cairo's own reader gives, as ARGB32 words (an opaque image has alpha 0xFF).
std::vector<uint32_t> CairoPixels(const TBytes& Png) {
  struct TIn {
    const TBytes* Data;
    size_t Pos;
  } In{&Png, 0};
  cairo_surface_t* S = cairo_image_surface_create_from_png_stream(
      [](void* C, unsigned char* Out, unsigned int N) {
        auto* I = static_cast<TIn*>(C);
        // Cairo wants exactly N bytes or an error. Pos never passes the size, so the subtraction
        // cannot wrap.
        if (N > I->Data->size() - I->Pos) return CAIRO_STATUS_READ_ERROR;
        std::memcpy(Out, I->Data->data() + I->Pos, N);
        I->Pos += N;
        return CAIRO_STATUS_SUCCESS;
      },
      &In);
  EXPECT_EQ(cairo_surface_status(S), CAIRO_STATUS_SUCCESS);
  std::vector<uint32_t> R;
  const int W = cairo_image_surface_get_width(S), H = cairo_image_surface_get_height(S);
  // The top byte of an RGB24 pixel is undefined, so it is forced to 0xFF below to make the words
  // comparable.
  const bool Opaque = cairo_image_surface_get_format(S) == CAIRO_FORMAT_RGB24;
  for (int y = 0; y < H; ++y)
    for (int x = 0; x < W; ++x) {
      uint32_t P;
      std::memcpy(&P, cairo_image_surface_get_data(S) + y * cairo_image_surface_get_stride(S) + 4 * x, 4);
      R.push_back(Opaque ? P | 0xFF000000u : P);
    }
  cairo_surface_destroy(S);
  return R;
}

// Returns the stored words unmasked, so for an opaque bitmap the comparison with CairoPixels also
// demands 0xFF in the top byte. The flush completes pending drawing before the memory is read
// directly.
std::vector<uint32_t> BitmapPixels(TBitmap* B) {
  cairo_surface_t* S = B->GetSurface();
  cairo_surface_flush(S);
  std::vector<uint32_t> R;
  for (int y = 0; y < B->GetHeight(); ++y)
    for (int x = 0; x < B->GetWidth(); ++x) {
      uint32_t P;
      std::memcpy(&P, cairo_image_surface_get_data(S) + y * cairo_image_surface_get_stride(S) + 4 * x, 4);
      R.push_back(P);
    }
  return R;
}

TEST(PngReader, EveryColourTypeDecodesAsCairoDoes) {
  const TBytes Palette = ChunkBytes("PLTE", {255, 0, 0, 0, 255, 0, 0, 0, 255, 10, 20, 30});
  const std::vector<TPngSpec> Specs = {
      {"gray 1", 1, 0, false, false, {}},
      {"gray 2", 2, 0, false, false, {}},
      {"gray 4", 4, 0, false, false, {}},
      {"gray 8", 8, 0, false, false, {}},
      {"gray 16", 16, 0, false, false, {}},
      {"gray 8 tRNS", 8, 0, false, true, ChunkBytes("tRNS", {0, 7})},
      {"gray alpha 8", 8, 4, false, true, {}},
      {"gray alpha 16", 16, 4, false, true, {}},
      {"rgb 8", 8, 2, false, false, {}},
      {"rgb 16", 16, 2, false, false, {}},
      {"rgba 8", 8, 6, false, true, {}},
      {"rgba 16", 16, 6, false, true, {}},
      {"palette 2", 2, 3, false, false, Palette},
      {"palette 2 tRNS", 2, 3, false, true,
       [&] {
         TBytes E = Palette;
         // Three alpha values for four palette entries: the entry left out counts as opaque. PNG
         // requires tRNS after PLTE, hence the order of the append.
         TBytes T = ChunkBytes("tRNS", {255, 128, 0});
         E.insert(E.end(), T.begin(), T.end());
         return E;
       }()},
      {"rgba 8 interlaced", 8, 6, true, true, {}},
      {"gray 1 interlaced", 1, 0, true, false, {}},
  };
  for (const TPngSpec& S : Specs) {
    // Eleven columns leave a partly filled last byte at 1, 2 and 4 bits, and with nine rows every
    // Adam7 pass has pixels.
    TBytes Png = MakePng(S, 11, 9);
    std::unique_ptr<TBitmap> B(TBitmap::Create());
    ASSERT_NO_THROW(B->LoadFromPng(Png.data(), Png.size())) << S.Name;
    EXPECT_EQ(B->GetWidth(), 11) << S.Name;
    EXPECT_EQ(B->GetPixelFormat(), S.Alpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit) << S.Name;
    EXPECT_EQ(BitmapPixels(B.get()), CairoPixels(Png)) << S.Name;
  }
}

TEST(PngReader, ChunksThatDeclareTooMuchCostNothing) {
  const TPngSpec Rgb{"rgb", 8, 2, false, false, {}};
  const TBytes Good = MakePng(Rgb, 5, 4);
  auto Insert = [&](const TBytes& Chunks) {
    // 33 bytes: the 8-byte signature, then IHDR as 4 of length, 4 of type, 13 of data and 4 of
    // CRC.
    TBytes P(Good.begin(), Good.begin() + 33);  // signature and header
    P.insert(P.end(), Chunks.begin(), Chunks.end());
    P.insert(P.end(), Good.begin() + 33, Good.end());
    return P;
  };
  // Ancillary chunks larger than any bound, honest or compressed, are skipped unread.
  TBytes Text{'C', 'o', 'm', 'm', 'e', 'n', 't', 0};
  Text.resize(3 * MaxPngChunkBytes, 'x');
  // A one-letter name, its NUL and compression method 0, then zlib data. Both iCCP and zTXt have
  // this layout, so one body serves for the two.
  TBytes Icc{'p', 0, 0};
  TBytes Bomb = Zlib(TBytes(4 * MaxPngChunkBytes, 0));
  Icc.insert(Icc.end(), Bomb.begin(), Bomb.end());
  TBytes Chunks = ChunkBytes("tEXt", Text);
  for (const TBytes& C : {ChunkBytes("iCCP", Icc), ChunkBytes("zTXt", Icc), ChunkBytes("prVt", Text)})
    Chunks.insert(Chunks.end(), C.begin(), C.end());
  TBytes Big = Insert(Chunks);
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromPng(Big.data(), Big.size());
  EXPECT_EQ(BitmapPixels(B.get()), CairoPixels(Good));

  // A chunk that declares 2 GB in a small file is an error, found without allocating for it.
  TBytes Liar{0x7F, 0xFF, 0xFF, 0x00, 't', 'E', 'X', 't'};
  // The declared length 0x7FFFFF00 is within what PNG permits, so only comparing it with the bytes
  // that remain, 5992 here, exposes it.
  Liar.resize(6000, 'x');
  TBytes Truncated = Insert(Liar);
  auto A = std::unique_ptr<TBitmap>(TBitmap::Create());
  // Gives the bitmap a known size first, so that a failed load which had already changed it would
  // show.
  A->SetSize(2, 2);
  EXPECT_THROW(A->LoadFromPng(Truncated.data(), Truncated.size()), EInvalidGraphic);
  EXPECT_EQ(A->GetWidth(), 2);  // left as it was
  // The same for a critical chunk: a palette that declares more than it holds.
  TBytes BadPalette{0x7F, 0xFF, 0xFF, 0x00, 'P', 'L', 'T', 'E', 1, 2, 3};
  TBytes P = Insert(BadPalette);
  EXPECT_THROW(A->LoadFromPng(P.data(), P.size()), EInvalidGraphic);
}

}  // namespace
}  // namespace px
