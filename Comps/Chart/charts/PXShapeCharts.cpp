/*
 * Draws each value as a shape of its own, with position and size in axis units and its own brush,
 * pen, font, style and alignment. X and Y are a corner of the box, not its centre, so the ranges
 * grow by the full width and height on one side. A new value is notified to the chart, which
 * assigns it the default shape before the host's handler sees it. GetShapeRect turns the numbers
 * into pixels, ShapeBox orders and scales them, and DrawShape puts down shadow, shape and label in
 * that order.
 */
#include "Comps/Chart/charts/PXShapeCharts.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXVclGraphics.h"
#include "Platform/Rtl/Events.h"
#include "Platform/Rtl/Format.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXShapeChartValue)
PX_IMPLEMENT_CLASS(TPXShapeChartValues)
PX_IMPLEMENT_CLASS(TPXCustomDefaultShape)
PX_IMPLEMENT_CLASS(TPXDefaultShape)
PX_IMPLEMENT_CLASS(TPXCustomShapeChart)
PX_IMPLEMENT_CLASS(TPXShapeChart)

namespace {

// X, Y, width and height; the value's constructor stores the last two at indexes 2 and 3.
constexpr Integer ShapeDimensions = 4;

}  // namespace

Cardinal ShapeLabelFlags(T2DTextAlignment Alignment) {
  // Indexed by the alignment's ordinal, so the rows must keep the order of the enumeration: three
  // horizontal positions each for top, middle and bottom.
  static const Cardinal Placement[] = {
      DT_TOP | DT_LEFT,      DT_TOP | DT_CENTER,     DT_TOP | DT_RIGHT,
      DT_VCENTER | DT_LEFT,  DT_VCENTER | DT_CENTER, DT_VCENTER | DT_RIGHT,
      DT_BOTTOM | DT_LEFT,   DT_BOTTOM | DT_CENTER,  DT_BOTTOM | DT_RIGHT,
  };
  const auto I = static_cast<size_t>(Alignment);
  // An ordinal beyond the table adds no placement flag, which leaves wrapped text at the top left,
  // since DT_TOP and DT_LEFT are 0.
  return DT_WORDBREAK | DT_END_ELLIPSIS | (I < std::size(Placement) ? Placement[I] : 0);
}

// Finds the part whose prefix starts Path and looks up the rest as a property of that object:
// "Pen.Width" matches "Pen." and asks the pen for "Width". The default it returns is made from the
// current setting so that the two differ, which forces the setting to be written.
bool AlwaysWrittenPart(const String& Path, std::initializer_list<std::pair<const char*, TPersistent*>> Parts,
                       TPropDefault& Default) {
  for (const auto& [Part, Owned] : Parts) {
    const String Prefix = Part;
    if (Path.compare(0, Prefix.size(), Prefix) != 0) continue;
    const TPropInfo* PI = Owned->ClassType()->FindProperty(Path.substr(Prefix.size()));
    // A name the part does not publish has no default to offer.
    if (!PI) return false;
    // A default that the part's setting never equals.
    switch (PI->Kind) {
      case TTypeKind::tkFloat:
        // NaN compares unequal to every number, itself included.
        Default.Float = std::nan("");
        return true;
      case TTypeKind::tkString:
        // One character more than the current text, so the two strings cannot match.
        Default.Str = PI->GetStr(Owned) + "\x01";
        return true;
      case TTypeKind::tkClass:
      case TTypeKind::tkComponent:
      case TTypeKind::tkEvent:
        return false;
      default:
        // A pen width of 1 yields a default of 2.
        Default.Ord = PI->GetOrd(Owned) + 1;
        return true;
    }
  }
  // The path belongs to none of the parts; the caller goes on with its inherited lookup.
  return false;
}

void DrawBoxLabel(TCanvas* Canvas, const String& Text, T2DTextAlignment Alignment, const TRect& ARect) {
  TBrush* Brush = Canvas->GetBrush();
  const TBrushStyle Kept = Brush->GetStyle();
  auto Restore = Finally([&] { Brush->SetStyle(Kept); });
  // A clear brush keeps the text background from covering the shape. The brush is the canvas's
  // own, so its style is put back on leaving, also after an exception.
  Brush->SetStyle(TBrushStyle::bsClear);
  DrawTextLabel(Canvas, Text, ShapeLabelFlags(Alignment), ARect);
}

void SetOwnValueResources(TPXCustomChart* Chart, TCanvas* Canvas, TPXChartValue* Value, TBrush* Brush, TPen* Pen,
                          TFont* Font, bool ScaleFont, bool ScalePen) {
  Chart->SetCanvasResources(Canvas, Brush, Pen, Font, ScaleFont, ScalePen);
  // Second, because the value's selection and colour are laid over the brush, pen and font just
  // set.
  Chart->SetValueResources(Canvas, Value, ScalePen);
}

// ---- TPXShapeChartValue ----

TPXShapeChartValue::TPXShapeChartValue(TCollection* Collection)
    : TPXPointChartValue(Collection),
      FBrush(TBrush::Create()),
      FPen(TPen::Create()),
      FFont(TFont::Create()) {
  // Makes room for indexes 2 and 3 before the marker size is stored in them.
  EnsureShapeDimensions();
  TPXChartValues* Values = ChartValuesOf(Collection);
  // A value outside a point chart keeps the plain brush, pen and font created above.
  if (auto* Chart = Values ? dynamic_cast<TPXCustomPointChart*>(Values->Owner()) : nullptr) {
    TPXCustomChartPointInfo* Info = Chart->GetPointsInfo();
    FBrush->Assign(Info->GetBrush());
    FPen->Assign(Info->GetPen());
    FStyle = Info->GetStyle();
    StoreValue(2, Info->GetWidth());
    StoreValue(3, Info->GetHeight());
    // Font and alignment only on the published shape chart and its kin; the other shape-based
    // charts give them through the added notification.
    if (auto* Shape = dynamic_cast<TPXShapeChart*>(Chart)) {
      FFont->Assign(Shape->GetDefaultShape()->GetFont());
      FAlignment = Shape->GetDefaultShape()->GetAlignment();
    }
  }
}

void TPXShapeChartValue::AfterConstruction() {
  inherited::AfterConstruction();
  // Hooked only now, so the Assign calls in the constructor do not report changes of a value still
  // being built. The three objects belong to the value, so the captured pointer stays good while
  // they live.
  auto Hook = [this](TObject* Sender) { Changed(Sender); };
  FBrush->OnChange = Hook;
  FPen->OnChange = Hook;
  FFont->OnChange = Hook;
}

void TPXShapeChartValue::EnsureShapeDimensions() {
  // Only ever grows the value; one that already has more dimensions keeps them.
  if (GetValueCount() < ShapeDimensions) SetValueCount(ShapeDimensions);
}

TPXShapeChartValues* TPXShapeChartValue::GetCollection() const {
  return dynamic_cast<TPXShapeChartValues*>(TPXChartValue::GetCollection());
}

void TPXShapeChartValue::Changed(TObject* Sender) {
  (void)Sender;
  // False reports this item alone as changed, not the whole collection.
  TCollectionItem::Changed(false);
}

// The length of the diagonal: width 3 and height 4 give 5.
Double TPXShapeChartValue::GetRadius() const { return std::hypot(GetWidth(), GetHeight()); }

void TPXShapeChartValue::SetRadius(Double Value) {
  const Double Old = GetRadius();
  // Both sides are scaled by the same factor, which keeps their ratio: a 3 by 4 shape set from
  // radius 5 to 10 becomes 6 by 8.
  const Double Factor = Old == 0 ? Value : Value / Old;
  SetWidth(GetWidth() * Factor);
  SetHeight(GetHeight() * Factor);
}

void TPXShapeChartValue::SetStyle(TPXShapeStyle Value) {
  if (Value == FStyle) return;
  FStyle = Value;
  TCollectionItem::Changed(false);
}

void TPXShapeChartValue::SetAlignment(T2DTextAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  TCollectionItem::Changed(false);
}

void TPXShapeChartValue::SetColor(TColor Value) {
  inherited::SetColor(Value);
  // The shape is filled with the value's own brush, so the colour has to reach it as well.
  FBrush->SetColor(Value);
}

bool TPXShapeChartValue::Selectable(const TRectF& SelRect, TPXChartSelectionAction Action) {
  const Double X = GetX(), Y = GetY();
  // The hit area is the whole box from the corner: X = 100 with a width of 50 is hit from 100 to
  // 150. The inherited test would centre a marker on the point instead.
  const TRectF R = PXRect(static_cast<Single>(X), static_cast<Single>(Y), static_cast<Single>(X + GetWidth()),
                          static_cast<Single>(Y + GetHeight()));
  return TPXChartValue::Selectable(R, SelRect, Action);
}

void TPXShapeChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXShapeChartValue*>(Source)) {
    FAlignment = Src->FAlignment;
    FStyle = Src->FStyle;
    FBrush->Assign(Src->FBrush.get());
    FPen->Assign(Src->FPen.get());
    FFont->Assign(Src->FFont.get());
  }
  inherited::Assign(Source);
  // A value of fewer dimensions gives only its own numbers.
  EnsureShapeDimensions();
}

bool TPXShapeChartValue::FindPartDefault(const String& Path, TPropDefault& Default) {
  // Suppose a value has a white brush and the default shape a red one. If white were skipped as
  // the brush's usual default, the value would take red from the default shape on loading and stay
  // red.
  if (AlwaysWrittenPart(Path, {{"Brush.", FBrush.get()}, {"Pen.", FPen.get()}, {"Font.", FFont.get()}}, Default))
    return true;
  return inherited::FindPartDefault(Path, Default);
}

void TPXShapeChartValue::Publish(TPublisher<TPXShapeChartValue>& P) {
  using C = TPXShapeChartValue;
  // Always written: the default that decides is the chart's default shape.
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, T2DTextAlignmentInfo());
  P.Object("Brush", &C::GetBrush);
  P.Object("Pen", &C::GetPen);
  P.Object("Font", &C::GetFont);
  P.Enum("Style", &C::GetStyle, &C::SetStyle, ShapeStyleInfo());
  // Derived from Width and Height; older files that hold it still read.
  P.Float("Radius", &C::GetRadius, &C::SetRadius).NotStored();
  P.Float("Height", &C::GetHeight, &C::SetHeight);
  P.Float("Width", &C::GetWidth, &C::SetWidth);
}

// ---- TPXShapeChartValues ----

TPXShapeChartValues::TPXShapeChartValues(TPXCustomChart* AOwner, TPXChartValueClass ValueClass)
    : TPXPointChartValues(AOwner, CheckTypedValueClass(ValueClass, TPXShapeChartValue::StaticClass())) {
  // Set after the base constructor, so it replaces the dimension count that one leaves.
  FNumDimensions = ShapeDimensions;
}

TPXCustomShapeChart* TPXShapeChartValues::Owner() const {
  return dynamic_cast<TPXCustomShapeChart*>(TPXPointChartValues::Owner());
}

TPXShapeChartValue* TPXShapeChartValues::Add(const TRectF& ARect, TPXShapeStyle Style, const String& Caption,
                                             TColor Color, Integer ImageIndex) {
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  auto* Result = TPXChartValues::Add({ARect.Left, ARect.Top, ARect.Right, ARect.Bottom}, Caption, Color)
                     ->As<TPXShapeChartValue>();
  // Style and image index follow the add because the notification it sends assigns the default
  // shape, which would overwrite a style given earlier. The surrounding update groups these steps.
  Result->SetStyle(Style);
  Result->SetImageIndex(ImageIndex);
  return Result;
}

Double TPXShapeChartValues::GetValueDimMinimum(TPXChartValue* Value, Integer Dim) const {
  // The box begins at the value itself, so nothing is subtracted.
  return Value->GetValue(Dim);
}

Double TPXShapeChartValues::GetValueDimMaximum(TPXChartValue* Value, Integer Dim) const {
  // The far edge counts: X = 300 with a width of 100 reaches 400.
  if (Dim == GetXDim()) return Value->GetValue(Dim) + Value->GetValue(FWidthDim);
  if (Dim == GetYDim()) return Value->GetValue(Dim) + Value->GetValue(FHeightDim);
  return Value->GetValue(Dim);
}

void TPXShapeChartValues::SetMetaData(TValueMetaData Data, TPXChartValue* Value, Integer Dim) {
  using M = TValueMetaDatum;
  // The point collection's (which keeps the largest X for one-number adds), without its padding.
  inherited::SetMetaData(Data, Value, Dim);
  // Has to follow the inherited call, which has just stored extremes padded by half a marker. For
  // X = 300 and width 100 the range runs from 300 to 400, while the largest X kept by the base
  // remains 300.
  if (Data.Contains(M::mdMinimum)) MetaMinimum(Dim) = GetValueDimMinimum(Value, Dim);
  if (Data.Contains(M::mdMaximum)) MetaMaximum(Dim) = GetValueDimMaximum(Value, Dim);
}

void TPXShapeChartValues::Notify(TCollectionItem* Item, TCollectionNotification Action) {
  TPXCustomShapeChart* Chart = Owner();
  // With no host handler, or no shape chart to prepare the value, the order of calls does not
  // matter and the inherited notification runs as it is.
  if (!Chart || !OnNotify) {
    inherited::Notify(Item, Action);
    if (Chart) Chart->ValueNotify(static_cast<TPXChartValue*>(Item), Action);
    return;
  }
  // The host's handler comes last, after the chart has given the value its default shape.
  TPXChartValueNotifyEvent Host = OnNotify;
  {
    auto Restore = Finally([&] { OnNotify = Host; });
    // Emptied so that the inherited Notify cannot call the host early. The guard puts the handler
    // back when this block ends, also if the inherited call throws, and therefore before
    // ValueNotify runs.
    OnNotify = nullptr;
    inherited::Notify(Item, Action);
  }
  Chart->ValueNotify(static_cast<TPXChartValue*>(Item), Action);
  if (OnNotify) OnNotify(static_cast<TPXChartValue*>(Item), Action);
}

// ---- TPXCustomDefaultShape ----

void TPXCustomDefaultShape::Initialize() {
  inherited::Initialize();
  // Replaces the 10 by 10 that the inherited method sets. The font is created here because
  // InitializeEvents hooks its OnChange and needs it to exist.
  FWidth = 25;
  FHeight = 25;
  FFont.reset(TFont::Create());
  FAlignment = T2DTextAlignment::txCenter;
}

void TPXCustomDefaultShape::InitializeEvents() {
  inherited::InitializeEvents();
  FFont->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
}

void TPXCustomDefaultShape::SetAlignment(T2DTextAlignment Value) {
  if (Value == FAlignment) return;
  FAlignment = Value;
  Changed();
}

void TPXCustomDefaultShape::Assign(TPersistent* Source) {
  // Another default shape gives its two extra settings here and the rest through the inherited
  // Assign. A shape value is taken over completely by the setters below, so that branch returns
  // without the inherited call.
  if (auto* Src = dynamic_cast<TPXCustomDefaultShape*>(Source)) {
    FAlignment = Src->FAlignment;
    FFont->Assign(Src->FFont.get());
  } else if (auto* V = dynamic_cast<TPXShapeChartValue*>(Source)) {
    // A value's size is a Double and the marker size an Integer; lround takes 24.6 to 25 and
    // rounds halves away from zero, 12.5 to 13.
    SetHeight(static_cast<Integer>(std::lround(V->GetHeight())));
    SetWidth(static_cast<Integer>(std::lround(V->GetWidth())));
    SetStyle(V->GetStyle());
    SetBrush(V->GetBrush());
    SetPen(V->GetPen());
    SetAlignment(V->GetAlignment());
    SetFont(V->GetFont());
    return;
  }
  inherited::Assign(Source);
}

void TPXCustomDefaultShape::AssignTo(TPersistent* Dest) {
  // Serves the usual VCL exchange in which a target that does not know its source asks the source
  // to write itself. This is how the Assign in ValueNotify gets the default shape into a new
  // value.
  auto* V = dynamic_cast<TPXShapeChartValue*>(Dest);
  if (!V) {
    inherited::AssignTo(Dest);
    return;
  }
  V->SetHeight(FHeight);
  V->SetWidth(FWidth);
  V->SetStyle(FStyle);
  V->SetBrush(FBrush.get());
  V->SetPen(FPen.get());
  V->SetAlignment(FAlignment);
  V->SetFont(FFont.get());
}

bool TPXDefaultShape::FindPartDefault(const String& Path, TPropDefault& Default) {
  // The inherited Initialize takes this colour from the chart colour cycle, so no fixed value
  // could mean unchanged.
  if (SameText(Path, "Brush.Color")) return false;
  return inherited::FindPartDefault(Path, Default);
}

void TPXDefaultShape::Publish(TPublisher<TPXDefaultShape>& P) {
  using C = TPXDefaultShape;
  PublishPointInfo(P);
  // Must agree with the alignment set in Initialize.
  P.Enum("Alignment", &C::GetAlignment, &C::SetAlignment, T2DTextAlignmentInfo())
      .Default(T2DTextAlignment::txCenter);
  P.Object("Font", &C::GetFont);
}

// ---- TPXCustomShapeChart: settings ----

void TPXCustomShapeChart::InitializeChart() {
  inherited::InitializeChart();
  // Evaluated from left to right: the two options are added to the inherited set, then font
  // scaling is taken out.
  SetOptions(GetOptions() + TChartOptions{TChartOption::coSingleValues, TChartOption::coValueLabels} -
             TChartOptions{TChartOption::coScaleFont});
}

TPXChartValues* TPXCustomShapeChart::CreateChartValues() {
  return TPXShapeChartValues::Create(this, TPXShapeChartValue::StaticClass());
}

// Created without an owner, so these settings draw themselves without an image list.
TPXCustomChartPointInfo* TPXCustomShapeChart::CreatePointsInfo() { return TPXDefaultShape::Create(); }

void TPXCustomShapeChart::ValueNotify(TPXChartValue* Value, TCollectionNotification Action) {
  // Only additions count. The assignment replaces size, style, brush, pen, alignment and font, so
  // individual settings have to be made after the value was added.
  if (Action == TCollectionNotification::cnAdded) Value->Assign(GetDefaultShape());
}

void TPXCustomShapeChart::CreatePreviewValues() {
  struct TSample {
    const char* Caption;
    Double X, Y;
    TPXShapeStyle Style;
    Double Width, Height;
  };
  static const TSample Samples[] = {
      {"Research", 5, 13, TPXShapeStyle::ssEllipse, 75, 35},
      {"Purchases", 15, 75, TPXShapeStyle::ssRaisedRoundRect, 60, 60},
      {"Manufacturing", 100, 200, TPXShapeStyle::ssTriangleRight, 50, 50},
      {"Marketing", 300, 100, TPXShapeStyle::ssRaisedDiamond, 100, 50},
      {"Development", 400, 500, TPXShapeStyle::ssHexagon, 40, 40},
  };
  for (const TSample& S : Samples) {
    TPXShapeChartValue* V = GetValues()->Add(S.X, S.Y, S.Caption, -1, -1);
    // Style and size come after Add, since adding gives the value those of the default shape, 25
    // by 25 unless changed.
    V->SetStyle(S.Style);
    V->SetWidth(S.Width);
    V->SetHeight(S.Height);
  }
}

// ---- TPXCustomShapeChart: drawing ----

TRect TPXCustomShapeChart::GetShapeRect(const TRect& ARect, TPXShapeChartValue* Value) {
  const Double Off = GetAdjOffsetVertical();
  TPXChartAxis* H = GetHorizontalAxis();
  TPXChartAxis* V = GetVerticalAxis();
  // The vertical offset is added to both Y ends, so it moves the box without changing its height.
  TRect R(H->AxisToPixel(Value->GetX(), ARect), V->AxisToPixel(Off + Value->GetY(), ARect),
          H->AxisToPixel(Value->GetX() + Value->GetWidth(), ARect),
          V->AxisToPixel(Off + Value->GetY() + Value->GetHeight(), ARect));
  // On an upward axis the larger Y has the smaller pixel: if Y lies at pixel 300 and Y plus height
  // at 250, Top becomes 250 and Bottom 300. Left and Right are returned as the axis gives them.
  if (R.Top > R.Bottom) std::swap(R.Top, R.Bottom);
  return R;
}

TRect TPXCustomShapeChart::ShapeBox(const TRect& ARect, TPXShapeChartValue* Value) {
  TRect R = GetShapeRect(ARect, Value);
  // An inverted horizontal axis gives Left > Right; labels and sub-charts need a proper box.
  if (R.Left > R.Right) std::swap(R.Left, R.Right);
  // Passes the change in size: a box 80 wide at scale 1.25 grows by 20.
  if (Value->GetScale() != 1)
    R = ScaleRect(R, std::abs(R.Width()) * (Value->GetScale() - 1.0), std::abs(R.Height()) * (Value->GetScale() - 1.0));
  return R;
}

void TPXCustomShapeChart::InternalDraw(TCanvas* Canvas, const TRect& ARect) {
  // The inherited InternalDraw is not called, so a shape chart draws neither line nor area nor
  // point markers.
  SetCanvasResources(Canvas, nullptr, true, true);
  TPXShapeChartValues* V = GetValues();
  if (GetFirstIndex() < 0) return;
  // The limit keeps a window that reaches past the last value from indexing outside the
  // collection.
  const Integer Last = std::min(GetLastIndex(), V->GetCount() - 1);
  for (Integer I = GetFirstIndex(); I <= Last; ++I) {
    TPXShapeChartValue* Value = V->GetItem(I);
    if (Value->GetVisible() && Value->GetOpacity() > 0) DrawShape(Canvas, ARect, Value);
  }
}

void TPXCustomShapeChart::DrawValueShadow(TCanvas* Canvas, const TRect& R, TPXShapeChartValue* Value) {
  if (!WantsShadow()) return;
  TPXChartShadow* S = GetPanel()->GetChartShadow();
  TPXCustomChart::SetCanvasResources(Canvas, S->GetBrush(), S->GetPen(), nullptr, true, true);
  // The shadow takes the value's own style and fades with it: chart opacity 0.5 and value opacity
  // 0.8 give 0.4.
  S->Draw(Canvas, S->ShadowRect(R, false, Canvas), Value->GetStyle(), GetOpacity() * Value->GetOpacity());
}

TRect TPXCustomShapeChart::DrawValueShape(TCanvas* Canvas, const TRect& R, TPXShapeChartValue* Value) {
  // Qualified because the member DrawShape hides the free function. The fallback shape comes from
  // the chart's default shape, as a value has no such setting of its own.
  return px::DrawShape(Canvas, R, GetImageList(), Value->GetImageIndex(), Value->GetStyle(),
                       GetDefaultShape()->GetDefaultStyle(), true, clBtnHighlight, clBtnShadow,
                       std::max(std::abs(R.Width()) / 20, 1));
}

void TPXCustomShapeChart::DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value) {
  const TRect R = ShapeBox(ARect, Value);
  DrawValueShadow(Canvas, R, Value);
  // Follows the shadow, which leaves its own brush and pen on the canvas.
  SetCanvasResources(Canvas, Value, true, true);
  bool DefaultDraw = true;
  // The handler is given ARect, the area the chart is drawn in, not the value's box. By now the
  // shadow is on the canvas.
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, ARect, Value, DefaultDraw);
  if (!DefaultDraw) return;
  DrawValueShape(Canvas, R, Value);
  // The label gets the whole box, so the value's alignment places the text inside the shape.
  if (GetOptions().Contains(TChartOption::coValueLabels)) DrawLabel(Canvas, Value, R);
}

void TPXCustomShapeChart::SetCanvasResources(TCanvas* Canvas, TPXChartValue* Value, bool ScaleFont, bool ScalePen) {
  if (!Value) {
    TPXCustomChart::SetCanvasResources(Canvas, GetBrush(), GetPen(), GetFont(), true, true);
    return;
  }
  // From here on the value must be a shape value, since its own brush, pen and font are used
  // instead of the chart's.
  auto* V = Value->As<TPXShapeChartValue>();
  SetOwnValueResources(this, Canvas, V, V->GetBrush(), V->GetPen(), V->GetFont(), ScaleFont, ScalePen);
}

void TPXCustomShapeChart::DrawLabel(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  auto* V = Value->As<TPXShapeChartValue>();
  DrawBoxLabel(Canvas, FormatValue(Value, GetValueLabelStyle()), V->GetAlignment(), ARect);
}

void TPXCustomShapeChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  auto* V = Value->As<TPXShapeChartValue>();
  // The caller's brush, pen and font are kept around the glyph. Calling DrawValueShape directly
  // leaves out shadow, label and the custom draw event.
  WithCanvasResourcesKept(this, Canvas, [&] {
    SetCanvasResources(Canvas, V, false, false);
    DrawValueShape(Canvas, ARect, V);
  });
}

void TPXCustomShapeChart::Publish(TPublisher<TPXCustomShapeChart>& P) { (void)P; }

// ---- TPXShapeChart ----

void TPXShapeChart::Publish(TPublisher<TPXShapeChart>& P) {
  using C = TPXShapeChart;
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Event("OnCustomDrawValue", PublishedField<TPXShapeChart>(&TPXCustomPointChart::OnCustomDrawValue));
  // Published under this name instead of PointsInfo, though both are the same owned settings
  // object.
  P.Object("DefaultShape", [](C* O) { return O->GetDefaultShape(); });
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
}

}  // namespace px
