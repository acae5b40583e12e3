// The form and its host: invalidation, paint order and clipping, drawing outside paint, panels
// on pixels, hint overlays, timers, cursors and the streaming hooks of the tree.
#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>

#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Host.h"

using namespace px;

namespace {

// A graphic control that counts its paints and fills itself with its colour.
class TBlock : public TGraphicControl {
  PX_CLASS(TBlock, TGraphicControl)
 public:
  Integer Paints = 0;
  TRect LastClip;
  bool InvalidateOnDestroy = false;
  void BeforeDestruction() override {
    if (InvalidateOnDestroy) Invalidate();
    inherited::BeforeDestruction();
  }

 protected:
  explicit TBlock(TComponent* AOwner) : TGraphicControl(AOwner) {}
  void Paint() override {
    ++Paints;
    TCanvas* C = GetCanvas();
    LastClip = C->GetClipRect();
    C->GetBrush()->SetColor(GetColor());
    C->FillRect(GetClientRect());
  }
};
PX_IMPLEMENT_CLASS(TBlock)

TPanel* FlatPanel(TWinControl* Parent, TRect R, TColor Color) {
  TPanel* P = TPanel::Create(Parent);
  P->SetParent(Parent);
  P->SetBoundsRect(R);
  P->SetBevelOuter(TBevelCut::bvNone);
  P->SetColor(Color);
  return P;
}

TBlock* Block(TWinControl* Parent, TRect R, TColor Color) {
  TBlock* B = TBlock::Create(Parent);
  B->SetParent(Parent);
  B->SetBoundsRect(R);
  B->SetColor(Color);
  return B;
}

TEST(FormsPaint, InvalidationIsCoalescedAndSafeBeforeTheFirstPaintAndWhileDestroying) {
  THeadlessHost Host(100, 80);
  TCustomForm* F = Host.Form();
  TBlock* A = Block(F, Rect(10, 10, 30, 30), clRed);
  TBlock* B = Block(F, Rect(60, 40, 90, 70), clBlue);
  for (int I = 0; I < 1000; ++I) A->Invalidate();  // before any surface exists
  Host.ProcessPaints();
  EXPECT_EQ(A->Paints, 1);
  EXPECT_EQ(B->Paints, 1);
  EXPECT_FALSE(F->HasPendingPaint());
  Host.ProcessPaints();
  EXPECT_EQ(F->GetPaintCount(), 1) << "nothing invalid, no pass";
  // Many invalidations of two controls make one pass over the rectangle holding both.
  for (int I = 0; I < 100; ++I) {
    A->Invalidate();
    B->Invalidate();
  }
  EXPECT_EQ(F->GetInvalidRect(), Rect(10, 10, 90, 70));
  Host.ProcessPaints();
  EXPECT_EQ(A->Paints, 2);
  EXPECT_EQ(B->Paints, 2);
  // Only what is invalid is painted; the paint's clip is the invalid part.
  A->InvalidateOnDestroy = true;
  B->Invalidate();
  Host.ProcessPaints();
  EXPECT_EQ(A->Paints, 2);
  EXPECT_EQ(B->Paints, 3);
  A->Invalidate();
  F->InvalidateFormRect(Rect(0, 0, 15, 15));
  Host.ProcessPaints();
  EXPECT_EQ(A->LastClip, Rect(0, 0, 20, 20));
  // A control invalidating while it is freed, and a form freed with pending paints.
  delete A;
  B->InvalidateOnDestroy = true;
}

TEST(FormsPaint, ControlsPaintInZOrderEachClippedToItsParent) {
  THeadlessHost Host(100, 80);
  TCustomForm* F = Host.Form();
  F->SetColor(clWhite);
  TPanel* P = FlatPanel(F, Rect(10, 10, 60, 60), clYellow);
  Block(P, Rect(-5, -5, 20, 20), clRed);   // sticks out of the panel's top-left
  Block(P, Rect(10, 10, 30, 30), clLime);  // above the red one
  TPanel* Q = FlatPanel(P, Rect(15, 15, 80, 25), clBlue);  // windowed: above both graphic controls
  Host.ProcessPaints();
  struct TCase {
    Integer X, Y;
    TColor Want;
  };
  for (TCase C : {TCase{5, 5, clWhite},   // the red block is cut by the panel
                  TCase{12, 12, clRed},   // panel (2, 2): red
                  TCase{22, 22, clLime},  // panel (12, 12): green over red
                  TCase{27, 27, clBlue},  // panel (17, 17): the windowed child on top
                  TCase{59, 27, clBlue},  // Q's right part, still inside the panel
                  TCase{61, 27, clWhite}, // Q beyond the panel is cut
                  TCase{45, 45, clYellow}})
    EXPECT_EQ(Host.Pixel(C.X, C.Y), C.Want) << C.X << "," << C.Y;
  // Hiding the windowed child uncovers what lies beneath at the next paint.
  Q->SetVisible(false);
  Host.ProcessPaints();
  EXPECT_EQ(Host.Pixel(27, 27), clLime);
  EXPECT_EQ(Host.Pixel(50, 27), clYellow);
}

TEST(FormsPaint, APaintedPanelShowsItsColourAndBevels) {
  THeadlessHost Host(100, 80);
  TCustomForm* F = Host.Form();
  TPanel* P = TPanel::Create(F);
  P->SetParent(F);
  P->SetBounds(10, 10, 50, 30);
  P->SetColor(clRed);
  Host.ProcessPaints();
  const TColor Light = ColorToDrawRGB(clBtnHighlight), Dark = ColorToDrawRGB(clBtnShadow);
  struct TCase {
    const char* Where;
    Integer X, Y;
    TColor Want;
  };
  auto Check = [&](std::initializer_list<TCase> Cases) {
    for (const TCase& C : Cases) EXPECT_EQ(Host.Pixel(C.X, C.Y), C.Want) << C.Where;
  };
  // Raised outer bevel of width 1: light top and left, dark bottom and right.
  Check({{"top-left corner", 10, 10, Light},
         {"top edge", 30, 10, Light},
         {"left edge", 10, 25, Light},
         {"top-right corner", 59, 10, Dark},
         {"right edge", 59, 25, Dark},
         {"bottom edge", 30, 39, Dark},
         {"bottom-left corner", 10, 39, Dark},
         {"inside", 11, 11, clRed},
         {"centre", 35, 25, clRed},
         {"outside", 60, 25, ColorToDrawRGB(clBtnFace)}});
  // Lowered inner bevel inside a 2-pixel border in the panel's colour.
  P->SetBorderWidth(2);
  P->SetBevelInner(TBevelCut::bvLowered);
  Host.ProcessPaints();
  Check({{"border", 11, 11, clRed},
         {"border", 12, 12, clRed},
         {"inner top-left", 13, 13, Dark},
         {"inner bottom-right", 56, 36, Light},
         {"inside", 14, 14, clRed}});
  std::filesystem::path Dir = std::getenv("PX_TEST_OUTPUT") ? std::getenv("PX_TEST_OUTPUT") : ".";
  std::filesystem::create_directories(Dir);
  Host.SavePNG((Dir / "panel.png").string());
  EXPECT_TRUE(std::filesystem::exists(Dir / "panel.png"));
  EXPECT_THROW(Host.SavePNG("/nonexistent-dir/x.png"), EWriteError);
}

TEST(FormsPaint, DrawingOutsidePaintChangesTheSurfaceAtOnce) {
  THeadlessHost Host(100, 80);
  TCustomForm* F = Host.Form();
  TPanel* P = FlatPanel(F, Rect(20, 10, 80, 70), clWhite);
  TPaintBox* Box = TPaintBox::Create(F);
  Box->SetParent(P);
  Box->SetBounds(10, 10, 30, 30);
  Host.ProcessPaints();
  auto Crosshair = [](TCanvas* C, TPoint At) {
    C->GetPen()->SetMode(TPenMode::pmXor);
    C->GetPen()->SetColor(clWhite);
    C->MoveTo(0, At.Y);
    C->LineTo(1000, At.Y);
    C->MoveTo(At.X, 0);
    C->LineTo(At.X, 1000);
    C->GetPen()->SetMode(TPenMode::pmCopy);
  };
  // On the paint box, (0, 0) is its top-left and the lines stop at its edges.
  Crosshair(Box->GetCanvas(), TPoint(5, 5));
  EXPECT_FALSE(F->HasPendingPaint());
  EXPECT_EQ(Host.Pixel(35, 25), clWhite);  // box (5, 5), the crossing: both lines XOR it
  EXPECT_EQ(Host.Pixel(35, 30), clBlack);  // on the vertical line
  EXPECT_EQ(Host.Pixel(50, 25), clBlack);  // on the horizontal line
  EXPECT_EQ(Host.Pixel(61, 25), clWhite);  // beyond the box
  Crosshair(Box->GetCanvas(), TPoint(5, 5));
  EXPECT_EQ(Host.Pixel(35, 30), clWhite);
  EXPECT_EQ(Host.Pixel(50, 25), clWhite);
  // The canvas follows the control when it moves.
  Box->SetLeft(0);
  Host.ProcessPaints();
  Box->GetCanvas()->SetPixel(0, 0, clRed);
  EXPECT_EQ(Host.Pixel(20, 20), clRed);
  // A control off any form measures text but draws nowhere.
  TPaintBox* Loose = TPaintBox::Create(nullptr);
  EXPECT_GT(Loose->GetCanvas()->TextWidth("Wide"), 0);
  Loose->GetCanvas()->FillRect(Rect(0, 0, 10, 10));
  delete Loose;
}

TEST(FormsPaint, PaintBoxOnPaintAndPaintTo) {
  THeadlessHost Host(60, 40);
  TCustomForm* F = Host.Form();
  TPaintBox* Box = TPaintBox::Create(F);
  Box->SetParent(F);
  Box->SetBounds(10, 10, 20, 20);
  Box->OnPaint = [Box](TObject*) {
    Box->GetCanvas()->GetBrush()->SetColor(clNavy);
    Box->GetCanvas()->FillRect(Box->GetClientRect());
  };
  Host.ProcessPaints();
  EXPECT_EQ(Host.Pixel(15, 15), clNavy);
  // The same tree painted into a bitmap of our own.
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, 60, 40);
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  C->SetTarget(S);
  F->PaintTo(C.get(), 0, 0);
  EXPECT_EQ(C->GetPixel(15, 15), clNavy);
  EXPECT_EQ(C->GetPixel(5, 5), ColorToDrawRGB(clBtnFace));
  C->SetTarget(nullptr);
  cairo_surface_destroy(S);
}

TEST(FormsHost, HintWindowIsAnOverlay) {
  THeadlessHost Host(100, 60);
  Host.Form()->SetBounds(200, 100, 100, 60);
  THintWindow* H = THintWindow::Create(Host.Form());
  TRect R = H->CalcHintRect(200, "12.5, 3");
  EXPECT_GT(R.Width(), 6);
  EXPECT_GT(R.Height(), 2);
  H->ActivateHint(Bounds(210, 110, 40, 20), "12.5, 3");
  EXPECT_TRUE(H->IsActive());
  Host.ProcessPaints();
  EXPECT_EQ(Host.Pixel(20, 20), ColorToDrawRGB(clBtnFace)) << "the form's surface stays as it is";
  cairo_surface_t* Shot = Host.Snapshot();
  std::unique_ptr<TCanvas> C(TCanvas::Create());
  C->SetTarget(Shot);
  EXPECT_EQ(C->GetPixel(10, 10), clBlack) << "hint frame";
  EXPECT_EQ(C->GetPixel(48, 28), ColorToDrawRGB(clInfoBk));
  C->SetTarget(nullptr);
  cairo_surface_destroy(Shot);
  H->ReleaseHandle();
  EXPECT_TRUE(Screen()->GetHintWindows().empty());
  H->ActivateHint(Bounds(210, 110, 40, 20), "again");
  delete H;
  EXPECT_TRUE(Screen()->GetHintWindows().empty());
}

TEST(FormsHost, TimersFollowTheHostClock) {
  THeadlessHost Host(10, 10);
  TTimer* A = TTimer::Create(Host.Form());
  TTimer* B = TTimer::Create(Host.Form());
  A->SetInterval(100);
  B->SetInterval(250);
  std::vector<String> Fired;
  A->OnTimer = [&](TObject*) { Fired.push_back("A" + std::to_string(TimerClock() % 1000)); };
  B->OnTimer = [&](TObject*) { Fired.push_back("B" + std::to_string(TimerClock() % 1000)); };
  UInt64 Start = TimerClock();
  ASSERT_EQ(Start % 1000, 0u) << "tests here advance the clock in whole seconds";
  Host.AdvanceTime(99);
  EXPECT_TRUE(Fired.empty());
  Host.AdvanceTime(401);
  EXPECT_EQ(Fired, (std::vector<String>{"A100", "A200", "B250", "A300", "A400", "A500", "B500"}));
  // Stopping, an interval of 0, and a timer freed by its own handler.
  Fired.clear();
  A->SetEnabled(false);
  B->OnTimer = [&](TObject*) {
    Fired.push_back("B");
    delete B;
  };
  Host.AdvanceTime(500);
  EXPECT_EQ(Fired, (std::vector<String>{"B"}));
  A->SetEnabled(true);
  A->SetInterval(0);
  Host.AdvanceTime(1000);
  EXPECT_EQ(Fired.size(), 1u);
}

TEST(FormsHost, CursorsAndKeys) {
  THeadlessHost Host(100, 60);
  TCustomForm* F = Host.Form();
  TPanel* P = FlatPanel(F, Rect(0, 0, 50, 60), clWhite);
  P->SetCursor(crCross);
  Host.MouseMove(TPoint(10, 10));
  EXPECT_EQ(Host.CurrentCursor(), crCross);
  Screen()->SetCursor(crHandPoint);
  EXPECT_EQ(Host.CurrentCursor(), crHandPoint);
  Screen()->SetCursor(crDefault);
  Host.MouseMove(TPoint(70, 10));
  EXPECT_EQ(Host.CurrentCursor(), crDefault);
  // Keys go to the active control, the form when there is none.
  std::vector<String> Keys;
  P->OnKeyDown = [&](TObject*, Word& K, TShiftState) { Keys.push_back("P down " + std::to_string(K)); };
  P->OnKeyPress = [&](TObject*, char32_t& C) { Keys.push_back("P press " + std::to_string(int(C))); };
  F->OnKeyUp = [&](TObject*, Word& K, TShiftState) { Keys.push_back("F up " + std::to_string(K)); };
  Host.KeyPress(VK_SPACE, {}, U' ');
  P->SetFocus();
  Host.KeyPress(VK_SPACE, {}, U' ');
  EXPECT_EQ(Keys, (std::vector<String>{"F up 32", "P down 32", "P press 32"}));
  P->SetVisible(false);
  EXPECT_EQ(F->GetActiveControl(), nullptr);
  EXPECT_THROW(P->SetFocus(), EInvalidOperation);
}

TEST(FormsHost, FormFileHooksNestControls) {
  THeadlessHost Host(100, 60);
  TCustomForm* F = Host.Form();
  TPanel* P = TPanel::Create(F);
  TPaintBox* B = TPaintBox::Create(F);
  TTimer* T = TTimer::Create(F);
  // The reader creates components owned by the form, then gives them their parents.
  P->SetParentComponent(F);
  B->SetParentComponent(P);
  EXPECT_EQ(B->GetParent(), P);
  EXPECT_EQ(B->GetParentComponent(), P);
  EXPECT_TRUE(B->HasParent());
  EXPECT_FALSE(T->HasParent());
  std::vector<TComponent*> Top, InP;
  F->GetChildren([&](TComponent* C) { Top.push_back(C); }, F);
  P->GetChildren([&](TComponent* C) { InP.push_back(C); }, F);
  EXPECT_EQ(Top, (std::vector<TComponent*>{P, T}));
  EXPECT_EQ(InP, (std::vector<TComponent*>{B}));
  // Published with the framework's defaults.
  const TPropInfo* Bevel = TPanel::StaticClass()->FindProperty("BevelOuter");
  ASSERT_NE(Bevel, nullptr);
  EXPECT_TRUE(Bevel->IsDefault(P));
  EXPECT_TRUE(TPanel::StaticClass()->FindProperty("Color")->IsDefault(P));
  EXPECT_FALSE(TPanel::StaticClass()->FindProperty("Font")->IsStored(P)) << "parent font";
  P->GetFont()->SetSize(20);
  EXPECT_TRUE(TPanel::StaticClass()->FindProperty("Font")->IsStored(P));
}

}  // namespace
