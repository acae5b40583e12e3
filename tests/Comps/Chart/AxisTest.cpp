// Axis data model: defaults, setters and their clamps, the option bits that follow title, labels
// and grid, label texts, Assign, the automatic range with stacking, and the local chart axis.
#include <gtest/gtest.h>

#include <limits>
#include <memory>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXLocalChartAxis.h"
#include "Platform/Rtl/DateUtils.h"
#include "Platform/Rtl/FormFile.h"

namespace {

using namespace px;
using namespace pxtest;

using TAxisPtr = std::unique_ptr<TPXChartAxis>;
using TChartPtr = std::unique_ptr<TTestChart>;

// The caller owns the axis, which has neither owner nor panel. SetLocation also fixes the
// dimension, so the default axLeft gives an axis that reads Y values.
TAxisPtr NewAxis(TPXChartAxisLocation Location = TPXChartAxisLocation::axLeft) {
  TAxisPtr A(TPXChartAxis::Create());
  A->SetLocation(Location);
  return A;
}

// A chart without panel drawn against Axis, with the given Y values (X = index).
TChartPtr ChartOn(TPXChartAxis* Axis, std::initializer_list<double> Ys) {
  // The chart has no owner, so the returned pointer alone frees it.
  TChartPtr C(TTestChart::Create(nullptr));
  double X = 0;
  for (double Y : Ys) C->Values()->Add({X++, Y});
  // The axis is attached after the values are in, so joining its chart list is what marks the
  // range as pending. X counts up from 0: {1, 4, 2} becomes (0, 1), (1, 4), (2, 2).
  C->SetVerticalAxis(Axis);
  return C;
}

// This is the option set of a new axis. The option test passes it back to SetOptions to switch the
// title, labels and grid on again in one call.
const TAxisOptions AutoOptions{TAxisOption::aoAutoMinimum, TAxisOption::aoAutoMaximum, TAxisOption::aoLabels,
                               TAxisOption::aoGrid, TAxisOption::aoTitle};

TEST(Axis, Defaults) {
  auto A = NewAxis();
  // The comparison covers the whole set, so an extra bit that is on by default fails here as much
  // as a lost one.
  EXPECT_EQ(A->GetOptions(), AutoOptions);
  EXPECT_EQ(A->GetLogBase(), 10);
  EXPECT_EQ(A->GetFormat(), "#,##0.###");
  EXPECT_EQ(A->GetEndPosition(), 100);
  EXPECT_EQ(A->GetStartPosition(), 0);
  EXPECT_EQ(A->GetMinSeparationPct(), 10);
  EXPECT_EQ(A->GetTitleMargin(), 3);
  EXPECT_EQ(A->GetDimension(), 1);
  EXPECT_TRUE(A->GetSnapGrid());
  EXPECT_EQ(A->GetBrush()->GetStyle(), TBrushStyle::bsClear);
  EXPECT_TRUE(A->GetTitle()->GetVisible());
  EXPECT_TRUE(A->GetLabels()->GetVisible());
  EXPECT_TRUE(A->GetGrid()->GetVisible());
  EXPECT_EQ(A->GetGrid()->GetAxis(), A.get());
  EXPECT_EQ(A->GetOwner(), nullptr);
  EXPECT_FALSE(A->GetZooming());
}

TEST(Axis, LocationSetsDimension) {
  auto A = NewAxis();
  const std::pair<TPXChartAxisLocation, Integer> Cases[] = {{TPXChartAxisLocation::axBottom, 0},
                                                            {TPXChartAxisLocation::axRight, 1},
                                                            {TPXChartAxisLocation::axTop, 0},
                                                            {TPXChartAxisLocation::axLeft, 1}};
  // One axis runs through all cases. It starts at axLeft and the dimension goes 1, 0, 1, 0, 1, so
  // each step is a real change and a setter that left the dimension alone would fail.
  for (auto [Location, Dimension] : Cases) {
    A->SetLocation(Location);
    EXPECT_EQ(A->GetDimension(), Dimension) << int(Location);
  }
}

TEST(Axis, PairedSettersPullTogether) {
  auto A = NewAxis();
  // The value set last wins and drags its partner along. End 50 pulls Start from 60 down to 50,
  // and Start 60 then pushes End up to 60. Start 30 fits below 60 and moves nothing, and End 20
  // pulls Start down to 20.
  A->SetStartPosition(60);
  A->SetEndPosition(50);
  EXPECT_EQ(A->GetStartPosition(), 50);
  EXPECT_EQ(A->GetEndPosition(), 50);
  A->SetStartPosition(60);
  EXPECT_EQ(A->GetEndPosition(), 60);
  A->SetStartPosition(30);
  A->SetEndPosition(20);
  EXPECT_EQ(A->GetStartPosition(), 20);
  // Minimum above Maximum: both at the new value and both ends fixed.
  A->SetMaximum(2);
  // Minimum 5 is above Maximum 2, so the maximum rises to 5 as well. The zoom window covered the
  // whole range before, so it follows to 5..5.
  A->SetMinimum(5);
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 5);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 5);
  EXPECT_FALSE(A->GetOptions().Contains(TAxisOption::aoAutoMinimum));
  EXPECT_FALSE(A->GetOptions().Contains(TAxisOption::aoAutoMaximum));
  EXPECT_DOUBLE_EQ(A->GetZoomMinimum(), 5);
  EXPECT_DOUBLE_EQ(A->GetZoomMaximum(), 5);
  // A minimum below the maximum leaves the maximum alone. The lower end of the window still
  // follows, because the axis is not zoomed.
  A->SetMinimum(-10);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 5);
  EXPECT_DOUBLE_EQ(A->GetZoomMinimum(), -10);
}

TEST(Axis, BadInputIsClampedOrRefused) {
  const double NaN = std::numeric_limits<double>::quiet_NaN();
  const double Inf = std::numeric_limits<double>::infinity();
  auto A = NewAxis();
  A->SetMinSeparationPct(-5);
  EXPECT_EQ(A->GetMinSeparationPct(), 0);
  for (double Bad : {-1.0, NaN, Inf}) {
    // A valid 3 goes in before each bad value. Without it, a 0 left over from the previous pass
    // would look like a successful clamp.
    A->SetMinStepIncrement(3);
    A->SetMinStepIncrement(Bad);
    EXPECT_EQ(A->GetMinStepIncrement(), 0) << Bad;
    A->SetLabelIncrement(3);
    A->SetLabelIncrement(Bad);
    EXPECT_EQ(A->GetLabelIncrement(), 0) << Bad;
  }
  for (Integer Base : {1, 0, -10}) {
    // The base goes back to 10 each time, so that the 2 read afterwards comes from this bad base
    // and not from the one before. A base of 1 or less has no usable logarithm.
    A->SetLogBase(10);
    A->SetLogBase(Base);
    EXPECT_EQ(A->GetLogBase(), 2) << Base;
  }
  A->SetLogarithmicType(static_cast<TPXLogarithmicType>(200));
  EXPECT_EQ(A->GetLogarithmicType(), TPXLogarithmicType::ltLowEnd);
  // This gives the refused calls a known range of 0..10 to leave untouched. NaN and the infinities
  // raise an exception here, unlike the increments above, which fall back to 0.
  A->SetMaximum(10);
  for (double Bad : {NaN, Inf, -Inf}) {
    EXPECT_THROW(A->SetMinimum(Bad), EPXChartException);
    EXPECT_THROW(A->SetMaximum(Bad), EPXChartException);
  }
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 0);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 10);
}

TEST(Axis, OptionBitsFollowTitleLabelsAndGrid) {
  auto A = NewAxis();
  // The link works in both directions: hiding a part clears its bit, and SetOptions further down
  // shows or hides the parts to match the bits it is given.
  A->GetTitle()->SetVisible(false);
  EXPECT_FALSE(A->GetOptions().Contains(TAxisOption::aoTitle));
  A->GetLabels()->SetVisible(false);
  EXPECT_FALSE(A->GetOptions().Contains(TAxisOption::aoLabels));
  A->GetGrid()->SetVisible(false);
  EXPECT_FALSE(A->GetOptions().Contains(TAxisOption::aoGrid));
  A->SetOptions(AutoOptions);
  EXPECT_TRUE(A->GetTitle()->GetVisible());
  EXPECT_TRUE(A->GetLabels()->GetVisible());
  EXPECT_TRUE(A->GetGrid()->GetVisible());
  // Two bits are taken out and aoLabels stays in, which shows that each part follows its own bit
  // and not the set as a whole.
  A->SetOptions(AutoOptions - TAxisOption::aoTitle - TAxisOption::aoGrid);
  EXPECT_FALSE(A->GetTitle()->GetVisible());
  EXPECT_FALSE(A->GetGrid()->GetVisible());
  EXPECT_TRUE(A->GetLabels()->GetVisible());
  // A change of a part is a change of the axis.
  int Changes = 0;
  // The handler is attached after the visibility changes above, so those are not counted. The
  // sender has to be the axis even when the change began in its labels or grid.
  A->OnChange = [&](TObject* Sender) {
    EXPECT_EQ(Sender, A.get());
    ++Changes;
  };
  A->GetLabels()->SetAngle(45);
  // At least one notification is required. How many a single setter sends is left open.
  EXPECT_GT(Changes, 0);
  Changes = 0;
  A->GetGrid()->SetTickLength(9);
  EXPECT_GT(Changes, 0);
}

TEST(Axis, FormatValue) {
  auto A = NewAxis();
  EXPECT_EQ(A->FormatValue(1234.5), "1,234.5");
  A->SetFormat("");
  EXPECT_EQ(A->FormatValue(2.5), "2.5000");
  // This style makes the axis a date-time one by itself: no chart is attached whose values could
  // say so.
  A->SetLabelStyle(TAxisLabelStyle::lsDateTime);
  A->SetDateTimeFormat("yyyy-mm-dd");
  EXPECT_TRUE(A->IsDateTime());
  EXPECT_EQ(A->FormatValue(EncodeDate(2020, 1, 2)), "2020-01-02");
  // Odd numbers give some text, or (dates outside the calendar) a clear exception.
  for (double V : {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity(), 1e300, -1e300}) {
    // An exception passes here if it carries a message. The FormatValue calls below stand outside
    // the try block, so with number labels an exception would fail the test.
    try {
      (void)A->FormatValue(V);
    } catch (const Exception& E) {
      EXPECT_FALSE(E.Message().empty());
    }
    A->SetLabelStyle(TAxisLabelStyle::lsAuto);
    A->SetFormat("#,##0.###");
    EXPECT_FALSE(A->FormatValue(V).empty());
    A->SetFormat("");
    EXPECT_FALSE(A->FormatValue(V).empty());
    // The next value in the loop has to start with date labels again.
    A->SetLabelStyle(TAxisLabelStyle::lsDateTime);
  }
}

TEST(Axis, DateTimeFromTheActiveChartsValues) {
  auto A = NewAxis(TPXChartAxisLocation::axLeft);
  auto C = ChartOn(A.get(), {1, 2});
  EXPECT_FALSE(A->IsDateTime());
  // The set names dimensions of the values, and 1 is Y. The axis looks up its own dimension there,
  // so axLeft (1) becomes a date-time axis and axBottom (0) does not.
  C->GetValues()->SetDateTimeAxes(TPXDateTimeDimensions{1});
  EXPECT_TRUE(A->IsDateTime());
  A->SetLocation(TPXChartAxisLocation::axBottom);  // dimension 0 is not a date-time one
  EXPECT_FALSE(A->IsDateTime());
  C->SetVerticalAxis(nullptr);
}

TEST(Axis, AssignCopiesAllButThePlacement) {
  // Source and target get different locations, so a copied location or dimension would show up in
  // the checks at the end.
  auto S = NewAxis(TPXChartAxisLocation::axBottom);
  S->SetFormat("0.0");
  S->SetDateTimeFormat("hh:nn");
  S->SetMaximum(50);
  S->SetMinimum(10);
  // The range is 10..50, so a factor of 2 gives a window 20 wide around 30, which is 20..40. It
  // lies inside the range, so the axis counts as zoomed and the target has to take that over too.
  S->Zoom(30, 2);
  S->SetStartPosition(5);
  S->SetEndPosition(95);
  S->SetInwardPosition(7);
  S->SetLogBase(2);
  S->SetLogCycles(true);
  S->SetLogarithmicType(TPXLogarithmicType::ltMiddle);
  S->SetLabelIncrement(4);
  S->SetSnapGrid(false);
  S->SetMinSeparationPct(20);
  S->SetTitleMargin(8);
  S->GetTitle()->SetText("Time");
  auto T = NewAxis(TPXChartAxisLocation::axLeft);
  T->Assign(S.get());
  EXPECT_EQ(T->GetFormat(), "0.0");
  EXPECT_EQ(T->GetDateTimeFormat(), "hh:nn");
  EXPECT_DOUBLE_EQ(T->GetMinimum(), 10);
  EXPECT_DOUBLE_EQ(T->GetMaximum(), 50);
  EXPECT_DOUBLE_EQ(T->GetZoomMinimum(), S->GetZoomMinimum());
  EXPECT_DOUBLE_EQ(T->GetZoomMaximum(), S->GetZoomMaximum());
  EXPECT_TRUE(T->GetZooming());
  // Both range setters above switched the automatic ends off, so this also checks that the
  // target's ends become fixed.
  EXPECT_EQ(T->GetOptions(), S->GetOptions());
  EXPECT_EQ(T->GetStartPosition(), 5);
  EXPECT_EQ(T->GetEndPosition(), 95);
  EXPECT_EQ(T->GetInwardPosition(), 7);
  EXPECT_EQ(T->GetLogBase(), 2);
  EXPECT_TRUE(T->GetLogCycles());
  EXPECT_EQ(T->GetMinSeparationPct(), 20);
  EXPECT_EQ(T->GetTitleMargin(), 8);
  EXPECT_EQ(T->GetTitle()->GetText(), "Time");
  // Not copied:
  EXPECT_EQ(T->GetLocation(), TPXChartAxisLocation::axLeft);
  EXPECT_EQ(T->GetDimension(), 1);
  // The source holds ltMiddle, 4 and false for these three settings. Finding the defaults in the
  // target shows that Assign leaves them out.
  EXPECT_EQ(T->GetLogarithmicType(), TPXLogarithmicType::ltLowEnd);
  EXPECT_EQ(T->GetLabelIncrement(), 0);
  EXPECT_TRUE(T->GetSnapGrid());
}

TEST(Axis, ChartChangesMarkAnAutomaticRangeOnly) {
  auto A = NewAxis();
  auto C = ChartOn(A.get(), {1, 2});
  EXPECT_TRUE(A->GetNeedAxisUpdate());  // joined the chart list
  // The update recomputes the range from the charts and clears the mark, so the mark seen after
  // ValueChanged is a new one.
  A->UpdateAxisValues();
  EXPECT_FALSE(A->GetNeedAxisUpdate());
  A->ValueChanged(C.get());
  EXPECT_TRUE(A->GetNeedAxisUpdate());
  A->SetMaximum(10);
  A->SetMinimum(0);  // both ends fixed now
  // The mark set before the ends were fixed is still pending. It has to be cleared here, or the
  // check below could not tell it from one set by the two notifications.
  A->UpdateAxisValues();
  A->ValueChanged(C.get());
  A->VisibleChanged(C.get());
  EXPECT_FALSE(A->GetNeedAxisUpdate());
  C->SetVerticalAxis(nullptr);
}

TEST(Axis, AutomaticRangeAndStacking) {
  auto A = NewAxis();
  auto C1 = ChartOn(A.get(), {1, 4, 2});
  auto C2 = ChartOn(A.get(), {3, 2});
  A->UpdateAxisValues();
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 1);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 4);
  EXPECT_DOUBLE_EQ(A->GetZoomMaximum(), 4);
  // The first visible chart of a group decides its style; the second stacks on the first.
  C1->SetGroupStyleField(TPXGroupStyle::gsStacked);
  A->UpdateAxisValues();
  // Only C1 was given the group style. The update passes it on to C2 as an option bit, so
  // UpdateAxisValues changes charts as well as the axis.
  EXPECT_TRUE(C2->GetOptions().Contains(TChartOption::coStacked));
  // The offset is the highest value of the chart below, 4, and not the value at the same X. C2's
  // {3, 2} then lies at 7 and 6, which stretches the range to 1..7.
  EXPECT_DOUBLE_EQ(C2->GetOffsetVertical(), 4);
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 1);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 7);
  // Hidden charts take no part.
  C1->SetVisible(false);
  // With C1 hidden and stacking off, C2 counts with its bare values 2 and 3, without the offset of
  // 4 it had before.
  C2->SetOptionsField(C2->GetOptions() - TChartOption::coStacked);
  A->UpdateAxisValues();
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 2);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 3);
  C1->SetVerticalAxis(nullptr);
  C2->SetVerticalAxis(nullptr);
}

TEST(Axis, ChartOutsideTheAutomaticRangeKeepsTheZeroes) {
  auto A = NewAxis();
  auto Pie = ChartOn(A.get(), {100, 200});
  // The values 100 and 200 stay out of the range, but the chart is still in the axis's list and
  // the range then keeps 0 as an end. That is why {5, 9, 7} gives 0..9 and not 5..9.
  Pie->SetAxesHints(TAxisHints{TAxisHint::ahNoAxes});
  auto C = ChartOn(A.get(), {5, 9, 7});
  A->UpdateAxisValues();
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 0);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 9);
  Pie->SetVerticalAxis(nullptr);
  C->SetVerticalAxis(nullptr);
}

TEST(Axis, UpdateClipsAZoomedWindowIntoTheNewRange) {
  auto A = NewAxis();
  auto C = ChartOn(A.get(), {0, 100});
  A->UpdateAxisValues();
  A->SetZoomMaximum(60);
  A->SetZoomMinimum(40);
  EXPECT_TRUE(A->GetZooming());
  // The values are replaced while the window 40..60 stays set. The new range is 0..50, so the
  // lower end still fits and the upper one is cut to 50.
  C->Values()->Clear();
  C->Values()->Add({0, 0});
  C->Values()->Add({1, 50});
  A->UpdateAxisValues();
  EXPECT_DOUBLE_EQ(A->GetZoomMinimum(), 40);
  EXPECT_DOUBLE_EQ(A->GetZoomMaximum(), 50);
  // A window wholly outside the new range shows the whole range.
  C->Values()->Clear();
  C->Values()->Add({0, 0});
  C->Values()->Add({1, 30});
  A->UpdateAxisValues();
  // The window 40..50 has no part in common with 0..30. Clipping it would leave nothing to show,
  // so it is reset to the whole range and the axis is no longer zoomed.
  EXPECT_DOUBLE_EQ(A->GetZoomMinimum(), 0);
  EXPECT_DOUBLE_EQ(A->GetZoomMaximum(), 30);
  EXPECT_FALSE(A->GetZooming());
  // An automatic end against a fixed one never crosses it.
  A->SetMaximum(10);
  A->SetOptions(A->GetOptions() + TAxisOption::aoAutoMinimum);
  C->Values()->Clear();
  // The single value 20 lies above the fixed maximum of 10. An automatic minimum taken straight
  // from the data would be 20 and reverse the range.
  C->Values()->Add({0, 20});
  A->UpdateAxisValues();
  // The exact minimum is left open. What must hold is the order of the ends, with the fixed one
  // unmoved.
  EXPECT_LE(A->GetMinimum(), A->GetMaximum());
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 10);
  C->SetVerticalAxis(nullptr);
}

TEST(Axis, FreedChartLeavesTheAxisAndFreedAxisLeavesTheChart) {
  auto A = NewAxis();
  auto C = ChartOn(A.get(), {1});
  EXPECT_EQ(A->GetCharts()->GetCount(), 1);
  // The two ends refer to each other, so each must clear the other's reference when it is freed,
  // in whichever order that happens. Here the chart goes first, and below the axis does.
  C.reset();
  EXPECT_EQ(A->GetCharts()->GetCount(), 0);
  C = ChartOn(A.get(), {1});
  A.reset();
  EXPECT_EQ(C->GetVerticalAxis(), nullptr);
}

// Writes the components it owns, as a form does.
class TAxisStreamRoot : public TComponent {
  PX_CLASS(TAxisStreamRoot, TComponent)
 public:
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override {
    for (TComponent* C : Components()) Proc(C);
  }

 protected:
  using TComponent::TComponent;
};
PX_IMPLEMENT_CLASS(TAxisStreamRoot)

// Range and window read back through setters that move each other; a zoomed window of a fixed
// range with negative ends, and the other settings, survive the round trip.
TEST(Axis, FormFileRoundTrip) {
  std::unique_ptr<TAxisStreamRoot> Root(TAxisStreamRoot::Create(nullptr));
  Root->SetName("Root");
  TPXChartPanel* Panel = TPXChartPanel::Create(Root.get());
  // The copy's panel is looked up by this name after reading, so it has to match the FindComponent
  // call below.
  Panel->SetName("Panel1");
  TPXChartAxis* A = Panel->GetLeftAxis();
  // A maximum of -5 takes a minimum standing at 0 down with it, and -80 then opens the range
  // downwards. Reading the form file has to cope with the same pull between the setters.
  A->SetMaximum(-5);
  A->SetMinimum(-80);
  // The window -60..-20 lies strictly inside -80..-5, so neither end is clamped and a lost or
  // reordered end shows up after reading.
  A->SetZoomMinimum(-60);
  A->SetZoomMaximum(-20);
  // The grid goes off through its option bit. The copy is later asked for the grid's own
  // visibility, which shows that reading the options reaches the parts too.
  A->SetOptions(A->GetOptions() + TAxisOption::aoInverted + TAxisOption::aoLogarithmic - TAxisOption::aoGrid);
  A->SetLogarithmicType(TPXLogarithmicType::ltMiddle);
  A->SetFormat("0.00");
  A->SetStartPosition(10);
  A->SetLabelStyle(TAxisLabelStyle::lsNumbers);
  A->SetLogBase(3);
  const String Text = WriteComponentToText(Root.get());

  std::unique_ptr<TAxisStreamRoot> Copy(TAxisStreamRoot::Create(nullptr));
  ReadComponentFromText(Text, Copy.get());
  auto* Read = dynamic_cast<TPXChartPanel*>(Copy->FindComponent("Panel1"));
  ASSERT_NE(Read, nullptr);
  TPXChartAxis* B = Read->GetLeftAxis();
  EXPECT_DOUBLE_EQ(B->GetMinimum(), -80);
  EXPECT_DOUBLE_EQ(B->GetMaximum(), -5);
  EXPECT_DOUBLE_EQ(B->GetZoomMinimum(), -60);
  EXPECT_DOUBLE_EQ(B->GetZoomMaximum(), -20);
  EXPECT_TRUE(B->GetZooming());
  EXPECT_EQ(B->GetOptions(), A->GetOptions());
  EXPECT_FALSE(B->GetGrid()->GetVisible());
  EXPECT_EQ(B->GetLogarithmicType(), TPXLogarithmicType::ltMiddle);
  EXPECT_EQ(B->GetFormat(), "0.00");
  EXPECT_EQ(B->GetStartPosition(), 10);
  EXPECT_EQ(B->GetLabelStyle(), TAxisLabelStyle::lsNumbers);
  EXPECT_EQ(B->GetLogBase(), 3);
  // Writing the copy again must give identical text. This covers stored properties that have no
  // check of their own above.
  EXPECT_EQ(WriteComponentToText(Copy.get()), Text);
}

// Assign copies settings only: each axis keeps the charts that use it and takes its range from
// them, and freeing the target leaves none of its charts pointing at it (a value added to one
// used to reach the freed axis).
TEST(Axis, AssignKeepsEachAxisOwnCharts) {
  auto Source = NewAxis();
  auto Target = NewAxis();
  // The two charts have ranges that do not overlap, 50..60 and 1..2, so the range computed after
  // Assign tells whose chart it came from.
  auto OnSource = ChartOn(Source.get(), {50, 60});
  auto OnTarget = ChartOn(Target.get(), {1, 2});
  Target->Assign(Source.get());
  // The count is asserted first because the next line reads item 0.
  ASSERT_EQ(Target->GetCharts()->GetCount(), 1);
  EXPECT_EQ(Target->GetCharts()->GetItem(0), OnTarget.get());
  EXPECT_EQ(Source->GetCharts()->GetCount(), 1);
  Target->UpdateAxisValues();
  EXPECT_DOUBLE_EQ(Target->GetMinimum(), 1);
  EXPECT_DOUBLE_EQ(Target->GetMaximum(), 2);
  Target.reset();
  EXPECT_EQ(OnTarget->GetVerticalAxis(), nullptr);
  OnTarget->Values()->Add({2, 3});
  EXPECT_EQ(OnSource->GetVerticalAxis(), Source.get());
}

// Offsets that stacking gives are recomputed from the visible charts of the group: hiding the
// lower chart brings the upper one down; an offset the host set on the bottom chart stays.
TEST(Axis, StackingFollowsTheVisibleChartsOfTheGroup) {
  auto A = NewAxis();
  auto Lower = ChartOn(A.get(), {0, 4});
  auto Upper = ChartOn(A.get(), {2, 3});
  Lower->SetGroupStyle(TPXGroupStyle::gsStacked);
  Upper->SetGroupStyle(TPXGroupStyle::gsStacked);
  A->UpdateAxisValues();
  // Upper starts at Lower's highest value, 4, so its own top value of 3 ends at 7.
  EXPECT_DOUBLE_EQ(Upper->GetOffsetVertical(), 4);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 7);
  Lower->SetVisible(false);
  A->UpdateAxisValues();
  // Unlike in the stacking test above, no option is cleared by hand: the update itself has to take
  // back the 4 it gave earlier.
  EXPECT_DOUBLE_EQ(Upper->GetOffsetVertical(), 0);
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 2);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 3);
  // The host's base on the bottom chart: the chart above stacks on it, and it stays when the
  // chart above is hidden.
  Lower->SetVisible(true);
  Lower->SetOffsetVertical(10);
  A->UpdateAxisValues();
  // Offsets add up. Lower reaches 4 on its base of 10, so Upper starts at 14 and its 3 ends at 17.
  EXPECT_DOUBLE_EQ(Upper->GetOffsetVertical(), 14);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 17);
  Upper->SetVisible(false);
  A->UpdateAxisValues();
  // An update may overwrite the offset of a stacked chart but not the base of the lowest one. With
  // Upper hidden, Lower's 0 and 4 on base 10 give the range 10..14.
  EXPECT_DOUBLE_EQ(Lower->GetOffsetVertical(), 10);
  EXPECT_DOUBLE_EQ(A->GetMinimum(), 10);
  EXPECT_DOUBLE_EQ(A->GetMaximum(), 14);
}

TEST(LocalChartAxis, MapsIntoTheChartsClientRectangle) {
  TChartPtr C(TTestChart::Create(nullptr));
  // The position 30, 40 is there to be ignored: the middle of the range maps to pixel 100, half
  // the width of 200, with no 30 added.
  C->SetBounds(30, 40, 200, 100);
  TPXChartAxis* H = C->GetLocalHorizontalAxis();
  TPXChartAxis* V = C->GetLocalVerticalAxis();
  ASSERT_TRUE(H && V);
  // The class is checked before the static_cast on the next line, which does no check itself.
  EXPECT_TRUE(H->Is<TPXLocalChartAxis>());
  EXPECT_EQ(static_cast<TPXLocalChartAxis*>(H)->GetChart(), C.get());
  EXPECT_FALSE(H->GetVisible());
  EXPECT_FALSE(V->GetVisible());
  EXPECT_EQ(H->GetDimension(), 0);
  EXPECT_EQ(V->GetDimension(), 1);
  H->SetMaximum(100);
  EXPECT_EQ(H->AxisToPixel(50.0), 100);
  // The axis is not told about the new width. It has to read the chart's rectangle when it maps,
  // so 50 of 100 moves to pixel 200, and pixel 100 of 400 means 25.
  C->SetWidth(400);
  EXPECT_EQ(H->AxisToPixel(50.0), 200);
  EXPECT_DOUBLE_EQ(H->PixelToAxis(100, false), 25);
  // The window becomes 25..75, which is 50 wide. Panning by 100 of 400 pixels moves it by 12.5, so
  // it starts at 37.5. The integer argument picks the pixel form of Pan, while a double would
  // count in axis units.
  H->Zoom(50, 2);
  H->Pan(100);  // pixels of the chart: a quarter of the width
  EXPECT_DOUBLE_EQ(H->GetZoomMinimum(), 37.5);
  // Without a chart: (0, 0, 100, 100).
  std::unique_ptr<TPXLocalChartAxis> Free(TPXLocalChartAxis::Create());
  Free->SetLocation(TPXChartAxisLocation::axBottom);
  Free->SetMaximum(10);
  EXPECT_EQ(Free->AxisToPixel(5.0), 50);
}

TEST(LocalChartAxis, LabelsFollowTheChartFont) {
  TChartPtr C(TTestChart::Create(nullptr));
  TPXChartAxis* H = C->GetLocalHorizontalAxis();
  // Labels and title have different types, so both are cast to their common base to fit into one
  // list.
  for (TPXCustomChartLabel* L : {static_cast<TPXCustomChartLabel*>(H->GetLabels()),
                                 static_cast<TPXCustomChartLabel*>(H->GetTitle())}) {
    auto* Font = dynamic_cast<TPXDeltaFont*>(L->GetFont());
    ASSERT_NE(Font, nullptr);
    EXPECT_EQ(Font->GetBaseFont(), C->GetFont());
  }
}

// A later change of the chart's font reaches the local axes' title and labels, which keep their
// own differences.
TEST(LocalChartAxis, LabelsFollowLaterChangesOfTheChartFont) {
  TChartPtr C(TTestChart::Create(nullptr));
  TPXChartAxis* Axes[] = {C->GetLocalHorizontalAxis(), C->GetLocalVerticalAxis()};
  // Bold is set on one title before the chart's font changes. The new size and name have to come
  // through without wiping out that difference.
  Axes[0]->GetTitle()->GetFont()->SetStyle(TFontStyles{TFontStyle::fsBold});
  C->GetFont()->SetSize(20);
  C->GetFont()->SetName("DejaVu Serif");
  for (TPXChartAxis* A : Axes)
    for (TPXCustomChartLabel* L : {static_cast<TPXCustomChartLabel*>(A->GetTitle()),
                                   static_cast<TPXCustomChartLabel*>(A->GetLabels())}) {
      EXPECT_EQ(L->GetFont()->GetSize(), 20);
      EXPECT_EQ(L->GetFont()->GetName(), "DejaVu Serif");
    }
  EXPECT_TRUE(Axes[0]->GetTitle()->GetFont()->GetStyle().Contains(TFontStyle::fsBold));
}

}  // namespace
