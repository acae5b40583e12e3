// List boxes: a list of strings with objects, single or multiple selection, drawn by the box or
// by its owner, item by item (CNDrawItem sets up the canvas, DrawItem draws, then the focus
// rectangle is drawn over the focused item).
#pragma once

#include <vector>

#include "Platform/Rtl/StringList.h"
#include "Platform/Vcl/Controls.h"

namespace px {

enum class TListBoxStyle { lbStandard, lbOwnerDrawFixed, lbOwnerDrawVariable, lbVirtual, lbVirtualOwnerDraw };
PX_ENUM_INFO(ListBoxStyleInfo, TListBoxStyle, lbVirtualOwnerDraw,
             "lbStandard", "lbOwnerDrawFixed", "lbOwnerDrawVariable", "lbVirtual", "lbVirtualOwnerDraw")
enum class TOwnerDrawStateItem {
  odSelected, odGrayed, odDisabled, odChecked, odFocused, odDefault, odHotLight, odInactive, odNoAccel,
  odNoFocusRect, odReserved1, odReserved2, odComboBoxEdit
};
using TOwnerDrawState = TSet<TOwnerDrawStateItem>;
enum class TCheckBoxState { cbUnchecked, cbChecked, cbGrayed };

using TDrawItemEvent = TEvent<void(TWinControl* Control, Integer Index, TRect Rect, TOwnerDrawState State)>;

class TCustomListBox;

// The items of a list box: strings and objects, and per item its selection, check state,
// enabled flag and header flag. Every change repaints the box (once per update bracket).
class TListBoxStrings : public TStrings {
  PX_CLASS(TListBoxStrings, TStrings)
  PX_NO_FACTORY
  friend class TCustomListBox;
  friend class TCheckListBox;

 public:
  String Get(Integer Index) const override;
  Integer GetCount() const override { return static_cast<Integer>(FItems.size()); }
  TObject* GetObject(Integer Index) const override;
  void Put(Integer Index, const String& S) override;
  void PutObject(Integer Index, TObject* AObject) override;
  void Insert(Integer Index, const String& S) override;
  void Delete(Integer Index) override;
  void Clear() override;

 protected:
  explicit TListBoxStrings(TCustomListBox* ListBox) : FListBox(ListBox) {}
  void SetUpdateState(bool Updating) override;

 private:
  struct TItem {
    String S;
    TObject* Object = nullptr;
    bool Selected = false;
    TCheckBoxState State = TCheckBoxState::cbUnchecked;
    bool Enabled = true;
    bool Header = false;
  };
  TItem& At(Integer Index);
  const TItem& At(Integer Index) const;
  void Changed();
  TCustomListBox* FListBox;
  std::vector<TItem> FItems;
};

class TCustomListBox : public TCustomControl {
  PX_CLASS(TCustomListBox, TCustomControl)
  friend class TListBoxStrings;

 public:
  TStrings* GetItems() const { return FItems.get(); }
  void SetItems(TStrings* Value) { FItems->Assign(Value); }
  Integer GetCount() const { return FItems->GetCount(); }
  void Clear() { FItems->Clear(); }
  // The selected item (single selection) or the focused item (multiple selection); -1 for
  // none. A value outside the items selects none, as the platform's list box does.
  Integer GetItemIndex() const { return FItemIndex; }
  void SetItemIndex(Integer Value);
  bool GetMultiSelect() const { return FMultiSelect; }
  void SetMultiSelect(bool Value);
  bool GetExtendedSelect() const { return FExtendedSelect; }
  void SetExtendedSelect(bool Value) { FExtendedSelect = Value; }
  // Raise EListError for an index outside the items.
  bool GetSelected(Integer Index) const;
  void SetSelected(Integer Index, bool Value);
  Integer GetSelCount() const;
  // At least 1.
  Integer GetItemHeight() const { return FItemHeight; }
  void SetItemHeight(Integer Value);
  TListBoxStyle GetStyle() const { return FStyle; }
  void SetStyle(TListBoxStyle Value);
  Integer GetTopIndex() const { return FTopIndex; }
  void SetTopIndex(Integer Value);
  // The item at a client point: -1 outside the items when Existing, else the nearest index.
  Integer ItemAtPos(TPoint Pos, bool Existing) const;
  TRect ItemRect(Integer Index) const;
  static void Publish(TPublisher<TCustomListBox>& P);

  TDrawItemEvent OnDrawItem;

 protected:
  explicit TCustomListBox(TComponent* AOwner);
  void Paint() override;
  // Draws one item: the canvas gets the box's font and colours (the selection colours for a
  // selected item), DrawItem draws, and the focus rectangle goes over a focused item.
  virtual void CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  // OnDrawItem for the owner-draw styles; otherwise fills Rect and writes the item's text.
  virtual void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State);
  // The state an item is drawn in.
  virtual TOwnerDrawState ItemState(Integer Index) const;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyDown(Word& Key, TShiftState Shift) override;
  bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) override;
  void DoEnter() override;
  void DoExit() override;
  // The items changed (outside an update bracket).
  virtual void ItemsChanged();

 private:
  // Moves the focus to Index as the user does, with Shift and Ctrl as in a list; calls Click
  // when the selection changed.
  void UserSelect(Integer Index, TShiftState Shift, bool Toggle);
  void EnsureVisible(Integer Index);
  Integer VisibleRows() const;

  std::unique_ptr<TListBoxStrings> FItems;
  Integer FItemIndex = -1;
  Integer FAnchor = -1;
  bool FMultiSelect = false;
  bool FExtendedSelect = true;
  Integer FItemHeight = 16;
  TListBoxStyle FStyle = TListBoxStyle::lbStandard;
  Integer FTopIndex = 0;
};

class TListBox : public TCustomListBox {
  PX_CLASS(TListBox, TCustomListBox)
 protected:
  explicit TListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
};

}  // namespace px
