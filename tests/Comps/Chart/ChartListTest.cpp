// A panel's chart list: attaching charts, the visible count and the active chart.
#include <gtest/gtest.h>

#include <memory>

#include "ChartTestSupport.h"

namespace pxtest {
namespace {

// Gives each test a panel and three ownerless charts that start unattached, so the test decides
// how each one joins the list.
struct TChartListFixture : ::testing::Test {
  void SetUp() override {
    Panel.reset(TTestPanel::Create(nullptr));
    for (auto& C : Charts) C.reset(TTestChart::Create(nullptr));
    List = Panel->GetCharts();
    List->OnNotify = [this](TObject*, TPXCustomChart*, TListNotification A) { Actions.push_back(A); };
  }
  void ExpectState(Integer NumVisible, TPXCustomChart* Active, const char* Where) {
    EXPECT_EQ(List->GetNumVisible(), NumVisible) << Where;
    EXPECT_EQ(List->GetActiveChart(), Active) << Where;
  }
  std::vector<TListNotification> Actions;  // first, so that it outlives the charts' reports
  // Members are destroyed in reverse order: the charts go while the panel still lives, and the
  // panel follows.
  std::unique_ptr<TTestPanel> Panel;
  std::unique_ptr<TTestChart> Charts[3];
  // Borrowed from Panel, so it must not be used once Panel has been reset.
  TPXChartList* List = nullptr;
};

// The active chart is the first visible one in list order. The list holds A, B, C: with A hidden B
// is active, showing A moves the role forward to A, and with B hidden, removing A passes it on to
// C.
TEST_F(TChartListFixture, CountsAndActiveChartThroughEveryChange) {
  TTestChart *A = Charts[0].get(), *B = Charts[1].get(), *C = Charts[2].get();
  A->SetVisible(false);
  List->Add(A);  // a hidden chart attaches but does not count
  EXPECT_EQ(A->GetPanel(), Panel.get());
  ExpectState(0, nullptr, "hidden added");
  B->SetPanel(Panel.get());  // attaching through the chart lists it
  List->Add(C);
  ExpectState(2, B, "two visible");
  A->SetVisible(true);
  ExpectState(3, A, "first shown");
  B->SetVisible(false);
  ExpectState(2, A, "second hidden");
  List->Remove(A);
  EXPECT_EQ(A->GetPanel(), nullptr);
  ExpectState(1, C, "active removed");
  EXPECT_EQ(List->Extract(C), C);  // an extraction detaches and counts like a deletion
  EXPECT_EQ(C->GetPanel(), nullptr);
  ExpectState(0, nullptr, "last visible extracted");
  // B was hidden but never removed, so showing it is enough to make it count and become active
  // without another Add.
  B->SetVisible(true);
  ExpectState(1, B, "shown again");
  Charts[1].reset();  // freed elsewhere: drops out of the list
  EXPECT_EQ(List->GetCount(), 0);
  ExpectState(0, nullptr, "active freed");
}

TEST_F(TChartListFixture, AddOneListsAChartOnce) {
  TTestChart* A = Charts[0].get();
  EXPECT_EQ(List->AddOne(A), 0);
  // Drops what the first AddOne reported, so an empty log below proves that both the second AddOne
  // and setting the same panel again are silent.
  Actions.clear();
  EXPECT_EQ(List->AddOne(A), 0);
  A->SetPanel(Panel.get());
  EXPECT_TRUE(Actions.empty());
  EXPECT_EQ(List->GetCount(), 1);
}

TEST_F(TChartListFixture, FreeingThePanelDetachesItsCharts) {
  Charts[0]->SetPanel(Panel.get());
  Charts[1]->SetPanel(Panel.get());
  Panel.reset();
  EXPECT_EQ(Charts[0]->GetPanel(), nullptr);
  EXPECT_EQ(Charts[1]->GetPanel(), nullptr);
}

TEST_F(TChartListFixture, AChartOwnedByAPanelAttachesAndGoesWithIt) {
  TTestChart* Owned = TTestChart::Create(Panel.get());
  EXPECT_EQ(Owned->GetPanel(), Panel.get());
  EXPECT_EQ(List->GetActiveChart(), Owned);
  Panel.reset();  // frees the chart it owns, detached first (checked by the sanitizer)
}

TEST_F(TChartListFixture, MovingAChartToAnotherPanel) {
  std::unique_ptr<TTestPanel> Other(TTestPanel::Create(nullptr));
  Charts[0]->SetPanel(Panel.get());
  // Setting a new panel also takes the chart out of the old panel's list, so a chart is never
  // listed by both.
  Charts[0]->SetPanel(Other.get());
  EXPECT_EQ(List->GetCount(), 0);
  EXPECT_EQ(List->GetNumVisible(), 0);
  EXPECT_EQ(Other->GetCharts()->GetActiveChart(), Charts[0].get());
}

// This list is created without a panel, so adding a chart leaves the chart's panel null, yet a
// later SetVisible still shows in the count and in the active chart.
TEST(ChartList, AnAxisListCountsOnDemandAndLeavesPanelsAlone) {
  std::unique_ptr<TPXChartList> List(TPXChartList::Create());
  std::unique_ptr<TTestChart> A(TTestChart::Create(nullptr)), B(TTestChart::Create(nullptr));
  List->Add(A.get());
  List->Add(B.get());
  A->SetVisible(false);
  EXPECT_EQ(List->GetNumVisible(), 1);
  EXPECT_EQ(List->GetActiveChart(), B.get());
  EXPECT_EQ(A->GetPanel(), nullptr);
  // Only the hidden A remains, so there is no active chart although the list is not empty.
  List->Remove(B.get());
  EXPECT_EQ(List->GetActiveChart(), nullptr);
}

TEST(ChartList, FindGroupPreviousSkipsHiddenChartsAndOtherGroups) {
  std::unique_ptr<TPXChartList> List(TPXChartList::Create());
  std::unique_ptr<TTestChart> C[4];
  for (auto& X : C) {
    X.reset(TTestChart::Create(nullptr));
    List->Add(X.get());
  }
  C[1]->SetGroupField(1);
  C[2]->SetVisible(false);
  EXPECT_EQ(List->FindGroupPrevious(C[0].get()), nullptr);  // first of its group
  // Going back from C[3], C[2] is passed over as hidden and C[1] as a member of group 1, which
  // leaves C[0].
  EXPECT_EQ(List->FindGroupPrevious(C[3].get()), C[0].get());
  EXPECT_EQ(List->FindGroupPrevious(C[1].get()), nullptr);
  std::unique_ptr<TTestChart> Outside(TTestChart::Create(nullptr));
  EXPECT_EQ(List->FindGroupPrevious(Outside.get()), C[3].get());  // last visible of group 0
}

}  // namespace
}  // namespace pxtest
