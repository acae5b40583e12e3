// Values with X, Y, Z and an image index, and their typed collections.
#include <gtest/gtest.h>

#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

// Image values that count the change reports reaching the collection.
class TCountingImageValues : public TPX2DImageChartValues {
  PX_CLASS(TCountingImageValues, TPX2DImageChartValues)
 public:
  Integer Updates = 0;

 protected:
  // Protected, so a test gets its instance from the static Create, the way Values calls it.
  TCountingImageValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
      : TPX2DImageChartValues(AOwner, ValueClass) {}
  // The inherited handling runs first, so a report is counted only once the collection has dealt
  // with it without throwing.
  void Update(TCollectionItem* Item) override {
    inherited::Update(Item);
    ++Updates;
  }
};
PX_IMPLEMENT_CLASS(TCountingImageValues)

template <class T>
std::unique_ptr<T> Values(TClass ValueClass) {
  // The collection has no owner chart here, so the unique_ptr owns it. Pointers that Add and
  // Insert return are left to the collection and never deleted by the tests.
  return std::unique_ptr<T>(T::Create(nullptr, ValueClass));
}

TEST(XYValues, ValuesOutsideACollectionHaveTheirOwnDimensions) {
  std::unique_ptr<TPX2DChartValue> V2(TPX2DChartValue::Create(nullptr));
  EXPECT_EQ(V2->GetValueCount(), 2);
  // Y and the default number are one value under two names: 4 written as Y reads back as DefValue,
  // 6 written as DefValue reads back as Y, and X stays 0.
  V2->SetY(4);
  EXPECT_EQ(V2->GetDefValue(), 4);  // Y is the default number
  V2->SetDefValue(6);
  EXPECT_EQ(V2->GetY(), 6);
  EXPECT_EQ(V2->GetX(), 0);
  std::unique_ptr<TPX3DChartValue> V3(TPX3DChartValue::Create(nullptr));
  EXPECT_EQ(V3->GetValueCount(), 3);
  std::unique_ptr<TPX2DImageChartValue> VI(TPX2DImageChartValue::Create(nullptr));
  EXPECT_EQ(VI->GetValueCount(), 2);
  EXPECT_EQ(VI->GetImageIndex(), -1);
}

TEST(XYValues, CollectionsFixDimensionsAndDefaults) {
  auto V2 = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  EXPECT_EQ(V2->GetDimensionCount(), 2);
  // Index 1 is Y, which is why GetDefValue yields Y, while the time dimension is index 0, X.
  EXPECT_EQ(V2->GetDefaultDimension(), 1);
  EXPECT_EQ(V2->GetTimeDimension(), 0);
  EXPECT_EQ(V2->GetXDim(), 0);
  EXPECT_EQ(V2->GetYDim(), 1);
  auto V3 = Values<TPX3DChartValues>(TPX3DChartValue::StaticClass());
  EXPECT_EQ(V3->GetDimensionCount(), 3);
  EXPECT_EQ(V3->GetZDim(), 2);
  // The default number stays Y with three dimensions: adding (1, 2, 3) gives 2, not the last
  // number.
  TPX3DChartValue* P = V3->Add(1, 2, 3, "p");
  EXPECT_EQ(P->GetZ(), 3);
  EXPECT_EQ(P->GetDefValue(), 2);
  EXPECT_EQ(V3->Add(5.0)->GetZ(), 0);  // the two-dimensional overloads leave Z at 0
  // A value class outside the collection's family is refused.
  EXPECT_THROW(TPX2DChartValues::Create(nullptr, TPXChartValue::StaticClass()), EInvalidOperation);
  EXPECT_THROW(TPX3DChartValues::Create(nullptr, TPX2DChartValue::StaticClass()), EInvalidOperation);
}

TEST(XYValues, OneNumberAddGoesOnePastTheLargestX) {
  auto V = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  std::vector<double> X;
  // The empty collection starts at X = 1, then each call adds 1 to the largest X so far.
  for (int I = 0; I < 3; ++I) X.push_back(V->Add(5.0, "", -1)->GetX());
  EXPECT_EQ(X, (std::vector<double>{1, 2, 3}));
  // An explicit X of 10 moves the maximum, so the next automatic X is 11 rather than 4.
  V->Add(10, 5, "", -1);
  TPX2DChartValue* Next = V->Add(7.0);
  EXPECT_EQ(Next->GetX(), 11);
  EXPECT_EQ(Next->GetY(), 7);
  EXPECT_EQ(V->Add()->GetX(), 12);  // the parameterless Add is value 0 at the next X
  // Not the last X but the largest: a value added before the others counts too.
  auto W = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  // The largest X is -3, giving -3 + 1 = -2. Counting from the last X, -8, would give -7, and a
  // maximum that started at 0 would give 1.
  W->Add(-3, 1);
  W->Add(-8, 1);
  EXPECT_EQ(W->Add(1.0)->GetX(), -2);
}

TEST(XYValues, ImageIndexClampsAndReportsOnlyChanges) {
  auto V = Values<TCountingImageValues>(TPX2DImageChartValue::StaticClass());
  TPX2DImageChartValue* A = V->Add(1, 2, "a", clRed, 4);
  EXPECT_EQ(A->GetImageIndex(), 4);
  EXPECT_EQ(A->GetColor(), clRed);
  // Adding the value reports as well, so the count restarts before the setter is tested.
  V->Updates = 0;
  A->SetImageIndex(4);
  EXPECT_EQ(V->Updates, 0);
  // -5 is raised to the lower bound -1, which differs from the current 4 and therefore makes one
  // report.
  A->SetImageIndex(-5);
  EXPECT_EQ(A->GetImageIndex(), -1);
  EXPECT_EQ(V->Updates, 1);
  // The image Add reports once, with the image index already set.
  V->Updates = 0;
  TPX2DImageChartValue* B = V->Add(3.0, "b", -1, 2);
  EXPECT_EQ(V->Updates, 1);
  EXPECT_EQ(B->GetX(), 2);
  EXPECT_EQ(B->GetImageIndex(), 2);
  // Assign copies the image index with the numbers.
  A->Assign(B);
  EXPECT_EQ(A->GetImageIndex(), 2);
  EXPECT_EQ(A->GetY(), 3);
}

TEST(XYValues, SelectableTestsThePoint) {
  auto V = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  TPX2DChartValue* P = V->Add(5, 5);
  // The point is (5, 5). Beside covers its X but starts at Y 6.5; LeftOf covers its Y but ends at
  // X 4.5.
  const TRectF Around(4, 4, 6, 6), Beside(4, 6.5f, 6, 8), LeftOf(0, 4, 4.5f, 6);
  using A = TPXChartSelectionAction;
  struct TCase {
    TRectF R;
    A Action;
    // Selected is the state before the call and Result the state expected from it. Inside the
    // rectangle, select gives true, toggle the opposite and clear false; outside it, the result is
    // false even for a selected value being toggled.
    bool Selected;
    bool Result;
  } Cases[] = {
      {Around, A::saSelect, false, true},  {Around, A::saSelect, true, true},
      {Around, A::saToggle, false, true},  {Around, A::saToggle, true, false},
      {Around, A::saClear, false, false},  {Beside, A::saSelect, false, false},  // Y decides too
      {LeftOf, A::saSelect, false, false}, {Beside, A::saToggle, true, false},
  };
  for (const TCase& C : Cases) {
    // All cases share one value, so its state is set anew for each.
    P->SetSelected(C.Selected);
    EXPECT_EQ(P->Selectable(C.R, C.Action), C.Result)
        << C.R.Left << "," << C.R.Top << " action " << int(C.Action) << " selected " << C.Selected;
  }
}

TEST(XYValues, TypedAccessAndIteration) {
  auto V = Values<TPX2DImageChartValues>(TPX2DImageChartValue::StaticClass());
  V->Add(1, 10, "", -1, 0);
  V->Add(2, 20, "", -1, 1);
  TPX2DImageChartValue* Mid = V->Insert(1);
  Mid->SetY(15);
  EXPECT_EQ(V->GetItem(1), Mid);
  EXPECT_EQ((*V)[1]->GetImageIndex(), -1);
  // Lookup goes by ID, not position, and an unknown ID gives null instead of throwing.
  EXPECT_EQ(V->FindItemID(Mid->GetID()), Mid);
  EXPECT_EQ(V->FindItemID(999), nullptr);
  std::vector<double> Y;
  for (TPX2DImageChartValue* I : *V) Y.push_back(I->GetY());
  EXPECT_EQ(Y, (std::vector<double>{10, 15, 20}));
  // Iterating a collection as a class its values are not raises the invalid cast.
  auto W = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  W->Add(1, 1);
  // Building the enumerator over the wrong collection is accepted; the class is checked only when
  // an item is dereferenced.
  TPX3DChartValuesEnumerator It(W.get(), 0);
  EXPECT_THROW(*It, EInvalidCast);
}

TEST(XYValues, DateTimeAxesAreTheCollectionsDateTimeDimensions) {
  auto V = Values<TPX2DChartValues>(TPX2DChartValue::StaticClass());
  V->SetDateTimeAxes(TXYSet{TXYDimension::xyX});
  EXPECT_TRUE(V->GetIsDateTime());
  // The qualified call reaches the base version, which speaks of dimension numbers instead of
  // axes: X is 0.
  EXPECT_EQ(V->TPXChartValues::GetDateTimeAxes(), TPXDateTimeDimensions{0});
  V->SetIsDateTime(false);
  EXPECT_TRUE(V->GetDateTimeAxes().Empty());
  auto V3 = Values<TPX3DChartValues>(TPX3DChartValue::StaticClass());
  V3->SetDateTimeAxes(TXYZSet{TXYZDimension::xyzZ, TXYZDimension::xyzY});
  EXPECT_EQ(V3->TPXChartValues::GetDateTimeAxes(), (TPXDateTimeDimensions{1, 2}));
  // Seen as a two-dimensional collection, only Y remains, because Z has no place in the X and Y
  // set.
  EXPECT_EQ(V3->TPX2DChartValues::GetDateTimeAxes(), TXYSet{TXYDimension::xyY});
}

}  // namespace
}  // namespace pxtest
