#include "Comps/Chart/panel/PXChartListeners.h"

#include <algorithm>

namespace px {

IChartPanelListener::~IChartPanelListener() {
  // Each removal reports lnDeleted, which drops one entry of FListedIn.
  while (!FListedIn.empty()) {
    TChartPanelListeners* List = FListedIn.back();
    if (List->Remove(this) < 0) FListedIn.pop_back();  // not listed after all: forget the entry
  }
}

TChartPanelListeners::~TChartPanelListeners() {
  // Freeing a list reports nothing, so drop the back references here.
  for (IChartPanelListener* L : *this) {
    auto& V = L->FListedIn;
    auto It = std::find(V.begin(), V.end(), this);
    if (It != V.end()) V.erase(It);
  }
}

void TChartPanelListeners::Notify(IChartPanelListener* Item, TListNotification Action) {
  auto& V = Item->FListedIn;
  if (Action == TListNotification::lnAdded) {
    V.push_back(this);
  } else {
    auto It = std::find(V.begin(), V.end(), this);
    if (It != V.end()) V.erase(It);
  }
  TPXAssignList<IChartPanelListener*>::Notify(Item, Action);
}

Integer TChartPanelListeners::Add(IChartPanelListener* Listener) {
  Integer I = IndexOf(Listener);
  if (I >= 0) return I;
  return TPXAssignList<IChartPanelListener*>::Add(Listener);
}

void TChartPanelListeners::Assign(const TPXAssignList<IChartPanelListener*>& Source) {
  if (&Source == this) return;
  Clear();
  for (IChartPanelListener* L : Source) Add(L);
}

void TChartPanelListeners::EndUpdate() {
  if (FUpdateCount <= 0) return;
  if (--FUpdateCount == 0) Change();
}

template <class F>
void TChartPanelListeners::Broadcast(F&& Call) {
  if (FUpdateCount > 0) return;
  // A listener may add or remove listeners (itself included) while it is called: walk a copy
  // and call only those still listed.
  std::vector<IChartPanelListener*> Snapshot(begin(), end());
  for (IChartPanelListener* L : Snapshot)
    if (Contains(L)) Call(L);
}

void TChartPanelListeners::Change() {
  Broadcast([](IChartPanelListener* L) { L->PanelChange(); });
}
void TChartPanelListeners::ChartAdded(TPXCustomChart* Chart) {
  Broadcast([&](IChartPanelListener* L) { L->ChartAdded(Chart); });
}
void TChartPanelListeners::ChartDeleted(TPXCustomChart* Chart) {
  Broadcast([&](IChartPanelListener* L) { L->ChartDeleted(Chart); });
}
void TChartPanelListeners::ChartChanged(TPXCustomChart* Chart) {
  Broadcast([&](IChartPanelListener* L) { L->ChartChanged(Chart); });
}
void TChartPanelListeners::ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value) {
  Broadcast([&](IChartPanelListener* L) { L->ValueChanged(Chart, Value); });
}
void TChartPanelListeners::SelectionChanged(TObject* Sender) {
  Broadcast([&](IChartPanelListener* L) { L->SelectionChanged(Sender); });
}
void TChartPanelListeners::VisibleChanged(TObject* Sender) {
  Broadcast([&](IChartPanelListener* L) { L->VisibleChanged(Sender); });
}

}  // namespace px
