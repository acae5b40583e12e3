/*
 * Draws charts inside the values of a shape chart and manages the lifetime of those inner charts.
 * Whether a sub-chart comes from a type code, a class, a clone or the host, it enters a value
 * through SetSubChart, which checks for cycles and double holding, settles ownership and chains
 * the change handler. The chart registers for free notifications, so that Notification can make
 * its values forget a sub-chart destroyed elsewhere. When drawing, DrawShape paints the shape and
 * then DrawSubChart lends the chart's two axes to the sub-chart, silenced and restored afterwards.
 */
#include "Comps/Chart/charts/PXChartInChart.h"

#include <algorithm>
#include <set>

#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/VclCommon/PXGraphics.h"
#include "Platform/Rtl/Events.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartInChartValue)
PX_IMPLEMENT_CLASS(TPXChartInChartValues)
PX_IMPLEMENT_CLASS(TPXChartInChart)

namespace {

// The unowned sub-charts that values hold: each belongs to exactly one value, which frees it.
std::set<const TPXCustomChart*>& HeldUnowned() {
  // One set serves all chart-in-charts, so a second value is refused even when it sits in another
  // chart.
  static std::set<const TPXCustomChart*> Held;
  return Held;
}

TPXChartInChart* ChartOf(TCollection* Collection) {
  // A values collection names its chart as owner, which is how a value finds its chart. Null for
  // another kind of collection or chart.
  auto* Values = dynamic_cast<TPXChartValues*>(Collection);
  return Values ? dynamic_cast<TPXChartInChart*>(Values->Owner()) : nullptr;
}

// Whether another value of Chart than Except holds Sub.
bool HeldElsewhere(TPXChartInChart* Chart, TPXCustomChart* Sub, const TPXChartInChartValue* Except) {
  // Except is skipped because callers ask while their own value is still in the list.
  for (TPXChartInChartValue* V : *Chart->GetValues())
    if (V != Except && V->GetSubChart() == Sub) return true;
  return false;
}

TPXCustomChart* NewChart(TPXCustomChartClass ChartClass) {
  if (!ChartClass) return nullptr;
  auto* Meta = static_cast<const TMetaClass*>(ChartClass);
  // Made without an owner component, so the value that takes it through SetSubChart will own it.
  TObject* Made = Meta->CreateInstance(nullptr);
  auto* Chart = dynamic_cast<TPXCustomChart*>(Made);
  if (!Chart) {
    delete Made;
    throw EPXChartException(String("Class ") + Meta->ClassName() + " is not a chart class");
  }
  return Chart;
}

}  // namespace

// ---- TPXChartInChartValue ----

TPXChartInChartValues* TPXChartInChartValue::GetCollection() const {
  return dynamic_cast<TPXChartInChartValues*>(TPXChartValue::GetCollection());
}

TPXChartInChart* TPXChartInChartValue::Chart() const {
  // A value that is not in its collection's list has no chart; callers then skip the cycle check
  // and the free notification.
  return GetIndex() >= 0 ? ChartOf(TCollectionItem::GetCollection()) : nullptr;
}

void TPXChartInChartValue::Hook() {
  // Keeps the host's handler and puts one in front of it that reports to this value first. The new
  // handler captures this, so Unhook has to run before the value goes away while the sub-chart
  // lives on.
  FHostOnChange = FSubChart->OnChange;
  TNotifyEvent Mine = [this](TObject* Sender) {
    Changed(Sender);
    if (FHostOnChange) FHostOnChange(Sender);
  };
  // The handler's name stays, so a form writes the sub-chart's own handler.
  Mine.Name = FHostOnChange.Name;
  FSubChart->OnChange = Mine;
  // Without this the chart would not hear that a form has destroyed the sub-chart, and FSubChart
  // would dangle.
  if (TPXChartInChart* C = Chart()) FSubChart->FreeNotification(C);
}

void TPXChartInChartValue::Unhook() {
  FSubChart->OnChange = FHostOnChange;
  FHostOnChange = nullptr;
  // A sub-chart owned by a form may sit in several values of one chart, so the notification stays
  // while another of them needs it.
  if (TPXChartInChart* C = Chart(); C && !HeldElsewhere(C, FSubChart, this)) FSubChart->RemoveFreeNotification(C);
}

void TPXChartInChartValue::SetSubChart(TPXCustomChart* Value) {
  if (Value == FSubChart) return;
  if (Value) {
    // The checks come before anything is let go, so a refused chart leaves the value as it was.
    if (TPXChartInChart* C = Chart(); C && C->IsDrawnBy(Value))
      throw EPXChartException("A chart-in-chart cannot draw itself inside one of its values");
    if (!Value->Owner() && HeldUnowned().count(Value))
      throw EPXChartException("This chart already belongs to another chart-in-chart value");
  }
  if (TPXCustomChart* Old = FSubChart) {
    Unhook();
    // Cleared before the delete, so a notification sent during it finds this value no longer
    // pointing at the dying chart.
    FSubChart = nullptr;
    if (FOwnsSubChart) {
      // An address left in the set would make a later chart allocated there look as if it were
      // already held.
      HeldUnowned().erase(Old);
      FOwnsSubChart = false;
      delete Old;
    }
  }
  FSubChart = Value;
  FSubChartType = Value ? px::GetChartType(Value) : TPXChartType::ctBase;
  if (Value) {
    // Ownership is settled once, when the chart is taken: no owner component means that this value
    // frees it.
    FOwnsSubChart = !Value->Owner();
    if (FOwnsSubChart) HeldUnowned().insert(Value);
    Hook();
  }
  TCollectionItem::Changed(false);
}

void TPXChartInChartValue::DropSubChart() {
  if (!FSubChart) return;
  // The entry has to go here too, for an owned sub-chart that is destroyed by someone other than
  // its value.
  if (FOwnsSubChart) HeldUnowned().erase(FSubChart);
  FSubChart = nullptr;
  FOwnsSubChart = false;
  FHostOnChange = nullptr;
  FSubChartType = TPXChartType::ctBase;
  TCollectionItem::Changed(false);
}

void TPXChartInChartValue::SetSubChartType(TPXChartType Value) {
  // An equal type keeps the present sub-chart with its settings; a different one replaces it with
  // a fresh chart.
  if (Value == FSubChartType) return;
  TPXCustomChartClass Class = Value == TPXChartType::ctBase ? nullptr : GetChartClass(Value);
  std::unique_ptr<TPXCustomChart> Made(NewChart(Class));
  // Made holds the chart until SetSubChart has accepted it, so a refused chart is freed.
  SetSubChart(Made.get());
  Made.release();
}

void TPXChartInChartValue::SetTextBoxAlignment(T2DTextAlignment Value) {
  if (Value == FTextBoxAlignment) return;
  FTextBoxAlignment = Value;
  TCollectionItem::Changed(false);
}

void TPXChartInChartValue::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXChartInChartValue*>(Source); Src && Src != this) {
    FTextBoxAlignment = Src->FTextBoxAlignment;
    // The current sub-chart goes as SetSubChart lets it go: freed only when the value owns it.
    SetSubChart(nullptr);
    if (Src->FSubChart) {
      // Cloned, because two values cannot share an unowned chart. Copy frees the clone if
      // SetSubChart raises.
      std::unique_ptr<TPXCustomChart> Copy(Src->FSubChart->Clone());
      SetSubChart(Copy.get());
      Copy.release();
    }
  }
  inherited::Assign(Source);
}

void TPXChartInChartValue::SetCollection(TCollection* Value) {
  TPXChartInChart* Old = Chart();
  TPXChartInChart* New = ChartOf(Value);
  // Tested before the move, so a refusal leaves the value in its old collection.
  if (FSubChart && New && New != Old && New->IsDrawnBy(FSubChart))
    throw EPXChartException("A chart-in-chart cannot draw itself inside one of its values");
  if (FSubChart && Old && Old != New && !HeldElsewhere(Old, FSubChart, this)) FSubChart->RemoveFreeNotification(Old);
  inherited::SetCollection(Value);
  if (FSubChart) {
    // Chart() is asked again after the move instead of using New, since it also requires a place
    // in the list.
    if (TPXChartInChart* Now = Chart()) FSubChart->FreeNotification(Now);
  }
}

void TPXChartInChartValue::BeforeDestruction() {
  // Comes before the inherited step, while the value can still find its chart: it takes the
  // capturing handler off a hooked sub-chart and frees an owned one.
  SetSubChart(nullptr);
  inherited::BeforeDestruction();
}

void TPXChartInChartValue::Publish(TPublisher<TPXChartInChartValue>& P) {
  using C = TPXChartInChartValue;
  // Only the type is published here, not the sub-chart itself; setting it creates a fresh chart of
  // that type.
  P.Enum("SubChartType", &C::GetSubChartType, &C::SetSubChartType, PXChartTypeInfo());
  P.Enum("TextBoxAlignment", &C::GetTextBoxAlignment, &C::SetTextBoxAlignment, T2DTextAlignmentInfo())
      .Default(T2DTextAlignment::txBottomCenter);
}

// ---- TPXChartInChartValues ----

template <class F>
TPXChartInChartValue* TPXChartInChartValues::AddWith(TPXCustomChart* Sub, bool Owned, F AddShape) {
  // Declared first, so an owned Sub is freed even when AddShape raises. A chart given by the host
  // is not put in here and survives a failure.
  std::unique_ptr<TPXCustomChart> Made(Owned ? Sub : nullptr);
  BeginUpdate();
  auto Guard = Finally([this] { EndUpdate(); });
  TPXChartInChartValue* V = AddShape();
  try {
    V->SetSubChart(Sub);
  } catch (...) {
    // A value whose chart was refused must not stay behind as an empty shape.
    delete V;
    throw;
  }
  Made.release();
  return V;
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChart* Chart, Double Value, const String& Caption,
                                                 TColor Color, Integer ImageIndex) {
  return AddWith(Chart, false, [&] {
    // The header declares no typed Add for a single number, so the base's is called by name and
    // its result cast.
    return static_cast<TPXChartInChartValue*>(TPXShapeChartValues::Add(Value, Caption, Color, ImageIndex));
  });
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChart* Chart, Double X, Double Y, const String& Caption,
                                                 TColor Color, Integer ImageIndex) {
  // The inner call passes no chart, so it picks the typed shape Add from the header, not this
  // method again.
  return AddWith(Chart, false, [&] { return Add(X, Y, Caption, Color, ImageIndex); });
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChart* Chart, const TRectF& ARect, TPXShapeStyle Style,
                                                 const String& Caption, TColor Color, Integer ImageIndex) {
  return AddWith(Chart, false, [&] { return Add(ARect, Style, Caption, Color, ImageIndex); });
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChartClass ChartClass, Double Value, const String& Caption,
                                                 TColor Color, Integer ImageIndex) {
  // The chart is made before AddWith adds anything, so a class that is not a chart raises with the
  // collection unchanged. A null class gives a value without a sub-chart.
  return AddWith(NewChart(ChartClass), true, [&] {
    return static_cast<TPXChartInChartValue*>(TPXShapeChartValues::Add(Value, Caption, Color, ImageIndex));
  });
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChartClass ChartClass, Double X, Double Y,
                                                 const String& Caption, TColor Color, Integer ImageIndex) {
  return AddWith(NewChart(ChartClass), true, [&] { return Add(X, Y, Caption, Color, ImageIndex); });
}

TPXChartInChartValue* TPXChartInChartValues::Add(TPXCustomChartClass ChartClass, const TRectF& ARect,
                                                 TPXShapeStyle Style, const String& Caption, TColor Color,
                                                 Integer ImageIndex) {
  return AddWith(NewChart(ChartClass), true, [&] { return Add(ARect, Style, Caption, Color, ImageIndex); });
}

// ---- TPXChartInChart: settings ----

void TPXChartInChart::InitializeChart() {
  inherited::InitializeChart();
  // With these numbers a shrinking shape loses its axes first, and its value labels only when it
  // is smaller still.
  FAxisThreshold = 150;
  FLabelThreshold = 100;
  FSubChartVerticalAxis.reset(CreateAxis(TPXChartAxisLocation::axLeft));
  FSubChartHorizontalAxis.reset(CreateAxis(TPXChartAxisLocation::axBottom));
}

TPXChartAxis* TPXChartInChart::CreateAxis(TPXChartAxisLocation Location) {
  TPXChartAxis* Axis = TPXChartAxis::Create();
  if (Location == TPXChartAxisLocation::axLeft) Axis->GetTitle()->SetAngle(90);
  if (Location == TPXChartAxisLocation::axRight) Axis->GetTitle()->SetAngle(270);
  Axis->SetLocation(Location);
  // While designing, the title shows the axis's location. FindPartDefault repeats this text and
  // the angle of the left axis, so it has to follow a change here.
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    Axis->GetTitle()->SetText(PXChartAxisLocationInfo().NameOf(static_cast<Int64>(Location)));
    Axis->SetVisible(Location == TPXChartAxisLocation::axLeft || Location == TPXChartAxisLocation::axBottom);
  }
  // Set last, so the settings above do not reach SenderChanged.
  Axis->OnChange = [this](TObject* Sender) { SenderChanged(Sender); };
  return Axis;
}

void TPXChartInChart::BeforeDestruction() {
  // The values go first: they let their sub-charts go while the axes still stand.
  GetValues()->Clear();
  // The handlers capture this and the axes outlive this method, so they are cut off before the
  // inherited teardown.
  for (TPXChartAxis* A : {FSubChartVerticalAxis.get(), FSubChartHorizontalAxis.get()})
    if (A) A->OnChange = nullptr;
  inherited::BeforeDestruction();
}

TPXChartValues* TPXChartInChart::CreateChartValues() {
  // The collection gets this chart as owner; ChartOf depends on that to lead from a value back to
  // its chart.
  return TPXChartInChartValues::Create(this, TPXChartInChartValue::StaticClass());
}

TPXCustomChartPointInfo* TPXChartInChart::CreatePointsInfo() {
  TPXDefaultShape* Shape = TPXDefaultShape::Create();
  Shape->SetAlignment(T2DTextAlignment::txTopCenter);
  Shape->SetStyle(TPXShapeStyle::ssRaisedRectangle);
  return Shape;
}

bool TPXChartInChart::FindPartDefault(const String& Path, TPropDefault& Default) {
  // Fills both number forms, so the default can be read as an ordinal or as a float.
  auto Answer = [&Default](Int64 Value) {
    Default.Ord = Value;
    Default.Float = static_cast<double>(Value);
    return true;
  };
  if (Path == "DefaultShape.Alignment") return Answer(static_cast<Int64>(T2DTextAlignment::txTopCenter));
  if (Path == "DefaultShape.Style") return Answer(static_cast<Int64>(TPXShapeStyle::ssRaisedRectangle));
  if (Path == "SubChartVerticalAxis.Title.Angle") return Answer(90);
  if (GetComponentState().Contains(TComponentStateItem::csDesigning)) {
    if (Path == "SubChartVerticalAxis.Title.Text") {
      Default.Str = PXChartAxisLocationInfo().NameOf(static_cast<Int64>(TPXChartAxisLocation::axLeft));
      return true;
    }
    if (Path == "SubChartHorizontalAxis.Title.Text") {
      Default.Str = PXChartAxisLocationInfo().NameOf(static_cast<Int64>(TPXChartAxisLocation::axBottom));
      return true;
    }
  }
  return inherited::FindPartDefault(Path, Default);
}

void TPXChartInChart::SetLabelThreshold(Integer Value) {
  if (Value == FLabelThreshold) return;
  // At 0 this threshold is off, since no width or height is below 0.
  FLabelThreshold = std::max(Value, 0);
  Changed();
}

void TPXChartInChart::SetAxisThreshold(Integer Value) {
  if (Value == FAxisThreshold) return;
  FAxisThreshold = std::max(Value, 0);
  Changed();
}

bool TPXChartInChart::UpdateAxis(TPXChartAxis* Axis) {
  // Without a handler the answer is false, and the sub-chart is drawn as if no host had set a
  // range.
  bool Handled = false;
  if (OnUpdateAxis) OnUpdateAxis(this, Axis, Handled);
  return Handled;
}

bool TPXChartInChart::IsDrawnBy(const TPXCustomChart* Chart) const {
  // If A holds B and B holds C, then C.IsDrawnBy(A) is true, so a value of C refuses A. The
  // recursion ends only while sub-charts form no cycle; SetSubChart and SetCollection test for
  // that before they link a chart.
  if (Chart == this) return true;
  auto* Host = dynamic_cast<const TPXChartInChart*>(Chart);
  if (!Host) return false;
  for (TPXChartInChartValue* V : *Host->GetValues())
    if (V->GetSubChart() && IsDrawnBy(V->GetSubChart())) return true;
  return false;
}

void TPXChartInChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Dropped also while this chart is being destroyed: its values let their sub-charts go later.
  if (Operation != TOperation::opRemove) return;
  // Does not stop at the first match, since several values may hold the same form-owned chart.
  for (TPXChartInChartValue* V : *GetValues())
    if (V->GetSubChart() == AComponent) V->DropSubChart();
}

void TPXChartInChart::Assign(TPersistent* Source) {
  if (auto* Src = dynamic_cast<TPXChartInChart*>(Source)) {
    FSubChartHorizontalAxis->Assign(Src->FSubChartHorizontalAxis.get());
    FSubChartVerticalAxis->Assign(Src->FSubChartVerticalAxis.get());
    // Copied straight into the fields: the source has already raised negative thresholds to 0.
    FAxisThreshold = Src->FAxisThreshold;
    FLabelThreshold = Src->FLabelThreshold;
  }
  inherited::Assign(Source);
}

void TPXChartInChart::CreatePreviewValues() {
  struct TSample {
    const char* Caption;
    TPXChartType Type;
    Single X, Y;
  };
  static const TSample Samples[] = {
      {"Research", TPXChartType::ctArea, 5, 13},      {"Purchases", TPXChartType::ctPie, 15, 75},
      {"Manufacturing", TPXChartType::ctArea, 100, 200}, {"Marketing", TPXChartType::ctPie, 300, 100},
      {"Development", TPXChartType::ctPie, 400, 500},
  };
  // The samples are only area and pie charts. A chart-in-chart among them would create previews
  // within previews without end.
  for (const TSample& S : Samples) {
    TPXChartInChartValue* V =
        GetValues()->Add(GetChartClass(S.Type), PXRect(S.X, S.Y, 100, 100), TPXShapeStyle::ssRectangle, S.Caption);
    if (TPXCustomChart* Sub = V->GetSubChart()) {
      Sub->CreatePreviewValues();
      Sub->SetOptions(Sub->GetOptions() - TChartOptions{TChartOption::coValueLabels});
    }
  }
}

// ---- TPXChartInChart: drawing ----

void TPXChartInChart::DrawSubChart(TCanvas* Canvas, const TRect& R, TPXCustomChart* Sub) {
  TPXChartAxis* H = FSubChartHorizontalAxis.get();
  TPXChartAxis* V = FSubChartVerticalAxis.get();
  // Taken before the first change; Restore below puts these copies back even when drawing raises.
  const TNotifyEvent SubChange = Sub->OnChange, HChange = H->OnChange, VChange = V->OnChange;
  const TChartOptions SubOptions = Sub->GetOptions();
  const TAxisOptions HOptions = H->GetOptions(), VOptions = V->GetOptions();
  const bool HVisible = H->GetVisible(), VVisible = V->GetVisible();
  // The temporary changes below notify nobody, and are all undone whatever happens.
  auto Restore = Finally([&] {
    // The handlers come back last, so undoing the options and visibility notifies nobody either.
    H->SetOptions(HOptions);
    H->SetVisible(HVisible);
    V->SetVisible(VVisible);
    V->SetOptions(VOptions);
    Sub->SetOptions(SubOptions);
    Sub->OnChange = SubChange;
    H->OnChange = HChange;
    V->OnChange = VChange;
  });
  Sub->OnChange = nullptr;
  H->OnChange = nullptr;
  V->OnChange = nullptr;
  const Integer W = R.Width(), Ht = R.Height();
  // Both sides must be below the threshold. With the defaults, a box of 120 by 90 keeps its labels
  // because of its width but loses its axes below, and one of 200 by 50 keeps both.
  if (W < FLabelThreshold && Ht < FLabelThreshold) {
    Sub->SetOptions(SubOptions - TChartOptions{TChartOption::coValueLabels});
    const TAxisOptions NoTexts{TAxisOption::aoLabels, TAxisOption::aoTitle};
    H->SetOptions(HOptions - NoTexts);
    V->SetOptions(VOptions - NoTexts);
  }
  if (W < FAxisThreshold && Ht < FAxisThreshold) {
    H->SetVisible(false);
    V->SetVisible(false);
  }
  // Called in two statements, so a handled horizontal axis does not keep the host from being asked
  // about the vertical one. Only when both are handled does Draw get false.
  const bool HHandled = UpdateAxis(H);
  const bool VHandled = UpdateAxis(V);
  Sub->Draw(Canvas, R, V, H, !(HHandled && VHandled), false);
}

void TPXChartInChart::DrawShape(TCanvas* Canvas, const TRect& ARect, TPXShapeChartValue* Value) {
  auto* V = Value->As<TPXChartInChartValue>();
  TRect R = ShapeBox(ARect, V);
  if (WantsShadow()) {
    DrawValueShadow(Canvas, R, V);
    R = GetPanel()->GetChartShadow()->NonShadowRect(R, false, Canvas);
  }
  // Taken after the shadow has had its share and before the shape narrows R, so the label is
  // placed against the whole box.
  const TRect LabelBox = R;
  SetCanvasResources(Canvas, V, true, true);
  bool DefaultDraw = true;
  if (OnCustomDrawValue) OnCustomDrawValue(this, Canvas, ARect, V, DefaultDraw);
  // The sub-chart goes inside the drawn shape, or into the whole box after a veto.
  if (DefaultDraw) R = FixRect(DrawValueShape(Canvas, R, V));
  // FDrawing stops a sub-chart that leads back to this chart from recursing; Done clears it even
  // when drawing raises.
  if (TPXCustomChart* Sub = V->GetSubChart(); Sub && !FDrawing) {
    FDrawing = true;
    auto Done = Finally([this] { FDrawing = false; });
    DrawSubChart(Canvas, R, Sub);
    // The sub-chart has drawn on the same canvas with its own fonts, so the value's font is put
    // back for the label.
    Canvas->GetFont()->Assign(V->GetFont());
    TPXChartAxis* VA = GetVerticalAxis();
    if (VA && VA->GetZooming() && GetOptions().Contains(TChartOption::coScaleFont)) {
      // The font grows with the zoom: an axis from 0 to 100 zoomed to 25 to 75 gives 100 / 50 = 2,
      // so size 10 becomes 20. An empty zoom range would divide by zero and counts as 1.
      const Double Zoom = VA->GetZoomMaximum() - VA->GetZoomMinimum();
      const Double S = Zoom == 0 ? 1.0 : (VA->GetMaximum() - VA->GetMinimum()) / Zoom;
      Canvas->GetFont()->SetSize(CanvasRound(Canvas->GetFont()->GetSize() * S));
    }
  }
  if (!GetOptions().Contains(TChartOption::coValueLabels)) return;
  // The label box beside the shape, row by row around it (4 is the shape itself).
  static const Integer Moves[][2] = {{-1, -1}, {0, -1}, {1, -1}, {-1, 0}, {0, 0},
                                     {1, 0},   {-1, 1}, {0, 1},  {1, 1}};
  TRect L = LabelBox;
  // The alignment's number picks the move in whole box sizes: entry 0 puts an 80 by 40 box 80 to
  // the left and 40 up. A number beyond the table leaves the label on the shape.
  const auto A = static_cast<size_t>(V->GetTextBoxAlignment());
  if (A < std::size(Moves)) L = OffsetRect(L, Moves[A][0] * L.Width(), Moves[A][1] * L.Height());
  DrawLabel(Canvas, V, L);
}

void TPXChartInChart::DrawGlyph(TCanvas* Canvas, TPXChartValue* Value, const TRect& ARect) {
  auto* V = Value->As<TPXChartInChartValue>();
  if (TPXCustomChart* Sub = V->GetSubChart())
    Sub->DrawGlyph(Canvas, ARect);
  else
    inherited::DrawGlyph(Canvas, Value, ARect);
}

void TPXChartInChart::Publish(TPublisher<TPXChartInChart>& P) {
  using C = TPXChartInChart;
  // The two defaults repeat what InitializeChart sets, so they have to change together.
  P.Int("AxisThreshold", &C::GetAxisThreshold, &C::SetAxisThreshold).Default(150);
  P.Int("LabelThreshold", &C::GetLabelThreshold, &C::SetLabelThreshold).Default(100);
  P.Event("OnUpdateAxis", &C::OnUpdateAxis);
  P.Object("SubChartHorizontalAxis", &C::GetSubChartHorizontalAxis);
  P.Object("SubChartVerticalAxis", &C::GetSubChartVerticalAxis);
  P.Object("Values", &C::GetValues).Stored([](TObject* O) { return static_cast<C*>(O)->IsValuesStored(); });
  P.Component("ImageList", &C::GetImageList, &C::SetImageList);
  P.Event("OnCustomDrawValue", PublishedField<TPXChartInChart>(&TPXCustomPointChart::OnCustomDrawValue));
  P.Object("DefaultShape", [](C* O) { return O->GetDefaultShape(); });
}

}  // namespace px
