/*
 * Renders a form's control tree into one cairo image surface and decides which control receives
 * each mouse or key input. Invalidations gather in FInvalid until ProcessPaints takes the
 * rectangle and hands it to PaintTree, which recurses through windowed children. The input
 * handlers hit-test with ControlAtFormPos and share the raw pointers FCapture, FMouseControl and
 * FActiveControl, so ControlRemoving must run before a control leaves the tree. Hint windows
 * register in a list on the process-wide screen object instead.
 */
#include "Platform/Vcl/Forms.h"

#include <algorithm>

#include "Platform/Rtl/Filer.h"

namespace px {

PX_IMPLEMENT_CLASS(TCustomForm)
PX_IMPLEMENT_CLASS(TForm)
PX_IMPLEMENT_CLASS(TScreen)
PX_IMPLEMENT_CLASS(THintWindow)

namespace {

bool IsDestroying(const TComponent* C) {
  return C->GetComponentState().Contains(TComponentStateItem::csDestroying);
}

}  // namespace

// ---- TCustomForm ----

TCustomForm::TCustomForm(TComponent* AOwner) : TWinControl(AOwner) {
  SetBounds(0, 0, 320, 240);
  SetParentFont(false);
  SetColor(clBtnFace);
  FControlStyle.Include(TControlStyleItem::csAcceptsControls);
}

TCustomForm::~TCustomForm() {
  if (FSurface) cairo_surface_destroy(FSurface);
}

void TCustomForm::BeforeDestruction() {
  // Comes first because InvalidateFormRect, ProcessPaints and ControlRemoving test the destroying
  // state and stay quiet during the rest of the teardown.
  Destroying();
  FCapture = nullptr;
  FMouseControl = nullptr;
  FActiveControl = nullptr;
  inherited::BeforeDestruction();
}

void TCustomForm::Publish(TPublisher<TCustomForm>& P) {
  using C = TCustomForm;
  auto ClientStored = [](TObject* O) { return static_cast<C*>(O)->IsClientSizeStored(); };
  P.Kept("AlphaBlend", &C::FAlphaBlend);
  P.Kept("AlphaBlendValue", &C::FAlphaBlendValue);
  P.Kept("AutoScroll", &C::FAutoScroll);
  P.Kept("AutoSize", &C::FAutoSize);
  P.Kept("BorderIcons", &C::FBorderIcons, &BorderIconInfo());
  P.Kept("BorderStyle", &C::FBorderStyle, &FormBorderStyleInfo());
  P.Kept("BorderWidth", &C::FBorderWidth);
  P.Str("Caption", &C::GetCaption, &C::SetCaption).Default("");
  P.Int("ClientHeight", &C::GetClientHeight, [](C* F, Integer V) { F->SetClientSize(F->GetClientWidth(), V); })
      .Stored(ClientStored);
  P.Int("ClientWidth", &C::GetClientWidth, [](C* F, Integer V) { F->SetClientSize(V, F->GetClientHeight()); })
      .Stored(ClientStored);
  // Always written, as a form's colour is in every form file.
  P.Color("Color", &C::GetColor, &C::SetColor);
  P.Kept("DefaultMonitor", &C::FDefaultMonitor, &DefaultMonitorInfo());
  P.Object("Font", &C::GetFont);
  P.Kept("FormStyle", &C::FFormStyle, &FormStyleInfo());
  P.Kept("HelpFile", &C::FHelpFile);
  P.Kept("KeyPreview", &C::FKeyPreview);
  P.Kept("OldCreateOrder", &C::FOldCreateOrder);
  P.Kept("Position", &C::FPosition, &PositionInfo());
  P.Kept("PrintScale", &C::FPrintScale, &PrintScaleInfo());
  P.Kept("Scaled", &C::FScaled);
  P.Kept("ScreenSnap", &C::FScreenSnap);
  P.Kept("SnapBuffer", &C::FSnapBuffer);
  P.Kept("WindowState", &C::FWindowState, &WindowStateInfo());
  P.Event("OnActivate", &C::OnActivate);
  P.Event("OnClose", &C::OnClose);
  P.Event("OnCloseQuery", &C::OnCloseQuery);
  P.Event("OnCreate", &C::OnCreate);
  P.Event("OnDeactivate", &C::OnDeactivate);
  P.Event("OnDestroy", &C::OnDestroy);
  P.Event("OnHide", &C::OnHide);
  P.Event("OnPaint", &C::OnPaint);
  P.Event("OnShow", &C::OnShow);
}

void TCustomForm::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  // The lambdas capture the member's address by value, so they do not depend on the loop
  // variables. Given is the has-data argument, which keeps an absent property from being written.
  for (auto [Name, Kept] : {std::pair{"PixelsPerInch", &FPixelsPerInch}, std::pair{"TextHeight", &FTextHeight}})
    Filer->DefineProperty(
        Name, [Kept](TReader* R) { Kept->Set(R->ReadInteger()); },
        [Kept](TWriter* W) { W->WriteInteger(Kept->Value); }, Kept->Given);
}

void TCustomForm::SetClientSize(Integer AWidth, Integer AHeight) {
  // Set even when the size stays the same, so a form whose file gives the default client size is
  // still written with ClientWidth and ClientHeight.
  FClientSizeGiven = true;
  SetClientWidth(AWidth);
  SetClientHeight(AHeight);
}

// Components that have a parent are skipped in the loop, as their parent reports them; otherwise a
// control owned by the form would be listed twice.
void TCustomForm::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  inherited::GetChildren(Proc, Root);
  // Then the owned components that are not controls (menus, timers ...).
  if (Root == this)
    for (TComponent* C : Components())
      if (!C->HasParent()) Proc(C);
}

// The form keeps ownership of the result, and the next call after a size change destroys it, so
// callers must not hold on to the pointer.
cairo_surface_t* TCustomForm::GetSurface() {
  Integer W = GetClientWidth(), H = GetClientHeight();
  if (FSurface && cairo_image_surface_get_width(FSurface) == W && cairo_image_surface_get_height(FSurface) == H)
    return FSurface;
  // The new surface is checked before the old one is released, so a failure leaves FSurface and
  // FInvalid as they were. Cairo reports failure through the status of an error object, not
  // through null.
  cairo_surface_t* S = cairo_image_surface_create(CAIRO_FORMAT_ARGB32, W, H);
  if (cairo_surface_status(S) != CAIRO_STATUS_SUCCESS) {
    cairo_surface_destroy(S);
    throw EOutOfResources("Cannot make a form surface of " + std::to_string(W) + " x " + std::to_string(H));
  }
  if (FSurface) cairo_surface_destroy(FSurface);
  FSurface = S;
  FInvalid = GetClientRect();
  return FSurface;
}

void TCustomForm::InvalidateFormRect(const TRect& R) {
  if (IsDestroying(this)) return;
  // Cutting comes before the union so that parts outside the client area cannot stretch the box.
  // Since only one box is kept, (0, 0, 10, 10) and (90, 90, 100, 100) make the whole of (0, 0,
  // 100, 100) invalid.
  FInvalid = UnionRect(FInvalid, IntersectRect(R, GetClientRect()));
}

void TCustomForm::ProcessPaints() {
  if (FPainting || IsDestroying(this)) return;
  // Must precede the test of FInvalid, because after a size change GetSurface marks the whole
  // client area invalid.
  cairo_surface_t* S = GetSurface();
  if (FInvalid.IsEmpty()) return;
  TRect R = FInvalid;
  // Emptied before painting, so that what a paint handler invalidates gathers in a new rectangle
  // instead of being wiped at the end.
  FInvalid = TRect();
  FPainting = true;
  // Runs on an exception too; otherwise FPainting would stay true and every later pass would
  // return at once.
  auto Done = Finally([&] {
    FPainting = false;
    cairo_surface_flush(S);
  });
  ++FPaintCount;
  PaintTree(this, S, TPoint(0, 0), R);
}

void TCustomForm::PaintTree(TWinControl* W, cairo_surface_t* Surface, TPoint Origin, const TRect& Clip) {
  TRect Mine = IntersectRect(Clip, Bounds(Origin.X, Origin.Y, W->GetWidth(), W->GetHeight()));
  // Ends the recursion for the whole subtree: children of a hidden or fully clipped control are
  // not painted, whatever their own visibility.
  if (Mine.IsEmpty() || !W->GetVisible()) return;
  TControlCanvas* Canvas = W->GetControlCanvas();
  std::unique_ptr<TControlCanvas> Scratch;
  if (!Canvas) {
    Scratch.reset(TControlCanvas::Create());
    Canvas = Scratch.get();
  }
  {
    // Mine is in surface coordinates, the canvas wants control coordinates. With Origin (50, 20),
    // a size of 100 x 30 and Clip (0, 0, 80, 100), Mine is (50, 20, 80, 50) and the canvas gets
    // (0, 0, 30, 30).
    Canvas->BeginPaint(Surface, Origin, OffsetRect(Mine, -Origin.X, -Origin.Y));
    // The enclosing block ends this paint session before a child starts its own on the same
    // surface.
    auto End = Finally([&] { Canvas->EndPaint(); });
    W->PaintWindow(Canvas);
  }
  // A copy of the child list: a Paint may change the tree.
  std::vector<TControl*> Children = W->FControls;
  for (TControl* C : Children) {
    if (C->IsWindowed() || !C->GetVisible() || !W->ContainsControl(C)) continue;
    TPoint O(Origin.X + C->GetLeft(), Origin.Y + C->GetTop());
    TRect Part = IntersectRect(Mine, Bounds(O.X, O.Y, C->GetWidth(), C->GetHeight()));
    if (Part.IsEmpty()) continue;
    TControlCanvas* CC = C->GetControlCanvas();
    if (CC) CC->BeginPaint(Surface, O, OffsetRect(Part, -O.X, -O.Y));
    auto End = Finally([&] {
      if (CC) CC->EndPaint();
    });
    C->PaintControl();
  }
  // A separate second pass, so a windowed child covers an overlapping graphic control even when
  // that one comes later in the list. Passing Mine rather than Clip keeps nested controls within
  // the bounds of every ancestor.
  for (TControl* C : Children)
    if (C->IsWindowed() && W->ContainsControl(C))
      PaintTree(static_cast<TWinControl*>(C), Surface, TPoint(Origin.X + C->GetLeft(), Origin.Y + C->GetTop()),
                Mine);
}

TControl* TCustomForm::ControlAtFormPos(TPoint P) {
  if (P.X < 0 || P.Y < 0 || P.X >= GetClientWidth() || P.Y >= GetClientHeight()) return nullptr;
  TWinControl* W = this;
  TPoint L = P;
  // Descends one level per turn. For P (60, 45) and a panel at (50, 40), L becomes (10, 5) and the
  // search goes on inside the panel. It stops at a graphic control, or at the windowed control in
  // which nothing more is hit.
  for (;;) {
    TControl* C = W->ControlAtPos(L);
    if (!C) return W;
    L = TPoint(L.X - C->GetLeft(), L.Y - C->GetTop());
    if (!C->IsWindowed()) return C;
    W = static_cast<TWinControl*>(C);
  }
}

void TCustomForm::TrackMouse(TPoint P) {
  TControl* N = ControlAtFormPos(P);
  if (N == FMouseControl) return;
  TControl* Old = FMouseControl;
  // Stored before the notifications, because a leave handler may change the tree or track the
  // mouse again. The test before CMMouseEnter then drops an enter that is out of date.
  FMouseControl = N;
  if (Old) Old->CMMouseLeave();
  if (N && FMouseControl == N) N->CMMouseEnter();
}

void TCustomForm::HandleMouseDown(TMouseButton Button, TShiftState Shift, TPoint P) {
  TrackMouse(P);
  TShiftStateItem B = ButtonShift(Button);
  FHeldButtons.Include(B);
  // A new press clears an old drop mark, so that its own release is delivered.
  FDroppedButtons.Exclude(B);
  TControl* T = FCapture ? FCapture : ControlAtFormPos(P);
  if (!T) return;
  if (!FCapture && T->GetControlStyle().Contains(TControlStyleItem::csCaptureMouse)) FCapture = T;
  if (auto* W = dynamic_cast<TWinControl*>(T))
    if (W != this && W->GetTabStop() && W->CanFocus()) SetActiveControl(W);
  // The focus change may have removed the target.
  if (T != FCapture && T != ControlAtFormPos(P)) return;
  T->DispatchMouseDown(Button, Shift, ToClient(T, P));
}

void TCustomForm::HandleMouseMove(TShiftState Shift, TPoint P) {
  // Enter and leave follow the pointer even during a capture, while the move itself goes to the
  // capture control.
  TrackMouse(P);
  TControl* T = FCapture ? FCapture : FMouseControl;
  if (!T) return;
  TPoint L = ToClient(T, P);
  T->MouseMove(Shift, L.X, L.Y);
}

void TCustomForm::HandleMouseUp(TMouseButton Button, TShiftState Shift, TPoint P) {
  TShiftStateItem B = ButtonShift(Button);
  FHeldButtons.Exclude(B);
  if (FDroppedButtons.Contains(B)) {
    // The capture was lost while this button was down: its release goes nowhere.
    FDroppedButtons.Exclude(B);
    TrackMouse(P);
    return;
  }
  TControl* T = FCapture ? FCapture : ControlAtFormPos(P);
  // Shift must hold the buttons still down after this release: letting go of the left one while
  // the right is held keeps the capture. T is chosen before this line, so the capture control
  // still gets the last release.
  if (ButtonsOf(Shift).Empty()) FCapture = nullptr;
  if (T) T->DispatchMouseUp(Button, Shift, ToClient(T, P));
  // Tracks again because the handler may have moved or hidden what lies under the pointer.
  TrackMouse(P);
}

void TCustomForm::HandleMouseLeave() {
  TControl* Old = FMouseControl;
  FMouseControl = nullptr;
  if (Old) Old->CMMouseLeave();
}

bool TCustomForm::HandleMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint P) {
  TControl* T = FCapture ? FCapture : ControlAtFormPos(P);
  TPoint S = ClientToScreen(P);
  for (TControl* C = T; C; C = C->GetParent())
    if (C->DoMouseWheel(Shift, WheelDelta, S)) return true;
  return false;
}

void TCustomForm::HandleKey(Word Key, TShiftState Shift, char32_t Char) {
  // Evaluated anew for each step: when KeyDown moves the focus, the character and the key up go to
  // the newly active control.
  auto Target = [this]() -> TWinControl* { return FActiveControl ? FActiveControl : this; };
  Target()->KeyDown(Key, Shift);
  if (Char != 0) Target()->KeyPress(Char);
  Target()->KeyUp(Key, Shift);
}

void TCustomForm::CancelCapture() {
  TControl* C = FCapture;
  if (!C) return;
  FCapture = nullptr;
  // With left and right both held, both are marked here, and HandleMouseUp swallows each release
  // in turn.
  FDroppedButtons = FHeldButtons;
  C->CMCancelMode();
}

void TCustomForm::SetActiveControl(TWinControl* Value) {
  if (Value == FActiveControl) return;
  if (Value && (Value->GetParentForm() != this || !Value->CanFocus()))
    throw EInvalidOperation("Cannot focus a disabled or invisible window");
  TWinControl* Old = FActiveControl;
  FActiveControl = Value;
  if (Old) Old->DoExit();
  // An exit handler may have moved the focus again; that nested call sent its own notifications,
  // so this enter is dropped.
  if (Value && FActiveControl == Value) Value->DoEnter();
}

TCursor TCustomForm::GetCurrentCursor() const {
  if (Screen()->GetCursor() != crDefault) return Screen()->GetCursor();
  for (TControl* C = FCapture ? FCapture : FMouseControl; C; C = C->GetParent())
    if (C->GetCursor() != crDefault) return C->GetCursor();
  return crDefault;
}

void TCustomForm::ControlRemoving(TControl* C) {
  auto* W = dynamic_cast<TWinControl*>(C);
  // Covers C and, when C is windowed, what it contains: removing a panel also forgets the active
  // control inside it.
  auto Inside = [&](TControl* X) { return X && (X == C || (W && W->ContainsControl(X))); };
  // No messages to controls that are going away with the tree.
  bool Quiet = IsDestroying(this) || IsDestroying(C);
  if (Inside(FCapture)) {
    TControl* X = FCapture;
    FCapture = nullptr;
    FDroppedButtons = FHeldButtons;
    if (!Quiet) X->CMCancelMode();
  }
  if (Inside(FMouseControl)) {
    TControl* X = FMouseControl;
    FMouseControl = nullptr;
    if (!Quiet) X->CMMouseLeave();
  }
  // The focus is dropped without DoExit; HandleKey then sends keys to the form itself.
  if (Inside(FActiveControl)) FActiveControl = nullptr;
}

// ---- TScreen ----

TScreen* Screen() {
  // Held by pointer and not deleted here, so no static destructor removes the hint list while hint
  // windows may still unregister.
  static TScreen* S = TScreen::Create(nullptr);
  return S;
}

// ---- THintWindow ----

THintWindow::THintWindow(TComponent* AOwner) : TCustomControl(AOwner) {
  SetVisible(false);
  SetColor(clInfoBk);
  SetParentFont(false);
  GetFont()->SetColor(clInfoText);
  FControlStyle.Include(TControlStyleItem::csOpaque);
}

void THintWindow::BeforeDestruction() {
  // The screen's list holds raw pointers, so the window must leave it before it is freed.
  ReleaseHandle();
  inherited::BeforeDestruction();
}

void THintWindow::ActivateHint(const TRect& Rect, const String& AHint) {
  SetCaption(AHint);
  SetBoundsRect(Rect);
  SetVisible(true);
  FActive = true;
  auto& L = Screen()->FHints;
  // Removing first keeps each window in the list once and moves it to the end: showing A, B and A
  // again gives B, A.
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
  L.push_back(this);
}

void THintWindow::ReleaseHandle() {
  FActive = false;
  SetVisible(false);
  auto& L = Screen()->FHints;
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

TRect THintWindow::CalcHintRect(Integer MaxWidth, const String& AHint) {
  TCanvas* C = GetCanvas();
  C->SetFont(GetFont());
  TRect R(0, 0, std::max(MaxWidth, 1), 0);
  C->DrawText(AHint, R, DT_CALCRECT | DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
  // Adds the margins Paint takes off again, 3 pixels at each side and 1 above and below. Text
  // measured at 120 x 26 gives 126 x 28, so the result can exceed MaxWidth. Change both places
  // together.
  R.Right += 6;
  R.Bottom += 2;
  return R;
}

void THintWindow::Paint() {
  TCanvas* C = GetCanvas();
  TRect R = GetClientRect();
  C->GetBrush()->SetColor(GetColor());
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  C->GetPen()->SetColor(clBlack);
  C->GetPen()->SetStyle(TPenStyle::psSolid);
  C->GetPen()->SetMode(TPenMode::pmCopy);
  C->Rectangle(R);
  C->SetFont(GetFont());
  C->GetBrush()->SetStyle(TBrushStyle::bsClear);
  TRect T(R.Left + 3, R.Top + 1, R.Right - 3, R.Bottom - 1);
  // Apart from DT_CALCRECT the flags must equal those in CalcHintRect, or the text could wrap
  // differently from how it was measured.
  C->DrawText(GetCaption(), T, DT_LEFT | DT_WORDBREAK | DT_NOPREFIX);
}

}  // namespace px
