/*
 * Holds the settings of a two-colour fill and paints it with DirectionGradient. Initialize sets
 * the starting values, and each setter ignores an equal value and otherwise stores the new one and
 * calls Changed. InternalDraw reads the fields afresh at each draw, together with the inherited
 * opacity.
 */
#include "Comps/Chart/panel/PXChartGradient.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartGradient)

void TPXChartGradient::Initialize() {
  inherited::Initialize();
  FCoarseness = 1;
  FEndColor = clWhite;
  FStartColor = clYellow;
  FDirection = TGradientDirection::gdFromCenter;
}

void TPXChartGradient::SetCoarseness(Integer Value) {
  if (Value == FCoarseness) return;
  FCoarseness = Value < 1 ? 1 : Value;
  Changed();
}

void TPXChartGradient::SetEndColor(TColor Value) {
  if (Value == FEndColor) return;
  FEndColor = Value;
  Changed();
}

void TPXChartGradient::SetStartColor(TColor Value) {
  if (Value == FStartColor) return;
  FStartColor = Value;
  Changed();
}

void TPXChartGradient::SetDirection(TGradientDirection Value) {
  if (Value == FDirection) return;
  FDirection = Value;
  Changed();
}

void TPXChartGradient::Assign(TPersistent* Source) {
  // The fields are written past the setters, so copying them raises no OnChange. A source that is
  // another kind of graphic skips this block and hands over only what the inherited Assign copies.
  if (auto* G = dynamic_cast<TPXChartGradient*>(Source)) {
    FCoarseness = G->FCoarseness;
    FEndColor = G->FEndColor;
    FStartColor = G->FStartColor;
    FDirection = G->FDirection;
  }
  inherited::Assign(Source);
}

void TPXChartGradient::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  DirectionGradient(Canvas, ARect, {FStartColor, FEndColor}, FDirection, FCoarseness, FOpacity);
}

void TPXChartGradient::Publish(TPublisher<TPXChartGradient>& P) {
  using C = TPXChartGradient;
  // The defaults here repeat the values set in Initialize; change both together.
  P.Enum("Direction", &C::GetDirection, &C::SetDirection, GradientDirectionInfo())
      .Default(TGradientDirection::gdFromCenter);
  P.Int("Coarseness", &C::GetCoarseness, &C::SetCoarseness).Default(1);
  P.Color("StartColor", &C::GetStartColor, &C::SetStartColor).Default(static_cast<Int64>(clYellow));
  P.Color("EndColor", &C::GetEndColor, &C::SetEndColor).Default(static_cast<Int64>(clWhite));
  PublishOpacity(P);
  PublishVisible(P);
}

}  // namespace px
