// The high-low-average chart function: a chart function whose target is a high-low-average or
// candlestick chart. It cuts the source into periods as every chart function does and adds one
// span per period: X at the period's time stamp, High, Low and Average (for candles also Close
// and Open) from the period's numbers.
#pragma once

#include <span>

#include "Comps/Chart/charts/PXChartFunction.h"
#include "Comps/Chart/charts/PXHighLowAverageChart.h"

namespace px {

// The metaclass family of the high-low-average functions: it adds the span writer.
class TPXHighLowAverageChartFunctionMeta : public TPXChartFunctionMeta {
 public:
  using TAddValuesFn = void (*)(TPXCustomChart* Chart, std::span<const Double> Values);
  PX_METACLASS_CONSTRUCTOR(TPXHighLowAverageChartFunctionMeta, TPXChartFunctionMeta),
      FAddValues(static_cast<TAddValuesFn>(&T::AddValue)) {}
  void AddValue(TPXCustomChart* Chart, std::span<const Double> Values) const { FAddValues(Chart, Values); }

 private:
  TAddValuesFn FAddValues;
};

using TPXHighLowAverageChartFunctionClass = const TPXHighLowAverageChartFunctionMeta*;

class TPXHighLowAverageChartFunction : public TPXCustomChartFunction {
  PX_CLASS(TPXHighLowAverageChartFunction, TPXCustomChartFunction)
 public:
  using TMetaType = TPXHighLowAverageChartFunctionMeta;
  TPXHighLowAverageChartFunctionClass HighLowClass() const {
    return static_cast<TPXHighLowAverageChartFunctionClass>(ClassType());
  }

  TPXHiLoAvgChartFunctionType GetFunctionType() const {
    return static_cast<TPXHiLoAvgChartFunctionType>(TPXCustomChartFunction::GetFunctionType());
  }
  void SetFunctionType(TPXHiLoAvgChartFunctionType Value) {
    TPXCustomChartFunction::SetFunctionType(static_cast<TPXChartFunctionType>(Value));
  }
  // The target as a high-low-average chart (nil for a target of another class).
  TPXHighLowAverageChart* GetTargetChart() const {
    return dynamic_cast<TPXHighLowAverageChart*>(TPXCustomChartFunction::GetTargetChart());
  }
  void SetTargetChart(TPXHighLowAverageChart* Value) { TPXCustomChartFunction::SetTargetChart(Value); }

  // Max, Min, Mean, Last, First of Data; empty for empty Data.
  static TPXChartValueTypeArray HighLowAverageOpenClose(std::span<const Double> Data);

  // Writes one span for the period through Class's AddValue: (stamp, high, low[, average[,
  // close, open]]) as the statistic gives them. A period without values adds nothing. Raises
  // EArgumentOutOfRangeException for hfCustom and ordinals past the last statistic.
  static void AddStatistic(TPXHiLoAvgChartFunctionType Statistic, TPXHighLowAverageChartFunctionClass Class,
                           TPXCustomChart* SourceChart, TPXCustomChart* TargetChart, Integer IndexLow,
                           Integer IndexHigh, TDateTime TimeStamp, Integer SourceDim, Integer TargetDim);
  using TPXCustomChartFunction::AddStatistic;

  // Appends one value to Chart from (X, High, Low[, Average[, Close[, Open]]]): Average is the
  // middle of High and Low when it is not given; a candle's Close and Open default to High and
  // Low. A chart whose values are not high-low-average values raises EInvalidCast and gets none.
  static void AddValue(TPXCustomChart* Chart, std::span<const Double> Values);
  using TPXCustomChartFunction::AddValue;

  static void Publish(TPublisher<TPXHighLowAverageChartFunction>& P);

 protected:
  using TPXCustomChartFunction::TPXCustomChartFunction;
  // Chooses the span statistic of the function type (OnCustomFunction for hfCustom and beyond).
  void SetFunction() override;
};

}  // namespace px
