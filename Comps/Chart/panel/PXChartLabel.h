// Text labels: one line of text, optionally rotated, aligned inside a rectangle with a font of
// its own (a delta font, so that owners can make it follow their base font).
//
// TPXChartLabelMetaData publishes the look (an axis's value labels, whose texts the axis makes;
// the legend derives from it); TPXChartLabel also publishes its text (an axis title).
#pragma once

#include <memory>

#include "Comps/Chart/panel/PXChartGraphic.h"
#include "Comps/VclCommon/PXDeltaFont.h"
#include "Platform/Vcl/ExtCtrls.h"

namespace px {

class TPXCustomChartLabel : public TPXChartGraphic {
  PX_CLASS(TPXCustomChartLabel, TPXChartGraphic)
 public:
  // Degrees, kept as the remainder of division by 360 with the input's sign (450 -> 90,
  // -90 stays -90). Setting the stored angle again re-applies the rotation to the font without a
  // change event.
  Integer GetAngle() const { return FAngle; }
  void SetAngle(Integer Value);
  virtual String GetText();
  virtual void SetText(const String& Value);
  // The owned font (a TPXDeltaFont).
  TFont* GetFont() const { return FFont.get(); }
  // Copies Value into the owned font and keeps the label's rotation.
  virtual void SetFont(TFont* Value);
  TAlignment GetAlignment() const { return FAlignment; }
  void SetAlignment(TAlignment Value);

  // From another label: alignment, angle and text straight (no change event), the font through
  // SetFont (which reports through the font), then the graphic's settings.
  void Assign(TPersistent* Source) override;

  ~TPXCustomChartLabel() override;

 protected:
  TPXCustomChartLabel() = default;
  // Draws the text at the alignment's place in ARect: left and right at the top edge, centred on
  // the centre. Nothing without text, when invisible or at opacity 0. The text is not clipped.
  void InternalDraw(TCanvas* Canvas, const TRect& ARect) override;
  void Initialize() override;
  void InitializeEvents() override;
  // Puts the label's font on the canvas, then asks the base.
  bool Drawing(TCanvas* Canvas, const TRect& ARect) override;

  Integer FAngle = 0;
  String FText;
  std::unique_ptr<TFont> FFont;
  TAlignment FAlignment = TAlignment::taCenter;
};

class TPXChartLabelMetaData : public TPXCustomChartLabel {
  PX_CLASS(TPXChartLabelMetaData, TPXCustomChartLabel)
 public:
  static void Publish(TPublisher<TPXChartLabelMetaData>& P);

 protected:
  TPXChartLabelMetaData() = default;
};

class TPXChartLabel : public TPXChartLabelMetaData {
  PX_CLASS(TPXChartLabel, TPXChartLabelMetaData)
 public:
  static void Publish(TPublisher<TPXChartLabel>& P);

 protected:
  TPXChartLabel() = default;
};

}  // namespace px
