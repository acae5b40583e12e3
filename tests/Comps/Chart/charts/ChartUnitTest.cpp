// The published chart base and the unit's registration of its chart classes.
#include <gtest/gtest.h>

#include <set>
#include <sstream>
#include <string>
#include <vector>

#include "ChartsTestSupport.h"

namespace pxtest {
namespace {

TEST(ChartUnit, RegistersItsClassesInTheFixedOrder) {
  const std::vector<std::string> Order = {
      "TPXChart",     "TPXPieChart",   "TPXPointChart", "TPXLineChart",    "TPXAreaChart",   "TPXShapeChart",
      "TPXGuideChart", "TPXArrowChart", "TPXPathChart",  "TPXChartInChart", "TPXScatterChart"};
  size_t Next = 0;
  for (TPXCustomChartClass C : PXChartsClasses()) {
    while (Next < Order.size() && Order[Next] != C->ClassName()) ++Next;
    ASSERT_LT(Next, Order.size()) << C->ClassName() << " is unknown or out of order";
    ++Next;
    // Registered: the first class of its code, and known to the form reader.
    EXPECT_EQ(GetChartClass(C->GetChartType()), C) << C->ClassName();
    EXPECT_EQ(FindClass(C->ClassName()), C) << C->ClassName();
  }
  EXPECT_EQ(PXChartsClasses()[0], TPXChart::StaticClass());
  EXPECT_EQ(GetChartClass(TPXChartType::ctBase), TPXChart::StaticClass());
}

TEST(ChartUnit, ASecondInitialisationDoesNothingAndFinalisationOnlyCountsBack) {
  InitializePXCharts();  // already run by the package
  FinalizePXCharts();
  // Counting back unregisters nothing.
  EXPECT_EQ(GetChartClass(TPXChartType::ctBase), TPXChart::StaticClass());
  // The package's units follow the load order, with this unit after the chart panel's.
  std::vector<std::string> Units;
  for (const TPackageUnit& U : PackageUnits) Units.push_back(U.Name);
  ASSERT_GE(Units.size(), 2u);
  EXPECT_EQ(Units[0], "PXChartPanel");
  EXPECT_EQ(Units[1] == "PXChartFunction" ? Units[2] : Units[1], "PXCharts");
}

TEST(Chart, IsTheBaseTypeAndDrawsNoSeries) {
  std::unique_ptr<TPXChart> C(TPXChart::Create(nullptr));
  EXPECT_EQ(C->ChartClass()->GetChartType(), TPXChartType::ctBase);
  C->GetValues()->Add({1, 2});
  std::vector<TCanvasCall> Log;
  std::unique_ptr<TCanvas> Canvas(TCanvas::Create());
  Canvas->SetRecorder(&Log);
  C->Draw(Canvas.get(), TRect(0, 0, 100, 100));
  EXPECT_TRUE(Log.empty());
}

TEST(ChartForm, ANewChartStreamsOnlyWhatItMustWrite) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChart* C = TPXChart::Create(Form.get());
  C->SetName("Chart1");
  C->SetParent(Form.get());
  const String Text = WriteComponentToText(Form.get());
  // Besides the bounds, only what has no fixed default: the chart's colour (from the colour
  // cycle), its brush colour, its font, its value collection and its own axes (no panel).
  std::set<std::string> Names;
  std::istringstream Lines(Text);
  for (std::string L; std::getline(Lines, L);)
    if (L.rfind("    ", 0) == 0 && L.size() > 4 && L[4] != ' ') Names.insert(L.substr(4, L.find_first_of(". ", 4) - 4));
  EXPECT_EQ(Names, (std::set<std::string>{"Left", "Top", "Width", "Height", "Brush", "Color", "Font", "HorizontalAxis",
                                          "Values", "VerticalAxis"}))
      << Text;
  auto Back = ReadBack(Text);
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

TEST(ChartForm, ChangedPropertiesReadBack) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  P->SetSelectionColor(clRed);  // a chart that follows the panel does not store it
  TPXChart* C = TPXChart::Create(Form.get());
  C->SetName("Chart1");
  C->SetPanel(P);
  C->SetCaption("Sales");
  C->SetColor(clNavy);
  C->SetOptions(TChartOptions{TChartOption::coValueLabels, TChartOption::coNoShadow});
  C->SetOpacity(0.5f);
  C->SetGroup(2);
  C->SetOffsetVertical(1.5);
  C->SetVertAxis(TVerticalAxis::vaRight);
  C->SetValueLabelFormat("0.0");
  C->SetValueLabelStyle(TPXLegendTextStyle::tsValue);
  C->OnValueChange.Name = "ValueChanged";
  C->GetValues()->Add({3, 4}, "v");
  const String Text = WriteComponentToText(Form.get());
  const String Own = Text.substr(Text.find("object Chart1"));
  EXPECT_EQ(Own.find("SelectionColor"), String::npos) << Own;
  EXPECT_EQ(Own.find("HorizontalAxis"), String::npos) << Own;  // the panel's axes are the panel's
  EXPECT_NE(Own.find("Panel = Panel1"), String::npos) << Own;
  EXPECT_NE(Own.find("OnValueChange = ValueChanged"), String::npos) << Own;

  auto Back = ReadBack(Text);
  auto* D = dynamic_cast<TPXChart*>(Back->FindComponent("Chart1"));
  ASSERT_NE(D, nullptr);
  EXPECT_EQ(D->GetPanel(), Back->FindComponent("Panel1"));
  EXPECT_EQ(D->GetCaption(), "Sales");
  EXPECT_EQ(D->GetColor(), clNavy);
  EXPECT_EQ(D->GetOptions(), (TChartOptions{TChartOption::coValueLabels, TChartOption::coNoShadow}));
  EXPECT_EQ(D->GetOpacity(), 0.5f);
  EXPECT_EQ(D->GetGroup(), 2);
  EXPECT_EQ(D->GetOffsetVertical(), 1.5);
  EXPECT_EQ(D->GetVertAxis(), TVerticalAxis::vaRight);
  EXPECT_EQ(D->GetValueLabelFormat(), "0.0");
  EXPECT_EQ(D->GetValueLabelStyle(), TPXLegendTextStyle::tsValue);
  EXPECT_TRUE(D->GetParentSelectionColor());
  EXPECT_EQ(D->GetSelectionColor(), clRed);
  ASSERT_EQ(D->GetValues()->GetCount(), 1);
  EXPECT_EQ(D->GetValues()->GetItem(0)->GetCaption(), "v");
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
