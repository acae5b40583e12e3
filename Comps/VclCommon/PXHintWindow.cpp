/*
 * Places a hint beside a screen point and shows it at once or after a delay. A delayed request
 * keeps its computed rectangle and text until the timer fires and passes them to the inherited
 * ActivateHint. Showing at once or hiding cancels that wait.
 */
#include "Comps/VclCommon/PXHintWindow.h"

#include <algorithm>

#include "Platform/Vcl/ExtCtrls.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXHintWindow)

TPXHintWindow::TPXHintWindow(TComponent* AOwner) : THintWindow(AOwner) {
  FTimer = TTimer::Create(this);
  FTimer->SetEnabled(false);
  FTimer->OnTimer = [this](TObject* Sender) { TimerFired(Sender); };
}

void TPXHintWindow::SetCorner(Integer Value) { FCorner = std::clamp(Value, 0, 3); }

void TPXHintWindow::SetInterval(Integer Value) { FInterval = std::max(0, Value); }

TRect TPXHintWindow::PlaceHint(TPoint P, const String& AHint) {
  TRect R = CalcHintRect(MaxHintWidth, AHint);
  Integer W = R.Width(), H = R.Height();
  bool Right = FCorner == 1 || FCorner == 3, Bottom = FCorner >= 2;
  // With corner 1, P.X = 500 and W = 100, X is 396, so the hint ends 4 pixels left of the point.
  Integer X = Right ? P.X - HintGap - W : P.X + HintGap;
  Integer Y = Bottom ? P.Y - HintGap - H : P.Y + HintGap;
  // Keep the hint on the screen.
  X = std::clamp(X, 0, std::max(0, Screen()->GetWidth() - W));
  // The inner max keeps clamp's bounds ordered when the hint is taller than the screen; Y is then
  // 0.
  Y = std::clamp(Y, 0, std::max(0, Screen()->GetHeight() - H));
  return Bounds(X, Y, W, H);
}

void TPXHintWindow::ActivateHint(TPoint ScreenPoint, const String& AHint) {
  TRect R = PlaceHint(ScreenPoint, AHint);
  if (FInterval == 0 || IsActive()) {
    // A hint already showing moves at once; only a new one waits.
    FTimer->SetEnabled(false);
    FPending = false;
    ActivateHint(R, AHint);
    return;
  }
  FPendingRect = R;
  FPendingText = AHint;
  FPending = true;
  FTimer->SetEnabled(false);
  FTimer->SetInterval(static_cast<Cardinal>(FInterval));
  FTimer->SetEnabled(true);
}

void TPXHintWindow::TimerFired(TObject*) {
  // Makes the repeating timer fire once per request.
  FTimer->SetEnabled(false);
  if (!FPending) return;
  FPending = false;
  ActivateHint(FPendingRect, FPendingText);
}

void TPXHintWindow::Hide() {
  FTimer->SetEnabled(false);
  FPending = false;
  ReleaseHandle();
}

}  // namespace px
