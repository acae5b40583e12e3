// The listener list: joining, muting, broadcasts that survive changes of the list, and
// listeners that go away.
#include <gtest/gtest.h>

#include <functional>
#include <memory>

#include "ChartTestSupport.h"

namespace pxtest {
namespace {

// A listener that runs an action when it hears PanelChange.
struct TActing : TRecorder {
  std::function<void()> Action;
  void PanelChange() override {
    TRecorder::PanelChange();
    if (Action) Action();
  }
};

TEST(ChartListeners, AListenerJoinsOnce) {
  TChartPanelListeners L;
  TRecorder A, B;
  EXPECT_EQ(L.Add(&A), 0);
  EXPECT_EQ(L.Add(&B), 1);
  EXPECT_EQ(L.Add(&A), 0);
  EXPECT_EQ(L.GetCount(), 2);
  L.ChartChanged(nullptr);
  EXPECT_EQ(A.Log, (std::vector<std::string>{"ChartChanged"}));
  TChartPanelListeners Empty;
  Empty.Change();  // nothing to call
}

TEST(ChartListeners, BracketsSendOnePanelChangeAtTheOutermostEnd) {
  TChartPanelListeners L;
  TRecorder A;
  L.Add(&A);
  L.EndUpdate();  // unmatched: ignored, the list still broadcasts
  L.BeginUpdate();
  L.BeginUpdate();
  L.ValueChanged(nullptr, nullptr);
  L.ValueChanged(nullptr, nullptr);
  L.EndUpdate();
  EXPECT_TRUE(A.Log.empty());
  L.EndUpdate();
  EXPECT_EQ(A.Log, (std::vector<std::string>{"PanelChange"}));
  L.SelectionChanged(nullptr);
  EXPECT_EQ(A.Count("SelectionChanged"), 1);
}

TEST(ChartListeners, ChartValueEditsInABracketEndInOnePanelChange) {
  std::unique_ptr<TTestChart> Chart(TTestChart::Create(nullptr));
  TRecorder A;
  Chart->GetListeners()->Add(&A);
  TPXChartValue* V = Chart->GetValues()->Add(1);
  A.Log.clear();
  Chart->GetListeners()->BeginUpdate();
  V->SetValue(0, 2);
  V->SetValue(0, 3);
  Chart->GetListeners()->EndUpdate();
  EXPECT_EQ(A.Log, (std::vector<std::string>{"PanelChange"}));
}

TEST(ChartListeners, AChartBracketEndsInOneChartChanged) {
  std::unique_ptr<TTestChart> Chart(TTestChart::Create(nullptr));
  TRecorder A;
  Chart->GetListeners()->Add(&A);
  TPXChartValue* V = Chart->GetValues()->Add(1);
  A.Log.clear();
  Chart->EndUpdate();  // unmatched: ignored, reports still arrive afterwards
  Chart->BeginUpdate();
  for (double X : {2.0, 3.0, 4.0}) V->SetValue(0, X);
  V->SetSelected(true);
  Chart->EndUpdate();
  EXPECT_EQ(A.Log, (std::vector<std::string>{"ChartChanged"}));
  V->SetValue(0, 5);
  EXPECT_EQ(A.Count("ValueChanged 0"), 1);
}

TEST(ChartListeners, ABroadcastSurvivesListenersLeavingAndJoining) {
  TChartPanelListeners L;
  TActing First, Second, Third, Late;
  First.Action = [&] {
    L.Remove(&First);
    L.Remove(&Second);  // not yet called: skipped
    L.Add(&Late);       // joins for the next broadcast
  };
  L.Add(&First);
  L.Add(&Second);
  L.Add(&Third);
  L.Change();
  EXPECT_EQ(First.Count("PanelChange"), 1);
  EXPECT_EQ(Second.Count("PanelChange"), 0);
  EXPECT_EQ(Third.Count("PanelChange"), 1);
  EXPECT_EQ(Late.Count("PanelChange"), 0);
  L.Change();
  EXPECT_EQ(Late.Count("PanelChange"), 1);
}

TEST(ChartListeners, AListenerThatGoesAwayLeavesEveryList) {
  TChartPanelListeners L1, L2;
  TRecorder Stays;
  {
    TRecorder Goes;
    L1.Add(&Goes);
    L2.Add(&Stays);
    L2.Add(&Goes);
  }
  EXPECT_EQ(L1.GetCount(), 0);
  EXPECT_EQ(L2.GetCount(), 1);
  L2.Change();  // would call the freed listener if it were still listed
  EXPECT_EQ(Stays.Count("PanelChange"), 1);
  // And a listener freed during a broadcast is not called afterwards.
  auto* Doomed = new TRecorder;
  TActing Killer;
  Killer.Action = [&] { delete Doomed; };
  L2.Add(&Killer);
  L2.Add(Doomed);
  L2.Change();
  EXPECT_EQ(L2.GetCount(), 2);
}

TEST(ChartListeners, AListOutlivedByItsListenersForgetsThem) {
  TRecorder A;
  {
    TChartPanelListeners L;
    L.Add(&A);
  }
  // A's destructor must not touch the freed list (checked by the sanitizer).
}

TEST(ChartListeners, AssignReplacesInOrderAndSkipsDuplicates) {
  TChartPanelListeners Target;
  TPXAssignList<IChartPanelListener*> Source;
  TRecorder A, B, C;
  Target.Add(&C);
  Source.Add(&B);
  Source.Add(&A);
  Source.Add(&B);
  Target.Assign(Source);
  ASSERT_EQ(Target.GetCount(), 2);
  EXPECT_EQ(Target[0], &B);
  EXPECT_EQ(Target[1], &A);
  Target.Assign(Target);  // itself: unchanged
  EXPECT_EQ(Target.GetCount(), 2);
  Target.Change();
  EXPECT_EQ(B.Count("PanelChange"), 1);
  EXPECT_EQ(C.Count("PanelChange"), 0);
}

}  // namespace
}  // namespace pxtest
