// IChartPanelListener, the way outside objects follow a panel or a chart, and the listener list
// every panel and chart owns.
#pragma once

#include <vector>

#include "Platform/Rtl/Lists.h"

namespace px {

class TObject;
class TPXCustomChart;
class TPXChartValue;
class TChartPanelListeners;

// Observer of a panel or a chart. Lists hold plain pointers and do not keep a listener alive;
// a listener leaves every list that holds it when it is destroyed, so no list ever calls a
// dead one. The seven methods keep this order.
class IChartPanelListener {
 public:
  static constexpr const char* IID = "{14B7D090-8A12-458C-9651-45F01C518BCB}";

  // A batch of changes ended.
  virtual void PanelChange() = 0;
  virtual void ChartAdded(TPXCustomChart* Chart) = 0;
  virtual void ChartDeleted(TPXCustomChart* Chart) = 0;
  // A chart changed as a whole.
  virtual void ChartChanged(TPXCustomChart* Chart) = 0;
  // A value of the chart changed; nil for a change of the whole collection.
  virtual void ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value) = 0;
  // Sender is the value.
  virtual void SelectionChanged(TObject* Sender) = 0;
  // Sender is a value or a chart.
  virtual void VisibleChanged(TObject* Sender) = 0;

  IChartPanelListener(const IChartPanelListener&) = delete;
  IChartPanelListener& operator=(const IChartPanelListener&) = delete;

 protected:
  IChartPanelListener() = default;
  // Leaves every list that still holds this listener.
  ~IChartPanelListener();

 private:
  friend class TChartPanelListeners;
  std::vector<TChartPanelListeners*> FListedIn;  // one entry per place in a list
};

// A list whose Assign replaces its items by the source's, in order.
template <class T>
class TPXAssignList : public TList<T> {
 public:
  virtual void Assign(const TPXAssignList<T>& Source) {
    if (&Source == this) return;
    this->Clear();
    for (const T& Item : Source) this->Add(Item);
  }
};

// The listeners of one panel or chart, in the order they joined. Broadcasts are dropped while
// an update bracket is open; the outermost EndUpdate sends one PanelChange.
class TChartPanelListeners : public TPXAssignList<IChartPanelListener*> {
 public:
  TChartPanelListeners() = default;
  ~TChartPanelListeners() override;

  // The listener's index; a listener already listed is not added again.
  Integer Add(IChartPanelListener* Listener);
  // Like the inherited Assign, but a listener listed twice in Source joins once.
  void Assign(const TPXAssignList<IChartPanelListener*>& Source) override;

  void BeginUpdate() { ++FUpdateCount; }
  // An EndUpdate without a matching BeginUpdate does nothing.
  void EndUpdate();
  Integer GetUpdateCount() const { return FUpdateCount; }

  // Broadcasts (PanelChange for Change). Each reaches the listeners listed when it starts, in
  // list order; a listener removed meanwhile is skipped and one added meanwhile waits for the
  // next broadcast.
  void Change();
  void ChartAdded(TPXCustomChart* Chart);
  void ChartDeleted(TPXCustomChart* Chart);
  void ChartChanged(TPXCustomChart* Chart);
  void ValueChanged(TPXCustomChart* Chart, TPXChartValue* Value);
  void SelectionChanged(TObject* Sender);
  void VisibleChanged(TObject* Sender);

 protected:
  // Keeps each listener's record of the lists that hold it.
  void Notify(IChartPanelListener* Item, TListNotification Action) override;

 private:
  template <class F>
  void Broadcast(F&& Call);
  Integer FUpdateCount = 0;
};

}  // namespace px
