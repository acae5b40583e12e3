#include "Comps/Chart/charts/PXHighLowAverageChartFunction.h"

#include <array>

#include "Comps/Chart/charts/PXCandleStickChart.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXHighLowAverageChartFunction)

namespace {

// Max, Min, Mean, Last, First of Data, which is not empty; on the stack, as one is taken per period.
std::array<Double, 5> Figures(std::span<const Double> Data) {
  Double Min = Data[0], Max = Data[0], Sum = Data[0];
  for (size_t I = 1; I < Data.size(); ++I) {
    const Double X = Data[I];
    Sum += X;
    if (Min > X)
      Min = X;
    else if (X > Max)
      Max = X;
  }
  return {Max, Min, Sum / static_cast<Double>(Data.size()), Data.back(), Data.front()};
}

}  // namespace

TPXChartValueTypeArray TPXHighLowAverageChartFunction::HighLowAverageOpenClose(std::span<const Double> Data) {
  if (Data.empty()) return {};
  const std::array<Double, 5> F = Figures(Data);
  return {F.begin(), F.end()};
}

void TPXHighLowAverageChartFunction::AddStatistic(TPXHiLoAvgChartFunctionType Statistic,
                                                  TPXHighLowAverageChartFunctionClass Class,
                                                  TPXCustomChart* SourceChart, TPXCustomChart* TargetChart,
                                                  Integer IndexLow, Integer IndexHigh, TDateTime TimeStamp,
                                                  Integer SourceDim, Integer) {
  using T = TPXHiLoAvgChartFunctionType;
  if (Statistic < T::hfHighLow || Statistic > T::hfHighLowAverageOpenClose)
    throw EArgumentOutOfRangeException("Not a high-low statistic: " + std::to_string(static_cast<int>(Statistic)));
  const TPXPeriodNumbers Period(SourceChart, IndexLow, IndexHigh, SourceDim);
  // A period without values has no span.
  if (Period.Empty()) return;
  const std::span<const Double> Data = Period.Numbers();
  const std::array<Double, 5> F = Figures(Data);  // max, min, mean, last, first
  switch (Statistic) {
    case T::hfHighLow:
      Class->AddValue(TargetChart, std::array<Double, 3>{TimeStamp, F[0], F[1]});
      break;
    case T::hfHighLowAverage:
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, F[0], F[1], F[2]});
      break;
    case T::hfHighLowMedian: {
      TDateTime Discarded = TimeStamp;
      const Double Median = TPXCustomChartFunction::Median(SourceChart, IndexLow, IndexHigh, Discarded, SourceDim);
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, F[0], F[1], Median});
      break;
    }
    case T::hfMeanStdDev: {
      Double Mean = 0, Deviation = 0;
      MeanAndStdDev(Data, Mean, Deviation);
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, Mean + Deviation, Mean - Deviation, Mean});
      break;
    }
    default:
      Class->AddValue(TargetChart, std::array<Double, 6>{TimeStamp, F[0], F[1], F[2], F[3], F[4]});
      break;
  }
}

void TPXHighLowAverageChartFunction::AddValue(TPXCustomChart* Chart, std::span<const Double> Values) {
  TPXChartValues* Target = Chart->GetValues();
  if (!Target->GetItemClass()->InheritsFrom(TPXHighLowAverageChartValue::StaticClass()))
    throw EInvalidCast("The target of a high-low-average function needs high-low-average values, not " +
                       Target->GetItemClass()->ClassName());
  const size_t N = Values.size();
  // X, Average, High, Low, and a candle's Close and Open; only the numbers given are used.
  std::array<Double, 6> V{};
  if (N >= 1) V[0] = Values[0];
  if (N >= 2) V[2] = Values[1];
  if (N >= 3) V[3] = Values[2];
  if (N >= 4)
    V[1] = Values[3];
  else if (N >= 3)
    V[1] = Values[2] + (Values[1] - Values[2]) / 2;
  const bool Candle = Target->GetItemClass()->InheritsFrom(TPXCandleStickChartValue::StaticClass());
  if (Candle) {
    if (N >= 5)
      V[4] = Values[4];
    else if (N >= 2)
      V[4] = Values[1];
    if (N >= 6)
      V[5] = Values[5];
    else if (N >= 3)
      V[5] = Values[2];
  }
  Target->Add(std::span<const Double>(V.data(), Candle ? 6 : 4));
}

void TPXHighLowAverageChartFunction::SetFunction() {
  using T = TPXHiLoAvgChartFunctionType;
  ChooseStatistic<TPXHighLowAverageChartFunction>(GetFunctionType(), T::hfHighLow, T::hfHighLowAverageOpenClose,
                                                  HighLowClass());
}

// A new function computes HighLowAverage (the chart functions' creation value 2).
void TPXHighLowAverageChartFunction::Publish(TPublisher<TPXHighLowAverageChartFunction>& P) {
  PublishChartFunction(P, PXHiLoAvgChartFunctionTypeInfo(), TPXHiLoAvgChartFunctionType::hfHighLowAverage);
}

}  // namespace px
