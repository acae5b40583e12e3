// The legend box: its owned legend (creation values, lines, drawing over the whole box), the
// host's OnPaint over it, copying another legend, and form files.
#include <gtest/gtest.h>

#include <memory>

#include "LegendsTestSupport.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

// A form with charts A and B on the panel and a 100 x 100 legend box at form (250, 50).
struct TBoxForm : TLegendForm {
  TPXChartLegendBox* Box = nullptr;
  TLegendTestChart *A = nullptr, *B = nullptr;
  TBoxForm() {
    A = AddChart("A", PXRGB(150, 0, 0));
    B = AddChart("B", PXRGB(0, 0, 150));
    Box = TPXChartLegendBox::Create(Host.Form());
    Box->SetName("Box1");
    Box->SetParent(Host.Form());
    Box->SetLeft(250);
    Box->SetTop(50);
    // Value lines name their values.
    Box->GetLegend()->SetTextStyle(TPXLegendTextStyle::tsCaption);
  }
  TColor BoxPixel(Integer X, Integer Y) { return Pixel(250 + X, 50 + Y); }
};

TEST(LegendBox, CreationValues) {
  std::unique_ptr<TPXChartLegendBox> Box(TPXChartLegendBox::Create(nullptr));
  TPXChartLegend* L = Box->GetLegend();
  EXPECT_EQ(Box->GetWidth(), 100);
  EXPECT_EQ(Box->GetHeight(), 100);
  EXPECT_EQ(L->GetMaxColumns(), 1);
  EXPECT_EQ(L->GetMaxRows(), 200);
  EXPECT_EQ(L->GetMaxWidthPct(), 100);
  EXPECT_EQ(L->GetRectStyle(), TPXLegendRectStyle::lrNone);
  EXPECT_FALSE(L->GetShadow()->GetVisible());
  EXPECT_FALSE(L->GetResizeBounds());
  EXPECT_EQ(L->Owner(), nullptr);
  EXPECT_TRUE(Box->GetNeedsUpdate());
}

// Legend style automatic with two legend charts: one row each, colour boxes, lines starting
// at the box's top left inside the margins (6, 8), no frame and no shadow.
TEST(LegendBox, TwoChartsInTwoRowsFillingTheBox) {
  TBoxForm F;
  F.Box->SetPanel(F.Panel);
  F.PaintAll();
  F.Save("legend-box");
  EXPECT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"A", "B"}));
  Integer TH = F.Box->GetCanvas()->TextHeight("A");
  const Integer X = 3 + 3, Y = 4 + 4;
  // Glyph boxes (X, Y + 1, X + 10, Y + TH - 2) drawn with the legend's pen: black edge, chart fill.
  EXPECT_EQ(F.BoxPixel(X + 5, Y + TH / 2), PXRGB(150, 0, 0));
  EXPECT_EQ(F.BoxPixel(X + 5, Y + TH + TH / 2), PXRGB(0, 0, 150));
  EXPECT_EQ(F.BoxPixel(X, Y + TH / 2), ColorToDrawRGB(clBlack));
  // No frame, no fill, no shadow: the form shows through everywhere else.
  const TColor Form = ColorToDrawRGB(F.Host.Form()->GetColor());
  for (TPoint P : {TPoint(3, 4), TPoint(96, 4), TPoint(3, 95), TPoint(96, 95), TPoint(98, 98), TPoint(50, 90)})
    EXPECT_EQ(F.BoxPixel(P.X, P.Y), Form) << P.X << "," << P.Y;
}

TEST(LegendBox, AChartOnlyBoxListsAtMost200VisibleValues) {
  TBoxForm F;
  auto* C = F.AddChart("C", clTeal, 0, false);
  for (Integer I = 0; I < 250; ++I) C->GetValues()->Add({Double(I), Double(I)}, "v" + std::to_string(I));
  C->GetValues()->GetItem(1)->SetVisible(false);
  F.Box->GetLegend()->SetLegendStyle(TPXLegendStyle::lgValues);
  F.Box->SetChart(C);
  auto Lines = LinesOf(F.Box);
  ASSERT_EQ(Lines.size(), 200u);
  EXPECT_EQ(Lines[0].Object, C->GetValues()->GetItem(0));
  EXPECT_EQ(Lines[1].Object, C->GetValues()->GetItem(2));
  EXPECT_EQ(Lines[199].Text, "v200");
}

TEST(LegendBox, LegendStyleSetThroughTheBoxRebuildsAtTheNextPaint) {
  TBoxForm F;
  F.Box->SetPanel(F.Panel);
  F.PaintAll();
  ASSERT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"A", "B"}));
  F.Box->GetLegend()->SetLegendStyle(TPXLegendStyle::lgValues);
  EXPECT_TRUE(F.Box->GetNeedsUpdate());
  F.Host.ProcessPaints();
  EXPECT_FALSE(F.Box->GetNeedsUpdate());
  EXPECT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"A1", "A2", "A3"}));
}

TEST(LegendBox, ThePanelsActiveChartAtBindingBecomesTheChart) {
  TBoxForm F;
  F.Box->SetPanel(F.Panel);
  EXPECT_EQ(F.Box->GetChart(), F.A);
  F.A->SetVisible(false);
  EXPECT_EQ(F.Panel->GetCharts()->GetActiveChart(), F.B);
  EXPECT_EQ(F.Box->GetChart(), F.A);
  // A value legend with a panel lists the active chart, whatever Chart is.
  F.Box->GetLegend()->SetLegendStyle(TPXLegendStyle::lgValues);
  EXPECT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"B1", "B2", "B3"}));
}

TEST(LegendBox, OnPaintDrawsOverTheLegend) {
  TBoxForm F;
  F.Box->SetPanel(F.Panel);
  F.Box->OnPaint = [&](TObject*) {
    F.Box->GetCanvas()->GetBrush()->SetColor(clLime);
    F.Box->GetCanvas()->FillRect(TRect(0, 0, 50, 50));
  };
  F.PaintAll();
  Integer TH = F.Box->GetCanvas()->TextHeight("A");
  EXPECT_EQ(F.BoxPixel(11, 8 + TH / 2), ColorToDrawRGB(clLime));
  EXPECT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"A", "B"}));
}

// Copying the legend of another box brings lines that stand for that box's charts: they are
// collected anew for this box, so freeing the other box's chart touches nothing here.
TEST(LegendBox, CopiedLinesAreCollectedAnew) {
  TBoxForm F;
  auto* Other = TPXChartLegendBox::Create(F.Host.Form());
  auto* C = F.AddChart("C", clTeal, 2, false);
  Other->GetLegend()->SetLegendStyle(TPXLegendStyle::lgValues);
  Other->GetLegend()->SetTextStyle(TPXLegendTextStyle::tsCaption);
  Other->SetChart(C);
  ASSERT_EQ(Texts(LinesOf(Other)), (std::vector<String>{"C1", "C2"}));
  F.Box->SetChart(F.B);
  F.Box->GetLegend()->SetMaxRows(5);
  F.PaintAll();
  F.Box->SetLegend(Other->GetLegend());
  EXPECT_TRUE(F.Box->GetNeedsUpdate());
  EXPECT_EQ(F.Box->GetLegend()->GetMaxRows(), 200);
  delete C;
  F.PaintAll();
  EXPECT_EQ(Texts(LinesOf(F.Box)), (std::vector<String>{"B1", "B2", "B3"}));
  EXPECT_THROW(F.Box->SetLegend(nullptr), EConvertError);

  // Fixed lines are the host's: they stay as copied, and a freed value leaves them.
  auto* D = F.AddChart("D", clTeal, 1, false);
  Other->SetChart(D);
  ASSERT_EQ(Texts(LinesOf(Other)), (std::vector<String>{"D1"}));
  Other->GetLegend()->SetFixed(true);
  F.Box->SetLegend(Other->GetLegend());
  delete D;
  F.PaintAll();
  EXPECT_EQ(LinesOf(F.Box), (std::vector<TLegendItem>{{"D1", nullptr}}));
}

TEST(LegendBox, FormFileKeepsReferencesAndWritesNoCreationValues) {
  TBoxForm F;
  F.Box->SetPanel(F.Panel);
  F.Box->GetLegend()->SetBoxSize(12);
  const String Text = WriteComponentToText(F.Host.Form());
  const String Box = Text.substr(Text.find("object Box1"));
  for (const char* Absent : {"MaxColumns", "MaxRows", "MaxWidthPct", "RectStyle", "Shadow.Visible"})
    EXPECT_EQ(Box.find(Absent), String::npos) << Absent << "\n" << Box;
  for (const char* Present : {"Panel = Panel1", "Chart = A", "Legend.BoxSize = 12", "Width = 100"})
    EXPECT_NE(Box.find(Present), String::npos) << Present << "\n" << Box;

  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  auto* B = dynamic_cast<TPXChartLegendBox*>(Back->FindComponent("Box1"));
  ASSERT_NE(B, nullptr);
  EXPECT_EQ(B->GetPanel(), Back->FindComponent("Panel1"));
  EXPECT_EQ(B->GetChart(), Back->FindComponent("A"));
  EXPECT_EQ(B->GetLegend()->GetMaxRows(), 200);
  EXPECT_EQ(B->GetLegend()->GetBoxSize(), 12);
  EXPECT_FALSE(B->GetLegend()->GetShadow()->GetVisible());
  EXPECT_EQ(Texts(LinesOf(B)), (std::vector<String>{"A", "B"}));
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

}  // namespace
}  // namespace pxtest
