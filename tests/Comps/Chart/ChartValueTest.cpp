// One chart value: setters, reports, display text and selection.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>

#include "ChartTestSupport.h"

namespace pxtest {
namespace {

// Starts each test with one two-dimensional value (1, 2) and an empty log. The recorder listens
// before the value is added, so the log is cleared to leave only what the test itself causes.
struct TValueFixture : ::testing::Test {
  void SetUp() override {
    Chart.reset(TTestChart::Create(nullptr));
    Chart->GetListeners()->Add(&Rec);
    V = Chart->GetValues()->Add({1, 2});
    Rec.Log.clear();
  }
  // Declared before Chart so that it is destroyed after it and can still take reports while the
  // chart is being freed.
  TRecorder Rec;
  std::unique_ptr<TTestChart> Chart;
  TPXChartValue* V = nullptr;
};

TEST_F(TValueFixture, OpacityAndScaleAreClampedAndNaNChangesNothing) {
  struct Case {
    // The order of the rows matters: all act on the same value, and the NaN row expects the 0.25
    // left by the row before it.
    float In, Opacity;
  } Cases[] = {{1.5f, 1.0f}, {-0.2f, 0.0f}, {0.25f, 0.25f}, {NAN, 0.25f}};
  for (const Case& C : Cases) {
    V->SetOpacity(C.In);
    EXPECT_EQ(V->GetOpacity(), C.Opacity) << C.In;
  }
  V->SetScale(-1);
  EXPECT_EQ(V->GetScale(), 0.0f);
  V->SetScale(NAN);
  EXPECT_EQ(V->GetScale(), 0.0f);
  Rec.Log.clear();
  V->SetOpacity(0.25f);  // unchanged: nobody hears of it
  V->SetScale(0);
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(TValueFixture, OptionsReportVisibilityBeforeSelectionThenTheChange) {
  // The set replaces all options, so leaving out the visible one hides the value. Both changes
  // together end in a single ValueChanged.
  V->SetOptions(TPXChartValueOptions{TPXChartValueOption::voSelected});  // hidden and selected at once
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"VisibleChanged", "SelectionChanged", "ValueChanged 0"}));
  Rec.Log.clear();
  V->SetVisible(false);  // already hidden
  EXPECT_TRUE(Rec.Log.empty());
  EXPECT_FALSE(V->GetOption(8));
  V->SetOption(8, true);  // past the option bits: ignored
  EXPECT_TRUE(Rec.Log.empty());
}

TEST_F(TValueFixture, NumbersAreRangeTestedAndReportedOnlyWhenChanged) {
  // The value has dimensions 0 and 1, so 2 is the first index past the end.
  EXPECT_THROW(V->GetValue(2), EListError);
  EXPECT_THROW(V->SetValue(-1, 0), EListError);
  V->SetValue(1, 2);  // same number
  EXPECT_TRUE(Rec.Log.empty());
  V->SetValue(1, 5);
  EXPECT_EQ(Rec.Log, (std::vector<std::string>{"ValueChanged 0"}));
  EXPECT_EQ(V->GetDefValue(), 1.0);  // default dimension 0
}

TEST_F(TValueFixture, DisplayNameAndValuesText) {
  EXPECT_EQ(V->GetDisplayName(), "(1.00, 2.00)");
  V->SetCaption("Q1");
  V->SetValue(1, 4.5);
  EXPECT_EQ(V->GetDisplayName(), "Q1 (1.00, 4.50)");
  // 4.5 comes out as 5, so halves round away from zero; rounding to even would give 4. The caption
  // is left out here.
  EXPECT_EQ(V->ValuesToString("#,##0", false), "1, 5");
}

// In a plain TCollection there is no chart to ask for a dimension count, so the value falls back
// to one, and the default value is number 0.
TEST(ChartValue, OutsideAValueCollectionHasOneDimension) {
  struct TPlain : TCollection {
    TPlain() : TCollection(TPXChartValue::StaticClass()) {}
  } Plain;
  auto* V = static_cast<TPXChartValue*>(Plain.Add());
  EXPECT_EQ(V->GetValueCount(), 1);
  V->SetDefValue(7);
  EXPECT_EQ(V->GetValue(0), 7.0);
  EXPECT_FALSE(V->IsColorStored());
}

TEST_F(TValueFixture, SelectableByPointAndByRectangle) {
  using A = TPXChartSelectionAction;
  // The vertical range 10 to 20 does not contain the second number, 2, yet the value is hit: only
  // the horizontal range decides here.
  TRectF Sel(0.5f, 10, 1.5f, 20);  // default value 1 lies inside horizontally
  TRectF Miss(2, 0, 3, 1);
  EXPECT_TRUE(V->Selectable(Sel, A::saSelect));
  EXPECT_FALSE(V->Selectable(Sel, A::saClear));
  EXPECT_TRUE(V->Selectable(Sel, A::saToggle));
  EXPECT_FALSE(V->Selectable(Miss, A::saSelect));
  V->SetSelected(true);
  EXPECT_FALSE(V->Selectable(Sel, A::saToggle));  // toggling a selected value deselects it
  // This overload takes the value's own rectangle and tests for overlap: 0 to 1 and 0.5 to 2 share
  // 0.5 to 1 both ways. The value is already selected by now, which does not stop saSelect.
  EXPECT_TRUE(V->Selectable(TRectF(0, 0, 1, 1), TRectF(0.5f, 0.5f, 2, 2), A::saSelect));
  EXPECT_FALSE(V->Selectable(TRectF(0, 0, 1, 1), Miss, A::saToggle));
}

TEST_F(TValueFixture, AssignCopiesFieldsAndRefusesOtherSources) {
  TPXChartValue* W = Chart->GetValues()->Add({8, 9}, "W", clRed);
  W->SetOpacity(0.5f);
  W->SetTag(3);
  V->Assign(W);
  EXPECT_EQ(V->GetCaption(), "W");
  EXPECT_EQ(V->GetColor(), clRed);
  EXPECT_EQ(V->GetOpacity(), 0.5f);
  EXPECT_EQ(V->GetTag(), 3);
  EXPECT_EQ(V->GetValues(), (TPXChartValueTypeArray{8, 9}));
  // A chart is not a chart value, so Assign raises EConvertError instead of copying part of it.
  std::unique_ptr<TTestChart> Other(TTestChart::Create(nullptr));
  EXPECT_THROW(V->Assign(Other.get()), EConvertError);
}

}  // namespace
}  // namespace pxtest
