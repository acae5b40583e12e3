/*
 * Passes the platform's form, control, timer, image list and menu classes to RegisterClasses in
 * one call; it keeps no state, so repeated calls simply pass the same list again.
 */
#include "Platform/Vcl/VclClasses.h"

#include "Platform/Vcl/CheckLst.h"
#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/ImgList.h"
#include "Platform/Vcl/Menus.h"
#include "Platform/Vcl/StdCtrls.h"

namespace px {

void RegisterVclClasses() {
  RegisterClasses({TForm::StaticClass(), TPanel::StaticClass(), TPaintBox::StaticClass(),
                   TListBox::StaticClass(), TCheckListBox::StaticClass(), TTimer::StaticClass(),
                   TImageList::StaticClass(), TPopupMenu::StaticClass()});
}

}  // namespace px
