// TPXHintWindow: a hint shown beside a screen point (the panel's coordinate hint while tracking
// the mouse), optionally after a delay.
#pragma once

#include "Platform/Vcl/Forms.h"

namespace px {

class TTimer;

class TPXHintWindow : public THintWindow {
  PX_CLASS(TPXHintWindow, THintWindow)
 public:
  using THintWindow::ActivateHint;

  // Which corner of the hint sits at the point (HintGap pixels away from it): 0 top-left (the hint
  // lies below and right of the point), 1 top-right, 2 bottom-left (above and right), 3
  // bottom-right. Other values are clamped to 0..3.
  Integer GetCorner() const { return FCorner; }
  void SetCorner(Integer Value);
  // Milliseconds from ActivateHint to the hint appearing; 0 shows it at once. Negative is 0.
  Integer GetInterval() const { return FInterval; }
  void SetInterval(Integer Value);

  // Shows AHint beside ScreenPoint (after the interval), kept on the screen. A call while a hint
  // is waiting replaces it and starts the interval again.
  void ActivateHint(TPoint ScreenPoint, const String& AHint);
  // Hides the hint and drops one that is waiting.
  void Hide();
  bool IsHintPending() const { return FPending; }

  static constexpr Integer HintGap = 4;
  static constexpr Integer MaxHintWidth = 300;

 protected:
  explicit TPXHintWindow(TComponent* AOwner);

 private:
  void TimerFired(TObject* Sender);
  TRect PlaceHint(TPoint P, const String& AHint);

  Integer FCorner = 0;
  Integer FInterval = 0;
  TTimer* FTimer = nullptr;  // owned as a component
  bool FPending = false;
  TRect FPendingRect;
  String FPendingText;
};

}  // namespace px
