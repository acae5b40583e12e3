/*
 * Opening a popup menu stores the screen point first, so an OnPopup handler already reads the new
 * position.
 */
#include "Platform/Vcl/Menus.h"

namespace px {

PX_IMPLEMENT_CLASS(TPopupMenu)

void TPopupMenu::Popup(Integer X, Integer Y) {
  FPopupPoint = TPoint(X, Y);
  if (OnPopup) OnPopup(this);
}

void TPopupMenu::Publish(TPublisher<TPopupMenu>& P) {
  P.Bool("AutoPopup", &TPopupMenu::GetAutoPopup, &TPopupMenu::SetAutoPopup).Default(true);
  P.Event("OnPopup", &TPopupMenu::OnPopup);
}

}  // namespace px
