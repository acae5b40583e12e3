// The chart-class registry and the chart panel unit's routines.
#include <gtest/gtest.h>

#include <algorithm>

#include <atomic>
#include <memory>
#include <thread>
#include <vector>

#include "ChartTestSupport.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace pxtest {
namespace {

// A second chart class with its own code, and one that inherits its parent's code.
class TAreaTestChart : public TTestChart {
  PX_CLASS(TAreaTestChart, TTestChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctArea; }

 protected:
  using TTestChart::TTestChart;
};
class TBarTestChild : public TTestChart {
  PX_CLASS(TBarTestChild, TTestChart)
 protected:
  using TTestChart::TTestChart;
};
PX_IMPLEMENT_CLASS(TAreaTestChart)
PX_IMPLEMENT_CLASS(TBarTestChild)

TPXCustomChartClass ClassOf(TClass C) { return static_cast<TPXCustomChartClass>(C); }

TEST(ChartRegistry, ClassLevelCodeNeedsNoInstance) {
  EXPECT_EQ(ClassOf(TPXCustomChart::StaticClass())->GetChartType(), TPXChartType::ctBase);
  EXPECT_EQ(ClassOf(TAreaTestChart::StaticClass())->GetChartType(), TPXChartType::ctArea);
  EXPECT_EQ(ClassOf(TBarTestChild::StaticClass())->GetChartType(), TPXChartType::ctBar);  // inherited
  std::unique_ptr<TTestChart> Chart(TAreaTestChart::Create(nullptr));
  EXPECT_EQ(GetChartType(Chart.get()), TPXChartType::ctArea);
  EXPECT_EQ(GetChartType(nullptr), TPXChartType::ctBase);
}

// The package registers the real chart classes; these tests start from an empty registry and
// give the package's back afterwards.
class ChartRegistryEmpty : public ::testing::Test {
 protected:
  void SetUp() override {
    FinalizePXChartPanel();
    InitializePXChartPanel();
  }
  void TearDown() override {
    FinalizePackage();
    InitializePackage();
  }
};

TEST_F(ChartRegistryEmpty, RegistersOnceFindsFirstByCodeAndForFormReading) {
  RegisterChart(ClassOf(TTestChart::StaticClass()));
  RegisterChart(ClassOf(TBarTestChild::StaticClass()));
  RegisterChart(ClassOf(TTestChart::StaticClass()));  // twice: still one entry, still first
  RegisterChart(ClassOf(TAreaTestChart::StaticClass()));
  EXPECT_EQ(GetChartClass(TPXChartType::ctBar), TTestChart::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctArea), TAreaTestChart::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctCandleStick), nullptr);
  EXPECT_EQ(GetClass("TAreaTestChart"), TAreaTestChart::StaticClass());
  EXPECT_THROW(RegisterChart(nullptr), EPXChartException);
}

TEST_F(ChartRegistryEmpty, IsSafeToUseFromSeveralThreads) {
  std::vector<std::thread> Threads;
  std::atomic<int> Wrong{0};
  for (int T = 0; T < 4; ++T)
    Threads.emplace_back([&] {
      for (int I = 0; I < 500; ++I) {
        RegisterChart(ClassOf(TAreaTestChart::StaticClass()));
        if (GetChartClass(TPXChartType::ctArea) != TAreaTestChart::StaticClass()) ++Wrong;
      }
    });
  for (auto& T : Threads) T.join();
  EXPECT_EQ(Wrong.load(), 0);
}

TEST(ChartRegistry, WithoutTheUnitTheRegistryRaises) {
  FinalizePackage();
  EXPECT_FALSE(IsPXChartPanelInitialized());
  EXPECT_THROW(GetChartClass(TPXChartType::ctBar), EPXChartException);
  EXPECT_THROW(RegisterChart(ClassOf(TTestChart::StaticClass())), EPXChartException);
  InitializePackage();
  // A new registry, holding what the package's units register; the test class joins it. (The
  // package's own bar chart answers for the code, being listed first.)
  auto Listed = [] {
    auto L = RegisteredChartClasses();
    return std::find(L.begin(), L.end(), ClassOf(TTestChart::StaticClass())) != L.end();
  };
  EXPECT_FALSE(Listed());
  RegisterChart(ClassOf(TTestChart::StaticClass()));
  EXPECT_TRUE(Listed());
}

TEST(ChartRegistry, DefaultColoursCycleThroughTenPlaces) {
  ColorListIndex = 0;
  for (int I = 0; I < 10; ++I) EXPECT_EQ(GetChartColor(), DefaultColorList[static_cast<size_t>(I)]) << I;
  EXPECT_EQ(GetChartColor(), DefaultColorList[0]);
  EXPECT_EQ(ColorListIndex, 1);
  ColorListIndex = 42;  // out of range from outside: restarts instead of reading past the list
  EXPECT_EQ(GetChartColor(), DefaultColorList[0]);
  std::unique_ptr<TTestChart> Chart(TTestChart::Create(nullptr));  // takes the next colour
  EXPECT_EQ(ColorListIndex, 2);
  Chart->SetColor(clRed);
  EXPECT_EQ(GetChartColor(Chart.get()), clRed);
  EXPECT_EQ(ColorListIndex, 2);  // the chart's own colour does not advance the counter
  EXPECT_EQ(GetChartColor(nullptr), DefaultColorList[2]);
}

class TMargins : public TPXObjectRect {
  PX_CLASS(TMargins, TPXObjectRect)
 public:
  explicit TMargins(const TRect& R = {}) : TPXObjectRect(R) {}
};
PX_IMPLEMENT_CLASS(TMargins)

TEST(ChartRegistry, MarginsInPixelsAndPercent) {
  EXPECT_EQ(DefaultMarginsRect(), TRect(3, 4, 3, 4));
  struct Case {
    TRect R, M;
    bool Pixels;
    TRect Expected;
  } Cases[] = {
      {{0, 0, 200, 100}, {10, 20, 10, 20}, false, {20, 20, 180, 80}},
      {{0, 0, 200, 100}, {10, 20, 10, 20}, true, {10, 20, 190, 80}},
      {{10, 10, 13, 13}, {50, 50, 50, 50}, false, {12, 12, 11, 11}},  // 1.5 rounds away from 0
      {{0, 0, 10, 10}, {8, 8, 8, 8}, true, {8, 8, 2, 2}},             // not clamped: inverted
      // Huge products do not overflow; canvas rounding caps a margin at CanvasPixelLimit.
      {{0, 0, 2000000000, 10}, {90, 0, 90, 0}, false, {CanvasPixelLimit, 0, 2000000000 - CanvasPixelLimit, 10}},
  };
  for (const Case& C : Cases) {
    std::unique_ptr<TMargins> M(TMargins::Create(C.M));
    EXPECT_EQ(ModifyRectByMargins(C.R, M.get(), C.Pixels), C.Expected);
  }
  EXPECT_THROW(ModifyRectByMargins({0, 0, 1, 1}, nullptr, true), EArgumentException);
}

struct TLegendFixture : ::testing::Test {
  void SetUp() override {
    Panel.reset(TTestPanel::Create(nullptr));
    Chart.reset(TTestChart::Create(nullptr));
    Chart->SetName("Chart1");
    Chart->SetCaption("Sales");
  }
  std::unique_ptr<TTestPanel> Panel;
  std::unique_ptr<TTestChart> Chart;
};

TEST_F(TLegendFixture, TextsByStyle) {
  using S = TPXLegendStyle;
  using T = TPXLegendTextStyle;
  TPXChartValue* V = Chart->GetValues()->Add(2.5, "Q1");
  EXPECT_EQ(GetLegendText(Chart.get(), V, S::lgCharts, T::tsValue), "Sales");
  EXPECT_EQ(GetLegendText(Chart.get(), V, S::lgValues, T::tsValue), "2.5");  // the vertical axis format
  EXPECT_EQ(GetLegendText(Chart.get(), V, S::lgValues, T::tsCaptionValue), "Q1 2.5");
  EXPECT_EQ(GetLegendText(Chart.get(), V, S::lgChartsLastValue, T::tsValue), "Sales 2.5");
  EXPECT_EQ(GetLegendText(Chart.get(), V, static_cast<S>(9), T::tsValue), "");
  // Without a panel the automatic style lists values.
  EXPECT_EQ(GetLegendText(Chart.get(), V, S::lgAuto, T::tsCaption), "Q1");
}

TEST_F(TLegendFixture, PercentTexts) {
  TPXChartValues* Values = Chart->GetValues();
  TPXChartValue* First = Values->Add(1, "a");
  Values->Add(-1);
  Values->Add(2);
  EXPECT_EQ(Chart->FormatValue(First, TPXLegendTextStyle::tsPercent), "25.00 %");
  EXPECT_EQ(Chart->FormatValue(First, TPXLegendTextStyle::tsCaptionPercent), "a 25.00 %");
  EXPECT_EQ(Chart->FormatValue(First, TPXLegendTextStyle::tsPercentCaption), "25.00 % a");
  EXPECT_EQ(Chart->FormatValue(First, TPXLegendTextStyle::tsValueCaption), "1 a");
  EXPECT_EQ(Chart->FormatValue(nullptr, TPXLegendTextStyle::tsValue), "");
}

TEST_F(TLegendFixture, CaptionFallbacksAndLinesWithoutValues) {
  using S = TPXLegendStyle;
  using T = TPXLegendTextStyle;
  // Style 3 without values: the caption alone, no trailing blank.
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgChartsLastValue, T::tsValue), "Sales");
  // A values line without a value, also through the automatic style, names the chart.
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgValues, T::tsValue), "Sales");
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgAuto, T::tsValue), "Sales");
  Chart->SetCaption("");
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgCharts, T::tsValue), "Chart1");
  Chart->SetName("");
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgCharts, T::tsValue), "TTestChart");
  EXPECT_THROW(GetLegendText(nullptr, nullptr, S::lgCharts, T::tsValue), EArgumentException);
}

TEST_F(TLegendFixture, LegendShowsChartsWhenMoreThanOneIsListed) {
  using S = TPXLegendStyle;
  EXPECT_TRUE(IsLegendShowingCharts(nullptr, S::lgCharts));
  EXPECT_TRUE(IsLegendShowingCharts(nullptr, S::lgChartsLastValue));
  EXPECT_FALSE(IsLegendShowingCharts(nullptr, S::lgAuto));
  EXPECT_FALSE(IsLegendShowingCharts(Panel.get(), S::lgValues));
  std::unique_ptr<TTestChart> Second(TTestChart::Create(nullptr));
  Chart->SetPanel(Panel.get());
  Second->SetPanel(Panel.get());
  EXPECT_TRUE(IsLegendShowingCharts(Panel.get(), S::lgAuto));
  Second->SetOptionsField(TChartOptions{});  // not listed in the legend
  EXPECT_FALSE(IsLegendShowingCharts(Panel.get(), S::lgAuto));
  Second->SetOptionsField(TChartOptions{TChartOption::coShowInLegend});
  Second->SetVisible(false);
  EXPECT_FALSE(IsLegendShowingCharts(Panel.get(), S::lgAuto));
  // On a panel with two listed charts the automatic style gives the chart's caption.
  Second->SetVisible(true);
  EXPECT_EQ(GetLegendText(Chart.get(), nullptr, S::lgAuto, TPXLegendTextStyle::tsValue), "Sales");
}

TEST(ChartRegistry, CompareChartValuesHasATolerance) {
  std::unique_ptr<TTestChart> Chart(TTestChart::Create(nullptr));
  TPXChartValues* V = Chart->GetValues();
  struct Case {
    double A, B;
    Integer Expected;
  } Cases[] = {{1.00005, 1.0, 0}, {1.0, 1.0002, -1}, {1.0002, 1.0, 1}, {1.0, 1.0001, 0}, {-5, 5, -1}};
  for (const Case& C : Cases) {
    V->Clear();
    V->Add(C.A);
    V->Add(C.B);
    EXPECT_EQ(CompareChartValues(V, 0, 1), C.Expected) << C.A << " vs " << C.B;
  }
}

}  // namespace
}  // namespace pxtest
