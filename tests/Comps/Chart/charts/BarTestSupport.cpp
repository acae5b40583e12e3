#include "BarTestSupport.h"

namespace pxtest {

TBarPanel::TBarPanel() {
  Panel = TPXChartPanel::Create(Host.Form());
  Panel->SetParent(Host.Form());
  Panel->SetBounds(0, 0, 400, 300);
  Panel->SetBevelOuter(TBevelCut::bvNone);
  Panel->GetMargins()->SetRect(TRect(0, 0, 0, 0));
  Panel->GetCanvas()->SetAntialias(false);
  for (TPXChartAxis* A : {Panel->GetBottomAxis(), Panel->GetLeftAxis(), Panel->GetTopAxis(), Panel->GetRightAxis()}) {
    Range(A, 0, 100);
    A->SetVisible(false);
  }
  Panel->GetChartShadow()->SetVisible(false);
  Panel->GetLegend()->SetVisible(false);
}

void TBarPanel::Range(TPXChartAxis* Axis, double Lo, double Hi) {
  Axis->SetOptions(Axis->GetOptions() - TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
  Axis->SetMinimum(Lo);
  Axis->SetMaximum(Hi);
  Axis->SetMinimum(Lo);
}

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
