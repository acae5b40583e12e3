#include "Comps/Common/PXCollection.h"

#include <algorithm>

namespace px {

PX_IMPLEMENT_CLASS(TGCollectionItem)
PX_IMPLEMENT_CLASS(TGCollection)

// ---- TGCollectionItem ----

void TGCollectionItem::BeforeDestruction() {
  // Each entry leaves both lists before its item is told, so the handler sees a consistent state
  // and may change the links of this item (the loop re-reads the list every round).
  while (!FFreeNotifies.empty()) {
    TGCollectionItem* Item = FFreeNotifies.back();
    FFreeNotifies.pop_back();
    Item->RemoveLink(this);
    Item->Notification(this);
  }
  inherited::BeforeDestruction();
}

void TGCollectionItem::Notification(TGCollectionItem* Item) { RemoveFreeNotification(Item); }

void TGCollectionItem::FreeNotification(TGCollectionItem* Item) {
  if (!Item || Item == this) return;
  if (std::find(FFreeNotifies.begin(), FFreeNotifies.end(), Item) != FFreeNotifies.end()) return;
  FFreeNotifies.push_back(Item);
  Item->FreeNotification(this);
}

void TGCollectionItem::RemoveFreeNotification(TGCollectionItem* Item) {
  if (!Item) return;
  RemoveLink(Item);
  Item->RemoveLink(this);
}

void TGCollectionItem::RemoveLink(TGCollectionItem* Item) {
  auto It = std::find(FFreeNotifies.begin(), FFreeNotifies.end(), Item);
  if (It != FFreeNotifies.end()) FFreeNotifies.erase(It);
}

// ---- TGCollection ----

void TGCollection::AssignTo(TPersistent* Dest) {
  auto* Target = dynamic_cast<TCollection*>(Dest);
  if (!Target) {
    inherited::AssignTo(Dest);
    return;
  }
  if (Target == this) return;
  Target->BeginUpdate();
  auto Guard = Finally([Target] { Target->EndUpdate(); });
  Target->Clear();
  for (Integer I = 0; I < GetCount(); ++I) Target->AddItem()->Assign(GetItem(I));
}

}  // namespace px
