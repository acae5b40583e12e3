// How a chart reports its changes (listeners, panel, axes, host event, invalidation, in that
// order), update brackets, colours from the ten-colour lists, groups and stacking.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"

namespace pxtest {
namespace {

using TLog = std::vector<std::string>;

// A listener that writes into a shared log with a prefix.
class TLogListener : public TRecorder {
 public:
  // The overrides write to the shared log alone, so the entries of several listeners stand in one
  // sequence in order of arrival, and the prefix tells them apart. FShared is a reference, so the
  // log passed in must outlive the listener.
  TLogListener(TLog& Shared, std::string Prefix) : FShared(Shared), FPrefix(std::move(Prefix)) {}
  void ChartChanged(TPXCustomChart*) override { FShared.push_back(FPrefix + "ChartChanged"); }
  void ValueChanged(TPXCustomChart*, TPXChartValue*) override { FShared.push_back(FPrefix + "ValueChanged"); }
  void SelectionChanged(TObject*) override { FShared.push_back(FPrefix + "SelectionChanged"); }
  void VisibleChanged(TObject*) override { FShared.push_back(FPrefix + "VisibleChanged"); }

 private:
  TLog& FShared;
  std::string FPrefix;
};

// A chart that logs the axis step (with the axis's update mark) and its own invalidation.
class TLogChart : public TTestChart {
  PX_CLASS(TLogChart, TTestChart)
 public:
  // Null until the fixture sets it, so calls that arrive while the chart is being created are not
  // logged.
  TLog* Log = nullptr;
  void UpdateAxisInfo(TPXChartAxis* Axis) override {
    // The mark is read before the inherited step runs, so the entry shows the axis as it arrived
    // and not as the update leaves it. A null axis logs plain "axes".
    if (Log) Log->push_back(std::string("axes") + (Axis && Axis->GetNeedAxisUpdate() ? " marked" : ""));
    TTestChart::UpdateAxisInfo(Axis);
  }
  void Invalidate() override {
    if (Log) Log->push_back("invalidate");
    TTestChart::Invalidate();
  }

 protected:
  explicit TLogChart(TComponent* AOwner) : TTestChart(AOwner) {}
};
PX_IMPLEMENT_CLASS(TLogChart)

struct TChartChange : ::testing::Test {
  void SetUp() override {
    // The counter is a global that other charts advance too; without the reset the colours would
    // depend on the tests run before.
    ColorListIndex = 0;
    Panel.reset(TTestPanel::Create(nullptr));
    Chart.reset(TLogChart::Create(nullptr));
    Chart->Log = &Log;
    Chart->GetListeners()->Add(&ChartListener);
    Panel->GetListeners()->Add(&PanelListener);
    Chart->OnChange = [this](TObject*) { Log.push_back("OnChange"); };
    Chart->OnValueChange = [this](TObject*, TPXChartValue*) { Log.push_back("OnValueChange"); };
    Chart->OnValueSelectionChange = [this](TObject*, TPXChartValue*) { Log.push_back("OnValueSelectionChange"); };
    Chart->OnValueVisibleChange = [this](TObject*, TPXChartValue*) { Log.push_back("OnValueVisibleChange"); };
    Chart->OnVisibleChange = [this](TObject*) { Log.push_back("OnVisibleChange"); };
  }
  // Panel lines, in the order the panel reports them.
  TLog Log;
  // Members are destroyed in reverse order, so the chart goes first, then the panel, then the
  // listeners registered by address, and the log they write to last. Keep this order when adding
  // members.
  TLogListener ChartListener{Log, "chart "};
  TLogListener PanelListener{Log, "panel "};
  std::unique_ptr<TTestPanel> Panel;
  std::unique_ptr<TLogChart> Chart;
};

TEST_F(TChartChange, ChangesTravelInOneOrder) {
  // A free chart invalidates itself on both sides of the host event. An attached one logs no
  // invalidation of its own, and the panel's lines follow directly after the chart listener's. A
  // hidden chart skips the axis step but still tells the listeners and the host.
  const TLog FreeChange = {"chart ChartChanged", "axes marked", "invalidate", "OnChange", "invalidate"};
  const TLog AttachedChange = {"chart ChartChanged", "panel ChartChanged", "axes marked", "OnChange"};
  const TLog HiddenChange = {"chart ChartChanged", "panel ChartChanged", "OnChange"};
  const TLog FreeValue = {"chart ValueChanged", "axes marked", "invalidate", "OnValueChange", "invalidate"};
  const TLog AttachedValue = {"chart ValueChanged", "panel ValueChanged", "panel ChartChanged", "axes marked",
                              "OnValueChange"};
  struct {
    const char* Name;
    bool Attached, Visible, ValueEdit;
    const TLog& Expected;
  } Cases[] = {
      {"free chart change", false, true, false, FreeChange},
      {"attached chart change", true, true, false, AttachedChange},
      {"hidden attached chart change", true, false, false, HiddenChange},
      {"free value edit", false, true, true, FreeValue},
      {"attached value edit", true, true, true, AttachedValue},
  };
  Chart->GetValues()->Add({1.0, 2.0});
  // The edits use the pre-incremented number, 3.0 and then 4.0, so both differ from what the value
  // holds at that moment.
  Double Y = 2.0;
  for (auto& K : Cases) {
    Chart->SetPanel(K.Attached ? Panel.get() : nullptr);
    Chart->SetVisible(K.Visible);
    // Attaching and showing may mark the axes themselves. The marks are cleared after both calls,
    // and the log after that, so "axes marked" can come from the tested change alone. The axes are
    // fetched after SetPanel because a free and an attached chart need not use the same ones.
    for (TPXChartAxis* A : {Chart->GetHorizontalAxis(), Chart->GetVerticalAxis()}) A->SetNeedAxisUpdate(false);
    Log.clear();
    if (K.ValueEdit)
      Chart->GetValues()->GetItem(0)->SetValue(1, ++Y);
    else
      Chart->SetOffsetVertical(Chart->GetOffsetVertical() + 1);
    EXPECT_EQ(Log, K.Expected) << K.Name;
  }
  Chart->SetPanel(nullptr);
}

TEST_F(TChartChange, AnUpdateBracketSendsOneChartChange) {
  Chart->SetPanel(Panel.get());
  Chart->GetValues()->Add({1.0, 2.0});
  ChartListener.Log.clear();
  Log.clear();
  Chart->BeginUpdate();
  // Brackets nest: the first EndUpdate closes the inner one and sends nothing, the second closes
  // the outer one and sends the change. Three value edits and one selection shrink to a single
  // ChartChanged, without a ValueChanged or SelectionChanged entry.
  Chart->BeginUpdate();
  for (Double V : {3.0, 4.0, 5.0}) Chart->GetValues()->GetItem(0)->SetValue(1, V);
  Chart->GetValues()->GetItem(0)->SetSelected(true);
  Chart->EndUpdate();
  EXPECT_TRUE(Log.empty());
  Chart->EndUpdate();
  EXPECT_EQ(Log, (TLog{"chart ChartChanged", "panel ChartChanged", "axes marked", "OnChange"}));
  Chart->EndUpdate();  // unmatched: nothing
  EXPECT_EQ(Log.size(), 4u);
  Chart->SetPanel(nullptr);
}

TEST_F(TChartChange, ValueSelectionAndVisibilityReachListenersPanelAndHost) {
  Chart->SetPanel(Panel.get());
  TPXChartValue* V = Chart->GetValues()->Add({1.0, 2.0});
  Log.clear();
  V->SetSelected(true);
  // The first two entries are compared by position, which fixes listener before panel. The host
  // event is then searched for in the whole log, so other entries may stand between.
  std::vector<std::string> Head(Log.begin(), Log.begin() + 2);
  EXPECT_EQ(Head, (TLog{"chart SelectionChanged", "panel SelectionChanged"}));
  EXPECT_NE(std::find(Log.begin(), Log.end(), "OnValueSelectionChange"), Log.end());
  Log.clear();
  V->SetVisible(false);
  Head.assign(Log.begin(), Log.begin() + 2);
  EXPECT_EQ(Head, (TLog{"chart VisibleChanged", "panel VisibleChanged"}));
  EXPECT_NE(std::find(Log.begin(), Log.end(), "OnValueVisibleChange"), Log.end());
  Chart->SetPanel(nullptr);
}

TEST_F(TChartChange, ShowingAChartIsReportedEvenInsideAnUpdate) {
  Chart->SetPanel(Panel.get());
  TPXChartAxis* Left = Panel->GetAxis(TVerticalAxis::vaLeft);
  Left->SetNeedAxisUpdate(false);
  Chart->BeginUpdate();
  Log.clear();
  Chart->SetVisible(false);
  // How often the chart repaints itself is not part of this check, so these entries are removed
  // before the exact comparison.
  std::erase(Log, "invalidate");
  EXPECT_EQ(Log, (TLog{"chart VisibleChanged", "panel VisibleChanged", "OnVisibleChange"}));
  EXPECT_EQ(Panel->GetCharts()->GetNumVisible(), 0);
  // The log above holds no axis entry, yet the axis is marked: inside the bracket the need for an
  // update is recorded although the axis step has not run.
  EXPECT_TRUE(Left->GetNeedAxisUpdate());
  Chart->EndUpdate();
  Chart->SetPanel(nullptr);
}

// ---- colours ----

TEST_F(TChartChange, AColourSchemeRecoloursTheValuesAndRestartsTheCounter) {
  // Eleven values are one more than the list has colours, so the value at index 10 shows the wrap
  // back to entry 0. The counter is then set to 7 so that its return to 0 can be seen.
  for (Integer I = 0; I < 11; ++I) Chart->GetValues()->Add({Double(I), 1.0});
  ColorListIndex = 7;
  Chart->SetColorScheme(TPXColorScheme::csPastels);
  EXPECT_FALSE(Chart->GetPanelColorScheme());
  EXPECT_EQ(Chart->GetColorList(), PastelsColorList);
  // Recolouring goes by the place of the value in the collection, not by the counter.
  for (Integer I = 0; I < 11; ++I) EXPECT_EQ(Chart->GetValues()->GetItem(I)->GetColor(), PastelsColorList[I % 10]) << I;
  EXPECT_EQ(ColorListIndex, 0);
  // New values go by the counter instead: this one has index 11 but takes entry 0, and the next
  // has index 12 and takes entry 1.
  EXPECT_EQ(Chart->GetValues()->Add({20.0, 1.0})->GetColor(), PastelsColorList[0]);
  EXPECT_EQ(Chart->GetValues()->Add({21.0, 1.0})->GetColor(), PastelsColorList[1]);

  TColorList Custom{};
  for (Integer I = 0; I < 10; ++I) Custom[I] = I + 1;
  Chart->SetColorList(Custom);
  EXPECT_EQ(Chart->GetColorScheme(), TPXColorScheme::csCustom);
  // This value was added with entry 1. Setting a list recolours by index again, so 12 % 10 = 2
  // gives it Custom[2], which is 3.
  EXPECT_EQ(Chart->GetValues()->GetItem(12)->GetColor(), Custom[2]);
  // csCustom keeps the list.
  Chart->SetColorScheme(TPXColorScheme::csReds);
  Chart->SetColorScheme(TPXColorScheme::csCustom);
  EXPECT_EQ(Chart->GetColorList(), RedsColorList);
}

TEST_F(TChartChange, NewValuesShareOneCounterAcrossChartsAndPanels) {
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  Chart->SetPanelColorScheme(false);
  Other->SetPanel(Panel.get());
  // The counter starts at the last entry: the first chart takes 9, the counter wraps, the other
  // chart takes 0 from its panel's list, and the first goes on with 1. The lists differ by chart
  // while the position is shared.
  ColorListIndex = 9;
  EXPECT_EQ(Chart->GetValues()->Add(1.0)->GetColor(), DefaultColorList[9]);
  EXPECT_EQ(Other->GetValues()->Add(1.0)->GetColor(), Panel->GetChartColorList()[0]);
  EXPECT_EQ(Chart->GetValues()->Add(2.0)->GetColor(), DefaultColorList[1]);
  ColorListIndex = 12;  // out of range starts again at 0
  EXPECT_EQ(Chart->GetValues()->Add(3.0)->GetColor(), DefaultColorList[0]);
  // Per-value colours decide which colour a value is filled with.
  TPXChartValue* V = Chart->GetValues()->GetItem(0);
  EXPECT_EQ(Chart->GetColor(V), V->GetColor());
  // The value keeps its own colour; without the option the chart's colour is returned for it.
  Chart->SetOptions(Chart->GetOptions() - TChartOptions{TChartOption::coValueColors});
  EXPECT_EQ(Chart->GetColor(V), Chart->GetColor());
}

// ---- groups and stacking ----

struct TGroups : TChartChange {
  void SetUp() override {
    TChartChange::SetUp();
    for (auto& C : Charts) {
      C.reset(TTestChart::Create(nullptr));
      C->SetPanel(Panel.get());
    }
    // The values are powers of ten, so the digits of a sum show which charts went into it: 101
    // means charts 0 and 2.
    Double Base = 1;
    for (auto& C : Charts) {
      C->GetValues()->Add({0.0, Base});
      Base *= 10;
    }
  }
  // The charts are still attached here, so they are destroyed while the base fixture's panel
  // exists.
  void TearDown() override {
    for (auto& C : Charts) C.reset();
  }
  std::unique_ptr<TTestChart> Charts[4];
};

TEST_F(TGroups, AGroupSharesOneStyleAndStacks) {
  // Set on one chart, the style reaches the other three of the same group, and the coStacked
  // option follows it.
  Charts[1]->SetGroupStyle(TPXGroupStyle::gsStacked);
  for (auto& C : Charts) {
    EXPECT_EQ(C->GetGroupStyle(), TPXGroupStyle::gsStacked);
    EXPECT_TRUE(C->GetOptions().Contains(TChartOption::coStacked));
  }
  Charts[2]->SetOffsetVertical(3.5);
  EXPECT_EQ(Charts[2]->GetAdjOffsetVertical(), 3.5);
  // The chart changes group first, so that gsNone applies to it alone. Its adjusted offset then
  // reads 0 whatever offset is set, while a stacked chart passes its offset through.
  Charts[3]->SetGroup(1);
  Charts[3]->SetGroupStyle(TPXGroupStyle::gsNone);
  EXPECT_EQ(Charts[0]->GetGroupStyle(), TPXGroupStyle::gsStacked);  // another group keeps its style
  EXPECT_FALSE(Charts[3]->GetOptions().Contains(TChartOption::coStacked));
  Charts[3]->SetOffsetVertical(2.0);
  EXPECT_EQ(Charts[3]->GetAdjOffsetVertical(), 0.0);
  // A chart joining a group's vertical axis adopts the group's style.
  std::unique_ptr<TTestChart> Late(TTestChart::Create(nullptr));
  Late->SetPanel(Panel.get());
  EXPECT_EQ(Late->GetGroupStyle(), TPXGroupStyle::gsStacked);
}

TEST_F(TGroups, CumulativeValuesSumDownTheVisibleChartsOfTheGroup) {
  // Values 1, 10, 100, 1000 in dimension 1 of value 0.
  EXPECT_EQ(Charts[2]->GetCumulativeValue(0, 1), 111.0);
  Charts[1]->SetVisible(false);
  EXPECT_EQ(Charts[2]->GetCumulativeValue(0, 1), 101.0);
  EXPECT_EQ(Charts[2]->GetCumulativeTotal(0, 1), 1111.0);  // hidden charts count in the total
  Charts[0]->SetGroup(2);
  // Chart 0 has left the group and chart 1 is still hidden, so 100 + 1000 remain. The total does
  // count the hidden chart: 10 + 100 + 1000.
  EXPECT_EQ(Charts[3]->GetCumulativeValue(0, 1), 1100.0);
  EXPECT_EQ(Charts[3]->GetCumulativeTotal(0, 1), 1110.0);
  // Out-of-range indexes count 0; a class filter leaves other classes out.
  EXPECT_EQ(Charts[3]->GetCumulativeValue(5, 1), 0.0);
  EXPECT_EQ(Charts[3]->GetCumulativeValue(0, 9), 0.0);
  // TLogChart derives from TTestChart, but the group holds plain TTestChart objects, so this
  // filter matches none of them.
  EXPECT_EQ(Charts[3]->GetCumulativeTotal(0, 1, static_cast<TPXCustomChartClass>(TLogChart::StaticClass())), 0.0);
  EXPECT_EQ(Charts[3]->GetCumulativeTotal(0, 1, static_cast<TPXCustomChartClass>(TTestChart::StaticClass())), 1110.0);
  std::unique_ptr<TTestChart> Free(TTestChart::Create(nullptr));
  Free->GetValues()->Add({0.0, 7.0});
  // Without a panel a chart still counts its own value, but its total is 0.
  EXPECT_EQ(Free->GetCumulativeValue(0, 1), 7.0);
  EXPECT_EQ(Free->GetCumulativeTotal(0, 1), 0.0);
}

TEST_F(TGroups, GroupIndexIsThePlaceInTheVerticalAxisList) {
  TPXChartAxis* Left = Panel->GetAxis(TVerticalAxis::vaLeft);
  // The fixture's own chart stays off the panel in this test, so the axis list holds just the four
  // charts and the highest index is 3.
  EXPECT_EQ(Charts[2]->GetGroupIndex(), 2);
  Left->SetNeedAxisUpdate(false);
  Charts[2]->SetGroupIndex(0);
  EXPECT_EQ(Left->GetCharts()->GetItem(0), Charts[2].get());
  EXPECT_TRUE(Left->GetNeedAxisUpdate());
  Charts[2]->SetGroupIndex(99);  // clamped to the end
  EXPECT_EQ(Charts[2]->GetGroupIndex(), 3);
  // With vaOther the chart is in no vertical axis list, which the index reports as -1.
  Charts[2]->SetVertAxis(TVerticalAxis::vaOther);
  EXPECT_EQ(Charts[2]->GetGroupIndex(), -1);
}

}  // namespace
}  // namespace pxtest
