/*
 * Keeps items in an ordered list that stays cheap when items are added at the end and dropped from
 * the front. An item stores an absolute slot number; its index is that number less FBase and
 * FHead, so a front removal shifts the other indexes without touching the other items. Items join
 * through SetCollection once constructed and leave through it when destroyed, which leads to
 * InsertItem and RemoveItem, where the notifications are sent. Update is held back while
 * FUpdateCount is above zero.
 */
#include "Platform/Rtl/Collections.h"

#include <algorithm>

namespace px {

PX_IMPLEMENT_CLASS(TCollectionItem)
PX_IMPLEMENT_CLASS(TCollection)
PX_IMPLEMENT_CLASS(TOwnedCollection)

// ---- TCollectionItem ----

void TCollectionItem::AfterConstruction() {
  inherited::AfterConstruction();
  // The constructor only remembered the collection; join it now that the item is complete.
  if (FCollection) SetCollection(FCollection);
}

void TCollectionItem::BeforeDestruction() {
  SetCollection(nullptr);
  // An override of SetCollection that did not reach the base must not leave a dangling entry.
  if (FCollection && FCollection->Holds(this)) FCollection->RemoveItem(this);
  FCollection = nullptr;
  inherited::BeforeDestruction();
}

void TCollectionItem::SetCollection(TCollection* Value) {
  bool Inside = FCollection && FCollection->Holds(this);
  // During construction FCollection is set but the item is not in the list yet, so equal pointers
  // alone do not mean there is nothing to do.
  if (Value == FCollection && Inside) return;
  // Checked before the old collection is left, so a refused item stays where it was.
  if (Value) Value->CheckItemClass(this);
  if (FCollection) {
    if (Inside) FCollection->RemoveItem(this);
    FCollection = nullptr;
  }
  if (Value) Value->InsertItem(this);
}

Integer TCollectionItem::GetIndex() const {
  if (!FCollection || !FCollection->Holds(this)) return -1;
  // For example, slot 6 with FBase 3 and FHead 1 is storage position 3 and index 2.
  return static_cast<Integer>(FSlot - FCollection->FBase - FCollection->FHead);
}

void TCollectionItem::SetIndex(Integer Value) {
  Integer Cur = GetIndex();
  if (Cur < 0 || Cur == Value) return;
  if (Value < 0 || Value >= FCollection->GetCount()) ListIndexError(Value);
  FCollection->MoveItem(Cur, Value);
  Changed(true);
}

void TCollectionItem::Changed(bool AllItems) {
  // Silent while the item is outside the list, and between BeginUpdate and EndUpdate, which then
  // reports a change of the whole collection.
  if (GetIndex() >= 0 && FCollection->FUpdateCount == 0) FCollection->Update(AllItems ? nullptr : this);
}

String TCollectionItem::GetDisplayName() { return ClassName(); }

void TCollectionItem::SetDisplayName(const String&) { Changed(false); }

TPersistent* TCollectionItem::GetOwner() { return GetIndex() >= 0 ? FCollection : nullptr; }

String TCollectionItem::GetNamePath() {
  if (GetIndex() < 0) return ClassName();
  return FCollection->GetNamePath() + "[" + std::to_string(GetIndex()) + "]";
}

// ---- TCollection ----

TCollection::TCollection(TCollectionItemClass ItemClass) : FItemClass(ItemClass) {
  if (!ItemClass || !ItemClass->InheritsFrom(TCollectionItem::StaticClass()))
    throw EInvalidOperation("A collection needs an item class derived from TCollectionItem, not " +
                            (ItemClass ? ItemClass->ClassName() : String("nil")));
}

TCollection::~TCollection() { FreeAllSilently(); }

void TCollection::BeforeDestruction() {
  // Items are freed while the whole collection still exists, with no Notify and no Update.
  FreeAllSilently();
  inherited::BeforeDestruction();
}

void TCollection::FreeAllSilently() {
  // FDestroying silences RemoveItem, and the raised count silences changes the items report
  // themselves. Deleting an item takes it out of the list, which is what ends the loop.
  FDestroying = true;
  FUpdateCount = 1;
  while (GetCount() > 0) delete FItems.back();
}

void TCollection::CheckItemClass(TCollectionItem* Item) const {
  if (!Item->InheritsFrom(FItemClass))
    throw EInvalidOperation("A " + Item->ClassName() + " cannot be an item of a collection of " +
                            FItemClass->ClassName());
}

// Whether the item sits in the storage (not yet while it is being constructed).
bool TCollection::Holds(const TCollectionItem* Item) const {
  size_t P = Item->FSlot - FBase;  // wraps to a huge value for a stale slot below FBase
  // The pointer test settles it: a slot number that happens to be in range may belong to another
  // item or to an emptied head entry.
  return P < FItems.size() && FItems[P] == Item;
}

void TCollection::FixSlots(size_t From, size_t To) {
  for (size_t P = From; P < To; ++P) FItems[P]->FSlot = FBase + P;
}

// Reached only from SetCollection, which has checked the item's class.
void TCollection::InsertItem(TCollectionItem* Item) {
  FItems.push_back(Item);
  // Slot, collection and ID are set before the hooks below run, so they can use the item's index
  // and ID.
  Item->FSlot = FBase + FItems.size() - 1;
  Item->FCollection = this;
  Item->FID = FNextID;
  // IDs wrap instead of overflowing after 2^31 insertions (a long-running rolling window).
  FNextID = static_cast<Integer>(static_cast<uint32_t>(FNextID) + 1u);
  SetItemName(Item);
  Notify(Item, TCollectionNotification::cnAdded);
  Changed();
}

void TCollection::RemoveItem(TCollectionItem* Item) {
  if (!FDestroying) Notify(Item, TCollectionNotification::cnExtracting);
  // The slot is read after Notify: a handler may have moved or removed other items.
  size_t Pos = Item->FSlot - FBase;
  // Removing the first item empties its entry and moves FHead on instead of shifting the rest.
  // Storage is cut once dead entries outnumber live ones: of 5 items, the third front removal
  // makes FHead 3 against 2 left, so three entries go and FBase rises by 3. The last entry is
  // simply popped; a removal in the middle shifts and renumbers the items behind it.
  if (Pos == FHead) {
    FItems[Pos] = nullptr;
    ++FHead;
    if (FHead == FItems.size() || FHead > FItems.size() - FHead) {
      // Drop the dead head; the live items keep their slot numbers.
      FItems.erase(FItems.begin(), FItems.begin() + static_cast<std::ptrdiff_t>(FHead));
      FBase += FHead;
      FHead = 0;
    }
  } else if (Pos + 1 == FItems.size()) {
    FItems.pop_back();
  } else {
    FItems.erase(FItems.begin() + static_cast<std::ptrdiff_t>(Pos));
    FixSlots(Pos, FItems.size());
  }
  Item->FCollection = nullptr;
  if (!FDestroying) Changed();
}

void TCollection::MoveItem(Integer From, Integer To) {
  ++FMoveCount;
  auto Base = FItems.begin() + static_cast<std::ptrdiff_t>(FHead);
  // Moving 1 to 3 turns A B C D E into A C D B E; moving 3 to 1 gives A D B C E. Positions outside
  // that span keep their slots, so just the span is renumbered.
  if (From < To)
    std::rotate(Base + From, Base + From + 1, Base + To + 1);
  else
    std::rotate(Base + To, Base + From, Base + From + 1);
  FixSlots(FHead + static_cast<size_t>(std::min(From, To)), FHead + static_cast<size_t>(std::max(From, To)) + 1);
}

void TCollection::ReorderItems(const std::vector<TCollectionItem*>& NewOrder) {
  size_t N = FItems.size() - FHead;
  if (NewOrder.size() != N)
    throw EListError("A new order of " + std::to_string(NewOrder.size()) + " items for a collection of " +
                     std::to_string(N));
  // Every entry must be a live item of this collection, each seen once.
  std::vector<bool> Seen(N, false);
  // The whole order is checked before the storage is touched, so a refused order changes nothing.
  for (TCollectionItem* Item : NewOrder) {
    if (!Item || !Holds(Item)) throw EListError("The new order holds an item that is not in the collection");
    size_t I = Item->FSlot - FBase - FHead;
    if (Seen[I]) throw EListError("The new order holds an item twice");
    Seen[I] = true;
  }
  ++FMoveCount;
  std::copy(NewOrder.begin(), NewOrder.end(), FItems.begin() + static_cast<std::ptrdiff_t>(FHead));
  FixSlots(FHead, FItems.size());
}

void TCollection::ExchangeItems(Integer I, Integer J) {
  if (I < 0 || I >= GetCount()) ListIndexError(I);
  if (J < 0 || J >= GetCount()) ListIndexError(J);
  ++FMoveCount;
  size_t P = FHead + static_cast<size_t>(I), Q = FHead + static_cast<size_t>(J);
  std::swap(FItems[P], FItems[Q]);
  FItems[P]->FSlot = FBase + P;
  FItems[Q]->FSlot = FBase + Q;
}

TCollectionItem* TCollection::AddItem() {
  TObject* Obj = FItemClass->CreateInstance(this);
  // A test of the class, not a dynamic_cast: collections of chart values make items by the million.
  auto* Item = Obj && Obj->InheritsFrom(TCollectionItem::StaticClass()) ? static_cast<TCollectionItem*>(Obj) : nullptr;
  if (!Item || Item->GetCollection() != this) {
    delete Obj;
    throw EInvalidOperation("The factory of " + FItemClass->ClassName() + " did not make an item of this collection");
  }
  Added(Item);
  return Item;
}

TCollectionItem* TCollection::Insert(Integer Index) {
  if (Index < 0 || Index > GetCount()) ListIndexError(Index);
  // The item is appended and announced before it is moved, so a cnAdded handler sees it at the
  // end. Index may equal the count, and SetIndex then has nothing to do.
  TCollectionItem* Item = Add();
  Item->SetIndex(Index);
  return Item;
}

void TCollection::Delete(Integer Index) {
  TCollectionItem* Item = GetItem(Index);
  // cnDeleting comes before the delete, cnExtracting during it, from RemoveItem. Clear sends just
  // the latter.
  Notify(Item, TCollectionNotification::cnDeleting);
  Deleting(Item);
  delete Item;
}

void TCollection::Clear() {
  if (GetCount() == 0) return;
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  while (GetCount() > 0) delete FItems.back();
}

void TCollection::BeginUpdate() { ++FUpdateCount; }

void TCollection::EndUpdate() {
  if (FUpdateCount <= 0) return;
  --FUpdateCount;
  if (FUpdateCount == 0) Changed();
}

void TCollection::Changed() {
  if (FUpdateCount == 0) Update(nullptr);
}

void TCollection::SetItem(Integer Index, TCollectionItem* Value) { GetItem(Index)->Assign(Value); }

TCollectionItem* TCollection::FindItemID(Integer ID) const {
  for (TCollectionItem* Item : *this)
    if (Item->FID == ID) return Item;
  return nullptr;
}

void TCollection::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TCollection*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  // Clear below would empty the source if it were this collection.
  if (Src == this) return;
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  Clear();
  // The copies are new items of this collection's own item class, with IDs given out here.
  for (Integer I = 0; I < Src->GetCount(); ++I) AddItem()->Assign(Src->GetItem(I));
}

String TCollection::GetNamePath() {
  TPersistent* Owner = GetOwner();
  if (!Owner) return ClassName();
  String OwnerPath = Owner->GetNamePath();
  if (OwnerPath.empty()) return ClassName();
  // Looks for the owner's published property that holds this collection and uses its name, as in
  // "Grid1.Columns"; without one the class name stands in.
  for (const TPropInfo* P : Owner->ClassType()->Properties())
    if (P->Kind == TTypeKind::tkClass && P->GetObj && P->GetObj(Owner) == this) return OwnerPath + "." + P->Name;
  return ClassName();
}

void TCollection::Added(TCollectionItem*) {}
void TCollection::Deleting(TCollectionItem*) {}
void TCollection::Notify(TCollectionItem*, TCollectionNotification) {}
void TCollection::Update(TCollectionItem*) {}
void TCollection::SetItemName(TCollectionItem*) {}

}  // namespace px
