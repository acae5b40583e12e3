// The high-low-average chart function: the period figures, the spans each function type adds to
// a high-low-average chart, the target's class, and form files.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "ChartsTestSupport.h"
#include "FunctionTestSupport.h"
#include "Comps/Chart/charts/PXBarCharts.h"
#include "Comps/Chart/charts/PXHighLowAverageChartFunction.h"
#include "Comps/Chart/charts/PXLineCharts.h"

namespace pxtest {
namespace {

using H = TPXHiLoAvgChartFunctionType;

// The figures come in a fixed order: high, low, average, last number, first number. For 4, 9, 1, 6
// the average is 20 / 4 = 5. A single number fills all five places, and no numbers give an empty
// array instead of zeros.
TEST(HighLowAverageFunction, PeriodFigures) {
  using C = TPXHighLowAverageChartFunction;
  EXPECT_EQ(C::HighLowAverageOpenClose(std::vector<Double>{4, 9, 1, 6}), (TPXChartValueTypeArray{9, 1, 5, 6, 4}));
  EXPECT_EQ(C::HighLowAverageOpenClose(std::vector<Double>{7}), (TPXChartValueTypeArray{7, 7, 7, 7, 7}));
  EXPECT_TRUE(C::HighLowAverageOpenClose(std::vector<Double>{}).empty());
}

// A line chart with Y = Ys at X = 1, 2, ..., and a function over all of it into Target.
struct TRig {
  // The function is declared last and so destroyed first, while both charts it refers to still
  // exist.
  std::unique_ptr<TPXLineChart> Source{TPXLineChart::Create(nullptr)};
  std::unique_ptr<TPXHighLowAverageChart> Target{TPXHighLowAverageChart::Create(nullptr)};
  std::unique_ptr<TPXHighLowAverageChartFunction> Fn{TPXHighLowAverageChartFunction::Create(nullptr)};
  explicit TRig(std::initializer_list<double> Ys, H Type = H::hfHighLowAverage) {
    // X is raised before each use, so the values stand at 1, 2, 3 and so on.
    Integer X = 0;
    for (double Y : Ys) Source->GetValues()->Add(++X, Y);
    Fn->SetPeriod(TPXChartFunctionPeriod::fpAll);
    Fn->SetFunctionType(Type);
    Fn->SetSourceChart(Source.get());
    // Assigning the target starts a run, so it comes last, when the period, type and source are
    // already in place.
    Fn->SetTargetChart(Target.get());
  }
  // (X: average, high, low) of each target value.
  std::string Spans() const {
    // std::to_string writes six decimals, which is why the expected texts hold numbers such as
    // 5.000000. An empty string means that no span was added.
    std::string S;
    for (TPXChartValue* V : *Target->GetValues())
      S += "(" + std::to_string(V->GetValue(0)) + ": " + std::to_string(V->GetValue(1)) + ", " +
           std::to_string(V->GetValue(2)) + ", " + std::to_string(V->GetValue(3)) + ")";
    return S;
  }
};

TEST(HighLowAverageFunction, EachTypeAddsOneSpanAtThePeriodStamp) {
  // The stamp of four values at X 1 to 4 is (1 + 4) / 2 = 2.5. For 4, 9, 1, 6 the average 20 / 4
  // and the middle (9 + 1) / 2 are both 5.
  struct TCase {
    const char* Name;
    std::initializer_list<double> Ys;
    // The median takes the two middle numbers as they stand, without sorting: 4, 9, 1, 2 gives (9
    // + 1) / 2 = 5, where the sorted numbers would give 3. For 2, 4, 6 the mean is 4 and the
    // sample deviation sqrt(8 / 2) = 2, so the span reaches from 2 to 6.
    H Type;
    const char* Want;  // X is the period's stamp: the middle of the X range
  } Cases[] = {
      {"one number", {5}, H::hfHighLowAverage, "(1.000000: 5.000000, 5.000000, 5.000000)"},
      {"high low average", {4, 9, 1, 6}, H::hfHighLowAverage, "(2.500000: 5.000000, 9.000000, 1.000000)"},
      {"high low: the middle", {4, 9, 1, 6}, H::hfHighLow, "(2.500000: 5.000000, 9.000000, 1.000000)"},
      {"high low median by position", {4, 9, 1, 2}, H::hfHighLowMedian, "(2.500000: 5.000000, 9.000000, 1.000000)"},
      {"mean and sample deviation", {2, 4, 6}, H::hfMeanStdDev, "(2.000000: 4.000000, 6.000000, 2.000000)"},
      {"open close", {4, 9, 1, 6}, H::hfHighLowAverageOpenClose, "(2.500000: 5.000000, 9.000000, 1.000000)"},
      {"custom without handler", {4, 9}, H::hfCustom, ""},
      {"past the last type", {4, 9}, static_cast<H>(6), ""},
  };
  for (const TCase& C : Cases) EXPECT_EQ(TRig(C.Ys, C.Type).Spans(), C.Want) << C.Name;
}

// A candlestick value also needs a close and an open. Only the open-close type takes them from the
// last and first numbers; the median type sets them to the high and the low, so the candle's body
// covers the whole span.
TEST(HighLowAverageFunction, CandlesTakeTheirCloseAndOpen) {
  struct TCase {
    const char* Name;
    H Type;
    double Close, Open;
  } Cases[] = {
      {"open close: the last and the first number", H::hfHighLowAverageOpenClose, 6, 4},
      {"median: the high and the low", H::hfHighLowMedian, 9, 1},
  };
  for (const TCase& C : Cases) {
    std::unique_ptr<TPXLineChart> Source(TPXLineChart::Create(nullptr));
    for (double Y : {4, 9, 1, 6}) Source->GetValues()->Add(Y);
    std::unique_ptr<TPXCandleStickChart> Target(TPXCandleStickChart::Create(nullptr));
    std::unique_ptr<TPXHighLowAverageChartFunction> Fn(TPXHighLowAverageChartFunction::Create(nullptr));
    Fn->SetPeriod(TPXChartFunctionPeriod::fpAll);
    Fn->SetFunctionType(C.Type);
    Fn->SetSourceChart(Source.get());
    Fn->SetTargetChart(Target.get());
    // Stops the test when there is no span, since the next line reads item 0.
    ASSERT_EQ(Target->GetValues()->GetCount(), 1) << C.Name;
    TPXCandleStickChartValue* V = Target->GetValues()->GetItem(0);
    EXPECT_EQ(V->GetHigh(), 9) << C.Name;
    EXPECT_EQ(V->GetLow(), 1) << C.Name;
    EXPECT_EQ(V->GetClose(), C.Close) << C.Name;
    EXPECT_EQ(V->GetOpen(), C.Open) << C.Name;
  }
}

TEST(HighLowAverageFunction, EmptyPeriodsAddNothingAndOtherTargetsAreRefused) {
  // Four values, a tenth of them a period: the first period is empty.
  TRig R({1, 2, 3, 4});
  // The target is already attached, so the new period settings take effect on it. The one span
  // made over the whole range has to give way to the new ones.
  R.Fn->SetPeriod(TPXChartFunctionPeriod::fpValueFraction);
  R.Fn->SetPeriodValue(0.1);
  // Four spans from four values mean that each value had a period of its own. An empty period that
  // added a span, or the old span left behind, would raise the count.
  EXPECT_EQ(R.Target->GetValues()->GetCount(), 4);

  // A target whose values are not spans: the run raises and the target gets nothing.
  std::unique_ptr<TPXLineChart> Line(TPXLineChart::Create(nullptr));
  // The call goes through the base class, which accepts a chart of another class as the target.
  TPXCustomChartFunction* Base = R.Fn.get();
  EXPECT_THROW(Base->SetTargetChart(Line.get()), EInvalidCast);
  EXPECT_EQ(Line->GetValues()->GetCount(), 0);
  EXPECT_EQ(R.Fn->GetTargetChart(), nullptr);  // typed view of a target of another class
}

TEST(HighLowAverageFunctionForm, ReadsBackAndRefusesATargetOfAnotherClass) {
  TFunctionForm Form;
  TPXLineChart* Ticks = Form.Chart<TPXLineChart>("Ticks");
  TPXHighLowAverageChart* Spans = Form.Chart<TPXHighLowAverageChart>("Spans");
  auto* Fn = Form.Function<TPXHighLowAverageChartFunction>("Daily");
  Fn->SetSourceChart(Ticks);
  Fn->SetTargetChart(Spans);
  String Text = WriteComponentToText(Form.Form.get());
  // The creation value HighLowAverage is not written.
  EXPECT_EQ(Text.substr(Text.find("object Daily")).find("FunctionType"), String::npos) << Text;
  // Differs from the creation value, so the property now has to appear in the text.
  Fn->SetFunctionType(H::hfHighLowAverageOpenClose);
  Text = WriteComponentToText(Form.Form.get());
  EXPECT_NE(Text.find("FunctionType = hfHighLowAverageOpenClose"), String::npos) << Text;
  auto Back = ReadBack(Text);
  auto* Fn2 = dynamic_cast<TPXHighLowAverageChartFunction*>(Back->FindComponent("Daily"));
  ASSERT_TRUE(Fn2);
  EXPECT_EQ(Fn2->GetFunctionType(), H::hfHighLowAverageOpenClose);
  EXPECT_EQ(Fn2->GetTargetChart(), Back->FindComponent("Spans"));
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);

  // Ticks exists on the form, so the changed name can be found; the read has to fail because of
  // the chart's class. 19 is the length of the text replaced.
  const size_t At = Text.find("TargetChart = Spans");
  ASSERT_NE(At, String::npos);
  EXPECT_THROW(ReadBack(Text.replace(At, 19, "TargetChart = Ticks")), EReadError);
}

}  // namespace
}  // namespace pxtest
