// Fixtures of the chart panel tests: a published panel on a headless form, drawn without
// antialiasing, a chart that fills a rectangle of axis units, and PNG copies under
// $PX_TEST_OUTPUT to look at.
#pragma once

#include <memory>
#include <string>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Vcl/Host.h"

namespace pxtest {

// Fills the rectangle (X1, Y1) - (X2, Y2) of its first two values, in axis units, with its
// colour; records the rectangle it was given.
class TFillChart : public TPXCustomChart {
  PX_CLASS(TFillChart, TPXCustomChart)
 public:
  TRect DrawnRect;
  Integer Draws = 0;
  Integer SelectionColorChanges = 0;
  void SelectionColorChanged() override { ++SelectionColorChanges; }
  void AddRect(double X1, double Y1, double X2, double Y2);

 protected:
  explicit TFillChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}
  TPXChartValues* CreateChartValues() override { return TTestValues::Create(this, TPXChartValue::StaticClass()); }
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
};

// A 400 x 300 form holding a flat 400 x 300 panel (no bevel, no margins) whose axes have a fixed
// range of 0..100.
struct TPanelHost {
  THeadlessHost Host{400, 300};
  TPXChartPanel* Panel = nullptr;
  TPanelHost();
  TPXChartAxis* Bottom() const;
  TPXChartAxis* Left() const;
  TColor Pixel(Integer X, Integer Y) { return Host.Pixel(X, Y) & 0x00FFFFFF; }
  // Paints what is pending and writes Name.png under $PX_TEST_OUTPUT.
  void Save(const std::string& Name);
};

}  // namespace pxtest
