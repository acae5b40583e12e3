// Hash table against std::unordered_map on the same Integer keys in the same run: Add, hits,
// misses, Put and Remove over 10^4 and 10^6 keys that are sequential, random or strided by 1024.
// Targets: each operation at most 1.5x the map's time; strided and random keys within 2x of
// sequential ones (the default hash mixes the key bits, so no key pattern clusters).
//
// Arguments: key pattern (0 sequential, 1 random, 2 strided by 1024), number of keys. Adds run in
// the keys' own order; lookups, Put and Remove visit the keys in one shuffled order, the same for
// both containers, so that neither is measured on a walk that happens to follow its memory.
//
// After the runs the program prints the table of ratios against those targets, every figure above
// its target marked with "!". With --benchmark_repetitions the medians count.
#include <benchmark/benchmark.h>

#include <malloc.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <random>
#include <string>
#include <tuple>
#include <unistd.h>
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

// The two containers behind one face.
class TTableUnderTest {
 public:
  void Add(Integer K, Integer V) { FTable->Add(K, V); }
  Integer Get(Integer K) const { return FTable->Get(K); }
  bool Contains(Integer K) const { return FTable->ContainsKey(K); }
  Integer Put(Integer K, Integer V) { return FTable->Put(K, V); }
  void Remove(Integer K) { FTable->Remove(K); }
  Integer Count() const { return FTable->Count(); }

 private:
  std::unique_ptr<TTable> FTable{TTable::Create()};
};

class TMapUnderTest {
 public:
  void Add(Integer K, Integer V) { FMap.emplace(K, V); }
  Integer Get(Integer K) const { return FMap.at(K); }
  bool Contains(Integer K) const { return FMap.contains(K); }
  Integer Put(Integer K, Integer V) { return std::exchange(FMap.try_emplace(K, 0).first->second, V); }
  void Remove(Integer K) { FMap.erase(K); }
  Integer Count() const { return static_cast<Integer>(FMap.size()); }

 private:
  TMap FMap;
};

const TKeys& KeysOf(benchmark::State& S) { return Keys(static_cast<int>(S.range(0)), static_cast<int>(S.range(1))); }

template <class C>
std::unique_ptr<C> Filled(const TKeys& K) {
  auto Result = std::make_unique<C>();
  for (Integer V : K.InOrder) Result->Add(V, V);
  return Result;
}

void CountItems(benchmark::State& S) { S.SetItemsProcessed(static_cast<int64_t>(S.iterations()) * S.range(1)); }

template <class C>
void Add(benchmark::State& S) {
  const TKeys& K = KeysOf(S);
  for (auto _ : S) {
    auto Fresh = Filled<C>(K);
    benchmark::DoNotOptimize(Fresh->Count());
    S.PauseTiming();
    Fresh.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

template <class C>
void Hit(benchmark::State& S) {
  const TKeys& K = KeysOf(S);
  auto Full = Filled<C>(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) Sum += Full->Get(V);
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

template <class C>
void Miss(benchmark::State& S) {
  const TKeys& K = KeysOf(S);
  auto Full = Filled<C>(K);
  for (auto _ : S) {
    Integer Found = 0;
    for (Integer V : K.Misses) Found += Full->Contains(V);
    benchmark::DoNotOptimize(Found);
  }
  CountItems(S);
}

// Put replaces present keys and hands back the old value.
template <class C>
void Put(benchmark::State& S) {
  const TKeys& K = KeysOf(S);
  auto Full = Filled<C>(K);
  for (auto _ : S) {
    Integer Sum = 0;
    for (Integer V : K.Shuffled) Sum += Full->Put(V, V ^ 1);
    benchmark::DoNotOptimize(Sum);
  }
  CountItems(S);
}

template <class C>
void Remove(benchmark::State& S) {
  const TKeys& K = KeysOf(S);
  for (auto _ : S) {
    S.PauseTiming();
    auto Full = Filled<C>(K);
    S.ResumeTiming();
    for (Integer V : K.Shuffled) Full->Remove(V);
    benchmark::DoNotOptimize(Full->Count());
    S.PauseTiming();
    Full.reset();
    S.ResumeTiming();
  }
  CountItems(S);
}

void KeyArgs(benchmark::internal::Benchmark* B) {
  for (int Count : {10000, 1000000})
    for (int Pattern : {0, 1, 2}) B->Args({Pattern, Count});
  B->ArgNames({"pattern", "keys"})->Unit(benchmark::kMicrosecond);
}

BENCHMARK_TEMPLATE(Add, TTableUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Add, TMapUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Hit, TTableUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Hit, TMapUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Miss, TTableUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Miss, TMapUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Put, TTableUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Put, TMapUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Remove, TTableUnderTest)->Apply(KeyArgs);
BENCHMARK_TEMPLATE(Remove, TMapUnderTest)->Apply(KeyArgs);

// The console report, keeping each figure (ns per key) for the ratio table.
class TRatioReporter : public benchmark::ConsoleReporter {
 public:
  TRatioReporter() : ConsoleReporter(isatty(fileno(stdout)) ? OO_ColorTabular : OO_Tabular) {}

  // (operation, container, pattern, keys) -> ns per key; medians replace single runs.
  using TKey = std::tuple<std::string, std::string, int, int>;
  std::map<TKey, double> Figures;

  void ReportRuns(const std::vector<Run>& Runs) override {
    for (const Run& R : Runs) {
      if (R.error_occurred) continue;
      const bool Median = R.run_type == Run::RT_Aggregate && R.aggregate_name == "median";
      if (R.run_type == Run::RT_Aggregate && !Median) continue;
      const std::string& Name = R.run_name.function_name;  // e.g. "Add<TTableUnderTest>"
      const size_t Open = Name.find('<');
      int Pattern = 0;
      int Count = 0;
      if (Open == std::string::npos || std::sscanf(R.run_name.args.c_str(), "pattern:%d/keys:%d", &Pattern, &Count) != 2)
        continue;
      const TKey Key{Name.substr(0, Open), Name.substr(Open + 1, Name.size() - Open - 2), Pattern, Count};
      const double Ns = R.GetAdjustedRealTime() / benchmark::GetTimeUnitMultiplier(R.time_unit) * 1e9 / Count;
      if (Median || !Figures.count(Key) || R.repetitions <= 1) Figures[Key] = Ns;
    }
    ConsoleReporter::ReportRuns(Runs);
  }

  void PrintRatios() const {
    constexpr double TableTarget = 1.5;    // table / map
    constexpr double PatternTarget = 2.0;  // random or strided / sequential, table only
    int Missed = 0;
    auto Mark = [&](double Ratio, double Target) {
      if (Ratio <= Target) return ' ';
      ++Missed;
      return '!';
    };
    std::printf("\nHash table / unordered_map, ns per key (\"!\": above %.1fx the map, or patterns above %.1fx sequential)\n",
                TableTarget, PatternTarget);
    std::printf("%-6s %7s | %-24s | %-24s | %-24s | random/seq strided/seq\n", "op", "keys", "sequential",
                "random", "strided 1024");
    for (const char* Op : {"Add", "Hit", "Miss", "Put", "Remove"})
      for (int Count : {10000, 1000000}) {
        auto Get = [&](const char* Container, int Pattern) {
          auto It = Figures.find(TKey{Op, Container, Pattern, Count});
          return It == Figures.end() ? -1.0 : It->second;
        };
        if (Get("TTableUnderTest", 0) < 0) continue;
        std::printf("%-6s %7d |", Op, Count);
        for (int Pattern = 0; Pattern < 3; ++Pattern) {
          const double T = Get("TTableUnderTest", Pattern);
          const double M = Get("TMapUnderTest", Pattern);
          if (T < 0 || M < 0) {
            std::printf(" %-24s |", "-");
            continue;
          }
          std::printf(" %6.1f/%6.1f ns %5.2fx%c |", T, M, T / M, Mark(T / M, TableTarget));
        }
        const double Seq = Get("TTableUnderTest", 0);
        for (int Pattern = 1; Pattern < 3; ++Pattern) {
          const double T = Get("TTableUnderTest", Pattern);
          if (T < 0)
            std::printf(" %9s ", "-");
          else
            std::printf(" %8.2f%c ", T / Seq, Mark(T / Seq, PatternTarget));
        }
        std::printf("\n");
      }
    std::printf("%d figure(s) above target\n", Missed);
  }
};

}  // namespace

int main(int argc, char** argv) {
  // Each run builds and frees whole containers. With the default heap policy, freed blocks above
  // a threshold go back to the system and the next run takes page faults for them again: that
  // hits the table's few large slot arrays on every run and the map's many small nodes never, and
  // it varies with what earlier runs left in the heap. A heap that keeps what it is given measures
  // both containers as a long-running program would see them.
  mallopt(M_MMAP_THRESHOLD, 64 << 20);
  mallopt(M_TRIM_THRESHOLD, 1 << 30);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TRatioReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  Reporter.PrintRatios();
  return 0;
}
