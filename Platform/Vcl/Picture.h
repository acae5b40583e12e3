// Images: TGraphic (the abstract picture), TBitmap (an ARGB32 image with a canvas, PNG files) and
// TPicture (holds any graphic; streamed as binary data in form files).
//
// Decoding treats its input as untrusted: sizes above MaxImageSide or MaxImagePixels and any
// malformed data raise EInvalidGraphic.
#pragma once

#include <cairo.h>

#include <memory>

#include "Platform/Rtl/Classes.h"
#include "Platform/Vcl/Canvas.h"

namespace px {

class TStream;

class EInvalidGraphic : public Exception {
 public:
  using Exception::Exception;
};

constexpr Integer MaxImageSide = 32767;
constexpr Int64 MaxImagePixels = Int64{1} << 27;  // 128 Mi pixels, 512 MiB

enum class TPixelFormat { pfDevice, pf1bit, pf4bit, pf8bit, pf15bit, pf16bit, pf24bit, pf32bit, pfCustom };
enum class TTransparentMode { tmAuto, tmFixed };

class TGraphic : public TPersistent {
  PX_CLASS(TGraphic, TPersistent)
 public:
  virtual bool GetEmpty() const = 0;
  virtual Integer GetWidth() const = 0;
  virtual Integer GetHeight() const = 0;
  virtual void SetWidth(Integer Value) = 0;
  virtual void SetHeight(Integer Value) = 0;
  bool GetTransparent() const { return FTransparent; }
  virtual void SetTransparent(bool Value);
  // Paints the graphic stretched into R (canvas coordinates) at an opacity 0..1.
  virtual void Draw(TCanvas* Canvas, const TRect& R, double Opacity) = 0;
  virtual void LoadFromStream(TStream* Stream) = 0;
  virtual void SaveToStream(TStream* Stream) = 0;
  void LoadFromFile(const String& FileName);
  void SaveToFile(const String& FileName);

  TNotifyEvent OnChange;

 protected:
  TGraphic() = default;
  virtual void Changed();
  bool FTransparent = false;
};

using TGraphicClass = TClass;

class TBitmap : public TGraphic {
  PX_CLASS(TBitmap, TGraphic)
 public:
  ~TBitmap() override;

  bool GetEmpty() const override { return FWidth == 0 || FHeight == 0; }
  Integer GetWidth() const override { return FWidth; }
  Integer GetHeight() const override { return FHeight; }
  void SetWidth(Integer Value) override { SetSize(Value, FHeight); }
  void SetHeight(Integer Value) override { SetSize(FWidth, Value); }
  // Resizes keeping the overlapping pixels; new pixels are white.
  // Sizes are clamped to 0..MaxImageSide; too many pixels raise EInvalidGraphic.
  void SetSize(Integer AWidth, Integer AHeight);
  TPixelFormat GetPixelFormat() const { return FPixelFormat; }
  void SetPixelFormat(TPixelFormat Value);
  // The colour drawn transparent when Transparent is set: with tmAuto the bottom-left pixel.
  TColor GetTransparentColor() const;
  void SetTransparentColor(TColor Value);
  TTransparentMode GetTransparentMode() const { return FTransparentMode; }
  void SetTransparentMode(TTransparentMode Value);
  void SetTransparent(bool Value) override;

  // The canvas drawing on the bitmap (created on first use).
  TCanvas* GetCanvas();
  // The image surface (nil when empty). Callers that write it directly call Modified().
  cairo_surface_t* GetSurface() const { return FSurface; }
  void Modified();

  void Assign(TPersistent* Source) override;
  void Draw(TCanvas* Canvas, const TRect& R, double Opacity) override;
  void LoadFromStream(TStream* Stream) override;  // PNG
  void SaveToStream(TStream* Stream) override;    // PNG
  // Loads PNG bytes (size limits and errors as EInvalidGraphic).
  void LoadFromPng(const Byte* Data, size_t Size);

 protected:
  TBitmap() = default;

 private:
  void ReplaceSurface(cairo_surface_t* Surface);
  // A copy whose pixels of the transparent colour are clear (the caller destroys it).
  cairo_surface_t* TransparentSurface();

  Integer FWidth = 0;
  Integer FHeight = 0;
  TPixelFormat FPixelFormat = TPixelFormat::pfDevice;
  TColor FTransparentColor = clDefault;
  TTransparentMode FTransparentMode = TTransparentMode::tmAuto;
  cairo_surface_t* FSurface = nullptr;
  std::unique_ptr<TCanvas> FCanvas;
};

class TPicture : public TPersistent {
  PX_CLASS(TPicture, TPersistent)
 public:
  ~TPicture() override;

  TGraphic* GetGraphic() const { return FGraphic.get(); }
  // Takes a copy of Value (nil clears). Fires OnChange.
  void SetGraphic(TGraphic* Value);
  // The graphic as a bitmap; replaces any other graphic by an empty bitmap.
  TBitmap* GetBitmap();
  void SetBitmap(TBitmap* Value) { SetGraphic(Value); }
  Integer GetWidth() const { return FGraphic ? FGraphic->GetWidth() : 0; }
  Integer GetHeight() const { return FGraphic ? FGraphic->GetHeight() : 0; }

  void LoadFromFile(const String& FileName);  // PNG
  void SaveToFile(const String& FileName);    // PNG; an empty picture raises EInvalidGraphic
  void Assign(TPersistent* Source) override;
  void DefineProperties(TFiler* Filer) override;

  TNotifyEvent OnChange;

 protected:
  TPicture() = default;
  void AssignTo(TPersistent* Dest) override;

 private:
  void Changed();
  void GraphicChanged(TObject* Sender);
  void ReadData(TStream* Stream);
  void WriteData(TStream* Stream);
  std::unique_ptr<TGraphic> FGraphic;
};

}  // namespace px
