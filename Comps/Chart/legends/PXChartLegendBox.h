// TPXChartLegendBox: a panel's legend, or a chart's value legend, in a paint box anywhere on a
// form. It owns a legend without owner panel that fills the box (no frame, no shadow, one column
// of up to 200 rows) and feeds it its lines through the legend's OnGetLegendStrings.
//
// The box follows its panel and chart as a listener (TPXLegendFollower): a notification that
// concerns what it lists marks the legend stale and invalidates the box, and the legend rebuilds
// its lines when the next paint reads them.
#pragma once

#include <memory>

#include "Comps/Chart/legends/PXLegendFollower.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Platform/Vcl/ExtCtrls.h"

namespace px {

class TPXChartLegendBox : public TPaintBox, public TPXLegendFollower {
  PX_CLASS(TPXChartLegendBox, TPaintBox)
 public:
  ~TPXChartLegendBox() override;

  TPXChartLegend* GetLegend() const { return FLegend.get(); }
  // Copies Value's settings and lines into the owned legend; lines that are not fixed are
  // collected anew, since the copied ones stand for charts this box does not follow.
  void SetLegend(TPXChartLegend* Value);
  // The owned legend's stale mark.
  bool GetNeedsUpdate() const { return FLegend->GetNeedsUpdate(); }
  void SetNeedsUpdate(bool Value) { FLegend->SetNeedsUpdate(Value); }

  // Whether the box shows the panel's charts (else the values of one chart).
  bool IsShowingCharts() const;
  // The chart whose values are listed: the panel's active chart with a panel, else Chart.
  TPXCustomChart* ValueChart() const;

  // The legend's lines: from FirstIndex, up to MaxRows, the panel's visible legend charts or the
  // visible values of the value chart.
  virtual void GetLegendStrings(TObject* Sender, TStrings* Strings);

  void Notification(TComponent* AComponent, TOperation Operation) override;
  // The owned legend's creation values (MaxColumns 1, MaxRows 200, MaxWidthPct 100, RectStyle
  // lrNone, shadow hidden).
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;
  static void Publish(TPublisher<TPXChartLegendBox>& P);

 protected:
  explicit TPXChartLegendBox(TComponent* AOwner);
  void BeforeDestruction() override;
  // The legend over the client rectangle, then the paint box's own painting (OnPaint on top).
  void Paint() override;
  // The legend's OnChange.
  virtual void LegendChanged(TObject* Sender);

  TPXLegendListing Listing() override;
  bool IsStale() override { return FLegend->GetNeedsUpdate(); }
  void MarkStale() override;
  bool ValueChangeConcerns(const TPXLegendListing& L, TPXCustomChart* Chart) override;

 private:
  std::unique_ptr<TPXChartLegend> FLegend;
};

}  // namespace px
