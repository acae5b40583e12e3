// The local axis of a chart without a panel.
#include "Comps/Chart/panel/PXLocalChartAxis.h"

#include "Comps/Chart/panel/PXCustomChart.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXLocalChartAxis)

void TPXLocalChartAxis::AfterConstruction() {
  inherited::AfterConstruction();
  if (FChart) FollowFont(FChart->GetFont());
}

TRect TPXLocalChartAxis::GetChartRect() const {
  if (FChart) return FChart->GetClientRect();
  return inherited::GetChartRect();
}

}  // namespace px
