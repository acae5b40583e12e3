/*
 * Keeps a check state, an enabled flag and a header flag with each list item, paints the check
 * boxes and toggles them from mouse and keyboard. The flags live in the item records of the list's
 * strings, so drawing and input read the same data. CNDrawItem moves a normal item's rectangle
 * right by the check column and DrawItem reaches back by the same width to paint the box, so the
 * two must agree. Clicks and the space key go through ToggleClickCheck, which ends in ClickCheck;
 * the setters only store and invalidate.
 */
#include "Platform/Vcl/CheckLst.h"

namespace px {

PX_IMPLEMENT_CLASS(TCheckListBox)

static TListBoxStrings* ItemsOf(const TCustomListBox* L) { return static_cast<TListBoxStrings*>(L->GetItems()); }

// False also clears a grayed item, which GetChecked already reports as not checked.
void TCheckListBox::SetChecked(Integer Index, bool Value) {
  SetState(Index, Value ? TCheckBoxState::cbChecked : TCheckBoxState::cbUnchecked);
}

TCheckBoxState TCheckListBox::GetState(Integer Index) const { return ItemsOf(this)->At(Index).State; }

void TCheckListBox::SetState(Integer Index, TCheckBoxState Value) {
  auto& Item = ItemsOf(this)->At(Index);
  if (Item.State == Value) return;
  Item.State = Value;
  InvalidateRect(ItemRect(Index));
}

bool TCheckListBox::GetItemEnabled(Integer Index) const { return ItemsOf(this)->At(Index).Enabled; }

void TCheckListBox::SetItemEnabled(Integer Index, bool Value) {
  auto& Item = ItemsOf(this)->At(Index);
  if (Item.Enabled == Value) return;
  Item.Enabled = Value;
  InvalidateRect(ItemRect(Index));
}

bool TCheckListBox::GetHeader(Integer Index) const { return ItemsOf(this)->At(Index).Header; }

// The check state is kept while the item is a header, so it shows again when the flag is cleared.
void TCheckListBox::SetHeader(Integer Index, bool Value) {
  auto& Item = ItemsOf(this)->At(Index);
  if (Item.Header == Value) return;
  Item.Header = Value;
  InvalidateRect(ItemRect(Index));
}

void TCheckListBox::Publish(TPublisher<TCheckListBox>& P) {
  P.Bool("AllowGrayed", &TCheckListBox::GetAllowGrayed, &TCheckListBox::SetAllowGrayed).Default(false);
  P.Event("OnClickCheck", &TCheckListBox::OnClickCheck);
}

void TCheckListBox::ClickCheck() {
  if (OnClickCheck) OnClickCheck(this);
}

void TCheckListBox::ToggleClickCheck(Integer Index) {
  // The range test must come first, because the accessors after it raise for an index outside the
  // items.
  if (Index < 0 || Index >= GetCount() || !GetItemEnabled(Index) || GetHeader(Index)) return;
  switch (GetState(Index)) {
    case TCheckBoxState::cbUnchecked: SetState(Index, TCheckBoxState::cbChecked); break;
    case TCheckBoxState::cbChecked:
      // With AllowGrayed the cycle is unchecked, checked, grayed, unchecked; without it a grayed
      // item can still be left, but not reached here.
      SetState(Index, FAllowGrayed ? TCheckBoxState::cbGrayed : TCheckBoxState::cbUnchecked);
      break;
    case TCheckBoxState::cbGrayed: SetState(Index, TCheckBoxState::cbUnchecked); break;
  }
  ClickCheck();
}

TOwnerDrawState TCheckListBox::ItemState(Integer Index) const {
  TOwnerDrawState S = inherited::ItemState(Index);
  if (!GetItemEnabled(Index)) S.Include(TOwnerDrawStateItem::odDisabled);
  if (GetState(Index) == TCheckBoxState::cbChecked) S.Include(TOwnerDrawStateItem::odChecked);
  if (GetState(Index) == TCheckBoxState::cbGrayed) S.Include(TOwnerDrawStateItem::odGrayed);
  return S;
}

void TCheckListBox::CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  // With a 13-pixel box the column is 15 wide, so a Left of 0 becomes 15 and DrawItem paints the
  // box in 0 to 15.
  if (Index >= 0 && Index < GetCount() && !GetHeader(Index)) Rect.Left += GetCheckWidth();
  inherited::CNDrawItem(Index, Rect, State);
}

void TCheckListBox::DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) {
  TCanvas* C = GetCanvas();
  if (Index >= 0 && Index < GetCount()) {
    bool Enable = IsEnabledInTree() && GetItemEnabled(Index);
    if (GetHeader(Index)) {
      C->GetFont()->SetColor(Enable ? clInfoText : clGrayText);
      C->GetBrush()->SetColor(clInfoBk);
    } else {
      // The check column keeps the list's colour, whatever the item's selection.
      TColor Brush = C->GetBrush()->GetColor();
      TRect Box(Rect.Left - GetCheckWidth(), Rect.Top, Rect.Left, Rect.Bottom);
      C->GetBrush()->SetColor(GetColor());
      C->FillRect(Box);
      DrawCheck(Box, GetState(Index), Enable);
      // Puts back the item's own brush colour, which the inherited drawing below is to find.
      C->GetBrush()->SetColor(Brush);
      C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
      if (!Enable) C->GetFont()->SetColor(clGrayText);
    }
  }
  inherited::DrawItem(Index, Rect, State);
}

void TCheckListBox::DrawCheck(const TRect& R, TCheckBoxState AState, bool AEnabled) {
  TCanvas* C = GetCanvas();
  // Restores pen, brush, font and antialiasing on the early return for unchecked items too.
  TCanvasStateSaver Keep(C);
  C->SetAntialias(false);
  Integer L = R.Left + (R.Width() - CheckSize) / 2, T = R.Top + (R.Height() - CheckSize) / 2;
  TRect Box = Bounds(L, T, CheckSize, CheckSize);
  // Sunken frame: shadow over dark shadow at the top and left, light over highlight below.
  auto Edge = [&](TRect& B, TColor TopLeft, TColor BottomRight) {
    C->GetPen()->SetMode(TPenMode::pmCopy);
    C->GetPen()->SetStyle(TPenStyle::psSolid);
    C->GetPen()->SetWidth(1);
    C->GetPen()->SetColor(TopLeft);
    C->Polyline({TPoint(B.Left, B.Bottom - 1), TPoint(B.Left, B.Top), TPoint(B.Right, B.Top)});
    C->GetPen()->SetColor(BottomRight);
    C->Polyline({TPoint(B.Right - 1, B.Top + 1), TPoint(B.Right - 1, B.Bottom - 1), TPoint(B.Left - 1, B.Bottom - 1)});
    // B is a reference, so each call leaves the rectangle inside its frame: 13 pixels shrink to
    // 11, then to 9 for the fill.
    B = TRect(B.Left + 1, B.Top + 1, B.Right - 1, B.Bottom - 1);
  };
  Edge(Box, clBtnShadow, clBtnHighlight);
  Edge(Box, cl3DDkShadow, cl3DLight);
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  // A disabled checked box looks the same as a grayed one: face colour with a shadow tick.
  C->GetBrush()->SetColor(AEnabled && AState != TCheckBoxState::cbGrayed ? clWindow : clBtnFace);
  C->FillRect(Box);
  if (AState == TCheckBoxState::cbUnchecked) return;
  // The tick: three strokes of a 7 x 7 mark.
  C->GetPen()->SetColor(!AEnabled || AState == TCheckBoxState::cbGrayed ? clBtnShadow : clWindowText);
  Integer X = Box.Left + 1, Y = Box.Top + 3;
  for (Integer D = 0; D < 3; ++D) {
    C->MoveTo(X, Y + 2 + D);
    C->LineTo(X + 2, Y + 4 + D);
    C->LineTo(X + 7, Y - 1 + D);
  }
}

void TCheckListBox::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  inherited::MouseDown(Button, Shift, X, Y);
  if (Button != TMouseButton::mbLeft) return;
  Integer Index = ItemAtPos(TPoint(X, Y), true);
  // Offsets up to 14 from the item's left edge hit the column; ToggleClickCheck turns away headers
  // and disabled items.
  if (Index >= 0 && X - ItemRect(Index).Left < GetCheckWidth()) ToggleClickCheck(Index);
}

void TCheckListBox::KeyPress(char32_t& Key) {
  // The key is left unchanged, so the inherited handler still receives the space.
  if (Key == U' ') ToggleClickCheck(GetItemIndex());
  inherited::KeyPress(Key);
}

}  // namespace px
