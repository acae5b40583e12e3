// Both legend controls follow their panel and chart through a table of changes: after every
// step a control lists what a control bound the same way lists when it is made afresh, and a
// repaint of the whole form touches no freed chart or value (the sanitizers would tell).
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "LegendsTestSupport.h"

namespace pxtest {
namespace {

// How a control is bound.
struct TBinding {
  const char* Name;
  TPXLegendStyle Style;
  bool Panel;               // bound to the panel
  bool BeforeCharts;        // bound while the panel was still empty (no chart brought along)
  const char* Chart;        // bound to this chart as well (nil: none set by hand)
};

const TBinding Bindings[] = {
    {"panel, automatic", TPXLegendStyle::lgAuto, true, false, nullptr},
    {"panel, charts", TPXLegendStyle::lgCharts, true, false, nullptr},
    {"panel, values", TPXLegendStyle::lgValues, true, false, nullptr},
    {"panel, charts and last value", TPXLegendStyle::lgChartsLastValue, true, false, nullptr},
    {"empty panel, values", TPXLegendStyle::lgValues, true, true, nullptr},
    {"empty panel, automatic", TPXLegendStyle::lgAuto, true, true, nullptr},
    {"panel and chart B, values", TPXLegendStyle::lgValues, true, false, "B"},
    {"chart only", TPXLegendStyle::lgValues, false, false, "A"},
    {"chart only, charts style", TPXLegendStyle::lgCharts, false, false, "A"},
    {"chart only, charts and last value", TPXLegendStyle::lgChartsLastValue, false, false, "A"},
};

// A form with a panel of three charts A, B, C (three values each) and a control bound to it.
struct TWorld {
  TLegendForm F;
  TPXChartPanel* Panel = F.Panel;
  TLegendTestChart *A = nullptr, *B = nullptr, *C = nullptr, *D = nullptr;
  TLegendTestChart* Find(const char* Name) const {
    return dynamic_cast<TLegendTestChart*>(F.Host.Form()->FindComponent(Name));
  }
};

struct TStep {
  const char* Name;
  std::function<void(TWorld&)> Run;
};

void FreeChart(TWorld& W, const char* Name) { delete W.Find(Name); }

const std::vector<TStep>& Steps() {
  static const std::vector<TStep> S = {
      {"value added to A", [](TWorld& W) { W.Find("A")->GetValues()->Add({4, 40}, "A4"); }},
      {"chart D added", [](TWorld& W) { W.F.AddChart("D", clTeal); }},
      {"value A1 hidden", [](TWorld& W) { W.Find("A")->GetValues()->GetItem(0)->SetVisible(false); }},
      {"value A2 selected", [](TWorld& W) { W.Find("A")->GetValues()->GetItem(1)->SetSelected(true); }},
      {"value A3 deleted", [](TWorld& W) { W.Find("A")->GetValues()->Delete(2); }},
      {"value B1 freed", [](TWorld& W) { delete W.Find("B")->GetValues()->GetItem(0); }},
      {"chart C hidden", [](TWorld& W) { W.Find("C")->SetVisible(false); }},
      {"chart A hidden", [](TWorld& W) { W.Find("A")->SetVisible(false); }},
      {"chart B deleted from the panel", [](TWorld& W) { W.Panel->GetCharts()->Remove(W.Find("B")); }},
      {"value B2 freed off the panel", [](TWorld& W) { delete W.Find("B")->GetValues()->GetItem(0); }},
      {"chart D freed", [](TWorld& W) { FreeChart(W, "D"); }},
      {"chart A freed", [](TWorld& W) { FreeChart(W, "A"); }},
      {"the panel freed", [](TWorld& W) {
         delete W.Panel;
         W.Panel = nullptr;
       }},
      {"chart B freed", [](TWorld& W) { FreeChart(W, "B"); }},
      {"chart C freed", [](TWorld& W) { FreeChart(W, "C"); }},
  };
  return S;
}

// Adds the charts A, B and C; Bind attaches the control (before them for an empty panel).
void AddCharts(TWorld& W, const TBinding& B, const std::function<void()>& Bind) {
  if (B.Panel && B.BeforeCharts) Bind();
  W.A = W.F.AddChart("A", clRed);
  W.B = W.F.AddChart("B", clGreen);
  W.C = W.F.AddChart("C", clBlue);
  if (!(B.Panel && B.BeforeCharts)) Bind();
}

template <class TControl>
void BindLike(TControl* Fresh, TControl* Old) {
  Fresh->SetPanel(Old->GetPanel());
  Fresh->SetChart(Old->GetChart());
}

TEST(LegendListBoxScenario, ItemsFollowEveryChange) {
  for (const TBinding& B : Bindings) {
    SCOPED_TRACE(B.Name);
    TWorld W;
    auto* List = TPXLegendListBox::Create(W.F.Host.Form());
    List->SetParent(W.F.Host.Form());
    List->SetBounds(200, 0, 200, 300);
    List->SetLegendStyle(B.Style);
    List->SetEnableSelection(true);
    AddCharts(W, B, [&] {
      if (B.Panel) List->SetPanel(W.Panel);
      if (B.Chart) List->SetChart(W.Find(B.Chart));
    });
    std::vector<TStep> All = Steps();
    // The user picks the first item: with selection enabled on a value list the list goes
    // stale while it hands the selection to the values, and must still follow later changes.
    All.insert(All.begin() + 4, {"first item clicked", [](TWorld& W) { W.F.Host.Click(TPoint(300, 8)); }});
    for (const TStep& S : All) {
      SCOPED_TRACE(S.Name);
      S.Run(W);
      std::unique_ptr<TPXLegendListBox> Fresh(TPXLegendListBox::Create(nullptr));
      Fresh->SetLegendStyle(B.Style);
      BindLike(Fresh.get(), List);
      // The selection of a chart item is the list's own and stands for nothing.
      auto Items = ItemsOf(List);
      if (List->IsShowingCharts())
        for (auto& I : Items) I.Selected = false;
      EXPECT_EQ(Items, ItemsOf(Fresh.get()));
      W.F.PaintAll();
    }
  }
}

TEST(LegendBoxScenario, LinesFollowEveryChange) {
  for (const TBinding& B : Bindings) {
    SCOPED_TRACE(B.Name);
    TWorld W;
    auto* Box = TPXChartLegendBox::Create(W.F.Host.Form());
    Box->SetParent(W.F.Host.Form());
    Box->SetBounds(200, 0, 200, 300);
    Box->GetLegend()->SetLegendStyle(B.Style);
    AddCharts(W, B, [&] {
      if (B.Panel) Box->SetPanel(W.Panel);
      if (B.Chart) Box->SetChart(W.Find(B.Chart));
    });
    W.F.PaintAll();
    for (const TStep& S : Steps()) {
      SCOPED_TRACE(S.Name);
      S.Run(W);
      W.F.PaintAll();
      std::unique_ptr<TPXChartLegendBox> Fresh(TPXChartLegendBox::Create(nullptr));
      Fresh->GetLegend()->SetLegendStyle(B.Style);
      BindLike(Fresh.get(), Box);
      // The box's lines as the paint left them (read without a rebuild unless still stale).
      EXPECT_EQ(LinesOf(Box), LinesOf(Fresh.get()));
    }
  }
}

}  // namespace
}  // namespace pxtest
