// The legend list box: checking and selecting through the mouse, its drawing (check box, glyph
// box with its contrast frame, text), form files and destruction.
#include <gtest/gtest.h>

#include <memory>

#include "LegendsTestSupport.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

// A form with charts A (red) and B (green) on the panel and a list box in the right half; items
// are 16 pixels high, the list's left edge is at form X 200.
struct TListForm : TLegendForm {
  TPXLegendListBox* List = nullptr;
  TLegendTestChart *A = nullptr, *B = nullptr;
  TListForm() {
    A = AddChart("A", clRed);
    B = AddChart("B", clGreen);
    List = TPXLegendListBox::Create(Host.Form());
    List->SetName("List1");
    List->SetParent(Host.Form());
    List->SetBounds(200, 0, 200, 300);
  }
  // Form point of item I at X pixels from the list's left edge.
  static TPoint At(Integer I, Integer X) { return TPoint(200 + X, I * 16 + 8); }
  TColor ListPixel(Integer X, Integer Y) { return Pixel(200 + X, Y); }
};

TEST(LegendListBox, CreationValues) {
  std::unique_ptr<TPXLegendListBox> L(TPXLegendListBox::Create(nullptr));
  EXPECT_TRUE(L->GetMultiSelect());
  EXPECT_EQ(L->GetStyle(), TListBoxStyle::lbOwnerDrawFixed);
  EXPECT_TRUE(L->GetShowCheckBoxes());
  EXPECT_FALSE(L->GetEnableSelection());
  EXPECT_FALSE(L->GetNeedsUpdate());
  EXPECT_EQ(L->GetLegendTextStyle(), TPXLegendTextStyle::tsCaption);
}

TEST(LegendListBox, UncheckingHidesTheChartAndTheRebuiltItemStaysUnchecked) {
  TListForm F;
  F.B->SetVisible(false);
  F.List->SetLegendStyle(TPXLegendStyle::lgCharts);
  F.List->SetPanel(F.Panel);
  // Invisible charts are listed too, unchecked.
  ASSERT_EQ(ItemsOf(F.List), (std::vector<TLegendItem>{{"A", F.A, true}, {"B", F.B, false}}));
  F.Host.Click(TListForm::At(0, 7));
  EXPECT_FALSE(F.A->GetVisible());
  EXPECT_EQ(ItemsOf(F.List), (std::vector<TLegendItem>{{"A", F.A, false}, {"B", F.B, false}}));
  F.Host.Click(TListForm::At(1, 7));
  EXPECT_TRUE(F.B->GetVisible());
  EXPECT_TRUE(F.List->GetChecked(1));
}

TEST(LegendListBox, CheckingAValueTogglesItsVisibility) {
  TListForm F;
  F.List->SetLegendStyle(TPXLegendStyle::lgValues);
  F.List->SetChart(F.A);
  ASSERT_EQ(Texts(ItemsOf(F.List)), (std::vector<String>{"A1", "A2", "A3"}));
  F.Host.Click(TListForm::At(1, 7));
  EXPECT_FALSE(F.A->GetValues()->GetItem(1)->GetVisible());
  EXPECT_FALSE(F.List->GetChecked(1));
  // Hidden values stay listed.
  EXPECT_EQ(F.List->GetCount(), 3);
  F.Host.Click(TListForm::At(1, 7));
  EXPECT_TRUE(F.A->GetValues()->GetItem(1)->GetVisible());
}

TEST(LegendListBox, SelectionReachesTheValuesOnlyWhenEnabled) {
  TListForm F;
  F.List->SetChart(F.A);
  TPXChartValues* V = F.A->GetValues();
  auto Selected = [&] {
    std::vector<bool> R;
    for (TPXChartValue* X : *V) R.push_back(X->GetSelected());
    return R;
  };
  F.Host.Click(TListForm::At(1, 60));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, false, false}));
  EXPECT_TRUE(F.List->GetSelected(1));

  F.List->SetEnableSelection(true);
  F.Host.Click(TListForm::At(0, 60));
  F.Host.Click(TListForm::At(2, 60), {TShiftStateItem::ssCtrl});
  EXPECT_EQ(Selected(), (std::vector<bool>{true, false, true}));
  // The rebuilt items show the values' selection.
  EXPECT_TRUE(F.List->GetSelected(0) && !F.List->GetSelected(1) && F.List->GetSelected(2));
  F.Host.Click(TListForm::At(1, 60));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));

  F.List->SetEnableSelection(false);
  F.Host.Click(TListForm::At(2, 60));
  EXPECT_EQ(Selected(), (std::vector<bool>{false, true, false}));
}

// Row 0 holds chart A (a dark red, framed in its own colour). With check boxes the item starts
// after the 15-pixel check column; the glyph box is the item's left part, as wide as the item is
// high plus 5, less a pixel on every side.
TEST(LegendListBox, CheckBoxAndGlyphPlace) {
  TListForm F;
  const TColor Dark = PXRGB(150, 0, 0);
  F.A->SetColor(Dark);
  F.List->SetLegendStyle(TPXLegendStyle::lgCharts);
  F.List->SetPanel(F.Panel);
  F.PaintAll();
  F.Save("legend-list-box");
  EXPECT_EQ(F.ListPixel(8, 9), ColorToDrawRGB(clWindowText)) << "the tick of the check box";
  EXPECT_EQ(F.ListPixel(16, 8), Dark) << "glyph frame: the colour itself";
  EXPECT_EQ(F.ListPixel(25, 8), Dark);
  EXPECT_EQ(F.ListPixel(35, 8), ColorToDrawRGB(clWindow)) << "past the glyph";

  F.List->SetShowCheckBoxes(false);
  F.Host.ProcessPaints();
  EXPECT_EQ(F.ListPixel(0, 8), ColorToDrawRGB(clWindow));
  EXPECT_EQ(F.ListPixel(1, 8), Dark) << "the glyph starts at the item's left";
  EXPECT_EQ(F.ListPixel(20, 8), ColorToDrawRGB(clWindow));
}

TEST(LegendListBox, GlyphColours) {
  TListForm F;
  F.A->GetValues()->GetItem(1)->SetColor(clBlue);
  F.List->SetChart(F.A);
  F.Host.ProcessPaints();
  // Values without a colour of their own take the chart's.
  EXPECT_EQ(F.ListPixel(25, 8), ColorToDrawRGB(F.A->GetColor(F.A->GetValues()->GetItem(0))));
  EXPECT_EQ(F.ListPixel(25, 24), ColorToDrawRGB(clBlue));

  // The chart type's glyph for a chart item: a figure in the chart colour, not a filled box.
  F.List->SetChart(nullptr);
  F.List->SetLegendStyle(TPXLegendStyle::lgCharts);
  F.List->SetPanel(F.Panel);
  F.List->SetOptions({TPXLegendOption::lgoChartGlyph});
  F.Host.ProcessPaints();
  Integer Red = 0, Other = 0;
  for (Integer Y = 2; Y < 14; ++Y)
    for (Integer X = 17; X < 34; ++X) (F.ListPixel(X, Y) == ColorToDrawRGB(clRed) ? Red : Other) += 1;
  EXPECT_GT(Red, 10);
  EXPECT_GT(Other, 10);
}

TEST(LegendListBox, GlyphFrameColours) {
  struct TCase {
    TColor Color;
    bool Selected;
    TColor Frame;
  } Cases[] = {
      {clYellow, false, clBlack},           {PXRGB(193, 0, 0), false, clBlack}, {PXRGB(0, 0, 193), true, clBlack},
      {PXRGB(192, 192, 192), false, PXRGB(192, 192, 192)}, {clNavy, false, clNavy}, {clNavy, true, clWhite},
      {clHighlight, false, clBlack},  // a system colour is judged by its RGB
  };
  for (const TCase& C : Cases) EXPECT_EQ(LegendGlyphFrameColor(C.Color, C.Selected), C.Frame) << C.Color;

  // On screen: a light chart gets a black frame; a dark one on a selected item a white one.
  TListForm F;
  F.A->SetColor(clYellow);
  F.B->SetColor(clNavy);
  F.List->SetLegendStyle(TPXLegendStyle::lgCharts);
  F.List->SetPanel(F.Panel);
  F.Host.Click(TListForm::At(1, 60));
  F.Host.ProcessPaints();
  EXPECT_EQ(F.ListPixel(16, 8), ColorToDrawRGB(clBlack));
  EXPECT_EQ(F.ListPixel(25, 8), ColorToDrawRGB(clYellow));
  EXPECT_EQ(F.ListPixel(16, 24), ColorToDrawRGB(clWhite));
  EXPECT_EQ(F.ListPixel(25, 24), ColorToDrawRGB(clNavy));
}

TEST(LegendListBox, TextStandsAfterTheGlyphCentredInTheItem) {
  TListForm F;
  F.List->SetLegendStyle(TPXLegendStyle::lgCharts);
  F.List->SetPanel(F.Panel);
  std::vector<TCanvasCall> Log;
  F.List->GetCanvas()->SetRecorder(&Log);
  F.PaintAll();
  F.List->GetCanvas()->SetRecorder(nullptr);
  std::vector<std::vector<Integer>> Texts;
  for (const auto& C : Log)
    if (C.Name == "TextRect") Texts.push_back(C.Args);
  Integer TH = F.List->GetCanvas()->TextHeight("A");
  ASSERT_EQ(Texts.size(), 2u);
  // Rectangle from the glyph's right + 5 to the item's right; text at its left, centred.
  EXPECT_EQ(Texts[0], (std::vector<Integer>{40, 0, 200, 16, 40, (16 - TH) / 2}));
  EXPECT_EQ(Texts[1], (std::vector<Integer>{40, 16, 200, 32, 40, 16 + (16 - TH) / 2}));
}

TEST(LegendListBox, FormFileKeepsReferencesAndWritesNoCreationValues) {
  TListForm F;
  F.List->SetLegendStyle(TPXLegendStyle::lgValues);
  F.List->SetChart(F.B);
  F.List->SetEnableSelection(true);
  F.List->SetOptions({TPXLegendOption::lgoChartGlyph});
  F.List->SetPanel(F.Panel);
  const String Text = WriteComponentToText(F.Host.Form());
  const String List = Text.substr(Text.find("object List1"));
  for (const char* Absent : {"MultiSelect", "\n    Style =", "ShowCheckBoxes", "LegendTextStyle"})
    EXPECT_EQ(List.find(Absent), String::npos) << Absent << "\n" << List;
  for (const char* Present : {"Panel = Panel1", "Chart = B", "EnableSelection = True", "LegendStyle = lgValues",
                              "Options = [lgoChartGlyph]"})
    EXPECT_NE(List.find(Present), String::npos) << Present << "\n" << List;

  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  auto* L = dynamic_cast<TPXLegendListBox*>(Back->FindComponent("List1"));
  ASSERT_NE(L, nullptr);
  EXPECT_EQ(L->GetPanel(), Back->FindComponent("Panel1"));
  EXPECT_EQ(L->GetChart(), Back->FindComponent("B"));
  EXPECT_TRUE(L->GetMultiSelect());
  EXPECT_EQ(L->GetStyle(), TListBoxStyle::lbOwnerDrawFixed);
  EXPECT_EQ(Texts(ItemsOf(L)), (std::vector<String>{"B1", "B2", "B3"}));
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

TEST(LegendControls, FreeWithAPanelButNoChart) {
  TLegendForm F;  // the panel has no chart, so neither control takes one from it
  auto* List = TPXLegendListBox::Create(F.Host.Form());
  auto* Box = TPXChartLegendBox::Create(F.Host.Form());
  List->SetPanel(F.Panel);
  Box->SetPanel(F.Panel);
  EXPECT_EQ(List->GetChart(), nullptr);
  EXPECT_EQ(Box->GetChart(), nullptr);
  delete List;
  delete Box;
  EXPECT_EQ(F.Panel->GetListeners()->GetCount(), 0);
}

}  // namespace
}  // namespace pxtest
