/*
 * Fills a check list with charts or values and carries the user's checks and selections back to
 * them. An item's object is the chart or value itself, which drawing and the click handlers
 * recover by dynamic_cast. Changes made through the list return as follower notifications and can
 * trigger a rebuild, so the handlers must not rely on the items staying in place. Setters that
 * affect only the look repaint, while those that affect the item texts or their source go through
 * MarkStale.
 */
#include "Comps/Chart/legends/PXLegendListBox.h"

#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartValue.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXLegendListBox)

TPXLegendListBox::TPXLegendListBox(TComponent* AOwner) : TCheckListBox(AOwner), TPXLegendFollower(this) {
  // Publish declares this value and the style below as defaults, so a change here needs the same
  // change there.
  SetMultiSelect(true);
  SetStyle(TListBoxStyle::lbOwnerDrawFixed);
}

void TPXLegendListBox::BeforeDestruction() {
  // Sets csDestroying first. StopFollowing marks the list stale and so invalidates it, and
  // RebuildLegend returns early only because of that state.
  Destroying();
  StopFollowing();
  inherited::BeforeDestruction();
}

void TPXLegendListBox::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  FollowNotification(AComponent, Operation);
}

// ---- properties ----

void TPXLegendListBox::SetOptions(TPXLegendOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  Invalidate();
}

void TPXLegendListBox::SetEnableSelection(bool Value) {
  if (Value == FEnableSelection) return;
  FEnableSelection = Value;
  Invalidate();
}

void TPXLegendListBox::SetShowCheckBoxes(bool Value) {
  if (Value == FShowCheckBoxes) return;
  FShowCheckBoxes = Value;
  Invalidate();
}

void TPXLegendListBox::SetLegendStyle(TPXLegendStyle Value) {
  if (Value == FLegendStyle) return;
  FLegendStyle = Value;
  MarkStale();
}

void TPXLegendListBox::SetLegendTextStyle(TPXLegendTextStyle Value) {
  if (Value == FLegendTextStyle) return;
  FLegendTextStyle = Value;
  MarkStale();
}

// ---- what is listed ----

// Without a panel there are no charts to list, whatever the style.
bool TPXLegendListBox::IsShowingCharts() const {
  return GetPanel() && IsLegendShowingCharts(GetPanel(), FLegendStyle);
}

// Chart takes precedence over the panel here. As SetPanel adopts the active chart when no chart is
// set, the list then stays with that chart when the panel's active chart changes.
TPXCustomChart* TPXLegendListBox::ValueChart() const {
  if (GetChart()) return GetChart();
  return GetPanel() ? GetPanel()->GetCharts()->GetActiveChart() : nullptr;
}

TPXLegendListing TPXLegendListBox::Listing() {
  if (IsShowingCharts()) return {true, nullptr};
  return {false, ValueChart()};
}

bool TPXLegendListBox::ValueChangeConcerns(const TPXLegendListing& L, TPXCustomChart* Chart) {
  // A value list reacts to value changes of whichever chart reports them; a chart list reacts only
  // to those of the followed Chart.
  return Chart == GetChart() || !L.Charts;
}

void TPXLegendListBox::MarkStale() {
  FNeedsUpdate = true;
  Invalidate();
}

void TPXLegendListBox::Invalidate() {
  RebuildLegend();
  inherited::Invalidate();
}

void TPXLegendListBox::RebuildLegend() {
  if (!FNeedsUpdate || FRebuilding || GetComponentState().Contains(TComponentStateItem::csDestroying)) return;
  FRebuilding = true;
  Integer Kept = GetItemIndex();
  TStrings* Items = GetItems();
  Items->BeginUpdate();
  // Runs on an exception as well. The stale mark is then still set, so a later invalidation tries
  // the fill again.
  auto End = Finally([&] {
    FRebuilding = false;
    Items->EndUpdate();
  });
  Items->Clear();
  TPXLegendListing L = Listing();
  if (L.Charts) {
    for (TPXCustomChart* C : *GetPanel()->GetCharts()) {
      if (!C->GetOptions().Contains(TChartOption::coShowInLegend)) continue;
      Integer I = Items->AddObject(GetLegendText(C, nullptr, FLegendStyle, FLegendTextStyle), C);
      SetChecked(I, C->GetVisible());
    }
  } else if (TPXCustomChart* C = ValueChart()) {
    for (TPXChartValue* V : *C->GetValues()) {
      Integer I = Items->AddObject(GetLegendText(C, V, FLegendStyle, FLegendTextStyle), V);
      SetChecked(I, V->GetVisible());
      if (V->GetSelected()) SetSelected(I, true);
    }
  }
  // The listing is recorded before the mark is cleared. Until then Note drops notifications
  // because the list is stale; afterwards it compares them with this listing.
  SetListed(L);
  FNeedsUpdate = false;
  // The position is restored by number, not by item: if a chart was inserted ahead of index 3,
  // index 3 now stands for a different one.
  SetItemIndex(Kept);
}

// ---- user input ----

void TPXLegendListBox::Click() {
  inherited::Click();
  if (!FEnableSelection || IsShowingCharts()) return;
  // Stale first: the selection changes below report back, and a stale list ignores them. The
  // rebuild comes with the invalidation after the loop, so no item outlives its value.
  FNeedsUpdate = true;
  TStrings* Items = GetItems();
  // The whole list is written, not just the clicked row: with three values and only row 1
  // highlighted, values 0 and 2 are deselected.
  for (Integer I = 0; I < Items->GetCount(); ++I)
    if (auto* V = dynamic_cast<TPXChartValue*>(Items->GetObject(I))) V->SetSelected(GetSelected(I));
  Invalidate();
}

void TPXLegendListBox::ClickCheck() {
  inherited::ClickCheck();
  Integer I = GetItemIndex();
  if (I < 0 || I >= GetCount()) return;
  // The object and its check state are both read before SetVisible, since the change it reports
  // may rebuild the items and leave the index pointing elsewhere.
  TObject* O = GetItems()->GetObject(I);
  bool Checked = GetChecked(I);
  if (auto* V = dynamic_cast<TPXChartValue*>(O))
    V->SetVisible(Checked);
  else if (auto* C = dynamic_cast<TPXCustomChart*>(O))
    C->SetVisible(Checked);
}

// ---- drawing ----

TColor LegendGlyphFrameColor(TColor Color, bool Selected) {
  TColor RGB = ColorToDrawRGB(Color);
  // The limit is exclusive: red 200 alone gives a black frame, while a grey of 192, 192, 192 gives
  // white when selected and otherwise its own colour, so no frame shows.
  if (GetRValue(RGB) > 192 || GetGValue(RGB) > 192 || GetBValue(RGB) > 192) return clBlack;
  return Selected ? clWhite : Color;
}

void TPXLegendListBox::CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (GetComponentState().Contains(TComponentStateItem::csDestroying) || GetCount() == 0 || Index < 0) return;
  // Shifting left by the check width cancels the indent the inherited method adds for the check
  // column. Headers are left out because they get no such indent.
  if (!FShowCheckBoxes && Index < GetCount() && !GetHeader(Index)) Rect.Left -= GetCheckWidth();
  inherited::CNDrawItem(Index, Rect, State);
}

void TPXLegendListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  if (Index < 0 || Index >= GetCount()) return;
  TCanvas* C = GetCanvas();
  TObject* O = GetItems()->GetObject(Index);
  bool Enable = IsEnabledInTree() && GetItemEnabled(Index);
  if (GetHeader(Index)) {
    C->GetFont()->SetColor(Enable ? clInfoText : clGrayText);
    C->GetBrush()->SetColor(clInfoBk);
  } else {
    // Style services report no styles: the classic check box, and grey text when disabled.
    if (FShowCheckBoxes)
      DrawCheck(TRect(Rect.Left - GetCheckWidth(), Rect.Top, Rect.Left, Rect.Bottom), GetState(Index), Enable);
    if (!Enable) C->GetFont()->SetColor(clGrayText);
  }
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  C->FillRect(Rect);
  // The item's background colour is kept because the glyph and its frame change the brush, and the
  // text is drawn on this background afterwards.
  TColor Kept = C->GetBrush()->GetColor();

  // For a row 16 high at left 20 and top 0, the box runs from 21 to 40 across and from 1 to 15
  // down, and the text starts at 45.
  TRect G(Rect.Left + 1, Rect.Top + 1, Rect.Left + Rect.Height() + 5 - 1, Rect.Bottom - 1);
  auto* Chart = dynamic_cast<TPXCustomChart*>(O);
  auto* Value = Chart ? nullptr : dynamic_cast<TPXChartValue*>(O);
  // Stays nil for a value outside a collection; the box is then filled with the brush colour
  // already set.
  TPXCustomChart* ValueOwner = Value && Value->GetCollection() ? Value->GetCollection()->Owner() : nullptr;
  if (FOptions.Contains(TPXLegendOption::lgoChartGlyph)) {
    if (Chart)
      Chart->DrawGlyph(C, G);
    else if (ValueOwner)
      ValueOwner->DrawGlyph(C, Value, G);
    else
      C->FillRect(G);
  } else {
    if (Chart)
      C->GetBrush()->SetColor(Chart->GetColor());
    else if (ValueOwner)
      C->GetBrush()->SetColor(ValueOwner->GetColor(Value));
    C->FillRect(G);
  }
  bool Selected = State.Contains(TOwnerDrawStateItem::odSelected);
  // The contrast is judged from the brush as it stands: the fill colour of a plain box, or
  // whatever colour DrawGlyph left behind.
  C->GetBrush()->SetColor(LegendGlyphFrameColor(C->GetBrush()->GetColor(), Selected));
  C->FrameRect(G);
  C->GetBrush()->SetColor(Kept);

  String Text = GetItems()->Get(Index);
  // Centres the text: height 13 in a row of 16 starts 1 below the top. Taller text gets a negative
  // offset and loses a part at both ends.
  Integer Y = Rect.Top + (Rect.Height() - C->TextHeight(Text)) / 2;
  C->TextRect(TRect(G.Right + 5, Rect.Top, Rect.Right, Rect.Bottom), G.Right + 5, Y, Text);
}

// ---- form files ----

void TPXLegendListBox::Publish(TPublisher<TPXLegendListBox>& P) {
  using C = TPXLegendListBox;
  P.Set("Options", &C::GetOptions, &C::SetOptions, PXLegendOptionInfo()).Default(TPXLegendOptions());
  P.Bool("EnableSelection", &C::GetEnableSelection, &C::SetEnableSelection).Default(false);
  P.Enum("LegendStyle", &C::GetLegendStyle, &C::SetLegendStyle, PXLegendStyleInfo()).Default(TPXLegendStyle::lgAuto);
  P.Enum("LegendTextStyle", &C::GetLegendTextStyle, &C::SetLegendTextStyle, PXLegendTextStyleInfo())
      .Default(TPXLegendTextStyle::tsCaption);
  // When Panel is set before Chart, the panel's active chart is adopted first and then replaced by
  // the chart named here.
  P.Component("Panel", &C::GetPanel, &C::SetPanel);
  P.Component("Chart", &C::GetChart, &C::SetChart);
  P.Bool("ShowCheckBoxes", &C::GetShowCheckBoxes, &C::SetShowCheckBoxes).Default(true);
  // The creation values are the defaults that decide what a form file holds.
  P.Enum("Style", &C::GetStyle, &C::SetStyle, ListBoxStyleInfo()).Default(TListBoxStyle::lbOwnerDrawFixed);
  P.Bool("MultiSelect", &C::GetMultiSelect, &C::SetMultiSelect).Default(true);
}

}  // namespace px
