// Controls: the control tree (parent, children, z-order), bounds, alignment, anchors and
// constraints, colours and fonts inherited from the parent, mouse messages with capture, and the
// hooks the form uses to paint and route input.
//
// Messages of the framework are plain virtual functions here (CMVisibleChanged, CMHitTest, ...).
// A control is drawn on the backing surface of the form it sits on (see Forms.h): a windowed
// control paints its own rectangle, a graphic control paints on its parent's part of the surface.
#pragma once

#include <memory>
#include <vector>

#include "Platform/Rtl/Classes.h"
#include "Platform/Vcl/Canvas.h"
#include "Platform/Vcl/Graphics.h"

namespace px {

class TWinControl;
class TCustomForm;
class TControlCanvas;
class TPopupMenu;

// ---- input state ----

enum class TShiftStateItem { ssShift, ssAlt, ssCtrl, ssLeft, ssRight, ssMiddle, ssDouble };
PX_ENUM_INFO(ShiftStateInfo, TShiftStateItem, ssDouble,
             "ssShift", "ssAlt", "ssCtrl", "ssLeft", "ssRight", "ssMiddle", "ssDouble")
using TShiftState = TSet<TShiftStateItem>;
enum class TMouseButton { mbLeft, mbRight, mbMiddle };

// The shift-state member of a button, and the held buttons of a shift state.
TShiftStateItem ButtonShift(TMouseButton Button);
TShiftState ButtonsOf(TShiftState Shift);

// Virtual key codes the controls react to.
constexpr Word VK_BACK = 0x08, VK_TAB = 0x09, VK_RETURN = 0x0D, VK_ESCAPE = 0x1B, VK_SPACE = 0x20,
               VK_PRIOR = 0x21, VK_NEXT = 0x22, VK_END = 0x23, VK_HOME = 0x24, VK_LEFT = 0x25,
               VK_UP = 0x26, VK_RIGHT = 0x27, VK_DOWN = 0x28, VK_DELETE = 0x2E;

// Answers of CMHitTest: HTNOWHERE lets the mouse fall through to what lies below the control.
constexpr Integer HTNOWHERE = 0;
constexpr Integer HTCLIENT = 1;

// ---- cursors ----

using TCursor = int16_t;
constexpr TCursor crDefault = 0, crNone = -1, crArrow = -2, crCross = -3, crIBeam = -4,
                  crSizeNESW = -6, crSizeNS = -7, crSizeNWSE = -8, crSizeWE = -9, crUpArrow = -10,
                  crHourGlass = -11, crDrag = -12, crNoDrop = -13, crHSplit = -14, crVSplit = -15,
                  crMultiDrag = -16, crSQLWait = -17, crNo = -18, crAppStart = -19, crHelp = -20,
                  crHandPoint = -21, crSizeAll = -22, crSize = -22;
const TIdentMap& CursorIdentMap();

// ---- layout ----

enum class TAlign { alNone, alTop, alBottom, alLeft, alRight, alClient, alCustom };
PX_ENUM_INFO(AlignInfo, TAlign, alCustom, "alNone", "alTop", "alBottom", "alLeft", "alRight", "alClient", "alCustom")
enum class TAnchorKind { akLeft, akTop, akRight, akBottom };
PX_ENUM_INFO(AnchorKindInfo, TAnchorKind, akBottom, "akLeft", "akTop", "akRight", "akBottom")
using TAnchors = TSet<TAnchorKind>;

// Types of properties that form files carry and that are kept without an effect here.
enum class THelpType { htKeyword, htContext };
PX_ENUM_INFO(HelpTypeInfo, THelpType, htContext, "htKeyword", "htContext")
enum class TDragKind { dkDrag, dkDock };
PX_ENUM_INFO(DragKindInfo, TDragKind, dkDock, "dkDrag", "dkDock")
enum class TDragMode { dmManual, dmAutomatic };
PX_ENUM_INFO(DragModeInfo, TDragMode, dmAutomatic, "dmManual", "dmAutomatic")
enum class TStyleElement { seFont, seClient, seBorder };
PX_ENUM_INFO(StyleElementInfo, TStyleElement, seBorder, "seFont", "seClient", "seBorder")
using TStyleElements = TSet<TStyleElement>;

// Minimum and maximum width and height of a control; 0 means no limit.
class TSizeConstraints : public TPersistent {
  PX_CLASS(TSizeConstraints, TPersistent)
 public:
  Integer GetMinWidth() const { return FMinWidth; }
  Integer GetMinHeight() const { return FMinHeight; }
  Integer GetMaxWidth() const { return FMaxWidth; }
  Integer GetMaxHeight() const { return FMaxHeight; }
  // Negative values raise EArgumentOutOfRangeException; a maximum below the minimum pulls the
  // minimum down to it, a minimum above the maximum pushes the maximum up.
  void SetMinWidth(Integer Value);
  void SetMinHeight(Integer Value);
  void SetMaxWidth(Integer Value);
  void SetMaxHeight(Integer Value);
  // Width and height after the limits.
  Integer ConstrainWidth(Integer W) const;
  Integer ConstrainHeight(Integer H) const;
  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TSizeConstraints>& P);

  TNotifyEvent OnChange;

 protected:
  TSizeConstraints() = default;

 private:
  void Change();
  Integer FMinWidth = 0, FMinHeight = 0, FMaxWidth = 0, FMaxHeight = 0;
};

// ---- control styles ----

enum class TControlStyleItem {
  csAcceptsControls,  // may be the parent of controls in a form file
  csCaptureMouse,     // a button held on the control captures the mouse
  csClickEvents,      // a left press and release inside calls Click
  csDoubleClicks,     // a double click calls DblClick
  csOpaque,           // Paint covers the whole control: no background erase
  csParentBackground,
};
using TControlStyle = TSet<TControlStyleItem>;

// ---- events ----

using TMouseEvent = TEvent<void(TObject* Sender, TMouseButton Button, TShiftState Shift, Integer X, Integer Y)>;
using TMouseMoveEvent = TEvent<void(TObject* Sender, TShiftState Shift, Integer X, Integer Y)>;
using TMouseWheelEvent =
    TEvent<void(TObject* Sender, TShiftState Shift, Integer WheelDelta, TPoint MousePos, bool& Handled)>;
using TMouseWheelUpDownEvent = TEvent<void(TObject* Sender, TShiftState Shift, TPoint MousePos, bool& Handled)>;
using TContextPopupEvent = TEvent<void(TObject* Sender, TPoint MousePos, bool& Handled)>;
using TKeyEvent = TEvent<void(TObject* Sender, Word& Key, TShiftState Shift)>;
using TKeyPressEvent = TEvent<void(TObject* Sender, char32_t& Key)>;

// ---- TControl ----

class TControl : public TComponent {
  PX_CLASS(TControl, TComponent)
  friend class TWinControl;
  friend class TCustomForm;

 public:
  ~TControl() override;

  // Parent and tree.
  TWinControl* GetParent() const { return FParent; }
  virtual void SetParent(TWinControl* AParent);
  // The form at the root of the parent chain (nil while the control is not on a form).
  TCustomForm* GetParentForm() const;
  bool HasParent() const override { return true; }
  TComponent* GetParentComponent() const override;
  void SetParentComponent(TComponent* Value) override;
  TControlStyle GetControlStyle() const { return FControlStyle; }
  void SetControlStyle(TControlStyle Value) { FControlStyle = Value; }
  virtual bool IsWindowed() const { return false; }
  void BringToFront();
  void SendToBack();

  // Bounds, in the parent's client coordinates. Width and height are clamped to 0 and to the
  // constraints.
  Integer GetLeft() const { return FLeft; }
  Integer GetTop() const { return FTop; }
  Integer GetWidth() const { return FWidth; }
  Integer GetHeight() const { return FHeight; }
  void SetLeft(Integer Value) { SetBounds(Value, FTop, FWidth, FHeight); }
  void SetTop(Integer Value) { SetBounds(FLeft, Value, FWidth, FHeight); }
  void SetWidth(Integer Value) { SetBounds(FLeft, FTop, Value, FHeight); }
  void SetHeight(Integer Value) { SetBounds(FLeft, FTop, FWidth, Value); }
  virtual void SetBounds(Integer ALeft, Integer ATop, Integer AWidth, Integer AHeight);
  TRect GetBoundsRect() const { return Bounds(FLeft, FTop, FWidth, FHeight); }
  void SetBoundsRect(const TRect& R) { SetBounds(R.Left, R.Top, R.Width(), R.Height()); }
  virtual TRect GetClientRect() const { return TRect(0, 0, FWidth, FHeight); }
  Integer GetClientWidth() const { return GetClientRect().Width(); }
  Integer GetClientHeight() const { return GetClientRect().Height(); }
  void SetClientWidth(Integer Value) { SetWidth(FWidth - GetClientWidth() + Value); }
  void SetClientHeight(Integer Value) { SetHeight(FHeight - GetClientHeight() + Value); }
  // Screen position of the client area's (0, 0).
  TPoint GetClientOrigin() const;
  TPoint ClientToScreen(TPoint P) const;
  TPoint ScreenToClient(TPoint P) const;
  // Position of the client point P in the client coordinates of the form (the backing surface).
  TPoint ClientToForm(TPoint P) const;
  // The part of the form's surface this control may draw on, in form coordinates: its bounds
  // cut by every parent's client area (empty when not showing).
  TRect VisibleFormRect() const;

  TAlign GetAlign() const { return FAlign; }
  void SetAlign(TAlign Value);
  TAnchors GetAnchors() const { return FAnchors; }
  void SetAnchors(TAnchors Value);
  TSizeConstraints* GetConstraints() const { return FConstraints.get(); }
  void SetConstraints(TSizeConstraints* Value) { FConstraints->Assign(Value); }

  // Visibility and state.
  bool GetVisible() const { return FVisible; }
  void SetVisible(bool Value);
  void Show() { SetVisible(true); }
  void Hide() { SetVisible(false); }
  // Visible, and every parent visible up to a form that is visible.
  bool IsShowing() const;
  bool GetEnabled() const { return FEnabled; }
  virtual void SetEnabled(bool Value);
  // Enabled, and every parent enabled.
  bool IsEnabledInTree() const;

  // Appearance.
  TColor GetColor() const { return FColor; }
  void SetColor(TColor Value);
  bool GetParentColor() const { return FParentColor; }
  void SetParentColor(bool Value);
  TFont* GetFont() const { return FFont.get(); }
  void SetFont(TFont* Value) { FFont->Assign(Value); }
  bool GetParentFont() const { return FParentFont; }
  void SetParentFont(bool Value);
  TCursor GetCursor() const { return FCursor; }
  void SetCursor(TCursor Value);
  const String& GetHint() const { return FHint; }
  void SetHint(const String& Value) { FHint = Value; }
  bool GetShowHint() const { return FShowHint; }
  void SetShowHint(bool Value);
  bool GetParentShowHint() const { return FParentShowHint; }
  void SetParentShowHint(bool Value);
  const String& GetCaption() const { return FText; }
  void SetCaption(const String& Value);
  const String& GetText() const { return FText; }
  void SetText(const String& Value) { SetCaption(Value); }
  TPopupMenu* GetPopupMenu() const { return FPopupMenu; }
  void SetPopupMenu(TPopupMenu* Value);
  bool IsColorStored() const { return !FParentColor; }
  bool IsFontStored() const { return !FParentFont; }
  bool IsShowHintStored() const { return !FParentShowHint; }

  // Painting: Invalidate marks the control for the next paint of its form (cheap; safe at any
  // time, also before the first paint and while the tree is being destroyed); Update paints what
  // is invalid now; Repaint does both.
  virtual void Invalidate();
  virtual void Update();
  void Repaint();
  void Refresh() { Repaint(); }

  // Mouse capture: while set, every mouse message of the form goes to this control.
  bool GetMouseCapture() const;
  void SetMouseCapture(bool Value);

  // Messages.
  virtual Integer CMHitTest(TPoint Pos);
  virtual void CMVisibleChanged();
  virtual void CMEnabledChanged();
  virtual void CMFontChanged();
  virtual void CMParentFontChanged();
  virtual void CMColorChanged();
  virtual void CMParentColorChanged();
  virtual void CMParentShowHintChanged();
  virtual void CMTextChanged();
  virtual void CMMouseEnter();
  virtual void CMMouseLeave();
  // The mouse capture was taken away while a button was held: end any drag; no mouse-up follows.
  virtual void CMCancelMode();

  void Notification(TComponent* AComponent, TOperation Operation) override;
  void Loaded() override;
  // ExplicitLeft, ExplicitTop, ExplicitWidth and ExplicitHeight: kept as read.
  void DefineProperties(TFiler* Filer) override;
  static void Publish(TPublisher<TControl>& P);

  TNotifyEvent OnClick;
  TNotifyEvent OnDblClick;
  TMouseEvent OnMouseDown;
  TMouseMoveEvent OnMouseMove;
  TMouseEvent OnMouseUp;
  TMouseWheelEvent OnMouseWheel;
  TMouseWheelUpDownEvent OnMouseWheelDown;
  TMouseWheelUpDownEvent OnMouseWheelUp;
  TNotifyEvent OnMouseEnter;
  TNotifyEvent OnMouseLeave;
  TContextPopupEvent OnContextPopup;
  TNotifyEvent OnResize;

 protected:
  explicit TControl(TComponent* AOwner);
  void BeforeDestruction() override;

  // Mouse virtuals; X and Y are client coordinates. On MouseUp the released button is no longer
  // in Shift.
  virtual void MouseDown(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void MouseMove(TShiftState Shift, Integer X, Integer Y);
  virtual void MouseUp(TMouseButton Button, TShiftState Shift, Integer X, Integer Y);
  virtual void Click();
  virtual void DblClick();
  // MousePos in screen coordinates; returns whether the wheel was handled.
  virtual bool DoMouseWheel(TShiftState Shift, Integer WheelDelta, TPoint MousePos);
  virtual bool DoMouseWheelDown(TShiftState Shift, TPoint MousePos);
  virtual bool DoMouseWheelUp(TShiftState Shift, TPoint MousePos);
  // MousePos in client coordinates.
  virtual void DoContextPopup(TPoint MousePos, bool& Handled);
  virtual void Resize();
  // Paints a graphic control while its form paints (its canvas is set up for the paint).
  virtual void PaintControl() {}
  // The control's own canvas, if it has one.
  virtual TControlCanvas* GetControlCanvas() const { return nullptr; }
  // Invalidates a rectangle of this control's client area.
  void InvalidateRect(const TRect& R);
  // Tells the parent to align its children again when this control takes part in alignment.
  void RequestAlign();
  // Whether alignment or anchors move this control when its parent changes size.
  bool IsAligned() const;
  // Whether form files carry Width and Height (a form given by its client size does not).
  virtual bool IsSizeStored() const { return true; }

  TControlStyle FControlStyle{TControlStyleItem::csCaptureMouse, TControlStyleItem::csClickEvents,
                              TControlStyleItem::csDoubleClicks};
  bool FIsDestroyingTree = false;

 private:
  void FontChanged(TObject* Sender);
  void ConstraintsChanged(TObject* Sender);
  void UpdateAnchorBase();
  void ApplyParentFont();
  void ApplyParentColor();

  // Input entry points of the form.
  void DispatchMouseDown(TMouseButton Button, TShiftState Shift, TPoint P);
  void DispatchMouseUp(TMouseButton Button, TShiftState Shift, TPoint P);

  TWinControl* FParent = nullptr;
  Integer FLeft = 0, FTop = 0, FWidth = 0, FHeight = 0;
  TAlign FAlign = TAlign::alNone;
  TAnchors FAnchors{TAnchorKind::akLeft, TAnchorKind::akTop};
  // Bounds and parent client size when the bounds were last set outside alignment; anchors keep
  // the distances recorded here.
  TRect FAnchorBounds;
  TSize FAnchorParentSize;
  std::unique_ptr<TSizeConstraints> FConstraints;
  bool FVisible = true;
  bool FEnabled = true;
  TColor FColor = clWindow;
  bool FParentColor = true;
  std::unique_ptr<TFont> FFont;
  bool FParentFont = true;
  bool FTakingParentFont = false;
  TCursor FCursor = crDefault;
  String FHint;
  bool FShowHint = false;
  bool FParentShowHint = true;
  String FText;
  TPopupMenu* FPopupMenu = nullptr;
  bool FClicked = false;
  // Kept as form files give them.
  TKept<Integer> FHelpContext;
  TKept<String> FHelpKeyword;
  TKept<THelpType> FHelpType;
  TKept<Integer> FDragCursor;
  TKept<TDragKind> FDragKind;
  TKept<TDragMode> FDragMode;
  TKept<TStyleElements> FStyleElements;
  TKept<Integer> FExplicitLeft, FExplicitTop, FExplicitWidth, FExplicitHeight;
};

// ---- TWinControl ----

class TWinControl : public TControl {
  PX_CLASS(TWinControl, TControl)
  friend class TControl;
  friend class TCustomForm;

 public:
  bool IsWindowed() const override { return true; }

  // Children in z-order (the first is at the bottom). Windowed children lie above the graphic
  // ones, as on the real platform.
  Integer GetControlCount() const { return static_cast<Integer>(FControls.size()); }
  TControl* GetControl(Integer Index) const;
  const std::vector<TControl*>& Controls() const { return FControls; }
  void InsertControl(TControl* AControl);
  void RemoveControl(TControl* AControl);
  bool ContainsControl(const TControl* AControl) const;
  // The topmost visible child at a client point that does not answer HTNOWHERE (nil when none).
  TControl* ControlAtPos(TPoint Pos, bool AllowDisabled = false, bool AllowWinControls = true) const;

  // Alignment of the children; DisableAlign/EnableAlign bracket several changes into one pass.
  void DisableAlign();
  void EnableAlign();
  void Realign();
  // The client area the children are aligned in (the panel takes its borders off).
  virtual void AdjustClientRect(TRect& Rect) const { (void)Rect; }

  // Focus.
  bool GetTabStop() const { return FTabStop; }
  void SetTabStop(bool Value) { FTabStop = Value; }
  virtual bool CanFocus() const;
  bool Focused() const;
  virtual void SetFocus();

  // Paints this control and its children into Canvas's target at (X, Y), whatever the form.
  void PaintTo(TCanvas* ACanvas, Integer X, Integer Y);

  void GetChildren(const std::function<void(TComponent*)>& Proc, TComponent* Root) override;
  void CMFontChanged() override;
  void CMColorChanged() override;
  void CMParentShowHintChanged() override;
  void CMVisibleChanged() override;
  void CMEnabledChanged() override;
  void Loaded() override;
  // DesignSize: kept as read.
  void DefineProperties(TFiler* Filer) override;
  static void Publish(TPublisher<TWinControl>& P);

  TNotifyEvent OnEnter;
  TNotifyEvent OnExit;
  TKeyEvent OnKeyDown;
  TKeyPressEvent OnKeyPress;
  TKeyEvent OnKeyUp;

 protected:
  explicit TWinControl(TComponent* AOwner);
  void BeforeDestruction() override;
  void SetChildOrder(TComponent* Child, Integer Order) override;

  virtual void AlignControls(TControl* AControl, TRect& Rect);
  // Placement of an alCustom child; the default leaves it where it is.
  virtual void CustomAlignPosition(TControl* Control, Integer& NewLeft, Integer& NewTop, Integer& NewWidth,
                                   Integer& NewHeight, TRect& AlignRect);
  virtual void DoEnter();
  virtual void DoExit();
  virtual void KeyDown(Word& Key, TShiftState Shift);
  virtual void KeyPress(char32_t& Key);
  virtual void KeyUp(Word& Key, TShiftState Shift);
  // Paints the control's own area (not its children) on ACanvas, whose (0, 0) is the control's
  // top-left and whose clip is the part to paint. The default fills the background with Color.
  virtual void PaintWindow(TCanvas* ACanvas);

 private:
  void AlignNow();
  void NotifyChildren(void (TControl::*Message)());

  std::vector<TControl*> FControls;
  Integer FAlignDisabled = 0;
  bool FAlignPending = false;
  bool FAligning = false;
  bool FTabStop = false;
  // Kept as form files give them.
  TKept<Integer> FTabOrder;
  TKept<bool> FDoubleBuffered, FParentDoubleBuffered, FParentBackground, FCtl3D, FParentCtl3D, FDockSite;
  TKept<TSize> FDesignSize;
};

// ---- canvases of controls ----

// The canvas of a control: it draws on the control's part of its form's surface, with (0, 0) at
// the control's top-left, clipped to what of the control is visible. Outside paint it draws
// straight on the surface; a control that is not on a form has a canvas without target.
class TControlCanvas : public TCanvas {
  PX_CLASS(TControlCanvas, TCanvas)
 public:
  TControl* GetControl() const { return FControl; }
  void SetControl(TControl* Value) { FControl = Value; }
  // Points the canvas at the control's current place on its form (nothing changes when the
  // place is the same). Does nothing while the control paints.
  void UpdateTarget();
  // The form's paint sets the canvas to the part being painted (Bounds in canvas coordinates)
  // without any user clip, and restores the clip afterwards.
  void BeginPaint(cairo_surface_t* Surface, TPoint Origin, const TRect& Bounds);
  void EndPaint();
  bool IsPainting() const { return FPainting > 0; }

 protected:
  TControlCanvas() = default;

 private:
  TControl* FControl = nullptr;
  Integer FPainting = 0;
  bool FSavedHasClip = false;
  TRect FSavedClip;
};

// A control without a window of its own that paints on its parent's surface.
class TGraphicControl : public TControl {
  PX_CLASS(TGraphicControl, TControl)
 public:
  // The canvas, pointed at the control's current place (see TControlCanvas).
  TCanvas* GetCanvas() const;

 protected:
  explicit TGraphicControl(TComponent* AOwner);
  virtual void Paint() {}
  void PaintControl() override;
  TControlCanvas* GetControlCanvas() const override { return FCanvas.get(); }

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

// A windowed control that paints itself through its Canvas.
class TCustomControl : public TWinControl {
  PX_CLASS(TCustomControl, TWinControl)
 public:
  TCanvas* GetCanvas() const;

 protected:
  explicit TCustomControl(TComponent* AOwner);
  virtual void Paint() {}
  void PaintWindow(TCanvas* ACanvas) override;
  TControlCanvas* GetControlCanvas() const override { return FCanvas.get(); }

 private:
  std::unique_ptr<TControlCanvas> FCanvas;
};

}  // namespace px
