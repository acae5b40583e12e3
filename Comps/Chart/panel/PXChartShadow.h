// TPXChartShadow: a drop shadow, a shape filled with the shadow's brush and offset by Size pixels
// in one of four diagonal directions. Besides drawing itself it tells, for any rectangle, where
// the shadow goes and where the object goes: the shadow outside the rectangle, or both squeezed
// inside it (constrained).
#pragma once

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/CommonCharts/PXChartConsts.h"
#include "Comps/VclCommon/PXGraphics.h"

namespace px {

class TPXChartShadow : public TPXChartGraphicArea {
  PX_CLASS(TPXChartShadow, TPXChartGraphicArea)
 public:
  using TPXChartGraphic::Draw;

  Integer GetSize() const { return FSize; }
  void SetSize(Integer Value);
  TPXShadowDirection GetDirection() const { return FDirection; }
  void SetDirection(TPXShadowDirection Value);
  // The shape of the shadow; ssImage is stored as ssRectangle (a shadow has no picture).
  TPXShapeStyle GetStyle() const { return FStyle; }
  void SetStyle(TPXShapeStyle Value);

  // Where the shadow of an object in ARect goes. The offset S is Size, or with a canvas
  // Size + the canvas pen width - 1. Not constrained: ARect moved by S in the direction.
  // Constrained: ARect shrunk by S on the side towards the light, so the shadow stays inside it.
  TRect ShadowRect(const TRect& ARect, bool Constrained, TCanvas* Canvas = nullptr) const;
  // Where the object goes: ARect itself when not constrained; constrained, the constrained
  // shadow moved back by S, so object and shadow both lie inside ARect, S apart.
  TRect NonShadowRect(const TRect& ARect, bool Constrained, TCanvas* Canvas = nullptr) const;

  // Draws once with AStyle and AOpacity in place of Style and Opacity (no change event); both are
  // put back afterwards, also when drawing fails.
  void Draw(TCanvas* Canvas, const TRect& ARect, TPXShapeStyle AStyle, Single AOpacity);

  // From another shadow: Size and Direction straight (not Style), then the area's settings.
  void Assign(TPersistent* Source) override;
  // The brush colour is created as clBlack.
  bool FindPartDefault(const String& Path, TPropDefault& Default) override;
  static void Publish(TPublisher<TPXChartShadow>& P);

 protected:
  TPXChartShadow() = default;
  // The shadow shape constrained inside ARect, in the brush and pen Drawing selected; raised
  // styles draw as their plain shape.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void Initialize() override;
  void VisibleChanged() override;

  Integer FSize = 3;
  TPXShadowDirection FDirection = TPXShadowDirection::sdRightDown;
  TPXShapeStyle FStyle = TPXShapeStyle::ssRectangle;
};

}  // namespace px
