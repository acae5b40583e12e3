// TPXLocalChartAxis: the axis of a chart that is not placed on a panel. It is a full axis without
// a panel; its conversions map into the chart control's own client rectangle, so a chart that
// paints itself draws in its own coordinates. Each chart makes two (bottom and left, invisible).
#pragma once

#include "Comps/Chart/panel/PXChartAxis.h"

namespace px {

class TPXLocalChartAxis : public TPXChartAxis {
  PX_CLASS(TPXLocalChartAxis, TPXChartAxis)
 public:
  TPXCustomChart* GetChart() const { return FChart; }
  // The chart's client rectangle (0, 0, width, height); without a chart (0, 0, 100, 100).
  TRect GetChartRect() const override;

 protected:
  // Title and tick labels follow the chart's font.
  explicit TPXLocalChartAxis(TPXCustomChart* AChart = nullptr) : FChart(AChart) {}
  void AfterConstruction() override;

 private:
  TPXCustomChart* FChart = nullptr;
};

}  // namespace px
