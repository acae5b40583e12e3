#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <vector>

#include "Comps/Common/PXCollection.h"

using namespace px;

namespace {

std::vector<String> Log;

// An item that watches a target, like a graph link watches its node, and logs what it is told.
// OnNotified runs inside the notification, after the logging.
class TLinkItem : public TGCollectionItem {
  PX_CLASS(TLinkItem, TGCollectionItem)
 public:
  String Name;
  TLinkItem* Target = nullptr;
  std::function<void(TGCollectionItem*)> OnNotified;

  void SetTarget(TLinkItem* Value) {
    if (Value == Target) return;
    if (Target) Target->RemoveFreeNotification(this);
    Target = Value;
    if (Target) Target->FreeNotification(this);
  }
  void Notification(TGCollectionItem* Item) override {
    inherited::Notification(Item);
    Log.push_back(Name + " lost " + static_cast<TLinkItem*>(Item)->Name);
    if (Item == Target) Target = nullptr;
    if (OnNotified) OnNotified(Item);
  }
  void Assign(TPersistent* Source) override {
    if (auto* S = dynamic_cast<TLinkItem*>(Source)) {
      Name = S->Name;
      return;
    }
    inherited::Assign(Source);
  }

 protected:
  using TGCollectionItem::TGCollectionItem;
};
PX_IMPLEMENT_CLASS(TLinkItem)

class TLinks : public TGCollection {
  PX_CLASS(TLinks, TGCollection)
 public:
  TLinkItem* Add(const String& Name) {
    auto* Item = static_cast<TLinkItem*>(AddItem());
    Item->Name = Name;
    return Item;
  }
  TLinkItem* Get(Integer I) const { return static_cast<TLinkItem*>(GetItem(I)); }

 protected:
  explicit TLinks(TPersistent* AOwner = nullptr) : TGCollection(AOwner, TLinkItem::StaticClass()) {}
};
PX_IMPLEMENT_CLASS(TLinks)

// A collection whose Assign only knows its own kind and hands every other source on, so that a
// source collection's AssignTo does the copy.
class TStrictCollection : public TCollection {
  PX_CLASS(TStrictCollection, TCollection)
 public:
  Integer Updates = 0;
  void Assign(TPersistent* Source) override {
    if (dynamic_cast<TStrictCollection*>(Source)) {
      TCollection::Assign(Source);
      return;
    }
    TPersistent::Assign(Source);
  }

 protected:
  TStrictCollection() : TCollection(TLinkItem::StaticClass()) {}
  void Update(TCollectionItem*) override { ++Updates; }
};
PX_IMPLEMENT_CLASS(TStrictCollection)

class TPlain : public TPersistent {
  PX_CLASS(TPlain, TPersistent)
};
PX_IMPLEMENT_CLASS(TPlain)

class PXCollectionTest : public ::testing::Test {
 protected:
  void SetUp() override { Log.clear(); }
  std::unique_ptr<TLinks> Links{TLinks::Create()};
};

TEST_F(PXCollectionTest, FreeNotificationLinksBothWays) {
  // The watched item going tells the watcher; the watcher going tells the watched one, and
  // neither keeps a pointer to the dead item (the sanitizer sees any later use).
  TLinkItem* Node = Links->Add("node");
  TLinkItem* Link = Links->Add("link");
  Link->SetTarget(Node);
  delete Node;
  EXPECT_EQ(Log, (std::vector<String>{"link lost node"}));
  EXPECT_EQ(Link->Target, nullptr);
  delete Link;
  EXPECT_EQ(Log.size(), 1u);

  Log.clear();
  Node = Links->Add("node");
  Link = Links->Add("link");
  Link->SetTarget(Node);
  delete Link;
  EXPECT_EQ(Log, (std::vector<String>{"node lost link"}));
  delete Node;
  EXPECT_EQ(Log.size(), 1u);
}

TEST_F(PXCollectionTest, RemoveFreeNotificationDropsBothSidesAndRepeatsAreHarmless) {
  TLinkItem* A = Links->Add("a");
  TLinkItem* B = Links->Add("b");
  A->FreeNotification(B);
  B->FreeNotification(A);   // already linked: still one link
  A->FreeNotification(A);   // self and nil are ignored
  A->FreeNotification(nullptr);
  B->RemoveFreeNotification(A);
  B->RemoveFreeNotification(A);
  B->RemoveFreeNotification(nullptr);
  delete A;
  delete B;
  EXPECT_TRUE(Log.empty());

  A = Links->Add("a");
  B = Links->Add("b");
  A->FreeNotification(B);
  B->FreeNotification(A);
  delete A;
  EXPECT_EQ(Log, (std::vector<String>{"b lost a"}));  // told once
}

TEST_F(PXCollectionTest, HandlersMayChangeLinksAndFreeItemsDuringANotification) {
  // Node is watched by d, c and b; b is told first and, from inside its notification, frees c
  // and unlinks d from the dying node. c then tells the node (still whole) and d hears nothing.
  TLinkItem* Node = Links->Add("node");
  TLinkItem* D = Links->Add("d");
  TLinkItem* C = Links->Add("c");
  TLinkItem* B = Links->Add("b");
  D->SetTarget(Node);
  C->SetTarget(Node);
  B->SetTarget(Node);
  B->OnNotified = [&](TGCollectionItem* Dying) {
    delete C;
    Dying->RemoveFreeNotification(D);
  };
  delete Node;
  EXPECT_EQ(Log, (std::vector<String>{"b lost node", "node lost c"}));
  EXPECT_EQ(D->Target, Node);  // unlinked by hand, so never told
  EXPECT_EQ(Links->GetCount(), 2);
  D->Target = nullptr;
}

TEST_F(PXCollectionTest, ItemsFreedByTheirCollectionNotify) {
  // Delete, Clear and freeing the whole collection all go through the item's destruction.
  std::unique_ptr<TLinks> Nodes{TLinks::Create()};
  TLinkItem* N0 = Nodes->Add("n0");
  TLinkItem* N1 = Nodes->Add("n1");
  TLinkItem* N2 = Nodes->Add("n2");
  TLinkItem* L0 = Links->Add("l0");
  TLinkItem* L1 = Links->Add("l1");
  TLinkItem* L2 = Links->Add("l2");
  L0->SetTarget(N0);
  L1->SetTarget(N1);
  L2->SetTarget(N2);
  N2->SetTarget(N0);  // a link inside the dying collection as well

  Nodes->Delete(1);
  EXPECT_EQ(Log, (std::vector<String>{"l1 lost n1"}));
  Log.clear();
  Nodes.reset();  // n2 goes first (from the last), telling its latest link first; then n0
  EXPECT_EQ(Log, (std::vector<String>{"n0 lost n2", "l2 lost n2", "l0 lost n0"}));
  EXPECT_EQ(L0->Target, nullptr);
  EXPECT_EQ(L2->Target, nullptr);

  Log.clear();
  TLinkItem* Other = Links->Add("other");
  L0->SetTarget(Other);
  Links->Clear();  // both ends in one collection
  EXPECT_EQ(Log, (std::vector<String>{"l0 lost other"}));
}

TEST_F(PXCollectionTest, AssignToCopiesItemsIntoAnotherCollection) {
  Links->Add("a");
  Links->Add("b");
  std::unique_ptr<TStrictCollection> Dest{TStrictCollection::Create()};
  Dest->AddItem();
  Dest->Updates = 0;
  Dest->Assign(Links.get());
  ASSERT_EQ(Dest->GetCount(), 2);
  EXPECT_EQ(static_cast<TLinkItem*>(Dest->GetItem(0))->Name, "a");
  EXPECT_EQ(static_cast<TLinkItem*>(Dest->GetItem(1))->Name, "b");
  EXPECT_EQ(Dest->Updates, 1);  // one bracket
  EXPECT_EQ(Links->GetCount(), 2);

  // Any other destination gets the platform's assign error, the source untouched.
  std::unique_ptr<TPlain> Plain{TPlain::Create()};
  EXPECT_THROW(Plain->Assign(Links.get()), EConvertError);
  EXPECT_EQ(Links->GetCount(), 2);
}

}  // namespace
