/*
 * Wraps a component list in chart-typed calls and, when the list has an owner, keeps a cached
 * visible count and active chart. Insertions and removals arrive through Notify, which attaches or
 * detaches the chart, refreshes the caches and then raises OnNotify. Showing or hiding a listed
 * chart reaches the caches through VisibleChanged. A list without an owner does not read the
 * caches and scans its charts on each query.
 */
#include "Comps/Chart/panel/PXChartList.h"

#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartList)

using TBaseList = TList<TComponent*>;

Integer TPXChartList::Add(TPXCustomChart* Chart) { return TBaseList::Add(Chart); }
void TPXChartList::Insert(Integer Index, TPXCustomChart* Chart) { TBaseList::Insert(Index, Chart); }
Integer TPXChartList::Remove(TPXCustomChart* Chart) { return TBaseList::Remove(Chart); }
TPXCustomChart* TPXChartList::Extract(TPXCustomChart* Chart) {
  return static_cast<TPXCustomChart*>(TBaseList::Extract(Chart));
}
Integer TPXChartList::IndexOf(TPXCustomChart* Chart) const { return TBaseList::IndexOf(Chart); }
TPXCustomChart* TPXChartList::GetItem(Integer Index) const {
  // The unchecked cast holds only while nothing but charts is put in the list through its base
  // class.
  return static_cast<TPXCustomChart*>(TBaseList::GetItem(Index));
}
void TPXChartList::SetItem(Integer Index, TPXCustomChart* Chart) { TBaseList::SetItem(Index, Chart); }

TPXCustomChart* TPXChartList::TEnumerator::operator*() const { return static_cast<TPXCustomChart*>(*FIt); }
TPXChartList::TEnumerator TPXChartList::begin() const { return TEnumerator(TBaseList::begin()); }
TPXChartList::TEnumerator TPXChartList::end() const { return TEnumerator(TBaseList::end()); }

Integer TPXChartList::AddOne(TPXCustomChart* Chart) {
  Integer I = IndexOf(Chart);
  return I >= 0 ? I : Add(Chart);
}

TPXCustomChart* TPXChartList::FindVisible() const {
  for (TPXCustomChart* C : *this)
    if (C->GetVisible()) return C;
  return nullptr;
}

TPXCustomChart* TPXChartList::GetActiveChart() const { return FOwner ? FActiveChart : FindVisible(); }

Integer TPXChartList::GetNumVisible() const {
  if (FOwner) return FNumVisible;
  Integer N = 0;
  for (TPXCustomChart* C : *this)
    if (C->GetVisible()) ++N;
  return N;
}

Integer TPXChartList::GetNumLegendVisible() const {
  Integer N = 0;
  for (TPXCustomChart* C : *this)
    if (C->GetVisible() && C->GetOptions().Contains(TChartOption::coShowInLegend)) ++N;
  return N;
}

// Each match replaces the one before, so the nearest wins. With A, B, C, D where B is of another
// group, D gets C, or A when C is hidden; A gets nil.
TPXCustomChart* TPXChartList::FindGroupPrevious(TPXCustomChart* Chart) const {
  if (!Chart) return nullptr;
  TPXCustomChart* Previous = nullptr;
  for (TPXCustomChart* C : *this) {
    if (C == Chart) break;
    if (C->GetVisible() && C->GetGroup() == Chart->GetGroup()) Previous = C;
  }
  return Previous;
}

void TPXChartList::UpdateCounts(TPXCustomChart* Chart, Integer Delta) {
  if (Chart->GetVisible()) FNumVisible += Delta;
  // Searched anew rather than adjusted, because the chart added or removed may stand before the
  // active one. The list must already show the change.
  FActiveChart = FindVisible();
}

void TPXChartList::Notify(TComponent* Item, TListNotification Action) {
  TComponentList::Notify(Item, Action);
  auto* Chart = dynamic_cast<TPXCustomChart*>(Item);
  if (!Chart) return;
  if (FOwner) {
    if (Action == TListNotification::lnAdded) {
      Chart->SetPanel(FOwner);
      UpdateCounts(Chart, +1);
    } else {
      // An extracted chart (also one freed elsewhere) leaves the panel as a deleted one does.
      Chart->SetPanel(nullptr);
      UpdateCounts(Chart, -1);
    }
  }
  if (OnNotify) OnNotify(this, Chart, Action);
}

void TPXChartList::VisibleChanged(TPXCustomChart* Chart) {
  if (!Chart || IndexOf(Chart) < 0) return;
  // Chart must already have its new state, and the call must follow a real change: hiding one of 3
  // visible charts gives 3 - 1 = 2, but a second call for it would give 1.
  FNumVisible += Chart->GetVisible() ? 1 : -1;
  FActiveChart = FindVisible();
}

}  // namespace px
