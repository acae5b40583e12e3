// A chart's values through a form file and back, with the collection's own properties.
#include <gtest/gtest.h>

#include <memory>

#include "ChartTestSupport.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

// Writes the components it owns, as a form does.
class TStreamRoot : public TComponent {
  PX_CLASS(TStreamRoot, TComponent)
 public:
  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent*) override {
    for (TComponent* C : Components()) Proc(C);
  }

 protected:
  using TComponent::TComponent;
};
PX_IMPLEMENT_CLASS(TStreamRoot)

TEST(ChartValuesStream, LimitSortedSortOrderAndValuesSurviveARoundTrip) {
  // Reading creates the chart from the class name in the text, which needs the class to be
  // registered.
  RegisterChart(static_cast<TPXCustomChartClass>(TTestChart::StaticClass()));
  std::unique_ptr<TStreamRoot> Root(TStreamRoot::Create(nullptr));
  Root->SetName("Root");
  // Root owns the chart and frees it, so a plain pointer is enough.
  TTestChart* Chart = TTestChart::Create(Root.get());
  Chart->SetName("Chart1");
  TPXChartValues* Values = Chart->GetValues();
  // The limit equals the number of values added below, so none is dropped.
  Values->SetLimit(3);
  Values->SetSortOrder(TSortOrder::soDescending);
  // Set before the adds, this places 1.5, 9 and 4 as 9, 4, 1.5. The captioned value therefore ends
  // at index 2 and the hidden one at index 1.
  Values->SetSorted(true);
  Values->Add(1.5, "low");
  Values->Add(9);
  Values->Add(4)->SetVisible(false);
  String Text = WriteComponentToText(Root.get());
  EXPECT_NE(Text.find("Values.Limit = 3"), String::npos) << Text;
  EXPECT_NE(Text.find("Values.Sorted = True"), String::npos) << Text;

  std::unique_ptr<TStreamRoot> Copy(TStreamRoot::Create(nullptr));
  ReadComponentFromText(Text, Copy.get());
  auto* Read = dynamic_cast<TTestChart*>(Copy->FindComponent("Chart1"));
  ASSERT_NE(Read, nullptr);
  TPXChartValues* R = Read->GetValues();
  EXPECT_EQ(R->GetLimit(), 3);
  EXPECT_TRUE(R->GetSorted());
  EXPECT_EQ(R->GetSortOrder(), TSortOrder::soDescending);
  EXPECT_EQ(Dim(R), (std::vector<double>{9, 4, 1.5}));
  EXPECT_EQ(R->GetItem(2)->GetCaption(), "low");
  EXPECT_FALSE(R->GetItem(1)->GetVisible());
  EXPECT_EQ(R->GetVisibleCount(), 2);
  // Writing the copy again must give the same text, which also covers stored properties that have
  // no check of their own.
  EXPECT_EQ(WriteComponentToText(Copy.get()), Text);
}

}  // namespace
}  // namespace pxtest
