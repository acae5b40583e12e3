// Line chart costs. "LinePanel": a 1600 x 900 panel with a line chart of 10^6 values (pen width
// 1, one colour, no value labels) painted again; the values are read from the raw file of
// little-endian doubles named by PX_LINE_DATA (line_paint_compare.sh writes it and compares the
// time with peer libraries), else a seeded random walk. "LiveAdd": one-value Adds to a window
// of 10^5 against unlimited ones (target: at most 1.5x per Add). "LiveRepaint": 100 Adds and a
// paint on a window of 10^4, early and late in a feed of 10^5 (target: the same time).
// "Markers": a panel with a point chart of 10^5 markers. Beside the line panel: the same
// without the panel's chart shadow (the peers draw none), the panel without the chart, and
// "ValueScan", one read of what any paint of the line needs from each of its 10^6 value objects
// (two numbers, the flags, the colour): the floor the value storage sets.
#include <benchmark/benchmark.h>

#include <cstdlib>
#include <fstream>
#include <memory>
#include <random>
#include <vector>

#include "Comps/Chart/charts/PXCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Vcl/Host.h"

using namespace px;

namespace {

std::vector<double> RandomWalk(size_t N) {
  std::mt19937_64 Rng(42);
  std::normal_distribution<double> Step(0, 1);
  std::vector<double> Y(N);
  double W = 0;
  for (double& V : Y) V = W += Step(Rng);
  return Y;
}

std::vector<double> LineData() {
  if (const char* Path = std::getenv("PX_LINE_DATA")) {
    std::ifstream In(Path, std::ios::binary | std::ios::ate);
    if (!In) throw std::runtime_error(std::string("cannot read ") + Path);
    std::vector<double> Y(static_cast<size_t>(In.tellg()) / sizeof(double));
    In.seekg(0);
    In.read(reinterpret_cast<char*>(Y.data()), static_cast<std::streamsize>(Y.size() * sizeof(double)));
    return Y;
  }
  return RandomWalk(1000000);
}

struct TLineForm {
  THeadlessHost Host;
  TPXChartPanel* Panel;
  TPXCustomLineChart* Chart;
  explicit TLineForm(bool Points = false) : Host(1600, 900) {
    InitializePackage();
    Panel = TPXChartPanel::Create(Host.Form());
    Panel->SetParent(Host.Form());
    Panel->SetBounds(0, 0, 1600, 900);
    Chart = Points ? static_cast<TPXCustomLineChart*>(TPXPointChart::Create(Host.Form()))
                   : TPXLineChart::Create(Host.Form());
    Chart->GetPen()->SetWidth(1);
    Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueColors, TChartOption::coValueLabels});
    Chart->SetPanel(Panel);
  }
  void Fill(const std::vector<double>& Y) {
    TPX2DChartValues* V = Chart->GetValues();
    V->BeginUpdate();
    for (size_t I = 0; I < Y.size(); ++I) V->Add(static_cast<double>(I), Y[I]);
    V->EndUpdate();
    Host.ProcessPaints();
  }
  void Paint() {
    Panel->Invalidate();
    Host.ProcessPaints();
  }
};

void BM_LinePanel(benchmark::State& State) {
  TLineForm F;
  F.Fill(LineData());
  for (auto _ : State) F.Paint();
}

void BM_LinePanelNoShadow(benchmark::State& State) {
  TLineForm F;
  F.Panel->GetChartShadow()->SetVisible(false);
  F.Fill(LineData());
  for (auto _ : State) F.Paint();
}

void BM_PanelWithoutChart(benchmark::State& State) {
  TLineForm F;
  F.Fill(LineData());
  F.Chart->SetVisible(false);
  for (auto _ : State) F.Paint();
}

void BM_ValueScan(benchmark::State& State) {
  TLineForm F;
  F.Fill(LineData());
  TPX2DChartValues* V = F.Chart->GetValues();
  for (auto _ : State) {
    double Sum = 0;
    Integer Plain = 0;
    for (Integer I = 0; I < V->GetCount(); ++I) {
      const TPX2DChartValue* Value = V->GetItem(I);
      Plain += Value->GetVisible() & (Value->GetOpacity() > 0) & !Value->GetSelected() & (Value->GetScale() == 1) &
               (Value->GetColor() == clBlack);
      Sum += Value->GetX() + Value->GetY();
    }
    benchmark::DoNotOptimize(Sum);
    benchmark::DoNotOptimize(Plain);
  }
}

void BM_LiveAdd(benchmark::State& State) {
  InitializePackage();
  std::unique_ptr<TPXLineChart> Chart(TPXLineChart::Create(nullptr));
  TPX2DChartValues* V = Chart->GetValues();
  V->SetLimit(static_cast<Integer>(State.range(0)));
  std::vector<double> Y = RandomWalk(1 << 16);
  size_t I = 0;
  for (auto _ : State) V->Add(Y[I++ & 0xFFFF]);
  State.SetLabel(State.range(0) ? "window" : "unlimited");
}

void BM_LiveRepaint(benchmark::State& State) {
  TLineForm F;
  TPX2DChartValues* V = F.Chart->GetValues();
  V->SetLimit(10000);
  std::vector<double> Y = RandomWalk(1 << 16);
  size_t I = 0;
  for (Integer K = 0; K < State.range(0); ++K) V->Add(Y[I++ & 0xFFFF]);
  for (auto _ : State) {
    for (int K = 0; K < 100; ++K) V->Add(Y[I++ & 0xFFFF]);
    F.Paint();
  }
  State.SetLabel(State.range(0) < 50000 ? "early" : "late");
}

void BM_Markers(benchmark::State& State) {
  TLineForm F(true);
  F.Fill(RandomWalk(100000));
  for (auto _ : State) F.Paint();
}

}  // namespace

BENCHMARK(BM_LinePanel)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LinePanelNoShadow)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PanelWithoutChart)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_ValueScan)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_LiveAdd)->Arg(0)->Arg(100000)->Iterations(1000000);
BENCHMARK(BM_LiveRepaint)->Arg(10000)->Arg(90000)->Iterations(100)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Markers)->Unit(benchmark::kMillisecond);
