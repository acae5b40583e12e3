// Collection bases with item-to-item free notification.
//
// TGCollectionItem lets one item watch another the way components watch each other: after
// A->FreeNotification(B) each of the two is told (Notification) when the other goes away, however
// it goes (freed by hand, deleted by its collection, cleared, or freed with the collection). The
// link is dropped from both sides before the survivor is told, so a Notification handler may add
// or remove further links, or free other items, safely.
//
// TGCollection is an owned collection that can also copy its items into another collection through
// AssignTo (Dest->Assign(this) falling back to the source).
#pragma once

#include <vector>

#include "Platform/Rtl/Collections.h"

namespace px {

class TGCollectionItem : public TCollectionItem {
  PX_CLASS(TGCollectionItem, TCollectionItem)
 public:
  // Item is going away (it has already left this item's links). The base drops any link left.
  virtual void Notification(TGCollectionItem* Item);
  // Links this item and Item: each is told when the other is freed. Nil or self does nothing.
  virtual void FreeNotification(TGCollectionItem* Item);
  // Drops the link between this item and Item, from both sides.
  virtual void RemoveFreeNotification(TGCollectionItem* Item);

 protected:
  explicit TGCollectionItem(TCollection* Collection) : TCollectionItem(Collection) {}
  // Tells every linked item, while this item is whole and still in its collection, then leaves
  // the collection.
  void BeforeDestruction() override;

 private:
  void RemoveLink(TGCollectionItem* Item);
  std::vector<TGCollectionItem*> FFreeNotifies;
};

class TGCollection : public TOwnedCollection {
  PX_CLASS(TGCollection, TOwnedCollection)
 protected:
  TGCollection(TPersistent* AOwner, TCollectionItemClass ItemClass) : TOwnedCollection(AOwner, ItemClass) {}
  // Into a collection: clears it and adds one item per item of this collection, assigned from it,
  // inside one update bracket of the destination. Other destinations raise the assign error.
  void AssignTo(TPersistent* Dest) override;
};

}  // namespace px
