// TPopupMenu: a context menu component. Controls refer to it through PopupMenu; a right click
// pops it up at the mouse. The headless platform shows no menu: Popup records where it opened
// and raises OnPopup.
#pragma once

#include "Platform/Rtl/Classes.h"

namespace px {

class TPopupMenu : public TComponent {
  PX_CLASS(TPopupMenu, TComponent)
 public:
  // Opens the menu at a screen position.
  virtual void Popup(Integer X, Integer Y);
  TPoint GetPopupPoint() const { return FPopupPoint; }
  bool GetAutoPopup() const { return FAutoPopup; }
  void SetAutoPopup(bool Value) { FAutoPopup = Value; }
  static void Publish(TPublisher<TPopupMenu>& P);

  TNotifyEvent OnPopup;

 protected:
  explicit TPopupMenu(TComponent* AOwner) : TComponent(AOwner) {}

 private:
  TPoint FPopupPoint;
  bool FAutoPopup = true;
};

}  // namespace px
