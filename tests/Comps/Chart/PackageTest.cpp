// The package's unit table and its order of initialisation and finalisation.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "ChartTestSupport.h"

namespace pxtest {
namespace {

TEST(Package, UnitsFollowTheLoadOrder) {
  const std::vector<std::string> Order = {"PXChartPanel",   "PXChartFunction", "PXCharts",      "PXChartLegends",
                                          "PXBarCharts",    "PXBubbleCharts",  "PXDonutCharts", "PXGraphCharts"};
  // Every listed unit is a known one, and they come in the fixed order.
  size_t Next = 0;
  for (const TPackageUnit& U : PackageUnits) {
    while (Next < Order.size() && Order[Next] != U.Name) ++Next;
    ASSERT_LT(Next, Order.size()) << U.Name << " is unknown or out of order";
    ++Next;
  }
  EXPECT_STREQ(PackageUnits[0].Name, "PXChartPanel");
}

std::vector<std::string> Calls;
bool FailB = false;
void InitA() { Calls.push_back("init A"); }
void InitB() {
  if (FailB) throw Exception("B failed");
  Calls.push_back("init B");
}
void InitC() { Calls.push_back("init C"); }
void FinA() { Calls.push_back("fin A"); }
void FinB() { Calls.push_back("fin B"); }
void FinC() { Calls.push_back("fin C"); }
constexpr TPackageUnit Units[] = {{"A", &InitA, &FinA}, {"B", &InitB, &FinB}, {"C", &InitC, &FinC}};

TEST(Package, InitialisesInOrderFinalisesInReverse) {
  Calls.clear();
  InitializeUnits(Units);
  FinalizeUnits(Units);
  EXPECT_EQ(Calls, (std::vector<std::string>{"init A", "init B", "init C", "fin C", "fin B", "fin A"}));
}

TEST(Package, AFailingUnitUndoesTheUnitsBeforeIt) {
  Calls.clear();
  FailB = true;
  EXPECT_THROW(InitializeUnits(Units), Exception);
  FailB = false;
  EXPECT_EQ(Calls, (std::vector<std::string>{"init A", "fin A"}));
}

TEST(Package, InitialiseAndFinaliseAreIdempotent) {
  InitializePackage();  // already loaded by the test environment
  EXPECT_TRUE(IsPXChartPanelInitialized());
  RegisterChart(static_cast<TPXCustomChartClass>(TTestChart::StaticClass()));
  InitializePackage();  // a second call keeps the registry
  EXPECT_EQ(GetChartClass(TPXChartType::ctBar), TTestChart::StaticClass());
  FinalizePackage();
  FinalizePackage();
  EXPECT_FALSE(IsPXChartPanelInitialized());
  InitializePackage();
  EXPECT_TRUE(IsPXChartPanelInitialized());
}

}  // namespace
}  // namespace pxtest
