// Paint costs of the bar-type charts with 10^5 values on a 1600 x 900 panel, against raw cairo
// drawing the same figures on a surface of the same size.
//
// - Bars: a bar chart of 10^5 bars in one colour, no labels, no shadow. Raw cairo fills the
//   chart's own rectangles (taken from a recording canvas), one path per run of one colour.
// - Candles: a candlestick chart of 10^5 values, style 1 (bodies and wicks). Raw cairo fills
//   and outlines the same bodies and strokes the same wicks.
// Each benchmark prints the median paint of the panel (the whole panel, building excluded), the
// median of the chart alone, the median of raw cairo, and the ratios. Target: panel / cairo
// within 1.5 for both.
//
// matplotlib's time for the same 10^5 bars is printed as a reference by the script beside this
// file (matplotlib-bars.sh, which installs python3-matplotlib through apt when it is missing);
// set PX_BENCH_MATPLOTLIB=1 to run it from here.
#include <benchmark/benchmark.h>

#include <cairo.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Vcl/Graphics.h"
#include "Platform/Vcl/Host.h"

using namespace px;

namespace {

constexpr Integer Width = 1600, Height = 900, Count = 100000;

struct TChartForm {
  THeadlessHost Host{Width, Height};
  TPXChartPanel* Panel = nullptr;
  TPXCustomChart* Chart = nullptr;
  explicit TChartForm(bool Candles) {
    InitializePackage();
    Panel = TPXChartPanel::Create(Host.Form());
    Panel->SetParent(Host.Form());
    Panel->SetBounds(0, 0, Width, Height);
    Panel->GetLegend()->SetVisible(false);
    if (Candles) {
      auto* C = TPXCandleStickChart::Create(Host.Form());
      C->SetPanel(Panel);
      TPXCandleStickChartValues* V = C->GetValues();
      V->BeginUpdate();
      double Close = 100;
      for (Integer I = 0; I < Count; ++I) {
        const double Open = Close;
        Close = Open + ((I * 7919) % 200 - 100) / 25.0;
        V->Add(I, Open, Close, std::max(Open, Close) + 1 + I % 3, std::min(Open, Close) - 1 - I % 4);
      }
      V->EndUpdate();
      Chart = C;
    } else {
      auto* C = TPXBarChart::Create(Host.Form());
      C->SetPanel(Panel);
      C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueColors, TChartOption::coValueLabels} +
                    TChartOptions{TChartOption::coNoShadow});
      C->GetPen()->SetStyle(TPenStyle::psClear);
      TPXBarChartValues* V = C->GetValues();
      V->BeginUpdate();
      for (Integer I = 0; I < Count; ++I) V->Add(50 + (I * 7919) % 1000 / 10.0);
      V->EndUpdate();
      Chart = C;
    }
    Paint();
  }
  void Paint() {
    Panel->Invalidate();
    Host.ProcessPaints();
  }
  // The chart alone, drawn where the panel draws it.
  void DrawChart(TCanvas* Canvas) { Chart->Draw(Canvas, Panel->GetChartRect()); }
};

// A figure the chart drew, as raw cairo draws it again.
struct TFigure {
  enum TKind { Fill, Frame, Line } Kind;
  double X1, Y1, X2, Y2;
  TColor Color;
};

void SetColor(cairo_t* Cr, TColor C) {
  C = ColorToDrawRGB(C);
  cairo_set_source_rgb(Cr, (C & 0xFF) / 255.0, ((C >> 8) & 0xFF) / 255.0, ((C >> 16) & 0xFF) / 255.0);
}

// What the chart drew: rectangles (filled with the brush, framed with a visible pen) and lines.
std::vector<TFigure> Figures(TChartForm& F) {
  std::vector<TCanvasCall> Log;
  TCanvas* Canvas = F.Panel->GetCanvas();
  Canvas->SetRecorder(&Log);
  F.DrawChart(Canvas);
  Canvas->SetRecorder(nullptr);
  std::vector<TFigure> Result;
  Integer X = 0, Y = 0;
  const bool Framed = F.Chart->GetPen()->GetStyle() != TPenStyle::psClear;
  for (const TCanvasCall& C : Log) {
    if (C.Name == "Rectangle" || C.Name == "FillRect") {
      const auto& A = C.Args;
      Result.push_back({TFigure::Fill, double(A[0]), double(A[1]), double(A[2]), double(A[3]), C.BrushColor});
      if (C.Name == "Rectangle" && Framed)
        Result.push_back({TFigure::Frame, A[0] + 0.5, A[1] + 0.5, A[2] - 0.5, A[3] - 0.5, C.PenColor});
    } else if (C.Name == "MoveTo") {
      X = C.Args[0], Y = C.Args[1];
    } else if (C.Name == "LineTo") {
      Result.push_back({TFigure::Line, X + 0.5, Y + 0.5, C.Args[0] + 0.5, C.Args[1] + 0.5, C.PenColor});
      X = C.Args[0], Y = C.Args[1];
    }
  }
  return Result;
}

// Raw cairo: one path per run of figures of one kind and colour, filled or stroked once.
void DrawRaw(cairo_t* Cr, const std::vector<TFigure>& Figures) {
  cairo_set_line_width(Cr, 1);
  size_t I = 0;
  while (I < Figures.size()) {
    const TFigure& First = Figures[I];
    SetColor(Cr, First.Color);
    size_t J = I;
    for (; J < Figures.size() && Figures[J].Kind == First.Kind && Figures[J].Color == First.Color; ++J) {
      const TFigure& G = Figures[J];
      if (G.Kind == TFigure::Line) {
        cairo_move_to(Cr, G.X1, G.Y1);
        cairo_line_to(Cr, G.X2, G.Y2);
      } else {
        cairo_rectangle(Cr, G.X1, G.Y1, G.X2 - G.X1, G.Y2 - G.Y1);
      }
    }
    if (First.Kind == TFigure::Fill)
      cairo_fill(Cr);
    else
      cairo_stroke(Cr);
    I = J;
  }
}

double Median(std::vector<double> V) {
  std::sort(V.begin(), V.end());
  return V[V.size() / 2];
}

template <class F>
double Millis(F&& Fn) {
  const auto T0 = std::chrono::steady_clock::now();
  Fn();
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - T0).count();
}

void Compare(benchmark::State& State, bool Candles) {
  TChartForm F(Candles);
  const std::vector<TFigure> Raw = Figures(F);
  cairo_surface_t* Surface = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, Width, Height);
  cairo_t* Cr = cairo_create(Surface);
  cairo_set_antialias(Cr, F.Panel->GetCanvas()->GetAntialias() ? CAIRO_ANTIALIAS_DEFAULT : CAIRO_ANTIALIAS_NONE);
  std::unique_ptr<TBitmap> Bmp(TBitmap::Create());
  Bmp->SetSize(Width, Height);
  Bmp->GetCanvas()->SetAntialias(F.Panel->GetCanvas()->GetAntialias());
  std::vector<double> Panel, Chart, Cairo;
  for (auto _ : State) {
    Panel.push_back(Millis([&] { F.Paint(); }));
    Chart.push_back(Millis([&] { F.DrawChart(Bmp->GetCanvas()); }));
    Cairo.push_back(Millis([&] {
      cairo_set_source_rgb(Cr, 1, 1, 1);
      cairo_paint(Cr);
      DrawRaw(Cr, Raw);
      cairo_surface_flush(Surface);
    }));
  }
  cairo_destroy(Cr);
  cairo_surface_destroy(Surface);
  const double P = Median(Panel), C = Median(Chart), R = Median(Cairo);
  State.counters["panel_ms"] = P;
  State.counters["chart_ms"] = C;
  State.counters["cairo_ms"] = R;
  State.counters["panel/cairo"] = P / R;
  State.counters["chart/cairo"] = C / R;
  State.counters["figures"] = static_cast<double>(Raw.size());
}

void BM_Bars100k(benchmark::State& State) { Compare(State, false); }
void BM_Candles100k(benchmark::State& State) { Compare(State, true); }

}  // namespace

BENCHMARK(BM_Bars100k)->Iterations(9)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Candles100k)->Iterations(9)->Unit(benchmark::kMillisecond);

namespace {
// matplotlib's time for the same bars, from the script beside this file.
struct TMatplotlibReference {
  TMatplotlibReference() {
    if (!std::getenv("PX_BENCH_MATPLOTLIB")) {
      std::printf("matplotlib reference: run bench/matplotlib-bars.sh (or set PX_BENCH_MATPLOTLIB=1)\n");
      return;
    }
    const std::string Script = std::string(PX_SOURCE_DIR) + "/bench/matplotlib-bars.sh";
    std::printf("matplotlib reference (%s):\n", Script.c_str());
    std::fflush(stdout);
    if (std::system(Script.c_str()) != 0) std::printf("  not available\n");
  }
} const MatplotlibReference;
}  // namespace
