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

  // The shadow's offset: S pixels in the direction, DX and DY S with the direction's signs. S is
  // Size, or with a canvas Size + the canvas pen width - 1. Taken once, it places any number of
  // shadows drawn with the same pen.
  struct TOffset {
    Integer DX = 0, DY = 0;
    bool Right = true, Down = true;
    // R moved by (DX, DY), the edges saturated into the canvas pixel range.
    TRect Move(const TRect& R) const { return {Add(R.Left, DX), Add(R.Top, DY), Add(R.Right, DX), Add(R.Bottom, DY)}; }
    // A + B saturated into the canvas pixel range, so that huge sizes or edges cannot overflow.
    static Integer Add(Integer A, Integer B) {
      const Int64 S = Int64{A} + B;
      return static_cast<Integer>(S < -CanvasPixelLimit ? -CanvasPixelLimit : S > CanvasPixelLimit ? CanvasPixelLimit : S);
    }
  };
  TOffset Offset(TCanvas* Canvas = nullptr) const;

  // Where the shadow of an object in ARect goes. Not constrained: ARect moved by the offset.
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
