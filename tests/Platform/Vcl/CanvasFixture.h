// A white bitmap with a non-antialiased canvas, and pixel helpers for the canvas tests.
#pragma once

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <vector>

#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Picture.h"

namespace px::test {

struct TInk {
  Integer Left = INT32_MAX, Top = INT32_MAX, Right = INT32_MIN, Bottom = INT32_MIN;  // inclusive
  Integer Count = 0;
};

class CanvasFixture : public ::testing::Test {
 protected:
  void SetUp() override { Reset(64, 64); }
  void Reset(Integer W, Integer H) {
    Bmp.reset(TBitmap::Create());
    Bmp->SetSize(W, H);
    C = Bmp->GetCanvas();
    C->SetAntialias(false);
  }
  TColor Px(Integer X, Integer Y) { return C->GetPixel(X, Y); }
  std::vector<uint32_t> Snapshot() {
    cairo_surface_t* S = Bmp->GetSurface();
    cairo_surface_flush(S);
    std::vector<uint32_t> V;
    const Byte* D = cairo_image_surface_get_data(S);
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x)
        V.push_back(reinterpret_cast<const uint32_t*>(D + y * cairo_image_surface_get_stride(S))[x]);
    return V;
  }
  // Pixels that differ from Background.
  TInk Ink(TColor Background = clWhite) {
    TInk I;
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x)
        if (Px(x, y) != Background) {
          I.Left = std::min(I.Left, x);
          I.Top = std::min(I.Top, y);
          I.Right = std::max(I.Right, x);
          I.Bottom = std::max(I.Bottom, y);
          ++I.Count;
        }
    return I;
  }
  // A background where every pixel differs, so that restored images are a real check.
  void PaintGradient() {
    for (Integer y = 0; y < Bmp->GetHeight(); ++y)
      for (Integer x = 0; x < Bmp->GetWidth(); ++x) C->SetPixel(x, y, RGB(x * 4 & 0xFF, y * 4 & 0xFF, (x ^ y) & 0xFF));
  }
  std::unique_ptr<TBitmap> Bmp;
  TCanvas* C = nullptr;
};

}  // namespace px::test
