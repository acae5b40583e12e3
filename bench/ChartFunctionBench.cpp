// A chart function run over a source of 10^4 to 10^6 values: Average, StdDev, Median (into a
// line chart) and HighLowAverageOpenClose (into a high-low-average chart) over periods of 10,
// 10^3 and 10^5 points and of days (1000 values a day). Target: the cost per source value within
// 2x across the period lengths and from 10^4 to 10^6 values (a run is linear in the source
// whatever the period).
//
// Arguments: statistic (0 Average, 1 StdDev, 2 Median, 3 HighLowAverageOpenClose), period (0: 10
// points, 1: 10^3, 2: 10^5, 3: days), number of source values.
//
// After the runs the program prints the cost per source value as a table and, per statistic, the
// worst ratio across the periods (at each size) and the worst growth from 10^4 to 10^6 values
// (over the periods), marking
// those above 2x. Median reads one or two values of a period, so its long periods cost far less
// than its short ones; its ratio across periods is printed, but it is judged for being slower
// only: its slowest period against the cheapest period of Average, which reads every value.
// Two yardsticks end the summary: reading one number of every source value (what the values'
// storage costs per value at each size) and making and freeing one target value (what each
// period costs beyond its reads).
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <tuple>
#include <vector>

#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/charts/PXChartFunction.h"
#include "Comps/Chart/charts/PXLineCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Platform/Rtl/DateUtils.h"

using namespace px;

namespace {

constexpr int Statistics = 4, Periods = 4;
constexpr int Sizes[] = {10000, 1000000};
const char* const StatisticNames[Statistics] = {"Average", "StdDev", "Median", "HighLowAverageOpenClose"};
const char* const PeriodNames[Periods] = {"10 points", "10^3 points", "10^5 points", "days"};

// A line chart of Count values, 1000 a day from 1 January 2024, filled in one bracket.
TPXLineChart* Source(int Count) {
  static std::map<int, std::unique_ptr<TPXLineChart>> Cache;
  auto& C = Cache[Count];
  if (!C) {
    InitializePackage();
    C.reset(TPXLineChart::Create(nullptr));
    const TDateTime Day0 = EncodeDate(2024, 1, 1);
    C->GetValues()->BeginUpdate();
    for (int I = 0; I < Count; ++I) C->GetValues()->Add(Day0 + I / 1000.0, (I * 7919) % 1000);
    C->GetValues()->EndUpdate();
  }
  return C.get();
}

// The function of the statistic and a target chart it can fill.
struct TRun {
  std::unique_ptr<TPXCustomChart> Target;
  std::unique_ptr<TPXCustomChartFunction> Fn;
};

TRun MakeRun(int64_t Statistic) {
  static constexpr TPXChartFunctionType Types[] = {TPXChartFunctionType::ftAverage, TPXChartFunctionType::ftStdDev,
                                                   TPXChartFunctionType::ftMedian};
  TRun R;
  if (Statistic == 3) {
    auto* Fn = TPXHighLowAverageChartFunction::Create(nullptr);
    R.Fn.reset(Fn);
    Fn->SetEnabled(false);
    Fn->SetFunctionType(TPXHiLoAvgChartFunctionType::hfHighLowAverageOpenClose);
    R.Target.reset(TPXHighLowAverageChart::Create(nullptr));
  } else {
    auto* Fn = TPXChartFunction::Create(nullptr);
    R.Fn.reset(Fn);
    Fn->SetEnabled(false);
    Fn->SetFunctionType(Types[Statistic]);
    R.Target.reset(TPXLineChart::Create(nullptr));
  }
  return R;
}

void FunctionRun(benchmark::State& S) {
  static constexpr double Points[] = {10, 1000, 100000};
  const int Count = static_cast<int>(S.range(2));
  TPXLineChart* Src = Source(Count);
  TRun R = MakeRun(S.range(0));
  TPXCustomChartFunction* Fn = R.Fn.get();
  if (S.range(1) == 3) {
    Fn->SetPeriod(TPXChartFunctionPeriod::fpDay);
  } else {
    Fn->SetPeriod(TPXChartFunctionPeriod::fpPoints);
    Fn->SetPeriodValue(Points[S.range(1)]);
  }
  Fn->SetSourceChart(Src);
  Fn->SetTargetChart(R.Target.get());
  for (auto _ : S) {
    Fn->PerformFunction();
    benchmark::DoNotOptimize(R.Target->GetValues()->GetCount());
  }
  S.SetItemsProcessed(static_cast<int64_t>(S.iterations()) * Count);
  S.counters["ns_per_value"] = benchmark::Counter(static_cast<double>(Count) * static_cast<double>(S.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
  R.Fn.reset();
}

void Args(benchmark::internal::Benchmark* B) {
  for (int Statistic = 0; Statistic < Statistics; ++Statistic)
    for (int Period = 0; Period < Periods; ++Period)
      for (int Count : Sizes) B->Args({Statistic, Period, Count});
  B->ArgNames({"statistic", "period", "values"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(FunctionRun)->Apply(Args);

// Yardsticks for the summary. Reading one number of every source value, as a run over long
// periods does at least: what the values' storage costs per value at each size.
void ReadEveryValue(benchmark::State& S) {
  const int Count = static_cast<int>(S.range(0));
  TPXChartValues* Values = Source(Count)->GetValues();
  for (auto _ : S) {
    Double Sum = 0;
    // The storage's own iterator: nothing but the item pointers and the values' numbers.
    for (TCollectionItem* Item : static_cast<const TCollection&>(*Values))
      Sum += static_cast<TPXChartValue*>(Item)->GetValue(1);
    benchmark::DoNotOptimize(Sum);
  }
  S.counters["ns_per_value"] = benchmark::Counter(static_cast<double>(Count) * static_cast<double>(S.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(ReadEveryValue)->Arg(Sizes[0])->Arg(Sizes[1])->ArgName("values");

// Adding 1000 values to a line chart in one bracket and clearing them: what each period of a
// run costs beyond its reads, as it makes one target value and the next run frees it.
void MakeAndFreeTargetValues(benchmark::State& S) {
  InitializePackage();
  std::unique_ptr<TPXLineChart> Target(TPXLineChart::Create(nullptr));
  auto* Values = Target->GetValues();
  constexpr int Count = 1000;
  for (auto _ : S) {
    Values->BeginUpdate();
    Values->Clear();
    for (int I = 0; I < Count; ++I) Values->Add(static_cast<Double>(I), 1.0);
    Values->EndUpdate();
  }
  S.counters["ns_per_value"] = benchmark::Counter(static_cast<double>(Count) * static_cast<double>(S.iterations()),
                                                  benchmark::Counter::kIsRate | benchmark::Counter::kInvert);
}
BENCHMARK(MakeAndFreeTargetValues);

// ---- the summary ----

// Keeps the ns_per_value counter of every run (the last repetition's, or the median's when
// repetitions are aggregated) under its arguments.
class TCollectingReporter : public benchmark::ConsoleReporter {
 public:
  std::map<std::tuple<int, int, int>, double> Cost;
  // The yardsticks: reading by source size, and making and freeing a target value (key 0).
  std::map<int, double> Reading;
  double TargetValue = -1;

  void ReportRuns(const std::vector<Run>& Runs) override {
    ConsoleReporter::ReportRuns(Runs);
    for (const Run& R : Runs) {
      if (R.run_type == Run::RT_Aggregate && R.aggregate_name != "median") continue;
      int Statistic = 0, Period = 0, Count = 0;
      const std::string Name = R.benchmark_name();
      const auto It = R.counters.find("ns_per_value");
      if (It == R.counters.end()) continue;
      if (std::sscanf(Name.c_str(), "ReadEveryValue/values:%d", &Count) == 1) Reading[Count] = It->second.value * 1e9;
      if (Name.rfind("MakeAndFreeTargetValues", 0) == 0) TargetValue = It->second.value * 1e9;
      if (std::sscanf(Name.c_str(), "FunctionRun/statistic:%d/period:%d/values:%d", &Statistic, &Period, &Count) != 3)
        continue;
      Cost[{Statistic, Period, Count}] = It->second.value * 1e9;
    }
  }
};

const char* Flag(double Ratio) { return Ratio > 2 ? "  ABOVE 2x" : ""; }

void PrintSummary(const TCollectingReporter& R) {
  const auto& Cost = R.Cost;
  auto Get = [&](int S, int P, int N) {
    const auto It = Cost.find({S, P, N});
    return It == Cost.end() ? -1.0 : It->second;
  };
  std::printf("\nns per source value\n%-26s %7s", "statistic", "values");
  for (const char* P : PeriodNames) std::printf(" %12s", P);
  std::printf("\n");
  for (int S = 0; S < Statistics; ++S)
    for (int N : Sizes) {
      std::printf("%-26s %7d", StatisticNames[S], N);
      for (int P = 0; P < Periods; ++P) std::printf(" %12.3f", Get(S, P, N));
      std::printf("\n");
    }
  std::printf("\nworst ratios (target: at most 2x)\n");
  for (int S = 0; S < Statistics; ++S) {
    for (int N : Sizes) {
      double Lo = 0, Hi = 0;
      for (int P = 0; P < Periods; ++P)
        if (const double C = Get(S, P, N); C > 0) {
          Lo = Lo == 0 ? C : std::min(Lo, C);
          Hi = std::max(Hi, C);
        }
      if (Lo <= 0) continue;
      if (S == 2) {
        // Judged for being slower than a run that reads every value.
        double Reading = 0;
        for (int P = 0; P < Periods; ++P)
          if (const double C = Get(0, P, N); C > 0) Reading = Reading == 0 ? C : std::min(Reading, C);
        if (Reading <= 0) Reading = Lo;
        std::printf("%-26s across periods at %7d: %6.2fx (fastest to slowest); slowest to Average's cheapest %.2fx%s\n",
                    StatisticNames[S], N, Hi / Lo, Hi / Reading, Flag(Hi / Reading));
      } else {
        std::printf("%-26s across periods at %7d: %6.2fx%s\n", StatisticNames[S], N, Hi / Lo, Flag(Hi / Lo));
      }
    }
    double Worst = 0;
    int WorstPeriod = 0;
    for (int P = 0; P < Periods; ++P) {
      const double Small = Get(S, P, Sizes[0]), Large = Get(S, P, Sizes[1]);
      if (Small <= 0 || Large <= 0) continue;
      // Growth: a fixed cost of the run spread over more values makes the large source cheaper.
      const double R = Large / Small;
      if (R > Worst) {
        Worst = R;
        WorstPeriod = P;
      }
    }
    if (Worst > 0)
      std::printf("%-26s across sizes 10^4 to 10^6: %6.2fx (%s)%s\n", StatisticNames[S], Worst,
                  PeriodNames[WorstPeriod], Flag(Worst));
  }
  std::printf("\nyardsticks\n");
  for (const auto& [Count, Ns] : R.Reading)
    std::printf("reading one number of each of %7d values: %6.2f ns per value\n", Count, Ns);
  if (R.TargetValue > 0)
    std::printf("making and freeing one target value:         %6.1f ns (%.1f ns per source value at 10-point periods)\n",
                R.TargetValue, R.TargetValue / 10);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  TCollectingReporter Reporter;
  benchmark::RunSpecifiedBenchmarks(&Reporter);
  benchmark::Shutdown();
  PrintSummary(Reporter);
  return 0;
}
