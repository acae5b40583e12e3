// Forms, the screen and hint windows.
//
// A form is the root of a control tree and of a form file. It keeps a backing surface (ARGB32,
// its client size): Invalidate anywhere in the tree adds to one invalid rectangle of the form,
// and ProcessPaints renders that rectangle into the surface, every control clipped to its part
// of it. Drawing on a control's canvas outside paint changes the surface at once. The form also
// routes the mouse and the keyboard: mouse messages go to the control under the pointer (the
// capture control while a button is held), keys to the active control.
#pragma once

#include <cairo.h>

#include <vector>

#include "Platform/Vcl/Controls.h"

namespace px {

class THintWindow;

// Window settings of a form that form files carry; they are kept without an effect here.
enum class TBorderIcon { biSystemMenu, biMinimize, biMaximize, biHelp };
PX_ENUM_INFO(BorderIconInfo, TBorderIcon, biHelp, "biSystemMenu", "biMinimize", "biMaximize", "biHelp")
using TBorderIcons = TSet<TBorderIcon>;
enum class TFormBorderStyle { bsNone, bsSingle, bsSizeable, bsDialog, bsToolWindow, bsSizeToolWin };
PX_ENUM_INFO(FormBorderStyleInfo, TFormBorderStyle, bsSizeToolWin, "bsNone", "bsSingle", "bsSizeable", "bsDialog",
             "bsToolWindow", "bsSizeToolWin")
enum class TFormStyle { fsNormal, fsMDIChild, fsMDIForm, fsStayOnTop };
PX_ENUM_INFO(FormStyleInfo, TFormStyle, fsStayOnTop, "fsNormal", "fsMDIChild", "fsMDIForm", "fsStayOnTop")
enum class TPosition {
  poDesigned, poDefault, poDefaultPosOnly, poDefaultSizeOnly, poScreenCenter, poDesktopCenter, poMainFormCenter,
  poOwnerFormCenter
};
PX_ENUM_INFO(PositionInfo, TPosition, poOwnerFormCenter, "poDesigned", "poDefault", "poDefaultPosOnly",
             "poDefaultSizeOnly", "poScreenCenter", "poDesktopCenter", "poMainFormCenter", "poOwnerFormCenter")
enum class TPrintScale { poNone, poProportional, poPrintToFit };
PX_ENUM_INFO(PrintScaleInfo, TPrintScale, poPrintToFit, "poNone", "poProportional", "poPrintToFit")
enum class TWindowState { wsNormal, wsMinimized, wsMaximized };
PX_ENUM_INFO(WindowStateInfo, TWindowState, wsMaximized, "wsNormal", "wsMinimized", "wsMaximized")
enum class TDefaultMonitor { dmDesktop, dmPrimary, dmMainForm, dmActiveForm };
PX_ENUM_INFO(DefaultMonitorInfo, TDefaultMonitor, dmActiveForm, "dmDesktop", "dmPrimary", "dmMainForm",
             "dmActiveForm")
enum class TCloseAction { caNone, caHide, caFree, caMinimize };
using TCloseEvent = TEvent<void(TObject* Sender, TCloseAction& Action)>;
using TCloseQueryEvent = TEvent<void(TObject* Sender, bool& CanClose)>;

class TCustomForm : public TWinControl {
  PX_CLASS(TCustomForm, TWinControl)
 public:
  ~TCustomForm() override;

  // ---- painting ----
  // The backing surface at the client size; a new size makes a new surface, all invalid.
  // Raises EOutOfResources when cairo cannot make it.
  cairo_surface_t* GetSurface();
  // Adds a rectangle in form coordinates to the invalid area (cut to the client area).
  void InvalidateFormRect(const TRect& R);
  // The area the next ProcessPaints renders (the bounding rectangle of what was invalidated).
  TRect GetInvalidRect() const { return FInvalid; }
  bool HasPendingPaint() const { return !FInvalid.IsEmpty(); }
  // Paints the invalid area: the form, then each control in z-order (graphic controls of a
  // parent after the parent, windowed children after them), each clipped to its visible part.
  // Invalidations made while painting are kept for the next call.
  void ProcessPaints();
  // Number of paint passes so far.
  Integer GetPaintCount() const { return FPaintCount; }
  // Paints W and its children on Surface, W's top-left at Origin, within Clip (surface
  // coordinates).
  static void PaintTree(TWinControl* W, cairo_surface_t* Surface, TPoint Origin, const TRect& Clip);

  // ---- input (positions in form client coordinates) ----
  // The control that gets the mouse at P: the deepest visible, enabled control there that
  // does not answer HTNOWHERE, the form itself when none; nil outside the form.
  TControl* ControlAtFormPos(TPoint P);
  void HandleMouseDown(TMouseButton Button, TShiftState Shift, TPoint P);
  void HandleMouseMove(TShiftState Shift, TPoint P);
  void HandleMouseUp(TMouseButton Button, TShiftState Shift, TPoint P);
  // The pointer left the form.
  void HandleMouseLeave();
  // Goes to the control under the pointer, then up its parents until one handles it.
  bool HandleMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint P);
  // Key down, the character (when Char is not 0), key up, to the active control (or the form).
  void HandleKey(Word Key, TShiftState Shift, char32_t Char);

  TControl* GetCaptureControl() const { return FCapture; }
  // Sets or (nil) releases the capture; releasing is silent.
  void SetCaptureControl(TControl* Value) { FCapture = Value; }
  // The capture is taken away while buttons are held: the control gets CMCancelMode, and the
  // release of the held buttons is dropped.
  void CancelCapture();
  // The control the pointer is over (it has had CMMouseEnter).
  TControl* GetMouseControl() const { return FMouseControl; }
  TWinControl* GetActiveControl() const { return FActiveControl; }
  void SetActiveControl(TWinControl* Value);
  // The cursor shown at the pointer: the screen's when it is not crDefault, else the first
  // set one from the control under the pointer up its parents.
  TCursor GetCurrentCursor() const;
  // A control leaves the tree, hides, is disabled or is freed: the form forgets it (and its
  // children) as capture, mouse and active control.
  void ControlRemoving(TControl* C);

  // The client size as form files give it: setting it makes the form be written by its client
  // size (ClientWidth, ClientHeight) in place of Width and Height.
  void SetClientSize(Integer AWidth, Integer AHeight);
  bool IsClientSizeStored() const { return FClientSizeGiven; }

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  // PixelsPerInch and TextHeight: kept as read.
  void DefineProperties(TFiler* Filer) override;
  static void Publish(TPublisher<TCustomForm>& P);

  // Events of the window; their handler names are kept (nothing here raises them).
  TNotifyEvent OnActivate;
  TCloseEvent OnClose;
  TCloseQueryEvent OnCloseQuery;
  TNotifyEvent OnCreate;
  TNotifyEvent OnDeactivate;
  TNotifyEvent OnDestroy;
  TNotifyEvent OnHide;
  TNotifyEvent OnPaint;
  TNotifyEvent OnShow;

 protected:
  explicit TCustomForm(TComponent* AOwner);
  void BeforeDestruction() override;
  bool IsSizeStored() const override { return !FClientSizeGiven; }

 private:
  void TrackMouse(TPoint P);
  TPoint ToClient(TControl* C, TPoint P) const { TPoint O = C->ClientToForm(TPoint(0, 0)); return TPoint(P.X - O.X, P.Y - O.Y); }

  cairo_surface_t* FSurface = nullptr;
  TRect FInvalid;
  Integer FPaintCount = 0;
  bool FPainting = false;
  TControl* FCapture = nullptr;
  TShiftState FHeldButtons;
  TShiftState FDroppedButtons;
  TControl* FMouseControl = nullptr;
  TWinControl* FActiveControl = nullptr;
  bool FClientSizeGiven = false;
  // Kept as form files give them.
  TKept<bool> FAlphaBlend, FAutoScroll, FAutoSize, FKeyPreview, FOldCreateOrder, FScaled, FScreenSnap;
  TKept<Integer> FAlphaBlendValue, FBorderWidth, FSnapBuffer, FPixelsPerInch, FTextHeight;
  TKept<TBorderIcons> FBorderIcons;
  TKept<TFormBorderStyle> FBorderStyle;
  TKept<TDefaultMonitor> FDefaultMonitor;
  TKept<TFormStyle> FFormStyle;
  TKept<String> FHelpFile;
  TKept<TPosition> FPosition;
  TKept<TPrintScale> FPrintScale;
  TKept<TWindowState> FWindowState;
};

class TForm : public TCustomForm {
  PX_CLASS(TForm, TCustomForm)
 protected:
  explicit TForm(TComponent* AOwner) : TCustomForm(AOwner) {}
};

// The screen: the global cursor and the hint windows showing.
class TScreen : public TComponent {
  PX_CLASS(TScreen, TComponent)
  friend class THintWindow;

 public:
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value) { FCursor = Value; }
  Integer GetWidth() const { return 1920; }
  Integer GetHeight() const { return 1080; }
  Integer GetPixelsPerInch() const { return 96; }
  // The hint windows showing, in the order they were shown.
  const std::vector<THintWindow*>& GetHintWindows() const { return FHints; }

 protected:
  explicit TScreen(TComponent* AOwner) : TComponent(AOwner) {}

 private:
  TCursor FCursor = crDefault;
  std::vector<THintWindow*> FHints;
};

// The one screen of the process.
TScreen* Screen();

// A hint: an overlay above every form (on the real platform a window of its own), shown by
// ActivateHint and removed by ReleaseHandle. It is never painted into a form's surface, so XOR
// drawing beneath it is unaffected; the host composes it over the form's image.
class THintWindow : public TCustomControl {
  PX_CLASS(THintWindow, TCustomControl)
 public:
  // Shows AHint in Rect (screen coordinates).
  virtual void ActivateHint(const TRect& Rect, const String& AHint);
  // The rectangle, at (0, 0), that AHint needs when wrapped at MaxWidth.
  virtual TRect CalcHintRect(Integer MaxWidth, const String& AHint);
  // Hides the hint.
  virtual void ReleaseHandle();
  bool IsActive() const { return FActive; }

 protected:
  explicit THintWindow(TComponent* AOwner);
  void BeforeDestruction() override;
  void Paint() override;

 private:
  bool FActive = false;
};

}  // namespace px
