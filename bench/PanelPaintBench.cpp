// Paint costs of a default chart panel (gradient, header, four axes with their grids, a legend
// of three charts) on a headless form. Targets: 1920 x 1080 in at most 20 ms, 3840 x 2160 in at
// most 4x that, and a panel of 11000 x 11000 in a 320 x 240 form no dearer than a 320 x 240
// panel. "Repaint" copies the gradient rendered before; "NewGradient" renders it again every
// time (a changed colour drops the rendered one), as the first paint and every resize do.
#include <benchmark/benchmark.h>

#include <memory>

#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Vcl/Host.h"
#include "Platform/Vcl/Picture.h"

using namespace px;

namespace {

// A chart that only takes part in the legend: the panel's own parts are what is measured.
class TBenchChart : public TPXCustomChart {
  PX_CLASS(TBenchChart, TPXCustomChart)
 protected:
  explicit TBenchChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}
};
PX_IMPLEMENT_CLASS(TBenchChart)

struct TPanelForm {
  THeadlessHost Host;
  TPXChartPanel* Panel;
  TPanelForm(Integer FormW, Integer FormH, Integer PanelW, Integer PanelH, Integer Left = 0, Integer Top = 0)
      : Host(FormW, FormH) {
    InitializePackage();
    Panel = TPXChartPanel::Create(Host.Form());
    Panel->SetParent(Host.Form());
    Panel->SetBounds(Left, Top, PanelW, PanelH);
    const char* Names[] = {"North", "South", "West"};
    for (const char* Name : Names) {
      TBenchChart* C = TBenchChart::Create(Host.Form());
      C->SetCaption(Name);
      C->SetPanel(Panel);
    }
    Host.ProcessPaints();
  }
  void Paint(bool NewGradient) {
    if (NewGradient) {
      TPXChartGradient* G = Panel->GetGradient();
      G->SetEndColor(G->GetEndColor() == clWhite ? TColor(0xFEFEFE) : clWhite);
    }
    Panel->Invalidate();
    Host.ProcessPaints();
  }
};

void Run(benchmark::State& State, Integer FormW, Integer FormH, Integer PanelW, Integer PanelH, Integer Left,
         Integer Top) {
  TPanelForm F(FormW, FormH, PanelW, PanelH, Left, Top);
  const bool NewGradient = State.range(0) != 0;
  for (auto _ : State) F.Paint(NewGradient);
  State.SetLabel(NewGradient ? "NewGradient" : "Repaint");
}

void BM_FullHD(benchmark::State& S) { Run(S, 1920, 1080, 1920, 1080, 0, 0); }
void BM_4K(benchmark::State& S) { Run(S, 3840, 2160, 3840, 2160, 0, 0); }
void BM_Small(benchmark::State& S) { Run(S, 320, 240, 320, 240, 0, 0); }
// The form shows 320 x 240 pixels from the middle of the huge panel.
void BM_HugeInSmallForm(benchmark::State& S) { Run(S, 320, 240, 11000, 11000, -5340, -5380); }

}  // namespace

BENCHMARK(BM_FullHD)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_4K)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_Small)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_HugeInSmallForm)->Arg(0)->Arg(1)->Unit(benchmark::kMillisecond);

namespace {
// The default gradient alone, rendered into a bitmap of the given size.
void BM_RadialGradient(benchmark::State& State) {
  const Integer W = static_cast<Integer>(State.range(0)), H = static_cast<Integer>(State.range(1));
  std::unique_ptr<TBitmap> Bmp(TBitmap::Create());
  Bmp->SetSize(W, H);
  for (auto _ : State)
    DirectionGradient(Bmp->GetCanvas(), TRect(0, 0, W, H), {clYellow, clWhite}, TGradientDirection::gdFromCenter, 1, 1.0);
  State.SetItemsProcessed(State.iterations() * W * H);
}
}  // namespace

BENCHMARK(BM_RadialGradient)->Args({1920, 1080})->Args({320, 240})->Unit(benchmark::kMillisecond);
