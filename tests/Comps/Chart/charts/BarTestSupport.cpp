/*
 * Builds the bare 400 x 300 chart panel the bar tests draw on, and filters logs of recorded canvas
 * calls by name.
 */
#include "BarTestSupport.h"

#include "Support/FlatPanel.h"

namespace pxtest {

// Host is declared before Panel, so its form already exists when the panel is made on it.
TBarPanel::TBarPanel() : Panel(MakeFlatPanel(Host.Form(), 400, 300)) {
  for (TPXChartAxis* A : {Panel->GetBottomAxis(), Panel->GetLeftAxis(), Panel->GetTopAxis(), Panel->GetRightAxis()})
    A->SetVisible(false);
  // A visible shadow would draw each bar a second time and double the rectangle counts.
  Panel->GetChartShadow()->SetVisible(false);
  Panel->GetLegend()->SetVisible(false);
}

void TBarPanel::Range(TPXChartAxis* Axis, double Lo, double Hi) { FixRange(Axis, Lo, Hi); }

void TBarPanel::AutoRange(TPXChartAxis* Axis) {
  Axis->SetOptions(Axis->GetOptions() + TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
  Axis->UpdateAxisValues();
}

void TBarPanel::Paint() {
  Panel->Invalidate();
  Host.ProcessPaints();
}

std::vector<TRect> Rects(const std::vector<TCanvasCall>& Log, const char* Name) {
  std::vector<TRect> Result;
  // Matching calls with fewer than four arguments are skipped; the rest keep drawing order.
  for (const TCanvasCall& C : Log)
    if (C.Name == Name && C.Args.size() >= 4) Result.push_back(TRect(C.Args[0], C.Args[1], C.Args[2], C.Args[3]));
  return Result;
}

std::vector<String> Names(const std::vector<TCanvasCall>& Log) {
  std::vector<String> Result;
  for (const TCanvasCall& C : Log) Result.push_back(C.Name);
  return Result;
}

}  // namespace pxtest
