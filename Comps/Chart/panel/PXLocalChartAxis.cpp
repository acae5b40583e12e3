// The local axis of a chart without a panel.
#include "Comps/Chart/panel/PXLocalChartAxis.h"

#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/VclCommon/PXDeltaFont.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXLocalChartAxis)

void TPXLocalChartAxis::AfterConstruction() {
  inherited::AfterConstruction();
  TFont* Font = FChart ? FChart->GetFont() : nullptr;
  if (!Font) return;
  for (TPXCustomChartLabel* Label : {static_cast<TPXCustomChartLabel*>(GetTitle()),
                                     static_cast<TPXCustomChartLabel*>(GetLabels())}) {
    Label->SetFont(Font);
    if (auto* Delta = dynamic_cast<TPXDeltaFont*>(Label->GetFont())) Delta->SetBaseFont(Font);
  }
}

TRect TPXLocalChartAxis::GetChartRect() const {
  if (FChart) return FChart->GetClientRect();
  return inherited::GetChartRect();
}

}  // namespace px
