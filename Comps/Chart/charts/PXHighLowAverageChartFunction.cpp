/*
 * Reduces the source values of a period to one span and appends it to a high-low-average or
 * candlestick chart. SetFunction chooses a statistic and hands over the function's metaclass;
 * AddStatistic computes the figures and calls AddValue through that metaclass; AddValue puts them
 * into the order of the target's dimensions. Figures and AddValue use different orders, so the
 * indexes in AddStatistic tie the two together.
 */
#include "Comps/Chart/charts/PXHighLowAverageChartFunction.h"

#include <array>

#include "Comps/Chart/charts/PXCandleStickChart.h"
#include "Platform/Rtl/Math.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXHighLowAverageChartFunction)

namespace {

// Max, Min, Mean, Last, First of the N > 0 numbers At(0)..At(N - 1); on the stack, as one is
// taken per period.
template <class TAt>
std::array<Double, 5> Figures(Integer N, TAt At) {
  // At(0) is read unconditionally, so both callers turn away empty data first. The numbers 3, 7, 5
  // give Max 7, Min 3, Mean 5, Last 5 and First 3.
  const Double First = At(0);
  Double Min = First, Max = First, Sum = First, Last = First;
  for (Integer I = 1; I < N; ++I) {
    Last = At(I);
    Sum += Last;
    // A number below Min cannot also be above Max, so one branch per number is enough.
    if (Min > Last)
      Min = Last;
    else if (Last > Max)
      Max = Last;
  }
  return {Max, Min, Sum / static_cast<Double>(N), Last, First};
}

}  // namespace

TPXChartValueTypeArray TPXHighLowAverageChartFunction::HighLowAverageOpenClose(std::span<const Double> Data) {
  if (Data.empty()) return {};
  const std::array<Double, 5> F =
      Figures(static_cast<Integer>(Data.size()), [Data](Integer I) { return Data[static_cast<size_t>(I)]; });
  return {F.begin(), F.end()};
}

void TPXHighLowAverageChartFunction::AddStatistic(TPXHiLoAvgChartFunctionType Statistic,
                                                  TPXHighLowAverageChartFunctionClass Class,
                                                  TPXCustomChart* SourceChart, TPXCustomChart* TargetChart,
                                                  Integer IndexLow, Integer IndexHigh, TDateTime TimeStamp,
                                                  Integer SourceDim, Integer) {
  using T = TPXHiLoAvgChartFunctionType;
  // The check comes before any value is read and relies on the enumeration order of the
  // statistics.
  if (Statistic < T::hfHighLow || Statistic > T::hfHighLowAverageOpenClose)
    throw EArgumentOutOfRangeException("Not a high-low statistic: " + std::to_string(static_cast<int>(Statistic)));
  const TPXPeriodValues Period(SourceChart, IndexLow, IndexHigh);
  // A period without values has no span.
  if (Period.Empty()) return;
  const Integer D = TPXPeriodValues::Dimension(SourceChart, SourceDim);
  // Max, min, mean, last, first, read once from the values.
  const std::array<Double, 5> F = Figures(Period.Count(), [&Period, D](Integer I) { return Period.Value(I, D); });
  switch (Statistic) {
    case T::hfHighLow:
      // No average is passed, so AddValue fills in the middle of the two.
      Class->AddValue(TargetChart, std::array<Double, 3>{TimeStamp, F[0], F[1]});
      break;
    case T::hfHighLowAverage:
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, F[0], F[1], F[2]});
      break;
    case T::hfHighLowMedian: {
      // Median takes a time stamp by reference and may change it. It gets a copy, so that the span
      // stays at the period's own stamp.
      TDateTime Discarded = TimeStamp;
      const Double Median = TPXCustomChartFunction::Median(SourceChart, IndexLow, IndexHigh, Discarded, SourceDim);
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, F[0], F[1], Median});
      break;
    }
    case T::hfMeanStdDev: {
      Double Mean = 0, Deviation = 0;
      MeanAndStdDev(TPXPeriodNumbers(SourceChart, IndexLow, IndexHigh, SourceDim).Numbers(), Mean, Deviation);
      // High and Low are one deviation either side of the mean, not extremes of the data: a mean
      // of 10 and a deviation of 2 give 12, 8 and 10.
      Class->AddValue(TargetChart, std::array<Double, 4>{TimeStamp, Mean + Deviation, Mean - Deviation, Mean});
      break;
    }
    default:
      // F[3] and F[4], the last and first number, arrive in AddValue as Close and Open.
      Class->AddValue(TargetChart, std::array<Double, 6>{TimeStamp, F[0], F[1], F[2], F[3], F[4]});
      break;
  }
}

void TPXHighLowAverageChartFunction::AddValue(TPXCustomChart* Chart, std::span<const Double> Values) {
  TPXChartValues* Target = Chart->GetValues();
  // Checked before anything is added, so a target of the wrong class is left unchanged.
  if (!Target->GetItemClass()->InheritsFrom(TPXHighLowAverageChartValue::StaticClass()))
    throw EInvalidCast("The target of a high-low-average function needs high-low-average values, not " +
                       Target->GetItemClass()->ClassName());
  const size_t N = Values.size();
  // X, Average, High, Low, and a candle's Close and Open; only the numbers given are used.
  std::array<Double, 6> V{};
  // The input has the average after High and Low, the stored value has it before them. The input
  // (5, 20, 10) becomes X 5, Average 15, High 20, Low 10. Numbers that are neither given nor
  // derived stay 0.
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
  // The length has to fit the item class: six numbers for a candle, four otherwise, so a Close and
  // Open given for a plain span are dropped.
  Target->Add(std::span<const Double>(V.data(), Candle ? 6 : 4));
}

void TPXHighLowAverageChartFunction::SetFunction() {
  using T = TPXHiLoAvgChartFunctionType;
  // Passing HighLowClass() rather than a fixed class lets a descendant's own AddValue receive the
  // spans.
  ChooseStatistic<TPXHighLowAverageChartFunction>(GetFunctionType(), T::hfHighLow, T::hfHighLowAverageOpenClose,
                                                  HighLowClass());
}

// A new function computes HighLowAverage (the chart functions' creation value 2).
void TPXHighLowAverageChartFunction::Publish(TPublisher<TPXHighLowAverageChartFunction>& P) {
  PublishChartFunction(P, PXHiLoAvgChartFunctionTypeInfo(), TPXHiLoAvgChartFunctionType::hfHighLowAverage);
}

}  // namespace px
