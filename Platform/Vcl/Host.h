// The headless host: drives a form without a window system, for tests and command-line tools.
// It makes (or adopts) a form, runs its pending paints, reads its pixels, saves PNG images, and
// injects mouse, wheel and key input and the passing of time.
//
// Positions are form client coordinates unless a call says screen. The host keeps which buttons
// are held and adds them to the shift state it passes (the released button is absent on release).
#pragma once

#include <cairo.h>

#include <memory>

#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Forms.h"

namespace px {

class THeadlessHost {
 public:
  // Makes a form of the given client size and owns it.
  THeadlessHost(Integer ClientWidth, Integer ClientHeight);
  // Drives Form without owning it.
  explicit THeadlessHost(TCustomForm* Form);
  ~THeadlessHost();
  THeadlessHost(const THeadlessHost&) = delete;
  THeadlessHost& operator=(const THeadlessHost&) = delete;

  TCustomForm* Form() const { return FForm; }

  // ---- output ----
  void ProcessPaints() { FForm->ProcessPaints(); }
  // A pixel of the backing surface as 0x00BBGGRR (clNone outside).
  TColor Pixel(Integer X, Integer Y);
  // The form's image with the hint windows showing over it (the caller destroys the surface).
  cairo_surface_t* Snapshot();
  // Paints what is pending and saves the snapshot; raises EWriteError when writing fails.
  void SavePNG(const String& FileName);

  // ---- input ----
  void MouseDown(TMouseButton Button, TPoint P, TShiftState Keys = {});
  void MouseMove(TPoint P, TShiftState Keys = {});
  void MouseUp(TMouseButton Button, TPoint P, TShiftState Keys = {});
  // Down and up at P.
  void Click(TPoint P, TShiftState Keys = {}, TMouseButton Button = TMouseButton::mbLeft);
  // A click followed by the second press with ssDouble, and its release.
  void DblClick(TPoint P, TShiftState Keys = {});
  void MouseLeave();
  // WheelDelta is in the platform's units (120 a notch; negative towards the user).
  bool MouseWheel(Integer WheelDelta, TPoint P, TShiftState Keys = {});
  // Screen-position forms of the mouse calls.
  void MouseDownAtScreen(TMouseButton Button, TPoint S, TShiftState Keys = {}) { MouseDown(Button, ToForm(S), Keys); }
  void MouseMoveAtScreen(TPoint S, TShiftState Keys = {}) { MouseMove(ToForm(S), Keys); }
  void MouseUpAtScreen(TMouseButton Button, TPoint S, TShiftState Keys = {}) { MouseUp(Button, ToForm(S), Keys); }
  // Another window takes the mouse capture while buttons are held.
  void CancelCapture() { FForm->CancelCapture(); }
  // Key down, its character (0 for none) and key up.
  void KeyPress(Word Key, TShiftState Keys = {}, char32_t Char = 0);
  TShiftState HeldButtons() const { return FButtons; }
  TCursor CurrentCursor() const { return FForm->GetCurrentCursor(); }

  // ---- time ----
  void AdvanceTime(UInt64 Milliseconds) { AdvanceTimerClock(Milliseconds); }

  TPoint ToForm(TPoint Screen) const { return FForm->ScreenToClient(Screen); }

 private:
  TShiftState Shift(TShiftState Keys) const;
  std::unique_ptr<TCustomForm> FOwnedForm;  // the form the host made itself
  TCustomForm* FForm = nullptr;
  TShiftState FButtons;
};

}  // namespace px
