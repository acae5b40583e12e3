// Small fixtures shared by the chart panel tests: a chart type and a panel that tests can make,
// a listener that records what it hears, and the package loaded for every test.
#pragma once

#include <string>
#include <vector>

#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"

namespace pxtest {

using namespace px;

// Two-dimensional values by default; tests may change the dimension count while empty.
class TTestValues : public TPXChartValues {
  PX_CLASS(TTestValues, TPXChartValues)
 public:
  void SetDimensionCountField(Integer N) { FNumDimensions = N; }

 protected:
  TTestValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass) : TPXChartValues(AOwner, ValueClass) {
    FNumDimensions = 2;
  }
};

// A chart with TTestValues, whose group style and group the tests set directly.
class TTestChart : public TPXCustomChart {
  PX_CLASS(TTestChart, TPXCustomChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctBar; }
  void SetGroupStyleField(TPXGroupStyle S) { FGroupStyle = S; }
  void SetGroupField(Integer G) { FGroup = G; }
  void SetOptionsField(TChartOptions O) { FOptions = O; }
  TTestValues* Values() const { return static_cast<TTestValues*>(GetValues()); }
  static void Publish(TPublisher<TTestChart>& P);

 protected:
  explicit TTestChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}
  TPXChartValues* CreateChartValues() override {
    return TTestValues::Create(this, TPXChartValue::StaticClass());
  }
};

class TTestPanel : public TPXCustomChartPanel {
  PX_CLASS(TTestPanel, TPXCustomChartPanel)
 protected:
  explicit TTestPanel(TComponent* AOwner) : TPXCustomChartPanel(AOwner) {}
};

// Draws Panel on Canvas (only Areas) and gives the plot rectangle that drawing laid out; a
// drawing on another canvas than the panel's own leaves the panel's ChartRect as it was.
TRect DrawnPlot(TPXCustomChartPanel* Panel, TCanvas* Canvas, const TRect& R,
                TChartPanelAreas Areas = TChartPanelAreas::FromMask(0x0FFF));

// Records every call as one line ("ValueChanged 3" names the value's index, "-1" for nil).
class TRecorder : public IChartPanelListener {
 public:
  TRecorder() = default;
  virtual ~TRecorder() = default;
  void PanelChange() override { Log.push_back("PanelChange"); }
  void ChartAdded(TPXCustomChart*) override { Log.push_back("ChartAdded"); }
  void ChartDeleted(TPXCustomChart*) override { Log.push_back("ChartDeleted"); }
  void ChartChanged(TPXCustomChart*) override { Log.push_back("ChartChanged"); }
  void ValueChanged(TPXCustomChart*, TPXChartValue* V) override {
    Log.push_back("ValueChanged " + std::to_string(V ? V->GetIndex() : -1));
  }
  void SelectionChanged(TObject*) override { Log.push_back("SelectionChanged"); }
  void VisibleChanged(TObject*) override { Log.push_back("VisibleChanged"); }
  Integer Count(const std::string& Line) const {
    Integer N = 0;
    for (auto& L : Log) N += L == Line;
    return N;
  }
  std::vector<std::string> Log;
};

// The numbers of dimension Dim of every value, in index order.
std::vector<double> Dim(TPXChartValues* Values, Integer D = 0);

}  // namespace pxtest
