// TCollection and TCollectionItem: an ordered, owning list of persistent items that reports every
// insertion, removal and change to the collection, and TOwnedCollection, which knows its owner
// for streaming and name paths.
//
// Order of notifications:
//   insertion (creation, SetCollection): the item is appended and gets the next ID, then
//     SetItemName, Notify(cnAdded), Changed; Add and AddItem call Added afterwards.
//   Delete(i): Notify(cnDeleting), Deleting, then the item is freed, and its removal reports
//     Notify(cnExtracting) and Changed.
//   removal (freeing an item, SetCollection to another or nil): Notify(cnExtracting), the item
//     leaves the storage, Changed.
//   Clear: frees the items from the last, inside one update bracket (one Update at the end).
//   Freeing the collection frees its items without any Notify or Update.
//   ReorderItems and ExchangeItems (for sorting subclasses) send nothing and keep the IDs.
//
// Storage: a vector of item pointers with a dead head (FHead). Every item keeps its slot number,
// its position in the vector plus FBase, so GetIndex is `slot - base - head`. Removing the first
// item only clears its entry and advances the head; once the dead head is larger than the live
// part the vector is compacted by one memmove and FBase grows by the entries dropped, so no item
// is touched. A rolling window (append, delete at 0) thus costs O(1) amortised per step.
// Appending is a push_back; inserting, removing or moving in the middle is one memmove plus a
// fix-up of the slot numbers of the items that moved.
#pragma once

#include <cstddef>
#include <cstdint>
#include <iterator>
#include <vector>

#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/SysUtils.h"

namespace px {

enum class TCollectionNotification { cnAdded, cnExtracting, cnDeleting };
using TCollectionItemClass = TClass;  // metaclass of a TCollectionItem subclass

class TCollectionItem : public TPersistent {
  PX_CLASS(TCollectionItem, TPersistent)
 public:
  // Items are created by the form reader and by AddItem with their collection as context.
  template <class T>
  static TObject* MetaFactory(TObject* Ctx);

  TCollection* GetCollection() const { return FCollection; }
  // Moves the item: out of its collection (if any), then into Value (if any).
  virtual void SetCollection(TCollection* Value);
  // -1 when the item is in no collection.
  Integer GetIndex() const;
  // Moves the item to Value (EListError when out of range), then Changed(true).
  virtual void SetIndex(Integer Value);
  Integer GetID() const { return FID; }
  virtual String GetDisplayName();
  virtual void SetDisplayName(const String& Value);
  TPersistent* GetOwner() override;
  String GetNamePath() override;

 protected:
  // Only remembers the collection: the item joins it in AfterConstruction, once it is complete.
  explicit TCollectionItem(TCollection* Collection) : FCollection(Collection) {}
  void AfterConstruction() override;
  void BeforeDestruction() override;
  // Tells the collection (Update with this item, or nil for AllItems) unless it is updating.
  void Changed(bool AllItems);

 private:
  friend class TCollection;
  TCollection* FCollection = nullptr;
  size_t FSlot = 0;  // position in the collection's storage plus its FBase
  Integer FID = 0;
};

class TCollection : public TPersistent {
  PX_CLASS(TCollection, TPersistent)
  PX_NO_FACTORY  // a collection needs its item class
 public:

  // Creates a new item of the item class (through its factory) and calls Added.
  TCollectionItem* AddItem();
  TCollectionItem* Add() { return AddItem(); }
  // A new item at Index (0..Count; EListError otherwise).
  TCollectionItem* Insert(Integer Index);
  // Notify(cnDeleting) and Deleting, then frees the item (EListError when out of range).
  void Delete(Integer Index);
  void Clear();

  virtual void BeginUpdate();
  // The outermost EndUpdate sends Update(nullptr); an unmatched one does nothing.
  virtual void EndUpdate();
  Integer GetUpdateCount() const { return FUpdateCount; }

  Integer GetCount() const { return static_cast<Integer>(FItems.size() - FHead); }
  // Inline: read once per value by the charts' paint loops; the error path stays out of line.
  TCollectionItem* GetItem(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) ListIndexError(Index);
    return FItems[FHead + static_cast<size_t>(Index)];
  }
  // Assigns Value into the item at Index.
  void SetItem(Integer Index, TCollectionItem* Value);
  TCollectionItem* FindItemID(Integer ID) const;
  TCollectionItemClass GetItemClass() const { return FItemClass; }

  // From a collection: clear, then one new item per source item assigned from it, inside one
  // update bracket. Other sources go to TPersistent::Assign.
  void Assign(TPersistent* Source) override;
  TPersistent* GetOwner() override { return nullptr; }
  // Owner's name path and the name of the owner's published property that holds this collection.
  String GetNamePath() override;

  // Index-order iteration; the collection must not change during the loop.
  class TIterator {
   public:
    using iterator_category = std::forward_iterator_tag;
    using value_type = TCollectionItem*;
    using difference_type = std::ptrdiff_t;
    using pointer = TCollectionItem* const*;
    using reference = TCollectionItem* const&;
    explicit TIterator(TCollectionItem* const* P) : FP(P) {}
    reference operator*() const { return *FP; }
    TIterator& operator++() {
      ++FP;
      return *this;
    }
    TIterator operator++(int) {
      TIterator T = *this;
      ++FP;
      return T;
    }
    friend bool operator==(const TIterator&, const TIterator&) = default;

   private:
    TCollectionItem* const* FP = nullptr;
  };
  TIterator begin() const { return TIterator(FItems.data() + FHead); }
  TIterator end() const { return TIterator(FItems.data() + FItems.size()); }

  ~TCollection() override;

 protected:
  // ItemClass must be TCollectionItem or a subclass (EInvalidOperation otherwise).
  explicit TCollection(TCollectionItemClass ItemClass);
  void BeforeDestruction() override;

  virtual void Added(TCollectionItem* Item);
  virtual void Deleting(TCollectionItem* Item);
  virtual void Notify(TCollectionItem* Item, TCollectionNotification Action);
  // Called with the changed item, or nil when the collection as a whole changed.
  virtual void Update(TCollectionItem* Item);
  virtual void SetItemName(TCollectionItem* Item);
  // Update(nullptr) unless updating.
  void Changed();
  // Puts the items in the order of NewOrder, which must hold every item of the collection
  // exactly once (EListError otherwise, and nothing changes). O(n), no notifications.
  void ReorderItems(const std::vector<TCollectionItem*>& NewOrder);
  // Exchanges the items at I and J (EListError when out of range). O(1), no notifications.
  void ExchangeItems(Integer I, Integer J);
  // How many times items changed places (moves, exchanges, reorders) since construction: a
  // subclass that keeps items in index order elsewhere notices a change it is not told of.
  uint64_t GetMoveCount() const { return FMoveCount; }

 private:
  friend class TCollectionItem;
  bool Holds(const TCollectionItem* Item) const;
  void CheckItemClass(TCollectionItem* Item) const;
  void InsertItem(TCollectionItem* Item);
  void RemoveItem(TCollectionItem* Item);
  void MoveItem(Integer From, Integer To);
  void FixSlots(size_t From, size_t To);
  void FreeAllSilently();

  TCollectionItemClass FItemClass = nullptr;
  std::vector<TCollectionItem*> FItems;  // FItems[FHead..] are the live items
  size_t FHead = 0;
  size_t FBase = 0;  // slot number of FItems[0]
  uint64_t FMoveCount = 0;
  Integer FNextID = 0;
  Integer FUpdateCount = 0;
  bool FDestroying = false;
};

template <class T>
TObject* TCollectionItem::MetaFactory(TObject* Ctx) {
  return T::Create(static_cast<TCollection*>(Ctx));
}

class TOwnedCollection : public TCollection {
  PX_CLASS(TOwnedCollection, TCollection)
  PX_NO_FACTORY
 public:
  TPersistent* GetOwner() override { return FOwner; }

 protected:
  TOwnedCollection(TPersistent* AOwner, TCollectionItemClass ItemClass)
      : TCollection(ItemClass), FOwner(AOwner) {}

 private:
  TPersistent* FOwner = nullptr;
};

}  // namespace px
