#include "Comps/Chart/charts/PXBarCharts.h"

#include "Comps/Chart/panel/PXChartRegistry.h"

namespace px {

namespace {

Integer InitCount = 0;

TPXCustomChartClass ChartClass(TClass C) { return static_cast<TPXCustomChartClass>(C); }

}  // namespace

std::span<const TPXCustomChartClass> PXBarChartsClasses() {
  // A fixed order, which GetChartClass relies on (the first class of a chart type code answers
  // for it).
  static const TPXCustomChartClass Classes[] = {
      ChartClass(TPXBarChart::StaticClass()),
      ChartClass(TPXEQChart::StaticClass()),
      ChartClass(TPXSparseBarChart::StaticClass()),
      ChartClass(TPXHighLowAverageChart::StaticClass()),
      ChartClass(TPXCandleStickChart::StaticClass()),
  };
  return Classes;
}

void InitializePXBarCharts() {
  if (InitCount++ > 0) return;
  try {
    for (TPXCustomChartClass C : PXBarChartsClasses()) RegisterChart(C);
    RegisterClass(TPXHighLowAverageChartFunction::StaticClass());
  } catch (...) {
    --InitCount;
    throw;
  }
}

void FinalizePXBarCharts() {
  if (InitCount > 0) --InitCount;
}

}  // namespace px
