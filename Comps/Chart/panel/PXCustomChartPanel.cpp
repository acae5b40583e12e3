#include "Comps/Chart/panel/PXCustomChartPanel.h"

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXCustomChart.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChartPanel)

TPXCustomChartPanel::TPXCustomChartPanel(TComponent* AOwner)
    : TCustomPanel(AOwner), FCharts(TPXChartList::Create(this)) {}

TPXCustomChartPanel::~TPXCustomChartPanel() = default;

void TPXCustomChartPanel::BeforeDestruction() {
  // Detach the charts while the list still exists; the list does not own them.
  while (FCharts->GetCount() > 0) FCharts->Delete(FCharts->GetCount() - 1);
  inherited::BeforeDestruction();
}

TColor TPXCustomChartPanel::GetChartColor() {
  if (ColorListIndex < 0 || ColorListIndex >= 10) ColorListIndex = 0;
  TColor Result = FChartColorList[static_cast<size_t>(ColorListIndex)];
  ColorListIndex = (ColorListIndex + 1) % 10;
  return Result;
}

void TPXCustomChartPanel::PXVisibleChanged(TPXCustomChart* Chart) { FCharts->VisibleChanged(Chart); }

}  // namespace px
