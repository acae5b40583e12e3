// The control tree: mouse routing, hit-test fall-through, capture, enter/leave, cancel mode,
// font and colour inheritance, alignment, anchors and constraints.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Host.h"
#include "Platform/Vcl/Menus.h"

using namespace px;

namespace {

constexpr TShiftStateItem ssShift = TShiftStateItem::ssShift;
constexpr TShiftStateItem ssLeft = TShiftStateItem::ssLeft;
constexpr TShiftStateItem ssRight = TShiftStateItem::ssRight;

// A graphic control that records its messages as text and can answer "nowhere".
class TProbe : public TGraphicControl {
  PX_CLASS(TProbe, TGraphicControl)
 public:
  // Where the messages go, owned by the test. Nothing is recorded while it is null.
  std::vector<String>* Log = nullptr;
  bool Transparent = false;
  // Lets a test tell a control that was asked and declined from one that was never asked.
  Integer HitTests = 0;

  Integer CMHitTest(TPoint P) override {
    ++HitTests;
    return Transparent ? HTNOWHERE : inherited::CMHitTest(P);
  }
  void CMMouseEnter() override { Note("enter"); }
  void CMMouseLeave() override { Note("leave"); }
  void CMCancelMode() override {
    // The base class cancels first, so "cancel" in the log means that its part is already done.
    inherited::CMCancelMode();
    Note("cancel");
  }

 protected:
  explicit TProbe(TComponent* AOwner) : TGraphicControl(AOwner) {}
  void MouseDown(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    // The note comes before the inherited call, so this line precedes anything the base handler or
    // an event attached to it adds to the log.
    Note("down", X, Y);
    inherited::MouseDown(B, S, X, Y);
  }
  void MouseMove(TShiftState S, Integer X, Integer Y) override {
    Note("move", X, Y);
    inherited::MouseMove(S, X, Y);
  }
  // In the expected logs the click stands before this line, so the click is delivered ahead of
  // MouseUp and does not come out of the inherited call here.
  void MouseUp(TMouseButton B, TShiftState S, Integer X, Integer Y) override {
    Note("up", X, Y);
    inherited::MouseUp(B, S, X, Y);
  }
  // Does not call the inherited method, so a click on a probe ends here as a log line.
  void Click() override { Note("click"); }

 private:
  // Builds entries such as "A.enter" from the control's name. The overload with coordinates adds
  // them in the control's own system, as in "A.down 1,2".
  void Note(const String& What) {
    if (Log) Log->push_back(GetName() + "." + What);
  }
  void Note(const String& What, Integer X, Integer Y) {
    Note(What + " " + std::to_string(X) + "," + std::to_string(Y));
  }
};
PX_IMPLEMENT_CLASS(TProbe)

// A panel the mouse passes through.
class TGlass : public TPanel {
  PX_CLASS(TGlass, TPanel)
 public:
  // Declines every point, including those inside its bounds, so the search has to go on to
  // whatever lies behind the panel.
  Integer CMHitTest(TPoint) override { return HTNOWHERE; }

 protected:
  explicit TGlass(TComponent* AOwner) : TPanel(AOwner) {}
};
PX_IMPLEMENT_CLASS(TGlass)

using Log = std::vector<String>;

// form 200 x 100; panel P at (20, 10) 120 x 80; inner panel Q at (10, 10) 60 x 40 inside P;
// probe A at (5, 5) 20 x 20 inside Q.
struct TTree {
  // Must stay the first member: the controls below are created with its form as their owner, and
  // members are initialised in the order of declaration.
  THeadlessHost Host{200, 100};
  TPanel* P = TPanel::Create(Host.Form());
  TPanel* Q = TPanel::Create(Host.Form());
  TProbe* A = TProbe::Create(Host.Form());
  Log L;
  TTree() {
    P->SetParent(Host.Form());
    P->SetBounds(20, 10, 120, 80);
    Q->SetParent(P);
    Q->SetBounds(10, 10, 60, 40);
    A->SetName("A");
    A->SetParent(Q);
    A->SetBounds(5, 5, 20, 20);
    // Attached last, so messages caused by building the tree do not end up in the log.
    A->Log = &L;
  }
};

TEST(ControlsMouse, RoutedToTheDeepestChildInItsCoordinates) {
  TTree T;
  TControl* Got = nullptr;
  TPoint At;
  // The casts give the list a single element type, which a TPanel pointer next to a TControl
  // pointer would not.
  for (TControl* C : {static_cast<TControl*>(T.P), static_cast<TControl*>(T.Q)})
    C->OnMouseDown = [&](TObject* S, TMouseButton, TShiftState, Integer X, Integer Y) {
      Got = static_cast<TControl*>(S);
      At = TPoint(X, Y);
    };
  // A at form (20 + 10 + 5, 10 + 10 + 5) = (35, 25).
  T.Host.MouseDown(TMouseButton::mbLeft, TPoint(36, 27));
  T.Host.MouseUp(TMouseButton::mbLeft, TPoint(36, 27));
  // Neither panel's handler ran, so the press stopped at A and was not passed up to its parents.
  EXPECT_EQ(Got, nullptr);
  EXPECT_EQ(T.L, (Log{"A.enter", "A.down 1,2", "A.click", "A.up 1,2"}));
  // Beside A, inside Q: Q gets it in Q's coordinates.
  T.Host.MouseDown(TMouseButton::mbLeft, TPoint(60, 45));
  EXPECT_EQ(Got, T.Q);
  // Q starts at (20 + 10, 10 + 10) = (30, 20) on the form, so the point (60, 45) arrives as (30,
  // 25).
  EXPECT_EQ(At, TPoint(30, 25));
  // Outside the form there is no control at all, while a bare spot on it yields the form itself.
  EXPECT_EQ(T.Host.Form()->ControlAtFormPos(TPoint(500, 5)), nullptr);
  EXPECT_EQ(T.Host.Form()->ControlAtFormPos(TPoint(5, 5)), T.Host.Form());
}

TEST(ControlsMouse, HiddenDisabledAndNowhereChildrenLetTheMouseFallThrough) {
  TTree T;
  // B lies on top of A, covering it.
  TProbe* B = TProbe::Create(T.Host.Form());
  B->SetName("B");
  B->SetParent(T.Q);
  // Within Q the test point is (6, 7), which lies in both B and A. B was added later and so is
  // found first.
  B->SetBounds(0, 0, 40, 40);
  B->Log = &T.L;
  TCustomForm* F = T.Host.Form();
  TPoint OverA(36, 27);
  EXPECT_EQ(F->ControlAtFormPos(OverA), B);
  B->Transparent = true;
  EXPECT_EQ(F->ControlAtFormPos(OverA), T.A);  // to the sibling below
  EXPECT_GT(B->HitTests, 0);
  T.A->Transparent = true;
  EXPECT_EQ(F->ControlAtFormPos(OverA), T.Q);  // to the parent
  T.A->Transparent = false;
  // B is still transparent, so with A disabled, and later hidden, nothing in Q accepts the point
  // and Q itself is the answer.
  T.A->SetEnabled(false);
  EXPECT_EQ(F->ControlAtFormPos(OverA), T.Q);
  T.A->SetEnabled(true);
  T.A->SetVisible(false);
  EXPECT_EQ(F->ControlAtFormPos(OverA), T.Q);
  // A windowed child answering nowhere passes the mouse to what lies beneath.
  TPanel* G = TGlass::Create(F);
  G->SetParent(F);
  G->SetBounds(0, 0, 200, 100);
  // The glass panel covers the whole form and lies in front, yet Q is found beneath it.
  EXPECT_EQ(F->ControlAtFormPos(TPoint(60, 45)), T.Q);
  delete G;
}

TEST(ControlsMouse, CaptureKeepsTheDragAcrossTheEdgeAndReleasesAfterTheLastButton) {
  TTree T;
  std::vector<TShiftState> Shifts;
  // The shift state of each release is kept, because the text log holds only the coordinates.
  T.A->OnMouseUp = [&](TObject*, TMouseButton, TShiftState S, Integer, Integer) { Shifts.push_back(S); };
  T.Host.MouseDown(TMouseButton::mbLeft, TPoint(40, 30), {ssShift});
  EXPECT_TRUE(T.A->GetMouseCapture());
  T.Host.MouseMove(TPoint(150, 95));   // over the form, outside A
  // During capture the points are still converted to A's system, whose origin is at (35, 25). They
  // may turn negative or exceed its size: (-30, 300) becomes (-65, 275).
  T.Host.MouseMove(TPoint(-30, 300));  // outside the form
  // This press is outside the form but still goes to A, because the capture from the left button
  // is in force. It also keeps the capture alive when the left button is released.
  T.Host.MouseDown(TMouseButton::mbRight, TPoint(-30, 300));
  T.Host.MouseUp(TMouseButton::mbLeft, TPoint(-30, 300), {ssShift});
  EXPECT_TRUE(T.A->GetMouseCapture()) << "the right button is still held";
  T.Host.MouseUp(TMouseButton::mbRight, TPoint(150, 95));
  EXPECT_FALSE(T.A->GetMouseCapture());
  EXPECT_EQ(T.L, (Log{"A.enter", "A.down 5,5", "A.leave", "A.move 115,70", "A.move -65,275", "A.down -65,275",
                      "A.up -65,275", "A.up 115,70"}))
      << "no click: the left button was released outside";
  // The released button is absent, the held one present, the keys kept.
  ASSERT_EQ(Shifts.size(), 2u);
  // The caller passed only ssShift with the left release, so ssRight was added from the buttons
  // still held down.
  EXPECT_TRUE(Shifts[0] == (TShiftState{ssShift, ssRight}));
  EXPECT_TRUE(Shifts[1] == TShiftState{});
}

TEST(ControlsMouse, EnterAndLeaveFollowThePointer) {
  TTree T;
  Log Events;
  for (TControl* C : {static_cast<TControl*>(T.P), static_cast<TControl*>(T.Q)}) {
    // C is captured by value because the loop variable is gone by the time the event fires. The
    // rest is captured by reference.
    C->OnMouseEnter = [&, C](TObject*) { Events.push_back((C == T.P ? "P" : "Q") + String(".enter")); };
    C->OnMouseLeave = [&, C](TObject*) { Events.push_back((C == T.P ? "P" : "Q") + String(".leave")); };
  }
  // The probe writes into the same list as the panels, so the order across all three controls can
  // be checked.
  T.A->Log = &Events;
  T.Host.MouseMove(TPoint(5, 5));    // the form
  T.Host.MouseMove(TPoint(25, 15));  // P
  T.Host.MouseMove(TPoint(26, 16));  // P again: nothing
  T.Host.MouseMove(TPoint(36, 27));  // A (through Q)
  T.Host.MouseMove(TPoint(60, 45));  // Q
  T.Host.MouseLeave();
  // Only the deepest control under the pointer is entered. Going from P to A leaves P without
  // touching Q, and Q gets its own enter once the pointer moves off A.
  EXPECT_EQ(Events, (Log{"P.enter", "P.leave", "A.enter", "A.move 1,2", "A.leave", "Q.enter", "Q.leave"}));
  EXPECT_EQ(T.Host.Form()->GetMouseControl(), nullptr);
}

TEST(ControlsMouse, ALostCaptureCancelsTheDragWithoutAStrayMouseUp) {
  struct TCase {
    const char* Name;
    // A plain function pointer is enough since the lambdas capture nothing. Each gets the tree it
    // has to disturb.
    void (*Lose)(TTree&);
  };
  const TCase Cases[] = {
      {"taken by another window", [](TTree& T) { T.Host.CancelCapture(); }},
      {"control hidden", [](TTree& T) { T.A->SetVisible(false); }},
      {"parent disabled", [](TTree& T) { T.Q->SetEnabled(false); }},
      {"moved to another parent", [](TTree& T) { T.A->SetParent(T.P); }},
  };
  for (const TCase& C : Cases) {
    // A fresh tree for each case keeps the log indexes fixed: enter is at 0, down at 1 and cancel
    // at 2.
    TTree T;
    T.Host.MouseDown(TMouseButton::mbLeft, TPoint(36, 27));
    C.Lose(T);
    EXPECT_FALSE(T.A->GetMouseCapture()) << C.Name;
    T.Host.MouseMove(TPoint(37, 28));
    T.Host.MouseUp(TMouseButton::mbLeft, TPoint(37, 28));
    ASSERT_GE(T.L.size(), 3u) << C.Name;
    EXPECT_EQ(T.L[2], "A.cancel") << C.Name;
    for (const String& E : T.L) {
      // rfind with position 0 matches only at the start of the text, so the result is 0 exactly
      // when the entry begins with "A.up", whatever its coordinates.
      EXPECT_NE(E.rfind("A.up", 0), 0u) << C.Name << ": " << E;
      EXPECT_NE(E, "A.click") << C.Name;
    }
    // The next press starts afresh.
    T.A->SetParent(T.Q);
    // Together with its neighbours this undoes whichever change the case made, so the same point
    // leads to A again and the press must produce a complete click.
    T.A->SetVisible(true);
    T.Q->SetEnabled(true);
    T.Host.MouseDown(TMouseButton::mbLeft, TPoint(36, 27));
    T.Host.MouseUp(TMouseButton::mbLeft, TPoint(36, 27));
    EXPECT_EQ(T.L.back(), "A.up 1,2") << C.Name;
  }
}

TEST(ControlsMouse, FreeingTheCapturedControlMidDragIsSafe) {
  TTree T;
  T.Host.MouseDown(TMouseButton::mbLeft, TPoint(36, 27));
  delete T.A;
  // The form has to drop its capture reference when the control dies, or the move and release
  // below would be sent to a freed object.
  EXPECT_EQ(T.Host.Form()->GetCaptureControl(), nullptr);
  T.Host.MouseMove(TPoint(40, 30));
  T.Host.MouseUp(TMouseButton::mbLeft, TPoint(40, 30));
  // Freeing a parent frees its children, whoever owns them.
  TProbe* Orphan = TProbe::Create(nullptr);
  // Without an owner the probe depends on its parent alone for being freed, so the test never
  // deletes it.
  Orphan->SetParent(T.Q);
  Orphan->SetBounds(5, 5, 20, 20);
  T.Host.MouseDown(TMouseButton::mbLeft, TPoint(36, 27));
  EXPECT_EQ(T.Host.Form()->GetCaptureControl(), Orphan);
  // This frees Q and the probe inside it as well. From here on T.P, T.Q and T.A all point to freed
  // controls and must not be used.
  delete T.P;
  EXPECT_EQ(T.Host.Form()->GetCaptureControl(), nullptr);
  EXPECT_EQ(T.Host.Form()->GetControlCount(), 0);
  T.Host.MouseUp(TMouseButton::mbLeft, TPoint(36, 27));
}

TEST(ControlsMouse, DoubleClickWheelAndPopupMenu) {
  TTree T;
  Log E;
  T.Q->OnDblClick = [&](TObject*) { E.push_back("dbl"); };
  T.Q->OnClick = [&](TObject*) { E.push_back("click"); };
  T.Host.DblClick(TPoint(60, 45));
  // The first press and release give a click, the second press the double click, and the second
  // release another click.
  EXPECT_EQ(E, (Log{"click", "dbl", "click"}));
  // The wheel goes up the parents until one handles it.
  TPoint Where;
  // The pointer is over A. Neither A nor Q handles the wheel, so it reaches P, which accepts only
  // negative turns. The opposite turn finds no taker and is reported as unhandled.
  T.P->OnMouseWheel = [&](TObject*, TShiftState, Integer D, TPoint MousePos, bool& Handled) {
    Handled = D < 0;
    Where = MousePos;
  };
  T.Host.Form()->SetLeft(1000);
  EXPECT_TRUE(T.Host.MouseWheel(-120, TPoint(36, 27)));
  // Handlers receive the position in screen coordinates: form point 36 plus the form's left edge
  // at 1000.
  EXPECT_EQ(Where, TPoint(1036, 27));
  EXPECT_FALSE(T.Host.MouseWheel(120, TPoint(36, 27)));
  // A right click opens the nearest popup menu at the screen point.
  TPopupMenu* M = TPopupMenu::Create(T.Host.Form());
  int Popups = 0;
  M->OnPopup = [&](TObject*) { ++Popups; };
  T.P->SetPopupMenu(M);
  // A and Q have no menu of their own, so the search climbs to P.
  T.Host.Click(TPoint(36, 27), {}, TMouseButton::mbRight);
  EXPECT_EQ(Popups, 1);
  EXPECT_EQ(M->GetPopupPoint(), TPoint(1036, 27));
  delete M;
  // Freeing the menu must clear P's reference to it, or the right click that follows would reach a
  // freed object.
  EXPECT_EQ(T.P->GetPopupMenu(), nullptr);
  T.Host.Click(TPoint(36, 27), {}, TMouseButton::mbRight);
}

TEST(ControlsTree, ScreenAndClientCoordinates) {
  TTree T;
  T.Host.Form()->SetBounds(300, 200, 200, 100);
  // The form's corner (300, 200), A's origin on the form (35, 25) and the point (1, 2) add up to
  // (336, 227).
  EXPECT_EQ(T.A->ClientToScreen(TPoint(1, 2)), TPoint(336, 227));
  EXPECT_EQ(T.A->ScreenToClient(TPoint(336, 227)), TPoint(1, 2));
  EXPECT_EQ(T.Host.ToForm(TPoint(336, 227)), TPoint(36, 27));
  T.Host.MouseDownAtScreen(TMouseButton::mbLeft, TPoint(336, 227));
  EXPECT_EQ(T.L.back(), "A.down 1,2");
  // A control may not go into its own descendant or into itself, since the parent chain would then
  // form a loop.
  EXPECT_THROW(T.P->SetParent(T.Q), EInvalidOperation);
  EXPECT_THROW(T.Q->SetParent(T.Q), EInvalidOperation);
}

TEST(ControlsTree, ParentFontAndColourPropagate) {
  TTree T;
  TCustomForm* F = T.Host.Form();
  // The change travels from the form through P and Q to A, and they keep following: taking over
  // the parent's font does not count as setting one of their own.
  F->GetFont()->SetSize(14);
  EXPECT_EQ(T.Q->GetFont()->GetSize(), 14);
  EXPECT_EQ(T.A->GetFont()->GetSize(), 14);
  EXPECT_TRUE(T.A->GetParentFont());
  // A font of its own stops the control (not its children) following.
  T.Q->GetFont()->SetName("Liberation Serif");
  EXPECT_FALSE(T.Q->GetParentFont());
  EXPECT_EQ(T.A->GetFont()->GetName(), "Liberation Serif");
  // P still follows the form, but Q broke away with its own font and stays at 14, the size it had
  // at that moment.
  F->GetFont()->SetSize(20);
  EXPECT_EQ(T.P->GetFont()->GetSize(), 20);
  EXPECT_EQ(T.Q->GetFont()->GetSize(), 14);
  // Following again takes over the parent's current font at once, and A receives it through Q.
  T.Q->SetParentFont(true);
  EXPECT_EQ(T.Q->GetFont()->GetSize(), 20);
  EXPECT_EQ(T.A->GetFont()->GetName(), F->GetFont()->GetName());
  // A new child takes its parent's font when it is placed.
  TProbe* N = TProbe::Create(F);
  N->SetParent(T.P);
  EXPECT_EQ(N->GetFont()->GetSize(), 20);
  // Colours: panels have their own; a graphic control follows its parent's.
  EXPECT_FALSE(T.P->GetParentColor());
  EXPECT_EQ(T.A->GetColor(), T.Q->GetColor());
  T.Q->SetColor(clRed);
  EXPECT_EQ(T.A->GetColor(), clRed);
  // A colour of its own detaches A, so Q's next change passes it by until SetParentColor joins it
  // again.
  T.A->SetColor(clLime);
  T.Q->SetColor(clBlue);
  EXPECT_EQ(T.A->GetColor(), clLime);
  T.A->SetParentColor(true);
  EXPECT_EQ(T.A->GetColor(), clBlue);
}

TEST(ControlsLayout, AlignPlacesChildrenSideBySide) {
  THeadlessHost Host(200, 100);
  TCustomForm* F = Host.Form();
  // The rectangle is set before the alignment, because the size across the docked edge is taken
  // from it: the height for top and bottom, the width for left and right. The other dimension is
  // replaced.
  auto Make = [&](TAlign A, TRect R) {
    TPanel* C = TPanel::Create(F);
    C->SetBoundsRect(R);
    C->SetParent(F);
    C->SetAlign(A);
    return C;
  };
  TPanel* Top1 = Make(TAlign::alTop, Bounds(0, 0, 10, 10));
  TPanel* Top2 = Make(TAlign::alTop, Bounds(0, 50, 10, 20));
  TPanel* Bottom = Make(TAlign::alBottom, Bounds(0, 0, 10, 15));
  TPanel* Left = Make(TAlign::alLeft, Bounds(0, 0, 30, 10));
  TPanel* Right = Make(TAlign::alRight, Bounds(0, 0, 40, 10));
  TPanel* Client = Make(TAlign::alClient, Bounds(0, 0, 1, 1));
  struct TRow {
    TPanel* C;
    TRect Want;
  };
  auto Check = [](const std::vector<TRow>& Rows) {
    for (const TRow& R : Rows) EXPECT_EQ(R.C->GetBoundsRect(), R.Want) << R.C->GetBoundsRect().Left;
  };
  // Top and bottom panels take their strips over the full width first. That leaves rows 30 to 85
  // for left and right, and the client panel gets the remaining columns 30 to 160.
  Check({{Top1, Rect(0, 0, 200, 10)},
         {Top2, Rect(0, 10, 200, 30)},
         {Bottom, Rect(0, 85, 200, 100)},
         {Left, Rect(0, 30, 30, 85)},
         {Right, Rect(160, 30, 200, 85)},
         {Client, Rect(30, 30, 160, 85)}});
  // Resizing the parent, hiding a control and changing an aligned size align again.
  F->SetBounds(0, 0, 300, 200);
  Top1->SetVisible(false);
  Top2->SetHeight(30);
  // Hiding Top1 gives back its 10 rows, so Top2 moves up to 0. The side panels keep their widths,
  // and the client panel takes up the growth of the form.
  Check({{Top2, Rect(0, 0, 300, 30)},
         {Bottom, Rect(0, 185, 300, 200)},
         {Left, Rect(0, 30, 30, 185)},
         {Right, Rect(260, 30, 300, 185)},
         {Client, Rect(30, 30, 260, 185)}});
  // Constraints limit what alignment gives.
  Client->GetConstraints()->SetMaxWidth(100);
  // The free space is 230 wide, but the limit of 100 wins. The panel keeps its left edge at 30,
  // and the rest stays empty.
  EXPECT_EQ(Client->GetBoundsRect(), Rect(30, 30, 130, 185));
  // A panel aligns its children inside its bevels and border.
  Right->SetBorderWidth(3);
  TPanel* Inner = TPanel::Create(F);
  Inner->SetParent(Right);
  Inner->SetAlign(TAlign::alClient);
  // Right is 40 by 155. The border of 3 and one pixel of bevel take 4 from each side, which leaves
  // 4 to 36 and 4 to 151.
  EXPECT_EQ(Inner->GetBoundsRect(), Rect(4, 4, 36, 151));
}

TEST(ControlsLayout, ConstraintsAndAnchors) {
  THeadlessHost Host(200, 100);
  TCustomForm* F = Host.Form();
  TPanel* C = TPanel::Create(F);
  C->SetParent(F);
  TSizeConstraints* K = C->GetConstraints();
  K->SetMinWidth(20);
  K->SetMaxWidth(50);
  K->SetMinHeight(5);
  struct TCase {
    Integer W, H, WantW, WantH;
  };
  // The sizes fall below the minimum, within the limits, and above the maximum. A negative height
  // is raised to the minimum of 5.
  for (TCase Case : {TCase{10, 1, 20, 5}, TCase{30, 30, 30, 30}, TCase{80, -7, 50, 5}}) {
    C->SetBounds(0, 0, Case.W, Case.H);
    EXPECT_EQ(C->GetWidth(), Case.WantW);
    EXPECT_EQ(C->GetHeight(), Case.WantH);
  }
  EXPECT_THROW(K->SetMaxHeight(-1), EArgumentOutOfRangeException);
  K->SetMaxWidth(10);  // below the minimum: the minimum follows, and the control shrinks
  EXPECT_EQ(K->GetMinWidth(), 10);
  EXPECT_EQ(C->GetWidth(), 10);
  // Anchors keep the distances to the anchored edges.
  TPanel* R = TPanel::Create(F);
  R->SetParent(F);
  R->SetBounds(150, 60, 40, 30);  // 10 from the right, 10 from the bottom
  // Without left and top the panel keeps its size and moves with the far edges: the form grows by
  // 100 and 50, so (150, 60) becomes (250, 110).
  R->SetAnchors({TAnchorKind::akRight, TAnchorKind::akBottom});
  TPanel* S = TPanel::Create(F);
  S->SetParent(F);
  S->SetBounds(10, 10, 180, 20);
  // Anchored on both sides, the panel stretches instead: 10 pixels stay free at each end, and the
  // width grows from 180 to 280.
  S->SetAnchors({TAnchorKind::akLeft, TAnchorKind::akTop, TAnchorKind::akRight});
  F->SetBounds(0, 0, 300, 150);
  EXPECT_EQ(R->GetBoundsRect(), Rect(250, 110, 290, 140));
  EXPECT_EQ(S->GetBoundsRect(), Rect(10, 10, 290, 30));
  // Resize reports the new size once per change.
  int Resizes = 0;
  S->OnResize = [&](TObject*) { ++Resizes; };
  // The form gets 10 wider, so S is stretched and reports once. The handler was attached after the
  // earlier change, which is therefore not counted.
  F->SetBounds(0, 0, 310, 150);
  F->SetBounds(5, 5, 310, 150);  // moving only
  EXPECT_EQ(Resizes, 1);
}

}  // namespace
