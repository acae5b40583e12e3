// The standard chart unit: the values with X, Y, Z and an image index, the published chart
// base TPXChart and the standard chart types, each family in its own header, and the unit's
// initialisation, which registers the chart classes.
#pragma once

#include <span>

#include "Comps/Chart/charts/PXArrowCharts.h"
#include "Comps/Chart/charts/PXChart.h"
#include "Comps/Chart/charts/PXChartInChart.h"
#include "Comps/Chart/charts/PXChartXYValues.h"
#include "Comps/Chart/charts/PXGuideCharts.h"
#include "Comps/Chart/charts/PXLineCharts.h"
#include "Comps/Chart/charts/PXPathChart.h"
#include "Comps/Chart/charts/PXPieCharts.h"
#include "Comps/Chart/charts/PXPointCharts.h"
#include "Comps/Chart/charts/PXScatterChart.h"
#include "Comps/Chart/charts/PXShapeCharts.h"

namespace px {

// The unit's chart classes in the order the initialisation registers them.
std::span<const TPXCustomChartClass> PXChartsClasses();

// Registers the unit's chart classes once (the registry must exist: the chart panel unit is
// initialised first). Every further call only counts; finalisation counts back and
// unregisters nothing (the registry goes with the chart panel unit).
void InitializePXCharts();
void FinalizePXCharts();

}  // namespace px
