/*
 * Supplies the class registrations and helpers shared by the chart tests, and hooks the package
 * environment into the test program.
 */
#include "ChartTestSupport.h"

#include "Support/PackageEnvironment.h"

namespace pxtest {

PX_IMPLEMENT_CLASS(TTestValues)
PX_IMPLEMENT_CLASS(TTestChart)
PX_IMPLEMENT_CLASS(TTestPanel)

void TTestChart::Publish(TPublisher<TTestChart>& P) {
  P.Str("Caption", &TTestChart::GetCaption, &TTestChart::SetCaption).Default("");
  P.Object("Values", &TTestChart::GetValues);
}

std::vector<double> Dim(TPXChartValues* Values, Integer D) {
  std::vector<double> R;
  for (TPXChartValue* V : *Values) R.push_back(V->GetValue(D));
  return R;
}

TRect DrawnPlot(TPXCustomChartPanel* Panel, TCanvas* Canvas, const TRect& R, TChartPanelAreas Areas) {
  TRect Plot = Panel->GetChartRect();
  TPXChartDrawEvent Kept = Panel->OnDraw;
  // The plot rectangle is read while drawing is under way, because it may be put back afterwards;
  // Finally restores the caller's handler even if Draw throws.
  Panel->OnDraw = [&](TObject*, TCanvas*, const TRect&) { Plot = Panel->GetChartRect(); };
  auto Restore = Finally([&] { Panel->OnDraw = Kept; });
  Panel->Draw(Canvas, R, Areas);
  return Plot;
}

namespace {
const auto* const Env = AddPackageEnvironment();
}  // namespace

}  // namespace pxtest
