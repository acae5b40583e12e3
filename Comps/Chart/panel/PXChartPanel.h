// The chart panel unit: the chart-class registry and its routines, values and value
// collections, the listener interface and list, the chart list, the chart base, the graphic
// parts (labels, shadow, gradient, layers, image areas, header and footer, axes, grid, legend)
// and the panel.
#pragma once

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartAxisGrid.h"
#include "Comps/Chart/panel/PXChartGradient.h"
#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartLayer.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/Chart/panel/PXLocalChartAxis.h"
