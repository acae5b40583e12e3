// Path chart repaints over 10^4 paths. A repaint with nothing changed fits no path, also when
// the legend has drawn its glyphs in between (they are fitted into a copy); a repaint after an
// axis change fits every path again, shown for comparison.
//
// Target: BM_PathRepaintUnchanged and BM_PathRepaintAfterGlyphs cost the drawing alone, well
// below BM_PathRepaintRefit.
#include <benchmark/benchmark.h>

#include <memory>
#include <string>

#include "Comps/Chart/charts/PXPathChart.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Platform/Vcl/Graphics.h"

namespace {

using namespace px;

constexpr Integer Paths = 10000;
// The closed outline of a diagonal cross, 29 points.
const char* const Cross =
    "M366.2,517.9 L363.4,520.8 L322.9,561.3 L319.9,564.1 L322.9,566.8 L396.7,640.8 L322.9,714.8 L319.9,717.3 "
    "L322.9,720 L363.4,760.5 L366.1,763.6 L368.9,760.5 L442.7,686.8 L516.3,760.5 L519.1,763.6 L521.9,760.5 "
    "L562.3,720 L565.1,717.3 L562.3,714.5 L488.7,640.8 L562.3,566.8 L565.1,564 L562.3,561.3 L521.9,520.8 "
    "L519.1,517.8 L516.3,520.8 L442.7,594.5 L368.9,520.8 L366.2,517.9 Z";
const TRect Plot(0, 0, 1000, 1000);

std::unique_ptr<TPXPathChart> MakePaths() {
  std::unique_ptr<TPXPathChart> C(TPXPathChart::Create(nullptr));
  C->SetBounds(0, 0, 1000, 1000);
  C->SetOptions(C->GetOptions() - TChartOptions{TChartOption::coValueLabels});
  TPXPathChartValues* V = C->GetValues();
  V->BeginUpdate();
  for (Integer I = 0; I < Paths; ++I) {
    const Single X = static_cast<Single>(I % 100) * 10, Y = static_cast<Single>(I / 100) * 10;
    V->Add(PXRect(X, Y, X + 8, Y + 8), Cross);
  }
  V->EndUpdate();
  return C;
}

// A canvas that records nothing and has no surface: the cost is the chart's own work.
std::unique_ptr<TCanvas> Canvas() { return std::unique_ptr<TCanvas>(TCanvas::Create()); }

void BM_PathRepaintUnchanged(benchmark::State& State) {
  auto C = MakePaths();
  auto Cv = Canvas();
  C->Draw(Cv.get(), Plot);
  for (auto _ : State) C->Draw(Cv.get(), Plot);
  State.SetItemsProcessed(State.iterations() * Paths);
}
BENCHMARK(BM_PathRepaintUnchanged)->Unit(benchmark::kMillisecond);

void BM_PathRepaintAfterGlyphs(benchmark::State& State) {
  auto C = MakePaths();
  auto Cv = Canvas();
  C->Draw(Cv.get(), Plot);
  for (auto _ : State) {
    // A legend showing the first hundred values.
    for (Integer I = 0; I < 100; ++I) C->DrawGlyph(Cv.get(), C->GetValues()->GetItem(I), TRect(0, 0, 16, 16));
    C->Draw(Cv.get(), Plot);
  }
  State.SetItemsProcessed(State.iterations() * Paths);
}
BENCHMARK(BM_PathRepaintAfterGlyphs)->Unit(benchmark::kMillisecond);

// The hundred glyphs alone, to tell their cost from the repaint's.
void BM_PathGlyphs(benchmark::State& State) {
  auto C = MakePaths();
  auto Cv = Canvas();
  C->Draw(Cv.get(), Plot);
  for (auto _ : State)
    for (Integer I = 0; I < 100; ++I) C->DrawGlyph(Cv.get(), C->GetValues()->GetItem(I), TRect(0, 0, 16, 16));
}
BENCHMARK(BM_PathGlyphs)->Unit(benchmark::kMillisecond);

void BM_PathRepaintRefit(benchmark::State& State) {
  auto C = MakePaths();
  auto Cv = Canvas();
  TPXChartAxis* H = C->GetHorizontalAxis();
  Integer Step = 0;
  for (auto _ : State) {
    H->SetMaximum(1000 + (Step++ % 2));  // an axis change: every path is fitted again
    C->Draw(Cv.get(), Plot);
  }
  State.SetItemsProcessed(State.iterations() * Paths);
}
BENCHMARK(BM_PathRepaintRefit)->Unit(benchmark::kMillisecond);

}  // namespace
