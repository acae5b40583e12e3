/*
 * Draws and lays out panels, gives a paint box its canvas, and runs timers on a clock that moves
 * only when told to. A panel's setters ignore unchanged values and otherwise ask for a repaint,
 * and for a realign too when the client area changes. Painting and client-area calculation read
 * the same bevel and border fields, so the two must agree on every ring's thickness. Timers
 * register themselves in one shared list on construction and leave it on destruction;
 * AdvanceTimerClock scans that list and fires whatever falls due.
 */
#include "Platform/Vcl/ExtCtrls.h"

#include <algorithm>

namespace px {

PX_IMPLEMENT_CLASS(TCustomPanel)
PX_IMPLEMENT_CLASS(TPanel)
PX_IMPLEMENT_CLASS(TPaintBox)
PX_IMPLEMENT_CLASS(TTimer)

void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, Integer Width) {
  // These pen settings are not restored, so code that draws later on the same canvas inherits them
  // along with the last colour.
  TPen* Pen = Canvas->GetPen();
  Pen->SetWidth(1);
  Pen->SetStyle(TPenStyle::psSolid);
  Pen->SetMode(TPenMode::pmCopy);
  // Stops early once R has no area left; a Width of 0 or less draws nothing and leaves R alone.
  for (; Width > 0 && !R.IsEmpty(); --Width) {
    Integer L = R.Left, T = R.Top, Rt = R.Right - 1, B = R.Bottom - 1;
    // Polylines leave out their last pixel: top-left corner in the top colour, the two other
    // outer corners in the bottom colour.
    Pen->SetColor(TopColor);
    Canvas->Polyline({TPoint(L, B), TPoint(L, T), TPoint(Rt, T)});
    Pen->SetColor(BottomColor);
    // For R = (0, 0, 10, 10) this runs (9, 0), (9, 9), (-1, 9). Ending at L - 1 makes (0, 9) the
    // last pixel drawn, so the bottom-left corner, first drawn in the top colour, ends in the
    // bottom colour.
    Canvas->Polyline({TPoint(Rt, T), TPoint(Rt, B), TPoint(L - 1, B)});
    R = TRect(R.Left + 1, R.Top + 1, R.Right - 1, R.Bottom - 1);
  }
}

// ---- TCustomPanel ----

TCustomPanel::TCustomPanel(TComponent* AOwner) : TCustomControl(AOwner) {
  FControlStyle.Include(TControlStyleItem::csAcceptsControls);
  // Holds because Paint covers the whole client rectangle with frames and fill.
  FControlStyle.Include(TControlStyleItem::csOpaque);
  SetBounds(0, 0, 185, 41);
  SetColor(clBtnFace);
}

// For changes that alter AdjustClientRect's result: children have to be realigned as well as the
// panel redrawn. Caption setters only invalidate.
void TCustomPanel::LayoutChanged() {
  Realign();
  Invalidate();
}

void TCustomPanel::SetBevelOuter(TBevelCut Value) {
  if (Value == FBevelOuter) return;
  FBevelOuter = Value;
  LayoutChanged();
}

void TCustomPanel::SetBevelInner(TBevelCut Value) {
  if (Value == FBevelInner) return;
  FBevelInner = Value;
  LayoutChanged();
}

void TCustomPanel::SetBevelWidth(Integer Value) {
  // Clamping comes before the comparison, so setting 0 on a width of 1 counts as no change.
  Value = std::max(Value, 1);
  if (Value == FBevelWidth) return;
  FBevelWidth = Value;
  LayoutChanged();
}

void TCustomPanel::SetBorderStyle(TBorderStyle Value) {
  if (Value == FBorderStyle) return;
  FBorderStyle = Value;
  LayoutChanged();
}

void TCustomPanel::SetBorderWidth(Integer Value) {
  Value = std::max(Value, 0);
  if (Value == FBorderWidth) return;
  FBorderWidth = Value;
  LayoutChanged();
}

void TCustomPanel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetVerticalAlignment(TVerticalAlignment Value) {
  if (Value == FVerticalAlignment) return;
  FVerticalAlignment = Value;
  Invalidate();
}

void TCustomPanel::SetShowCaption(bool Value) {
  if (Value == FShowCaption) return;
  FShowCaption = Value;
  Invalidate();
}

// Insets each side by the total thickness of the rings Paint draws. With a single border,
// BorderWidth 3 and both bevels at width 2, Size is 3 + 1 + 2 + 2 = 8.
void TCustomPanel::AdjustClientRect(TRect& Rect) const {
  Integer Size = FBorderWidth;
  if (FBorderStyle == TBorderStyle::bsSingle) ++Size;
  if (FBevelOuter != TBevelCut::bvNone) Size += FBevelWidth;
  if (FBevelInner != TBevelCut::bvNone) Size += FBevelWidth;
  Rect = TRect(Rect.Left + Size, Rect.Top + Size, Rect.Right - Size, Rect.Bottom - Size);
}

static void BevelColors(TBevelCut Cut, TColor Face, TColor& Top, TColor& Bottom) {
  switch (Cut) {
    case TBevelCut::bvLowered:
      Top = clBtnShadow;
      Bottom = clBtnHighlight;
      break;
    case TBevelCut::bvRaised:
      Top = clBtnHighlight;
      Bottom = clBtnShadow;
      break;
    // bvSpace lands here: its ring is drawn in the face colour, so it takes up room without
    // showing an edge.
    default:
      Top = Bottom = Face;
      break;
  }
}

void TCustomPanel::Paint() {
  TCanvas* C = GetCanvas();
  // Each Frame3D call shrinks R, so the drawing order sets the nesting: border line, outer bevel,
  // border width, inner bevel, then fill and caption in what remains.
  TRect R = GetClientRect();
  TColor Top, Bottom;
  if (FBorderStyle == TBorderStyle::bsSingle) Frame3D(C, R, clWindowFrame, clWindowFrame, 1);
  if (FBevelOuter != TBevelCut::bvNone) {
    BevelColors(FBevelOuter, GetColor(), Top, Bottom);
    Frame3D(C, R, Top, Bottom, FBevelWidth);
  }
  Frame3D(C, R, GetColor(), GetColor(), FBorderWidth);
  if (FBevelInner != TBevelCut::bvNone) {
    BevelColors(FBevelInner, GetColor(), Top, Bottom);
    Frame3D(C, R, Top, Bottom, FBevelWidth);
  }
  C->GetBrush()->SetColor(GetColor());
  C->GetBrush()->SetStyle(TBrushStyle::bsSolid);
  C->FillRect(R);
  if (FShowCaption && !GetCaption().empty()) {
    C->SetFont(GetFont());
    C->GetBrush()->SetStyle(TBrushStyle::bsClear);
    // DT_VCENTER and DT_BOTTOM work only with DT_SINGLELINE; DT_NOPREFIX shows an ampersand as
    // typed.
    Cardinal Flags = DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
    Flags |= FAlignment == TAlignment::taCenter ? DT_CENTER : FAlignment == TAlignment::taRightJustify ? DT_RIGHT : DT_LEFT;
    Flags |= FVerticalAlignment == TVerticalAlignment::taVerticalCenter ? DT_VCENTER
             : FVerticalAlignment == TVerticalAlignment::taAlignBottom  ? DT_BOTTOM
                                                                         : DT_TOP;
    C->DrawText(GetCaption(), R, Flags);
  }
}

void TPanel::Publish(TPublisher<TPanel>& P) {
  using C = TPanel;
  PublishPanelProperties(P);
  P.Str("Caption", &C::GetCaption, &C::SetCaption).Default("");
  P.Bool("ShowCaption", &C::GetShowCaption, &C::SetShowCaption).Default(true);
  P.Enum("VerticalAlignment", &C::GetVerticalAlignment, &C::SetVerticalAlignment, VerticalAlignmentInfo())
      .Default(TVerticalAlignment::taVerticalCenter);
}

// ---- TPaintBox ----

TPaintBox::TPaintBox(TComponent* AOwner) : TGraphicControl(AOwner) { SetBounds(0, 0, 105, 105); }

// Sets up the font and brush colour before OnPaint, so the handler starts from the control's own.
// The dashed outline appears only at design time.
void TPaintBox::Paint() {
  TCanvas* C = GetCanvas();
  C->SetFont(GetFont());
  C->GetBrush()->SetColor(GetColor());
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    C->GetPen()->SetStyle(TPenStyle::psDash);
    C->GetBrush()->SetStyle(TBrushStyle::bsClear);
    C->Rectangle(GetClientRect());
  }
  if (OnPaint) OnPaint(this);
}

void TPaintBox::Publish(TPublisher<TPaintBox>& P) {
  using C = TPaintBox;
  P.Color("Color", &C::GetColor, &C::SetColor).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsColorStored();
  });
  P.Object("Font", &C::GetFont).Stored([](TObject* O) { return static_cast<C*>(O)->IsFontStored(); });
  P.Bool("ParentColor", &C::GetParentColor, &C::SetParentColor).Default(true);
  P.Bool("ParentFont", &C::GetParentFont, &C::SetParentFont).Default(true);
  P.Int("Cursor", &C::GetCursor, &C::SetCursor).Default(crDefault).Idents(CursorIdentMap());
  P.Event("OnPaint", &C::OnPaint);
}

// ---- timers ----

namespace {
struct TTimerClock {
  UInt64 Now = 0;
  std::vector<TTimer*> Timers;  // in the order they were made
};
// Built on first use, so a timer created during static initialisation still finds the list ready.
TTimerClock& Clock() {
  static TTimerClock C;
  return C;
}
}  // namespace

UInt64 TimerClock() { return Clock().Now; }

void AdvanceTimerClock(UInt64 Milliseconds) {
  TTimerClock& C = Clock();
  UInt64 Target = C.Now + Milliseconds;
  // One firing at a time, the earliest due first: a handler may stop, make or free timers.
  for (;;) {
    TTimer* Next = nullptr;
    // The strict comparison of due times lets the timer made first win a tie. The scan starts
    // afresh after each firing because a handler may have changed the list.
    for (TTimer* T : C.Timers)
      if (T->IsRunning() && T->FDue <= Target && (!Next || T->FDue < Next->FDue)) Next = T;
    if (!Next) break;
    // The handler sees its own due time as the current time, and a timer it restarts counts from
    // there.
    C.Now = Next->FDue;
    // Must precede Timer(), which may free Next or set a new due time. Missed intervals each fire:
    // advancing 2500 from 0 with an interval of 1000 fires at 1000 and 2000 and leaves 3000 due.
    Next->FDue += Next->FInterval;
    Next->Timer();
  }
  C.Now = Target;
}

TTimer::TTimer(TComponent* AOwner) : TComponent(AOwner) {
  Clock().Timers.push_back(this);
  Restart();
}

TTimer::~TTimer() {
  auto& L = Clock().Timers;
  // Keeps the order of the remaining timers, which decides ties.
  L.erase(std::remove(L.begin(), L.end(), this), L.end());
}

void TTimer::Restart() { FDue = Clock().Now + FInterval; }

void TTimer::SetEnabled(bool Value) {
  if (Value == FEnabled) return;
  FEnabled = Value;
  Restart();
}

// A new interval counts from now, dropping time already waited: at 400, changing 1000 to 500 makes
// the timer due at 900.
void TTimer::SetInterval(Cardinal Value) {
  if (Value == FInterval) return;
  FInterval = Value;
  Restart();
}

void TTimer::Timer() {
  if (OnTimer) OnTimer(this);
}

void TTimer::Publish(TPublisher<TTimer>& P) {
  P.Bool("Enabled", &TTimer::GetEnabled, &TTimer::SetEnabled).Default(true);
  P.Int("Interval", &TTimer::GetInterval, &TTimer::SetInterval).Default(1000);
  P.Event("OnTimer", &TTimer::OnTimer);
}

}  // namespace px
