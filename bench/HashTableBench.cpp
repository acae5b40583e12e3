// Hash table against std::unordered_map on the same Integer keys in the same run: Add, hits,
// misses, Put and Remove over 10^4 and 10^6 keys that are sequential, random or strided by 1024.
// Targets: each operation at most 1.5x the map's time; strided and random keys within 2x of
// sequential ones (the default hash mixes the key bits, so no key pattern clusters).
//
// Arguments: key pattern (0 sequential, 1 random, 2 strided by 1024), number of keys. Adds run in
// the keys' own order; lookups, Put and Remove visit the keys in one shuffled order, the same for
// both containers, so that neither is measured on a walk that happens to follow its memory.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <unordered_map>
#include <unordered_set>
#include <vector>

#include "Comps/Chart/charts/PXGenerics.Collections.h"

using namespace px;

namespace {

using TTable = TPXHashTable<Integer, Integer>;
using TMap = std::unordered_map<Integer, Integer>;

// Keys below 2^30; a miss is a key with bit 30 set.
constexpr Integer MissBit = Integer(1) << 30;

struct TKeys {
  std::vector<Integer> InOrder;   // the pattern's own order
  std::vector<Integer> Shuffled;  // the same keys, shuffled
  std::vector<Integer> Misses;    // keys that are absent, shuffled
};

const TKeys& Keys(int Pattern, int Count) {
  static std::map<std::pair<int, int>, TKeys> Cache;
  auto It = Cache.find({Pattern, Count});
  if (It != Cache.end()) return It->second;
  TKeys K;
  std::mt19937 Rng(12345);
  if (Pattern == 1) {
    std::uniform_int_distribution<Integer> D(0, MissBit - 1);
    std::unordered_set<Integer> Seen;
    while (static_cast<int>(K.InOrder.size()) < Count)
      if (Integer V = D(Rng); Seen.insert(V).second) K.InOrder.push_back(V);
  } else {
    const Integer Step = Pattern == 2 ? 1024 : 1;
    for (Integer I = 0; I < Count; ++I) K.InOrder.push_back(I * Step);
  }
  K.Shuffled = K.InOrder;
  std::shuffle(K.Shuffled.begin(), K.Shuffled.end(), Rng);
  for (Integer V : K.Shuffled) K.Misses.push_back(V | MissBit);
  return Cache.emplace(std::make_pair(Pattern, Count), std::move(K)).first->second;
}

std::unique_ptr<TTable> FilledTable(const TKeys& K) {
  std::unique_ptr<TTable> T{TTable::Create()};
  for (Integer V : K.InOrder) T->Add(V, V);
  return T;
}

TMap FilledMap(const TKeys& K) {
  TMap M;
  for (Integer V : K.InOrder) M.emplace(V, V);
  return M;
}

void CountItems(benchmark::State& S) { S.SetItemsProcessed(static_cast<int64_t>(S.iterations()) * S.range(1)); }

void TableAdd(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  for (auto _ : S) {
    std::unique_ptr<TTable> T{TTable::Create()};
    for (Integer V : K.InOrder) T->Add(V, V);
    benchmark::DoNotOptimize(T->Count());
    S.PauseTiming();
    T.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

void MapAdd(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  for (auto _ : S) {
    auto M = std::make_unique<TMap>();
    for (Integer V : K.InOrder) M->emplace(V, V);
    benchmark::DoNotOptimize(M->size());
    S.PauseTiming();
    M.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

void TableHit(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  auto T = FilledTable(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) Sum += T->Get(V);
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

void MapHit(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  TMap M = FilledMap(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) Sum += M.at(V);
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

void TableMiss(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  auto T = FilledTable(K);
  for (auto _ : S) {
    Integer Found = 0;
    for (Integer V : K.Misses) Found += T->ContainsKey(V);
    benchmark::DoNotOptimize(Found);
  }
  CountItems(S);
}

void MapMiss(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  TMap M = FilledMap(K);
  for (auto _ : S) {
    Integer Found = 0;
    for (Integer V : K.Misses) Found += M.contains(V);
    benchmark::DoNotOptimize(Found);
  }
  CountItems(S);
}

// Put replaces present keys and hands back the old value.
void TablePut(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  auto T = FilledTable(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) Sum += T->Put(V, V ^ 1);
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

void MapPut(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  TMap M = FilledMap(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) {
      Integer& Slot = M.try_emplace(V, 0).first->second;
      Sum += std::exchange(Slot, V ^ 1);
    }
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

void TableRemove(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  for (auto _ : S) {
    S.PauseTiming();
    auto T = FilledTable(K);
    S.ResumeTiming();
    for (Integer V : K.Shuffled) T->Remove(V);
    benchmark::DoNotOptimize(T->Count());
    S.PauseTiming();
    T.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

void MapRemove(benchmark::State& S) {
  const TKeys& K = Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1)));
  for (auto _ : S) {
    S.PauseTiming();
    auto M = std::make_unique<TMap>(FilledMap(K));
    S.ResumeTiming();
    for (Integer V : K.Shuffled) M->erase(V);
    benchmark::DoNotOptimize(M->size());
    S.PauseTiming();
    M.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

void KeyArgs(benchmark::internal::Benchmark* B) {
  for (int Count : {10000, 1000000})
    for (int Pattern : {0, 1, 2}) B->Args({Pattern, Count});
  B->ArgNames({"pattern", "keys"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK(TableAdd)->Apply(KeyArgs);
BENCHMARK(MapAdd)->Apply(KeyArgs);
BENCHMARK(TableHit)->Apply(KeyArgs);
BENCHMARK(MapHit)->Apply(KeyArgs);
BENCHMARK(TableMiss)->Apply(KeyArgs);
BENCHMARK(MapMiss)->Apply(KeyArgs);
BENCHMARK(TablePut)->Apply(KeyArgs);
BENCHMARK(MapPut)->Apply(KeyArgs);
BENCHMARK(TableRemove)->Apply(KeyArgs);
BENCHMARK(MapRemove)->Apply(KeyArgs);

}  // namespace
