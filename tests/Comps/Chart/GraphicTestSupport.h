// Canvases for the graphic element tests: white surfaces drawn without antialiasing, pixel reads
// as 0x00BBGGRR, and PNG copies under $PX_TEST_OUTPUT to look at.
#pragma once

#include <cairo.h>

#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>

#include "Platform/Vcl/Canvas.h"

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
  const char* Dir = std::getenv("PX_TEST_OUTPUT");
  if (!Dir || !C->GetSurface()) return;
  std::filesystem::create_directories(Dir);
  cairo_surface_flush(C->GetSurface());
  cairo_surface_write_to_png(C->GetSurface(), (std::filesystem::path(Dir) / (Name + ".png")).c_str());
}

}  // namespace pxtest
