// Chart functions: the periods each kind hands over (through a recording OnCustomFunction), the
// statistics, the target forms and AddValue through the class, following the source, guarding
// against cycles, freed charts and failing callbacks, and form files.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"
#include "FunctionTestSupport.h"
#include "Comps/Chart/charts/PXChartFunction.h"
#include "Comps/Chart/charts/PXLineCharts.h"
#include "Platform/Rtl/DateUtils.h"

namespace pxtest {
namespace {

using K = TPXChartFunctionPeriod;
using F = TPXChartFunctionType;

struct TPeriod {
  Integer Low;
  Integer High;
  double Stamp;
};

std::string Text(const std::vector<TPeriod>& P) {
  std::string S;
  for (const TPeriod& X : P) S += "(" + std::to_string(X.Low) + "," + std::to_string(X.High) + " @" + std::to_string(X.Stamp) + ") ";
  return S;
}

// A line chart (X in dimension 0, which is also its time dimension) holding the given X values.
std::unique_ptr<TPXLineChart> XChart(std::initializer_list<double> Xs) {
  std::unique_ptr<TPXLineChart> C(TPXLineChart::Create(nullptr));
  Integer Y = 0;
  for (double X : Xs) C->GetValues()->Add(X, ++Y);
  return C;
}

// A chart without a time dimension, one number per value.
std::unique_ptr<TPXChart> PlainChart(Integer Count) {
  std::unique_ptr<TPXChart> C(TPXChart::Create(nullptr));
  for (Integer I = 0; I < Count; ++I) C->GetValues()->Add(static_cast<double>(I));
  return C;
}

// The periods a function of the given kind hands over for Source.
std::vector<TPeriod> Periods(TPXCustomChart* Source, K Kind, double PV, bool Centre = true) {
  std::vector<TPeriod> Log;
  std::unique_ptr<TPXChart> Target(TPXChart::Create(nullptr));
  std::unique_ptr<TPXChartFunction> Fn(TPXChartFunction::Create(nullptr));
  Fn->SetFunctionType(F::ftCustom);
  Fn->OnCustomFunction = [&](TPXCustomChart*, TPXCustomChart*, Integer L, Integer H, TDateTime S, Integer, Integer) {
    Log.push_back({L, H, S});
  };
  Fn->SetPeriod(Kind);
  Fn->SetPeriodValue(PV);
  Fn->SetCenterTimePeriod(Centre);
  Fn->SetSourceChart(Source);
  Fn->SetTargetChart(Target.get());  // runs
  return Log;
}

void ExpectPeriods(const std::vector<TPeriod>& Got, const std::vector<TPeriod>& Want, const char* Name) {
  ASSERT_EQ(Got.size(), Want.size()) << Name << ": " << Text(Got);
  for (size_t I = 0; I < Want.size(); ++I) {
    EXPECT_EQ(Got[I].Low, Want[I].Low) << Name << ": " << Text(Got);
    EXPECT_EQ(Got[I].High, Want[I].High) << Name << ": " << Text(Got);
    EXPECT_NEAR(Got[I].Stamp, Want[I].Stamp, 1e-7) << Name << " period " << I << ": " << Text(Got);
  }
}

TDateTime At(Word Y, Word M, Word D, Word H = 0, Word N = 0) { return EncodeDateTime(Y, M, D, H, N, 0, 0); }

TEST(ChartFunctionPeriods, CountsFractionsAllAndEachPoint) {
  auto Ten = PlainChart(10);
  auto Four = PlainChart(4);
  auto Three = PlainChart(3);
  auto Xs = XChart({10, 20, 30, 40});
  auto Spread = XChart({2, 4, 10});
  struct TCase {
    const char* Name;
    TPXCustomChart* Source;
    K Kind;
    double PV;
    std::vector<TPeriod> Want;
  } Cases[] = {
      // Ends round half to even; the stamp is the middle of the unrounded index range.
      {"2.5 points", Ten.get(), K::fpPoints, 2.5, {{0, 2, 0.75}, {3, 4, 3.5}, {5, 6, 5.75}, {7, 9, 8}}},
      {"below one point", Ten.get(), K::fpPoints, 0.5, {}},
      {"a third", Ten.get(), K::fpValueFraction, 1.0 / 3, {{0, 2, 1.1666666667}, {3, 6, 4.3333333333}, {7, 9, 8}}},
      // N x PV = 0.4: a first, empty period, then the walk starts again at 0.
      {"below half a value", Four.get(), K::fpValueFraction, 0.1,
       {{0, -1, -0.3}, {0, 0, 0.1}, {1, 1, 1}, {2, 2, 2.1}, {3, 3, 3}}},
      // The empty period of a time-stamped source is stamped at X(Low), reading nothing outside.
      {"empty period stamp", Xs.get(), K::fpValueFraction, 0.1, {{0, -1, 10}, {0, 0, 10}, {1, 1, 20}, {2, 2, 30}, {3, 3, 40}}},
      // A step lost beside h must not stall the walk.
      {"tiny fraction", Three.get(), K::fpValueFraction, 1e-20, {{0, -1, -0.5}, {0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
      {"all, indexes", Three.get(), K::fpAll, 0.1, {{0, 2, 1}}},
      {"all, stamped", Spread.get(), K::fpAll, 0.1, {{0, 2, 6}}},
      {"each point, indexes", Three.get(), K::fpEachPoint, 0.1, {{0, 0, 0}, {1, 1, 1}, {2, 2, 2}}},
      {"each point, stamped", Spread.get(), K::fpEachPoint, 0.1, {{0, 0, 2}, {1, 1, 4}, {2, 2, 10}}},
      {"no such kind", Three.get(), static_cast<K>(13), 0.1, {}},
  };
  for (const TCase& C : Cases) ExpectPeriods(Periods(C.Source, C.Kind, C.PV), C.Want, C.Name);
}

TEST(ChartFunctionPeriods, DistancesSkipStretchesWithoutValues) {
  auto Gaps = XChart({0, 1, 5, 6});
  // X distance 2: [0, 2) holds 0 and 1, [2, 4) nothing, [4, 6) holds 5, [6, 8) holds 6.
  ExpectPeriods(Periods(Gaps.get(), K::fpXDistance, 2, false), {{0, 1, 0}, {2, 2, 4}, {3, 3, 6}}, "starts");
  ExpectPeriods(Periods(Gaps.get(), K::fpXDistance, 2, true), {{0, 1, 0.5}, {2, 2, 5}, {3, 3, 6}}, "centres");

  // A quarter of the axis range 0..100: [0, 25) holds 0 and 10, [25, 50) 30, [75, 100) 80.
  auto OnAxis = XChart({0, 10, 30, 80});
  FixAxes(OnAxis.get());
  ExpectPeriods(Periods(OnAxis.get(), K::fpAxisFraction, 0.25), {{0, 1, 5}, {2, 2, 30}, {3, 3, 80}}, "axis fraction");
}

TEST(ChartFunctionPeriods, CalendarUnits) {
  auto Days1And5 = XChart({At(2024, 1, 1, 6), At(2024, 1, 5, 18)});
  // Friday, the next Monday twice, Tuesday: the weekend holds no period.
  auto Weekdays = XChart({At(2024, 1, 5, 10), At(2024, 1, 8, 9), At(2024, 1, 8, 15), At(2024, 1, 9, 11)});
  auto Midnights = XChart({At(2024, 1, 1), At(2024, 1, 2)});
  auto Months = XChart({At(2023, 1, 10), At(2023, 2, 3), At(2023, 4, 20)});
  auto Week = XChart({At(2024, 1, 3, 8)});
  auto Year = XChart({At(2023, 7, 9)});
  auto Clock = XChart({At(2024, 1, 1, 10, 7) + 20.25 / 86400, At(2024, 1, 1, 10, 7) + 20.75 / 86400});
  struct TCase {
    const char* Name;
    TPXCustomChart* Source;
    K Kind;
    bool Centre;
    std::vector<TPeriod> Want;
  } Cases[] = {
      {"days 1 and 5", Days1And5.get(), K::fpDay, true, {{0, 0, At(2024, 1, 1, 12)}, {1, 1, At(2024, 1, 5, 12)}}},
      {"weekend gap", Weekdays.get(), K::fpDay, true,
       {{0, 0, At(2024, 1, 5, 12)}, {1, 2, At(2024, 1, 8, 12)}, {3, 3, At(2024, 1, 9, 12)}}},
      {"starts", Weekdays.get(), K::fpDay, false, {{0, 0, At(2024, 1, 5)}, {1, 2, At(2024, 1, 8)}, {3, 3, At(2024, 1, 9)}}},
      // A value at the next period's start belongs to the next period.
      {"next start", Midnights.get(), K::fpDay, true, {{0, 0, At(2024, 1, 1, 12)}, {1, 1, At(2024, 1, 2, 12)}}},
      // 31 days: 15 days 12 hours; February 2023: 14 days; 30 days: 15 days. March is skipped.
      {"months", Months.get(), K::fpMonth, true, {{0, 0, At(2023, 1, 16, 12)}, {1, 1, At(2023, 2, 15)}, {2, 2, At(2023, 4, 16)}}},
      {"week from Monday", Week.get(), K::fpWeek, true, {{0, 0, At(2024, 1, 4, 12)}}},
      {"year", Year.get(), K::fpYear, true, {{0, 0, IncDay(At(2023, 1, 1), 182)}}},
      {"seconds", Clock.get(), K::fpSecond, true, {{0, 1, At(2024, 1, 1, 10, 7) + 20.5 / 86400}}},
      {"minutes", Clock.get(), K::fpMinute, false, {{0, 1, At(2024, 1, 1, 10, 7)}}},
      {"hours", Clock.get(), K::fpHour, true, {{0, 1, At(2024, 1, 1, 10, 30)}}},
  };
  for (const TCase& C : Cases) ExpectPeriods(Periods(C.Source, C.Kind, 0.1, C.Centre), C.Want, C.Name);
}

// ---- statistics ----

using TValueForm = Double (*)(TPXCustomChart*, Integer, Integer, TDateTime&, Integer);

std::unique_ptr<TPXChart> Numbers(std::initializer_list<double> Vs) {
  std::unique_ptr<TPXChart> C(TPXChart::Create(nullptr));
  for (double V : Vs) C->GetValues()->Add(V);
  return C;
}

TEST(ChartFunctionStatistics, ValueFormsOverAPeriod) {
  using C = TPXCustomChartFunction;
  auto OneToFour = Numbers({1, 2, 3, 4});
  auto Unsorted = Numbers({5, 1, 9, 3});
  auto Gcd = Numbers({12.4, 18, 30, 4, -6, 7.5});
  auto Extremes = Numbers({-2147483648.0, -1, -9.2e18, -1});
  struct TCase {
    const char* Name;
    TValueForm Form;
    TPXCustomChart* Chart;
    Integer Low, High;
    double Want;
  } Cases[] = {
      {"sum", &C::Sum, OneToFour.get(), 0, 3, 10},
      {"average", &C::Average, OneToFour.get(), 0, 3, 2.5},
      {"minimum", &C::Minimum, Unsorted.get(), 0, 3, 1},
      {"maximum", &C::Maximum, Unsorted.get(), 0, 3, 9},
      {"sample deviation", &C::StdDev, OneToFour.get(), 0, 3, std::sqrt(5.0 / 3)},
      {"population deviation", &C::PopnStdDev, OneToFour.get(), 0, 3, std::sqrt(1.25)},
      {"sample variance", &C::Variance, OneToFour.get(), 0, 3, 5.0 / 3},
      {"population variance", &C::PopnVariance, OneToFour.get(), 0, 3, 1.25},
      {"total variance", &C::TotalVariance, OneToFour.get(), 0, 3, 5},
      {"sum of squares", &C::SumOfSquares, OneToFour.get(), 0, 3, 30},
      {"norm", &C::Norm, OneToFour.get(), 0, 3, std::sqrt(30.0)},
      {"single sample variance", &C::Variance, OneToFour.get(), 2, 2, 0},
      // By position, without sorting: 5 1 9 gives 1; 5 1 9 3 gives (1 + 9) / 2.
      {"median of three", &C::Median, Unsorted.get(), 0, 2, 1},
      {"median of four", &C::Median, Unsorted.get(), 0, 3, 5},
      {"gcd, 12.4 rounds to 12", &C::GreatestCommonDivisor, Gcd.get(), 0, 2, 6},
      {"gcd keeps the remainders' sign", &C::GreatestCommonDivisor, Gcd.get(), 3, 4, -2},
      {"gcd of one value rounds it", &C::GreatestCommonDivisor, Gcd.get(), 5, 5, 8},
      // 32-bit overflows of the fold: -2^31 with -1, and values past 32 bits.
      {"gcd at the integer limits", &C::GreatestCommonDivisor, Extremes.get(), 0, 1, -1},
      {"gcd past 32 bits", &C::GreatestCommonDivisor, Extremes.get(), 2, 3, -1},
  };
  for (const TCase& T : Cases) {
    TDateTime Stamp = 42;
    EXPECT_NEAR(T.Form(T.Chart, T.Low, T.High, Stamp, -1), T.Want, 1e-12) << T.Name;
    EXPECT_EQ(Stamp, 42) << T.Name;  // no date-time source: the stamp stays
  }
  // An empty period gives 0 from every value form and reads nothing.
  for (TValueForm Form : {&C::Sum, &C::Median, &C::Average, &C::Minimum, &C::Maximum, &C::StdDev, &C::PopnStdDev,
                          &C::Variance, &C::PopnVariance, &C::TotalVariance, &C::SumOfSquares, &C::Norm,
                          &C::GreatestCommonDivisor}) {
    TDateTime Stamp = 0;
    EXPECT_EQ(Form(OneToFour.get(), 4, 3, Stamp, -1), 0);
  }
  EXPECT_TRUE(C::ToArray(OneToFour.get(), 2, 1, -1).empty());
  EXPECT_EQ(C::ToArray(OneToFour.get(), 1, 2, -1), (TPXChartValueTypeArray{2, 3}));
}

TEST(ChartFunctionStatistics, DimensionsDateTimesAndLongFolds) {
  using C = TPXCustomChartFunction;
  // Minimum and maximum read the dimension asked for; -1 is the default one (Y).
  auto XY = XChart({30, 10, 20});
  TDateTime Stamp = 0;
  EXPECT_EQ(C::Minimum(XY.get(), 0, 2, Stamp, 0), 10);
  EXPECT_EQ(C::Maximum(XY.get(), 0, 2, Stamp, -1), 3);
  // A date-time source hands the median on as the time stamp (the line chart keeps X sorted).
  XY->GetValues()->SetIsDateTime(true);
  EXPECT_EQ(C::Median(XY.get(), 0, 2, Stamp, 0), 20);
  EXPECT_EQ(Stamp, 20);
  // 10^5 values fold without recursion.
  std::unique_ptr<TPXChart> Many(TPXChart::Create(nullptr));
  Many->GetValues()->BeginUpdate();
  for (Integer I = 1; I <= 100000; ++I) Many->GetValues()->Add(3.0 * I);
  Many->GetValues()->EndUpdate();
  EXPECT_EQ(C::GreatestCommonDivisor(Many.get(), 0, 99999, Stamp, -1), 3);
}

// The statistics check a period's range once and then read the values without further checks:
// a period reaching outside the source raises the collection's list error and reads nothing
// outside it; periods longer than the statistics' small buffer give the same results.
TEST(ChartFunctionStatistics, PeriodsOutsideTheSourceRaiseAndLongPeriodsMatch) {
  using C = TPXCustomChartFunction;
  auto OneToFour = Numbers({1, 2, 3, 4});
  const struct {
    Integer Low, High;
  } Outside[] = {{-1, 2}, {0, 4}, {4, 4}, {-3, -1}, {2, 1000}};
  for (const auto& R : Outside) {
    const std::string Name = std::to_string(R.Low) + ".." + std::to_string(R.High);
    for (TValueForm Form : {&C::Sum, &C::Median, &C::Average, &C::Minimum, &C::Maximum, &C::StdDev, &C::Norm,
                            &C::GreatestCommonDivisor}) {
      TDateTime Stamp = 0;
      EXPECT_THROW(Form(OneToFour.get(), R.Low, R.High, Stamp, -1), EListError) << Name;
    }
    EXPECT_THROW(C::ToArray(OneToFour.get(), R.Low, R.High, -1), EListError) << Name;
  }
  // The walk's search for a period end: from past the last value it stays there; before the
  // first value it raises.
  EXPECT_EQ(C::GetPeriodIndex(OneToFour.get(), 4, 1e9), 4);
  EXPECT_THROW(C::GetPeriodIndex(OneToFour.get(), -1, 1e9), EListError);

  // 1..1000: sums, spreads and the array over one period of every value.
  std::unique_ptr<TPXChart> Long(TPXChart::Create(nullptr));
  for (Integer I = 1; I <= 1000; ++I) Long->GetValues()->Add(static_cast<double>(I));
  TDateTime Stamp = 0;
  EXPECT_EQ(C::Sum(Long.get(), 0, 999, Stamp, -1), 500500);
  EXPECT_EQ(C::Median(Long.get(), 0, 999, Stamp, -1), 500.5);
  EXPECT_NEAR(C::PopnVariance(Long.get(), 0, 999, Stamp, -1), (1000.0 * 1000 - 1) / 12, 1e-6);
  EXPECT_EQ(C::SumOfSquares(Long.get(), 10, 99, Stamp, -1), 337965);  // 11^2 + ... + 100^2
  const TPXChartValueTypeArray A = C::ToArray(Long.get(), 100, 899, -1);
  ASSERT_EQ(A.size(), 800u);
  EXPECT_EQ(A.front(), 101);
  EXPECT_EQ(A.back(), 900);
}

// A function class whose value writer doubles every number: all statistics write through it.
class TDoublingFunction : public TPXChartFunction {
  PX_CLASS(TDoublingFunction, TPXChartFunction)
 public:
  static void AddValue(TPXCustomChart* Chart, Double Value, TDateTime TimeStamp, Integer TargetDim) {
    TPXCustomChartFunction::AddValue(Chart, 2 * Value, TimeStamp, TargetDim);
  }

 protected:
  using TPXChartFunction::TPXChartFunction;
};
PX_IMPLEMENT_CLASS(TDoublingFunction)

// The target's values as (X, Y) text.
std::string Points(TPXCustomChart* Chart) {
  std::string S;
  for (TPXChartValue* V : *Chart->GetValues())
    S += "(" + std::to_string(V->GetValue(0)) + "," + std::to_string(V->GetValue(1)) + ")";
  return S;
}

TEST(ChartFunctionStatistics, TargetFormsWriteThroughTheClass) {
  auto Source = XChart({0, 1, 2, 3, 4, 5});  // Y 1..6
  std::unique_ptr<TPXLineChart> Target(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXChartFunction> Fn(TPXChartFunction::Create(nullptr));
  Fn->SetPeriod(K::fpPoints);
  Fn->SetPeriodValue(3);
  Fn->SetCenterTimePeriod(false);
  Fn->SetSourceChart(Source.get());
  Fn->SetTargetChart(Target.get());
  // Sum of Y per three points, stamped at the middle X (the time dimension is X).
  EXPECT_EQ(Points(Target.get()), "(1.000000,6.000000)(4.000000,15.000000)");
  // Copy: every value of a period, all with the period's stamp; -1 copies the default number.
  Fn->SetFunctionType(F::ftCopy);
  EXPECT_EQ(Points(Target.get()),
            "(1.000000,1.000000)(1.000000,2.000000)(1.000000,3.000000)(4.000000,4.000000)(4.000000,5.000000)(4.000000,6.000000)");
  Fn->SetSourceDim(0);
  EXPECT_EQ(Target->GetValues()->GetItem(5)->GetValue(1), 5);

  // A descendant's AddValue serves every statistic.
  std::unique_ptr<TDoublingFunction> D(TDoublingFunction::Create(nullptr));
  std::unique_ptr<TPXLineChart> Target2(TPXLineChart::Create(nullptr));
  D->SetPeriod(K::fpAll);
  D->SetFunctionType(F::ftMaximum);
  D->SetSourceChart(Source.get());
  D->SetTargetChart(Target2.get());
  EXPECT_EQ(Points(Target2.get()), "(2.500000,12.000000)");
  D->SetFunctionType(F::ftCopy);
  EXPECT_EQ(Target2->GetValues()->GetItem(0)->GetValue(1), 2);

  // The class-level routine refuses what is not a statistic.
  EXPECT_THROW(TPXCustomChartFunction::AddStatistic(F::ftCustom, Fn->FunctionClass(), Source.get(), Target.get(), 0,
                                                    0, 0, -1, -1),
               EArgumentOutOfRangeException);
}

// ---- the component ----

// A function with a source and a target line chart, counting its runs.
struct TRig {
  std::unique_ptr<TPXLineChart> Source{TPXLineChart::Create(nullptr)};
  std::unique_ptr<TPXLineChart> Target{TPXLineChart::Create(nullptr)};
  std::unique_ptr<TPXChartFunction> Fn{TPXChartFunction::Create(nullptr)};
  int Runs = 0;
  TRig() {
    Fn->OnExecutingFunction = [this](TObject*) { ++Runs; };
    Fn->SetPeriod(K::fpAll);
    Fn->SetSourceChart(Source.get());
    Fn->SetTargetChart(Target.get());
  }
};

TEST(ChartFunction, FollowsTheSourceAndRunsOncePerBracket) {
  TRig R;
  EXPECT_EQ(R.Runs, 0);  // an empty source only clears the target
  EXPECT_TRUE(R.Target->GetValues()->GetCount() == 0);
  R.Source->GetValues()->Add(1, 10);
  EXPECT_EQ(R.Runs, 1);
  EXPECT_EQ(Points(R.Target.get()), "(1.000000,10.000000)");
  EXPECT_FALSE(R.Fn->IsModified());

  // One run for a filled value bracket, one for a chart bracket (whose end the function hears
  // only as a change of the chart).
  R.Source->GetValues()->BeginUpdate();
  for (int I = 2; I <= 5; ++I) R.Source->GetValues()->Add(I, 10);
  R.Source->GetValues()->EndUpdate();
  EXPECT_EQ(R.Runs, 2);
  R.Source->BeginUpdate();
  R.Source->GetValues()->GetItem(0)->SetValue(1, 100);
  R.Source->GetValues()->Add(6, 10);
  R.Source->EndUpdate();
  EXPECT_EQ(R.Runs, 3);
  EXPECT_EQ(R.Target->GetValues()->GetItem(0)->GetValue(1), 150);

  // Emptying the source empties the target without running.
  R.Source->GetValues()->Clear();
  EXPECT_EQ(R.Runs, 3);
  EXPECT_EQ(R.Target->GetValues()->GetCount(), 0);

  // Disabled, nothing follows.
  R.Fn->SetEnabled(false);
  R.Source->GetValues()->Add(1, 1);
  EXPECT_EQ(R.Runs, 3);
  EXPECT_TRUE(R.Fn->IsModified());
}

TEST(ChartFunction, AtDesignTimeAnEmptyTargetShowsSamples) {
  std::unique_ptr<TPXLineChart> Source(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXLineChart> Target(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXChartFunction> Fn(TPXChartFunction::Create(nullptr));
  Fn->SetDesigning(true);
  Fn->SetSourceChart(Source.get());
  Fn->SetTargetChart(Target.get());
  EXPECT_TRUE(Target->GetPreview());
  EXPECT_GT(Target->GetValues()->GetCount(), 0);
  // Computed values are marked the same way (they are not streamed).
  Source->GetValues()->Add(1, 2);
  EXPECT_TRUE(Target->GetPreview());
  EXPECT_EQ(Points(Target.get()), "(1.000000,2.000000)");
}

TEST(ChartFunction, ChartsAreKeptApartClampedAndForgottenWhenFreed) {
  TRig R;
  EXPECT_THROW(R.Fn->SetTargetChart(R.Source.get()), EPXChartException);
  EXPECT_THROW(R.Fn->SetSourceChart(R.Target.get()), EPXChartException);
  EXPECT_EQ(R.Fn->GetSourceChart(), R.Source.get());
  EXPECT_EQ(R.Fn->GetTargetChart(), R.Target.get());

  R.Fn->SetSourceDim(-5);
  EXPECT_EQ(R.Fn->GetSourceDim(), -1);
  R.Fn->SetSourceDim(7);
  EXPECT_EQ(R.Fn->GetSourceDim(), 1);
  R.Fn->SetTargetDim(3);
  EXPECT_EQ(R.Fn->GetTargetDim(), 1);
  R.Fn->SetPeriodValue(std::numeric_limits<double>::quiet_NaN());
  EXPECT_EQ(R.Fn->GetPeriodValue(), 0.1);
  R.Fn->SetPeriodValue(-3);
  EXPECT_EQ(R.Fn->GetPeriodValue(), 0.1);

  R.Source->GetValues()->Add(1, 1);
  const int Runs = R.Runs;
  R.Source.reset();  // freeing the source clears it without a run
  EXPECT_EQ(R.Fn->GetSourceChart(), nullptr);
  EXPECT_EQ(R.Runs, Runs);
  R.Target.reset();
  EXPECT_EQ(R.Fn->GetTargetChart(), nullptr);
  R.Fn->PerformFunction();  // nothing to do
}

TEST(ChartFunction, CyclesAndSourceEditsDoNotRecurse) {
  // A fills B and B fills A.
  std::unique_ptr<TPXLineChart> A(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXLineChart> B(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXChartFunction> AB(TPXChartFunction::Create(nullptr));
  std::unique_ptr<TPXChartFunction> BA(TPXChartFunction::Create(nullptr));
  for (TPXChartFunction* Fn : {AB.get(), BA.get()}) {
    Fn->SetPeriod(K::fpEachPoint);
    Fn->SetFunctionType(F::ftCopy);
  }
  AB->SetSourceChart(A.get());
  AB->SetTargetChart(B.get());
  BA->SetSourceChart(B.get());
  BA->SetTargetChart(A.get());
  // The value added is replaced by B's copy before Add returns: take no typed pointer to it.
  A->TPXChart::GetValues()->Add({1, 5});
  EXPECT_EQ(Points(B.get()), "(1.000000,5.000000)");
  EXPECT_EQ(Points(A.get()), "(1.000000,5.000000)");
  EXPECT_TRUE(AB->IsModified());  // its source changed while it ran

  // A callback that adds to the source it reads.
  TRig R;
  R.Source->GetValues()->Add(1, 1);
  R.Fn->SetFunctionType(F::ftCustom);
  int Calls = 0;
  R.Fn->OnCustomFunction = [&](TPXCustomChart* S, TPXCustomChart*, Integer, Integer, TDateTime, Integer, Integer) {
    if (++Calls == 1) static_cast<TPXLineChart*>(S)->GetValues()->Add(2, 2);
  };
  R.Fn->PerformFunction();
  EXPECT_EQ(Calls, 1);
  EXPECT_TRUE(R.Fn->IsModified());
  R.Fn->PerformFunction();
  EXPECT_FALSE(R.Fn->IsModified());
}

TEST(ChartFunction, FailingCallbacksAndChartsFreedDuringARun) {
  TRig R;
  R.Source->GetValues()->Add(1, 1);
  R.Source->GetValues()->Add(2, 2);
  R.Fn->SetPeriod(K::fpEachPoint);
  R.Fn->SetFunctionType(F::ftCustom);
  R.Fn->OnCustomFunction = [](TPXCustomChart*, TPXCustomChart*, Integer, Integer, TDateTime, Integer, Integer) {
    throw EInvalidOperation("callback failed");
  };
  EXPECT_THROW(R.Fn->PerformFunction(), EInvalidOperation);
  EXPECT_TRUE(R.Fn->IsModified());
  // The target's bracket was closed: its own changes report again.
  int TargetChanges = 0;
  R.Target->OnValueChange = [&](TObject*, TPXChartValue*) { ++TargetChanges; };
  R.Target->GetValues()->Add(5, 5);
  EXPECT_EQ(TargetChanges, 1);
  // Raised in a run that an edit of the source started: the edit passes it on, and both
  // collections report again afterwards.
  EXPECT_THROW(R.Source->GetValues()->Add(3, 3), EInvalidOperation);
  EXPECT_EQ(R.Source->GetValues()->GetCount(), 3);
  R.Target->GetValues()->Add(6, 6);
  EXPECT_EQ(TargetChanges, 3);  // the failed run's bracket end, then the Add
  R.Fn->SetEnabled(false);
  int SourceChanges = 0;
  R.Source->OnValueChange = [&](TObject*, TPXChartValue*) { ++SourceChanges; };
  R.Source->GetValues()->Add(4, 4);
  EXPECT_EQ(SourceChanges, 1);

  // A callback that frees the target ends the run quietly.
  int Calls = 0;
  R.Fn->OnCustomFunction = [&](TPXCustomChart*, TPXCustomChart*, Integer, Integer, TDateTime, Integer, Integer) {
    ++Calls;
    R.Target.reset();
  };
  R.Fn->PerformFunction();
  EXPECT_EQ(Calls, 1);
  EXPECT_EQ(R.Fn->GetTargetChart(), nullptr);

  // One that moves the function to another target leaves the first one unmuted.
  std::unique_ptr<TPXLineChart> First(TPXLineChart::Create(nullptr));
  std::unique_ptr<TPXLineChart> Second(TPXLineChart::Create(nullptr));
  R.Fn->OnCustomFunction = nullptr;
  R.Fn->SetTargetChart(First.get());
  R.Fn->OnCustomFunction = [&](TPXCustomChart*, TPXCustomChart*, Integer, Integer, TDateTime, Integer, Integer) {
    R.Fn->OnCustomFunction = nullptr;
    R.Fn->SetTargetChart(Second.get());
  };
  R.Fn->PerformFunction();
  int FirstChanges = 0;
  First->OnValueChange = [&](TObject*, TPXChartValue*) { ++FirstChanges; };
  First->GetValues()->Add(1, 1);
  EXPECT_EQ(FirstChanges, 1);
}

TEST(ChartFunctionForm, ReadsBackAsWritten) {
  TFunctionForm Form;
  TPXLineChart* Ticks = Form.Chart<TPXLineChart>("Ticks");
  TPXLineChart* Daily = Form.Chart<TPXLineChart>("Daily");
  TPXChartFunction* Fn = Form.Function<TPXChartFunction>("Averages");
  Fn->SetSourceChart(Ticks);
  Fn->SetTargetChart(Daily);
  String Text = WriteComponentToText(Form.Form.get());
  const String Own = Text.substr(Text.find("object Averages"));
  // Creation values are not written.
  for (const char* Absent : {"Enabled", "FunctionType", "PeriodValue", "Period ="})
    EXPECT_EQ(Own.find(Absent), String::npos) << Absent << " in\n" << Own;
  EXPECT_NE(Own.find("SourceChart = Ticks"), String::npos) << Own;

  Fn->SetFunctionType(F::ftAverage);
  Fn->SetPeriod(K::fpDay);
  Fn->SetPeriodValue(2);
  Fn->SetEnabled(false);
  Fn->OnCustomFunction.Name = "Custom";
  Text = WriteComponentToText(Form.Form.get());
  auto Back = ReadBack(Text);
  auto* Fn2 = dynamic_cast<TPXChartFunction*>(Back->FindComponent("Averages"));
  ASSERT_TRUE(Fn2);
  EXPECT_EQ(Fn2->GetFunctionType(), F::ftAverage);
  EXPECT_EQ(Fn2->GetPeriod(), K::fpDay);
  EXPECT_EQ(Fn2->GetPeriodValue(), 2);
  EXPECT_FALSE(Fn2->GetEnabled());
  EXPECT_EQ(Fn2->OnCustomFunction.Name, "Custom");
  EXPECT_EQ(Fn2->GetSourceChart(), Back->FindComponent("Ticks"));
  EXPECT_EQ(Fn2->GetTargetChart(), Back->FindComponent("Daily"));
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);

  // A non-finite period value in a form is stored as 0.1.
  const size_t At = Text.find("PeriodValue = ");
  ASSERT_NE(At, String::npos) << Text;
  auto Nan = ReadBack(Text.replace(At, Text.find('\n', At) - At, "PeriodValue = NAN"));
  EXPECT_EQ(dynamic_cast<TPXChartFunction*>(Nan->FindComponent("Averages"))->GetPeriodValue(), 0.1);
}

}  // namespace
}  // namespace pxtest
