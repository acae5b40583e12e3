// TCheckListBox: a list box with a check box before each item (unchecked, checked or grayed),
// items that can be disabled, and header items without a check box.
#pragma once

#include "Platform/Vcl/StdCtrls.h"

namespace px {

class TCheckListBox : public TCustomListBox {
  PX_CLASS(TCheckListBox, TCustomListBox)
 public:
  // The index accessors raise EListError for an index outside the items.
  bool GetChecked(Integer Index) const { return GetState(Index) == TCheckBoxState::cbChecked; }
  void SetChecked(Integer Index, bool Value);
  TCheckBoxState GetState(Integer Index) const;
  void SetState(Integer Index, TCheckBoxState Value);
  bool GetItemEnabled(Integer Index) const;
  void SetItemEnabled(Integer Index, bool Value);
  bool GetHeader(Integer Index) const;
  void SetHeader(Integer Index, bool Value);
  bool GetAllowGrayed() const { return FAllowGrayed; }
  void SetAllowGrayed(bool Value) { FAllowGrayed = Value; }
  // Width of the check box column: the box and a pixel on each side.
  Integer GetCheckWidth() const { return CheckSize + 2; }
  static constexpr Integer CheckSize = 13;
  static void Publish(TPublisher<TCheckListBox>& P);

  TNotifyEvent OnClickCheck;

 protected:
  explicit TCheckListBox(TComponent* AOwner) : TCustomListBox(AOwner) {}
  // A check box was toggled by the user.
  virtual void ClickCheck();
  // Moves an enabled, normal item to its next state (grayed only with AllowGrayed), then
  // ClickCheck.
  void ToggleClickCheck(Integer Index);
  // A normal item's rectangle starts after the check box column.
  void CNDrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  // Draws the check box left of Rect (header items get the header colours), then the item.
  void DrawItem(Integer Index, TRect Rect, TOwnerDrawState State) override;
  // A classic sunken check box of CheckSize, centred in R.
  virtual void DrawCheck(const TRect& R, TCheckBoxState AState, bool AEnabled);
  TOwnerDrawState ItemState(Integer Index) const override;
  void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) override;
  void KeyPress(char32_t& Key) override;

 private:
  bool FAllowGrayed = false;
};

}  // namespace px
