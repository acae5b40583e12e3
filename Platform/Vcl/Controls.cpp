/*
 * Keeps the tree of controls and everything that follows from it: bounds, layout, inherited
 * colours and fonts, mouse clicks, focus and drawing. Parent and child are linked twice, by
 * FControls in the parent and FParent in the child, and the two must change together. Changes of
 * bounds run through SetBounds, which clamps them, invalidates the old and the new place and asks
 * for layout; layout places the children through SetBounds again, and the parent's FAligning flag
 * stops that from looping. Invalidation, capture, focus and canvases all find their form by
 * walking FParent to the root, so steps that need the form must run before the link is cut.
 */
#include "Platform/Vcl/Controls.h"

#include <algorithm>

#include "Platform/Rtl/Filer.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/Menus.h"

namespace px {

PX_IMPLEMENT_CLASS(TSizeConstraints)
PX_IMPLEMENT_CLASS(TControl)
PX_IMPLEMENT_CLASS(TWinControl)
PX_IMPLEMENT_CLASS(TControlCanvas)
PX_IMPLEMENT_CLASS(TGraphicControl)
PX_IMPLEMENT_CLASS(TCustomControl)

namespace {

// Right and bottom edges are outside: a control at Left 10 with width 5 takes X from 10 to 14, and
// 15 belongs to its neighbour. An empty rectangle contains no point.
bool PtIn(const TRect& R, TPoint P) { return P.X >= R.Left && P.X < R.Right && P.Y >= R.Top && P.Y < R.Bottom; }

bool IsDestroying(const TComponent* C) {
  return C->GetComponentState().Contains(TComponentStateItem::csDestroying);
}
bool IsLoading(const TComponent* C) { return C->GetComponentState().Contains(TComponentStateItem::csLoading); }

}  // namespace

TShiftStateItem ButtonShift(TMouseButton Button) {
  switch (Button) {
    case TMouseButton::mbRight: return TShiftStateItem::ssRight;
    case TMouseButton::mbMiddle: return TShiftStateItem::ssMiddle;
    default: return TShiftStateItem::ssLeft;
  }
}

// The product is a set intersection, so Shift, Alt, Ctrl and the double-click mark drop out.
TShiftState ButtonsOf(TShiftState Shift) {
  return Shift * TShiftState{TShiftStateItem::ssLeft, TShiftStateItem::ssRight, TShiftStateItem::ssMiddle};
}

// Built on the first call and shared after that. crSize has the same value as crSizeAll, so that
// value is listed under one name only.
const TIdentMap& CursorIdentMap() {
  static const TIdentMap Map = {
      {crDefault, "crDefault"}, {crNone, "crNone"}, {crArrow, "crArrow"}, {crCross, "crCross"},
      {crIBeam, "crIBeam"}, {crSizeNESW, "crSizeNESW"}, {crSizeNS, "crSizeNS"}, {crSizeNWSE, "crSizeNWSE"},
      {crSizeWE, "crSizeWE"}, {crUpArrow, "crUpArrow"}, {crHourGlass, "crHourGlass"}, {crDrag, "crDrag"},
      {crNoDrop, "crNoDrop"}, {crHSplit, "crHSplit"}, {crVSplit, "crVSplit"}, {crMultiDrag, "crMultiDrag"},
      {crSQLWait, "crSQLWait"}, {crNo, "crNo"}, {crAppStart, "crAppStart"}, {crHelp, "crHelp"},
      {crHandPoint, "crHandPoint"}, {crSizeAll, "crSizeAll"},
  };
  return Map;
}

namespace {

// A kept Integer as a defined property: read and written back when it was given.
void DefineKeptInteger(TFiler* Filer, const char* Name, TKept<Integer>& K) {
  // Both lambdas hold K by reference, so K has to be a field that outlives the filer's use of it.
  // K.Given decides whether the property is written at all.
  Filer->DefineProperty(
      Name, [&K](TReader* R) { K.Set(R->ReadInteger()); }, [&K](TWriter* W) { W->WriteInteger(K.Value); }, K.Given);
}

}  // namespace

// ---- TSizeConstraints ----

static Integer CheckConstraint(Integer Value) {
  // Throws before the setter has stored anything, so a rejected value leaves the limits as they
  // were and OnChange silent. Zero passes.
  if (Value < 0) throw EArgumentOutOfRangeException("A size constraint cannot be negative");
  return Value;
}

void TSizeConstraints::SetMinWidth(Integer Value) {
  if (CheckConstraint(Value) == FMinWidth) return;
  FMinWidth = Value;
  // With a maximum of 100, a new minimum of 150 makes both 150. The test for a maximum above zero
  // keeps "no limit" from turning into a real limit.
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMaxWidth = FMinWidth;
  Change();
}

void TSizeConstraints::SetMinHeight(Integer Value) {
  if (CheckConstraint(Value) == FMinHeight) return;
  FMinHeight = Value;
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMaxHeight = FMinHeight;
  Change();
}

void TSizeConstraints::SetMaxWidth(Integer Value) {
  if (CheckConstraint(Value) == FMaxWidth) return;
  FMaxWidth = Value;
  // Setting the maximum to 0 lifts the limit and leaves the minimum alone; 40 with a minimum of 60
  // brings both to 40.
  if (FMaxWidth > 0 && FMinWidth > FMaxWidth) FMinWidth = FMaxWidth;
  Change();
}

void TSizeConstraints::SetMaxHeight(Integer Value) {
  if (CheckConstraint(Value) == FMaxHeight) return;
  FMaxHeight = Value;
  if (FMaxHeight > 0 && FMinHeight > FMaxHeight) FMinHeight = FMaxHeight;
  Change();
}

// With limits 50 and 200, 300 gives 200 and 20 gives 50. Without limits a negative width such as
// -5 becomes 0, so callers need not check for negative sizes.
Integer TSizeConstraints::ConstrainWidth(Integer W) const {
  if (FMaxWidth > 0 && W > FMaxWidth) W = FMaxWidth;
  if (W < FMinWidth) W = FMinWidth;
  return std::max(W, 0);
}

Integer TSizeConstraints::ConstrainHeight(Integer H) const {
  if (FMaxHeight > 0 && H > FMaxHeight) H = FMaxHeight;
  if (H < FMinHeight) H = FMinHeight;
  return std::max(H, 0);
}

void TSizeConstraints::Assign(TPersistent* Source) {
  auto* S = dynamic_cast<TSizeConstraints*>(Source);
  // The cast also yields null for a null Source, so that case goes to the inherited Assign too.
  if (!S) return inherited::Assign(Source);
  // The fields are copied directly because the source's pairs already agree with each other. Going
  // through the setters could report OnChange up to four times, with half-copied limits in
  // between.
  FMinWidth = S->FMinWidth;
  FMinHeight = S->FMinHeight;
  FMaxWidth = S->FMaxWidth;
  FMaxHeight = S->FMaxHeight;
  Change();
}

void TSizeConstraints::Change() {
  if (OnChange) OnChange(this);
}

void TSizeConstraints::Publish(TPublisher<TSizeConstraints>& P) {
  using C = TSizeConstraints;
  P.Int("MaxHeight", &C::GetMaxHeight, &C::SetMaxHeight).Default(0);
  P.Int("MaxWidth", &C::GetMaxWidth, &C::SetMaxWidth).Default(0);
  P.Int("MinHeight", &C::GetMinHeight, &C::SetMinHeight).Default(0);
  P.Int("MinWidth", &C::GetMinWidth, &C::SetMinWidth).Default(0);
}

// ---- TControl ----

TControl::TControl(TComponent* AOwner) : TComponent(AOwner) {
  FFont.reset(TFont::Create());
  // Both handlers hold a raw this, which works because the control owns the font and the
  // constraints. A change the font reports itself therefore counts the same as one made through
  // SetFont.
  FFont->OnChange = [this](TObject* S) { FontChanged(S); };
  FConstraints.reset(TSizeConstraints::Create());
  FConstraints->OnChange = [this](TObject* S) { ConstraintsChanged(S); };
}

TControl::~TControl() = default;

// The order matters. Destroying sets the state that makes later Invalidate calls return early, the
// form is told while the parent chain still leads to it, and only then does RemoveControl clear
// FParent.
void TControl::BeforeDestruction() {
  Destroying();
  if (TCustomForm* Form = GetParentForm()) Form->ControlRemoving(this);
  if (FParent) FParent->RemoveControl(this);
  inherited::BeforeDestruction();
}

void TControl::Publish(TPublisher<TControl>& P) {
  using C = TControl;
  auto SizeStored = [](TObject* O) { return static_cast<C*>(O)->IsSizeStored(); };
  P.Int("Left", &C::GetLeft, &C::SetLeft);
  P.Int("Top", &C::GetTop, &C::SetTop);
  P.Int("Width", &C::GetWidth, &C::SetWidth).Stored(SizeStored);
  P.Int("Height", &C::GetHeight, &C::SetHeight).Stored(SizeStored);
  P.Enum("Align", &C::GetAlign, &C::SetAlign, AlignInfo()).Default(TAlign::alNone);
  P.Set("Anchors", &C::GetAnchors, &C::SetAnchors, AnchorKindInfo())
      .Default(TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
  P.Object("Constraints", &C::GetConstraints);
  P.Bool("Enabled", &C::GetEnabled, &C::SetEnabled).Default(true);
  // ShowHint is left out of the form file while it follows the parent, since the value is then
  // taken from the parent again.
  P.Bool("ShowHint", &C::GetShowHint, &C::SetShowHint).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsShowHintStored();
  });
  P.Bool("ParentShowHint", &C::GetParentShowHint, &C::SetParentShowHint).Default(true);
  P.Str("Hint", &C::GetHint, &C::SetHint).Default("");
  P.Component("PopupMenu", &C::GetPopupMenu, &C::SetPopupMenu);
  P.Bool("Visible", &C::GetVisible, &C::SetVisible).Default(true);
  P.Kept("DragCursor", &C::FDragCursor).Idents(CursorIdentMap());
  P.Kept("DragKind", &C::FDragKind, &DragKindInfo());
  P.Kept("DragMode", &C::FDragMode, &DragModeInfo());
  P.Kept("HelpContext", &C::FHelpContext);
  P.Kept("HelpKeyword", &C::FHelpKeyword);
  P.Kept("HelpType", &C::FHelpType, &HelpTypeInfo());
  P.Kept("StyleElements", &C::FStyleElements, &StyleElementInfo());
  P.Event("OnClick", &C::OnClick);
  P.Event("OnDblClick", &C::OnDblClick);
  P.Event("OnMouseDown", &C::OnMouseDown);
  P.Event("OnMouseMove", &C::OnMouseMove);
  P.Event("OnMouseUp", &C::OnMouseUp);
  P.Event("OnMouseWheel", &C::OnMouseWheel);
  P.Event("OnMouseWheelDown", &C::OnMouseWheelDown);
  P.Event("OnMouseWheelUp", &C::OnMouseWheelUp);
  P.Event("OnMouseEnter", &C::OnMouseEnter);
  P.Event("OnMouseLeave", &C::OnMouseLeave);
  P.Event("OnContextPopup", &C::OnContextPopup);
  P.Event("OnResize", &C::OnResize);
}

void TControl::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  DefineKeptInteger(Filer, "ExplicitLeft", FExplicitLeft);
  DefineKeptInteger(Filer, "ExplicitTop", FExplicitTop);
  DefineKeptInteger(Filer, "ExplicitWidth", FExplicitWidth);
  DefineKeptInteger(Filer, "ExplicitHeight", FExplicitHeight);
}

// The root itself is tested, so a form without a parent returns itself, and a tree whose root is
// not a form gives null. The cast only removes the const that the walk added.
TCustomForm* TControl::GetParentForm() const {
  const TControl* C = this;
  while (C->FParent) C = C->FParent;
  return dynamic_cast<TCustomForm*>(const_cast<TControl*>(C));
}

TComponent* TControl::GetParentComponent() const { return FParent; }

void TControl::SetParentComponent(TComponent* Value) {
  // A component that is not a windowed control, or null, leaves the present parent in place.
  if (auto* W = dynamic_cast<TWinControl*>(Value)) SetParent(W);
}

void TControl::SetParent(TWinControl* AParent) {
  if (AParent == FParent) return;
  if (AParent == this) throw EInvalidOperation("A control cannot be its own parent");
  // If A holds B, A.SetParent(B) meets A on the way up from B and throws. Without this check the
  // tree would have a ring, and every walk up FParent would run forever. It comes before any
  // change, so a throw leaves the tree intact.
  for (TWinControl* P = AParent; P; P = P->FParent)
    if (P == this) throw EInvalidOperation("A control cannot be a parent of one of its parents");
  if (FParent) {
    // Must come before RemoveControl, because GetParentForm finds the form through FParent. It
    // also runs when the control only moves to another parent on the same form.
    if (TCustomForm* Form = GetParentForm()) Form->ControlRemoving(this);
    FParent->RemoveControl(this);
  }
  if (AParent) AParent->InsertControl(this);
}

void TControl::BringToFront() {
  if (!FParent) return;
  auto& L = FParent->FControls;
  // The search relies on a control with a parent being in that parent's list; erasing the end
  // iterator would be undefined. The last place in the list is the top.
  L.erase(std::find(L.begin(), L.end(), this));
  L.push_back(this);
  Invalidate();
}

void TControl::SendToBack() {
  if (!FParent) return;
  auto& L = FParent->FControls;
  L.erase(std::find(L.begin(), L.end(), this));
  // The first place is the bottom. A windowed control sent there still lies above its graphic
  // siblings, as ControlAtPos searches windowed ones first.
  L.insert(L.begin(), this);
  Invalidate();
}

void TControl::SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight) {
  // Clamping comes before the comparison, so a request beyond the limits that ends at the present
  // size counts as no change.
  AWidth = FConstraints->ConstrainWidth(AWidth);
  AHeight = FConstraints->ConstrainHeight(AHeight);
  // True while the parent's own layout pass is placing this control. The pass must neither move
  // the anchor base nor ask for another pass.
  bool Aligning = FParent && FParent->FAligning;
  if (ALeft != FLeft || ATop != FTop || AWidth != FWidth || AHeight != FHeight) {
    bool Resized = AWidth != FWidth || AHeight != FHeight;
    Invalidate();  // the old place
    FLeft = ALeft;
    FTop = ATop;
    FWidth = AWidth;
    FHeight = AHeight;
    Invalidate();  // the new place
    // Only placements from outside layout become the new base. If layout wrote it too, each pass
    // would build on the last one's rounding.
    if (!Aligning) UpdateAnchorBase();
    if (Resized) {
      // The children are laid out before Resize, so an OnResize handler normally sees them in
      // their new places. While loading, the handler is not called.
      if (auto* W = dynamic_cast<TWinControl*>(this)) W->Realign();
      if (!IsLoading(this)) Resize();
    }
    // An aligned control moved by hand is put back in line here, and its siblings adjust to its
    // new size.
    if (!Aligning) RequestAlign();
  } else if (!Aligning) {
    // Even unchanged bounds are recorded again, since the parent's size may differ from the one
    // stored with them.
    UpdateAnchorBase();
  }
}

// Stores the bounds together with the parent's client size; AlignControls works from the
// difference between that size and the current one. Without a parent the old size stays until
// InsertControl calls this again.
void TControl::UpdateAnchorBase() {
  FAnchorBounds = GetBoundsRect();
  if (FParent) FAnchorParentSize = {FParent->GetClientWidth(), FParent->GetClientHeight()};
}

// The root's Left and Top count as screen coordinates. With a form at (100, 50), a panel at (10,
// 20) and a button at (5, 5), the button's origin is (115, 75).
TPoint TControl::GetClientOrigin() const {
  if (!FParent) return TPoint(FLeft, FTop);
  TPoint P = FParent->GetClientOrigin();
  return TPoint(P.X + FLeft, P.Y + FTop);
}

TPoint TControl::ClientToScreen(TPoint P) const {
  TPoint O = GetClientOrigin();
  return TPoint(P.X + O.X, P.Y + O.Y);
}

TPoint TControl::ScreenToClient(TPoint P) const {
  TPoint O = GetClientOrigin();
  return TPoint(P.X - O.X, P.Y - O.Y);
}

TPoint TControl::ClientToForm(TPoint P) const {
  // Stops before adding the root's own position, which is what makes the result relative to the
  // form: the button at (5, 5) in a panel at (10, 20) gives (15, 25), wherever the form is on
  // screen.
  for (const TControl* C = this; C->FParent; C = C->FParent) {
    P.X += C->FLeft;
    P.Y += C->FTop;
  }
  return P;
}

TRect TControl::VisibleFormRect() const {
  if (!IsShowing()) return TRect();
  TPoint O = ClientToForm(TPoint(0, 0));
  TRect R = Bounds(O.X, O.Y, FWidth, FHeight);
  // Each ancestor cuts the rectangle further, the root included. A child at Left 40, 30 wide, in a
  // panel at Left 10, 50 wide, spans 50 to 80 on the form and is cut to 50 to 60.
  for (const TControl* C = FParent; C; C = C->FParent) {
    TPoint PO = C->ClientToForm(TPoint(0, 0));
    R = IntersectRect(R, Bounds(PO.X, PO.Y, C->FWidth, C->FHeight));
  }
  return R;
}

bool TControl::IsShowing() const {
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FVisible) return false;
  return true;
}

bool TControl::IsEnabledInTree() const {
  for (const TControl* C = this; C; C = C->FParent)
    if (!C->FEnabled) return false;
  return true;
}

// The default pair of left and top holds a control still when its parent grows, so it does not
// count. Any other set of anchors does, including an empty one.
bool TControl::IsAligned() const {
  return FAlign != TAlign::alNone || !(FAnchors == TAnchors{TAnchorKind::akLeft, TAnchorKind::akTop});
}

void TControl::RequestAlign() {
  if (FParent && IsAligned()) FParent->Realign();
}

void TControl::SetAlign(TAlign Value) {
  if (Value == FAlign) return;
  FAlign = Value;
  // Without alignment the anchors take over, and they start from the place the control has now.
  if (Value == TAlign::alNone)
    UpdateAnchorBase();
  else
    RequestAlign();
}

void TControl::SetAnchors(TAnchors Value) {
  if (Value == FAnchors) return;
  FAnchors = Value;
  // Nothing moves yet: the new anchors measure from the present place, not from distances recorded
  // under the old ones.
  UpdateAnchorBase();
}

// Sends the present bounds through SetBounds again so that its clamp applies the new limits.
void TControl::ConstraintsChanged(TObject*) { SetBounds(FLeft, FTop, FWidth, FHeight); }

void TControl::SetVisible(bool Value) {
  if (Value == FVisible) return;
  // Must come before the flag changes, because InvalidateRect ignores a hidden control and the
  // area behind it would not be repainted. When showing, CMVisibleChanged invalidates instead.
  if (!Value) Invalidate();
  FVisible = Value;
  CMVisibleChanged();
  // Layout skips hidden aligned controls, so siblings take over the space, or give it back when
  // the control is shown.
  RequestAlign();
}

void TControl::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  CMEnabledChanged();
}

void TControl::SetColor(TColor Value) {
  if (Value == FColor) return;
  FColor = Value;
  // A colour of its own ends following the parent. An equal colour returned above and leaves
  // FParentColor as it was.
  FParentColor = false;
  CMColorChanged();
}

void TControl::SetParentColor(bool Value) {
  if (Value == FParentColor) return;
  FParentColor = Value;
  if (Value) ApplyParentColor();
}

void TControl::ApplyParentColor() {
  // The equality test also ends the spread down the tree: a child that already has the colour
  // sends no CMColorChanged, so its own children are not visited.
  if (!FParent || !FParentColor || FParent->FColor == FColor) return;
  FColor = FParent->FColor;
  CMColorChanged();
}

void TControl::SetParentFont(bool Value) {
  if (Value == FParentFont) return;
  FParentFont = Value;
  if (Value) ApplyParentFont();
}

void TControl::ApplyParentFont() {
  if (!FParent || !FParentFont) return;
  // Assigning the font calls FontChanged, which would otherwise take this for a font set on the
  // control and clear FParentFont. The guard resets the flag on leaving the scope, even if Assign
  // throws.
  FTakingParentFont = true;
  auto Reset = Finally([this] { FTakingParentFont = false; });
  FFont->Assign(FParent->FFont.get());
}

void TControl::FontChanged(TObject*) {
  // A font set on the control itself stops following the parent.
  if (!FTakingParentFont) FParentFont = false;
  CMFontChanged();
}

void TControl::SetCursor(TCursor Value) { FCursor = Value; }

void TControl::SetShowHint(bool Value) {
  if (Value == FShowHint) return;
  FShowHint = Value;
  FParentShowHint = false;
}

void TControl::SetParentShowHint(bool Value) {
  if (Value == FParentShowHint) return;
  FParentShowHint = Value;
  // Following again takes the parent's value at once; without a parent the present value stays
  // until InsertControl supplies one.
  if (Value && FParent) FShowHint = FParent->FShowHint;
}

void TControl::SetCaption(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  CMTextChanged();
}

void TControl::SetPopupMenu(TPopupMenu* Value) {
  if (Value == FPopupMenu) return;
  // The menu is not owned. The free notification brings opRemove to Notification when the menu
  // goes away, which clears the pointer before it can dangle.
  if (FPopupMenu) FPopupMenu->RemoveFreeNotification(this);
  FPopupMenu = Value;
  if (Value) Value->FreeNotification(this);
}

void TControl::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  if (Operation == TOperation::opRemove && AComponent == FPopupMenu) FPopupMenu = nullptr;
}

void TControl::Loaded() {
  inherited::Loaded();
  // Bounds and the parent's size may arrive in any order while loading, so the base is taken again
  // from the final values before layout is requested.
  UpdateAnchorBase();
  if (FParentColor) ApplyParentColor();
  if (FParentFont) ApplyParentFont();
  RequestAlign();
}

// ---- painting ----

void TControl::InvalidateRect(const TRect& R) {
  if (IsDestroying(this) || !FVisible) return;
  TCustomForm* Form = GetParentForm();
  if (!Form || IsDestroying(Form)) return;
  TPoint O = ClientToForm(TPoint(0, 0));
  // The rectangle is moved to form coordinates and cut to what the parents leave visible, so a
  // control scrolled or clipped out of view costs no repaint.
  TRect Part = IntersectRect(OffsetRect(R, O.X, O.Y), VisibleFormRect());
  if (!Part.IsEmpty()) Form->InvalidateFormRect(Part);
}

void TControl::Invalidate() { InvalidateRect(TRect(0, 0, FWidth, FHeight)); }

void TControl::Update() {
  // Paints everything pending on the form, not just this control's part.
  if (TCustomForm* Form = GetParentForm()) Form->ProcessPaints();
}

void TControl::Repaint() {
  Invalidate();
  Update();
}

// ---- messages ----

Integer TControl::CMHitTest(TPoint) { return HTCLIENT; }

// Hiding tells the form in the same way as removal, though the control keeps its parent.
// Invalidate has no effect in that case; SetVisible has already marked the old place.
void TControl::CMVisibleChanged() {
  if (!FVisible)
    if (TCustomForm* Form = GetParentForm()) Form->ControlRemoving(this);
  Invalidate();
}

void TControl::CMEnabledChanged() {
  if (!FEnabled)
    if (TCustomForm* Form = GetParentForm()) Form->ControlRemoving(this);
  Invalidate();
}

void TControl::CMFontChanged() { Invalidate(); }
void TControl::CMParentFontChanged() { ApplyParentFont(); }
void TControl::CMColorChanged() { Invalidate(); }
void TControl::CMParentColorChanged() { ApplyParentColor(); }
void TControl::CMParentShowHintChanged() {
  if (FParentShowHint && FParent) FShowHint = FParent->FShowHint;
}
void TControl::CMTextChanged() { Invalidate(); }
void TControl::CMMouseEnter() {
  if (OnMouseEnter) OnMouseEnter(this);
}
void TControl::CMMouseLeave() {
  if (OnMouseLeave) OnMouseLeave(this);
}
// Forgets the press, so a later release does not turn into a click.
void TControl::CMCancelMode() { FClicked = false; }

// ---- mouse ----

bool TControl::GetMouseCapture() const {
  TCustomForm* Form = GetParentForm();
  return Form && Form->GetCaptureControl() == this;
}

void TControl::SetMouseCapture(bool Value) {
  TCustomForm* Form = GetParentForm();
  if (!Form) return;
  if (Value)
    Form->SetCaptureControl(this);
  else if (Form->GetCaptureControl() == this)
    Form->SetCaptureControl(nullptr);
}

void TControl::DispatchMouseDown(TMouseButton Button, TShiftState Shift, TPoint P) {
  if (Shift.Contains(TShiftStateItem::ssDouble) && FControlStyle.Contains(TControlStyleItem::csDoubleClicks) &&
      Button == TMouseButton::mbLeft)
    DblClick();
  // Set before MouseDown so that a handler which cancels the press has the last word. After a
  // double click the flag is set as well, so the second release calls Click in addition to
  // DblClick.
  if (Button == TMouseButton::mbLeft && FControlStyle.Contains(TControlStyleItem::csClickEvents)) FClicked = true;
  MouseDown(Button, Shift, P.X, P.Y);
}

void TControl::DispatchMouseUp(TMouseButton Button, TShiftState Shift, TPoint P) {
  if (Button == TMouseButton::mbLeft && FClicked) {
    // Cleared before Click, so nothing the handler starts can use the same press twice. A release
    // outside the client area uses up the press without a click.
    FClicked = false;
    if (PtIn(GetClientRect(), P)) Click();
  }
  MouseUp(Button, Shift, P.X, P.Y);
  if (Button == TMouseButton::mbRight && !IsDestroying(this)) {
    bool Handled = false;
    // The context menu follows MouseUp of the right button; the Handled result is not used here.
    DoContextPopup(P, Handled);
  }
}

void TControl::MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseDown) OnMouseDown(this, Button, Shift, X, Y);
}

void TControl::MouseMove(TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseMove) OnMouseMove(this, Shift, X, Y);
}

void TControl::MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y) {
  if (OnMouseUp) OnMouseUp(this, Button, Shift, X, Y);
}

void TControl::Click() {
  if (OnClick) OnClick(this);
}

void TControl::DblClick() {
  if (OnDblClick) OnDblClick(this);
}

bool TControl::DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheel) OnMouseWheel(this, Shift, WheelDelta, MousePos, Handled);
  // The general event comes first and can stop the rest by setting Handled. The sign of the delta
  // then picks the down or the up event; zero calls neither.
  if (!Handled) {
    if (WheelDelta < 0)
      Handled = DoMouseWheelDown(Shift, MousePos);
    else if (WheelDelta > 0)
      Handled = DoMouseWheelUp(Shift, MousePos);
  }
  return Handled;
}

bool TControl::DoMouseWheelDown(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelDown) OnMouseWheelDown(this, Shift, MousePos, Handled);
  return Handled;
}

bool TControl::DoMouseWheelUp(TShiftState Shift, TPoint MousePos) {
  bool Handled = false;
  if (OnMouseWheelUp) OnMouseWheelUp(this, Shift, MousePos, Handled);
  return Handled;
}

void TControl::DoContextPopup(TPoint MousePos, bool& Handled) {
  if (OnContextPopup) OnContextPopup(this, MousePos, Handled);
  if (Handled) return;
  // The nearest popup menu up the parent chain opens at the mouse.
  for (TControl* C = this; C; C = C->FParent)
    if (C->FPopupMenu) {
      // The menu may belong to a parent, but the point is relative to this control, so this
      // control converts it.
      TPoint S = ClientToScreen(MousePos);
      C->FPopupMenu->Popup(S.X, S.Y);
      Handled = true;
      return;
    }
}

void TControl::Resize() {
  if (OnResize) OnResize(this);
}

// ---- TWinControl ----

TWinControl::TWinControl(TComponent* AOwner) : TControl(AOwner) {}

void TWinControl::BeforeDestruction() {
  Destroying();
  if (TCustomForm* Form = GetParentForm()) Form->ControlRemoving(this);
  // A windowed control frees its children, whoever owns them.
  while (!FControls.empty()) {
    TControl* C = FControls.back();
    FControls.pop_back();
    // The link is cut before the delete, so the child finds neither parent nor form in its own
    // BeforeDestruction and does not search a list that is being emptied. The loop tests the list
    // anew each time, as destroying one child may remove others.
    C->FParent = nullptr;
    delete C;
  }
  // The inherited version detaches this control from its own parent, so it comes after the
  // children are gone.
  inherited::BeforeDestruction();
}

void TWinControl::Publish(TPublisher<TWinControl>& P) {
  using C = TWinControl;
  P.Bool("TabStop", &C::GetTabStop, &C::SetTabStop).Default(false);
  P.Kept("TabOrder", &C::FTabOrder);
  P.Kept("Ctl3D", &C::FCtl3D);
  P.Kept("DockSite", &C::FDockSite);
  P.Kept("DoubleBuffered", &C::FDoubleBuffered);
  P.Kept("ParentBackground", &C::FParentBackground);
  P.Kept("ParentCtl3D", &C::FParentCtl3D);
  P.Kept("ParentDoubleBuffered", &C::FParentDoubleBuffered);
  P.Event("OnEnter", &C::OnEnter);
  P.Event("OnExit", &C::OnExit);
  P.Event("OnKeyDown", &C::OnKeyDown);
  P.Event("OnKeyPress", &C::OnKeyPress);
  P.Event("OnKeyUp", &C::OnKeyUp);
}

void TWinControl::DefineProperties(TFiler* Filer) {
  inherited::DefineProperties(Filer);
  Filer->DefineProperty(
      "DesignSize",
      [this](TReader* R) {
        R->ReadListBegin();
        TSize S;
        S.cx = R->ReadInteger();
        S.cy = R->ReadInteger();
        R->ReadListEnd();
        // Stored only after the whole list was read, so a failing read leaves the old value. The
        // writer must keep the same order, width then height.
        FDesignSize.Set(S);
      },
      [this](TWriter* W) {
        W->WriteListBegin();
        W->WriteInteger(FDesignSize.Value.cx);
        W->WriteInteger(FDesignSize.Value.cy);
        W->WriteListEnd();
      },
      FDesignSize.Given);
}

TControl* TWinControl::GetControl(Integer Index) const {
  // Checked before the cast below, where a negative index would become a huge unsigned one.
  if (Index < 0 || Index >= GetControlCount()) ListIndexError(Index);
  return FControls[static_cast<size_t>(Index)];
}

// Adds the control on top. Adding a child a second time moves it to the top. The check against
// rings is in SetParent, so a direct call goes without it.
void TWinControl::InsertControl(TControl* AControl) {
  if (!AControl) return;
  if (AControl->FParent) AControl->FParent->RemoveControl(AControl);
  FControls.push_back(AControl);
  AControl->FParent = this;
  // Needs FParent to be set already, and comes before Realign so that the anchors start with no
  // difference in size. The parent's colour, font and hint setting are read through FParent as
  // well.
  AControl->UpdateAnchorBase();
  if (AControl->FParentColor) AControl->ApplyParentColor();
  if (AControl->FParentFont) AControl->ApplyParentFont();
  AControl->CMParentShowHintChanged();
  AControl->Invalidate();
  if (AControl->IsAligned()) Realign();
}

void TWinControl::RemoveControl(TControl* AControl) {
  auto It = std::find(FControls.begin(), FControls.end(), AControl);
  if (It == FControls.end()) return;
  // Done while the link still exists, since the form is found through it. The siblings are
  // realigned only after the child has left the list.
  AControl->Invalidate();
  FControls.erase(It);
  AControl->FParent = nullptr;
  if (AControl->IsAligned()) Realign();
}

bool TWinControl::ContainsControl(const TControl* AControl) const {
  for (const TControl* C = AControl; C; C = C->FParent)
    if (C == this) return true;
  return false;
}

TControl* TWinControl::ControlAtPos(TPoint Pos, bool AllowDisabled, bool AllowWinControls) const {
  // Windowed children lie above graphic ones; within each kind the last is on top.
  for (int Pass = AllowWinControls ? 0 : 1; Pass < 2; ++Pass)
    for (auto It = FControls.rbegin(); It != FControls.rend(); ++It) {
      TControl* C = *It;
      // Pass 0 takes windowed children and pass 1 graphic ones; without AllowWinControls the
      // search starts at pass 1. A button is therefore found before a label that was added later
      // at the same spot.
      if (C->IsWindowed() != (Pass == 0)) continue;
      if (!C->FVisible || (!AllowDisabled && !C->FEnabled)) continue;
      if (!PtIn(C->GetBoundsRect(), Pos)) continue;
      // The point is given in the child's own coordinates. A child that answers HTNOWHERE is
      // passed over, and the search goes on to whatever lies below it.
      if (C->CMHitTest(TPoint(Pos.X - C->FLeft, Pos.Y - C->FTop)) == HTNOWHERE) continue;
      return C;
    }
  return nullptr;
}

void TWinControl::SetChildOrder(TComponent* Child, Integer Order) {
  auto It = std::find(FControls.begin(), FControls.end(), Child);
  if (It == FControls.end()) return;
  TControl* C = *It;
  FControls.erase(It);
  // The count is taken after the erase. With four children and Order 9, three remain, so Order
  // becomes 3 and the child goes on top.
  Order = std::clamp<Integer>(Order, 0, GetControlCount());
  FControls.insert(FControls.begin() + Order, C);
}

void TWinControl::GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) {
  for (TControl* C : FControls)
    if (C->Owner() == Root) Proc(C);
}

void TWinControl::DisableAlign() { ++FAlignDisabled; }

void TWinControl::EnableAlign() {
  // Calls nest, and a surplus one is ignored. Only the last of them aligns, and only if a request
  // came in meanwhile.
  if (FAlignDisabled == 0) return;
  if (--FAlignDisabled == 0 && FAlignPending) Realign();
}

void TWinControl::Realign() {
  // A request that cannot run now is remembered. FAligning refuses the requests that placing the
  // children causes; after loading, Loaded asks again.
  if (FAlignDisabled > 0 || FAligning || IsLoading(this) || IsDestroying(this)) {
    FAlignPending = true;
    return;
  }
  FAlignPending = false;
  AlignNow();
}

void TWinControl::AlignNow() {
  bool Any = std::any_of(FControls.begin(), FControls.end(), [](TControl* C) { return C->IsAligned(); });
  if (!Any) return;
  FAligning = true;
  // Resets the flag even if a handler throws during layout; otherwise this control would never
  // align again.
  auto Done = Finally([this] { FAligning = false; });
  TRect R = GetClientRect();
  AdjustClientRect(R);
  AlignControls(nullptr, R);
}

void TWinControl::AlignControls(TControl*, TRect& Rect) {
  // Each side takes its strip off Rect before the next. In 200 by 100, a top control 20 high gets
  // the full width, a left one 50 wide gets the 80 below it, and alClient gets 150 by 80 at (50,
  // 20).
  const TAlign Order[] = {TAlign::alTop, TAlign::alBottom, TAlign::alLeft, TAlign::alRight, TAlign::alClient,
                          TAlign::alCustom};
  for (TAlign A : Order) {
    std::vector<TControl*> List;
    for (TControl* C : FControls)
      if (C->FAlign == A && C->FVisible) List.push_back(C);
    // Controls of one side keep the order of their positions, the first nearest the edge.
    std::stable_sort(List.begin(), List.end(), [A](TControl* X, TControl* Y) {
      switch (A) {
        case TAlign::alTop: return X->FTop < Y->FTop;
        case TAlign::alBottom: return X->FTop + X->FHeight > Y->FTop + Y->FHeight;
        case TAlign::alLeft: return X->FLeft < Y->FLeft;
        case TAlign::alRight: return X->FLeft + X->FWidth > Y->FLeft + Y->FWidth;
        default: return false;
      }
    });
    for (TControl* C : List) {
      Integer W = Rect.Width(), H = Rect.Height();
      switch (A) {
        case TAlign::alTop:
          C->SetBounds(Rect.Left, Rect.Top, W, C->FHeight);
          // Uses the height after SetBounds, which constraints may have changed, so the next
          // control starts at the real edge.
          Rect.Top += C->FHeight;
          break;
        case TAlign::alBottom:
          C->SetBounds(Rect.Left, Rect.Bottom - C->FHeight, W, C->FHeight);
          Rect.Bottom -= C->FHeight;
          break;
        case TAlign::alLeft:
          C->SetBounds(Rect.Left, Rect.Top, C->FWidth, H);
          Rect.Left += C->FWidth;
          break;
        case TAlign::alRight:
          C->SetBounds(Rect.Right - C->FWidth, Rect.Top, C->FWidth, H);
          Rect.Right -= C->FWidth;
          break;
        // Rect is not reduced, so several alClient children lie on top of each other in the same
        // area.
        case TAlign::alClient: C->SetBounds(Rect.Left, Rect.Top, W, H); break;
        case TAlign::alCustom: {
          Integer L = C->FLeft, T = C->FTop, CW = C->FWidth, CH = C->FHeight;
          // Works on copies, so an override changes the place only through SetBounds. Rect goes by
          // reference, and space taken off it is missing for the alCustom children that follow.
          CustomAlignPosition(C, L, T, CW, CH, Rect);
          C->SetBounds(L, T, CW, CH);
          break;
        }
        default: break;
      }
    }
  }
  // Anchored controls keep their distances to the anchored edges of the client area; without
  // either horizontal (vertical) anchor a control keeps its centre's relative place.
  TSize Client{GetClientWidth(), GetClientHeight()};
  for (TControl* C : FControls) {
    if (C->FAlign != TAlign::alNone || !C->IsAligned()) continue;
    const TRect& B = C->FAnchorBounds;
    // Differences are against the recorded size, not the last pass. For a child at Left 10, 50
    // wide, in a parent grown from 200 to 260, both anchors give width 110, right alone gives Left
    // 70, and neither gives Left 40.
    Integer DW = Client.cx - C->FAnchorParentSize.cx, DH = Client.cy - C->FAnchorParentSize.cy;
    Integer L = B.Left, T = B.Top, W = B.Width(), H = B.Height();
    bool AL = C->FAnchors.Contains(TAnchorKind::akLeft), AR = C->FAnchors.Contains(TAnchorKind::akRight);
    bool AT = C->FAnchors.Contains(TAnchorKind::akTop), AB = C->FAnchors.Contains(TAnchorKind::akBottom);
    if (AL && AR)
      W += DW;
    else if (AR)
      L += DW;
    else if (!AL)
      L += DW / 2;
    if (AT && AB)
      H += DH;
    else if (AB)
      T += DH;
    else if (!AT)
      T += DH / 2;
    // FAligning is still set, so the recorded base survives and shrinking the parent back restores
    // the exact old bounds.
    C->SetBounds(L, T, W, H);
  }
}

void TWinControl::CustomAlignPosition(TControl*, Integer&, Integer&, Integer&, Integer&, TRect&) {}

void TWinControl::Loaded() {
  inherited::Loaded();
  Realign();
}

void TWinControl::NotifyChildren(void (TControl::*Message)()) {
  // A copy: a handler may move children.
  std::vector<TControl*> Copy = FControls;
  for (TControl* C : Copy)
    if (ContainsControl(C)) (C->*Message)();
}

void TWinControl::CMFontChanged() {
  inherited::CMFontChanged();
  // Children that follow the parent copy the font, and their own CMFontChanged carries it further
  // down. A child with its own font stops it there.
  NotifyChildren(&TControl::CMParentFontChanged);
}

void TWinControl::CMColorChanged() {
  inherited::CMColorChanged();
  NotifyChildren(&TControl::CMParentColorChanged);
}

void TWinControl::CMParentShowHintChanged() {
  inherited::CMParentShowHintChanged();
  NotifyChildren(&TControl::CMParentShowHintChanged);
}

void TWinControl::CMVisibleChanged() { inherited::CMVisibleChanged(); }
void TWinControl::CMEnabledChanged() { inherited::CMEnabledChanged(); }

bool TWinControl::CanFocus() const { return IsShowing() && IsEnabledInTree() && GetParentForm(); }

bool TWinControl::Focused() const {
  TCustomForm* Form = GetParentForm();
  return Form && Form->GetActiveControl() == this;
}

void TWinControl::SetFocus() {
  TCustomForm* Form = GetParentForm();
  if (!Form) throw EInvalidOperation("Cannot focus a control that is not on a form");
  if (!CanFocus()) throw EInvalidOperation("Cannot focus a disabled or invisible window");
  Form->SetActiveControl(this);
}

void TWinControl::DoEnter() {
  if (OnEnter) OnEnter(this);
}

void TWinControl::DoExit() {
  if (OnExit) OnExit(this);
}

void TWinControl::KeyDown(Word& Key, TShiftState Shift) {
  // Key goes on by reference, so what a handler writes into it reaches the caller.
  if (OnKeyDown) OnKeyDown(this, Key, Shift);
}

void TWinControl::KeyPress(char32_t& Key) {
  if (OnKeyPress) OnKeyPress(this, Key);
}

void TWinControl::KeyUp(Word& Key, TShiftState Shift) {
  if (OnKeyUp) OnKeyUp(this, Key, Shift);
}

void TWinControl::PaintWindow(TCanvas* ACanvas) {
  // The background is left as it is, so an opaque control must cover its whole area when it
  // paints.
  if (FControlStyle.Contains(TControlStyleItem::csOpaque)) return;
  ACanvas->GetBrush()->SetColor(GetColor());
  ACanvas->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  ACanvas->FillRect(GetClientRect());
}

void TWinControl::PaintTo(TCanvas* ACanvas, Integer X, Integer Y) {
  if (!ACanvas || !ACanvas->GetSurface()) return;
  TPoint O = ACanvas->GetOrigin();
  // The clip is kept in canvas coordinates and PaintTree gets surface coordinates, so the origin
  // is added. With origin (30, 40), X and Y of 5 put the control at (35, 45) on the surface.
  TRect Clip = OffsetRect(ACanvas->GetClipRect(), O.X, O.Y);
  TCustomForm::PaintTree(this, ACanvas->GetSurface(), TPoint(O.X + X, O.Y + Y), Clip);
}

void TControlCanvas::BeginPaint(cairo_surface_t* Surface, TPoint Origin, const TRect& Bounds) {
  // Only the outermost call saves the user's clip, and before RemoveClip; an inner call would save
  // the cleared one. Every BeginPaint needs its EndPaint.
  if (FPainting++ == 0) {
    FSavedHasClip = HasClip();
    FSavedClip = GetClipRect();
  }
  RemoveClip();
  SetTarget(Surface, Origin, Bounds);
}

void TControlCanvas::EndPaint() {
  // A surplus call is ignored, so the counter cannot go below zero and hide a later paint.
  if (FPainting == 0) return;
  if (--FPainting > 0) return;
  if (FSavedHasClip)
    SetClipRect(FSavedClip);
  else
    RemoveClip();
}

// ---- canvases ----

void TControlCanvas::UpdateTarget() {
  // While painting, the target set by BeginPaint has to stand, even when Paint asks for the canvas
  // again.
  if (!FControl || FPainting > 0) return;
  TCustomForm* Form = FControl->GetParentForm();
  cairo_surface_t* S = Form ? Form->GetSurface() : nullptr;
  // A parentless control that is not a form has nowhere to draw (it still measures text).
  if (!S) {
    if (GetSurface()) SetTarget(nullptr);
    return;
  }
  TPoint O = FControl->ClientToForm(TPoint(0, 0));
  // Turns the visible part from form to canvas coordinates: with the control at X 50 and 50 to 60
  // visible, the canvas may draw from 0 to 10.
  TRect B = OffsetRect(FControl->VisibleFormRect(), -O.X, -O.Y);
  if (S == GetSurface() && O == GetOrigin() && B == GetBounds()) return;
  SetTarget(S, O, B);
}

TGraphicControl::TGraphicControl(TComponent* AOwner) : TControl(AOwner) {
  FCanvas.reset(TControlCanvas::Create());
  // The canvas keeps a plain pointer back to the control that owns it; without it UpdateTarget
  // does nothing.
  FCanvas->SetControl(this);
}

TCanvas* TGraphicControl::GetCanvas() const {
  // The target is brought up to date on each call, so fetch the canvas again after a move instead
  // of keeping the pointer.
  FCanvas->UpdateTarget();
  return FCanvas.get();
}

void TGraphicControl::PaintControl() { Paint(); }

TCustomControl::TCustomControl(TComponent* AOwner) : TWinControl(AOwner) {
  FCanvas.reset(TControlCanvas::Create());
  FCanvas->SetControl(this);
}

TCanvas* TCustomControl::GetCanvas() const {
  FCanvas->UpdateTarget();
  return FCanvas.get();
}

void TCustomControl::PaintWindow(TCanvas* ACanvas) {
  // The background goes first so that Paint draws over it. Paint gets no canvas and uses the
  // control's own.
  inherited::PaintWindow(ACanvas);
  Paint();
}

}  // namespace px
