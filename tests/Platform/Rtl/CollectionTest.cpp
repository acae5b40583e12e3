/*
 * Checks a collection's bookkeeping by writing its hook calls to a shared log and comparing that
 * log with the expected text. The test collection overrides the hooks, and its items report their
 * class and data size, which shows whether an item was complete when it was announced. Most tests
 * start from a pair of collections, the first holding IDs 0 and 1, with the log emptied after that
 * setup. Because the log is global, a test clears it again wherever its own preparations would add
 * entries. Further tests cover indexes, IDs, refused input and reordering.
 */
#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Platform/Rtl/Collections.h"

using namespace px;

namespace {

std::vector<String> Log;

// Null is a normal argument here: Update receives it when the whole collection has changed, and it
// shows in the log as "nil".
String Id(TCollectionItem* Item) { return Item ? std::to_string(Item->GetID()) : String("nil"); }

class TLogItem : public TCollectionItem {
  PX_CLASS(TLogItem, TCollectionItem)
 public:
  String Text;
  std::vector<double> Data;  // sized in the constructor: must be complete before Notify sees it
  void Touch(bool AllItems) { Changed(AllItems); }
  // Only Text is copied, and only from another TLogItem or a descendant. Other sources go to the
  // inherited method, which ends in the EConvertError that the tests expect.
  void Assign(TPersistent* Source) override {
    if (auto* S = dynamic_cast<TLogItem*>(Source)) {
      Text = S->Text;
      return;
    }
    inherited::Assign(Source);
  }

 protected:
  // The size of 3 is the "/3" in the expected log lines; a base constructor that announced the
  // item too early could not show it.
  explicit TLogItem(TCollection* C) : TCollectionItem(C), Data(3, 0.0) {}
};
PX_IMPLEMENT_CLASS(TLogItem)

class TSubLogItem : public TLogItem {
  PX_CLASS(TSubLogItem, TLogItem)
 protected:
  using TLogItem::TLogItem;
};
PX_IMPLEMENT_CLASS(TSubLogItem)

class TOtherItem : public TCollectionItem {
  // It has no Assign of its own and is unrelated to TLogItem, so it serves both as the foreign
  // class and as the source that cannot be copied.
  PX_CLASS(TOtherItem, TCollectionItem)
 protected:
  using TCollectionItem::TCollectionItem;
};
PX_IMPLEMENT_CLASS(TOtherItem)

// Logs every hook with its prefix; with Limit > 0 it drops the first item when an insertion
// exceeds the limit, from inside Notify (the rolling window of the value collections).
class TLogCollection : public TCollection {
  PX_CLASS(TLogCollection, TCollection)
 public:
  // Prefix tells two collections apart in the one log, such as "B: Update nil" beside "Update
  // nil".
  String Prefix;
  Integer Limit = 0;
  using TCollection::Changed;
  using TCollection::ExchangeItems;
  using TCollection::ReorderItems;

 protected:
  explicit TLogCollection(TCollectionItemClass C = TLogItem::StaticClass(), String APrefix = "")
      : TCollection(C), Prefix(std::move(APrefix)) {}
  void Added(TCollectionItem* Item) override { Log.push_back(Prefix + "Added " + Id(Item)); }
  void Deleting(TCollectionItem* Item) override { Log.push_back(Prefix + "Deleting " + Id(Item)); }
  void SetItemName(TCollectionItem* Item) override { Log.push_back(Prefix + "SetItemName " + Id(Item)); }
  void Update(TCollectionItem* Item) override { Log.push_back(Prefix + "Update " + Id(Item)); }
  void Notify(TCollectionItem* Item, TCollectionNotification Action) override {
    // The enum's value is the index into this array, so the names must stay in the order of the
    // enum.
    static const char* Names[] = {"added", "extracting", "deleting"};
    String S = Prefix + "Notify " + Names[static_cast<int>(Action)] + " " + Id(Item);
    // The item is complete (its own fields sized, its own class) when it is announced.
    if (auto* L = dynamic_cast<TLogItem*>(Item); L && Action == TCollectionNotification::cnAdded)
      S += " " + L->ClassName() + "/" + std::to_string(L->Data.size()) + " at " + std::to_string(Item->GetIndex());
    Log.push_back(S);
    // The entry is logged before this point, so the nested deletion's entries follow it. Delete
    // runs while the insertion is still in progress, which the collection has to survive.
    if (Action == TCollectionNotification::cnAdded && Limit > 0 && GetCount() > Limit) Delete(0);
  }
};
PX_IMPLEMENT_CLASS(TLogCollection)

class TOwnerComponent : public TComponent {
  PX_CLASS(TOwnerComponent, TComponent)
 public:
  std::unique_ptr<TOwnedCollection> FValues;
  TOwnedCollection* GetValues() const { return FValues.get(); }
  // The published name "Values" is what the item's name path contains, as in "Chart1.Values[2]".
  static void Publish(TPublisher<TOwnerComponent>& P) { P.Object("Values", &TOwnerComponent::GetValues); }

 protected:
  explicit TOwnerComponent(TComponent* AOwner) : TComponent(AOwner) {}
};
PX_IMPLEMENT_CLASS(TOwnerComponent)

class TTestOwnedCollection : public TOwnedCollection {
  PX_CLASS(TTestOwnedCollection, TOwnedCollection)
 protected:
  using TOwnedCollection::TOwnedCollection;
};
PX_IMPLEMENT_CLASS(TTestOwnedCollection)

// Checks that every item answers its own index and the collection hands it back there.
void ExpectConsistent(TCollection* C) {
  // ASSERT_EQ leaves only this helper on a failure; the calling test carries on after it.
  for (Integer I = 0; I < C->GetCount(); ++I) ASSERT_EQ(C->GetItem(I)->GetIndex(), I);
}

struct TTwo {
  TLogCollection* A = TLogCollection::Create(TLogItem::StaticClass(), String(""));
  TLogCollection* B = TLogCollection::Create(TLogItem::StaticClass(), String("B: "));
  TTwo() {
    A->Add();  // ID 0
    A->Add();  // ID 1
    // Emptying the log here means that a test sees only the calls it causes itself.
    Log.clear();
  }
  ~TTwo() {
    // A case may have freed A already and set it to null, and deleting null does nothing.
    delete A;
    delete B;
  }
};

struct CollectionFixture : ::testing::Test, TTwo {};

struct OrderCase {
  const char* Name;
  std::function<void(TTwo&)> Run;
  std::vector<String> Expected;
  std::vector<Integer> IdsAfter;  // IDs left in A, in index order
};

}  // namespace

TEST_F(CollectionFixture, NotificationOrder) {
  // Some rules these lists fix: an inserted item is announced at the end, index 2, and only then
  // moved, hence the second update. An item created directly gets no "Added", and one freed
  // directly gets no "deleting". Clear works from the last item to the first with a single update.
  const std::vector<OrderCase> Cases = {
      {"add", [](TTwo& F) { F.A->Add(); },
       {"SetItemName 2", "Notify added 2 TLogItem/3 at 2", "Update nil", "Added 2"}, {0, 1, 2}},
      {"insert at 0", [](TTwo& F) { F.A->Insert(0); },
       {"SetItemName 2", "Notify added 2 TLogItem/3 at 2", "Update nil", "Added 2", "Update nil"}, {2, 0, 1}},
      {"subclass item", [](TTwo& F) { TSubLogItem::Create(F.A); },
       {"SetItemName 2", "Notify added 2 TSubLogItem/3 at 2", "Update nil"}, {0, 1, 2}},
      {"delete", [](TTwo& F) { F.A->Delete(0); },
       {"Notify deleting 0", "Deleting 0", "Notify extracting 0", "Update nil"}, {1}},
      {"free an item", [](TTwo& F) { delete F.A->GetItem(1); }, {"Notify extracting 1", "Update nil"}, {0}},
      {"clear", [](TTwo& F) { F.A->Clear(); },
       {"Notify extracting 1", "Notify extracting 0", "Update nil"}, {}},
      {"clear empty", [](TTwo& F) { F.B->Clear(); }, {}, {0, 1}},
      {"extract by SetCollection(nil)",
       [](TTwo& F) {
         TCollectionItem* I = F.A->GetItem(0);
         // After this the collection no longer owns the item, so the case itself has to delete it.
         I->SetCollection(nullptr);
         EXPECT_EQ(I->GetIndex(), -1);
         EXPECT_EQ(I->GetCollection(), nullptr);
         delete I;  // reports to nobody
       },
       {"Notify extracting 0", "Update nil"}, {1}},
      {"move to another collection", [](TTwo& F) { F.A->GetItem(0)->SetCollection(F.B); },
       {"Notify extracting 0", "Update nil", "B: SetItemName 0", "B: Notify added 0 TLogItem/3 at 0", "B: Update nil"},
       {1}},
      {"item changed", [](TTwo& F) { static_cast<TLogItem*>(F.A->GetItem(1))->Touch(false); },
       {"Update 1"}, {0, 1}},
      {"item changed, all items", [](TTwo& F) { static_cast<TLogItem*>(F.A->GetItem(1))->Touch(true); },
       {"Update nil"}, {0, 1}},
      {"set index", [](TTwo& F) { F.A->GetItem(1)->SetIndex(0); }, {"Update nil"}, {1, 0}},
      {"set same index", [](TTwo& F) { F.A->GetItem(1)->SetIndex(1); }, {}, {0, 1}},
      {"assign", [](TTwo& F) {
         F.B->Add();
         // B's own insertion is dropped from the log, so that only the entries of Assign are
         // compared.
         Log.clear();
         F.A->Assign(F.B);
       },
       {"Notify extracting 1", "Notify extracting 0", "SetItemName 2", "Notify added 2 TLogItem/3 at 0", "Added 2",
        "Update nil"},
       {2}},
      {"assign itself", [](TTwo& F) { F.A->Assign(F.A); }, {}, {0, 1}},
      {"destructor is silent", [](TTwo& F) { FreeAndNil(F.A); }, {}, {}},
  };
  for (const OrderCase& C : Cases) {
    SCOPED_TRACE(C.Name);
    // Each case gets a fresh pair, whose constructor also empties the log, so no case depends on
    // the one before.
    TTwo F;
    C.Run(F);
    EXPECT_EQ(Log, C.Expected);
    if (F.A) {
      std::vector<Integer> Ids;
      for (TCollectionItem* I : *F.A) Ids.push_back(I->GetID());
      EXPECT_EQ(Ids, C.IdsAfter);
      ExpectConsistent(F.A);
    }
  }
}

TEST_F(CollectionFixture, UpdateBracketsNestAndIgnoreUnmatchedEnd) {
  A->BeginUpdate();
  A->BeginUpdate();
  EXPECT_EQ(A->GetUpdateCount(), 2);
  A->Add();
  static_cast<TLogItem*>(A->GetItem(0))->Touch(false);
  A->Delete(1);
  A->EndUpdate();
  // The insertion, the item change and the deletion would each have caused an update; inside the
  // bracket all three are held back while the other hooks still run.
  EXPECT_EQ(Log, (std::vector<String>{"SetItemName 2", "Notify added 2 TLogItem/3 at 2", "Added 2",
                                      "Notify deleting 1", "Deleting 1", "Notify extracting 1"}));
  Log.clear();
  A->EndUpdate();
  // The outermost end sends one update for the whole collection, even though one of the changes
  // concerned a single item.
  EXPECT_EQ(Log, std::vector<String>{"Update nil"});
  Log.clear();
  A->EndUpdate();  // unmatched: nothing, and the count stays at 0
  EXPECT_EQ(A->GetUpdateCount(), 0);
  EXPECT_TRUE(Log.empty());
  // Had the unmatched end pushed the count below 0, this change might not be reported as usual; it
  // must arrive at once and name its item.
  static_cast<TLogItem*>(A->GetItem(0))->Touch(false);
  EXPECT_EQ(Log, std::vector<String>{"Update 0"});
}

TEST_F(CollectionFixture, AssignCopiesItemsAndClosesBracketOnFailure) {
  static_cast<TLogItem*>(A->GetItem(0))->Text = "x";
  static_cast<TLogItem*>(A->GetItem(1))->Text = "y";
  B->Assign(A);
  ASSERT_EQ(B->GetCount(), 2);
  EXPECT_EQ(static_cast<TLogItem*>(B->GetItem(1))->Text, "y");
  EXPECT_EQ(B->GetUpdateCount(), 0);

  // Items that cannot take each other: the assign error, and the bracket is closed.
  TLogCollection* Other = TLogCollection::Create(TOtherItem::StaticClass(), String("O: "));
  Other->Add();
  // The failure happens after the bracket was opened, when a new TLogItem is given a TOtherItem. A
  // count left above 0 would silence all later updates of B.
  EXPECT_THROW(B->Assign(Other), EConvertError);
  EXPECT_EQ(B->GetUpdateCount(), 0);
  delete Other;

  TPersistent* Plain = TPersistent::Create();
  EXPECT_THROW(A->Assign(Plain), EConvertError);
  // The source is not a collection and is refused before the old items are cleared, so both are
  // still there.
  EXPECT_EQ(A->GetCount(), 2);
  delete Plain;

  A->SetItem(0, A->GetItem(1));
  EXPECT_EQ(static_cast<TLogItem*>(A->GetItem(0))->Text, "y");
}

TEST_F(CollectionFixture, BadInputIsRefused) {
  EXPECT_THROW(A->GetItem(2), EListError);
  EXPECT_THROW(A->GetItem(-1), EListError);
  EXPECT_THROW(A->Delete(2), EListError);
  // With two items, position 2 would append and is allowed, while 3 would leave a gap. SetIndex is
  // stricter: the item is already counted, so 1 is the highest index.
  EXPECT_THROW(A->Insert(3), EListError);
  EXPECT_THROW(A->Insert(-1), EListError);
  EXPECT_THROW(A->GetItem(0)->SetIndex(2), EListError);
  EXPECT_EQ(A->GetCount(), 2);
  EXPECT_EQ(A->GetItem(0)->GetID(), 0);

  // An item of a foreign class is refused, when created for the collection and when moved in.
  EXPECT_THROW(TOtherItem::Create(A), EInvalidOperation);
  TLogCollection* Other = TLogCollection::Create(TOtherItem::StaticClass(), String("O: "));
  TCollectionItem* Foreign = Other->Add();
  Log.clear();
  EXPECT_THROW(Foreign->SetCollection(A), EInvalidOperation);
  // The class is checked before the item leaves its old collection. The empty log at the end
  // confirms that neither side was notified.
  EXPECT_EQ(Foreign->GetCollection(), Other);
  EXPECT_EQ(A->GetCount(), 2);
  delete Other;

  EXPECT_THROW(TLogCollection::Create(TPersistent::StaticClass(), String()), EInvalidOperation);
  EXPECT_TRUE(Log.empty());
}

TEST_F(CollectionFixture, LookupAndNames) {
  EXPECT_EQ(A->FindItemID(1), A->GetItem(1));
  EXPECT_EQ(A->FindItemID(7), nullptr);
  A->Delete(0);
  // One item is left at this point, so an ID taken from the count would be 1 and repeat an
  // existing one.
  EXPECT_EQ(A->Add()->GetID(), 2);  // IDs are never reused
  EXPECT_EQ(A->GetItem(0)->GetDisplayName(), "TLogItem");
  EXPECT_EQ(A->GetItem(0)->GetOwner(), A);

  TOwnerComponent* Owner = TOwnerComponent::Create(nullptr);
  Owner->SetName("Chart1");
  Owner->FValues.reset(TTestOwnedCollection::Create(Owner, TLogItem::StaticClass()));
  TCollectionItem* Item = Owner->FValues->Add();
  Owner->FValues->Add();
  EXPECT_EQ(Owner->FValues->GetOwner(), Owner);
  // This is the third item added, so its path ends in index 2.
  EXPECT_EQ(Owner->FValues->Add()->GetNamePath(), "Chart1.Values[2]");
  EXPECT_EQ(Item->GetNamePath(), "Chart1.Values[0]");
  delete Owner;
}

TEST(Collection, IndexStaysRightAfterDeletesAtFrontAndInserts) {
  TLogCollection* C = TLogCollection::Create(TLogItem::StaticClass(), String(""));
  for (int I = 0; I < 1000; ++I) C->Add();
  for (int I = 0; I < 700; ++I) C->Delete(0);  // several compactions of the dead head
  ExpectConsistent(C);
  EXPECT_EQ(C->GetItem(0)->GetID(), 700);
  C->Insert(0);
  C->Insert(150);
  C->Insert(C->GetCount());
  C->GetItem(10)->SetIndex(200);
  C->GetItem(250)->SetIndex(3);
  delete C->GetItem(77);
  ExpectConsistent(C);
  // 1000 - 700 leaves 300; three insertions and one deletion make 302. The moves change only the
  // order.
  EXPECT_EQ(C->GetCount(), 302);
  // The insertion at 0 pushed ID 700 to index 1, and the later moves and the deletion all happen
  // behind it.
  EXPECT_EQ(C->GetItem(1)->GetID(), 700);

  // A rolling window kept from inside Notify: each insertion beyond the limit drops the oldest.
  C->Clear();
  C->Limit = 5;
  for (int I = 0; I < 2000; ++I) C->Add();
  EXPECT_EQ(C->GetCount(), 5);
  // The three insertions used IDs 1000 to 1002, so these 2000 run from 1003 to 3002. The last five
  // start at 2998, which is 1003 + 1995.
  EXPECT_EQ(C->GetItem(0)->GetID(), 1003 + 1995);
  ExpectConsistent(C);
  Log.clear();
  delete C;
  EXPECT_TRUE(Log.empty());
}

TEST(Collection, ReorderAndExchangeKeepIDsAndRefuseBadInput) {
  TLogCollection* C = TLogCollection::Create(TLogItem::StaticClass(), String(""));
  TLogCollection* Other = TLogCollection::Create(TLogItem::StaticClass(), String("O: "));
  for (int I = 0; I < 6; ++I) C->Add();
  C->Delete(0);  // a dead head: positions and slots differ
  // The stranger has the right class, so it can be refused only for belonging to another
  // collection.
  TCollectionItem* Stranger = Other->Add();
  auto Ids = [C] {
    std::vector<Integer> R;
    for (TCollectionItem* Item : *C) R.push_back(Item->GetID());
    return R;
  };
  auto Item = [C](Integer I) { return C->GetItem(I); };
  Log.clear();
  // The items are looked up before the call. Positions 0 to 4 hold IDs 1 to 5, so the order 4, 2,
  // 0, 3, 1 gives 5, 3, 1, 4, 2.
  C->ReorderItems({Item(4), Item(2), Item(0), Item(3), Item(1)});
  EXPECT_EQ(Ids(), (std::vector<Integer>{5, 3, 1, 4, 2}));
  C->ExchangeItems(0, 4);
  // Exchanging a position with itself is allowed and changes nothing.
  C->ExchangeItems(2, 2);
  EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 1, 4, 5}));
  ExpectConsistent(C);
  EXPECT_EQ(C->FindItemID(4), Item(3));
  EXPECT_TRUE(Log.empty());  // no notification, no update

  struct Case {
    const char* Name;
    std::vector<TCollectionItem*> Order;
  } Cases[] = {
      {"too short", {Item(0), Item(1), Item(2), Item(3)}},
      {"too long", {Item(0), Item(1), Item(2), Item(3), Item(4), Item(0)}},
      {"an item twice", {Item(0), Item(1), Item(2), Item(3), Item(3)}},
      {"nil", {Item(0), Item(1), nullptr, Item(3), Item(4)}},
      {"an item of another collection", {Item(0), Item(1), Stranger, Item(3), Item(4)}},
  };
  for (const Case& K : Cases) {
    EXPECT_THROW(C->ReorderItems(K.Order), EListError) << K.Name;
    // A refused order must leave the old one whole, not half applied; the next case relies on it
    // too.
    EXPECT_EQ(Ids(), (std::vector<Integer>{2, 3, 1, 4, 5})) << K.Name;
  }
  // With five items the last index is 4, so 5 is the first one out of range.
  EXPECT_THROW(C->ExchangeItems(0, 5), EListError);
  EXPECT_THROW(C->ExchangeItems(-1, 0), EListError);
  ExpectConsistent(C);
  delete Other;
  delete C;
}
