// Lists: TList<T> (an ordered list that reports insertions and removals), TObjectList<T> (owns
// its objects), TComponentList (a non-owning list of components that drops a component freed
// elsewhere) and TThreadList<T> (a list behind a lock).
//
// Notifications come after the change: Add/Insert report lnAdded, Delete/Remove/Clear lnDeleted
// (Clear from the last item), Extract lnExtracted; SetItem reports the old item deleted and the
// new one added. Nil pointers are not reported. Freeing a list reports nothing.
#pragma once

#include <algorithm>
#include <functional>
#include <memory>
#include <mutex>
#include <type_traits>
#include <utility>
#include <vector>

#include "Platform/Rtl/Classes.h"

namespace px {

enum class TListNotification { lnAdded, lnExtracted, lnDeleted };
// What a list that refuses duplicates does with one: ignore it, accept it, or raise EListError.
enum class TDuplicates { dupIgnore, dupAccept, dupError };

template <class T>
class TList {
 public:
  using TItem = T;
  using TNotify = TEvent<void(const T& Item, TListNotification Action)>;
  // Negative, zero or positive, as Left sorts before, with or after Right.
  using TComparison = std::function<Integer(const T& Left, const T& Right)>;

  TList() = default;
  TList(const TList&) = delete;
  TList& operator=(const TList&) = delete;
  virtual ~TList() = default;

  Integer Add(const T& Item) {
    FItems.push_back(Item);
    DoNotify(Item, TListNotification::lnAdded);
    return GetCount() - 1;
  }
  // Index 0..Count.
  void Insert(Integer Index, const T& Item) {
    if (Index < 0 || Index > GetCount()) ListIndexError(Index);
    FItems.insert(FItems.begin() + Index, Item);
    DoNotify(Item, TListNotification::lnAdded);
  }
  void Delete(Integer Index) {
    CheckIndex(Index);
    T Item = std::move(FItems[static_cast<size_t>(Index)]);
    FItems.erase(FItems.begin() + Index);
    DoNotify(Item, TListNotification::lnDeleted);
  }
  // Deletes the first equal item; its former index, or -1.
  Integer Remove(const T& Item) {
    Integer I = IndexOf(Item);
    if (I >= 0) Delete(I);
    return I;
  }
  // Takes the first equal item out without deleting it; a default T when there is none.
  T Extract(const T& Item) {
    Integer I = IndexOf(Item);
    if (I < 0) return T{};
    T Result = std::move(FItems[static_cast<size_t>(I)]);
    FItems.erase(FItems.begin() + I);
    DoNotify(Result, TListNotification::lnExtracted);
    return Result;
  }
  void Clear() {
    while (!FItems.empty()) Delete(GetCount() - 1);
  }

  Integer IndexOf(const T& Item) const {
    auto It = std::find(FItems.begin(), FItems.end(), Item);
    return It == FItems.end() ? -1 : static_cast<Integer>(It - FItems.begin());
  }
  bool Contains(const T& Item) const { return IndexOf(Item) >= 0; }
  Integer GetCount() const { return static_cast<Integer>(FItems.size()); }
  Integer Count() const { return GetCount(); }

  const T& GetItem(Integer Index) const {
    CheckIndex(Index);
    return FItems[static_cast<size_t>(Index)];
  }
  const T& operator[](Integer Index) const { return GetItem(Index); }
  void SetItem(Integer Index, const T& Item) {
    CheckIndex(Index);
    T& Slot = FItems[static_cast<size_t>(Index)];
    if (Slot == Item) return;
    T Old = std::exchange(Slot, Item);
    DoNotify(Old, TListNotification::lnDeleted);
    DoNotify(Item, TListNotification::lnAdded);
  }
  const T& First() const { return GetItem(0); }
  const T& Last() const { return GetItem(GetCount() - 1); }

  void Exchange(Integer Index1, Integer Index2) {
    CheckIndex(Index1);
    CheckIndex(Index2);
    std::swap(FItems[static_cast<size_t>(Index1)], FItems[static_cast<size_t>(Index2)]);
  }
  void Move(Integer CurIndex, Integer NewIndex) {
    CheckIndex(CurIndex);
    CheckIndex(NewIndex);
    auto B = FItems.begin();
    if (CurIndex < NewIndex)
      std::rotate(B + CurIndex, B + CurIndex + 1, B + NewIndex + 1);
    else
      std::rotate(B + NewIndex, B + CurIndex, B + CurIndex + 1);
  }
  // Stable, so equal items keep their order; an inconsistent comparison cannot break the list.
  void Sort(const TComparison& Compare) {
    std::stable_sort(FItems.begin(), FItems.end(), [&](const T& L, const T& R) { return Compare(L, R) < 0; });
  }

  typename std::vector<T>::const_iterator begin() const { return FItems.begin(); }
  typename std::vector<T>::const_iterator end() const { return FItems.end(); }

  TNotify OnNotify;

 protected:
  // Called after each change; the base calls OnNotify.
  virtual void Notify(T Item, TListNotification Action) {
    if (OnNotify) OnNotify(Item, Action);
  }
  void CheckIndex(Integer Index) const {
    if (Index < 0 || Index >= GetCount()) ListIndexError(Index);
  }
  // The items themselves, for changes that must not be reported.
  std::vector<T>& Storage() { return FItems; }

 private:
  void DoNotify(const T& Item, TListNotification Action) {
    if constexpr (std::is_pointer_v<T>)
      if (!Item) return;
    Notify(Item, Action);
  }
  std::vector<T> FItems;
};

// A list of T* that frees each deleted object when OwnsObjects (extracted objects are not freed).
template <class T>
class TObjectList : public TList<T*> {
 public:
  explicit TObjectList(bool AOwnsObjects = true) : FOwnsObjects(AOwnsObjects) {}
  ~TObjectList() override {
    if (!FOwnsObjects) return;
    // Silently, from the last.
    auto& Items = this->Storage();
    while (!Items.empty()) {
      T* Obj = Items.back();
      Items.pop_back();
      delete Obj;
    }
  }
  bool GetOwnsObjects() const { return FOwnsObjects; }
  void SetOwnsObjects(bool Value) { FOwnsObjects = Value; }

 protected:
  void Notify(T* Item, TListNotification Action) override {
    // The handler sees the object before it is freed; it is freed also when the handler raises.
    auto Free = Finally([&] {
      if (FOwnsObjects && Action == TListNotification::lnDeleted) delete Item;
    });
    TList<T*>::Notify(Item, Action);
  }

 private:
  bool FOwnsObjects = true;
};

class TComponentListNexus;

// A non-owning list of components. A component freed elsewhere leaves the list (every entry of
// it) as an extraction.
class TComponentList : public TObject, public TList<TComponent*> {
  PX_CLASS(TComponentList, TObject)
 public:
  ~TComponentList() override;

 protected:
  TComponentList();
  // Keeps the free-notification links, then calls OnNotify.
  void Notify(TComponent* Item, TListNotification Action) override;

 private:
  friend class TComponentListNexus;
  void HandleFreeNotify(TComponent* AComponent);
  std::unique_ptr<TComponentListNexus> FNexus;
};

// A list behind a mutex. Add, Remove, Clear and Contains hold the lock for the whole operation;
// LockList gives the list itself while its guard lives. Locks are released on exceptions.
template <class T>
class TThreadList {
 public:
  class TLocked {
   public:
    TLocked(std::mutex& M, TList<T>& L) : FLock(M), FList(&L) {}
    TList<T>* operator->() const { return FList; }
    TList<T>& operator*() const { return *FList; }
    TList<T>& List() const { return *FList; }
    // Releases the lock before the guard ends; the list must not be used afterwards.
    void UnlockList() {
      FLock.unlock();
      FList = nullptr;
    }

   private:
    std::unique_lock<std::mutex> FLock;
    TList<T>* FList;
  };

  TThreadList() = default;
  TThreadList(const TThreadList&) = delete;
  TThreadList& operator=(const TThreadList&) = delete;

  [[nodiscard]] TLocked LockList() { return TLocked(FMutex, FList); }

  // With dupIgnore (the default) an item already listed is not added again; dupError raises.
  void Add(const T& Item) {
    std::lock_guard<std::mutex> G(FMutex);
    if (FDuplicates != TDuplicates::dupAccept && FList.Contains(Item)) {
      if (FDuplicates == TDuplicates::dupError) throw EListError("List does not allow duplicates");
      return;
    }
    FList.Add(Item);
  }
  void Remove(const T& Item) {
    std::lock_guard<std::mutex> G(FMutex);
    FList.Remove(Item);
  }
  void Clear() {
    std::lock_guard<std::mutex> G(FMutex);
    FList.Clear();
  }
  bool Contains(const T& Item) {
    std::lock_guard<std::mutex> G(FMutex);
    return FList.Contains(Item);
  }
  TDuplicates GetDuplicates() const { return FDuplicates; }
  void SetDuplicates(TDuplicates Value) { FDuplicates = Value; }

 private:
  std::mutex FMutex;
  TList<T> FList;
  TDuplicates FDuplicates = TDuplicates::dupIgnore;
};

}  // namespace px
