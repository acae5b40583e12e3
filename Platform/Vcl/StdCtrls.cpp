/*
 * Two classes here share the state of a list box: the strings object holds the item records with
 * their flags, while the box holds the focus index, range anchor and scroll position. Edits to the
 * strings correct the box's focus index directly, then report through Changed, and the box brings
 * its indexes back into range and repaints unless an update bracket is open. Left clicks and
 * navigation keys both end in UserSelect, which applies the selection rules, scrolls, and calls
 * Click if the selection or focus changed. Painting goes from Paint through CNDrawItem to
 * DrawItem, row by row.
 */
#include "Platform/Vcl/StdCtrls.h"

#include <algorithm>

#include "Platform/Vcl/Forms.h"

namespace px {

PX_IMPLEMENT_CLASS(TListBoxStrings)
PX_IMPLEMENT_CLASS(TCustomListBox)
PX_IMPLEMENT_CLASS(TListBox)

// ---- TListBoxStrings ----

TListBoxStrings::TItem& TListBoxStrings::At(Integer Index) {
  if (Index < 0 || Index >= GetCount()) ListIndexError(Index);
  return FItems[static_cast<size_t>(Index)];
}

const TListBoxStrings::TItem& TListBoxStrings::At(Integer Index) const {
  return const_cast<TListBoxStrings*>(this)->At(Index);
}

String TListBoxStrings::Get(Integer Index) const { return At(Index).S; }
TObject* TListBoxStrings::GetObject(Integer Index) const { return At(Index).Object; }

void TListBoxStrings::Put(Integer Index, const String& S) {
  At(Index).S = S;
  Changed();
}

void TListBoxStrings::PutObject(Integer Index, TObject* AObject) {
  At(Index).Object = AObject;
  Changed();
}

void TListBoxStrings::Insert(Integer Index, const String& S) {
  // Index may equal the count, which appends; At would reject that, so the range is checked here.
  if (Index < 0 || Index > GetCount()) ListIndexError(Index);
  FItems.insert(FItems.begin() + Index, TItem{S});
  // The selection stays on its item.
  Integer& Sel = FListBox->FItemIndex;
  // With item 2 selected, inserting at 2 moves the index to 3 and inserting at 3 leaves it. An
  // index of -1 is below any valid Index, so no selection stays none.
  if (Sel >= Index) ++Sel;
  Changed();
}

void TListBoxStrings::Delete(Integer Index) {
  // Called for its range check alone, which must come before the erase.
  At(Index);
  FItems.erase(FItems.begin() + Index);
  Integer& Sel = FListBox->FItemIndex;
  if (Sel == Index)
    Sel = -1;
  else if (Sel > Index)
    --Sel;
  Changed();
}

void TListBoxStrings::Clear() {
  FItems.clear();
  FListBox->FItemIndex = -1;
  FListBox->FTopIndex = 0;
  Changed();
}

void TListBoxStrings::Changed() {
  // While a bracket is open the box hears nothing; SetUpdateState makes up for it with one call at
  // the end.
  if (GetUpdateCount() == 0) FListBox->ItemsChanged();
}

void TListBoxStrings::SetUpdateState(bool Updating) {
  inherited::SetUpdateState(Updating);
  if (!Updating) FListBox->ItemsChanged();
}

// ---- TCustomListBox ----

TCustomListBox::TCustomListBox(TComponent* AOwner) : TCustomControl(AOwner) {
  // GetCount and everything built on it dereference FItems without a null check, so the items are
  // created first.
  FItems.reset(TListBoxStrings::Create(this));
  // UserSelect calls Click itself when the selection changes, so the general click on mouse input
  // is turned off.
  FControlStyle.Exclude(TControlStyleItem::csClickEvents);
  FControlStyle.Include(TControlStyleItem::csOpaque);
  SetBounds(0, 0, 121, 97);
  // A list box has its own colour, whatever its parent's.
  SetColor(clWindow);
  SetParentColor(false);
  SetTabStop(true);
}

// Default describes the value a new box has and does not set it, so each one has to match the
// constructor or the field initialiser, such as 16 for ItemHeight.
void TCustomListBox::Publish(TPublisher<TCustomListBox>& P) {
  using C = TCustomListBox;
  P.Color("Color", &C::GetColor, &C::SetColor).Default(clWindow).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsColorStored();
  });
  P.Bool("ExtendedSelect", &C::GetExtendedSelect, &C::SetExtendedSelect).Default(true);
  P.Object("Font", &C::GetFont).Stored([](TObject* O) { return static_cast<C*>(O)->IsFontStored(); });
  P.Int("ItemHeight", &C::GetItemHeight, &C::SetItemHeight).Default(16);
  P.Object("Items", &C::GetItems);
  P.Bool("MultiSelect", &C::GetMultiSelect, &C::SetMultiSelect).Default(false);
  P.Bool("ParentColor", &C::GetParentColor, &C::SetParentColor).Default(false);
  P.Bool("ParentFont", &C::GetParentFont, &C::SetParentFont).Default(true);
  P.Int("Cursor", &C::GetCursor, &C::SetCursor).Default(crDefault).Idents(CursorIdentMap());
  P.Enum("Style", &C::GetStyle, &C::SetStyle, ListBoxStyleInfo()).Default(TListBoxStyle::lbStandard);
  P.Bool("TabStop", &C::GetTabStop, &C::SetTabStop).Default(true);
  P.Event("OnDrawItem", &C::OnDrawItem);
}

void TCustomListBox::ItemsChanged() {
  if (FItemIndex >= GetCount()) FItemIndex = -1;
  if (FAnchor >= GetCount()) FAnchor = -1;
  // The inner max keeps the upper bound at 0 for an empty list, as std::clamp needs bounds in
  // order. With 3 items left, a top index of 7 becomes 2, whereas a focus index of 7 becomes -1.
  FTopIndex = std::clamp(FTopIndex, 0, std::max(GetCount() - 1, 0));
  Invalidate();
}

// Selecting from code neither calls Click nor scrolls, and in multiple selection it moves the
// focus without touching the items' Selected flags.
void TCustomListBox::SetItemIndex(Integer Value) {
  if (Value < 0 || Value >= GetCount()) Value = -1;
  if (Value == FItemIndex) return;
  FItemIndex = Value;
  if (Value >= 0) FAnchor = Value;
  Invalidate();
}

void TCustomListBox::SetMultiSelect(bool Value) {
  if (Value == FMultiSelect) return;
  FMultiSelect = Value;
  // Single selection lives in FItemIndex and multiple selection in these flags. Clearing them on
  // each switch keeps old flags from reappearing when multiple selection is turned on again.
  for (auto& I : FItems->FItems) I.Selected = false;
  Invalidate();
}

bool TCustomListBox::GetSelected(Integer Index) const {
  // At runs in both modes, so a bad index raises even where the flag is not used.
  const auto& Item = FItems->At(Index);
  return FMultiSelect ? Item.Selected : Index == FItemIndex;
}

void TCustomListBox::SetSelected(Integer Index, bool Value) {
  auto& Item = FItems->At(Index);
  if (FMultiSelect) {
    if (Item.Selected == Value) return;
    Item.Selected = Value;
  } else if (Value) {
    FItemIndex = Index;
  } else if (FItemIndex == Index) {
    FItemIndex = -1;
  }
  Invalidate();
}

Integer TCustomListBox::GetSelCount() const {
  if (!FMultiSelect) return FItemIndex >= 0 ? 1 : 0;
  return static_cast<Integer>(
      std::count_if(FItems->FItems.begin(), FItems->FItems.end(), [](const auto& I) { return I.Selected; }));
}

void TCustomListBox::SetItemHeight(Integer Value) {
  // VisibleRows and ItemAtPos divide by this height, so it must not reach zero.
  Value = std::max(Value, 1);
  if (Value == FItemHeight) return;
  FItemHeight = Value;
  Invalidate();
}

void TCustomListBox::SetStyle(TListBoxStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Invalidate();
}

void TCustomListBox::SetTopIndex(Integer Value) {
  Value = std::clamp(Value, 0, std::max(GetCount() - 1, 0));
  if (Value == FTopIndex) return;
  FTopIndex = Value;
  Invalidate();
}

// A partly shown last row does not count: 97 pixels at 16 per row give 6. The minimum of 1 keeps
// the page keys moving in a very low box.
Integer TCustomListBox::VisibleRows() const { return std::max(GetClientHeight() / FItemHeight, 1); }

void TCustomListBox::EnsureVisible(Integer Index) {
  // With 6 visible rows and top index 0, asking for item 8 sets the top to 3, so rows 3 to 8 show.
  if (Index < 0) return;
  if (Index < FTopIndex)
    SetTopIndex(Index);
  else if (Index >= FTopIndex + VisibleRows())
    SetTopIndex(Index - VisibleRows() + 1);
}

Integer TCustomListBox::ItemAtPos(TPoint Pos, bool Existing) const {
  // Division truncates towards zero, so a Y of -5 would land in row 0 without this test.
  Integer Row = Pos.Y >= 0 ? Pos.Y / FItemHeight : -1;
  Integer Index = FTopIndex + Row;
  bool Inside = Pos.X >= 0 && Pos.X < GetClientWidth() && Pos.Y >= 0 && Index < GetCount();
  if (Inside) return Index;
  if (Existing) return -1;
  // The result can equal the count, meaning after the last item, so it is not always a valid item
  // index.
  return std::clamp(Index, 0, GetCount());
}

TRect TCustomListBox::ItemRect(Integer Index) const {
  Integer Top = (Index - FTopIndex) * FItemHeight;
  return TRect(0, Top, GetClientWidth(), Top + FItemHeight);
}

TOwnerDrawState TCustomListBox::ItemState(Integer Index) const {
  TOwnerDrawState S;
  if (GetSelected(Index)) S.Include(TOwnerDrawStateItem::odSelected);
  // In multiple selection the focused item need not be selected, so the two states are
  // independent. This one depends on keyboard focus, which is why DoEnter and DoExit repaint.
  if (Index == FItemIndex && Focused()) S.Include(TOwnerDrawStateItem::odFocused);
  if (!IsEnabledInTree()) S.Include(TOwnerDrawStateItem::odDisabled);
  return S;
}

void TCustomListBox::Paint() {
  TCanvas* C = GetCanvas();
  C->GetBrush()->SetColor(GetColor());
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  C->FillRect(GetClientRect());
  for (Integer I = FTopIndex; I < GetCount(); ++I) {
    TRect R = ItemRect(I);
    if (R.Top >= GetClientHeight()) break;
    CNDrawItem(I, R, ItemState(I));
  }
}

void TCustomListBox::CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = GetCanvas();
  // The canvas is set up afresh for each item, because the previous one may have left selection
  // colours or an owner's settings behind.
  C->SetFont(GetFont());
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  C->GetBrush()->SetColor(GetColor());
  C->GetPen()->SetMode(TPenMode::pmCopy);
  if (State.Contains(TOwnerDrawStateItem::odSelected)) {
    C->GetBrush()->SetColor(clHighlight);
    C->GetFont()->SetColor(clHighlightText);
  }
  DrawItem(Index, Rect, State);
  if (State.Contains(TOwnerDrawStateItem::odFocused)) C->DrawFocusRect(Rect);
}

void TCustomListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // An owner-draw style without a handler falls through to the standard drawing.
  if (FStyle != TListBoxStyle::lbStandard && OnDrawItem) {
    OnDrawItem(this, Index, Rect, State);
    return;
  }
  TCanvas* C = GetCanvas();
  C->FillRect(Rect);
  if (Index < 0 || Index >= GetCount()) return;
  Rect.Left += 2;
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  C->DrawText(FItems->Get(Index), Rect, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
}

void TCustomListBox::UserSelect(Integer Index, TShiftState Shift, bool Toggle) {
  if (Index < 0 || Index >= GetCount()) return;
  std::vector<bool> Before;
  // The index alone cannot show a toggled item or a changed range, so the selection is recorded
  // here and compared at the end.
  for (Integer I = 0; I < GetCount(); ++I) Before.push_back(GetSelected(I));
  Integer OldIndex = FItemIndex;
  if (!FMultiSelect) {
    FItemIndex = Index;
  } else if (!FExtendedSelect) {
    // Toggle is true for a click and false for keys, so arrow keys move the focus here without
    // changing flags.
    if (Toggle) FItems->At(Index).Selected = !FItems->At(Index).Selected;
    FItemIndex = Index;
  } else {
    bool Ctrl = Shift.Contains(TShiftStateItem::ssCtrl), Range = Shift.Contains(TShiftStateItem::ssShift);
    if (!Ctrl)
      for (auto& I : FItems->FItems) I.Selected = false;
    // The anchor stays put during a range, so ranges pivot on it: with anchor 3, Shift-clicking 6
    // selects 3 to 6, and Shift-clicking 1 then selects 1 to 3.
    if (Range && FAnchor >= 0) {
      for (Integer I = std::min(FAnchor, Index); I <= std::max(FAnchor, Index); ++I) FItems->At(I).Selected = true;
    } else if (Ctrl && Toggle) {
      FItems->At(Index).Selected = !FItems->At(Index).Selected;
      FAnchor = Index;
    } else {
      FItems->At(Index).Selected = true;
      FAnchor = Index;
    }
    FItemIndex = Index;
  }
  if (!FMultiSelect) FAnchor = Index;
  // Scrolling happens even if the selection stays the same, so clicking a cut-off bottom row
  // brings it fully into view.
  EnsureVisible(Index);
  bool Changed = OldIndex != FItemIndex;
  for (Integer I = 0; I < GetCount() && !Changed; ++I) Changed = Before[static_cast<size_t>(I)] != GetSelected(I);
  if (!Changed) return;
  Invalidate();
  Click();
}

// A press below the last item gives -1, which UserSelect ignores, so the selection is kept.
void TCustomListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  // The list selects first (and says so with Click), then the mouse-down event follows.
  if (Button == TMouseButton::mbLeft) UserSelect(ItemAtPos(TPoint(X, Y), true), Shift, true);
  inherited::MouseDown(Button, Shift, X, Y);
}

void TCustomListBox::KeyDown(Word& Key, TShiftState Shift) {
  // Key is passed by reference and the inherited handling runs first, so a key it changes is seen
  // changed by the switch.
  inherited::KeyDown(Key, Shift);
  Integer Target = -2;
  Integer Cur = std::max(FItemIndex, 0);
  switch (Key) {
    case VK_UP: Target = FItemIndex < 0 ? 0 : Cur - 1; break;
    case VK_DOWN: Target = FItemIndex < 0 ? 0 : Cur + 1; break;
    case VK_HOME: Target = 0; break;
    case VK_END: Target = GetCount() - 1; break;
    case VK_PRIOR: Target = Cur - VisibleRows(); break;
    case VK_NEXT: Target = Cur + VisibleRows(); break;
    default: return;
  }
  if (GetCount() == 0) return;
  // Page Up from item 2 with 6 visible rows aims at -4 and is clamped to 0. Without Ctrl, an
  // extended selection is replaced by the target, or by the range up to it with Shift.
  UserSelect(std::clamp(Target, 0, GetCount() - 1), Shift - TShiftStateItem::ssCtrl, false);
}

bool TCustomListBox::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  if (inherited::DoMouseWheel(Shift, WheelDelta, MousePos)) return true;
  // A delta of 120 moves three rows towards the top. The division comes first, so a smaller delta
  // moves none.
  SetTopIndex(FTopIndex - WheelDelta / 120 * 3);
  return true;
}

void TCustomListBox::DoEnter() {
  inherited::DoEnter();
  Invalidate();
}

void TCustomListBox::DoExit() {
  inherited::DoExit();
  Invalidate();
}

}  // namespace px
