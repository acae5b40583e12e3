// The value collection: insertion, limit, notifications, statistics, counters and assignment.
#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <memory>
#include <random>
#include <vector>

#include "ChartTestSupport.h"
#include "Platform/Rtl/StringList.h"

namespace pxtest {
namespace {

// Exercises the value collection through a fixture that owns a chart and listens to it with a
// recorder, so tests can compare both the contents and the reports sent. Counters and statistics
// are kept by the collection as it changes; the tests check them against a fresh count over the
// values, or against a clone that has to compute its own. Several tests run a table of named steps
// on one collection, where each step starts from what the previous one left, so the order of such
// a table matters.
struct TValuesFixture : ::testing::Test {
  void SetUp() override {
    Chart.reset(TTestChart::Create(nullptr));
    Values = Chart->Values();
    Chart->GetListeners()->Add(&Rec);
  }
  // Adds one-number values.
  void AddAll(std::initializer_list<double> Numbers) {
    for (double N : Numbers) Values->Add(N);
  }
  // Declared before Chart, so it is destroyed after the chart that has it in its listener list.
  TRecorder Rec;
  std::unique_ptr<TTestChart> Chart;
  TTestValues* Values = nullptr;
};

// Visible and selected counts as the values' own bits say.
void ExpectCountsMatchBits(TPXChartValues* Values, const char* Where) {
  Integer Vis = 0, Sel = 0;
  for (TPXChartValue* V : *Values) {
    Vis += V->GetVisible();
    Sel += V->GetSelected();
  }
  EXPECT_EQ(Values->GetVisibleCount(), Vis) << Where;
  EXPECT_EQ(Values->GetSelCount(), Sel) << Where;
}

TEST_F(TValuesFixture, AddFillsDimensionsCaptionAndColour) {
  // The index of the next default colour is shared by all collections, so it is set here for the
  // first colour to be known whatever ran before.
  ColorListIndex = 0;
  TPXChartValue* V = Values->Add({1, 2, 3}, "A", -1);  // the third number has no dimension
  EXPECT_EQ(V->GetValues(), (TPXChartValueTypeArray{1, 2}));
  EXPECT_EQ(V->GetColor(), DefaultColorList[0]);  // the colour given at insertion stays
  EXPECT_TRUE(Values->GetHasCaptions());
  // A number that is not given is filled with 0, so each value has one number for each dimension.
  EXPECT_EQ(Values->Add({4}, "", clRed)->GetValues(), (TPXChartValueTypeArray{4, 0}));
  EXPECT_EQ(Values->GetItem(1)->GetColor(), clRed);
  EXPECT_EQ(Values->Add()->GetValue(0), 2.0);  // the index it gets
  // One report for each Add, for the whole collection.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"ValueChanged -1", "ValueChanged -1", "ValueChanged -1"}));
}

TEST_F(TValuesFixture, NewValuesAreCompleteWhenTheyAreAnnounced) {
  std::vector<std::string> Seen;
  Values->OnNotify = [&](TPXChartValue* V, TCollectionNotification A) {
    if (A == TCollectionNotification::cnAdded)
      Seen.push_back(std::to_string(V->GetValueCount()) + " " + std::to_string(V->GetVisible()) + " " +
                     std::to_string(V->GetOpacity()) + " " + std::to_string(V->GetValue(1)));
  };
  // The announcement comes after the value has its dimensions, visibility and opacity but before
  // its numbers are stored, so the handler sees 0 and not the 6.
  Values->Add({5, 6});
  Values->Insert(0);
  EXPECT_EQ(Seen, (std::vector<std::string>{"2 1 1.000000 0.000000", "2 1 1.000000 0.000000"}));
  ExpectCountsMatchBits(Values, "after add and insert");
}

TEST_F(TValuesFixture, LimitDropsTheOldestValueDuringTheInsertion) {
  Values->SetLimit(3);
  AddAll({1, 2, 3});
  std::vector<std::string> Log;
  Values->OnNotify = [&](TPXChartValue* V, TCollectionNotification A) {
    static const char* Names[] = {"added", "extracting", "deleting"};
    // The notification serves as an index into Names, so the names must stand in the order of the
    // enumeration.
    Log.push_back(std::to_string(static_cast<int>(V->GetValue(0))) + " " + Names[static_cast<int>(A)]);
  };
  Values->Add(4);
  // The full collection makes room first: the 1 is deleted and extracted, then the new value is
  // announced, still holding 0 instead of 4.
  EXPECT_EQ(Log, (std::vector<std::string>{"1 deleting", "1 extracting", "0 added"}));
  EXPECT_EQ(Dim(Values), (std::vector<double>{2, 3, 4}));
  Values->OnNotify = nullptr;
  // A lower limit deletes from the end; a negative one means none.
  AddAll({5, 6});
  // The window holds 4, 5, 6 here. Lowering the limit removes the 6 at the end, whereas an Add at
  // the limit removes the value at the front.
  Values->SetLimit(2);
  EXPECT_EQ(Dim(Values), (std::vector<double>{4, 5}));
  Values->SetLimit(-4);
  EXPECT_EQ(Values->GetLimit(), 0);
}

TEST_F(TValuesFixture, InsertWithALimitLandsWhereAsked) {
  Values->SetLimit(3);
  struct Case {
    Integer Index;
    std::vector<double> Expected;
  } Cases[] = {
      {3, {2, 3, 0}},  // at the end: no error although a value was dropped
      {2, {2, 0, 3}},  // before the value that was at index 2
      {1, {0, 2, 3}},  // before the 2, the 1 having been dropped
      {0, {0, 2, 3}},  // at the front
  };
  for (const Case& C : Cases) {
    Values->Clear();
    AddAll({1, 2, 3});
    // The index counts positions before the drop. Index 3 of {1, 2, 3} becomes 2 once the 1 has
    // gone, which is still the end; 0 and 1 both come out at the front.
    TPXChartValue* V = Values->Insert(C.Index);
    EXPECT_EQ(Dim(Values), C.Expected) << C.Index;
    EXPECT_EQ(V->GetCollection(), Values);
  }
  // The count itself is the highest index accepted, so with three values 4 is out of range.
  EXPECT_THROW(Values->Insert(4), EListError);
  EXPECT_THROW(Values->Insert(-1), EListError);
}

TEST_F(TValuesFixture, Statistics) {
  // With one dimension, dimension 1 lies past the numbers and its axis runs over the value
  // indexes, from 0 to count - 1. That explains the -1 for the empty collection and the 2 for
  // three values.
  Values->SetDimensionCountField(1);
  EXPECT_EQ(Values->GetMinValue(), 0.0);
  EXPECT_EQ(Values->GetMaxValue(), 0.0);
  EXPECT_EQ(Values->GetSum(), 0.0);
  EXPECT_EQ(Values->GetAbsSum(), 0.0);
  EXPECT_EQ(Values->GetAxisMaximum(1), -1.0);  // past the dimensions: value indexes
  AddAll({3, -7, 5});
  EXPECT_EQ(Values->GetMinValue(), -7.0);
  EXPECT_EQ(Values->GetMaxValue(), 5.0);
  EXPECT_EQ(Values->GetSum(), 1.0);
  // The signs are dropped before adding: 3 + 7 + 5 = 15, against a plain sum of 1.
  EXPECT_EQ(Values->GetAbsSum(), 15.0);
  EXPECT_EQ(Values->GetAxisMaximum(1), 2.0);
  EXPECT_EQ(Values->GetAxisMinimum(1), 0.0);
  EXPECT_EQ(Values->GetAxisMaximum(0), 5.0);
  // In this style the value axis is fixed at 0 to 100, whatever the numbers are.
  Chart->SetGroupStyleField(TPXGroupStyle::gsStacked100);
  EXPECT_EQ(Values->GetAxisMaximum(0), 100.0);
  EXPECT_EQ(Values->GetAxisMinimum(0), 0.0);
  // Unlike the axis methods, the minimum and maximum take no dimension past the last one.
  EXPECT_THROW(Values->GetMaxValue(1), EListError);
  EXPECT_THROW(Values->GetMinValue(-1), EListError);
}

TEST_F(TValuesFixture, StatisticsReadWhileAValueIsBeingAdded) {
  Values->Add({5, 5});  // statistics stale: the handler's read rebuilds them
  Values->OnNotify = [&](TPXChartValue*, TCollectionNotification A) {
    // This read stores statistics while the new value still holds zeros. They have to be renewed
    // once its numbers arrive, or the minimum below would be 0 instead of 5.
    if (A == TCollectionNotification::cnAdded) Values->GetMinValue(0);  // sees the new value unfinished
  };
  Values->Add({7, 7});
  Values->OnNotify = nullptr;
  EXPECT_EQ(Values->GetMinValue(0), 5.0);
  EXPECT_EQ(Values->GetSum(0), 12.0);
}

TEST_F(TValuesFixture, NumbersThatAreNotFiniteStayOutOfTheStatistics) {
  Values->Add({NAN, 1});
  // A number that is not finite is left out of its own dimension only: the 2 beside the infinity
  // still counts and is the maximum of dimension 0.
  Values->Add({2, INFINITY});
  Values->Add({-3, 4});
  EXPECT_EQ(Values->GetMinValue(0), -3.0);
  EXPECT_EQ(Values->GetMaxValue(0), 2.0);
  EXPECT_EQ(Values->GetSum(0), -1.0);
  EXPECT_EQ(Values->GetMaxValue(1), 4.0);
  EXPECT_EQ(Values->GetAbsSum(1), 5.0);
}

// After each change the cached statistics equal those computed from scratch.
TEST_F(TValuesFixture, StatisticsFollowEveryKindOfChange) {
  auto Expect = [&](const char* Where) {
    for (Integer D = 0; D < 2; ++D) {
      // The first value seeds both extremes, so a collection of positive numbers does not report 0
      // as its minimum. An empty one leaves all four at 0.
      double Lo = 0, Hi = 0, Sum = 0, Abs = 0;
      bool First = true;
      for (TPXChartValue* V : *Values) {
        double X = V->GetValue(D);
        Lo = First ? X : std::min(Lo, X);
        Hi = First ? X : std::max(Hi, X);
        First = false;
        Sum += X;
        Abs += std::fabs(X);
      }
      EXPECT_EQ(Values->GetMinValue(D), Lo) << Where << " dim " << D;
      EXPECT_EQ(Values->GetMaxValue(D), Hi) << Where << " dim " << D;
      // Sums may be built up in another order than here, so a few rounding steps are allowed; the
      // extremes must be equal.
      EXPECT_DOUBLE_EQ(Values->GetSum(D), Sum) << Where << " dim " << D;
      EXPECT_DOUBLE_EQ(Values->GetAbsSum(D), Abs) << Where << " dim " << D;
    }
  };
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  // Once assigned into position 0, this value is the new minimum of the first dimension and the
  // new maximum of the second, and the delete step then takes both away.
  Other->GetValues()->Add({-50, 50});
  std::pair<const char*, std::function<void()>> Steps[] = {
      {"adds", [&] { for (double X : {3.0, -7.0, 5.0}) Values->Add({X, X * 2}); }},
      {"add while fresh", [&] { Values->Add({9, -1}); }},
      {"insert a zero value", [&] { Values->Insert(1); }},
      {"edit the maximum down", [&] { Values->GetItem(3)->SetValue(0, 1); }},
      {"assign into a position", [&] { Values->SetItem(0, Other->GetValues()->GetItem(0)); }},
      {"delete the minimum", [&] { Values->Delete(0); }},
      {"move a value in", [&] { Other->GetValues()->Add({100, 100})->SetCollection(Values); }},
      {"limit drops the first", [&] {
         // A limit equal to the present count makes the next Add drop the first value.
         Values->SetLimit(Values->GetCount());
         Values->Add({1, 1});
       }},
      {"append", [&] { Values->Append(Other->GetValues()); }},
      {"sort", [&] { Values->Sort(); }},
      {"sorted add", [&] { Values->Add({-1000, 0}); }},
  };
  for (auto& [Where, Step] : Steps) {
    Step();
    // The check reads the statistics, so the next step starts with fresh ones and has to update or
    // discard them correctly.
    Expect(Where);
  }
}

// Statistics read bit for bit: -0.0 and 0.0 differ, a sum off by one rounding step differs.
std::vector<uint64_t> StatisticBits(TPXChartValues* V) {
  std::vector<uint64_t> R;
  for (Integer D = 0; D < V->GetDimensionCount(); ++D)
    for (double S : {V->GetMinValue(D), V->GetMaxValue(D), V->GetSum(D), V->GetAbsSum(D)})
      R.push_back(std::bit_cast<uint64_t>(S));
  return R;
}

// A rolling window keeps its statistics fresh as the oldest values leave, and they equal a
// rebuild over the window after every Add: extremes leaving with ties behind them, signed
// zeros, numbers that are left out, and sums whose terms cancel far below their size.
TEST_F(TValuesFixture, RollingWindowStatisticsEqualARebuild) {
  Values->SetDimensionCountField(2);
  std::mt19937 Rng(7);
  std::uniform_real_distribution<double> Step(-1, 1);
  double Walk = 0;
  // At returns the two numbers of step I, and Limit is the size of the window.
  struct TSeries {
    const char* Name;
    Integer Limit;
    std::function<std::pair<double, double>(int)> At;
    bool StaysFresh;  // no window ever lacks a finite number in a dimension
  } Series[] = {
      {"random walk", 16, [&](int) { return std::pair{Walk += Step(Rng), Step(Rng)}; }, true},
      {"descending then ascending", 5, [](int I) { return std::pair{std::fabs(I - 20.0), -std::fabs(I - 20.0)}; }, true},
      {"ties and signed zeros", 4, [](int I) { return std::pair{I % 3 == 0 ? -0.0 : 0.0, double(I % 2)}; }, true},
      {"huge and tiny", 3,
       [](int I) { return std::pair{I % 4 == 0 ? 1e300 : 0.1 * I, I % 5 == 0 ? -1e-310 : 1e17 + I}; }, true},
      {"not finite now and then", 3,
       [](int I) { return std::pair{I % 4 == 1 ? NAN : double(I % 7), I % 9 < 4 ? INFINITY : -I}; }, false},
      {"a window of one", 1, [](int I) { return std::pair{double(I * I), -double(I)}; }, false},
  };
  for (auto& S : Series) {
    Values->Clear();
    Values->SetLimit(0);
    Values->SetLimit(S.Limit);
    for (int I = 0; I < 60; ++I) {
      // At runs once for each step because the random walk moves on with each call.
      auto [A, B] = S.At(I);
      Values->Add({A, B});
      // Steps 0 to Limit - 1 fill the window and step Limit is the first to drop a value, so this
      // looks at the steps after that. The previous round has read the statistics, and the Add
      // must have updated them itself instead of leaving them for the next read. With infinities,
      // steps 9 to 12 leave a window of three without a finite second number, so that series is
      // exempt.
      if (I > S.Limit && S.StaysFresh) {
        EXPECT_FALSE(Values->GetNeedMetaUpdate()) << S.Name << " add " << I;
      }
      // The clone holds the same values but has to compute its statistics anew, which makes it the
      // reference.
      std::unique_ptr<TPXChartValues> Rebuilt(Values->Clone());
      ASSERT_EQ(StatisticBits(Values), StatisticBits(Rebuilt.get())) << S.Name << " add " << I;
    }
  }
  // Values changing places, removals other than the oldest, and an edit: the window follows.
  std::pair<const char*, std::function<void()>> Changes[] = {
      {"move the minimum to the end", [&] { Values->GetItem(0)->SetIndex(4); }},
      {"sort", [&] { Values->Sort(); }},
      {"delete the second", [&] { Values->Delete(1); }},
      {"edit the first", [&] { Values->GetItem(0)->SetValue(0, -5); }},
  };
  for (auto& [Where, Change] : Changes) {
    Values->Clear();
    // The sort step leaves the flag set, and with it the adds below would be placed instead of
    // appended.
    Values->SetSorted(false);
    Values->SetLimit(5);
    // Eight adds through a limit of five leave 3 to 7 in the first dimension, with the 3 in front
    // as the minimum.
    for (int I = 0; I < 8; ++I) Values->Add({double(I), double(-I)});
    // Reading first makes the statistics fresh, so the change meets numbers it could spoil.
    Values->GetMaxValue(0);
    Change();
    // More adds than the limit, so values are also dropped from the front after the change.
    for (int I = 0; I < 8; ++I) {
      Values->Add({double(I), 1});
      std::unique_ptr<TPXChartValues> Rebuilt(Values->Clone());
      EXPECT_EQ(StatisticBits(Values), StatisticBits(Rebuilt.get())) << Where << ", add " << I;
    }
  }
}

TEST_F(TValuesFixture, CountersFollowEveryKindOfChange) {
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  TPXChartValues* O = Other->GetValues();
  auto HiddenSelected = [](TPXChartValues* C) {
    TPXChartValue* V = C->Add(1);
    // The options are replaced as a whole, so naming just voSelected also makes the value hidden.
    V->SetOptions(TPXChartValueOptions{TPXChartValueOption::voSelected});
    return V;
  };
  std::pair<const char*, std::function<void()>> Steps[] = {
      {"adds", [&] { for (int I = 0; I < 4; ++I) Values->Add(I); }},
      {"hide and select", [&] {
         Values->GetItem(0)->SetVisible(false);
         Values->GetItem(1)->SetSelected(true);
       }},
      {"delete a hidden value", [&] { Values->Delete(0); }},
      {"assign a hidden selected value", [&] { Values->GetItem(0)->Assign(HiddenSelected(O)); }},
      {"set item from a visible value", [&] { Values->SetItem(0, Values->GetItem(2)); }},
      {"move a hidden selected value in", [&] { HiddenSelected(O)->SetCollection(Values); }},
      {"move a value out", [&] { Values->GetItem(Values->GetCount() - 1)->SetCollection(O); }},
      {"append", [&] { Values->Append(O); }},
      {"append itself", [&] { Values->Append(Values); }},
      {"select all", [&] { Values->SelectAll(); }},
      {"select none", [&] { Values->SelectNone(); }},
      {"limit drops a selected value", [&] {
         // The first value is selected and then dropped by the Add, so the selected count must go
         // down without a call to SetSelected.
         Values->GetItem(0)->SetSelected(true);
         Values->SetLimit(Values->GetCount());
         Values->Add(9);
       }},
      {"assign the other collection", [&] { Values->Assign(O); }},
      {"free a value", [&] { delete Values->GetItem(0); }},
      {"sort", [&] { Values->Sort(); }},
      {"clear", [&] { Values->Clear(); }},
  };
  for (auto& [Where, Step] : Steps) {
    Step();
    ExpectCountsMatchBits(Values, Where);
    // Moving a value changes both collections, so both are checked after each step.
    ExpectCountsMatchBits(O, Where);
  }
  std::unique_ptr<TPXChartValues> Copy(O->Clone());
  ExpectCountsMatchBits(Copy.get(), "clone");
}

TEST_F(TValuesFixture, CloneMakesTheSameClassForTheSameChart) {
  Values->SetLimit(5);
  Values->Add({1, 2}, "a");
  Values->Add({3, 4});
  std::unique_ptr<TPXChartValues> Copy(Values->Clone());
  EXPECT_EQ(Copy->ClassType(), TTestValues::StaticClass());
  // The clone refers to the same chart but is freed by its caller, here before the chart goes.
  EXPECT_EQ(Copy->Owner(), Chart.get());
  EXPECT_EQ(Copy->GetLimit(), 5);
  EXPECT_EQ(Dim(Copy.get(), 1), (std::vector<double>{2, 4}));
  EXPECT_EQ(Copy->GetItem(0)->GetCaption(), "a");
}

TEST_F(TValuesFixture, AssignAcrossDimensionCounts) {
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  TTestValues* One = Other->Values();
  One->SetDimensionCountField(1);
  One->Add(4);
  One->Add(-2);
  Values->Add({100, 100});
  EXPECT_EQ(Values->GetMaxValue(1), 100.0);  // fresh statistics, about to be replaced
  Values->Assign(One);
  ASSERT_EQ(Values->GetCount(), 2);
  // The assigned values are widened to the two dimensions of the target, the second filled with 0.
  // The maximum of dimension 1 is therefore 0, and the cached 100 must be gone.
  for (TPXChartValue* V : *Values) EXPECT_EQ(V->GetValueCount(), 2);
  EXPECT_EQ(Dim(Values), (std::vector<double>{4, -2}));
  EXPECT_EQ(Values->GetMaxValue(1), 0.0);
  EXPECT_EQ(Values->GetMinValue(0), -2.0);
  // A value moved in from the one-dimensional collection gets the second dimension too.
  One->GetItem(0)->SetCollection(Values);
  EXPECT_EQ(Values->GetItem(2)->GetValue(1), 0.0);
}

TEST_F(TValuesFixture, StringListsAreFilledButNotAssignedFrom) {
  Values->Add({1, 2}, "Q1");
  Values->Add({3, 4});
  std::unique_ptr<TStringList> List(TStringList::Create());
  List->Add("keep me");
  // The refusal must come before anything is touched, so both the list and the two values are
  // checked afterwards.
  EXPECT_THROW(Values->Assign(List.get()), EConvertError);
  EXPECT_EQ(List->GetCount(), 1);
  EXPECT_EQ(List->Get(0), "keep me");
  EXPECT_EQ(Values->GetCount(), 2);
  List->Assign(Values);
  ASSERT_EQ(List->GetCount(), 2);
  EXPECT_EQ(List->Get(0), "Q1 (1.00, 2.00)");
  // The list carries the value itself as the object of its line, so it refers to something the
  // collection still owns.
  EXPECT_EQ(List->GetObject(1), Values->GetItem(1));
}

TEST_F(TValuesFixture, UpdateBracketsMuteAndAnUnmatchedEndDoesNotBreakThem) {
  // If this took the count to -1, the BeginUpdate below would merely bring it back to 0 and the
  // changes inside the bracket would be reported.
  Values->EndUpdate();  // unmatched: nothing happens
  Values->BeginUpdate();
  Values->Add(1)->SetValue(0, 2);
  Values->GetItem(0)->SetSelected(true);
  EXPECT_TRUE(Rec.Log.empty());
  EXPECT_EQ(Values->GetSelCount(), 1);  // counters are kept while updating
  Values->EndUpdate();
  // The add, the edit and the selection are reported together, with -1 for the whole collection;
  // the edit after the bracket reports its own index.
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"ValueChanged -1"}));
  Rec.Log.clear();
  Values->GetItem(0)->SetValue(0, 3);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"ValueChanged 0"}));
}

TEST(ChartValues, FreeingTheCollectionFiresNoNotify) {
  std::unique_ptr<TTestChart> Chart(TTestChart::Create(nullptr));
  Integer Calls = 0;
  Chart->GetValues()->Add(1);
  Chart->GetValues()->Add(2);
  Chart->GetValues()->OnNotify = [&](TPXChartValue*, TCollectionNotification) { ++Calls; };
  // Resetting here, while Calls still exists, lets the count cover the destruction of both values.
  Chart.reset();
  EXPECT_EQ(Calls, 0);
}

TEST(ChartValues, NeedsAValueClass) {
  // The item class must be a chart value class; the plain base class and null are refused.
  EXPECT_THROW(TPXChartValues::Create(nullptr, TCollectionItem::StaticClass()), EInvalidOperation);
  EXPECT_THROW(TPXChartValues::Create(nullptr, nullptr), EInvalidOperation);
  // A collection can do without a chart, in which case the unique_ptr is its owner.
  std::unique_ptr<TPXChartValues> Free(TPXChartValues::Create(nullptr, TPXChartValue::StaticClass()));
  ColorListIndex = 3;
  EXPECT_EQ(Free->Add(1)->GetColor(), DefaultColorList[3]);  // no chart: the default list
  EXPECT_THROW(Free->Append(nullptr), EArgumentException);
}

}  // namespace
}  // namespace pxtest
