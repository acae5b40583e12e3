// TPXLegendListBox: a panel's legend as an owner-drawn check list outside the panel. One item per
// chart marked for the legend (its check box shows and sets the chart's visibility), or one item
// per value of one chart (visibility, and with EnableSelection the list selection selects values).
//
// The list follows its panel and chart as a listener (TPXLegendFollower). A notification that
// concerns what it lists marks it stale and invalidates it; every invalidation rebuilds a stale
// list at once (Invalidate), so the items never stand for a chart or value that is gone.
#pragma once

#include "Comps/Chart/legends/PXLegendFollower.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Platform/Vcl/CheckLst.h"

namespace px {

class TPXLegendListBox : public TCheckListBox, public TPXLegendFollower {
  PX_CLASS(TPXLegendListBox, TCheckListBox)
 public:
  // lgoChartGlyph draws each chart type's own glyph instead of a colour box.
  TPXLegendOptions GetOptions() const { return FOptions; }
  void SetOptions(TPXLegendOptions Value);
  // The list selection selects the listed values.
  bool GetEnableSelection() const { return FEnableSelection; }
  void SetEnableSelection(bool Value);
  TPXLegendStyle GetLegendStyle() const { return FLegendStyle; }
  void SetLegendStyle(TPXLegendStyle Value);
  TPXLegendTextStyle GetLegendTextStyle() const { return FLegendTextStyle; }
  void SetLegendTextStyle(TPXLegendTextStyle Value);
  bool GetShowCheckBoxes() const { return FShowCheckBoxes; }
  void SetShowCheckBoxes(bool Value);
  bool GetNeedsUpdate() const { return FNeedsUpdate; }

  // Whether the list shows the panel's charts (else the values of one chart).
  bool IsShowingCharts() const;
  // The chart whose values are listed: Chart, else the panel's active chart.
  TPXCustomChart* ValueChart() const;

  // Refills the items when stale: the panel's legend charts (invisible ones unchecked), or every
  // value of the value chart (checked when visible, selected when selected).
  virtual void RebuildLegend();
  // Brings a stale list up to date before the repaint.
  void Invalidate() override;

  void Notification(TComponent* AComponent, TOperation Operation) override;
  static void Publish(TPublisher<TPXLegendListBox>& P);

 protected:
  explicit TPXLegendListBox(TComponent* AOwner);
  void BeforeDestruction() override;

  // With EnableSelection on a value list, the item selection goes to the values.
  void Click() override;
  // The checked state of the item at ItemIndex goes to its chart's or value's visibility.
  void ClickCheck() override;
  // Without check boxes an item takes the width the check column would have taken.
  void CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  // Check box, background, glyph box with its contrast frame, text.
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;

  TPXLegendListing Listing() override;
  bool IsStale() override { return FNeedsUpdate; }
  void MarkStale() override;
  bool ValueChangeConcerns(const TPXLegendListing& L, TPXCustomChart* Chart) override;

 private:
  TPXLegendTextStyle FLegendTextStyle = TPXLegendTextStyle::tsCaption;
  TPXLegendStyle FLegendStyle = TPXLegendStyle::lgAuto;
  bool FNeedsUpdate = false;
  bool FEnableSelection = false;
  TPXLegendOptions FOptions;
  bool FShowCheckBoxes = true;
  bool FRebuilding = false;  // the rebuild's own item changes invalidate too
};

// The frame colour of a glyph box filled with Color: black on a light colour (a component above
// 192), else white on a selected item, else the colour itself.
TColor LegendGlyphFrameColor(TColor Color, bool Selected);

}  // namespace px
