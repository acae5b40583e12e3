// Axis mapping benchmarks: 10^6 values mapped to pixels through a mapping held for the pass,
// for the linear, logarithmic, split and log-cycle shapes, beside the per-value AxisToPixel of
// the axis (which builds the mapping for every value) for comparison.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Comps/Chart/panel/PXChartAxis.h"

namespace {

using namespace px;

constexpr size_t Count = 1000000;

// The fixed seed makes each call with the same bounds return the same values, so both
// value-to-pixel benchmarks map identical input. The spread is uniform in value, not in logarithm:
// between 1 and 100000 about 90% of the values lie above 10000.
std::vector<double> Values(double Lo, double Hi) {
  std::mt19937_64 Rng(7);
  std::uniform_real_distribution<double> D(Lo, Hi);
  std::vector<double> V(Count);
  for (double& X : V) X = D(Rng);
  return V;
}

// Shape: 0 linear, 1 logarithmic (low end), 2 split (both ends), 3 log cycles.
std::unique_ptr<TPXChartAxis> MakeAxis(int Shape) {
  std::unique_ptr<TPXChartAxis> A(TPXChartAxis::Create());
  A->SetLocation(TPXChartAxisLocation::axBottom);
  A->SetMaximum(Shape == 3 ? 100000 : 1000);
  // The log-cycle range starts at 1 because zero has no logarithm; 1 to 100000 spans five decades.
  A->SetMinimum(Shape == 3 ? 1 : 0);
  // Shapes 1, 2 and 3 all take this option; shape 1 keeps the logarithmic type the axis was
  // created with.
  if (Shape > 0) A->SetOptions(A->GetOptions() + TAxisOption::aoLogarithmic);
  if (Shape == 2) A->SetLogarithmicType(TPXLogarithmicType::ltBothEnds);
  A->SetLogCycles(Shape == 3);
  A->SetPlotRect(TRect(40, 10, 1960, 1070));
  return A;
}

void BM_MapMillionValues(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  auto Axis = MakeAxis(Shape);
  const std::vector<double> V = Values(Axis->GetMinimum(), Axis->GetMaximum());
  std::vector<Integer> Pixels(Count);
  for (auto _ : State) {
    // Built inside the timed loop but once per pass, so its cost is spread over a million values.
    const TPXAxisMapping Map = Axis->GetMapping();
    for (size_t I = 0; I < Count; ++I) Pixels[I] = Map.ToPixel(V[I]);
    // Together with the clobber below, this keeps the compiler from dropping pixel stores that
    // nothing reads.
    benchmark::DoNotOptimize(Pixels.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_MapMillionValues)->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_AxisToPixelMillionValues(benchmark::State& State) {
  const int Shape = static_cast<int>(State.range(0));
  auto Axis = MakeAxis(Shape);
  const std::vector<double> V = Values(Axis->GetMinimum(), Axis->GetMaximum());
  std::vector<Integer> Pixels(Count);
  for (auto _ : State) {
    // Input and item count match BM_MapMillionValues, so the gap between the two rates is the cost
    // of going through the axis for each value.
    for (size_t I = 0; I < Count; ++I) Pixels[I] = Axis->AxisToPixel(V[I]);
    benchmark::DoNotOptimize(Pixels.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_AxisToPixelMillionValues)->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

void BM_UnmapMillionPixels(benchmark::State& State) {
  auto Axis = MakeAxis(static_cast<int>(State.range(0)));
  std::vector<double> Out(Count);
  for (auto _ : State) {
    const TPXAxisMapping Map = Axis->GetMapping();
    // Cycles through the plot rectangle's 1920 columns, 40 to 1959: I = 1919 gives 1959 and I =
    // 1920 wraps to 40. Changing the rectangle in MakeAxis means changing both numbers here.
    for (size_t I = 0; I < Count; ++I) Out[I] = Map.ToValue(static_cast<Integer>(40 + I % 1920));
    benchmark::DoNotOptimize(Out.data());
    benchmark::ClobberMemory();
  }
  State.SetItemsProcessed(State.iterations() * Count);
}
BENCHMARK(BM_UnmapMillionPixels)->ArgName("shape")->DenseRange(0, 3)->Unit(benchmark::kMillisecond);

}  // namespace
