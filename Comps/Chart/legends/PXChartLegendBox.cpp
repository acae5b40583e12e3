/*
 * Draws an owned legend into a paint box and supplies its lines on demand. Follower notifications
 * end in MarkStale, which sets the legend's stale mark and asks for a repaint. When the legend
 * next needs its lines, its string callback runs GetLegendStrings, which collects them and records
 * the listing that later notifications are compared with. The legend's own change event only
 * repaints.
 */
#include "Comps/Chart/legends/PXChartLegendBox.h"

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartLegendBox)

namespace {
constexpr Integer BoxMaxColumns = 1;
constexpr Integer BoxMaxRows = 200;
constexpr Integer BoxMaxWidthPct = 100;
}  // namespace

TPXChartLegendBox::TPXChartLegendBox(TComponent* AOwner) : TPaintBox(AOwner), TPXLegendFollower(this) {
  FLegend.reset(TPXChartLegend::Create(nullptr));
  FLegend->SetMaxColumns(BoxMaxColumns);
  FLegend->SetMaxWidthPct(BoxMaxWidthPct);
  FLegend->GetShadow()->SetVisible(false);
  FLegend->SetRectStyle(TPXLegendRectStyle::lrNone);
  FLegend->SetMaxRows(BoxMaxRows);
  FLegend->SetResizeBounds(false);
  // The callbacks are attached after the settings, so none of the property changes above reaches
  // the box while it is being built.
  FLegend->OnGetLegendStrings = [this](TObject* Sender, TStrings* Strings) { GetLegendStrings(Sender, Strings); };
  FLegend->OnChange = [this](TObject* Sender) { LegendChanged(Sender); };
  SetBounds(GetLeft(), GetTop(), 100, 100);
  FLegend->SetNeedsUpdate(true);
}

TPXChartLegendBox::~TPXChartLegendBox() = default;

void TPXChartLegendBox::BeforeDestruction() {
  Destroying();
  // Leaving the panel and chart calls MarkStale, which uses FLegend, so it has to happen while the
  // legend exists. The callbacks are cleared next, so the legend cannot call into the box during
  // the rest of the destruction.
  StopFollowing();
  FLegend->OnGetLegendStrings = {};
  FLegend->OnChange = {};
  inherited::BeforeDestruction();
}

void TPXChartLegendBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  FollowNotification(AComponent, Operation);
  if (Operation == TOperation::opRemove) Invalidate();
}

// These answers have to equal the constructor's settings. The three numbers share constants with
// it, but RectStyle and the shadow's visibility are written out in both places and must be changed
// together.
bool TPXChartLegendBox::FindPartDefault(const String& Path, TPropDefault& Default) {
  auto Answer = [&Default](Int64 Value) {
    Default.Ord = Value;
    Default.Float = static_cast<double>(Value);
    return true;
  };
  if (Path == "Legend.MaxColumns") return Answer(BoxMaxColumns);
  if (Path == "Legend.MaxRows") return Answer(BoxMaxRows);
  if (Path == "Legend.MaxWidthPct") return Answer(BoxMaxWidthPct);
  if (Path == "Legend.RectStyle") return Answer(static_cast<Int64>(TPXLegendRectStyle::lrNone));
  if (Path == "Legend.Shadow.Visible") return Answer(0);
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartLegendBox::SetLegend(TPXChartLegend* Value) {
  FLegend->Assign(Value);
  if (!FLegend->GetFixed()) FLegend->SetNeedsUpdate(true);
  Invalidate();
}

// ---- what is listed ----

bool TPXChartLegendBox::IsShowingCharts() const {
  return GetPanel() && IsLegendShowingCharts(GetPanel(), FLegend->GetLegendStyle());
}

// A panel takes precedence even when it has no active chart: the result is then nil and Chart is
// not consulted.
TPXCustomChart* TPXChartLegendBox::ValueChart() const {
  return GetPanel() ? GetPanel()->GetCharts()->GetActiveChart() : GetChart();
}

TPXLegendListing TPXChartLegendBox::Listing() {
  if (IsShowingCharts()) return {true, nullptr};
  return {false, ValueChart()};
}

// Only a value change of the listed chart: a chart line's last value may lag until the chart
// itself reports a change.
bool TPXChartLegendBox::ValueChangeConcerns(const TPXLegendListing& L, TPXCustomChart* Chart) {
  return !L.Charts && L.Chart && static_cast<TObject*>(Chart) == L.Chart;
}

void TPXChartLegendBox::MarkStale() {
  FLegend->SetNeedsUpdate(true);
  Invalidate();
}

void TPXChartLegendBox::GetLegendStrings(TObject*, TStrings* Strings) {
  TPXLegendListing L = Listing();
  // Recorded together with the lines, so that later notifications are judged against what these
  // lines stand for.
  SetListed(L);
  TPXChartLegend* G = FLegend.get();
  Integer MaxRows = G->GetMaxRows();
  if (L.Charts) {
    TPXChartList* Charts = GetPanel()->GetCharts();
    // FirstIndex counts hidden charts too, while MaxRows counts only the lines added. Starting
    // from empty Strings with FirstIndex 2 and MaxRows 3, a hidden chart 3 gives the lines of
    // charts 2, 4 and 5.
    for (Integer I = G->GetFirstIndex(); I < Charts->GetCount() && Strings->GetCount() < MaxRows; ++I) {
      TPXCustomChart* C = Charts->GetItem(I);
      if (C->GetVisible() && C->GetOptions().Contains(TChartOption::coShowInLegend))
        Strings->AddObject(GetLegendText(C, nullptr, G->GetLegendStyle(), G->GetTextStyle()), C);
    }
  } else if (TPXCustomChart* C = ValueChart()) {
    TPXChartValues* Values = C->GetValues();
    for (Integer I = G->GetFirstIndex(); I < Values->GetCount() && Strings->GetCount() < MaxRows; ++I) {
      TPXChartValue* V = Values->GetItem(I);
      if (V->GetVisible()) Strings->AddObject(GetLegendText(C, V, G->GetLegendStyle(), G->GetTextStyle()), V);
    }
  }
}

// ---- painting ----

void TPXChartLegendBox::Paint() {
  FLegend->Draw(GetCanvas(), GetClientRect());
  inherited::Paint();
}

void TPXChartLegendBox::LegendChanged(TObject*) { Invalidate(); }

// ---- form files ----

void TPXChartLegendBox::Publish(TPublisher<TPXChartLegendBox>& P) {
  using C = TPXChartLegendBox;
  P.Object("Legend", &C::GetLegend);
  P.Component("Panel", &C::GetPanel, &C::SetPanel);
  P.Component("Chart", &C::GetChart, &C::SetChart);
}

}  // namespace px
