#include "Comps/Chart/charts/PXCharts.h"

#include "Comps/Chart/panel/PXChartRegistry.h"

namespace px {

namespace {

Integer InitCount = 0;

TPXCustomChartClass ChartClass(TClass C) { return static_cast<TPXCustomChartClass>(C); }

}  // namespace

std::span<const TPXCustomChartClass> PXChartsClasses() {
  // A fixed order, which GetChartClass relies on (the first class of a chart type code answers
  // for it). Each class has its place; the commented ones join there when they are written.
  static const TPXCustomChartClass Classes[] = {
      ChartClass(TPXChart::StaticClass()),
      ChartClass(TPXPieChart::StaticClass()),
      ChartClass(TPXPointChart::StaticClass()),
      ChartClass(TPXLineChart::StaticClass()),
      ChartClass(TPXAreaChart::StaticClass()),
      ChartClass(TPXShapeChart::StaticClass()),
      ChartClass(TPXGuideChart::StaticClass()),
      ChartClass(TPXArrowChart::StaticClass()),
      ChartClass(TPXPathChart::StaticClass()),
      ChartClass(TPXChartInChart::StaticClass()),
      ChartClass(TPXScatterChart::StaticClass()),
  };
  return Classes;
}

void InitializePXCharts() {
  if (InitCount++ > 0) return;
  try {
    for (TPXCustomChartClass C : PXChartsClasses()) RegisterChart(C);
  } catch (...) {
    --InitCount;
    throw;
  }
}

void FinalizePXCharts() {
  if (InitCount > 0) --InitCount;
}

}  // namespace px
