// Canvases for the graphic element tests: white surfaces drawn without antialiasing, pixel reads
// as 0x00BBGGRR, and PNG copies under $PX_TEST_OUTPUT to look at.
#pragma once

#include <cairo.h>

#include <memory>
#include <string>

#include "Platform/Vcl/Canvas.h"
#include "Support/TestOutput.h"

namespace pxtest {

using namespace px;

inline std::unique_ptr<TCanvas> MakeCanvas(Integer Width, Integer Height) {
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  C->CreateSurface(Width, Height);
  C->SetAntialias(false);
  return C;
}

inline TColor Pixel(TCanvas* C, Integer X, Integer Y) { return C->GetPixel(X, Y) & 0x00FFFFFF; }

inline void SavePng(TCanvas* C, const std::string& Name) {
  if (!C->GetSurface()) return;
  const std::string Path = OutputPath(Name + ".png");
  if (Path.empty()) return;
  cairo_surface_flush(C->GetSurface());
  cairo_surface_write_to_png(C->GetSurface(), Path.c_str());
}

}  // namespace pxtest
