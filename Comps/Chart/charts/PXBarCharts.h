// The bar-type chart unit: bars (stacked, stacked to 100 percent, horizontal), sparse bars at
// free X positions, high-low-average spans, candles and equaliser bars, each family in its own
// header, the high-low-average chart function, and the unit's initialisation, which registers
// the chart classes and the function.
#pragma once

#include <span>

#include "Comps/Chart/charts/PXBarChart.h"
#include "Comps/Chart/charts/PXCandleStickChart.h"
#include "Comps/Chart/charts/PXEQChart.h"
#include "Comps/Chart/charts/PXHighLowAverageChart.h"
#include "Comps/Chart/charts/PXHighLowAverageChartFunction.h"
#include "Comps/Chart/charts/PXSparseBarChart.h"

namespace px {

// The unit's chart classes in the order the initialisation registers them.
std::span<const TPXCustomChartClass> PXBarChartsClasses();

// Registers the unit's chart classes once, and the high-low-average function for form reading
// (the chart panel unit is initialised first); every further call only counts, and
// finalisation counts back without unregistering.
void InitializePXBarCharts();
void FinalizePXBarCharts();

}  // namespace px
