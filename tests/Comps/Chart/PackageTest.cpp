// The package's unit table and its order of initialisation and finalisation.
#include <gtest/gtest.h>

#include <dlfcn.h>

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "ChartTestSupport.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

// Tests how the package's units are started and stopped, first on a small made-up table and then
// on the real package. InitializeUnits and FinalizeUnits run over a table of function pairs, and
// the functions of the made-up table write to one shared log that the tests compare. The later
// tests check the real package through its chart registry, its class lookup by type code, form
// files and the built shared library. They share the process-wide package state, so a test that
// finalises the package also initialises it again.
TEST(Package, UnitsFollowTheLoadOrder) {
  const std::vector<std::string> Order = {"PXChartPanel",   "PXChartFunction", "PXCharts",      "PXChartLegends",
                                          "PXBarCharts",    "PXBubbleCharts",  "PXDonutCharts", "PXGraphCharts"};
  std::vector<std::string> Listed;
  for (const TPackageUnit& U : PackageUnits) Listed.push_back(U.Name);
  EXPECT_EQ(Listed, Order);
}

// Outlives each test, so a test clears it before running the units.
std::vector<std::string> Calls;
// While true, InitB throws before it logs, so a failed unit leaves no entry. The test sets it back
// because the flag is global.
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
// The table holds plain function pointers, which cannot carry state, so the log and the failure
// switch are globals.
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
  // A was complete when B threw, so A alone is finalised. B never finished and C was never
  // reached, so neither appears.
  EXPECT_EQ(Calls, (std::vector<std::string>{"init A", "fin A"}));
}

TEST(Package, InitialiseAndFinaliseAreIdempotent) {
  InitializePackage();  // already loaded by the test environment
  EXPECT_TRUE(IsPXChartPanelInitialized());
  // This class comes from the tests, not from a package unit, so it serves as a marker: if the
  // second call rebuilt the registry, it would be gone.
  RegisterChart(static_cast<TPXCustomChartClass>(TTestChart::StaticClass()));
  InitializePackage();  // a second call keeps the registry
  const auto Listed = RegisteredChartClasses();
  EXPECT_NE(std::find(Listed.begin(), Listed.end(), static_cast<TPXCustomChartClass>(TTestChart::StaticClass())),
            Listed.end());
  FinalizePackage();
  // Finalising a package that is already down must do nothing.
  FinalizePackage();
  EXPECT_FALSE(IsPXChartPanelInitialized());
  InitializePackage();
  EXPECT_TRUE(IsPXChartPanelInitialized());
}

// Every chart class of the package in registration order, with its unit and type code.
struct TChartEntry {
  const char* Class;
  const char* Unit;
  TPXChartType Code;
};
constexpr TChartEntry AllCharts[] = {
    {"TPXChart", "PXCharts", TPXChartType::ctBase},
    {"TPXPieChart", "PXCharts", TPXChartType::ctPie},
    {"TPXPointChart", "PXCharts", TPXChartType::ctPoint},
    {"TPXLineChart", "PXCharts", TPXChartType::ctLine},
    {"TPXAreaChart", "PXCharts", TPXChartType::ctArea},
    {"TPXShapeChart", "PXCharts", TPXChartType::ctShape},
    {"TPXGuideChart", "PXCharts", TPXChartType::ctGuide},
    {"TPXArrowChart", "PXCharts", TPXChartType::ctArrow},
    {"TPXPathChart", "PXCharts", TPXChartType::ctPath},
    {"TPXChartInChart", "PXCharts", TPXChartType::ctChartInChart},
    {"TPXScatterChart", "PXCharts", TPXChartType::ctScatter},
    {"TPXBarChart", "PXBarCharts", TPXChartType::ctBar},
    {"TPXEQChart", "PXBarCharts", TPXChartType::ctEQ},
    {"TPXSparseBarChart", "PXBarCharts", TPXChartType::ctSparseBar},
    {"TPXHighLowAverageChart", "PXBarCharts", TPXChartType::ctHighLowAverage},
    {"TPXCandleStickChart", "PXBarCharts", TPXChartType::ctCandleStick},
    {"TPXBubbleChart", "PXBubbleCharts", TPXChartType::ctBubble},
    {"TPXDonutChart", "PXDonutCharts", TPXChartType::ctDonut},
    {"TPXDonutChartEx", "PXDonutCharts", TPXChartType::ctDonutEx},
    {"TPXGraphChart", "PXGraphCharts", TPXChartType::ctGraph},
};
// Stops the build when the table and the number of type codes differ, so a new code needs a row
// here.
static_assert(std::size(AllCharts) == PXChartTypeCount);

// The published classes besides the charts, with the unit that brings each.
constexpr std::pair<const char*, const char*> OtherPublished[] = {
    {"TPXChartPanel", "PXChartPanel"},
    {"TPXChartFunction", "PXChartFunction"},
    {"TPXHighLowAverageChartFunction", "PXBarCharts"},
    {"TPXLegendListBox", "PXChartLegends"},
    {"TPXChartLegendBox", "PXChartLegends"},
};


// A fresh load: the registry holds the package's own classes only.
class PackageLoaded : public ::testing::Test {
 protected:
  void SetUp() override {
    // Finalising comes first because initialising a loaded package keeps the registry, including
    // classes that other tests registered.
    FinalizePackage();
    InitializePackage();
  }
};

TEST_F(PackageLoaded, RegistryListsTheChartClassesInTheirFixedOrder) {
  std::vector<String> Expected, Listed;
  for (const TChartEntry& E : AllCharts) Expected.push_back(E.Class);
  for (TPXCustomChartClass C : RegisteredChartClasses()) Listed.push_back(C->ClassName());
  EXPECT_EQ(Listed, Expected);
}

TEST_F(PackageLoaded, EveryChartTypeCodeFindsItsClass) {
  for (const TChartEntry& E : AllCharts) {
    TPXCustomChartClass C = GetChartClass(E.Code);
    ASSERT_NE(C, nullptr) << E.Class;
    EXPECT_EQ(C->ClassName(), String(E.Class)) << "code " << static_cast<int>(E.Code);
  }
}

TEST_F(PackageLoaded, EveryPublishedClassReadsFromAFormFile) {
  std::vector<String> Names;
  for (const TChartEntry& E : AllCharts) Names.push_back(E.Class);
  for (const auto& [Class, Unit] : OtherPublished) Names.push_back(Class);
  for (const String& Name : Names) {
    // For TPXPieChart the text is "object Item1: TPXPieChart", then "Tag = 7" and "end". The class
    // is found by its name alone, and the tag shows that properties are read too.
    std::unique_ptr<TComponent> C(CreateComponentFromText("object Item1: " + Name + "\n  Tag = 7\nend\n", nullptr));
    ASSERT_NE(C, nullptr) << Name;
    EXPECT_EQ(C->ClassName(), Name);
    EXPECT_EQ(C->GetTag(), 7) << Name;
  }
}

// The shared library's load hook initialises its own copy of the units and its unload hook
// finalises them.
TEST(Package, SharedLibraryLoadsAndUnloads) {
  // The second round shows that the library can be loaded again after it was closed.
  for (int Round = 0; Round < 2; ++Round) {
    // RTLD_NOW resolves the symbols at once, so a missing function fails here and not at a later
    // call.
    void* Lib = dlopen(PX_PACKAGE_LIBRARY, RTLD_NOW | RTLD_LOCAL);
    ASSERT_NE(Lib, nullptr) << dlerror();
    // dlsym needs the mangled C++ name, here px::IsPXChartPanelInitialized() with 25 as the length
    // of the identifier. Renaming the function, its namespace or its parameters changes that
    // string. The return type is not part of it, so the cast must be kept in step by hand.
    auto* IsInitialized = reinterpret_cast<bool (*)()>(dlsym(Lib, "_ZN2px25IsPXChartPanelInitializedEv"));
    auto* Classes =
        reinterpret_cast<std::vector<TPXCustomChartClass> (*)()>(dlsym(Lib, "_ZN2px22RegisteredChartClassesEv"));
    ASSERT_NE(IsInitialized, nullptr) << dlerror();
    ASSERT_NE(Classes, nullptr) << dlerror();
    EXPECT_TRUE(IsInitialized());
    std::vector<String> Names;
    // The class pointers lead into the library, so they are used only before dlclose.
    for (TPXCustomChartClass C : Classes()) Names.push_back(C->ClassName());
    ASSERT_FALSE(Names.empty());
    EXPECT_EQ(Names.front(), "TPXChart");
    EXPECT_EQ(dlclose(Lib), 0);
  }
}

}  // namespace
}  // namespace pxtest
