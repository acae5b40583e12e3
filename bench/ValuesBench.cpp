// Value collection benchmarks: adding two-dimensional values (unlimited, as a rolling window,
// sorted in order and out of order), sorting, reading the maximum after each append, and the
// memory one value takes.
//
// Targets: 10^6 Adds inside an update bracket; a rolling window of 10^5 values fed 10^6 Adds
// at most 1.5x the per-Add cost of unlimited Adds; the per-Add cost at 10^6 values within 2x
// of the cost at 10^4; at most 160 bytes per two-dimensional value (the "BytesPerValue"
// counter of BM_MemoryPerValue: the value object, its numbers and its slot in the storage, as
// malloc hands them out).
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <atomic>
#include <cstdlib>
#include <memory>
#include <new>
#include <random>
#include <vector>

#include "Comps/Chart/panel/PXChartPanel.h"

// ---- allocation counting (usable sizes, so malloc's rounding is included) ----

static std::atomic<long long> GAllocated{0};

void* operator new(std::size_t Size) {
  void* P = std::malloc(Size ? Size : 1);
  if (!P) throw std::bad_alloc();
  GAllocated.fetch_add(static_cast<long long>(malloc_usable_size(P)), std::memory_order_relaxed);
  return P;
}
void* operator new[](std::size_t Size) { return operator new(Size); }
void operator delete(void* P) noexcept {
  if (!P) return;
  GAllocated.fetch_sub(static_cast<long long>(malloc_usable_size(P)), std::memory_order_relaxed);
  std::free(P);
}
void operator delete[](void* P) noexcept { operator delete(P); }
void operator delete(void* P, std::size_t) noexcept { operator delete(P); }
void operator delete[](void* P, std::size_t) noexcept { operator delete(P); }

namespace {

using namespace px;

class TBenchValues : public TPXChartValues {
  PX_CLASS(TBenchValues, TPXChartValues)
 protected:
  TBenchValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass) : TPXChartValues(AOwner, ValueClass) {
    FNumDimensions = 2;
  }
};

class TBenchChart : public TPXCustomChart {
  PX_CLASS(TBenchChart, TPXCustomChart)
 protected:
  using TPXCustomChart::TPXCustomChart;
  TPXChartValues* CreateChartValues() override { return TBenchValues::Create(this, TPXChartValue::StaticClass()); }
};

PX_IMPLEMENT_CLASS(TBenchValues)
PX_IMPLEMENT_CLASS(TBenchChart)

// Adds N two-dimensional values in X order inside one update bracket, with Limit (0: none).
void AddInOrder(benchmark::State& State, Integer Limit, bool Sorted) {
  const Integer N = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
    TPXChartValues* V = Chart->GetValues();
    V->SetLimit(Limit);
    V->SetSorted(Sorted);
    State.ResumeTiming();
    V->BeginUpdate();
    for (Integer I = 0; I < N; ++I) V->Add({static_cast<double>(I), static_cast<double>(I % 100)});
    V->EndUpdate();
    benchmark::DoNotOptimize(V->GetCount());
    State.PauseTiming();
    Chart.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}

// Per-Add cost at 10^4 and at 10^6 values.
void BM_Add(benchmark::State& State) { AddInOrder(State, 0, false); }
BENCHMARK(BM_Add)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// A rolling window of 10^5 values fed 10^6 Adds (index 0 deleted on each insertion).
void BM_AddRollingWindow(benchmark::State& State) { AddInOrder(State, 100000, false); }
BENCHMARK(BM_AddRollingWindow)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Sorted collection fed values in order: the neighbour test keeps each Add O(1).
void BM_AddSortedInOrder(benchmark::State& State) { AddInOrder(State, 0, true); }
BENCHMARK(BM_AddSortedInOrder)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Sorted collection fed random values: binary search plus one move per Add.
void BM_AddSortedRandom(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  std::mt19937 Rng(1);
  std::uniform_real_distribution<double> U(0, 1e6);
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
    TPXChartValues* V = Chart->GetValues();
    V->SetSorted(true);
    State.ResumeTiming();
    V->BeginUpdate();
    for (Integer I = 0; I < N; ++I) V->Add({U(Rng), 0.0});
    V->EndUpdate();
    State.PauseTiming();
    Chart.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_AddSortedRandom)->Arg(10000)->Arg(30000)->Unit(benchmark::kMillisecond);

// Appending in order and reading the largest X after each Add, as the one-value Add of the
// two-dimensional values does: O(1) per Add while the statistics stay fresh.
void BM_AddReadingMaximum(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
    TPXChartValues* V = Chart->GetValues();
    State.ResumeTiming();
    V->BeginUpdate();
    for (Integer I = 0; I < N; ++I) V->Add({V->GetMaxValue(0) + 1, 1.0});
    V->EndUpdate();
    State.PauseTiming();
    Chart.reset();
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_AddReadingMaximum)->Arg(10000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Sort of random values (the index quicksort on an array of the keys, then one reorder).
void BM_Sort(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  std::mt19937 Rng(2);
  std::uniform_real_distribution<double> U(0, 1e6);
  for (auto _ : State) {
    State.PauseTiming();
    std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
    TPXChartValues* V = Chart->GetValues();
    V->BeginUpdate();
    for (Integer I = 0; I < N; ++I) V->Add({U(Rng), 0.0});
    V->EndUpdate();
    State.ResumeTiming();
    V->Sort();
    State.PauseTiming();
    Chart.reset();
    State.ResumeTiming();
  }
  State.SetComplexityN(N);
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_Sort)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// std::sort of the same keys (same generator and seed), the yardstick of BM_Sort: target at most
// 4x at 10^6 values, read from the two lines of one run.
void BM_StdSortKeys(benchmark::State& State) {
  const Integer N = static_cast<Integer>(State.range(0));
  std::mt19937 Rng(2);
  std::uniform_real_distribution<double> U(0, 1e6);
  std::vector<double> Keys(static_cast<size_t>(N));
  for (auto _ : State) {
    State.PauseTiming();
    for (double& K : Keys) K = U(Rng);
    State.ResumeTiming();
    std::sort(Keys.begin(), Keys.end());
    benchmark::DoNotOptimize(Keys.data());
  }
  State.SetItemsProcessed(State.iterations() * N);
}
BENCHMARK(BM_StdSortKeys)->Arg(10000)->Arg(100000)->Arg(1000000)->Unit(benchmark::kMillisecond);

// Index of a value in a large collection after many head deletions.
void BM_GetIndex(benchmark::State& State) {
  std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
  TPXChartValues* V = Chart->GetValues();
  V->SetLimit(100000);
  V->BeginUpdate();
  for (Integer I = 0; I < 250000; ++I) V->Add({static_cast<double>(I), 0.0});
  V->EndUpdate();
  Integer I = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(V->GetItem(I)->GetIndex());
    I = (I + 7919) % 100000;
  }
}
BENCHMARK(BM_GetIndex);

// Heap bytes per two-dimensional value: 10^6 values, measured as the growth of the heap.
void BM_MemoryPerValue(benchmark::State& State) {
  const Integer N = 1000000;
  double Bytes = 0;
  for (auto _ : State) {
    std::unique_ptr<TBenchChart> Chart(TBenchChart::Create(nullptr));
    TPXChartValues* V = Chart->GetValues();
    long long Before = GAllocated.load();
    V->BeginUpdate();
    for (Integer I = 0; I < N; ++I) V->Add({static_cast<double>(I), 1.0});
    V->EndUpdate();
    Bytes = static_cast<double>(GAllocated.load() - Before) / N;
  }
  State.counters["BytesPerValue"] = Bytes;
  State.counters["sizeof(TPXChartValue)"] = sizeof(TPXChartValue);
}
BENCHMARK(BM_MemoryPerValue)->Iterations(1)->Unit(benchmark::kMillisecond);

}  // namespace
