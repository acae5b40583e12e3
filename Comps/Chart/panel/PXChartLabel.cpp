/*
 * Measures and writes one line of text in a font of its own, turned by an angle and aligned in a
 * rectangle. Drawing puts the font on the canvas; InternalDraw then measures the rotated text and
 * turns the alignment into an output point. The angle lives both in FAngle and in the font, so
 * SetAngle, SetFont and Assign rotate the font again.
 */
#include "Comps/Chart/panel/PXChartLabel.h"

#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChartLabel)
PX_IMPLEMENT_CLASS(TPXChartLabelMetaData)
PX_IMPLEMENT_CLASS(TPXChartLabel)

// ---- TPXCustomChartLabel ----

TPXCustomChartLabel::~TPXCustomChartLabel() = default;

void TPXCustomChartLabel::Initialize() {
  inherited::Initialize();
  FAlignment = TAlignment::taCenter;
  FFont.reset(TPXDeltaFont::Create());
  FFont->SetColor(clBlack);
}

void TPXCustomChartLabel::InitializeEvents() {
  inherited::InitializeEvents();
  FFont->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

void TPXCustomChartLabel::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

String TPXCustomChartLabel::GetText() { return FText; }

void TPXCustomChartLabel::SetText(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed();
}

void TPXCustomChartLabel::SetAngle(Integer Value) {
  if (Value != FAngle) {
    FAngle = Value % 360;
    RotateFont(FFont.get(), FAngle);
    Changed();
  } else if (FAngle != 0) {
    // The font can be changed directly through GetFont and lose its rotation; setting the same
    // angle brings it back.
    RotateFont(FFont.get(), FAngle);
  }
}

void TPXCustomChartLabel::SetFont(TFont* Value) {
  FFont->Assign(Value);
  // Assigning a font would lose the rotation.
  if (FAngle != 0) RotateFont(FFont.get(), FAngle);
}

void TPXCustomChartLabel::Assign(TPersistent* Source) {
  if (auto* L = dynamic_cast<TPXCustomChartLabel*>(Source)) {
    FAlignment = L->FAlignment;
    // Must precede SetFont, which rotates the copied font by FAngle.
    FAngle = L->FAngle;
    FText = L->FText;
    SetFont(L->FFont.get());
  }
  inherited::Assign(Source);
}

bool TPXCustomChartLabel::Drawing(TCanvas* Canvas, const TRect& ARect) {
  Canvas->SetFont(FFont.get());
  return inherited::Drawing(Canvas, ARect);
}

void TPXCustomChartLabel::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  // Read once through the virtual getter, so a descendant can supply the text and the string
  // measured is the string written.
  const String Text = GetText();
  if (Text.empty() || !FVisible || FOpacity == 0) return;
  TPoint Offset;
  // Extent is the size of the box around the rotated text; Offset leads from the box's corner to
  // the point where TextOut has to start.
  TPoint Extent = GetRotatedTextExtent(Canvas, FAngle, Text, Offset);
  TPoint P;
  switch (FAlignment) {
    case TAlignment::taLeftJustify:
      P = {ARect.Left, ARect.Top};
      break;
    case TAlignment::taRightJustify:
      P = {SafeCoordInt(double(ARect.Right) - Extent.X), ARect.Top};
      break;
    default: {
      // With the centre at (100, 25) and an extent of 80 x 20 the box starts at (60, 15). The
      // differences are formed in double, where Integer coordinates cannot overflow.
      TPoint C = CanvasCenterPoint(ARect);
      P = {SafeCoordInt(double(C.X) - Extent.X / 2), SafeCoordInt(double(C.Y) - Extent.Y / 2)};
      break;
    }
  }
  Canvas->TextOut(SafeCoordInt(double(P.X) + Offset.X), SafeCoordInt(double(P.Y) + Offset.Y), Text);
}

// ---- published forms ----

void TPXChartLabelMetaData::Publish(TPublisher<TPXChartLabelMetaData>& P) {
  using C = TPXChartLabelMetaData;
  // The defaults for alignment and angle must match what a new label holds, or a label stored
  // without them loads with another look.
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, AlignmentInfo()).Default(TAlignment::taCenter);
  P.Object("Font", &C::GetFont);
  P.Int("Angle", &C::GetAngle, &C::SetAngle).Default(0);
  PublishOpacity(P);
  PublishVisible(P);
}

void TPXChartLabel::Publish(TPublisher<TPXChartLabel>& P) {
  using C = TPXChartLabel;
  P.Str("Text", &C::GetText, &C::SetText).Default("");
}

}  // namespace px
