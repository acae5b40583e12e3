// TPXCustomChartPanel: the chart panel control.
//
// Partial: this declares what the registry routines, the chart list and the charts need of a
// panel (its chart list, its chart colour list and the report that a chart was shown or
// hidden). Axes, layers, legend, painting and mouse handling are added by the panel unit.
#pragma once

#include <memory>

#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Colors.h"
#include "Platform/Vcl/ExtCtrls.h"

namespace px {

class TPXCustomChart;
class TPXChartList;

class TPXCustomChartPanel : public TCustomPanel {
  PX_CLASS(TPXCustomChartPanel, TCustomPanel)
 public:
  TPXChartList* GetCharts() const { return FCharts.get(); }
  // The next colour of the panel's chart colour list; advances the process-wide ColorListIndex.
  TColor GetChartColor();
  // A chart of the list was shown or hidden.
  virtual void PXVisibleChanged(TPXCustomChart* Chart);

  ~TPXCustomChartPanel() override;

 protected:
  explicit TPXCustomChartPanel(TComponent* AOwner);
  void BeforeDestruction() override;

  TColorList FChartColorList = DefaultColorList;

 private:
  std::unique_ptr<TPXChartList> FCharts;
};

}  // namespace px
