// The generic containers of the chart package: an enumerable persistent base, an open-addressing
// hash dictionary with change notifications, and the hash table built on it, which adds a change
// event with update counting, positional access through a cached cursor, and reads (and drops)
// three properties that older form files still hold.
//
// The dictionary probes linearly from each key's home slot and keeps no tombstones: removal
// shifts the rest of a cluster back. Its slots grow from 0 to 4 and double whenever an addition
// finds three quarters of them taken. Enumeration follows the slots, not the insertion order.
#pragma once

#include <memory>
#include <typeinfo>
#include <utility>
#include <vector>

#include "Comps/Common/PXHashSupport.h"
#include "Platform/Rtl/Classes.h"
#include "Platform/Rtl/Filer.h"
#include "Platform/Rtl/Generics.h"
#include "Platform/Rtl/TypInfo.h"

namespace px {

inline constexpr char SArgumentOutOfRange[] = "Argument out of range";
inline constexpr char SGenericDuplicateItem[] = "Duplicates not allowed";
inline constexpr char SGenericItemNotFound[] = "Item not found";

// A persistent object whose items can be enumerated.
template <class T>
class TPXEnumerable : public TPersistent {
  PX_CLASS(TPXEnumerable, TPersistent)
 public:
  std::unique_ptr<TEnumerator<T>> GetEnumerator() { return NewEnumerator(); }
  // The items in enumeration order.
  virtual std::vector<T> ToArray();

  // Range-for over GetEnumerator.
  class TIterator {
   public:
    explicit TIterator(std::unique_ptr<TEnumerator<T>> E) : FEnum(std::move(E)) { Next(); }
    TIterator() = default;
    T operator*() const { return FEnum->GetCurrent(); }
    TIterator& operator++() {
      Next();
      return *this;
    }
    bool operator!=(const TIterator& Other) const { return FEnum != Other.FEnum; }

   private:
    void Next() {
      if (FEnum && !FEnum->MoveNext()) FEnum.reset();
    }
    std::unique_ptr<TEnumerator<T>> FEnum;
  };
  TIterator begin() { return TIterator(GetEnumerator()); }
  TIterator end() { return TIterator(); }

 protected:
  TPXEnumerable() = default;
  virtual std::unique_ptr<TEnumerator<T>> NewEnumerator() = 0;
};

template <class T>
TClass TPXEnumerable<T>::StaticClass() {
  static const TMetaClassImpl<TPXEnumerable<T>> Meta("TPXEnumerable", TPersistent::StaticClass());
  return &Meta;
}

template <class T>
std::vector<T> TPXEnumerable<T>::ToArray() {
  std::vector<T> Result(10);
  size_t Count = 0;
  for (std::unique_ptr<TEnumerator<T>> E = GetEnumerator(); E->MoveNext();) {
    if (Count == Result.size()) Result.resize(Result.size() * 2);
    Result[Count++] = E->GetCurrent();
  }
  Result.resize(Count);
  return Result;
}

template <class K, class V>
class TPXDictionary : public TPXEnumerable<TPair<K, V>> {
  using TEnumerableOfPairs = TPXEnumerable<TPair<K, V>>;
  PX_CLASS(TPXDictionary, TEnumerableOfPairs)

 public:
  using TPairType = TPair<K, V>;
  using TComparerPtr = std::unique_ptr<IEqualityComparer<K>>;

  // One slot; HashCode -1 marks a free slot.
  struct TItem {
    Integer HashCode;
    K Key;
    V Value;
  };
  using TSlots = std::vector<TItem, TSlotAllocator<TItem>>;

  // The largest number of slots; one more doubling would overflow.
  static constexpr Integer MaxCapacity = Integer(1) << 30;

  // Walks the occupied slots in slot order, the last slot included, giving the pair, the key
  // or the value of each. It sees the slots as they are at each step.
  enum class TSlotPart { Pair, Key, Value };
  template <class T, TSlotPart Part>
  class TSlotEnumerator : public TEnumerator<T> {
   public:
    explicit TSlotEnumerator(TPXDictionary* ADictionary) : FDictionary(ADictionary) {}
    bool MoveNext() override {
      const Integer Last = FDictionary->GetCapacity() - 1;
      while (FIndex < Last) {
        ++FIndex;
        if (FDictionary->FItems[static_cast<size_t>(FIndex)].HashCode != EmptyHash) return true;
      }
      return false;
    }
    T GetCurrent() const override {
      const TItem& Item = FDictionary->FItems[static_cast<size_t>(FIndex)];
      if constexpr (Part == TSlotPart::Pair)
        return TPairType{Item.Key, Item.Value};
      else if constexpr (Part == TSlotPart::Key)
        return Item.Key;
      else
        return Item.Value;
    }

   private:
    TPXDictionary* FDictionary;
    Integer FIndex = -1;
  };
  using TPairEnumerator = TSlotEnumerator<TPairType, TSlotPart::Pair>;
  using TKeyEnumerator = TSlotEnumerator<K, TSlotPart::Key>;
  using TValueEnumerator = TSlotEnumerator<V, TSlotPart::Value>;

  // Enumerable view of the keys or of the values; it refers to the dictionary, which frees it.
  template <class T, class TEnum>
  class TView : public TPXEnumerable<T> {
    using TEnumerableOfT = TPXEnumerable<T>;
    PX_CLASS(TView, TEnumerableOfT)
    PX_NO_FACTORY
   public:
    Integer Count() const { return FDictionary->Count(); }
    std::vector<T> ToArray() override {
      std::vector<T> Result;
      Result.reserve(static_cast<size_t>(Count()));
      for (TEnum E(FDictionary); E.MoveNext();) Result.push_back(E.GetCurrent());
      return Result;
    }

   protected:
    explicit TView(TPXDictionary* ADictionary) : FDictionary(ADictionary) {}
    std::unique_ptr<TEnumerator<T>> NewEnumerator() override { return std::make_unique<TEnum>(FDictionary); }

   private:
    TPXDictionary* FDictionary;
  };
  using TKeyCollection = TView<K, TKeyEnumerator>;
  using TValueCollection = TView<V, TValueEnumerator>;

  Integer Count() const { return FCount; }
  Integer GetCapacity() const { return FMask + 1; }
  // The comparer of keys (the default one when none was given).
  const IEqualityComparer<K>& Comparer() const {
    return FComparer ? *FComparer : TDefaultEqualityComparer<K>::Instance();
  }

  // Raises EListError for a key already present.
  void Add(const K& Key, const V& Value) {
    if (FCount >= FGrowThreshold) GrowTable();
    const Integer H = HashKey(Key);
    const Integer Index = FindBucket(Key, H);
    if (Index >= 0) throw EListError(SGenericDuplicateItem);
    AddEntry(H, ~Index, Key, Value);
  }
  // Returns the value the key had (the default for a new key).
  V AddOrSetValue(const K& Key, const V& Value) {
    if (FCount >= FGrowThreshold) GrowTable();
    const Integer H = HashKey(Key);
    const Integer Index = FindBucket(Key, H);
    if (Index < 0) {
      AddEntry(H, ~Index, Key, Value);
      return V{};
    }
    V Old = FItems[static_cast<size_t>(Index)].Value;
    SetEntryValue(Index, Value);
    return Old;
  }
  // Raises EListError for a missing key.
  V GetItem(const K& Key) const {
    const Integer Index = FindBucket(Key, HashKey(Key));
    if (Index < 0) throw EListError(SGenericItemNotFound);
    return FItems[static_cast<size_t>(Index)].Value;
  }
  // Replaces the value of a present key; raises EListError for a missing one.
  void SetItem(const K& Key, const V& Value) {
    const Integer Index = FindBucket(Key, HashKey(Key));
    if (Index < 0) throw EListError(SGenericItemNotFound);
    SetEntryValue(Index, Value);
  }
  // A missing key does nothing.
  void Remove(const K& Key) { RemoveEntry(Key, HashKey(Key), TGenericNotification::cnRemoved); }
  // The pair taken out, or (Key, default) without any change for a missing key.
  TPairType ExtractPair(const K& Key) {
    const Integer H = HashKey(Key);
    if (FindBucket(Key, H) < 0) return TPairType{Key, V{}};
    return TPairType{Key, RemoveEntry(Key, H, TGenericNotification::cnExtracted)};
  }
  bool TryGetValue(const K& Key, V& Value) const {
    const Integer Index = FindBucket(Key, HashKey(Key));
    if (Index < 0) {
      Value = V{};
      return false;
    }
    Value = FItems[static_cast<size_t>(Index)].Value;
    return true;
  }
  bool ContainsKey(const K& Key) const { return FindBucket(Key, HashKey(Key)) >= 0; }
  bool ContainsValue(const V& Value) const {
    for (const TItem& Item : FItems)
      if (Item.HashCode != EmptyHash && Item.Value == Value) return true;
    return false;
  }
  // Empties the slots, then reports every removed key and value in slot order.
  virtual void Clear() {
    TSlots Old = std::move(FItems);
    FItems.clear();
    FMask = -1;
    FCount = 0;
    FGrowThreshold = 0;
    for (const TItem& Item : Old) {
      if (Item.HashCode == EmptyHash) continue;
      NotifyKey(Item.Key, TGenericNotification::cnRemoved);
      NotifyValue(Item.Value, TGenericNotification::cnRemoved);
    }
  }
  void TrimExcess() { SetTableCapacity(FCount + 1); }

  std::vector<TPairType> ToArray() override {
    std::vector<TPairType> Result;
    Result.reserve(static_cast<size_t>(FCount));
    for (const TItem& Item : FItems)
      if (Item.HashCode != EmptyHash) Result.push_back(TPairType{Item.Key, Item.Value});
    return Result;
  }
  // From another dictionary of the same key and value types: Clear, then Add of every source
  // pair in the source's slot order. Assigning a dictionary to itself changes nothing.
  void Assign(TPersistent* Source) override {
    if (Source == this) return;
    if (auto* Other = dynamic_cast<TPXDictionary*>(Source)) {
      Clear();
      for (const TPairType& P : Other->ToArray()) Add(P.Key, P.Value);
      return;
    }
    inherited::Assign(Source);
  }

  TKeyCollection* Keys() {
    if (!FKeyCollection) FKeyCollection.reset(TKeyCollection::Create(this));
    return FKeyCollection.get();
  }
  TValueCollection* Values() {
    if (!FValueCollection) FValueCollection.reset(TValueCollection::Create(this));
    return FValueCollection.get();
  }

  TCollectionNotifyEvent<K> OnKeyNotify;
  TCollectionNotifyEvent<V> OnValueNotify;

 protected:
  static constexpr Integer EmptyHash = -1;

  // A negative capacity raises EArgumentOutOfRangeException; a nil comparer means the default.
  explicit TPXDictionary(Integer ACapacity = 0, TComparerPtr AComparer = nullptr) : FComparer(std::move(AComparer)) {
    if (ACapacity < 0) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
    SetTableCapacity(ACapacity);
  }
  explicit TPXDictionary(TComparerPtr AComparer) : TPXDictionary(0, std::move(AComparer)) {}
  // Filled with AddOrSetValue from the given pairs.
  explicit TPXDictionary(const std::vector<TPairType>& Collection, TComparerPtr AComparer = nullptr)
      : TPXDictionary(0, std::move(AComparer)) {
    for (const TPairType& P : Collection) AddOrSetValue(P.Key, P.Value);
  }

  // Freeing reports every entry as removed, while the whole object still exists.
  void BeforeDestruction() override {
    Clear();
    inherited::BeforeDestruction();
  }

  std::unique_ptr<TEnumerator<TPairType>> NewEnumerator() override { return std::make_unique<TPairEnumerator>(this); }

  // Stores a new entry at the free slot Index.
  virtual void AddEntry(Integer HashCode, Integer Index, const K& Key, const V& Value) {
    StoreEntry(HashCode, Index, Key, Value);
    NotifyKey(Key, TGenericNotification::cnAdded);
    NotifyValue(Value, TGenericNotification::cnAdded);
  }
  virtual void SetEntryValue(Integer Index, const V& Value) {
    V Old = ReplaceValue(Index, Value);
    NotifyValue(Old, TGenericNotification::cnRemoved);
    NotifyValue(Value, TGenericNotification::cnAdded);
  }
  // Returns the removed value; a missing key returns the default and changes nothing.
  virtual V RemoveEntry(const K& Key, Integer HashCode, TGenericNotification Action) {
    const Integer Index = FindBucket(Key, HashCode);
    if (Index < 0) return V{};
    V Removed = TakeEntry(Index);
    NotifyKey(Key, Action);
    NotifyValue(Removed, Action);
    return Removed;
  }

  // The slot work of AddEntry, SetEntryValue and RemoveEntry, without notifications.
  void StoreEntry(Integer HashCode, Integer Index, const K& Key, const V& Value) {
    FItems[static_cast<size_t>(Index)] = TItem{HashCode, Key, Value};
    ++FCount;
  }
  V ReplaceValue(Integer Index, const V& Value) { return std::exchange(FItems[static_cast<size_t>(Index)].Value, Value); }
  // Backward-shift removal of the entry at slot I: the entries after the freed slot that would no
  // longer be found from their home slot move into the gap, so clusters stay whole without
  // tombstones. Returns the removed value.
  V TakeEntry(Integer I) {
    const Integer Mask = FMask;
    V Removed = std::move(FItems[static_cast<size_t>(I)].Value);
    FItems[static_cast<size_t>(I)].HashCode = EmptyHash;
    Integer Gap = I;
    for (;;) {
      I = (I + 1) & Mask;
      TItem& Item = FItems[static_cast<size_t>(I)];
      if (Item.HashCode == EmptyHash) break;
      if (!InCircularRange(Gap, Item.HashCode & Mask, I)) {
        FItems[static_cast<size_t>(Gap)] = std::move(Item);
        Item.HashCode = EmptyHash;
        Gap = I;
      }
    }
    FItems[static_cast<size_t>(Gap)] = TItem{EmptyHash, K{}, V{}};
    --FCount;
    return Removed;
  }
  virtual void NotifyKey(const K& Key, TGenericNotification Action) {
    if (OnKeyNotify) OnKeyNotify(this, Key, Action);
  }
  virtual void NotifyValue(const V& Value, TGenericNotification Action) {
    if (OnValueNotify) OnValueNotify(this, Value, Action);
  }

  // Moves every entry into NewCapacity fresh slots (0 or a power of two, at least 4), without
  // counting or notifying. Overrides that keep positions must drop them here.
  virtual void Rehash(Integer NewCapacity) {
    if (NewCapacity == GetCapacity()) return;
    if (NewCapacity < 0) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
    TSlots Old(static_cast<size_t>(NewCapacity), TItem{EmptyHash, K{}, V{}});
    Old.swap(FItems);
    FMask = NewCapacity - 1;
    FGrowThreshold = NewCapacity / 2 + NewCapacity / 4;
    // The keys are distinct, so the free slot FindBucket would give is the first free one.
    TItem* Items = FItems.data();
    for (TItem& Item : Old) {
      if (Item.HashCode == EmptyHash) continue;
      Integer I = Item.HashCode & FMask;
      while (Items[I].HashCode != EmptyHash) I = (I + 1) & FMask;
      Items[I] = std::move(Item);
    }
  }
  // 0 stays 0; otherwise the smallest power of two from 4 not below ACapacity. A capacity below
  // Count or above MaxCapacity raises EArgumentOutOfRangeException.
  void SetTableCapacity(Integer ACapacity) {
    if (ACapacity < FCount || ACapacity > MaxCapacity) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
    Integer NewCapacity = 0;
    if (ACapacity > 0) {
      NewCapacity = 4;
      while (NewCapacity < ACapacity) NewCapacity *= 2;
    }
    Rehash(NewCapacity);
  }

  // The position of Key's slot, or the complement (negative) of the free slot where it would go.
  Integer FindBucket(const K& Key, Integer HashCode) const {
    if (!FComparer) return FindBucketBy(Key, HashCode, [](const K& L, const K& R) { return L == R; });
    const IEqualityComparer<K>* C = FComparer.get();
    return FindBucketBy(Key, HashCode, [C](const K& L, const K& R) { return C->Equals(L, R); });
  }
  const TSlots& Slots() const { return FItems; }

 private:
  // 0 .. 0x7FFFFFFF, never the free marker.
  Integer HashKey(const K& Key) const {
    const uint32_t H = static_cast<uint32_t>(FComparer ? FComparer->GetHashCode(Key) : DefaultHashCode(Key));
    return static_cast<Integer>(((H & 0x7FFFFFFFU) + 1) & 0x7FFFFFFFU);
  }
  // The probe loop, kept free of calls for the default comparer.
  template <class TEquals>
  Integer FindBucketBy(const K& Key, Integer HashCode, TEquals Equals) const {
    if (FMask < 0) return ~Integer(0x7FFFFFFF);
    // Unsigned positions index the slots without sign extension.
    const uint32_t Mask = static_cast<uint32_t>(FMask);
    const TItem* Items = FItems.data();
    for (uint32_t I = static_cast<uint32_t>(HashCode) & Mask;; I = (I + 1) & Mask) {
      const TItem& Item = Items[I];
      // A hit first: a free slot's -1 never equals a hash code.
      if (Item.HashCode == HashCode && Equals(Item.Key, Key)) return static_cast<Integer>(I);
      if (Item.HashCode == EmptyHash) return ~static_cast<Integer>(I);
    }
  }
  void GrowTable() {
    const Integer Capacity = GetCapacity();
    if (Capacity >= MaxCapacity) throw EArgumentOutOfRangeException(SArgumentOutOfRange);
    Rehash(Capacity == 0 ? 4 : Capacity * 2);
  }

  Integer FCount = 0;
  TComparerPtr FComparer;  // nil: the default comparer, called inline
  Integer FGrowThreshold = 0;
  TSlots FItems;
  Integer FMask = -1;  // capacity - 1
  std::unique_ptr<TKeyCollection> FKeyCollection;
  std::unique_ptr<TValueCollection> FValueCollection;
};

template <class K, class V>
TClass TPXDictionary<K, V>::StaticClass() {
  static const TMetaClassImpl<TPXDictionary<K, V>> Meta("TPXDictionary", TEnumerableOfPairs::StaticClass());
  return &Meta;
}

template <class K, class V>
template <class T, class TEnum>
TClass TPXDictionary<K, V>::TView<T, TEnum>::StaticClass() {
  static const TMetaClassImpl<TView<T, TEnum>> Meta(
      std::is_same_v<TEnum, TKeyEnumerator> ? "TKeyCollection" : "TValueCollection", TEnumerableOfT::StaticClass());
  return &Meta;
}

// A dictionary with a change event (muted by update brackets and while freeing) and access by
// position in slot order. Positions are served by a cursor that remembers the last slot it
// reached, so reading them in order costs one step each; any change of the keys or a move of
// the entries drops it.
template <class K, class V>
class TPXHashTable : public TPXDictionary<K, V> {
  using TDictionaryBase = TPXDictionary<K, V>;
  PX_CLASS(TPXHashTable, TDictionaryBase)
 public:
  using typename TDictionaryBase::TComparerPtr;
  using typename TDictionaryBase::TItem;
  using TDictionaryBase::ContainsKey;

  static void Publish(TPublisher<TPXHashTable>& P) { P.Event("OnChange", &TPXHashTable::OnChange); }

  V Get(const K& Key) const { return this->GetItem(Key); }
  // Sets the value and returns the old one (the default when the key was missing).
  V Put(const K& Key, const V& Value) { return this->AddOrSetValue(Key, Value); }
  void PutItem(const K& Key, const V& Value) { this->AddOrSetValue(Key, Value); }
  bool ContainsKey(const K& Key, V& FoundItem) const { return this->TryGetValue(Key, FoundItem); }
  bool ContainsItem(const V& Value) const { return this->ContainsValue(Value); }
  // By position 0 .. Count-1 in slot order; EListError outside it.
  V GetItemByIndex(Integer Index) { return GetEntryByIndex(Index).Value; }
  K GetKeyByIndex(Integer Index) { return GetEntryByIndex(Index).Key; }
  bool Empty() const { return this->Count() == 0; }

  // One OnChange, and no key or value notification.
  void Clear() override {
    BeginUpdate();
    auto End = Finally([this] { EndUpdate(); });
    TDictionaryBase::Clear();
  }
  virtual void BeginUpdate() { ++FUpdating; }
  virtual void EndUpdate() {
    if (--FUpdating == 0) DoChange();
  }

  void DefineProperties(TFiler* Filer) override {
    inherited::DefineProperties(Filer);
    // Older form files store the table's sizing; it is read and dropped, never written.
    Filer->DefineProperty("LoadFactor", [](TReader* R) { R->ReadFloat(); }, nullptr, false);
    Filer->DefineProperty("HashType", [](TReader* R) { R->ReadInt64(); }, nullptr, false);
    Filer->DefineProperty("Capacity", [](TReader* R) { R->ReadInt64(); }, nullptr, false);
  }

  TNotifyEvent OnChange;

 protected:
  using TDictionaryBase::TDictionaryBase;

  void AfterConstruction() override {
    inherited::AfterConstruction();
    InvalidateCache();
    FExactClass = typeid(*this) == typeid(TPXHashTable);
  }
  // Frees silently.
  void BeforeDestruction() override {
    ++FUpdating;
    inherited::BeforeDestruction();
  }

  // The dictionary's sequences, then DoChange.
  void AddEntry(Integer HashCode, Integer Index, const K& Key, const V& Value) override {
    this->StoreEntry(HashCode, Index, Key, Value);
    if (Unheard()) {
      InvalidateCache();
      return;
    }
    KeyNotification(Key, TGenericNotification::cnAdded);
    ValueNotification(Value, TGenericNotification::cnAdded);
    ChangeNotification();
  }
  void SetEntryValue(Integer Index, const V& Value) override {
    V Old = this->ReplaceValue(Index, Value);
    if (Unheard()) return;
    ValueNotification(Old, TGenericNotification::cnRemoved);
    ValueNotification(Value, TGenericNotification::cnAdded);
    ChangeNotification();
  }
  // Raises EGHashtableError on an empty table, before looking for the key; a missing key in a
  // table that is not empty changes nothing but still ends in DoChange.
  V RemoveEntry(const K& Key, Integer HashCode, TGenericNotification Action) override {
    if (this->Count() == 0) throw EGHashtableError(STableEmpty);
    V Removed{};
    if (const Integer Index = this->FindBucket(Key, HashCode); Index >= 0) {
      Removed = this->TakeEntry(Index);
      if (Unheard()) {
        InvalidateCache();
        return Removed;
      }
      KeyNotification(Key, Action);
      ValueNotification(Removed, Action);
    }
    ChangeNotification();
    return Removed;
  }
  void NotifyKey(const K& Key, TGenericNotification Action) override {
    InvalidateCache();
    if (FUpdating <= 0) inherited::NotifyKey(Key, Action);
  }
  void NotifyValue(const V& Value, TGenericNotification Action) override {
    if (FUpdating <= 0) inherited::NotifyValue(Value, Action);
  }
  // Growth moves the entries without any key notification: the cursor goes with it.
  void Rehash(Integer NewCapacity) override {
    inherited::Rehash(NewCapacity);
    InvalidateCache();
  }
  virtual void DoChange() {
    if (FUpdating <= 0 && OnChange) OnChange(this);
  }

 private:
  void InvalidateCache() { FCachedIndex = -1; }
  // NotifyKey, NotifyValue and DoChange, called directly when the object is of this very class
  // (nothing can override them then), so that a change nobody listens to costs a few tests
  // instead of a chain of virtual calls.
  void KeyNotification(const K& Key, TGenericNotification Action) {
    if (FExactClass)
      TPXHashTable::NotifyKey(Key, Action);
    else
      NotifyKey(Key, Action);
  }
  void ValueNotification(const V& Value, TGenericNotification Action) {
    if (FExactClass)
      TPXHashTable::NotifyValue(Value, Action);
    else
      NotifyValue(Value, Action);
  }
  void ChangeNotification() {
    if (FExactClass)
      TPXHashTable::DoChange();
    else
      DoChange();
  }
  // Whether the hooks of this very class would do nothing but drop the cursor: no handler is
  // assigned to any of the three events.
  bool Unheard() const { return FExactClass && !this->OnKeyNotify && !this->OnValueNotify && !OnChange; }
  const TItem& GetEntryByIndex(Integer Index) {
    if (Index < 0 || Index >= this->Count()) ListIndexError(Index);
    const auto& Items = this->Slots();
    auto Occupied = [&](Integer Slot) { return Items[static_cast<size_t>(Slot)].HashCode != this->EmptyHash; };
    auto First = [&] {
      FCachedIndex = 0;
      FCachedItemIndex = 0;
      while (!Occupied(FCachedItemIndex)) ++FCachedItemIndex;
    };
    auto Forward = [&] {
      do ++FCachedItemIndex;
      while (!Occupied(FCachedItemIndex));
      ++FCachedIndex;
    };
    if (FCachedIndex == -1) First();
    if (FCachedIndex + 1 == Index) {
      Forward();
    } else if (FCachedIndex - 1 == Index) {
      do --FCachedItemIndex;
      while (!Occupied(FCachedItemIndex));
      --FCachedIndex;
    } else if (FCachedIndex != Index) {
      First();
      while (FCachedIndex < Index) Forward();
    }
    return Items[static_cast<size_t>(FCachedItemIndex)];
  }

  Integer FUpdating = 0;
  bool FExactClass = false;  // no descendant: the notifications need no virtual dispatch
  Integer FCachedIndex = -1;
  Integer FCachedItemIndex = 0;
};

template <class K, class V>
TClass TPXHashTable<K, V>::StaticClass() {
  static const TMetaClassImpl<TPXHashTable<K, V>> Meta("TPXHashTable", TDictionaryBase::StaticClass());
  return &Meta;
}

}  // namespace px
