/*
 * Runs list operations and compares what is left in the list, which notifications came out and,
 * for owned objects, how many are still alive. The plain list cases use a fixture whose handler is
 * attached after filling, so its log holds only what the case did. The component list test deletes
 * components behind the list's back and expects their entries to go. The thread list tests provoke
 * exceptions and concurrent adds, then check that the lock is free and no item is lost.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <functional>
#include <future>
#include <thread>
#include <vector>

#include "Platform/Rtl/Lists.h"

using namespace px;

namespace {

// An action other than the two named ones falls into the default and is logged as "deleted".
const char* ActionName(TListNotification A) {
  switch (A) {
    case TListNotification::lnAdded:
      return "added";
    case TListNotification::lnExtracted:
      return "extracted";
    default:
      return "deleted";
  }
}

// The list stores pointers into V and the handler captures this, so a copied or moved fixture
// would still refer to the old one. Build it in place, as the tests do.
struct LoggedList {
  TList<int*> L;
  int V[4] = {0, 1, 2, 3};
  std::vector<String> Log;
  LoggedList() {
    for (int& X : V) L.Add(&X);
    // Attached after the four Adds; set earlier, Log would begin with four "added" entries and no
    // case would match.
    L.OnNotify = [this](int* const& Item, TListNotification A) {
      // Reads the item through its pointer, so this handler relies on the list not reporting nil
      // items.
      Log.push_back(String(ActionName(A)) + " " + std::to_string(*Item));
    };
  }
  // Dereferences each stored pointer, so the list must hold no nil when this runs. That is why the
  // nil case deletes index 4 again before it returns.
  std::vector<int> Values() const {
    std::vector<int> R;
    for (int* P : L) R.push_back(*P);
    return R;
  }
};

}  // namespace

TEST(List, ChangesAndTheirNotifications) {
  struct Case {
    const char* Name;
    std::function<void(LoggedList&)> Run;
    std::vector<String> Log;
    std::vector<int> After;
  };
  // Static, so the lambdas below can use its address without a capture. The value 9 can't be
  // confused with the fixture's 0 to 3.
  static int Extra = 9;
  // Expected logs are in order of occurrence: replacing an item reports the old one first, then
  // the new one. Exchange, Move and Sort only reorder and report nothing. Move's second argument
  // is the index in the finished list: Move(0, 2) turns 0 1 2 3 into 1 2 0 3.
  const std::vector<Case> Cases = {
      {"add", [](LoggedList& F) { EXPECT_EQ(F.L.Add(&Extra), 4); }, {"added 9"}, {0, 1, 2, 3, 9}},
      {"insert", [](LoggedList& F) { F.L.Insert(1, &Extra); }, {"added 9"}, {0, 9, 1, 2, 3}},
      {"add nil is not reported", [](LoggedList& F) { F.L.Add(nullptr); F.L.Delete(4); }, {}, {0, 1, 2, 3}},
      {"delete", [](LoggedList& F) { F.L.Delete(0); }, {"deleted 0"}, {1, 2, 3}},
      {"remove", [](LoggedList& F) { EXPECT_EQ(F.L.Remove(&F.V[2]), 2); }, {"deleted 2"}, {0, 1, 3}},
      {"remove absent", [](LoggedList& F) { EXPECT_EQ(F.L.Remove(&Extra), -1); }, {}, {0, 1, 2, 3}},
      {"extract", [](LoggedList& F) { EXPECT_EQ(F.L.Extract(&F.V[1]), &F.V[1]); }, {"extracted 1"}, {0, 2, 3}},
      {"extract absent", [](LoggedList& F) { EXPECT_EQ(F.L.Extract(&Extra), nullptr); }, {}, {0, 1, 2, 3}},
      {"clear from the last", [](LoggedList& F) { F.L.Clear(); },
       {"deleted 3", "deleted 2", "deleted 1", "deleted 0"}, {}},
      {"set item", [](LoggedList& F) { F.L.SetItem(1, &Extra); }, {"deleted 1", "added 9"}, {0, 9, 2, 3}},
      {"set same item", [](LoggedList& F) { F.L.SetItem(1, &F.V[1]); }, {}, {0, 1, 2, 3}},
      {"exchange", [](LoggedList& F) { F.L.Exchange(0, 3); }, {}, {3, 1, 2, 0}},
      {"move down", [](LoggedList& F) { F.L.Move(0, 2); }, {}, {1, 2, 0, 3}},
      {"move up", [](LoggedList& F) { F.L.Move(3, 1); }, {}, {0, 3, 1, 2}},
      {"sort", [](LoggedList& F) { F.L.Sort([](int* const& A, int* const& B) { return *B - *A; }); }, {}, {3, 2, 1, 0}},
  };
  for (const Case& C : Cases) {
    SCOPED_TRACE(C.Name);
    // A new fixture per case keeps the rows independent, so they can be reordered or extended
    // freely.
    LoggedList F;
    C.Run(F);
    EXPECT_EQ(F.Log, C.Log);
    EXPECT_EQ(F.Values(), C.After);
  }
}

TEST(List, BadIndexesRaiseAndChangeNothing) {
  LoggedList F;
  // With four items, 4 is the first index past the end. Insert is tried with 5, because 4 is the
  // position where an append would go.
  EXPECT_THROW(F.L.GetItem(4), EListError);
  EXPECT_THROW(F.L[-1], EListError);
  EXPECT_THROW(F.L.Insert(5, nullptr), EListError);
  EXPECT_THROW(F.L.Delete(4), EListError);
  EXPECT_THROW(F.L.SetItem(4, nullptr), EListError);
  EXPECT_THROW(F.L.Exchange(0, 4), EListError);
  EXPECT_THROW(F.L.Move(-1, 0), EListError);
  EXPECT_EQ(F.Values(), (std::vector<int>{0, 1, 2, 3}));
  EXPECT_TRUE(F.Log.empty());
  TList<int> Empty;
  EXPECT_THROW(Empty.First(), EListError);
  EXPECT_THROW(Empty.Last(), EListError);
  // A comparison that is no ordering at all leaves every item in the list.
  for (Integer Answer : {-1, 1}) {
    // The comparer claims the same answer for both orders of a pair, which breaks the rules
    // std::sort relies on. The resulting order is therefore not checked: a sorted copy must equal
    // 0 to 199, which exposes a lost or doubled item.
    TList<int> Many;
    for (int I = 0; I < 200; ++I) Many.Add(I);
    Many.Sort([Answer](const int&, const int&) { return Answer; });
    std::vector<int> Sorted(Many.begin(), Many.end());
    std::sort(Sorted.begin(), Sorted.end());
    for (int I = 0; I < 200; ++I) ASSERT_EQ(Sorted[static_cast<size_t>(I)], I);
  }
}

namespace {
// Only the int constructor counts up while the destructor counts down, so the balance holds as
// long as objects are handled by pointer and not copied.
struct Counted {
  static inline int Alive = 0;
  int Value;
  explicit Counted(int V) : Value(V) { ++Alive; }
  ~Counted() { --Alive; }
};
}  // namespace

// Alive follows the objects 0 to 3: Delete frees 0 (3 left), Extract hands over 1 unfreed, and
// deleting it by hand leaves 2 and 3. SetItem then frees 2 and brings in 7, which keeps the count
// at 2.
TEST(ObjectList, OwnsDeletedObjectsNotExtractedOnes) {
  Counted::Alive = 0;
  std::vector<int> Seen;
  {
    TObjectList<Counted> L;
    L.OnNotify = [&](Counted* const& C, TListNotification A) {
      if (A == TListNotification::lnDeleted) Seen.push_back(C->Value);  // still alive here
    };
    for (int I = 0; I < 4; ++I) L.Add(new Counted(I));
    L.Delete(0);
    EXPECT_EQ(Counted::Alive, 3);
    Counted* Kept = L.Extract(L[0]);
    EXPECT_EQ(Counted::Alive, 3);
    delete Kept;
    L.SetItem(0, new Counted(7));  // frees the replaced object
    EXPECT_EQ(Counted::Alive, 2);
    // Without ownership Remove still reports 7 as deleted, so it appears in Seen, but the object
    // stays alive and the test must delete it.
    L.SetOwnsObjects(false);
    Counted* Loose = L[0];
    L.Remove(Loose);
    EXPECT_EQ(Counted::Alive, 2);
    delete Loose;
    L.SetOwnsObjects(true);
    // With the handler cleared, freeing object 3 can't add to Seen, which therefore ends as 0, 2,
    // 7.
    L.OnNotify = nullptr;
  }  // the destructor frees the rest without reporting
  EXPECT_EQ(Counted::Alive, 0);
  EXPECT_EQ(Seen, (std::vector<int>{0, 2, 7}));
}

namespace {
class TTestComponentList : public TComponentList {
  PX_CLASS(TTestComponentList, TComponentList)
 public:
  std::vector<String> Log;

 protected:
  TTestComponentList() = default;
  // Logs the count as it stands during the notification. The expected values show that the entry
  // has already left the list by then, while the component's name can still be read.
  void Notify(TComponent* Item, TListNotification Action) override {
    inherited::Notify(Item, Action);
    Log.push_back(String(ActionName(Action)) + " " + Item->GetName() + " count " + std::to_string(GetCount()));
  }
};
PX_IMPLEMENT_CLASS(TTestComponentList)

TComponent* Named(TComponent* Owner, const char* Name) {
  // An owned component is freed with its owner; with a null owner the caller has to delete it.
  TComponent* C = TComponent::Create(Owner);
  C->SetName(Name);
  return C;
}
}  // namespace

TEST(ComponentList, DropsAComponentFreedElsewhere) {
  TComponent* Form = Named(nullptr, "Form");
  TComponent* A = Named(Form, "A");
  TComponent* B = Named(Form, "B");
  TComponent* C = Named(Form, "C");
  TTestComponentList* L = TTestComponentList::Create();
  TTestComponentList* M = TTestComponentList::Create();
  L->Add(A);
  L->Add(B);
  L->Add(A);  // listed twice: both entries go when A is freed
  L->Add(C);
  M->Add(B);
  L->Log.clear();
  M->Log.clear();

  // L holds A, B, A, C. The two A entries leave one at a time, giving counts 3 and 2, and B
  // becomes the first item.
  delete A;
  EXPECT_EQ(L->Log, (std::vector<String>{"extracted A count 3", "extracted A count 2"}));
  ASSERT_EQ(L->GetCount(), 2);
  EXPECT_EQ(L->First(), B);

  // Removing leaves the component alive and unwatched by this list only.
  L->Log.clear();
  L->Remove(B);
  EXPECT_EQ(L->Log, std::vector<String>{"deleted B count 1"});
  L->Log.clear();
  // M still lists B, so it reports the loss, whereas L gave B up through Remove and must stay
  // silent.
  delete B;
  EXPECT_TRUE(L->Log.empty());
  EXPECT_EQ(M->Log, std::vector<String>{"extracted B count 0"});

  // A list freed before its components leaves no link behind.
  delete L;
  delete M;
  delete Form;  // frees C, which must not reach the lists
}

TEST(ThreadList, LockIsReleasedWhenAnOperationRaises) {
  TThreadList<int> L;
  L.SetDuplicates(TDuplicates::dupError);
  L.Add(1);
  EXPECT_THROW(L.Add(1), EListError);
  {
    // The inner block ends the life of Locked, so the lock is given back before Add(13) needs it.
    auto Locked = L.LockList();
    Locked->OnNotify = [](const int& V, TListNotification) {
      if (V == 13) throw EListError("unlucky");
    };
  }
  EXPECT_THROW(L.Add(13), EListError);

  // Another thread gets the lock: nothing was left held.
  std::promise<Integer> Count;
  // Joining a thread that waits for a lock still held would hang the test run. Detaching it and
  // waiting at most ten seconds turns that into a failure.
  std::thread([&] {
    auto Locked = L.LockList();
    Count.set_value(Locked->Count());
  }).detach();
  auto Result = Count.get_future();
  ASSERT_EQ(Result.wait_for(std::chrono::seconds(10)), std::future_status::ready);
  EXPECT_EQ(Result.get(), 2);  // 13 was added before its handler raised
  EXPECT_TRUE(L.Contains(13));
}

TEST(ThreadList, ConcurrentAddsAreAllKept) {
  TThreadList<int> L;
  L.SetDuplicates(TDuplicates::dupAccept);
  std::vector<std::thread> Threads;
  for (int T = 0; T < 4; ++T)
    Threads.emplace_back([&, T] {
      // The four threads add separate ranges, 0 to 499, 1000 to 1499 and so on up to 3499, so a
      // total of 2000 means that no add was lost.
      for (int I = 0; I < 500; ++I) L.Add(T * 1000 + I);
    });
  for (auto& T : Threads) T.join();
  auto Locked = L.LockList();
  EXPECT_EQ(Locked->Count(), 2000);
  // Locked stays in scope until the end of the test, so the lock is given back explicitly before
  // the list is used through its own methods again.
  Locked.UnlockList();
  L.Add(5);
  EXPECT_TRUE(L.Contains(5));
}
