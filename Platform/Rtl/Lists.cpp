#include "Platform/Rtl/Lists.h"

namespace px {

// The component through which a component list asks its items for free notification (a list is
// no component itself).
class TComponentListNexus : public TComponent {
  PX_CLASS(TComponentListNexus, TComponent)
  friend class TComponentList;

 public:
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    if (Operation == TOperation::opRemove && AComponent && FList) FList->HandleFreeNotify(AComponent);
  }

 protected:
  explicit TComponentListNexus(TComponent* AOwner) : TComponent(AOwner) {}

 private:
  TComponentList* FList = nullptr;
};

PX_IMPLEMENT_CLASS(TComponentListNexus)
PX_IMPLEMENT_CLASS(TComponentList)

TComponentList::TComponentList() : FNexus(TComponentListNexus::Create(nullptr)) { FNexus->FList = this; }

TComponentList::~TComponentList() {
  // Unlink quietly: the components are not told about the helper going away.
  for (TComponent* C : *this)
    if (C) FNexus->RemoveFreeNotification(C);
  FNexus->FList = nullptr;
  FNexus.reset();
}

void TComponentList::Notify(TComponent* Item, TListNotification Action) {
  if (Action == TListNotification::lnAdded)
    FNexus->FreeNotification(Item);
  else if (!Contains(Item))
    FNexus->RemoveFreeNotification(Item);
  TList<TComponent*>::Notify(Item, Action);
}

void TComponentList::HandleFreeNotify(TComponent* AComponent) {
  while (Contains(AComponent)) Extract(AComponent);
}

}  // namespace px
