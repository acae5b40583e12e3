// A chart function run over a source of 10^4 to 10^6 values: Average, StdDev, Median (into a
// line chart) and HighLowAverageOpenClose (into a high-low-average chart) over periods of 10, 10^3 and 10^5 points and of days (1000 values a day). Target: the cost per
// source value within 2x across the period lengths and from 10^4 to 10^6 values (a run is linear
// in the source whatever the period).
//
// Arguments: statistic (0 Average, 1 StdDev, 2 Median, 3 HighLowAverageOpenClose), period (0: 10 points, 1: 10^3, 2: 10^5,
// 3: days), number of source values.
#include <benchmark/benchmark.h>

#include <map>
#include <memory>

#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/charts/PXChartFunction.h"
#include "Comps/Chart/charts/PXLineCharts.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Platform/Rtl/DateUtils.h"

using namespace px;

namespace {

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
  for (int Statistic : {0, 1, 2, 3})
    for (int Period : {0, 1, 2, 3})
      for (int Count : {10000, 1000000}) B->Args({Statistic, Period, Count});
  B->ArgNames({"statistic", "period", "values"})->Unit(benchmark::kMillisecond);
}

BENCHMARK(FunctionRun)->Apply(Args);

}  // namespace
