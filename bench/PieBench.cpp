// Pie chart hit tests: hovering and clicking over n slices. The chart sums the slice angles once
// per pass and builds a path only for the slice it tests, so a mouse move costs O(n); asking
// each value on its own (each sums the angles before it) costs O(n^2), shown for comparison.
//
// Target: hover over 10^4 slices is O(n) per mouse move (BigO of BM_PieHover).
#include <benchmark/benchmark.h>

#include <memory>

#include "Comps/Chart/charts/PXPieCharts.h"

namespace {

using namespace px;

std::unique_ptr<TPXPieChart> MakePie(Integer N) {
  std::unique_ptr<TPXPieChart> Pie(TPXPieChart::Create(nullptr));
  Pie->SetBounds(0, 0, 400, 400);
  Pie->GetValues()->BeginUpdate();
  for (Integer I = 0; I < N; ++I) Pie->GetValues()->Add(1.0 + I % 7);
  Pie->GetValues()->EndUpdate();
  Pie->UpdateAxisInfo(nullptr);
  return Pie;
}

// A pointer walking round the pie, one position per mouse move.
TRect Pointer(Integer Step) {
  const Integer X = 60 + (Step * 37) % 280, Y = 60 + (Step * 53) % 280;
  return TRect(X, Y, X, Y);
}

void BM_PieHover(benchmark::State& State) {
  auto Pie = MakePie(static_cast<Integer>(State.range(0)));
  Integer Step = 0;
  for (auto _ : State) benchmark::DoNotOptimize(Pie->IsSelectable(Pointer(Step++)));
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PieHover)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

void BM_PieClickSelect(benchmark::State& State) {
  auto Pie = MakePie(static_cast<Integer>(State.range(0)));
  Integer Step = 0;
  for (auto _ : State) Pie->Select(Pointer(Step++), TPXChartSelectionAction::saSelect);
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PieClickSelect)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oN);

// Each value asked on its own, as a caller walking the values would: O(n^2).
void BM_PieHoverPerValue(benchmark::State& State) {
  auto Pie = MakePie(static_cast<Integer>(State.range(0)));
  Integer Step = 0;
  for (auto _ : State) {
    const TRectF P = PXRect(Pointer(Step++));
    bool Hit = false;
    for (TPXPieChartValue* V : *Pie->GetValues())
      if (V->Selectable(P, TPXChartSelectionAction::saSelect)) {
        Hit = true;
        break;
      }
    benchmark::DoNotOptimize(Hit);
  }
  State.SetComplexityN(State.range(0));
}
BENCHMARK(BM_PieHoverPerValue)->RangeMultiplier(10)->Range(100, 10000)->Complexity(benchmark::oNSquared);

}  // namespace
