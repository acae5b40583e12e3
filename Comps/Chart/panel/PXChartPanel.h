// The chart panel unit: the chart-class registry and its routines, values and value
// collections, the listener interface and list, the chart list, the chart base and the panel.
#pragma once

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
