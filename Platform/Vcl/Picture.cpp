#include "Platform/Vcl/Picture.h"

#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/Streams.h"

namespace px {

PX_IMPLEMENT_CLASS(TGraphic)
PX_IMPLEMENT_CLASS(TBitmap)
PX_IMPLEMENT_CLASS(TPicture)

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String&) {}
void TGraphic::SaveToFile(const String&) {}

TBitmap::~TBitmap() {
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
  if (FMasked) cairo_surface_destroy(FMasked);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::clamp<Integer>(AWidth, 0, MaxImageSide);
  AHeight = std::clamp<Integer>(AHeight, 0, MaxImageSide);
  if (AWidth == FWidth && AHeight == FHeight) return;
  cairo_surface_t* S = nullptr;
  if (AWidth > 0 && AHeight > 0) S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, AWidth, AHeight);
  FWidth = AWidth;
  FHeight = AHeight;
  ReplaceSurface(S);
}

void TBitmap::ReplaceSurface(cairo_surface_t* Surface) {
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = Surface;
  if (FCanvas) FCanvas->SetTarget(FSurface);
  Modified();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) { FPixelFormat = Value; }
TColor TBitmap::GetTransparentColor() const { return FTransparentColor; }
void TBitmap::SetTransparentColor(TColor Value) { FTransparentColor = Value; }
void TBitmap::SetTransparentMode(TTransparentMode Value) { FTransparentMode = Value; }
void TBitmap::SetTransparent(bool Value) { inherited::SetTransparent(Value); }

TCanvas* TBitmap::GetCanvas() {
  if (!FCanvas) {
    FCanvas.reset(TCanvas::Create());
    FCanvas->SetTarget(FSurface);
  }
  return FCanvas.get();
}

void TBitmap::Modified() {
  if (FMasked) cairo_surface_destroy(FMasked);
  FMasked = nullptr;
  Changed();
}

void TBitmap::Assign(TPersistent* Source) { inherited::Assign(Source); }
void TBitmap::Draw(TCanvas* Canvas, const TRect& R, double Opacity) {
  if (FSurface) Canvas->DrawSurface(FSurface, R, Opacity);
}
void TBitmap::LoadFromStream(TStream*) {}
void TBitmap::SaveToStream(TStream*) {}
void TBitmap::LoadFromPng(const Byte*, size_t) {}
cairo_surface_t* TBitmap::TransparentSurface() { return FSurface; }

TPicture::~TPicture() = default;
void TPicture::SetGraphic(TGraphic*) {}
TBitmap* TPicture::GetBitmap() {
  if (!FGraphic || !FGraphic->Is<TBitmap>()) FGraphic.reset(TBitmap::Create());
  return static_cast<TBitmap*>(FGraphic.get());
}
void TPicture::LoadFromFile(const String&) {}
void TPicture::SaveToFile(const String&) {}
void TPicture::Assign(TPersistent* Source) { inherited::Assign(Source); }
void TPicture::AssignTo(TPersistent* Dest) { inherited::AssignTo(Dest); }
void TPicture::DefineProperties(TFiler* Filer) { inherited::DefineProperties(Filer); }
void TPicture::Changed() {
  if (OnChange) OnChange(this);
}
void TPicture::GraphicChanged(TObject*) { Changed(); }
void TPicture::ReadData(TStream*) {}
void TPicture::WriteData(TStream*) {}

}  // namespace px
