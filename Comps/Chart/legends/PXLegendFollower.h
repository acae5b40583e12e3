// What the two legend controls share: following a panel and a chart through their listener lists
// and free notification, and deciding which notifications concern what a control lists.
//
// A control lists either the charts of its panel or the values of one chart. It records what it
// listed when it rebuilt (TPXLegendListing) and marks itself stale when a notification concerns
// that listing or the one it would build now, or when the two differ (the active chart changed,
// the automatic style turned from charts to values). So its items or lines never outlive the
// charts and values they stand for: a freed value is reported by its collection, a chart freed on
// a panel by the panel's ChartDeleted, and the panel and chart themselves by free notification.
#pragma once

#include "Comps/Chart/panel/PXChartListeners.h"
#include "Platform/Rtl/Classes.h"

namespace px {

class TPXCustomChart;
class TPXCustomChartPanel;
class TPXChartValue;

// The source of a legend control's items: the charts of its panel, or the values of one chart.
struct TPXLegendListing {
  bool Charts = false;
  // The chart whose values are listed (nil for a chart list, or when nothing is listed). It is
  // only ever compared by address: it may be gone when a later notification arrives.
  const TObject* Chart = nullptr;
  bool operator==(const TPXLegendListing&) const = default;
};

class TPXLegendFollower : public IChartPanelListener {
 public:
  TPXCustomChartPanel* GetPanel() const { return FPanel; }
  // Leaves the old panel's listener list and free notification, joins the new panel's; a panel
  // given while no chart is set brings its active chart as Chart. Marks the control stale.
  void SetPanel(TPXCustomChartPanel* Value);
  TPXCustomChart* GetChart() const { return FChart; }
  // The same with the chart's listener list.
  void SetChart(TPXCustomChart* Value);

  void PanelChange() override;
  void ChartAdded(TPXCustomChart* Chart) override;
  void ChartDeleted(TPXCustomChart* Chart) override;
  void ChartChanged(TPXCustomChart* Chart) override;
  void ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value) override;
  void SelectionChanged(TObject* Sender) override;
  void VisibleChanged(TObject* Sender) override;

 protected:
  // Self is the control: it asks for the free notifications.
  explicit TPXLegendFollower(TComponent* Self) : FSelf(Self) {}
  ~TPXLegendFollower() = default;

  // What the control would list now.
  virtual TPXLegendListing Listing() = 0;
  virtual bool IsStale() = 0;
  // Sets the stale mark and invalidates the control.
  virtual void MarkStale() = 0;
  // Whether a value change of Chart concerns a listing.
  virtual bool ValueChangeConcerns(const TPXLegendListing& L, TPXCustomChart* Chart) = 0;

  // The control's Notification passes removals on: the panel or the chart is forgotten.
  void FollowNotification(TComponent* AComponent, TOperation Operation);
  // Leaves the panel and the chart; the control's destruction calls it first.
  void StopFollowing();
  // Recorded by the control's rebuild.
  void SetListed(const TPXLegendListing& L) { FListed = L; }

 private:
  // Marks stale (unless already stale) when Concerns holds for what was listed or what would be
  // listed now, or when those differ.
  template <class F>
  void Note(F Concerns);
  // Sender is a value of the listed chart, the listed chart itself or FChart, or (for a chart
  // list) any chart.
  bool ConcernsObject(const TPXLegendListing& L, TObject* Sender) const;

  TComponent* FSelf;
  TPXCustomChartPanel* FPanel = nullptr;
  TPXCustomChart* FChart = nullptr;
  TPXLegendListing FListed;
};

}  // namespace px
