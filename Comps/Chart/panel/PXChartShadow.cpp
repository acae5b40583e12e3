/*
 * Works out where a shadow and the object casting it go in a rectangle, and paints the shadow as a
 * filled shape. Placement starts from Offset, which turns size, direction and, if a canvas is
 * given, its pen width into signed moves. ShadowRect applies that offset and NonShadowRect takes
 * it back from the constrained shadow, so both must be asked with the same canvas to fit together.
 */
#include "Comps/Chart/panel/PXChartShadow.h"

#include <algorithm>
#include <cmath>

namespace px {

PX_IMPLEMENT_CLASS(TPXChartShadow)

namespace {

using TOffset = TPXChartShadow::TOffset;

// The offsets of a shadow: (+1, +1) right and down, (-1, +1) left and down, (+1, -1) right and up,
// (-1, -1) left and up; an unknown direction counts as right and down.
void Signs(TPXShadowDirection D, Integer& SX, Integer& SY) {
  switch (D) {
    case TPXShadowDirection::sdLeftDown:
      SX = -1, SY = 1;
      break;
    case TPXShadowDirection::sdRightUp:
      SX = 1, SY = -1;
      break;
    case TPXShadowDirection::sdLeftUp:
      SX = -1, SY = -1;
      break;
    default:
      SX = 1, SY = 1;
      break;
  }
}

}  // namespace

void TPXChartShadow::Initialize() {
  inherited::Initialize();
  // The colour here has to agree with the one FindPartDefault reports for Brush.Color, and the
  // size below with the default of 3 in Publish.
  FBrush->SetColor(clBlack);
  FBrush->SetStyle(TBrushStyle::bsSolid);
  FSize = 3;
}

void TPXChartShadow::VisibleChanged() { Changed(); }

void TPXChartShadow::SetSize(Integer Value) {
  if (Value == FSize) return;
  FSize = Value;
  Changed();
}

void TPXChartShadow::SetDirection(TPXShadowDirection Value) {
  if (Value == FDirection) return;
  FDirection = Value;
  Changed();
}

void TPXChartShadow::SetStyle(TPXShapeStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value == TPXShapeStyle::ssImage ? TPXShapeStyle::ssRectangle : Value;
  Changed();
}

TOffset TPXChartShadow::Offset(TCanvas* Canvas) const {
  // Size 3 with a pen 2 wide gives 3 + 2 - 1 = 4; a pen 1 wide leaves the size as it is.
  const Integer S = Canvas ? CanvasRound(double(FSize) + Canvas->GetPen()->GetWidth() - 1) : FSize;
  Integer SX, SY;
  Signs(FDirection, SX, SY);
  // With S = 4, sdLeftDown becomes DX = -4, DY = 4, Right = false, Down = true. The flags travel
  // separately because at size 0 the offsets no longer show the direction.
  return {SX > 0 ? S : -S, SY > 0 ? S : -S, SX > 0, SY > 0};
}

TRect TPXChartShadow::ShadowRect(const TRect& ARect, bool Constrained, TCanvas* Canvas) const {
  const TOffset O = Offset(Canvas);
  if (!Constrained) return O.Move(ARect);
  // Shrunk on the side towards the light: the shadow stays inside ARect.
  TRect R = ARect;
  // For ARect = (0, 0, 100, 50) and S = 3, right and down gives (3, 3, 100, 50). Left and up gives
  // (0, 0, 97, 47), as the negative offsets pull the far edges in.
  if (O.Right)
    R.Left = TOffset::Add(R.Left, O.DX);
  else
    R.Right = TOffset::Add(R.Right, O.DX);
  if (O.Down)
    R.Top = TOffset::Add(R.Top, O.DY);
  else
    R.Bottom = TOffset::Add(R.Bottom, O.DY);
  return R;
}

TRect TPXChartShadow::NonShadowRect(const TRect& ARect, bool Constrained, TCanvas* Canvas) const {
  if (!Constrained) return ARect;
  // The constrained shadow moved back by the offset.
  const TOffset O = Offset(Canvas);
  // Continuing with S = 3, the shadow (3, 3, 100, 50) moves back by (-3, -3) and the object gets
  // (0, 0, 97, 47).
  return TOffset{-O.DX, -O.DY, !O.Right, !O.Down}.Move(ShadowRect(ARect, true, Canvas));
}

void TPXChartShadow::Draw(TCanvas* Canvas, const TRect& ARect, TPXShapeStyle AStyle, Single AOpacity) {
  const TPXShapeStyle OldStyle = FStyle;
  const Single OldOpacity = FOpacity;
  auto Restore = Finally([&] {
    FStyle = OldStyle;
    FOpacity = OldOpacity;
  });
  // The fields are written directly, since the setters would report a change; the guard above
  // already holds the old values.
  FStyle = AStyle;
  // NaN compares false with both limits and would pass through clamp, so it is turned into 0
  // first.
  FOpacity = std::isnan(AOpacity) ? 0.0f : std::clamp(AOpacity, 0.0f, 1.0f);
  Draw(Canvas, ARect);
}

void TPXChartShadow::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  // No canvas is passed, so the offset is exactly Size, whatever the pen width.
  TRect R = ShadowRect(ARect, true, nullptr);
  DrawShape(Canvas, R, nullptr, BaseShapeStyle(FStyle), true, clBtnHighlight, clBtnShadow, 3, FOpacity);
}

void TPXChartShadow::Assign(TPersistent* Source) {
  // A null source or one of another class fails the cast and goes straight to the inherited
  // Assign.
  if (auto* S = dynamic_cast<TPXChartShadow*>(Source)) {
    FSize = S->FSize;
    FDirection = S->FDirection;
  }
  inherited::Assign(Source);
}

bool TPXChartShadow::FindPartDefault(const String& Path, TPropDefault& Default) {
  if (Path == "Brush.Color") {
    Default.Ord = clBlack;
    return true;
  }
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartShadow::Publish(TPublisher<TPXChartShadow>& P) {
  using C = TPXChartShadow;
  // Style has no entry in this list, so it is set from code only.
  P.Object("Brush", &C::GetBrush);
  P.Enum("Direction", &C::GetDirection, &C::SetDirection, PXShadowDirectionInfo()).Default(TPXShadowDirection::sdRightDown);
  P.Int("Size", &C::GetSize, &C::SetSize).Default(3);
  PublishOpacity(P);
  PublishVisible(P);
}

}  // namespace px
