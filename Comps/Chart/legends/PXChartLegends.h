// The legend controls unit: the legend list box and the legend box, which show a panel's legend
// outside the panel, and the unit's initialisation, which registers both for form reading.
#pragma once

#include "Comps/Chart/legends/PXChartLegendBox.h"
#include "Comps/Chart/legends/PXLegendFollower.h"
#include "Comps/Chart/legends/PXLegendListBox.h"

namespace px {

// Run by the package entry (and by tests); both may be called again without harm.
void InitializePXChartLegends();
void FinalizePXChartLegends();

}  // namespace px
