// The scatter chart: a point chart whose values form one closed figure, by default a smooth
// filled outline through the points in the order they were added, with the markers on top.
#pragma once

#include "Comps/Chart/charts/PXPointCharts.h"

namespace px {

class TPXScatterChart : public TPXCustomPointChart {
  PX_CLASS(TPXScatterChart, TPXCustomPointChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctScatter; }

  // The area of the whole series at once, through the points of the drawn window closed back to
  // the first: smooth for styles 3 and 4 (closed for 4), else a polygon.
  virtual void DrawArea(TCanvas* Canvas, const TRect& ARect, bool Shadow);
  using TPXCustomPointChart::DrawArea;
  // The area, then what the line chart draws of the line element, with the step styles drawn
  // straight; style and elements read as before afterwards.
  void DrawLine(TCanvas* Canvas, const TRect& ARect, bool Shadow) override;
  using TPXCustomPointChart::DrawLine;
  void CreatePreviewValues() override;

  static void Publish(TPublisher<TPXScatterChart>& P);

 protected:
  explicit TPXScatterChart(TComponent* AOwner) : TPXCustomPointChart(AOwner) {}
  // CloseLine, smooth style 3, the area element.
  void InitializeChart() override;
};

}  // namespace px
