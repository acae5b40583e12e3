/*
 * Holds a bitmap as a cairo surface with a canvas created on demand, and a picture that owns one
 * graphic and stores it in files and component streams. Loading runs from file to stream to bytes:
 * the PNG header is checked, the decoder makes a surface, and ReplaceSurface installs it. Changes
 * climb the other way, from canvas to bitmap to picture, through OnChange handlers that capture
 * their owner. A new surface or graphic is built in full before the old one is dropped, so a
 * failed load or copy leaves the previous content in place.
 */
#include "Platform/Vcl/Picture.h"

#include <algorithm>
#include <cctype>
#include <cstring>
#include <exception>

#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/Streams.h"
#include "Platform/Vcl/PngReader.h"

namespace px {

PX_IMPLEMENT_CLASS(TGraphic)
PX_IMPLEMENT_CLASS(TBitmap)
PX_IMPLEMENT_CLASS(TPicture)

namespace {

constexpr Int64 MaxPngBytes = Int64{1} << 28;

// Cairo reports failure through an error surface and not a null pointer, hence the status test;
// the caller owns the result.
cairo_surface_t* NewSurface(Integer W, Integer H) {
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    throw EOutOfResources("Cannot allocate a bitmap of " + std::to_string(W) + " x " + std::to_string(H));
  }
  return S;
}

// Checks the PNG signature and header before anything is decoded, so that a forged size cannot
// make the decoder allocate without limit.
void CheckPngHeader(const Byte* Data, size_t Size) {
  static const Byte Signature[8] = {0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  // 33 bytes are the 8 of the signature and the 25 of a whole IHDR chunk, so the fixed offsets
  // read below stay in range.
  if (Size < 33 || std::memcmp(Data, Signature, 8) != 0) throw EInvalidGraphic("Not a PNG image");
  if (std::memcmp(Data + 12, "IHDR", 4) != 0) throw EInvalidGraphic("Malformed PNG image: no header");
  // PNG integers are big-endian: bytes 00 00 01 2C give 300.
  auto BE = [&](size_t At) {
    return (Cardinal{Data[At]} << 24) | (Cardinal{Data[At + 1]} << 16) | (Cardinal{Data[At + 2]} << 8) | Data[At + 3];
  };
  Cardinal W = BE(16), H = BE(20);
  if (W == 0 || H == 0) throw EInvalidGraphic("Malformed PNG image: empty size");
  // The sides are compared unsigned, so 0x80000000 counts as too large and not as negative, and
  // the product is taken in 64 bits to avoid overflow.
  if (W > static_cast<Cardinal>(MaxImageSide) || H > static_cast<Cardinal>(MaxImageSide) ||
      Int64{W} * Int64{H} > MaxImagePixels)
    throw EInvalidGraphic("PNG image too large (" + std::to_string(W) + " x " + std::to_string(H) + ")");
}

struct TPngWriter {
  TStream* Stream;
  std::exception_ptr Error;
};

// A C++ exception must not unwind through cairo's C code, so it is parked in the closure and cairo
// is told to stop; SaveToStream rethrows it.
cairo_status_t WritePng(void* Closure, const unsigned char* Data, unsigned int Length) {
  auto* W = static_cast<TPngWriter*>(Closure);
  try {
    W->Stream->WriteBuffer(Data, Length);
  } catch (...) {
    W->Error = std::current_exception();
    return CAIRO_STATUS_WRITE_ERROR;
  }
  return CAIRO_STATUS_SUCCESS;
}

}  // namespace

// ---- TGraphic ----

void TGraphic::SetTransparent(bool Value) {
  if (Value == FTransparent) return;
  FTransparent = Value;
  Changed();
}

void TGraphic::Changed() {
  if (OnChange) OnChange(this);
}

void TGraphic::LoadFromFile(const String& FileName) {
  std::unique_ptr<TFileStream> S(TFileStream::Create(FileName, TFileMode::fmOpenRead));
  LoadFromStream(S.get());
}

void TGraphic::SaveToFile(const String& FileName) {
  std::unique_ptr<TFileStream> S(TFileStream::Create(FileName, TFileMode::fmCreate));
  SaveToStream(S.get());
}

// ---- TBitmap ----

TBitmap::~TBitmap() {
  FCanvas.reset();
  if (FSurface) cairo_surface_destroy(FSurface);
}

void TBitmap::SetSize(Integer AWidth, Integer AHeight) {
  AWidth = std::clamp<Integer>(AWidth, 0, MaxImageSide);
  AHeight = std::clamp<Integer>(AHeight, 0, MaxImageSide);
  if (AWidth == FWidth && AHeight == FHeight) return;
  if (Int64{AWidth} * AHeight > MaxImagePixels)
    throw EInvalidGraphic("Bitmap too large (" + std::to_string(AWidth) + " x " + std::to_string(AHeight) + ")");
  // With a zero side S stays null, and ReplaceSurface then sets both sizes to 0: SetSize(0, 10) on
  // a filled bitmap ends as 0 x 0.
  cairo_surface_t* S = nullptr;
  if (AWidth > 0 && AHeight > 0) {
    S = NewSurface(AWidth, AHeight);
    cairo_t* C = cairo_create(S);
    // Newly exposed area is white; the old pixels, alpha included, then replace it where the sizes
    // overlap. Going from 10 x 10 to 20 x 5 keeps a 10 x 5 corner.
    cairo_set_source_rgb(C, 1, 1, 1);
    cairo_paint(C);
    if (FSurface) {
      cairo_set_source_surface(C, FSurface, 0, 0);
      cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
      cairo_rectangle(C, 0, 0, std::min(FWidth, AWidth), std::min(FHeight, AHeight));
      cairo_fill(C);
    }
    cairo_destroy(C);
  }
  FWidth = AWidth;
  FHeight = AHeight;
  ReplaceSurface(S);
}

// Takes ownership of Surface, which may be null for an empty bitmap, and reads the size from it so
// that size and surface cannot disagree. The canvas is detached while the old surface is
// destroyed, so that it is not left pointing at a dead one.
void TBitmap::ReplaceSurface(cairo_surface_t* Surface) {
  if (FCanvas) FCanvas->SetTarget(nullptr);
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = Surface;
  FWidth = Surface ? cairo_image_surface_get_width(Surface) : 0;
  FHeight = Surface ? cairo_image_surface_get_height(Surface) : 0;
  if (FCanvas) FCanvas->SetTarget(FSurface);
  Modified();
}

void TBitmap::SetPixelFormat(TPixelFormat Value) {
  if (Value == FPixelFormat) return;
  FPixelFormat = Value;
  Changed();
}

TColor TBitmap::GetTransparentColor() const {
  if (FTransparentMode == TTransparentMode::tmFixed) return FTransparentColor;
  if (!FSurface) return clDefault;
  // Auto mode takes the bottom-left pixel, so the key colour follows the bitmap's content.
  return const_cast<TBitmap*>(this)->GetCanvas()->GetPixel(0, FHeight - 1);
}

void TBitmap::SetTransparentColor(TColor Value) {
  if (Value == FTransparentColor && FTransparentMode == TTransparentMode::tmFixed) return;
  FTransparentColor = Value;
  FTransparentMode = Value == clDefault ? TTransparentMode::tmAuto : TTransparentMode::tmFixed;
  Changed();
}

void TBitmap::SetTransparentMode(TTransparentMode Value) {
  if (Value == FTransparentMode) return;
  FTransparentMode = Value;
  if (Value == TTransparentMode::tmAuto) FTransparentColor = clDefault;
  Changed();
}

void TBitmap::SetTransparent(bool Value) { inherited::SetTransparent(Value); }

TCanvas* TBitmap::GetCanvas() {
  if (!FCanvas) {
    FCanvas.reset(TCanvas::Create());
    FCanvas->SetTarget(FSurface);
    FCanvas->OnChange = [this](TObject*) { Changed(); };  // drawing on the bitmap changes it
  }
  return FCanvas.get();
}

void TBitmap::Modified() { Changed(); }

void TBitmap::Assign(TPersistent* Source) {
  if (!Source) {
    ReplaceSurface(nullptr);
    return;
  }
  if (auto* B = dynamic_cast<TBitmap*>(Source)) {
    if (B == this) return;
    cairo_surface_t* S = nullptr;
    if (B->FSurface) {
      cairo_surface_flush(B->FSurface);
      S = NewSurface(B->FWidth, B->FHeight);
      cairo_t* C = cairo_create(S);
      cairo_set_source_surface(C, B->FSurface, 0, 0);
      cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
      cairo_paint(C);
      cairo_destroy(C);
    }
    FPixelFormat = B->FPixelFormat;
    FTransparent = B->FTransparent;
    FTransparentColor = B->FTransparentColor;
    FTransparentMode = B->FTransparentMode;
    ReplaceSurface(S);  // fires OnChange once
    return;
  }
  inherited::Assign(Source);
}

// Returns a copy, owned by the caller, in which pixels of the key colour are cleared. FSurface
// must not be null.
cairo_surface_t* TBitmap::TransparentSurface() {
  TColor Key = ColorToDrawRGB(GetTransparentColor());
  // The key is built as an opaque pixel, with pure red giving 0xFFFF0000, so pixels with partial
  // alpha do not match even when their colour does.
  const uint32_t KeyPx = 0xFF000000u | (Cardinal{GetRValue(Key)} << 16) | (Cardinal{GetGValue(Key)} << 8) | GetBValue(Key);
  cairo_surface_flush(FSurface);
  cairo_surface_t* S = NewSurface(FWidth, FHeight);
  const Byte* From = cairo_image_surface_get_data(FSurface);
  Byte* To = cairo_image_surface_get_data(S);
  const int SF = cairo_image_surface_get_stride(FSurface), ST = cairo_image_surface_get_stride(S);
  for (int y = 0; y < FHeight; ++y) {
    const auto* A = reinterpret_cast<const uint32_t*>(From + y * SF);
    auto* B = reinterpret_cast<uint32_t*>(To + y * ST);
    for (int x = 0; x < FWidth; ++x) B[x] = A[x] == KeyPx ? 0 : A[x];
  }
  cairo_surface_mark_dirty(S);
  return S;
}

void TBitmap::Draw(TCanvas* Canvas, const TRect& R, double Opacity) {
  if (!FSurface || !Canvas) return;
  cairo_surface_flush(FSurface);
  if (!FTransparent) {
    Canvas->DrawSurface(FSurface, R, Opacity);
    return;
  }
  cairo_surface_t* S = TransparentSurface();
  auto Free = Finally([S] { cairo_surface_destroy(S); });
  Canvas->DrawSurface(S, R, Opacity);
}

void TBitmap::LoadFromStream(TStream* Stream) {
  // The image is taken to be all that remains from the current position, so in a larger stream it
  // has to come last.
  Int64 Left = Stream->GetSize() - Stream->GetPosition();
  if (Left > MaxPngBytes) throw EInvalidGraphic("PNG data too large");
  std::vector<Byte> Data(static_cast<size_t>(std::max<Int64>(0, Left)));
  Stream->ReadBuffer(Data.data(), static_cast<Int64>(Data.size()));
  LoadFromPng(Data.data(), Data.size());
}

void TBitmap::LoadFromPng(const Byte* Data, size_t Size) {
  // An empty vector may hand over a null pointer; size 0 makes the header check refuse it before
  // reading.
  if (!Data) Size = 0;
  CheckPngHeader(Data, Size);
  bool HasAlpha = false;
  cairo_surface_t* Img = DecodePng(Data, Size, HasAlpha);
  FPixelFormat = HasAlpha ? TPixelFormat::pf32bit : TPixelFormat::pf24bit;
  ReplaceSurface(Img);
}

void TBitmap::SaveToStream(TStream* Stream) {
  if (!FSurface) throw EInvalidGraphic("Cannot save an empty bitmap");
  cairo_surface_flush(FSurface);
  cairo_surface_t* Out = cairo_surface_reference(FSurface);
  if (FPixelFormat != TPixelFormat::pf32bit) {
    // Without an alpha channel the file is a plain RGB image.
    cairo_surface_destroy(Out);
    Out = cairo_image_surface_create(CAIRO_FORMAT_RGB24, FWidth, FHeight);
    cairo_t* C = cairo_create(Out);
    cairo_set_source_surface(C, FSurface, 0, 0);
    cairo_set_operator(C, CAIRO_OPERATOR_SOURCE);
    cairo_paint(C);
    cairo_destroy(C);
  }
  TPngWriter W{Stream, nullptr};
  cairo_status_t St = cairo_surface_write_to_png_stream(Out, WritePng, &W);
  cairo_surface_destroy(Out);
  // The stream's own error goes first, as cairo's status would only say that writing failed.
  if (W.Error) std::rethrow_exception(W.Error);
  if (St != CAIRO_STATUS_SUCCESS) throw EInvalidGraphic(String("Cannot write the PNG image: ") + cairo_status_to_string(St));
}

// ---- TPicture ----

TPicture::~TPicture() {
  if (FGraphic) FGraphic->OnChange = nullptr;
}

void TPicture::SetGraphic(TGraphic* Value) {
  std::unique_ptr<TGraphic> New;
  if (Value) {
    // CreateInstance makes an object of the source's own class, and the handler is attached only
    // after Assign, so filling the copy does not notify this picture. The current graphic lives
    // until then, so Value may be that very graphic.
    New.reset(Value->ClassType()->CreateInstance(nullptr)->As<TGraphic>());
    New->Assign(Value);
    New->OnChange = [this](TObject* S) { GraphicChanged(S); };
  }
  FGraphic = std::move(New);
  Changed();
}

// A graphic of another class is discarded for an empty bitmap. The picture keeps ownership of the
// result, which lasts until the graphic is replaced.
TBitmap* TPicture::GetBitmap() {
  if (!FGraphic || !FGraphic->Is<TBitmap>()) {
    FGraphic.reset(TBitmap::Create());
    FGraphic->OnChange = [this](TObject* S) { GraphicChanged(S); };
  }
  return static_cast<TBitmap*>(FGraphic.get());
}

void TPicture::LoadFromFile(const String& FileName) {
  String Ext;
  if (size_t Dot = FileName.rfind('.'); Dot != String::npos) Ext = FileName.substr(Dot);
  for (char& C : Ext) C = static_cast<char>(std::tolower(static_cast<unsigned char>(C)));
  if (Ext != ".png") throw EInvalidGraphic("Unknown picture file extension (" + Ext + ")");
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromFile(FileName);
  B->OnChange = [this](TObject* S) { GraphicChanged(S); };
  FGraphic = std::move(B);
  Changed();
}

void TPicture::SaveToFile(const String& FileName) {
  if (!FGraphic || FGraphic->GetEmpty()) throw EInvalidGraphic("Cannot save an empty picture");
  FGraphic->SaveToFile(FileName);
}

void TPicture::Assign(TPersistent* Source) {
  if (!Source)
    SetGraphic(nullptr);
  else if (auto* P = dynamic_cast<TPicture*>(Source))
    SetGraphic(P->FGraphic.get());
  else if (auto* G = dynamic_cast<TGraphic*>(Source))
    SetGraphic(G);
  else
    inherited::Assign(Source);
}

void TPicture::AssignTo(TPersistent* Dest) {
  if (FGraphic && dynamic_cast<TGraphic*>(Dest)) {
    Dest->Assign(FGraphic.get());
    return;
  }
  inherited::AssignTo(Dest);
}

void TPicture::DefineProperties(TFiler* Filer) {
  // The last argument, false for a missing or empty graphic, matters because SaveToStream raises
  // on an empty bitmap.
  Filer->DefineBinaryProperty(
      "Data", [this](TStream* S) { ReadData(S); }, [this](TStream* S) { WriteData(S); },
      FGraphic && !FGraphic->GetEmpty());
}

void TPicture::Changed() {
  if (OnChange) OnChange(this);
}

void TPicture::GraphicChanged(TObject*) { Changed(); }

// The data: the graphic's class name (a length byte and the name), then its file image.
void TPicture::ReadData(TStream* Stream) {
  // A seven-letter class name is stored as the byte 7, the seven letters and then the PNG data.
  // Length 0 stands for no graphic and clears the picture.
  Byte Len = 0;
  Stream->ReadBuffer(&Len, 1);
  String Name(Len, '\0');
  if (Len) Stream->ReadBuffer(Name.data(), Len);
  if (Name.empty()) {
    SetGraphic(nullptr);
    return;
  }
  if (Name != TBitmap::StaticClass()->ClassName()) throw EInvalidGraphic("Unknown graphic class " + Name);
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->LoadFromStream(Stream);
  B->OnChange = [this](TObject* S) { GraphicChanged(S); };
  FGraphic = std::move(B);
  Changed();
}

void TPicture::WriteData(TStream* Stream) {
  String Name = FGraphic ? FGraphic->ClassName() : String();
  // Without a graphic the output is a single 0 byte, which ReadData takes as an empty picture.
  Byte Len = static_cast<Byte>(Name.size());
  Stream->WriteBuffer(&Len, 1);
  Stream->WriteBuffer(Name.data(), Len);
  if (FGraphic) FGraphic->SaveToStream(Stream);
}

}  // namespace px
