/*
 * Draws one marker per value on top of whatever the line chart base draws, and widens the value
 * ranges so that the markers fit. A change to the owned marker settings arrives in SenderChanged,
 * which drops the collection's statistics; the next CalculateMetaData then picks up the new marker
 * size. Painting runs from InternalDraw through HalfMarker and ValuePoint to the chart's
 * DrawPoint, which prepares the canvas and leaves the shape or image to the settings' own
 * DrawPoint. The settings must exist before the inherited chart initialization, and the image list
 * is only referenced, so its removal has to reach Notification.
 */
#include "Comps/Chart/charts/PXPointCharts.h"

#include <cmath>
#include <cstdlib>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Format.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXCustomChartPointInfo)
PX_IMPLEMENT_CLASS(TPXChartPointInfo)
PX_IMPLEMENT_CLASS(TPXPointChartValue)
PX_IMPLEMENT_CLASS(TPXPointChartValues)
PX_IMPLEMENT_CLASS(TPXCustomPointChart)
PX_IMPLEMENT_CLASS(TPXPointChart)

// ---- TPXCustomChartPointInfo ----

void TPXCustomChartPointInfo::Initialize() {
  inherited::Initialize();
  FWidth = 10;
  FHeight = 10;
  FBrush->SetColor(GetChartColor());
}

void TPXCustomChartPointInfo::SetHeight(Integer Value) {
  if (Value == FHeight) return;
  // Sizes below 0 are stored as 0, so -5 gives a marker without extent. The test above compares
  // the raw value, before this limit is applied.
  FHeight = Value < 0 ? 0 : Value;
  Changed();
}

void TPXCustomChartPointInfo::SetWidth(Integer Value) {
  if (Value == FWidth) return;
  FWidth = Value < 0 ? 0 : Value;
  Changed();
}

void TPXCustomChartPointInfo::SetStyle(TPXShapeStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  Changed();
}

void TPXCustomChartPointInfo::SetDefaultStyle(TPXShapeStyle Value) {
  if (Value == FDefaultStyle || Value == TPXShapeStyle::ssImage) return;
  FDefaultStyle = Value;
  Changed();
}

void TPXCustomChartPointInfo::Assign(TPersistent* Source) {
  // The four fields are copied without a Changed of their own. A source of another class skips
  // this block and is left to the inherited Assign.
  if (auto* Src = dynamic_cast<TPXCustomChartPointInfo*>(Source)) {
    FHeight = Src->FHeight;
    FWidth = Src->FWidth;
    FStyle = Src->FStyle;
    FDefaultStyle = Src->FDefaultStyle;
  }
  inherited::Assign(Source);
}

void TPXCustomChartPointInfo::DrawPoint(TCanvas* Canvas, const TRect& ARect, Single Opacity,
                                        TCustomImageList* ImageList, Integer ImageIndex) {
  if (Opacity == 0) return;
  // The last argument is a twentieth of the marker's width but at least 1: a width of 100 gives 5,
  // a width of 10 gives 0 by integer division and is raised to 1. The absolute value covers a
  // rectangle whose Right lies left of its Left.
  DrawShape(Canvas, ARect, ImageList, ImageIndex, FStyle, FDefaultStyle, true, static_cast<TColor>(0xFF000014),
            static_cast<TColor>(0xFF000010), std::max(std::abs(ARect.Width()) / 20, 1));
}

void TPXCustomChartPointInfo::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  inherited::InternalDraw(Canvas, ARect);
  // Settings made without a chart have no image list to ask for. Index -1 picks no image.
  DrawPoint(Canvas, ARect, 1.0f, FOwner ? FOwner->GetImageList() : nullptr, -1);
}

bool TPXChartPointInfo::FindPartDefault(const String& Path, TPropDefault& Default) {
  // SameText ignores case. Paths other than this one still get the inherited default.
  if (SameText(Path, "Brush.Color")) return false;
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartPointInfo::Publish(TPublisher<TPXChartPointInfo>& P) { PublishPointInfo(P); }

// ---- TPXPointChartValue ----

TPXPointChartValues* TPXPointChartValue::GetCollection() const {
  // Gives null when the value sits in another kind of collection; Selectable relies on that to
  // fall back to the inherited test.
  return dynamic_cast<TPXPointChartValues*>(TPXChartValue::GetCollection());
}

bool TPXPointChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  TPXPointChartValues* Values = GetCollection();
  TPXCustomPointChart* Chart = Values ? Values->Owner() : nullptr;
  if (!Chart) return inherited::Selectable(SelRect, Action);
  TPXCustomChartPointInfo* Info = Chart->GetPointsInfo();
  // Dividing by 2.0 keeps the half unit of odd sizes: a width of 25 reaches 12.5 to each side.
  double HW = Info->GetWidth() / 2.0, HH = Info->GetHeight() / 2.0;
  if (Chart->GetFixedSizePoints()) {
    // A marker of fixed pixels covers axis units that depend on the zoom.
    TPXChartAxis* H = Chart->GetHorizontalAxis();
    TPXChartAxis* V = Chart->GetVerticalAxis();
    // The difference of two converted positions cancels the axis origin and leaves a length. If
    // pixel 0 lies at 40 and pixel 10 at 45, a marker 10 pixels wide covers 5 units and HW is 2.5.
    // An inverted axis makes the difference negative, hence fabs.
    HW = std::fabs(H->PixelToAxis(Info->GetWidth(), false) - H->PixelToAxis(0, false)) / 2;
    HH = std::fabs(V->PixelToAxis(Info->GetHeight(), false) - V->PixelToAxis(0, false)) / 2;
  }
  const double X = GetX(), Y = GetY();
  // The rectangle is in axis units, so its Top is the smaller Y value and not the upper edge on
  // the screen.
  TRectF Marker = PXRect(static_cast<Single>(X - HW), static_cast<Single>(Y - HH), static_cast<Single>(X + HW),
                         static_cast<Single>(Y + HH));
  return TPXChartValue::Selectable(Marker, SelRect, Action);
}

// ---- TPXPointChartValues ----

TPXPointChartValues::TPXPointChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPX2DImageChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXPointChartValue::StaticClass())) {}

TPXCustomPointChart* TPXPointChartValues::Owner() const {
  return dynamic_cast<TPXCustomPointChart*>(TPX2DImageChartValues::Owner());
}

Double TPXPointChartValues::Padding(Integer Dim) const {
  if (Dim == GetXDim()) return FPadX;
  if (Dim == GetYDim()) return FPadY;
  // Other dimensions have no marker extent, so their ranges are the plain values.
  return 0;
}

void TPXPointChartValues::CalculateMetaData() {
  TPXCustomPointChart* Chart = Owner();
  TPXCustomChartPointInfo* Info = Chart ? Chart->GetPointsInfo() : nullptr;
  // Both paddings are set before the inherited pass because SetMetaData and the two dimension
  // limits read them. A marker width of 10 pads X by 5 on each side. FLargestX starts again at 0
  // and is filled by SetMetaData.
  FPadX = Info ? Info->GetWidth() / 2.0 : 10.0;
  FPadY = Info ? Info->GetHeight() / 2.0 : 10.0;
  FLargestX = 0;
  inherited::CalculateMetaData();
}

Double TPXPointChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const {
  // With a marker height of 10, a Y of 36 counts as 31 here and as 41 in the maximum.
  return Value->GetValue(Dim) - Padding(Dim);
}

Double TPXPointChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  return Value->GetValue(Dim) + Padding(Dim);
}

void TPXPointChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  using M = TValueMetaDatum;
  // Minimum and maximum are withheld from the inherited method and written below with the padding;
  // the other statistics stay its business.
  inherited::SetMetaData(Data - TValueMetaData{M::mdMinimum, M::mdMaximum}, Value, Dim);
  const Double V = Value->GetValue(Dim);
  if (Data.Contains(M::mdMinimum)) MetaMinimum(Dim) = V - Padding(Dim);
  if (Data.Contains(M::mdMaximum)) {
    MetaMaximum(Dim) = V + Padding(Dim);
    // Follows the X maximum but stays unpadded: for X = 97 and a padding of 5 the maximum becomes
    // 102 while FLargestX is 97.
    if (Dim == GetXDim()) FLargestX = V;
  }
}

Double TPXPointChartValues::GetLargestX() {
  // An empty collection answers 0 without building statistics.
  if (GetCount() == 0) return 0.0;
  GetMaxValue(GetXDim());  // brings the statistics, and with them FLargestX, up to date
  return FLargestX;
}

// ---- TPXCustomPointChart: settings ----

void TPXCustomPointChart::InitializeChart() {
  // CreatePointsInfo is virtual, so a derived chart chooses its own settings class here. Until
  // this line has run, GetColor and SetColor work without settings.
  FPointsInfo.reset(CreatePointsInfo());
  inherited::InitializeChart();
  EnforceSingleOption = false;
  SetOptions(GetOptions() + TChartOptions{TChartOption::coSingleValues});
  GetValues()->SetSorted(false);
}

// Handing over the chart lets the settings reach its image list when they draw themselves.
TPXCustomChartPointInfo* TPXCustomPointChart::CreatePointsInfo() { return TPXChartPointInfo::Create(this); }

TPXChartValues* TPXCustomPointChart::CreateChartValues() {
  return TPXPointChartValues::Create(this, TPXPointChartValue::StaticClass());
}

void TPXCustomPointChart::InitializeChangeEvents() {
  inherited::InitializeChangeEvents();
  // The lambda holds a bare pointer to the chart, which is why BeforeDestruction takes it off
  // again.
  FPointsInfo->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

void TPXCustomPointChart::BeforeDestruction() {
  // The field is cleared directly, since SetImageList would report a change on a chart that is
  // going away. Unhooking OnChange before the inherited call keeps the settings from calling back
  // into a chart already being taken down.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = nullptr;
  if (FPointsInfo) FPointsInfo->OnChange = nullptr;
  inherited::BeforeDestruction();
}

void TPXCustomPointChart::SenderChanged(TObject* Sender) {
  // The marker size widens the value ranges.
  if (Sender == FPointsInfo.get()) GetValues()->InvalidateMetaData();
  // Comes after the invalidation, so whatever reacts to the change finds the old ranges already
  // dropped.
  inherited::SenderChanged(Sender);
}

void TPXCustomPointChart::SetPointsInfo(TPXCustomChartPointInfo* Value) { FPointsInfo->Assign(Value); }

void TPXCustomPointChart::SetFixedSizePoints(bool Value) {
  if (Value == FFixedSizePoints) return;
  FFixedSizePoints = Value;
  Changed();
}

void TPXCustomPointChart::SetImageList(TImageList* Value) {
  if (Value == FImageList) return;
  // The old list has to be released while FImageList still points to it.
  if (FImageList) FImageList->RemoveFreeNotification(this);
  FImageList = Value;
  if (Value) {
    Value->FreeNotification(this);
    if (!GetComponentState().Contains(TComponentStateItem::csLoading)) {
      // Overwrites the present marker size: a list of 16 x 16 images makes the markers 16 by 16.
      // Code that wants another size must set it after the list.
      FPointsInfo->SetHeight(Value->GetHeight());
      FPointsInfo->SetWidth(Value->GetWidth());
    }
  }
  Changed();
}

void TPXCustomPointChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // The marker size survives the loss of the list, because SetImageList takes a size only from a
  // list that is not null.
  if (Operation == TOperation::opRemove && AComponent == FImageList) SetImageList(nullptr);
}

TColor TPXCustomPointChart::GetColor() {
  // The inherited colour answers as long as the settings have not been created.
  return FPointsInfo ? FPointsInfo->GetBrush()->GetColor() : inherited::GetColor();
}

void TPXCustomPointChart::SetColor(TColor Value) {
  // A colour set before the settings exist is dropped.
  if (FPointsInfo) FPointsInfo->GetBrush()->SetColor(Value);
}

void TPXCustomPointChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXCustomPointChart*>(Source)) {
    FFixedSizePoints = Src->FFixedSizePoints;
    // The list goes first because setting it also sets the marker size; SetPointsInfo then puts
    // the source's own size in place. In the opposite order a custom size would be lost.
    SetImageList(Src->FImageList);
    SetPointsInfo(Src->FPointsInfo.get());
  }
  inherited::Assign(Source);
}

void TPXCustomPointChart::CreatePreviewValues() {
  static const Double Points[][2] = {{97, 36}, {94, 74}, {68, 76}, {64, 87}, {68, 27},
                                     {74, 99}, {7, 93},  {51, 69}, {38, 23}, {57, 86}};
  // Each pair is X, then Y. X runs up and down (97, 94, 68, 64, 68), so the sample depends on the
  // collection being unsorted to keep this order.
  for (const auto& P : Points) GetValues()->Add(P[0], P[1], "", -1, -1);
}

// ---- TPXCustomPointChart: drawing ----

void TPXCustomPointChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  // The marker settings are put on the canvas first, and the value's own resources are laid over
  // them. Without a value the look of the series remains.
  TPXCustomChart::SetCanvasResources(Canvas, FPointsInfo->GetBrush(), FPointsInfo->GetPen(), GetFont(), ScaleFont,
                                     ScalePen);
  if (Value) SetValueResources(Canvas, Value, ScalePen);
}

TSize TPXCustomPointChart::HalfMarker(const TRect& ARect) const {
  const Integer W = FPointsInfo->GetWidth(), H = FPointsInfo->GetHeight();
  // Integer halves: a width of 25 gives 12, so the marker is drawn 24 pixels wide.
  if (FFixedSizePoints) return {W / 2, H / 2};
  // Axis units through the rectangle the values are drawn in.
  TPXChartAxis* HA = GetHorizontalAxis();
  TPXChartAxis* VA = GetVerticalAxis();
  // Subtracting the pixel of 0 leaves the length alone. At 3 pixels per unit a width of 10 gives
  // 30, halved to 15. Pixels usually fall as Y grows, so the sign has to be removed.
  return {std::abs((HA->AxisToPixel(W, ARect) - HA->AxisToPixel(0, ARect)) / 2),
          std::abs((VA->AxisToPixel(H, ARect) - VA->AxisToPixel(0, ARect)) / 2)};
}

void TPXCustomPointChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  TPXPointChartValues* V = GetValues();
  // Without values or a drawn window even the line and area are left out.
  if (V->GetCount() < 1 || GetFirstIndex() == -1) return;
  if (!FPointsInfo->GetVisible()) {
    inherited::InternalDraw(Canvas, ARect);
    return;
  }
  {
    // Under markers the line and area draw no labels: the markers carry them.
    const TChartOptions Kept = FOptions;
    // FOptions is written directly, so painting reports no change. The enclosing block ends before
    // the marker loop on purpose: DrawPoint tests coValueLabels and would draw no labels if the
    // options were still reduced. An exception restores them as well.
    auto Restore = Finally([&] { FOptions = Kept; });
    FOptions.Exclude(TChartOption::coValueLabels);
    inherited::InternalDraw(Canvas, ARect);
  }
  const TSize Half = HalfMarker(ARect);
  Integer First, Last;
  DrawnRange(First, Last);
  for (Integer I = First; I <= Last; ++I) {
    TPXPointChartValue* Value = V->GetItem(I);
    if (!Value->GetVisible() || Value->GetOpacity() == 0) continue;
    TPoint P = ValuePoint(Value, ARect);
    // The marker is centred on the point: with P.X = 100 and a half width of 5 it spans 95 to 105.
    DrawPoint(Canvas, CanvasRect(P.X - Half.cx, P.Y - Half.cy, P.X + Half.cx, P.Y + Half.cy), Value);
  }
}

void TPXCustomPointChart::DrawPoint(TCanvas* Canvas, const TRect& ARect, TPXPointChartValue* Value) {
  // Chart and value opacity multiply, so 0.5 and 0.5 give 0.25, and either one at 0 suppresses the
  // shadow too.
  const Single Opacity = GetOpacity() * Value->GetOpacity();
  if (Opacity == 0) return;
  TRect R = ARect;
  // ScaleRect is given the change in size, not the factor: a width of 10 at scale 1.5 passes 5, at
  // scale 0.5 it passes -5.
  if (Value->GetScale() != 1)
    R = ScaleRect(R, std::abs(R.Width()) * (Value->GetScale() - 1.0), std::abs(R.Height()) * (Value->GetScale() - 1.0));
  if (WantsShadow()) {
    TPXChartShadow* S = GetPanel()->GetChartShadow();
    // The shadow puts its own brush and pen on the canvas, so it has to be drawn before the
    // value's resources are set below.
    TPXCustomChart::SetCanvasResources(Canvas, S->GetBrush(), S->GetPen(), nullptr, true, true);
    S->Draw(Canvas, S->ShadowRect(R, false, Canvas), FPointsInfo->GetStyle(), 1.0f);
  }
  SetCanvasResources(Canvas, Value, true, true);
  bool DefaultDraw = true;
  // The handler finds the value's brush, pen and font already selected and gets the scaled
  // rectangle. The shadow is drawn by then, so clearing DefaultDraw does not remove it.
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, R, Value, DefaultDraw);
  if (!DefaultDraw) return;
  FPointsInfo->DrawPoint(Canvas, R, Opacity, FImageList, Value->GetImageIndex());
  if (GetOptions().Contains(TChartOption::coValueLabels)) {
    TPoint C = CanvasCenterPoint(R);
    // The label is raised one line of text above the marker's centre: a centre at 80 with a text
    // height of 13 gives 67.
    DrawLabel(Canvas, Value, C.X, C.Y - Canvas->TextHeight("W"));
  }
}

void TPXCustomPointChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  if (!Canvas) throw EArgumentException("DrawGlyph needs a canvas");
  auto* Image = Value->As<TPX2DImageChartValue>();
  std::unique_ptr<TBrush> Brush;
  std::unique_ptr<TPen> Pen;
  std::unique_ptr<TFont> Font;
  SaveCanvasResources(Canvas, Brush, Pen, Font);
  // The canvas belongs to the caller, so its brush, pen and font are put back on every way out.
  // The three copies are declared before this guard and therefore still live when it runs.
  auto Restore = Finally([&] { TPXCustomChart::SetCanvasResources(Canvas, Brush.get(), Pen.get(), Font.get(), false, false); });
  SetCanvasResources(Canvas, Value, false, false);
  FPointsInfo->DrawPoint(Canvas, ARect, GetOpacity() * Value->GetOpacity(), FImageList, Image->GetImageIndex());
}

void TPXCustomPointChart::Publish(TPublisher<TPXCustomPointChart>& P) {
  using C = TPXCustomPointChart;
  P.Set("Options", &C::GetOptions, [](C* O, TChartOptions V) { O->SetOptions(V); }, ChartOptionInfo())
      .Default(TChartOptions::FromMask(1815));
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

// ---- TPXPointChart ----

void TPXPointChart::Publish(TPublisher<TPXPointChart>& P) {
  using C = TPXPointChart;
  // A default names the value a new chart starts with, and a setting equal to it is left out of
  // the file. Field initializer and default must change together, or old files read back
  // differently.
  P.Bool("FixedSizePoints", &C::GetFixedSizePoints, &C::SetFixedSizePoints).Default(false);
  P.Set("LineChartElements", &C::GetLineChartElements, &C::SetLineChartElements, BasicChartInfo());
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Event("OnCustomDrawValue", PublishedField<TPXPointChart>(&TPXCustomPointChart::OnCustomDrawValue));
  P.Object("PointsInfo", [](C* O) { return O->GetPointsInfo(); });
  P.Enum("LineStyle", &C::GetLineStyle, &C::SetLineStyle, LineChartStyleInfo()).Default(TLineChartStyle::lcStraight);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
