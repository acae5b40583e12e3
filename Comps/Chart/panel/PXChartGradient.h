// TPXChartGradient: fills a rectangle with a two-colour gradient (start colour to end colour in
// one of the drawing services' directions), in bands Coarseness pixels wide. The panel renders
// it once into a cached bitmap and drops that bitmap when the gradient reports a change.
#pragma once

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/VclCommon/PXVclGraphics.h"

namespace px {

class TPXChartGradient : public TPXChartGraphic {
  PX_CLASS(TPXChartGradient, TPXChartGraphic)
 public:
  // At least 1; smaller inputs store 1 (and still raise OnChange when they differ from the
  // stored value).
  Integer GetCoarseness() const { return FCoarseness; }
  void SetCoarseness(Integer Value);
  TColor GetEndColor() const { return FEndColor; }
  void SetEndColor(TColor Value);
  TColor GetStartColor() const { return FStartColor; }
  void SetStartColor(TColor Value);
  TGradientDirection GetDirection() const { return FDirection; }
  void SetDirection(TGradientDirection Value);

  // From another gradient: the four settings straight, then the graphic's.
  void Assign(TPersistent* Source) override;
  static void Publish(TPublisher<TPXChartGradient>& P);

 protected:
  TPXChartGradient() = default;
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void Initialize() override;

  Integer FCoarseness = 1;
  TColor FEndColor = clWhite;
  TColor FStartColor = clYellow;
  TGradientDirection FDirection = TGradientDirection::gdFromCenter;
};

}  // namespace px
