// A chart panel laid out for pixel tests: flat (no bevel, no margins), drawn without
// antialiasing, its axes on fixed ranges so that axis units map to known pixels.
#pragma once

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartPanel.h"

namespace pxtest {

// Fixes Axis to Lo..Hi, so that it no longer follows its charts. The minimum is set again after
// the maximum: a maximum below the old minimum pulls the minimum down with it.
inline void FixRange(px::TPXChartAxis* Axis, double Lo, double Hi) {
  using px::TAxisOption;
  Axis->SetOptions(Axis->GetOptions() - px::TAxisOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum});
  Axis->SetMinimum(Lo);
  Axis->SetMaximum(Hi);
  Axis->SetMinimum(Lo);
}

// A Width x Height panel at the top left of Form, with all four axes fixed to 0..100.
inline px::TPXChartPanel* MakeFlatPanel(px::TCustomForm* Form, px::Integer Width, px::Integer Height) {
  px::TPXChartPanel* Panel = px::TPXChartPanel::Create(Form);
  Panel->SetParent(Form);
  Panel->SetBounds(0, 0, Width, Height);
  Panel->SetBevelOuter(px::TBevelCut::bvNone);
  Panel->GetMargins()->SetRect(px::TRect(0, 0, 0, 0));
  Panel->GetCanvas()->SetAntialias(false);
  for (px::TPXChartAxis* A : {Panel->GetBottomAxis(), Panel->GetLeftAxis(), Panel->GetTopAxis(), Panel->GetRightAxis()})
    FixRange(A, 0, 100);
  return Panel;
}

}  // namespace pxtest
