// The sparse bar chart: the smallest X gap, extents, the zoomed window, captions, preview and
// streaming.
#include <gtest/gtest.h>

#include "BarTestSupport.h"

namespace pxtest {
namespace {

TEST(SparseBarChart, TheSmallestGapIsTheSameRebuiltOrFoldedIn) {
  struct TCase {
    std::vector<double> X;
    double Diff;
  };
  const TCase Cases[] = {
      {{0, 3, 5, 6, 8, 9}, 1},
      {{0, 0, 4}, 4},
      {{2, 2, 2}, 0},  // no positive gap counts as 0
      {{7}, 0},
      {{}, 0},
      {{5, 1, 3}, 2},  // placed between others: rebuilt
  };
  for (const TCase& T : Cases) {
    TBarPanel P;
    auto* C = P.Add<TPXSparseBarChart>();
    TPXSparseBarChartValues* V = C->GetValues();
    for (double X : T.X) {
      V->Add(X, 1);
      V->GetDiff(0);  // fresh statistics, so the next Add folds
    }
    EXPECT_EQ(V->GetDiff(0), T.Diff) << T.X.size();
    V->InvalidateMetaData();
    EXPECT_EQ(V->GetDiff(0), T.Diff) << T.X.size();
  }
}

// A rolling window that drops the value holding the smallest gap finds the next smallest.
TEST(SparseBarChart, TheSmallestGapOfARollingWindowIsTheRebuiltOne) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  TPXSparseBarChartValues* V = C->GetValues();
  V->SetLimit(3);
  const std::pair<double, double> Steps[] = {{0, 0}, {1, 1}, {5, 1}, {9, 4}, {20, 4}, {22, 2}};
  for (auto [X, Diff] : Steps) {
    V->Add(X, 1);
    EXPECT_EQ(V->GetDiff(0), Diff) << "after " << X;
  }
}

TEST(SparseBarChart, ExtentsAndBars) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  TPXSparseBarChartValues* V = C->GetValues();
  for (double X : {0, 3, 5, 6, 8, 9}) V->Add(X, 10 * X + 10);
  // Half a bar beyond the outer X; the numbers with the origin.
  EXPECT_DOUBLE_EQ(V->GetAxisMinimum(0), -0.35);
  EXPECT_DOUBLE_EQ(V->GetAxisMaximum(0), 9.35);
  EXPECT_EQ(V->GetAxisMinimum(1), 0);
  EXPECT_EQ(V->GetAxisMaximum(1), 100);
  // Each bar is 0.7 X units wide at its X.
  C->SetBarSizePct(60);
  P.Range(P.Bottom(), -0.5, 9.5);
  const auto R = Rects(Record(C, TRect(0, 0, 100, 100)));
  ASSERT_EQ(R.size(), 6u);
  EXPECT_EQ(R[1], TRect(32, 60, 38, 100));
  // Horizontal bars: the horizontal axis gets the numbers, the vertical one X.
  C->SetOrientation(TBarOrientation::boHorizontal);
  EXPECT_EQ(V->GetAxisMaximum(0), 100);
  EXPECT_DOUBLE_EQ(V->GetAxisMaximum(1), 9.3);
  // Fault: stacked to 100 percent every extent was 0. The numbers span 0..100, X stays.
  C->SetOrientation(TBarOrientation::boVertical);
  C->SetGroupStyle(TPXGroupStyle::gsStacked100);
  EXPECT_EQ(V->GetAxisMaximum(1), 100);
  EXPECT_EQ(V->GetAxisMinimum(1), 0);
  EXPECT_DOUBLE_EQ(V->GetAxisMaximum(0), 9.3);
  // One value: the category extents are exactly its X, the bar one X unit at BarSizePct.
  V->Clear();
  C->SetGroupStyle(TPXGroupStyle::gsNone);
  V->Add(4, 50);
  EXPECT_EQ(V->GetAxisMinimum(0), 4);
  EXPECT_EQ(V->GetAxisMaximum(0), 4);
  P.Range(P.Bottom(), 0, 10);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))), std::vector<TRect>{TRect(37, 50, 43, 100)});
}

TEST(SparseBarChart, AddPlacesByX) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  TPXSparseBarChartValues* V = C->GetValues();
  EXPECT_EQ(V->Add(5.0)->GetX(), 1);
  EXPECT_EQ(V->Add(6.0)->GetX(), 2);
  V->Add(10, 1);
  EXPECT_EQ(V->Add(7.0)->GetX(), 11);
  // Sorted by X, wherever a value is added.
  V->Add(1.5, 3);
  EXPECT_EQ(V->GetItem(1)->GetX(), 1.5);
  EXPECT_EQ(V->GetItem(1)->GetDefValue(), 3);
}

TEST(SparseBarChart, TheZoomedPreviewDrawsOneValueBeyondEachSide) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  C->SetPreview(true);
  ASSERT_EQ(C->GetValues()->GetCount(), 6);
  P.Range(P.Bottom(), -0.35, 9.35);
  P.Bottom()->SetZoomMinimum(4.5);
  P.Bottom()->SetZoomMaximum(7.5);
  // X 3, 5, 6, 8.
  EXPECT_EQ(C->GetFirstIndex(), 1);
  EXPECT_EQ(C->GetLastIndex(), 4);
  EXPECT_EQ(Rects(Record(C, TRect(0, 0, 100, 100))).size(), 4u);
  // Fault: sorted descending the X walk still narrowed and dropped visible values.
  C->GetValues()->SetSortOrder(TSortOrder::soDescending);
  C->Changed();
  EXPECT_EQ(C->GetFirstIndex(), 0);
  EXPECT_EQ(C->GetLastIndex(), 5);
}

TEST(SparseBarChart, CategoryCaptionsComeFromTheValuesByX) {
  TBarPanel P;
  auto* C = P.Add<TPXSparseBarChart>();
  C->SetPreview(true);
  Integer Index = 5;
  // A label at X 5.5 shows the last value whose X is not past it.
  EXPECT_EQ(C->GetAxisCaption(P.Bottom(), Index, 5.5), "Research");
  EXPECT_EQ(Index, 2);
  // Fault: an index at or past Count read past the values; the walk starts inside them.
  Index = 40;
  EXPECT_EQ(C->GetAxisCaption(P.Bottom(), Index, 100), "Purchases");
  Index = -1;
  EXPECT_EQ(C->GetAxisCaption(P.Bottom(), Index, 3), "");
  EXPECT_TRUE(C->WantsCaptions(P.Bottom()));
  EXPECT_FALSE(C->WantsCaptions(P.Left()));
  // The value axis shows numbers.
  EXPECT_EQ(C->GetAxisCaption(P.Left(), Index, 3), P.Left()->FormatValue(3));
}

TEST(SparseBarChart, AFormFileReadsBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXSparseBarChart* C = TPXSparseBarChart::Create(Form.get());
  C->SetName("Sparse");
  C->SetParent(Form.get());
  C->GetValues()->Add(2.5, 7, "A");
  C->GetValues()->Add(1, -3, "B");
  C->GetValues()->SetDateTimeAxes(TXYSet{TXYDimension::xyX});
  const String Text = WriteComponentToText(Form.get());
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
  auto* B = dynamic_cast<TPXSparseBarChart*>(Back->FindComponent("Sparse"));
  ASSERT_TRUE(B);
  ASSERT_EQ(B->GetValues()->GetCount(), 2);
  EXPECT_EQ(B->GetValues()->GetItem(0)->GetX(), 1);
  EXPECT_EQ(B->GetValues()->GetItem(1)->GetDefValue(), 7);
  EXPECT_EQ(B->GetValues()->GetDiff(0), 1.5);
}

}  // namespace
}  // namespace pxtest
