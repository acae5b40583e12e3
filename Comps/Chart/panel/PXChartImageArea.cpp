/*
 * Draws a picture into a rectangle under a set of placement options and, on top of that, a band at
 * the top or bottom of its area with a picture and one line of aligned, possibly rotated text.
 * DestRect turns the options and the picture's size into a rectangle; InternalDraw stretches the
 * picture into it or tiles with its size. The header narrows its rectangle to the band, lets the
 * image area paint there and then writes the text. Initialize creates the picture and font before
 * InitializeEvents wires them, so that their changes reach SenderChanged.
 */
#include "Comps/Chart/panel/PXChartImageArea.h"

#include <algorithm>

#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXDeltaFont.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Comps/VclCommon/PXVclGraphics.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartImageArea)
PX_IMPLEMENT_CLASS(TPXChartHeader)

namespace {

// Mask for SetImageOptions, which drops whatever is not in it; a new option has to be added here
// or the setter discards it.
constexpr TImageOptions AllImageOptions{TImageOption::ioCenter, TImageOption::ioStretch,
                                        TImageOption::ioProportional, TImageOption::ioTile,
                                        TImageOption::ioTransparent};

// A + B within the Integer range.
Integer AddClamped(Integer A, Integer B) {
  // The sum is formed in 64 bits, where two Integers cannot overflow, and then cut to the range:
  // 2147483647 + 10 stays 2147483647 instead of wrapping and turning the rectangle over.
  return static_cast<Integer>(std::clamp<Int64>(Int64{A} + B, INT32_MIN, INT32_MAX));
}

}  // namespace

TSize ProportionalImageSize(Integer W, Integer H, Integer RW, Integer RH) {
  // H must not be 0; DestRect comes here only with a picture at least one pixel wide and high. For
  // 400 x 200 into 100 x 30 the ratio is 2: the width takes 100, the height of 50 exceeds 30, so
  // the height becomes 30 and the width 60.
  double Ratio = static_cast<double>(W) / H;
  TSize S;
  if (W > H) {
    S.cx = RW;
    S.cy = CanvasTrunc(RW / Ratio);
    if (S.cy > RH) {
      S.cy = RH;
      S.cx = CanvasTrunc(RH * Ratio);
    }
  } else {
    S.cy = RH;
    S.cx = CanvasTrunc(RH * Ratio);
    if (S.cx > RW) {
      S.cx = RW;
      S.cy = CanvasTrunc(RW / Ratio);
    }
  }
  return S;
}

// ---- TPXChartImageArea ----

TPXChartImageArea::~TPXChartImageArea() = default;

void TPXChartImageArea::Initialize() {
  inherited::Initialize();
  FImage.reset(TPicture::Create());
  FImageOptions = {TImageOption::ioCenter, TImageOption::ioProportional};
}

void TPXChartImageArea::InitializeEvents() {
  inherited::InitializeEvents();
  FImage->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

void TPXChartImageArea::SetImage(TPicture* Value) { FImage->Assign(Value); }

void TPXChartImageArea::SetImageOptions(TImageOptions Value) {
  Value = Value * AllImageOptions;
  if (Value == FImageOptions) return;
  using enum TImageOption;
  // Only options that were off before count as added, so one already set gives way to a new
  // opposite. From centred and proportional, adding stretched leaves stretched alone.
  TImageOptions Added = Value - FImageOptions;
  if (Added.Contains(ioCenter)) Value = Value - TImageOptions{ioStretch, ioTile};
  if (Added.Contains(ioTile)) Value = Value - TImageOptions{ioCenter, ioStretch};
  if (Added.Contains(ioStretch)) Value = Value - TImageOptions{ioCenter, ioProportional, ioTile};
  if (Added.Contains(ioProportional)) Value = Value - ioStretch;
  // Stored before the transparency is set below, because a change reported by the graphic comes
  // back through SenderChanged, which reads FImageOptions.
  FImageOptions = Value;
  // The picture takes a changed transparency at once, not only with its next change.
  if (TGraphic* G = FImage->GetGraphic()) G->SetTransparent(Value.Contains(ioTransparent));
  Changed();
}

void TPXChartImageArea::Assign(TPersistent* Source) {
  if (auto* A = dynamic_cast<TPXChartImageArea*>(Source)) {
    // The options go first: assigning the picture raises its change event, and SenderChanged then
    // takes the transparency from FImageOptions.
    FImageOptions = A->FImageOptions;
    FImage->Assign(A->FImage.get());
  }
  inherited::Assign(Source);
}

void TPXChartImageArea::SenderChanged(TObject* Sender) {
  // A graphic newly put into the picture brings its own transparency, so the option is applied
  // again on each change of the picture. Changes of other parts pass straight on.
  if (Sender == FImage.get())
    if (TGraphic* G = FImage->GetGraphic()) G->SetTransparent(FImageOptions.Contains(TImageOption::ioTransparent));
  inherited::SenderChanged(Sender);
}

TRect TPXChartImageArea::DestRect(const TRect& ARect) const {
  using enum TImageOption;
  const Integer W = FImage->GetWidth(), H = FImage->GetHeight();
  const Integer RW = PXRectWidth(ARect), RH = PXRectHeight(ARect);
  TSize S{W, H};
  const bool Proportional = FImageOptions.Contains(ioProportional);
  // A 40 x 20 picture in a 100 x 50 area keeps its size when proportional, while 200 x 200 becomes
  // 50 x 50 and, if centred, moves 25 pixels right. The test for a size below 1 keeps a zero
  // height out of the division in ProportionalImageSize.
  if (FImageOptions.Contains(ioStretch) || (Proportional && (W > RW || H > RH))) {
    if (!Proportional || W < 1 || H < 1)
      S = {RW, RH};
    else
      S = ProportionalImageSize(W, H, RW, RH);
  }
  TRect R(ARect.Left, ARect.Top, AddClamped(ARect.Left, S.cx), AddClamped(ARect.Top, S.cy));
  if (FImageOptions.Contains(ioCenter)) {
    // The offsets are negative when a picture at its own size exceeds the area; it then hangs over
    // both sides, and the clip in InternalDraw cuts it.
    const Integer DX = CanvasDiv(RW - S.cx, 2), DY = CanvasDiv(RH - S.cy, 2);
    R = TRect(AddClamped(R.Left, DX), AddClamped(R.Top, DY), AddClamped(R.Right, DX), AddClamped(R.Bottom, DY));
  }
  return R;
}

void TPXChartImageArea::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  TGraphic* G = FImage->GetGraphic();
  if (!G || G->GetEmpty()) return;
  const TRect D = DestRect(ARect);
  // A centred picture larger than the area and the last tiles would otherwise paint over the
  // neighbouring parts of the panel.
  TCanvasStateSaver Saved(Canvas);
  Canvas->IntersectClipRect(ARect);
  // Tiles take only their size from DestRect and start at the area's own corner.
  if (!FImageOptions.Contains(TImageOption::ioTile))
    Canvas->StretchDraw(D, G);
  else
    TiledDraw(Canvas, ARect, G, PXRectWidth(D), PXRectHeight(D), ARect.Left, ARect.Top);
}

// ---- TPXChartHeader ----

TPXChartHeader::~TPXChartHeader() = default;

void TPXChartHeader::Initialize() {
  inherited::Initialize();
  FFont.reset(TPXDeltaFont::Create());
  // Three times the font's size, so size 8 gives 24 pixels. The field is set directly, past the
  // floor in SetHeight.
  FHeight = CanvasRound(3.0 * FFont->GetSize());
  FAlignment = TAlignment::taCenter;
  // Dropping centred leaves proportional, which adding stretched then switches off. The result,
  // stretched alone, must stay equal to the default in Publish.
  SetImageOptions(FImageOptions - TImageOption::ioCenter);
  SetImageOptions(FImageOptions + TImageOption::ioStretch);
  // InternalDraw fills the band only for a solid brush, so a new header leaves its background
  // showing. FindPartDefault has to name the same style.
  FBrush->SetStyle(TBrushStyle::bsClear);
}

void TPXChartHeader::InitializeEvents() {
  inherited::InitializeEvents();
  FFont->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

// FFont exists only after the inherited call, which runs Initialize. The colour must follow
// SetFont, which would overwrite it with that of the panel's font. TColor keeps blue in its high
// byte, so 0xFF0000 is blue.
void TPXChartHeader::AfterConstruction() {
  inherited::AfterConstruction();
  TControl* Panel = FPanel;
  FPanel = nullptr;
  if (Panel) SetFont(Panel->GetFont());
  FFont->SetColor(FIsHeader ? TColor(0xFF0000) : TColor(0x0000FF));
  if (Panel) static_cast<TPXDeltaFont*>(FFont.get())->SetBaseFont(Panel->GetFont());
}

bool TPXChartHeader::FindPartDefault(const String& Path, TPropDefault& Default) {
  if (Path == "Brush.Style") {
    Default.Ord = static_cast<Int64>(TBrushStyle::bsClear);
    return true;
  }
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartHeader::SetAngle(Integer Value) {
  if (Value == FAngle) return;
  // Value was compared before this reduction, so 450 over a stored 90 rotates the font again and
  // reports a change.
  FAngle = Value % 360;
  RotateFont(FFont.get(), FAngle);
  Changed();
}

void TPXChartHeader::SetText(const String& Value) {
  if (Value == FText) return;
  FText = Value;
  Changed();
}

void TPXChartHeader::SetAlignment(TAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

void TPXChartHeader::SetHeight(Integer Value) {
  // With a font Height of 20, a Value of 12 becomes 20. With a Height of -11, as fonts sized in
  // points have, -5 passes the floor and is then raised to 0.
  if (Value == FHeight) return;
  // The font's Height is a floor for text sized by cell height; a negative band would turn the
  // band over and give the plot room above the panel, a huge one would overflow the layout.
  FHeight = std::clamp(std::max(Value, FFont->GetHeight()), 0, CanvasPixelLimit);
  Changed();
}

void TPXChartHeader::SetWidth(Integer Value) {
  if (Value == FWidth) return;
  FWidth = Value;
  Changed();
}

void TPXChartHeader::SetFont(TFont* Value) {
  FFont->Assign(Value);
  if (FAngle != 0) RotateFont(FFont.get(), FAngle);
}

void TPXChartHeader::Assign(TPersistent* Source) {
  if (auto* H = dynamic_cast<TPXChartHeader*>(Source)) {
    // Copied before SetFont, which rotates the new font by FAngle.
    FAngle = H->FAngle;
    FText = H->FText;
    FAlignment = H->FAlignment;
    FHeight = H->FHeight;
    FWidth = H->FWidth;
    SetFont(H->FFont.get());
  }
  inherited::Assign(Source);
}

bool TPXChartHeader::Drawing(TCanvas* Canvas, const TRect& ARect) {
  // Set before the inherited call, so that an OnDrawing handler finds the header's font on the
  // canvas.
  Canvas->SetFont(FFont.get());
  return inherited::Drawing(Canvas, ARect);
}

void TPXChartHeader::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  // In an area from 0 to 200 with a height of 24, a header gets 0 to 24 and a footer 176 to 200.
  TRect Band = ARect;
  if (FIsHeader)
    Band.Bottom = AddClamped(ARect.Top, FHeight);
  else
    Band.Top = AddClamped(ARect.Bottom, -FHeight);
  // A solid brush fills the band under the picture; the text is then written without a cell
  // background, so that it does not wipe the picture out.
  if (Canvas->GetBrush()->GetStyle() == TBrushStyle::bsSolid) Canvas->FillRect(Band);
  inherited::InternalDraw(Canvas, Band);
  if (FText.empty()) return;
  // An OnDrawing handler may have changed the font since Drawing set it, and TextExtent measures
  // with the canvas's font.
  Canvas->SetFont(FFont.get());
  // Half turns are taken off, so 270 counts as vertical like 90. Only left-justified text uses
  // this: it then starts one text height above the bottom of the band.
  const Integer A = FAngle % 180;
  const bool Vertical = A > 45 && A < 135;
  const TSize E = Canvas->TextExtent(FText);
  Integer X, Y;
  switch (FAlignment) {
    case TAlignment::taLeftJustify:
      X = Band.Left;
      Y = Vertical ? AddClamped(Band.Bottom, -E.cy) : Band.Top;
      break;
    case TAlignment::taRightJustify:
      X = AddClamped(Band.Right, -E.cx);
      Y = Band.Top;
      break;
    default: {
      const TPoint C = CanvasCenterPoint(Band);
      X = C.X - E.cx / 2;
      Y = C.Y - E.cy / 2;
    }
  }
  TBrush* Brush = Canvas->GetBrush();
  const TBrushStyle Style = Brush->GetStyle();
  Brush->SetStyle(TBrushStyle::bsClear);
  // Runs even when TextRect raises, and before any OnDraw handler, which thus finds the brush
  // style unchanged.
  auto Restore = Finally([&] { Brush->SetStyle(Style); });
  Canvas->TextRect(Band, X, Y, FText);
}

void TPXChartHeader::Publish(TPublisher<TPXChartHeader>& P) {
  P.Enum("Alignment", &TPXChartHeader::GetAlignment, &TPXChartHeader::SetAlignment, AlignmentInfo())
      .Default(TAlignment::taCenter);
  P.Int("Angle", &TPXChartHeader::GetAngle, &TPXChartHeader::SetAngle).Default(0);
  P.Str("Text", &TPXChartHeader::GetText, &TPXChartHeader::SetText);
  P.Object("Font", &TPXChartHeader::GetFont);
  // Placed after Font, so that a reader following the table's order has the font ready for the
  // floor in SetHeight.
  P.Int("Height", &TPXChartHeader::GetHeight, &TPXChartHeader::SetHeight);
  P.Int("Width", &TPXChartHeader::GetWidth, &TPXChartHeader::SetWidth);
  P.Object("Brush", &TPXChartHeader::GetBrush);
  P.Object("Pen", &TPXChartHeader::GetPen);
  P.Object("Image", &TPXChartHeader::GetImage);
  P.Set("ImageOptions", &TPXChartHeader::GetImageOptions, &TPXChartHeader::SetImageOptions, ImageOptionInfo())
      .Default(TImageOptions{TImageOption::ioStretch});
  PublishOpacity(P);
  PublishVisible(P);
}

}  // namespace px
