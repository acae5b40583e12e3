// Sorting, sorted insertion, re-placement and search of a value collection.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <random>
#include <set>

#include "ChartTestSupport.h"

namespace pxtest {
namespace {

// Exercises the order of a chart's values. A fixture gives each test a fresh chart, Fill loads
// numbers in a given order and then sets the sorted flag, and Dim reads one dimension back in
// collection order. The flag is a statement about the values, not a command: setting it moves
// nothing, Sort skips a collection that carries it, and adding, editing and searching rely on it.
// Sort and CustomSort set it when they finish, and the tests compare the results of these two
// paths as well.
constexpr auto Asc = TSortOrder::soAscending;
constexpr auto Desc = TSortOrder::soDescending;

// Values is borrowed from the chart that Chart owns, so it is valid just as long as that chart.
struct TSortFixture : ::testing::Test {
  void SetUp() override {
    Chart.reset(TTestChart::Create(nullptr));
    Values = Chart->Values();
  }
  // The flag is taken off before the adds, since a sorted collection would place each number
  // itself. Setting it afterwards leaves the order alone: {3, 1, 2} with Sorted true stays 3, 1, 2
  // and merely counts as sorted.
  void Fill(std::vector<double> Numbers, bool Sorted, TSortOrder Order = Asc) {
    Values->Clear();
    Values->SetSorted(false);
    for (double N : Numbers) Values->Add(N);
    Values->SetSortOrder(Order);
    Values->SetSorted(Sorted);
  }
  std::unique_ptr<TTestChart> Chart;
  TTestValues* Values = nullptr;
};

TEST_F(TSortFixture, SortOrdersAscendingAndOnlyWhenNotMarkedSorted) {
  Fill({3, 1, 2}, false);
  Values->Sort();
  EXPECT_EQ(Dim(Values), (std::vector<double>{1, 2, 3}));
  EXPECT_TRUE(Values->GetSorted());
  Fill({3, 1, 2}, true);  // marked sorted already: nothing happens
  Values->Sort();
  EXPECT_EQ(Dim(Values), (std::vector<double>{3, 1, 2}));
  Fill({5}, false);  // fewer than two values: not marked either
  Values->Sort();
  EXPECT_FALSE(Values->GetSorted());
}

TEST_F(TSortFixture, SortKeepsEveryValueAndItsState) {
  // The fixed seed repeats the same numbers on each run, so a failure can be reproduced.
  std::mt19937 Rng(7);
  std::uniform_real_distribution<double> U(-1000, 1000);
  std::set<TPXChartValue*> Before;
  for (int I = 0; I < 5000; ++I) {
    TPXChartValue* V = Values->Add({U(Rng), static_cast<double>(I)});
    V->SetSelected(I % 3 == 0);
    Before.insert(V);
  }
  Values->Sort();
  // In order up to the comparison's tolerance.
  std::vector<double> X = Dim(Values);
  for (size_t I = 1; I < X.size(); ++I) EXPECT_LE(X[I - 1], X[I] + 0.0001) << I;
  std::set<TPXChartValue*> After(Values->begin(), Values->end());
  // Comparing the pointers, not the numbers, shows that the sort kept the same objects.
  EXPECT_EQ(After, Before);
  // Multiples of 3 from 0 to 4998 were selected: 4998 / 3 + 1 = 1667.
  EXPECT_EQ(Values->GetSelCount(), 1667);
  for (Integer I = 0; I < Values->GetCount(); ++I) EXPECT_EQ(Values->GetItem(I)->GetIndex(), I);
}

TEST_F(TSortFixture, SortMovesTheValuesInPlaceKeepingTheirIDs) {
  Fill({5, 3, 9, 1, 7, 3}, false);
  std::map<TPXChartValue*, Integer> IDs;
  for (TPXChartValue* V : *Values) IDs[V] = V->GetID();
  Integer Notifications = 0;
  // A sort that removed and reinserted values would be counted here.
  Values->OnNotify = [&](TPXChartValue*, TCollectionNotification) { ++Notifications; };
  // While sorting, the base collection and the typed accessor agree on the current order.
  static Integer Mismatches;
  // The comparison captures nothing, so it counts in a static variable. That keeps its number if
  // the test is repeated in one process, hence the reset.
  Mismatches = 0;
  Values->CustomSort([](TPXChartValues* List, Integer I, Integer J) -> Integer {
    // Both positions are looked up at each comparison, so the exchanges made so far are checked in
    // the middle of the sort.
    TCollection* Base = List;
    for (Integer K : {I, J})
      if (Base->GetItem(K) != List->GetItem(K) || Base->GetItem(K)->GetIndex() != K) ++Mismatches;
    return CompareChartValues(List, I, J);
  });
  EXPECT_EQ(Mismatches, 0);
  EXPECT_EQ(Notifications, 0);
  EXPECT_EQ(Dim(Values), (std::vector<double>{1, 3, 3, 5, 7, 9}));
  for (Integer I = 0; I < Values->GetCount(); ++I) {
    TPXChartValue* V = Values->GetItem(I);
    EXPECT_EQ(V->GetID(), IDs.at(V));
    EXPECT_EQ(Values->FindItemID(V->GetID()), V);
    EXPECT_EQ(static_cast<TCollection*>(Values)->GetItem(I), V);
  }
  EXPECT_EQ(Values->Add(4)->GetID(), 6);  // the next ID is not used up by the sort
}

TEST_F(TSortFixture, ACustomComparisonThatMisbehavesCannotBreakTheCollection) {
  Fill({5, 4, 3, 2, 1, 0}, false);
  // Answering -1 for both (I, J) and (J, I) defines no order, so the resulting sequence is left
  // unchecked and just the count and the flag are.
  Values->CustomSort([](TPXChartValues*, Integer, Integer) { return -1; });  // inconsistent
  EXPECT_EQ(Values->GetCount(), 6);
  EXPECT_TRUE(Values->GetSorted());
  Fill({5, 4, 3}, false);
  auto Raising = [](TPXChartValues*, Integer, Integer) -> Integer { throw EInvalidOperation("no"); };
  // The exception reaches the caller, but the update bracket is closed on the way out and the flag
  // stays off. It comes at the first comparison, before two values have changed places.
  EXPECT_THROW(Values->CustomSort(Raising), EInvalidOperation);
  EXPECT_FALSE(Values->GetSorted());
  EXPECT_EQ(Values->GetUpdateCount(), 0);
  EXPECT_EQ(Dim(Values), (std::vector<double>{5, 4, 3}));
  EXPECT_THROW(Values->CustomSort(nullptr), EArgumentException);
}

TEST_F(TSortFixture, SortedAddPlacesTheValueInEitherOrder) {
  // Index is where the new value must end up. In descending {10, 5, 1}, 4 goes behind 5 and before
  // 1, which is index 2.
  struct Case {
    TSortOrder Order;
    std::vector<double> Start;
    double Added;
    Integer Index;
  } Cases[] = {
      {Asc, {1, 5, 10}, 4, 1},  {Asc, {1, 5, 10}, 11, 3}, {Asc, {1, 5, 10}, -1, 0},
      {Desc, {10, 5, 1}, 4, 2}, {Desc, {10, 5, 1}, 11, 0}, {Desc, {10, 5, 1}, 0, 3},
  };
  for (const Case& C : Cases) {
    Fill(C.Start, true, C.Order);
    EXPECT_EQ(Values->Add(C.Added)->GetIndex(), C.Index) << C.Added;
  }
}

TEST_F(TSortFixture, AChangedValueMovesToItsPlace) {
  struct Case {
    TSortOrder Order;
    std::vector<double> Start;
    Integer Index;
    double NewValue;
    std::vector<double> Expected;
  } Cases[] = {
      {Asc, {1, 5, 10}, 0, 7, {5, 7, 10}},
      {Asc, {1, 5, 10}, 0, 5, {5, 5, 10}},   // equal neighbours are in order: stays
      {Asc, {1, 5, 10}, 2, 0, {0, 1, 5}},
      {Asc, {1, 5}, 0, 9, {5, 9}},           // two values swap
      {Desc, {10, 5, 1}, 2, 7, {10, 7, 5}},
      {Desc, {10, 5, 1}, 0, 3, {5, 3, 1}},
      {Desc, {10, 5}, 1, 20, {20, 10}},
  };
  for (const Case& C : Cases) {
    Fill(C.Start, true, C.Order);
    TPXChartValue* V = Values->GetItem(C.Index);
    // Writing the sort dimension moves the value at once: 1 becoming 7 in {1, 5, 10} passes the 5
    // and gives {5, 7, 10}.
    V->SetValue(0, C.NewValue);
    EXPECT_EQ(Dim(Values), C.Expected) << C.NewValue;
  }
  // Another dimension than the sort dimension never moves a value.
  Fill({1, 5, 10}, true);
  Values->GetItem(0)->SetValue(1, 99);
  EXPECT_EQ(Dim(Values), (std::vector<double>{1, 5, 10}));
}

TEST_F(TSortFixture, FindClosestAndIndexOf) {
  // Expected is the insertion index held down to the last value, not the smallest distance.
  // Ascending, 2 in {1, 5, 10} gives 1, the place of the 5, although 1 is nearer; 11 would be
  // inserted at 3 and gives 2.
  struct Case {
    TSortOrder Order;
    double Value;
    Integer Expected;
  } Cases[] = {
      {Asc, 2, 1},  {Asc, 5, 1},  {Asc, 0, 0},  {Asc, 11, 2},
      {Desc, 2, 2}, {Desc, 5, 1}, {Desc, 11, 0}, {Desc, 0, 2},
  };
  for (const Case& C : Cases) {
    Fill(C.Order == Asc ? std::vector<double>{1, 5, 10} : std::vector<double>{10, 5, 1}, true, C.Order);
    EXPECT_EQ(Values->FindClosest(C.Value), C.Expected) << C.Value;
  }
  Fill({}, true);
  EXPECT_EQ(Values->FindClosest(1), -1);
  Fill({1, 2, 3}, true);
  EXPECT_EQ(Values->IndexOf(2.5, 0), 2);  // the insertion index on the sort dimension
  Values->GetItem(1)->SetValue(1, 7);
  EXPECT_EQ(Values->IndexOf(7, 1), 1);  // another dimension: searched in turn
  EXPECT_EQ(Values->IndexOf(8, 1), -1);
  Fill({3, 1, 2}, false);
  // Without the sorted flag FindClosest does not search and answers -1, while IndexOf looks for an
  // equal number and finds the 2 at index 2.
  EXPECT_EQ(Values->FindClosest(2), -1);
  EXPECT_EQ(Values->IndexOf(2, 0), 2);
  EXPECT_EQ(Values->IndexOf(2.5, 0), -1);
  EXPECT_THROW(Values->IndexOf(1, 5), EListError);
}

TEST_F(TSortFixture, SortDimensionResortsButSortOrderDoesNot) {
  // The empty collection is marked first, so each Add below is placed by its first number.
  Values->SetSorted(true);
  Values->Add({1, 30});
  Values->Add({2, 10});
  Values->Add({3, 20});
  Values->SetSortByDimension(1);
  EXPECT_EQ(Dim(Values, 1), (std::vector<double>{10, 20, 30}));
  EXPECT_TRUE(Values->GetSorted());
  Values->SetSortByDimension(9);  // clamped to the last dimension: unchanged
  EXPECT_EQ(Values->GetSortByDimension(), 1);
  Values->SetSortByDimension(-2);
  EXPECT_EQ(Values->GetSortByDimension(), 0);
  EXPECT_EQ(Dim(Values), (std::vector<double>{1, 2, 3}));
  // A new order applies to later placements; the values already there are not turned round.
  Values->SetSortOrder(Desc);
  EXPECT_EQ(Dim(Values), (std::vector<double>{1, 2, 3}));
}

TEST_F(TSortFixture, AppendKeepsASortedCollectionInOrder) {
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  // The source is unsorted, so Append has to place each value separately instead of joining two
  // runs.
  for (double X : {7.0, -3.0, 4.0}) Other->GetValues()->Add(X);
  Fill({0, 5, 10}, true);
  Values->Append(Other->GetValues());
  EXPECT_EQ(Dim(Values), (std::vector<double>{-3, 0, 4, 5, 7, 10}));
}

// The default comparison, as a comparison of the host's: CustomSort then exchanges the values in
// the collection itself.
Integer HostCompare(TPXChartValues* List, Integer A, Integer B) { return CompareChartValues(List, A, B); }

// Sort reads the keys once and runs the same quicksort on them: the order, ties within the
// tolerance and values without a number included, is the one the quicksort over the collection
// gives, and the values keep their IDs.
TEST_F(TSortFixture, SortOnTheKeysGivesTheQuicksortsOrderTiesIncluded) {
  std::mt19937 Rng(5);
  std::uniform_int_distribution<int> U(0, 300);
  std::vector<double> Numbers;
  // Numbers lie 0.00004 apart, so with a tolerance of 0.0001 two steps tie and three do not. 0
  // ties with 0.00008 and that with 0.00016, yet 0 and 0.00016 differ: the result depends on which
  // pairs are compared, and the two sorts must compare the same ones.
  for (int I = 0; I < 4000; ++I) Numbers.push_back(I % 97 == 0 ? std::nan("") : U(Rng) * 0.00004);
  auto SortedTags = [&](bool Default) {
    Fill(Numbers, false);
    // The tag records the starting position, which tells tied values apart after the sort.
    for (Integer I = 0; I < Values->GetCount(); ++I) Values->GetItem(I)->SetTag(I);
    std::map<NativeInt, Integer> Ids;
    for (Integer I = 0; I < Values->GetCount(); ++I) Ids[I] = Values->GetItem(I)->GetID();
    if (Default)
      Values->Sort();
    else
      Values->CustomSort(&HostCompare);
    EXPECT_TRUE(Values->GetSorted());
    std::vector<NativeInt> Tags;
    for (Integer I = 0; I < Values->GetCount(); ++I) {
      Tags.push_back(Values->GetItem(I)->GetTag());
      // The tag leads back to the ID the value had before the sort. Fill makes new values on each
      // call, so the IDs are read anew each time.
      EXPECT_EQ(Values->GetItem(I)->GetID(), Ids[Tags.back()]);
    }
    return Tags;
  };
  EXPECT_EQ(SortedTags(true), SortedTags(false));
}

}  // namespace
}  // namespace pxtest
