#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "Comps/Chart/charts/PXGenerics.Collections.h"
#include "Platform/Rtl/FormFile.h"

using namespace px;

namespace {

using TIntDictionary = TPXDictionary<Integer, Integer>;
using TIntHashTable = TPXHashTable<Integer, Integer>;

// Opens the table sizing to the tests.
class TSizedTable : public TIntHashTable {
  PX_CLASS(TSizedTable, TIntHashTable)
 public:
  using TIntHashTable::SetTableCapacity;

 protected:
  using TIntHashTable::TIntHashTable;
};
PX_IMPLEMENT_CLASS(TSizedTable)

// Home slot of key k (in a table of 8 slots) is k / 10: keys 70, 71, 72 collide at the last slot.
class THomeByTens : public IEqualityComparer<Integer> {
 public:
  bool Equals(const Integer& L, const Integer& R) const override { return L == R; }
  // The table adds 1 to the hash code before it masks it.
  Integer GetHashCode(const Integer& V) const override { return V / 10 - 1; }
};

// Records every key and value notification as text.
struct TLog {
  std::vector<std::string> Lines;
  void Watch(TIntDictionary* D) {
    D->OnKeyNotify = [this](TObject*, const Integer& K, TGenericNotification A) {
      Lines.push_back("key " + std::to_string(K) + " " + std::to_string(static_cast<int>(A)));
    };
    D->OnValueNotify = [this](TObject*, const Integer& V, TGenericNotification A) {
      Lines.push_back("value " + std::to_string(V) + " " + std::to_string(static_cast<int>(A)));
    };
  }
};

std::vector<Integer> KeysInSlotOrder(TIntDictionary* D) { return D->Keys()->ToArray(); }

TEST(HashDictionary, GrowsFromZeroToFourThenDoublesAtThreeQuarters) {
  std::unique_ptr<TSizedTable> T{TSizedTable::Create()};
  EXPECT_EQ(T->GetCapacity(), 0);
  std::vector<Integer> Capacities;
  for (Integer K = 1; K <= 7; ++K) {
    T->Add(K * 1000, K);
    Capacities.push_back(T->GetCapacity());
  }
  EXPECT_EQ(Capacities, (std::vector<Integer>{4, 4, 4, 8, 8, 8, 16}));

  // Sizing: 5 gives 8, 4 gives 4, TrimExcess keeps room for one more.
  std::unique_ptr<TSizedTable> S{TSizedTable::Create()};
  S->SetTableCapacity(5);
  EXPECT_EQ(S->GetCapacity(), 8);
  S->SetTableCapacity(4);
  EXPECT_EQ(S->GetCapacity(), 4);
  for (Integer K = 0; K < 3; ++K) S->Add(K, K);
  S->SetTableCapacity(64);
  S->TrimExcess();
  EXPECT_EQ(S->GetCapacity(), 4);
  EXPECT_EQ(S->Get(2), 2);

  EXPECT_THROW(S->SetTableCapacity(2), EArgumentOutOfRangeException);  // below Count
  // Doubling past 2^30 would overflow.
  EXPECT_THROW(S->SetTableCapacity(TIntDictionary::MaxCapacity + 1), EArgumentOutOfRangeException);
  EXPECT_EQ(S->GetCapacity(), 4);
  EXPECT_THROW(TIntDictionary::Create(-1), EArgumentOutOfRangeException);
}

TEST(HashDictionary, CollidingKeysShiftBackOnRemovalAcrossTheWrap) {
  std::unique_ptr<TIntDictionary> D{TIntDictionary::Create(8, std::make_unique<THomeByTens>())};
  // 70 takes the last slot, 71 wraps to slot 0, 10 sits at home in slot 1, 72 goes on to slot 2.
  for (Integer K : {70, 71, 10, 72}) D->Add(K, K + 1);
  ASSERT_EQ(D->GetCapacity(), 8);
  EXPECT_EQ(KeysInSlotOrder(D.get()), (std::vector<Integer>{71, 10, 72, 70}));  // the last slot is enumerated

  // Removing 70 moves 71 back over the wrap into slot 7 and 72 into slot 0; 10 stays at home.
  D->Remove(70);
  EXPECT_EQ(KeysInSlotOrder(D.get()), (std::vector<Integer>{72, 10, 71}));
  for (Integer K : {71, 10, 72}) EXPECT_EQ(D->GetItem(K), K + 1);
  EXPECT_FALSE(D->ContainsKey(70));

  // A key whose home is the gap's own slot run stays found after more removals.
  D->Remove(71);
  EXPECT_EQ(KeysInSlotOrder(D.get()), (std::vector<Integer>{10, 72}));
  EXPECT_EQ(D->GetItem(72), 73);

  // 73 wraps to slot 0, 74 and 75 follow 10, 11 ends the run; adding 20 grows the table to 16
  // slots, which takes the old slots in order: 73 comes home to slot 7 before 72 gets there.
  for (Integer K : {73, 74, 75, 11, 20, 30}) D->Add(K, K + 1);
  ASSERT_EQ(D->GetCapacity(), 16);
  EXPECT_EQ(KeysInSlotOrder(D.get()), (std::vector<Integer>{10, 11, 20, 30, 73, 74, 75, 72}));
  for (Integer K : {10, 11, 20, 30, 72, 73, 74, 75}) EXPECT_EQ(D->GetItem(K), K + 1);
}

TEST(HashDictionary, LargeTablesKeepEveryKeyThroughGrowthAndTrimming) {
  // 2^18 slots of 12 bytes and more live in mappings of their own (2 MB pages where available).
  constexpr Integer Count = 190000;
  std::unique_ptr<TSizedTable> T{TSizedTable::Create()};
  for (Integer K = 0; K < Count; ++K) T->Add(K * 1024, K);
  EXPECT_EQ(T->GetCapacity(), 1 << 18);
  for (Integer K = 0; K < Count; K += 997) EXPECT_EQ(T->Get(K * 1024), K);
  for (Integer K = 0; K < Count; K += 2) T->Remove(K * 1024);
  T->TrimExcess();  // back to small slots
  EXPECT_EQ(T->GetCapacity(), 1 << 17);
  EXPECT_EQ(T->Count(), Count / 2);
  for (Integer K = 1; K < Count; K += 998) EXPECT_EQ(T->Get(K * 1024), K);
  EXPECT_FALSE(T->ContainsKey(2 * 1024));
  T->Clear();
  EXPECT_EQ(T->GetCapacity(), 0);
}

TEST(HashDictionary, DefaultHashSpreadsStridedKeys) {
  // Keys strided by 1024 share their low bits; without mixing they would fall on 8 home slots.
  std::set<Integer> Homes;
  for (Integer I = 0; I < 4096; ++I) Homes.insert(DefaultHashCode(I * 1024) & 8191);
  EXPECT_GT(Homes.size(), 2500u);
}

TEST(HashDictionary, NotifiesKeysAndValuesInOrder) {
  std::unique_ptr<TIntDictionary> D{TIntDictionary::Create()};
  TLog Log;
  Log.Watch(D.get());
  D->Add(1, 10);
  D->AddOrSetValue(1, 11);
  D->SetItem(1, 12);
  EXPECT_EQ(D->ExtractPair(1), (TPair<Integer, Integer>{1, 12}));
  EXPECT_EQ(D->ExtractPair(5), (TPair<Integer, Integer>{5, 0}));  // missing: nothing changes
  D->Add(2, 20);
  D->Remove(2);
  D->Remove(3);
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"key 1 0", "value 10 0", "value 10 1", "value 11 0", "value 11 1",
                                                  "value 12 0", "key 1 2", "value 12 2", "key 2 0", "value 20 0",
                                                  "key 2 1", "value 20 1"}));

  // Clear reports every removed key and value in slot order; so does freeing.
  D->Add(3, 30);
  D->Add(4, 40);
  std::vector<TPair<Integer, Integer>> Slots = D->ToArray();
  Log.Lines.clear();
  D->Clear();
  EXPECT_EQ(D->GetCapacity(), 0);
  ASSERT_EQ(Log.Lines.size(), 4u);
  EXPECT_EQ(Log.Lines[0], "key " + std::to_string(Slots[0].Key) + " 1");
  EXPECT_EQ(Log.Lines[3], "value " + std::to_string(Slots[1].Value) + " 1");
  D->Add(5, 50);
  Log.Lines.clear();
  D.reset();
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"key 5 1", "value 50 1"}));
}

TEST(HashDictionary, FailuresRaiseAndChangeNothing) {
  std::unique_ptr<TIntHashTable> T{TIntHashTable::Create()};
  EXPECT_THROW(T->Remove(1), EGHashtableError);  // empty table
  T->Add(1, 10);
  EXPECT_THROW(T->Add(1, 99), EListError);
  EXPECT_THROW(T->Get(2), EListError);
  EXPECT_THROW(T->SetItem(2, 5), EListError);
  EXPECT_THROW(T->GetItemByIndex(1), EListError);
  EXPECT_THROW(T->GetKeyByIndex(-1), EListError);
  T->Remove(2);  // missing key in a table that is not empty
  EXPECT_EQ(T->Count(), 1);
  EXPECT_EQ(T->Get(1), 10);
  Integer V = -1;
  EXPECT_FALSE(T->TryGetValue(2, V));
  EXPECT_EQ(V, 0);
}

TEST(HashTable, PutReturnsTheOldValueAndEveryChangeRaisesOnChange) {
  std::unique_ptr<TIntHashTable> T{TIntHashTable::Create()};
  int Changes = 0;
  T->OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, T.get());
    ++Changes;
  };
  EXPECT_EQ(T->Put(7, 70), 0);
  EXPECT_EQ(T->Put(7, 71), 70);
  T->SetItem(7, 72);  // item writes report like every other change
  EXPECT_EQ(T->Get(7), 72);
  EXPECT_EQ(Changes, 3);
  Integer Found = 0;
  EXPECT_TRUE(T->ContainsKey(7, Found));
  EXPECT_EQ(Found, 72);
  EXPECT_TRUE(T->ContainsItem(72));

  // Clear: one OnChange and no key or value notifications.
  T->Put(8, 80);
  TLog Log;
  Log.Watch(T.get());
  Changes = 0;
  T->Clear();
  EXPECT_EQ(Changes, 1);
  EXPECT_TRUE(Log.Lines.empty());
  EXPECT_TRUE(T->Empty());

  // Brackets mute the event and notifications; the outermost end reports once.
  T->BeginUpdate();
  T->BeginUpdate();
  T->Put(1, 1);
  T->Put(2, 2);
  T->EndUpdate();
  EXPECT_EQ(Changes, 1);
  T->EndUpdate();
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Log.Lines.empty());

  // Freeing is silent.
  T.reset();
  EXPECT_EQ(Changes, 2);
  EXPECT_TRUE(Log.Lines.empty());
}

// A descendant that records every notification hook the table runs.
class TRecordingTable : public TIntHashTable {
  PX_CLASS(TRecordingTable, TIntHashTable)
 public:
  std::vector<std::string> Calls;

 protected:
  using TIntHashTable::TIntHashTable;
  void NotifyKey(const Integer& Key, TGenericNotification Action) override {
    Calls.push_back("key " + std::to_string(Key) + " " + std::to_string(static_cast<int>(Action)));
    inherited::NotifyKey(Key, Action);
  }
  void NotifyValue(const Integer& Value, TGenericNotification Action) override {
    Calls.push_back("value " + std::to_string(Value) + " " + std::to_string(static_cast<int>(Action)));
    inherited::NotifyValue(Value, Action);
  }
  void DoChange() override {
    Calls.push_back("change");
    inherited::DoChange();
  }
};
PX_IMPLEMENT_CLASS(TRecordingTable)

TEST(HashTable, DescendantsSeeEveryNotificationAndChange) {
  std::unique_ptr<TRecordingTable> T{TRecordingTable::Create()};
  T->Put(1, 10);
  T->Put(1, 11);
  T->Remove(1);
  T->Add(2, 20);
  T->Remove(3);  // missing key in a table that is not empty: no notification, still a change
  EXPECT_EQ(T->Calls, (std::vector<std::string>{"key 1 0", "value 10 0", "change", "value 10 1", "value 11 0",
                                                 "change", "key 1 1", "value 11 1", "change", "key 2 0",
                                                 "value 20 0", "change", "change"}));

  // The plain table raises the same events from the same operations.
  std::unique_ptr<TIntHashTable> Plain{TIntHashTable::Create()};
  TLog Log;
  Log.Watch(Plain.get());
  int Changes = 0;
  Plain->OnChange = [&](TObject*) { ++Changes; };
  Plain->Put(1, 10);
  Plain->Put(1, 11);
  Plain->Remove(1);
  Plain->Add(2, 20);
  Plain->Remove(3);
  EXPECT_EQ(Log.Lines, (std::vector<std::string>{"key 1 0", "value 10 0", "value 10 1", "value 11 0", "key 1 1",
                                                  "value 11 1", "key 2 0", "value 20 0"}));
  EXPECT_EQ(Changes, 5);
}

TEST(HashTable, AssignCopiesPairsAndAssigningItselfKeepsThem) {
  std::unique_ptr<TIntHashTable> A{TIntHashTable::Create()};
  std::unique_ptr<TIntHashTable> B{TIntHashTable::Create()};
  for (Integer K = 0; K < 5; ++K) A->Add(K, K * K);
  B->Add(99, 1);
  B->Assign(A.get());
  EXPECT_EQ(B->ToArray(), A->ToArray());
  A->Assign(A.get());
  EXPECT_EQ(A->Count(), 5);
  EXPECT_EQ(A->Get(4), 16);
  std::unique_ptr<TPXDictionary<Integer, String>> Other{TPXDictionary<Integer, String>::Create()};
  EXPECT_THROW(A->Assign(Other.get()), EConvertError);
}

TEST(HashTable, CursorWalksByPositionAndFollowsEveryMoveOfTheEntries) {
  std::unique_ptr<TSizedTable> T{TSizedTable::Create()};
  for (Integer K = 0; K < 5; ++K) T->Add(K * 37, K);
  auto Expect = [&](Integer Pos) {
    const std::vector<Integer> Keys = T->Keys()->ToArray();
    EXPECT_EQ(T->GetKeyByIndex(Pos), Keys[static_cast<size_t>(Pos)]) << "position " << Pos;
    EXPECT_EQ(T->GetItemByIndex(Pos), T->Get(Keys[static_cast<size_t>(Pos)]));
  };
  for (Integer Pos : {0, 1, 2, 1, 4, 3, 0}) Expect(Pos);  // forward, back, jumps

  // Five of eight slots: the sixth entry is the last before growth. Setting a present key at
  // the threshold grows the table and moves every entry, which must take the cursor with it.
  T->Add(999, 9);
  Expect(3);
  ASSERT_EQ(T->GetCapacity(), 8);
  T->AddOrSetValue(0, 100);
  ASSERT_EQ(T->GetCapacity(), 16);
  Expect(3);
  Expect(4);
  T->TrimExcess();
  ASSERT_EQ(T->GetCapacity(), 8);
  Expect(4);
  Expect(5);
  T->Remove(37);
  Expect(4);
}

TEST(HashTable, ViewsAndEnumeratorsFollowTheSlots) {
  std::unique_ptr<TIntHashTable> T{TIntHashTable::Create()};
  for (Integer K = 0; K < 20; ++K) T->Add(K, -K);
  std::vector<TPair<Integer, Integer>> Pairs;
  for (const auto& P : *T) Pairs.push_back(P);
  EXPECT_EQ(Pairs, T->ToArray());
  EXPECT_EQ(T->Keys()->Count(), 20);
  std::vector<Integer> Keys = T->Keys()->ToArray();
  std::vector<Integer> Values = T->Values()->ToArray();
  ASSERT_EQ(Keys.size(), 20u);
  for (size_t I = 0; I < Keys.size(); ++I) {
    EXPECT_EQ(Keys[I], Pairs[I].Key);
    EXPECT_EQ(Values[I], -Keys[I]);
  }
  // The general form of ToArray (through the enumerator) agrees with the views' own.
  EXPECT_EQ(T->Keys()->TPXEnumerable<Integer>::ToArray(), Keys);
  using TPairs = TPXEnumerable<TPair<Integer, Integer>>;
  EXPECT_EQ(T->TPairs::ToArray(), Pairs);
}

// A component that owns a hash table, for form files.
class TTableHolder : public TComponent {
  PX_CLASS(TTableHolder, TComponent)
 public:
  static void Publish(TPublisher<TTableHolder>& P) { P.Object("Table", &TTableHolder::GetTable); }
  TIntHashTable* GetTable() const { return FTable.get(); }

 protected:
  using TComponent::TComponent;

 private:
  std::unique_ptr<TIntHashTable> FTable{TIntHashTable::Create()};
};
PX_IMPLEMENT_CLASS(TTableHolder)

TEST(HashTable, FormFilesOfOlderVersionsLoadAndTheirSizingIsNotWritten) {
  std::unique_ptr<TTableHolder> H{TTableHolder::Create(nullptr)};
  for (const char* Factor : {"0.75", "1"}) {
    ReadComponentFromText(std::string("object Holder: TTableHolder\n  Table.LoadFactor = ") + Factor +
                              "\n  Table.HashType = 2\n  Table.Capacity = 4096\n  Table.OnChange = TableChanged\nend\n",
                          H.get());
    EXPECT_EQ(H->GetTable()->OnChange.Name, "TableChanged");
    EXPECT_EQ(H->GetTable()->GetCapacity(), 0);
  }
  H->GetTable()->Add(1, 2);
  const String Text = WriteComponentToText(H.get());
  EXPECT_EQ(Text.find("LoadFactor"), String::npos) << Text;
  EXPECT_EQ(Text.find("HashType"), String::npos);
  EXPECT_EQ(Text.find("Capacity"), String::npos);
  EXPECT_NE(Text.find("Table.OnChange = TableChanged"), String::npos) << Text;
}

}  // namespace
