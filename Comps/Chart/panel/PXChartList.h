// TPXChartList: charts in drawing order. A panel's list attaches the charts added to it and
// keeps the visible count and the active (first visible) chart; an axis's list has no panel
// and only reports its changes.
#pragma once

#include <vector>

#include "Comps/Chart/panel/PXChartEvents.h"
#include "Platform/Rtl/Lists.h"

namespace px {

class TPXCustomChart;
class TPXCustomChartPanel;

class TPXChartList : public TComponentList {
  PX_CLASS(TPXChartList, TComponentList)
 public:
  // Typed forms of the list's operations.
  Integer Add(TPXCustomChart* Chart);
  void Insert(Integer Index, TPXCustomChart* Chart);
  Integer Remove(TPXCustomChart* Chart);
  TPXCustomChart* Extract(TPXCustomChart* Chart);
  Integer IndexOf(TPXCustomChart* Chart) const;
  TPXCustomChart* GetItem(Integer Index) const;
  void SetItem(Integer Index, TPXCustomChart* Chart);
  TPXCustomChart* operator[](Integer Index) const { return GetItem(Index); }
  TPXCustomChart* First() const { return GetItem(0); }
  TPXCustomChart* Last() const { return GetItem(GetCount() - 1); }

  // The chart's index; a chart already listed is not added again.
  Integer AddOne(TPXCustomChart* Chart);
  // The first visible chart, or nil.
  TPXCustomChart* FindVisible() const;
  TPXCustomChart* GetActiveChart() const;
  Integer GetNumVisible() const;
  // Charts that are visible and listed in the legend.
  Integer GetNumLegendVisible() const;
  // The last visible chart of Chart's group before Chart (the whole list when Chart is not in it).
  TPXCustomChart* FindGroupPrevious(TPXCustomChart* Chart) const;
  TPXCustomChartPanel* GetOwner() const { return FOwner; }

  // The panel calls this when a chart of the list was shown or hidden.
  virtual void VisibleChanged(TPXCustomChart* Chart);

  // Charts in list order.
  class TEnumerator {
   public:
    using TBase = std::vector<TComponent*>::const_iterator;
    explicit TEnumerator(TBase It) : FIt(It) {}
    TPXCustomChart* operator*() const;
    TEnumerator& operator++() {
      ++FIt;
      return *this;
    }
    friend bool operator==(const TEnumerator&, const TEnumerator&) = default;

   private:
    TBase FIt;
  };
  TEnumerator begin() const;
  TEnumerator end() const;

  // After every insertion and removal.
  TChartListNotifyEvent OnNotify;

 protected:
  explicit TPXChartList(TPXCustomChartPanel* AOwner = nullptr) : FOwner(AOwner) {}
  void Notify(TComponent* Item, TListNotification Action) override;

 private:
  void UpdateCounts(TPXCustomChart* Chart, Integer Delta);
  TPXCustomChartPanel* FOwner = nullptr;
  Integer FNumVisible = 0;
  TPXCustomChart* FActiveChart = nullptr;
};

}  // namespace px
