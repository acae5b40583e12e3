#include "Comps/Chart/legends/PXChartLegends.h"

namespace px {

void InitializePXChartLegends() {
  RegisterClasses({TPXLegendListBox::StaticClass(), TPXChartLegendBox::StaticClass()});
}

// The classes stay registered: the platform's class registration lives as long as the process.
void FinalizePXChartLegends() {}

}  // namespace px
