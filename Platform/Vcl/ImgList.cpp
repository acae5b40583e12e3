/*
 * Keeps a vector of ARGB32 surfaces, all of the current width and height, and owns each one until
 * it is deleted, cleared or dropped by a size change. Add cuts a bitmap into such surfaces and
 * applies the mask once, so Draw and GetBitmap need no mask later. Methods that alter the list
 * finish with Change, after the vector is consistent, so a handler may read the list.
 */
#include "Platform/Vcl/ImgList.h"

#include <algorithm>

namespace px {

PX_IMPLEMENT_CLASS(TCustomImageList)
PX_IMPLEMENT_CLASS(TImageList)

TCustomImageList::TCustomImageList(TComponent* AOwner) : TComponent(AOwner) {}

TCustomImageList::~TCustomImageList() {
  for (cairo_surface_t* S : FImages) cairo_surface_destroy(S);
}

void TCustomImageList::Change() {
  if (OnChange) OnChange(this);
}

void TCustomImageList::SetSize(Integer AWidth, Integer AHeight) {
  // Clamping comes before the comparison, so a request that ends at the current size keeps the
  // images.
  AWidth = std::clamp<Integer>(AWidth, 1, MaxImageSide);
  AHeight = std::clamp<Integer>(AHeight, 1, MaxImageSide);
  if (AWidth == FWidth && AHeight == FHeight) return;
  // Checked before anything is freed: a refused size leaves the list as it was.
  if (Int64{AWidth} * AHeight > MaxImagePixels) throw EInvalidGraphic("Image list images too large");
  for (cairo_surface_t* S : FImages) cairo_surface_destroy(S);
  FImages.clear();
  FWidth = AWidth;
  FHeight = AHeight;
  Change();
}

cairo_surface_t* TCustomImageList::Image(Integer Index) const {
  if (Index < 0 || Index >= GetCount()) ListIndexError(Index);
  return FImages[static_cast<size_t>(Index)];
}

Integer TCustomImageList::Add(TBitmap* Bitmap, TBitmap* Mask) {
  if (!Bitmap || Bitmap->GetEmpty()) return -1;
  cairo_surface_t* Src = Bitmap->GetSurface();
  cairo_surface_flush(Src);
  cairo_surface_t* MaskSrc = Mask && !Mask->GetEmpty() ? Mask->GetSurface() : nullptr;
  if (MaskSrc) cairo_surface_flush(MaskSrc);
  // Whole pieces only: with 16-wide images a 40-wide bitmap gives 2 and its last 8 columns are
  // dropped, while a 10-wide one gives 1.
  const Integer Pieces = std::max<Integer>(1, Bitmap->GetWidth() / FWidth);
  const Integer First = GetCount();
  for (Integer i = 0; i < Pieces; ++i) {
    cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FWidth, FHeight);
    if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
      cairo_surface_destroy(S);
      throw EOutOfResources("Cannot allocate an image list image");
    }
    cairo_t* C = cairo_create(S);
    // Shifts the source left so that piece i starts at column i * FWidth, such as 32 for the third
    // 16-wide piece.
    cairo_set_source_surface(C, Src, -static_cast<double>(i) * FWidth, 0);
    cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
    // The part beyond a smaller bitmap stays transparent, as a new ARGB32 surface starts out
    // zeroed.
    cairo_rectangle(C, 0, 0, std::min(FWidth, Bitmap->GetWidth()), std::min(FHeight, Bitmap->GetHeight()));
    cairo_fill(C);
    cairo_destroy(C);
    if (MaskSrc) {
      cairo_surface_flush(S);
      Byte* D = cairo_image_surface_get_data(S);
      const Byte* M = cairo_image_surface_get_data(MaskSrc);
      const int SD = cairo_image_surface_get_stride(S), SM = cairo_image_surface_get_stride(MaskSrc);
      for (Integer y = 0; y < std::min(FHeight, Mask->GetHeight()); ++y)
        for (Integer x = 0; x < FWidth; ++x) {
          Integer MX = i * FWidth + x;
          if (MX >= Mask->GetWidth()) break;
          uint32_t MP = reinterpret_cast<const uint32_t*>(M + y * SM)[MX];
          // Only the colour bits count, so opaque black (0xFF000000) keeps the pixel; 0 is
          // transparent in premultiplied form.
          if ((MP & 0x00FFFFFFu) != 0) reinterpret_cast<uint32_t*>(D + y * SD)[x] = 0;
        }
      cairo_surface_mark_dirty(S);
    }
    FImages.push_back(S);
  }
  Change();
  return First;
}

void TCustomImageList::Delete(Integer Index) {
  // Image raises for a bad index before anything is destroyed.
  cairo_surface_destroy(Image(Index));
  FImages.erase(FImages.begin() + Index);
  Change();
}

void TCustomImageList::Clear() {
  if (FImages.empty()) return;
  for (cairo_surface_t* S : FImages) cairo_surface_destroy(S);
  FImages.clear();
  Change();
}

void TCustomImageList::GetBitmap(Integer Index, TBitmap* Bitmap) {
  cairo_surface_t* S = Image(Index);
  if (!Bitmap) return;
  Bitmap->SetPixelFormat(TPixelFormat::pf32bit);
  Bitmap->SetSize(FWidth, FHeight);
  cairo_t* C = cairo_create(Bitmap->GetSurface());
  cairo_set_source_surface(C, S, 0, 0);
  cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
  cairo_paint(C);
  cairo_destroy(C);
  Bitmap->Modified();
}

void TCustomImageList::Draw(TCanvas* Canvas, Integer X, Integer Y, Integer Index, bool Enabled) {
  if (!Canvas || Index < 0 || Index >= GetCount()) return;
  cairo_surface_t* S = FImages[static_cast<size_t>(Index)];
  TRect R{X, Y, SafeCoordInt(static_cast<double>(X) + FWidth), SafeCoordInt(static_cast<double>(Y) + FHeight)};
  if (Enabled) {
    Canvas->DrawSurface(S, R, 1.0);
    return;
  }
  // Grey: the luminance of each pixel, kept premultiplied.
  cairo_surface_t* G = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, FWidth, FHeight);
  const Byte* From = cairo_image_surface_get_data(S);
  Byte* To = cairo_image_surface_get_data(G);
  const int SF = cairo_image_surface_get_stride(S), ST = cairo_image_surface_get_stride(G);
  for (Integer y = 0; y < FHeight; ++y)
    for (Integer x = 0; x < FWidth; ++x) {
      uint32_t P = reinterpret_cast<const uint32_t*>(From + y * SF)[x];
      // The weights add up to 256, so white stays 255 and pure red gives 255 * 77 >> 8 = 76. L
      // cannot exceed alpha when the channels do not, which keeps the result valid premultiplied
      // data.
      uint32_t L = (((P >> 16) & 0xFF) * 77 + ((P >> 8) & 0xFF) * 151 + (P & 0xFF) * 28) >> 8;
      reinterpret_cast<uint32_t*>(To + y * ST)[x] = (P & 0xFF000000u) | (L << 16) | (L << 8) | L;
    }
  cairo_surface_mark_dirty(G);
  Canvas->DrawSurface(G, R, 0.5);
  cairo_surface_destroy(G);
}

void TImageList::Publish(TPublisher<TImageList>& P) {
  P.Int("Height", &TImageList::GetHeight, &TImageList::SetHeight).Default(16);
  P.Int("Width", &TImageList::GetWidth, &TImageList::SetWidth).Default(16);
}

}  // namespace px
