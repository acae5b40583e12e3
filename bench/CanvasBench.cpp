// Canvas costs: LineTo segments through TCanvas against the same segments stroked straight with
// cairo (target: within 1.15x), a polyline both ways, and TextWidth of distinct short labels
// (target: 10^4 calls under 20 ms).
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "Platform/Vcl/Picture.h"

using namespace px;

namespace {

constexpr int Side = 1000;
constexpr int Segments = 1000000;

// A line chart's path: one pixel to the right per point, the value walking up and down, so most
// segments are a few pixels long (as on a chart with many values), wrapping at the right edge.
const std::vector<TPoint>& Path() {
  static const std::vector<TPoint> P = [] {
    std::mt19937 Rng(7);
    std::uniform_int_distribution<int> D(-4, 4);
    std::vector<TPoint> V;
    V.reserve(Segments + 1);
    int Y = Side / 2;
    for (int i = 0; i <= Segments; ++i) {
      Y = std::clamp(Y + D(Rng), 0, Side - 1);
      V.push_back({i % Side, Y});
    }
    return V;
  }();
  return P;
}

void CanvasLineTo(benchmark::State& State) {
  const auto& P = Path();
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(Side, Side);
  TCanvas* C = B->GetCanvas();
  C->SetAntialias(State.range(0) != 0);
  for (auto _ : State) {
    C->MoveTo(P[0].X, P[0].Y);
    for (size_t i = 1; i < P.size(); ++i) C->LineTo(P[i].X, P[i].Y);
  }
  State.SetItemsProcessed(State.iterations() * Segments);
}
BENCHMARK(CanvasLineTo)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

// The same segments, each stroked on its own as LineTo does. Arg 1 (antialiased) and 0 as
// above; the second arg 1 draws each segment between the very points TCanvas strokes (pixel
// centres moved back by half a step, which leaves out the end pixel), 0 between pixel centres.
void CairoLineTo(benchmark::State& State) {
  const auto& P = Path();
  const bool Same = State.range(1) != 0;
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Side, Side);
  cairo_t* Cr = cairo_create(S);
  cairo_set_antialias(Cr, State.range(0) ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  cairo_set_line_width(Cr, 1);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  for (auto _ : State) {
    for (size_t i = 1; i < P.size(); ++i) {
      double X0 = P[i - 1].X + 0.5, Y0 = P[i - 1].Y + 0.5, X1 = P[i].X + 0.5, Y1 = P[i].Y + 0.5;
      if (Same) {
        double DX = X1 - X0, DY = Y1 - Y0, M = std::max(std::fabs(DX), std::fabs(DY));
        if (M == 0) continue;
        X0 -= DX / M / 2, Y0 -= DY / M / 2, X1 -= DX / M / 2, Y1 -= DY / M / 2;
      }
      cairo_move_to(Cr, X0, Y0);
      cairo_line_to(Cr, X1, Y1);
      cairo_stroke(Cr);
    }
  }
  State.SetItemsProcessed(State.iterations() * Segments);
  cairo_destroy(Cr);
  cairo_surface_destroy(S);
}
BENCHMARK(CairoLineTo)->Args({1, 1})->Args({1, 0})->Args({0, 1})->Args({0, 0})->Unit(benchmark::kMillisecond);

constexpr int PolyPoints = 100000;

void CanvasPolyline(benchmark::State& State) {
  std::vector<TPoint> P(Path().begin(), Path().begin() + PolyPoints);
  std::unique_ptr<TBitmap> B(TBitmap::Create());
  B->SetSize(Side, Side);
  for (auto _ : State) B->GetCanvas()->Polyline(P);
  State.SetItemsProcessed(State.iterations() * (PolyPoints - 1));
}
BENCHMARK(CanvasPolyline)->Unit(benchmark::kMillisecond);

void CairoPolyline(benchmark::State& State) {
  const auto& P = Path();
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Side, Side);
  cairo_t* Cr = cairo_create(S);
  cairo_set_line_width(Cr, 1);
  cairo_set_source_rgb(Cr, 0, 0, 0);
  for (auto _ : State) {
    cairo_move_to(Cr, P[0].X + 0.5, P[0].Y + 0.5);
    for (int i = 1; i < PolyPoints; ++i) cairo_line_to(Cr, P[i].X + 0.5, P[i].Y + 0.5);
    cairo_stroke(Cr);
  }
  State.SetItemsProcessed(State.iterations() * (PolyPoints - 1));
  cairo_destroy(Cr);
  cairo_surface_destroy(S);
}
BENCHMARK(CairoPolyline)->Unit(benchmark::kMillisecond);

constexpr int Labels = 10000;

// Axis-label-like texts, all distinct.
std::vector<String> MakeLabels(bool Latin) {
  std::vector<String> V;
  V.reserve(Labels);
  for (int i = 0; i < Labels; ++i)
    V.push_back(Latin ? (i % 3 == 0 ? std::to_string(i * 0.25) : i % 3 == 1 ? "Item " + std::to_string(i)
                                                                              : std::to_string(i) + " kg")
                      : "ש " + std::to_string(i));
  return V;
}

void TextWidth(benchmark::State& State) {
  const std::vector<String> L = MakeLabels(State.range(0) != 0);
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  Int64 Sum = 0;
  for (auto _ : State)
    for (const String& S : L) Sum += C->TextWidth(S);
  benchmark::DoNotOptimize(Sum);
  State.SetItemsProcessed(State.iterations() * Labels);
}
// Arg 1: Latin labels (the cached-advance path, as for Greek and Cyrillic); arg 0: labels with a
// Hebrew letter, which need bidirectional layout (a pango layout for each distinct text).
BENCHMARK(TextWidth)->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond);

}  // namespace
