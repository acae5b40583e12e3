// Panels, paint boxes and timers.
#pragma once

#include "Platform/Vcl/Controls.h"

namespace px {

enum class TBevelCut { bvNone, bvLowered, bvRaised, bvSpace };
PX_ENUM_INFO(BevelCutInfo, TBevelCut, bvSpace, "bvNone", "bvLowered", "bvRaised", "bvSpace")
enum class TBorderStyle { bsNone, bsSingle };
PX_ENUM_INFO(BorderStyleInfo, TBorderStyle, bsSingle, "bsNone", "bsSingle")
enum class TAlignment { taLeftJustify, taRightJustify, taCenter };
PX_ENUM_INFO(AlignmentInfo, TAlignment, taCenter, "taLeftJustify", "taRightJustify", "taCenter")
enum class TVerticalAlignment { taAlignTop, taAlignBottom, taVerticalCenter };
PX_ENUM_INFO(VerticalAlignmentInfo, TVerticalAlignment, taVerticalCenter,
             "taAlignTop", "taAlignBottom", "taVerticalCenter")

// Draws Width nested frames inside R (top and left in TopColor, bottom and right in
// BottomColor) and shrinks R by Width.
void Frame3D(TCanvas* Canvas, TRect& R, TColor TopColor, TColor BottomColor, Integer Width);

// A windowed container with bevels, a border and a centred caption. Children are aligned inside
// the bevels and the border.
class TCustomPanel : public TCustomControl {
  PX_CLASS(TCustomPanel, TCustomControl)
 public:
  TBevelCut GetBevelOuter() const { return FBevelOuter; }
  void SetBevelOuter(TBevelCut Value);
  TBevelCut GetBevelInner() const { return FBevelInner; }
  void SetBevelInner(TBevelCut Value);
  // At least 1.
  Integer GetBevelWidth() const { return FBevelWidth; }
  void SetBevelWidth(Integer Value);
  TBorderStyle GetBorderStyle() const { return FBorderStyle; }
  void SetBorderStyle(TBorderStyle Value);
  // At least 0.
  Integer GetBorderWidth() const { return FBorderWidth; }
  void SetBorderWidth(Integer Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);
  TVerticalAlignment GetVerticalAlignment() const { return FVerticalAlignment; }
  void SetVerticalAlignment(TVerticalAlignment Value);
  bool GetShowCaption() const { return FShowCaption; }
  void SetShowCaption(bool Value);
  void AdjustClientRect(TRect& Rect) const override;

 protected:
  explicit TCustomPanel(TComponent* AOwner);
  // Background, border, bevels and caption.
  void Paint() override;

 private:
  void LayoutChanged();
  TBevelCut FBevelOuter = TBevelCut::bvRaised;
  TBevelCut FBevelInner = TBevelCut::bvNone;
  Integer FBevelWidth = 1;
  TBorderStyle FBorderStyle = TBorderStyle::bsNone;
  Integer FBorderWidth = 0;
  TAlignment FAlignment = TAlignment::taCenter;
  TVerticalAlignment FVerticalAlignment = TVerticalAlignment::taVerticalCenter;
  bool FShowCaption = true;
};

// The properties that every published panel shares (the platform's panel and the chart panel).
template <class C>
void PublishPanelProperties(TPublisher<C>& P) {
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, AlignmentInfo()).Default(TAlignment::taCenter);
  P.Color("Color", &C::GetColor, &C::SetColor).Default(clBtnFace).Stored([](TObject* O) {
    return static_cast<C*>(O)->IsColorStored();
  });
  P.Object("Font", &C::GetFont).Stored([](TObject* O) { return static_cast<C*>(O)->IsFontStored(); });
  P.Bool("ParentColor", &C::GetParentColor, &C::SetParentColor).Default(false);
  P.Bool("ParentFont", &C::GetParentFont, &C::SetParentFont).Default(true);
  P.Int("Cursor", &C::GetCursor, &C::SetCursor).Default(crDefault).Idents(CursorIdentMap());
  P.Enum("BevelInner", &C::GetBevelInner, &C::SetBevelInner, BevelCutInfo()).Default(TBevelCut::bvNone);
  P.Enum("BevelOuter", &C::GetBevelOuter, &C::SetBevelOuter, BevelCutInfo()).Default(TBevelCut::bvRaised);
  P.Int("BevelWidth", &C::GetBevelWidth, &C::SetBevelWidth).Default(1);
  P.Int("BorderWidth", &C::GetBorderWidth, &C::SetBorderWidth).Default(0);
  P.Enum("BorderStyle", &C::GetBorderStyle, &C::SetBorderStyle, BorderStyleInfo()).Default(TBorderStyle::bsNone);
}

class TPanel : public TCustomPanel {
  PX_CLASS(TPanel, TCustomPanel)
 public:
  static void Publish(TPublisher<TPanel>& P);

 protected:
  explicit TPanel(TComponent* AOwner) : TCustomPanel(AOwner) {}
};

// A graphic control whose OnPaint draws on its canvas.
class TPaintBox : public TGraphicControl {
  PX_CLASS(TPaintBox, TGraphicControl)
 public:
  static void Publish(TPublisher<TPaintBox>& P);
  TNotifyEvent OnPaint;

 protected:
  explicit TPaintBox(TComponent* AOwner);
  void Paint() override;
};

// The timer clock of the process, in milliseconds. It only moves when the host advances it;
// every enabled timer whose interval has elapsed fires, in the order of their due times.
UInt64 TimerClock();
void AdvanceTimerClock(UInt64 Milliseconds);

// Fires OnTimer every Interval milliseconds of the timer clock while Enabled (Interval 0 stops it).
class TTimer : public TComponent {
  PX_CLASS(TTimer, TComponent)
 public:
  ~TTimer() override;
  bool GetEnabled() const { return FEnabled; }
  void SetEnabled(bool Value);
  Cardinal GetInterval() const { return FInterval; }
  void SetInterval(Cardinal Value);
  // When the timer fires next (clock milliseconds); meaningful while it runs.
  UInt64 GetDueTime() const { return FDue; }
  bool IsRunning() const { return FEnabled && FInterval > 0; }
  static void Publish(TPublisher<TTimer>& P);

  TNotifyEvent OnTimer;

 protected:
  explicit TTimer(TComponent* AOwner);
  virtual void Timer();

 private:
  friend void AdvanceTimerClock(UInt64 Milliseconds);
  void Restart();
  bool FEnabled = true;
  Cardinal FInterval = 1000;
  UInt64 FDue = 0;
};

}  // namespace px
