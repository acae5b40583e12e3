/*
 * Keeps a control subscribed to one panel and one chart and reduces their notifications to a
 * single stale mark. The listener callbacks hand Note a test, which it applies to the recorded
 * listing and to the one that would be built now. Once marked, the control ignores further
 * notifications until its rebuild clears the mark.
 */
#include "Comps/Chart/legends/PXLegendFollower.h"

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

void TPXLegendFollower::SetPanel(TPXCustomChartPanel* Value) {
  if (Value == FPanel) return;
  if (FPanel) {
    FPanel->GetListeners()->Remove(this);
    FSelf->RemoveFreeNotification(FPanel);
  }
  // Stored before SetChart runs, because that call can reach MarkStale, and a control that
  // rebuilds at once already reads GetPanel there.
  FPanel = Value;
  if (Value) {
    Value->GetListeners()->Add(this);
    FSelf->FreeNotification(Value);
    if (!FChart) SetChart(Value->GetCharts()->GetActiveChart());
  }
  MarkStale();
}

void TPXLegendFollower::SetChart(TPXCustomChart* Value) {
  if (Value == FChart) return;
  if (FChart) {
    FChart->GetListeners()->Remove(this);
    FSelf->RemoveFreeNotification(FChart);
  }
  FChart = Value;
  if (Value) {
    Value->GetListeners()->Add(this);
    FSelf->FreeNotification(Value);
  }
  MarkStale();
}

// Dropping a panel or chart calls the pure virtual MarkStale, so this cannot wait for this class's
// destructor, when the derived control is already gone.
void TPXLegendFollower::StopFollowing() {
  SetPanel(nullptr);
  SetChart(nullptr);
}

void TPXLegendFollower::FollowNotification(TComponent* AComponent, TOperation Operation) {
  if (Operation != TOperation::opRemove || !AComponent) return;
  // Both still own their listener lists while they tell their free notifications.
  if (AComponent == FPanel) {
    FPanel->GetListeners()->Remove(this);
    // Cleared before MarkStale, so that a control rebuilding at once no longer reads the departing
    // panel.
    FPanel = nullptr;
    MarkStale();
  }
  if (AComponent == FChart) {
    FChart->GetListeners()->Remove(this);
    FChart = nullptr;
    MarkStale();
  }
}

template <class F>
void TPXLegendFollower::Note(F Concerns) {
  if (IsStale()) return;
  TPXLegendListing Now = Listing();
  // If chart A's values were listed and chart B is now the active one to list, the listings differ
  // and the control is marked even though the notification concerns neither.
  if (Now != FListed || Concerns(FListed) || Concerns(Now)) MarkStale();
}

bool TPXLegendFollower::ConcernsObject(const TPXLegendListing& L, TObject* Sender) const {
  if (!Sender) return false;
  if (Sender == static_cast<TObject*>(FChart) || (L.Chart && Sender == L.Chart)) return true;
  if (L.Charts) return dynamic_cast<TPXCustomChart*>(Sender) != nullptr;
  // A value counts only through the chart that owns its collection; a value without a collection
  // concerns no listing.
  auto* V = dynamic_cast<TPXChartValue*>(Sender);
  TPXChartValues* Values = V ? V->GetCollection() : nullptr;
  return Values && L.Chart && static_cast<TObject*>(Values->Owner()) == L.Chart;
}

void TPXLegendFollower::PanelChange() {
  Note([](const TPXLegendListing&) { return true; });
}

void TPXLegendFollower::ChartAdded(TPXCustomChart*) {
  Note([](const TPXLegendListing&) { return true; });
}

// Always: the chart may be the one whose values are listed, and it may be on its way out.
void TPXLegendFollower::ChartDeleted(TPXCustomChart*) {
  Note([](const TPXLegendListing&) { return true; });
}

void TPXLegendFollower::ChartChanged(TPXCustomChart* Chart) {
  Note([&](const TPXLegendListing& L) {
    return Chart == FChart || L.Charts || (L.Chart && static_cast<TObject*>(Chart) == L.Chart);
  });
}

void TPXLegendFollower::ValueChanged(TPXCustomChart* Chart, TPXChartValue*) {
  Note([&](const TPXLegendListing& L) { return ValueChangeConcerns(L, Chart); });
}

void TPXLegendFollower::SelectionChanged(TObject* Sender) {
  Note([&](const TPXLegendListing& L) { return ConcernsObject(L, Sender); });
}

void TPXLegendFollower::VisibleChanged(TObject* Sender) {
  Note([&](const TPXLegendListing& L) { return ConcernsObject(L, Sender); });
}

}  // namespace px
