// Collection storage: plain appends, a rolling window (append, then delete the first item) and
// the index of an item. The rolling window should cost about what a plain append costs.
#include <benchmark/benchmark.h>

#include <memory>
#include <random>
#include <vector>

#include "Platform/Rtl/Collections.h"

using namespace px;

namespace {

class TBenchItem : public TCollectionItem {
  PX_CLASS(TBenchItem, TCollectionItem)
 public:
  double Value = 0;

 protected:
  using TCollectionItem::TCollectionItem;
};
PX_IMPLEMENT_CLASS(TBenchItem)

class TBenchCollection : public TCollection {
  PX_CLASS(TBenchCollection, TCollection)
 protected:
  // Add() is called without a class, so the item class handed to the base here decides what it
  // creates.
  TBenchCollection() : TCollection(TBenchItem::StaticClass()) {}
};
PX_IMPLEMENT_CLASS(TBenchCollection)

constexpr int64_t Appends = 1'000'000;
constexpr int64_t Window = 100'000;

void BM_CollectionAppend(benchmark::State& State) {
  for (auto _ : State) {
    // Creating the collection and freeing its million items stay outside the timing, so only the
    // appends count.
    State.PauseTiming();
    auto* C = TBenchCollection::Create();
    State.ResumeTiming();
    for (int64_t I = 0; I < Appends; ++I) benchmark::DoNotOptimize(C->Add());
    State.PauseTiming();
    delete C;
    State.ResumeTiming();
  }
  State.SetItemsProcessed(State.iterations() * Appends);
}
BENCHMARK(BM_CollectionAppend)->Unit(benchmark::kMillisecond);

void BM_CollectionRollingWindow(benchmark::State& State) {
  for (auto _ : State) {
    State.PauseTiming();
    auto* C = TBenchCollection::Create();
    for (int64_t I = 0; I < Window; ++I) C->Add();
    State.ResumeTiming();
    // Each step goes from 100,000 items to 100,001 and back, so the million steps replace the
    // whole window ten times.
    for (int64_t I = 0; I < Appends; ++I) {
      benchmark::DoNotOptimize(C->Add());
      C->Delete(0);
    }
    State.PauseTiming();
    delete C;
    State.ResumeTiming();
  }
  // One processed item here is an append together with its delete.
  State.SetItemsProcessed(State.iterations() * Appends);
}
BENCHMARK(BM_CollectionRollingWindow)->Unit(benchmark::kMillisecond);

void BM_CollectionIndexOfRandomItem(benchmark::State& State) {
  std::unique_ptr<TBenchCollection> C(TBenchCollection::Create());
  for (int64_t I = 0; I < Window; ++I) C->Add();
  for (int64_t I = 0; I < Window / 2; ++I) C->Delete(0);  // leaves a dead head behind
  std::vector<TCollectionItem*> Picks;
  std::mt19937 Rng(42);
  // Both bounds are inclusive, hence the minus one: 50,000 items remain, giving indexes 0 to
  // 49,999.
  std::uniform_int_distribution<Integer> Dist(0, C->GetCount() - 1);
  // Picking beforehand keeps the random numbers and GetItem out of the timed loop; no item is
  // deleted afterwards, so the pointers stay valid.
  for (int I = 0; I < 4096; ++I) Picks.push_back(C->GetItem(Dist(Rng)));
  size_t K = 0;
  for (auto _ : State) {
    benchmark::DoNotOptimize(Picks[K]->GetIndex());
    // The mask wraps 4095 + 1 to 0; it needs a power of two and must match the number of picks.
    K = (K + 1) & 4095;
  }
  State.SetItemsProcessed(State.iterations());
}
BENCHMARK(BM_CollectionIndexOfRandomItem);

}  // namespace
