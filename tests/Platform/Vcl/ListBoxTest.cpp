// List boxes and check list boxes: selection by the user and by code, Click only for user
// changes, check toggling by mouse and space, owner draw with the focus rectangle after it.
#include <gtest/gtest.h>

#include "Platform/Vcl/CheckLst.h"
#include "Platform/Vcl/Host.h"

using namespace px;

namespace {

constexpr TShiftStateItem ssShift = TShiftStateItem::ssShift;
constexpr TShiftStateItem ssCtrl = TShiftStateItem::ssCtrl;

struct TFixture {
  THeadlessHost Host{200, 200};
  TCheckListBox* L = TCheckListBox::Create(Host.Form());
  int Clicks = 0, Checks = 0;
  TFixture() {
    L->SetParent(Host.Form());
    L->SetBounds(10, 10, 150, 100);  // 6 rows of 16 pixels
    for (const char* S : {"a", "b", "c", "d", "e", "f", "g", "h"}) L->GetItems()->Add(S);
    L->OnClick = [this](TObject*) { ++Clicks; };
    L->OnClickCheck = [this](TObject*) { ++Checks; };
  }
  // A point on the text of item I (right of the check box), in form coordinates.
  TPoint Text(Integer I) const { return TPoint(10 + 40, 10 + I * 16 + 8); }
  TPoint Box(Integer I) const { return TPoint(10 + 7, 10 + I * 16 + 8); }
};

TEST(ListBox, ClickFollowsOnlyUserSelectionChanges) {
  TFixture F;
  F.L->SetItemIndex(2);
  EXPECT_EQ(F.Clicks, 0) << "setting ItemIndex in code is silent";
  F.Host.Click(F.Text(1));
  EXPECT_EQ(F.L->GetItemIndex(), 1);
  EXPECT_EQ(F.Clicks, 1);
  F.Host.Click(F.Text(1));
  EXPECT_EQ(F.Clicks, 1) << "no change, no Click";
  EXPECT_TRUE(F.L->Focused());
  F.Host.KeyPress(VK_DOWN);
  F.Host.KeyPress(VK_END);
  EXPECT_EQ(F.L->GetItemIndex(), 7);
  EXPECT_EQ(F.Clicks, 3);
  EXPECT_EQ(F.L->GetTopIndex(), 2) << "the focused item scrolled into view";
  F.Host.Click(TPoint(50, 105));  // row 5 at top index 2: item 7 again
  EXPECT_EQ(F.Clicks, 3);
  // Out-of-range values select nothing; the items shrinking under the selection clears it.
  F.L->SetItemIndex(99);
  EXPECT_EQ(F.L->GetItemIndex(), -1);
  F.L->SetItemIndex(6);
  F.L->GetItems()->Delete(0);
  EXPECT_EQ(F.L->GetItemIndex(), 5) << "the selection stays on its item";
  F.L->GetItems()->Delete(5);
  EXPECT_EQ(F.L->GetItemIndex(), -1);
  EXPECT_THROW(F.L->GetSelected(20), EListError);
  EXPECT_THROW(F.L->GetChecked(-1), EListError);
}

TEST(ListBox, MultiSelectWithShiftAndCtrl) {
  TFixture F;
  F.L->SetMultiSelect(true);
  F.Host.Click(F.Text(1));
  F.Host.Click(F.Text(3), {ssShift});
  F.Host.Click(F.Text(5), {ssCtrl});
  F.Host.Click(F.Text(2), {ssCtrl});
  std::vector<bool> Sel;
  for (Integer I = 0; I < 6; ++I) Sel.push_back(F.L->GetSelected(I));
  EXPECT_EQ(Sel, (std::vector<bool>{false, true, false, true, false, true}));
  EXPECT_EQ(F.L->GetSelCount(), 3);
  EXPECT_EQ(F.Clicks, 4);
  F.Host.Click(F.Text(4));
  EXPECT_EQ(F.L->GetSelCount(), 1);
  // Selection belongs to the item, also when items move.
  F.L->GetItems()->Insert(0, "new");
  EXPECT_TRUE(F.L->GetSelected(5));
}

TEST(CheckListBox, CheckBoxClickAndSpaceToggle) {
  TFixture F;
  F.Host.Click(F.Box(2));
  EXPECT_TRUE(F.L->GetChecked(2));
  EXPECT_EQ(F.Checks, 1);
  EXPECT_EQ(F.Clicks, 1) << "the click also selected the item, before the check";
  F.Host.Click(F.Text(2));
  EXPECT_TRUE(F.L->GetChecked(2)) << "a click on the text does not toggle";
  F.Host.KeyPress(VK_SPACE, {}, U' ');
  EXPECT_FALSE(F.L->GetChecked(2));
  EXPECT_EQ(F.Checks, 2);
  // Grayed only with AllowGrayed; disabled and header items never toggle.
  F.L->SetAllowGrayed(true);
  struct TStep {
    TCheckBoxState Want;
  };
  for (TCheckBoxState Want : {TCheckBoxState::cbChecked, TCheckBoxState::cbGrayed, TCheckBoxState::cbUnchecked}) {
    F.Host.Click(F.Box(2));
    EXPECT_EQ(F.L->GetState(2), Want);
  }
  F.L->SetItemEnabled(3, false);
  F.L->SetHeader(4, true);
  int Before = F.Checks;
  F.Host.Click(F.Box(3));
  F.Host.Click(F.Box(4));
  EXPECT_EQ(F.Checks, Before);
  EXPECT_FALSE(F.L->GetChecked(3));
  // Code changes the state without ClickCheck.
  F.L->SetChecked(0, true);
  EXPECT_EQ(F.Checks, Before);
}

TEST(CheckListBox, OwnerDrawGetsTheItemRectAndStateThenTheFocusRectangle) {
  TFixture F;
  F.L->SetStyle(TListBoxStyle::lbOwnerDrawFixed);
  F.L->SetChecked(1, true);
  F.Host.Click(F.Text(1));
  struct TCall {
    Integer Index;
    TRect R;
    TOwnerDrawState S;
  };
  std::vector<TCall> Calls;
  std::vector<TCanvasCall> Log;
  F.L->OnDrawItem = [&](TWinControl* C, Integer I, TRect R, TOwnerDrawState S) {
    Calls.push_back({I, R, S});
    TCanvas* Cv = static_cast<TCheckListBox*>(C)->GetCanvas();
    Cv->FillRect(R);
  };
  F.L->GetCanvas()->SetRecorder(&Log);
  F.L->Invalidate();
  F.Host.ProcessPaints();
  F.L->GetCanvas()->SetRecorder(nullptr);
  ASSERT_EQ(Calls.size(), 7u) << "the rows that show, the last in part";
  EXPECT_EQ(Calls[1].Index, 1);
  EXPECT_EQ(Calls[1].R, Rect(15, 16, 150, 32)) << "after the check box column";
  EXPECT_TRUE(Calls[1].S.Contains(TOwnerDrawStateItem::odSelected));
  EXPECT_TRUE(Calls[1].S.Contains(TOwnerDrawStateItem::odFocused));
  EXPECT_TRUE(Calls[1].S.Contains(TOwnerDrawStateItem::odChecked));
  EXPECT_FALSE(Calls[0].S.Contains(TOwnerDrawStateItem::odSelected));
  // The focus rectangle comes after the item's drawing, on its rectangle.
  auto Focus = std::find_if(Log.begin(), Log.end(), [](const TCanvasCall& C) { return C.Name == "DrawFocusRect"; });
  ASSERT_NE(Focus, Log.end());
  EXPECT_EQ(Focus->Args, (std::vector<Integer>{15, 16, 150, 32}));
  auto Fill = std::find_if(Log.begin(), Log.end(), [](const TCanvasCall& C) {
    return C.Name == "FillRect" && C.Args == std::vector<Integer>{15, 16, 150, 32};
  });
  ASSERT_NE(Fill, Log.end());
  EXPECT_LT(Fill - Log.begin(), Focus - Log.begin());
  EXPECT_EQ(Fill->BrushColor, clHighlight);
  // On pixels: the selected row in the selection colour, the check mark dark in a light box.
  EXPECT_EQ(F.Host.Pixel(100, 10 + 16 + 4), ColorToDrawRGB(clHighlight));
  EXPECT_EQ(F.Host.Pixel(10 + 3, 10 + 16 + 4), ColorToDrawRGB(clWindow));
  bool Mark = false;
  for (Integer X = 12; X < 25; ++X)
    for (Integer Y = 26; Y < 42; ++Y) Mark |= F.Host.Pixel(X, Y) == ColorToDrawRGB(clWindowText);
  EXPECT_TRUE(Mark);
}

}  // namespace
