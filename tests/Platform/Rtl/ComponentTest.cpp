/*
 * Exercises the component object model: class references and checked casts, the factory, naming,
 * ownership, free notifications and design state. TWatcher appends a line to the shared Log when
 * the component it watches is removed, so the order of destruction can be read from Log
 * afterwards. Log outlives a single test, so the test that reads it clears it before each
 * scenario. Components made with an owner are freed by deleting that owner, and those made with a
 * null owner are deleted directly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "Platform/Rtl/Classes.h"

using namespace px;

namespace {

std::vector<String> Log;

class TWatcher : public TComponent {
  PX_CLASS(TWatcher, TComponent)
 public:
  TComponent* Watched = nullptr;
  String Initialised;
  void Watch(TComponent* C) {
    Watched = C;
    // Registration is what brings opRemove when C has no common owner with this watcher, as with X
    // and Y below; otherwise Watched would dangle.
    if (C) C->FreeNotification(this);
  }
  void Notification(TComponent* AComponent, TOperation Operation) override {
    inherited::Notification(AComponent, Operation);
    // Removals of other components can arrive here too, so the pointer is compared.
    if (Operation == TOperation::opRemove && AComponent == Watched) {
      // The name must be read before Watched is cleared.
      Log.push_back(GetName() + " lost " + Watched->GetName());
      Watched = nullptr;
    }
  }

 protected:
  explicit TWatcher(TComponent* AOwner) : TComponent(AOwner) {}
  void AfterConstruction() override {
    inherited::AfterConstruction();
    Initialised = ClassName();
  }
};
PX_IMPLEMENT_CLASS(TWatcher)

class TSubWatcher : public TWatcher {
  PX_CLASS(TSubWatcher, TWatcher)
 protected:
  using TWatcher::TWatcher;
};
PX_IMPLEMENT_CLASS(TSubWatcher)

}  // namespace

TEST(ObjectModel, MetaclassAndCasts) {
  TWatcher* W = TSubWatcher::Create(nullptr);
  EXPECT_EQ(W->ClassName(), "TSubWatcher");
  EXPECT_EQ(W->Initialised, "TSubWatcher");  // the second phase ran on the whole object
  EXPECT_TRUE(W->InheritsFrom(TComponent::StaticClass()));
  EXPECT_FALSE(TComponent::StaticClass()->InheritsFrom(TWatcher::StaticClass()));
  EXPECT_EQ(TSubWatcher::StaticClass()->ClassParent(), TWatcher::StaticClass());
  // Casts up to a base, then down again; As checks the run-time class, not the pointer's static
  // type.
  EXPECT_NO_THROW(W->As<TPersistent>()->As<TSubWatcher>());
  TComponent* Plain = TComponent::Create(nullptr);
  EXPECT_THROW(Plain->As<TWatcher>(), EInvalidCast);
  delete Plain;
  delete W;
}

TEST(ObjectModel, MetaclassFactoryMakesMostDerived) {
  TComponent* Owner = TComponent::Create(nullptr);
  TObject* O = TSubWatcher::StaticClass()->CreateInstance(Owner);
  ASSERT_TRUE(O->Is<TSubWatcher>());
  EXPECT_EQ(static_cast<TWatcher*>(O)->Initialised, "TSubWatcher");
  EXPECT_EQ(Owner->GetComponentCount(), 1);
  delete Owner;
}

TEST(Component, NamesAreValidAndUnique) {
  TComponent* Owner = TComponent::Create(nullptr);
  TComponent* A = TComponent::Create(Owner);
  TComponent* B = TComponent::Create(Owner);
  A->SetName("Chart1");
  // Names under one owner collide regardless of case.
  EXPECT_THROW(B->SetName("chart1"), EComponentError);
  EXPECT_THROW(B->SetName("1Chart"), EComponentError);
  B->SetName("Chart2");
  EXPECT_EQ(Owner->FindComponent("CHART2"), B);
  delete Owner;
}

TEST(Component, FreeNotificationClearsBothWays) {
  Log.clear();
  TComponent* Owner = TComponent::Create(nullptr);
  TWatcher* A = TWatcher::Create(Owner);
  TWatcher* B = TWatcher::Create(Owner);
  A->SetName("A");
  B->SetName("B");
  A->Watch(B);
  B->Watch(A);
  delete Owner;  // an owner deleting components that watch each other
  // One line only: B goes first and A hears of it, so B is no longer there to log when A goes.
  EXPECT_EQ(Log, (std::vector<String>{"A lost B"}));

  Log.clear();
  TWatcher* X = TWatcher::Create(nullptr);
  TWatcher* Y = TWatcher::Create(nullptr);
  X->SetName("X");
  Y->SetName("Y");
  X->Watch(Y);
  delete Y;
  EXPECT_EQ(X->Watched, nullptr);
  delete X;
  EXPECT_EQ(Log, (std::vector<String>{"X lost Y"}));
}

TEST(Component, DesignStateInheritedAtInsertion) {
  TComponent* Owner = TComponent::Create(nullptr);
  Owner->SetDesigning(true);
  // The state is taken from the owner on insertion; nothing sets it on C itself.
  TComponent* C = TComponent::Create(Owner);
  EXPECT_TRUE(C->GetComponentState().Contains(TComponentStateItem::csDesigning));
  delete Owner;
}

TEST(Persistent, AssignErrorNamesBothClasses) {
  TComponent* C = TComponent::Create(nullptr);
  try {
    C->Assign(nullptr);
    FAIL();
  } catch (const EConvertError& E) {
    EXPECT_EQ(E.Message(), "Cannot assign a nil to a TComponent");
  }
  delete C;
}
