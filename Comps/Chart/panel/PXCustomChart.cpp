// TPXCustomChart: construction, attachment to panels and axes, setters, change propagation,
// colours, groups and preview. Drawing, labels, glyphs and selection are in PXChartDrawing.cpp.
#include "Comps/Chart/panel/PXCustomChart.h"

#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartList.h"
#include "Comps/Chart/panel/PXChartListeners.h"
#include "Comps/Chart/panel/PXChartRegistry.h"
#include "Comps/Chart/panel/PXChartValues.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"
#include "Comps/Chart/panel/PXLocalChartAxis.h"

namespace px {

// Keeps a chart's settings, its place on a panel and axes, and the reports of its changes.
// Construction builds the owned brush, font, pen, values and listeners, then attaches the chart to
// an owning panel or to its two local axes. Later moves go through SetPanel and the two
// axis-object setters, which keep the axes' chart lists and the stored axis sides in step. Setters
// such as SetOptions store a value and call Changed, which passes the news on unless FUpdating is
// above zero. Teardown undoes the attachments before the local axes are freed.
PX_IMPLEMENT_CLASS(TPXCustomChart)

namespace {
// The order must follow the ordinals of TPXColorScheme from csDefault on, because ColorSchemeList
// indexes by ordinal minus one.
constexpr TColorList SchemeLists[] = {DefaultColorList, PastelsColorList, BWColorList,    GraysColorList,
                                      SouthwestColorList, RedsColorList, GreensColorList, BluesColorList,
                                      VioletsColorList, DystopiaColorList, AntiqueColorList};

bool IsDesigning(const TComponent* C) { return C->GetComponentState().Contains(TComponentStateItem::csDesigning); }
}  // namespace

const TColorList* ColorSchemeList(TPXColorScheme Scheme) {
  auto I = static_cast<size_t>(Scheme);
  // Ordinal 0 has no named list, and the array ends at 11: csBW (3) yields SchemeLists[2], while
  // 12 yields nil.
  if (I == 0 || I > std::size(SchemeLists)) return nullptr;
  return &SchemeLists[I - 1];
}

// ---- construction ----

TPXCustomChart::TPXCustomChart(TComponent* AOwner) : TGraphicControl(AOwner) {}

// Defined here, where the axis and listener classes are complete, because the unique_ptr members
// need that to delete them.
TPXCustomChart::~TPXCustomChart() = default;

void TPXCustomChart::AfterConstruction() {
  // The parts are made here and not in the constructor: virtual calls there would not reach the
  // overrides of a derived chart type.
  inherited::AfterConstruction();
  InitializeChart();
  // Must come second, as it dereferences the brush, font and pen that InitializeChart makes. Until
  // then, changes to these three objects are not reported.
  InitializeChangeEvents();
}

void TPXCustomChart::InitializeChart() {
  FParentFont = true;
  FPanelColorScheme = true;
  FBrush.reset(CreateBrush());
  FFont.reset(CreateFont());
  FPen.reset(CreatePen());
  FValues.reset(CreateChartValues());
  // Has to exist before the chart is attached to anything: giving it an axis ends in Changed,
  // which uses FListeners without a nil test.
  FListeners = std::make_unique<TChartPanelListeners>();
  // The platform's windowed controls have no brush to copy; a control owner lends its font.
  if (auto* Control = dynamic_cast<TControl*>(Owner())) FFont->Assign(Control->TControl::GetFont());
  if (auto* Panel = dynamic_cast<TPXCustomChartPanel*>(Owner())) SetPanel(Panel);
  FBrush->SetStyle(TBrushStyle::bsSolid);
  SetColor(FPanel ? FPanel->GetChartColor() : px::GetChartColor());
  // A chart attached above may have taken its group's style; the stacked bit stays in step.
  FOptions = DefaultChartOptions;
  if (FGroupStyle != TPXGroupStyle::gsNone) FOptions.Include(TChartOption::coStacked);
  FSelectionColor = DefaultSelectionColor;
  FParentSelectionColor = true;
  FCursor = crHandPoint;
  FValueLabelFormat = DefaultNumberFormat;
  FValueLabelStyle = TPXLegendTextStyle::tsCaption;
  // The defaults above come after the attachment; an attached chart keeps the panel's colour.
  if (FPanel) FSelectionColor = FPanel->GetSelectionColor();
  FLocalHorizontalAxis.reset(TPXLocalChartAxis::Create(this));
  FLocalHorizontalAxis->SetLocation(TPXChartAxisLocation::axBottom);
  FLocalHorizontalAxis->SetVisible(false);
  FLocalVerticalAxis.reset(TPXLocalChartAxis::Create(this));
  FLocalVerticalAxis->SetLocation(TPXChartAxisLocation::axLeft);
  FLocalVerticalAxis->SetVisible(false);
  FColorScheme = TPXColorScheme::csDefault;
  FColorList = DefaultColorList;
  FOpacity = 1.0f;
  // An attached chart already got the panel's axes from PanelChanged inside SetPanel. A free chart
  // takes its own, which gives both axis pointers a target.
  if (!FPanel) {
    SetHorizontalAxis(FLocalHorizontalAxis.get());
    SetVerticalAxis(FLocalVerticalAxis.get());
  }
  SetBounds(GetLeft(), GetTop(), 100, 75);
  // At run time this passes false, which equals the initial flag, so SetPreview returns at once
  // and no samples are made.
  SetPreview(IsDesigning(this));
}

void TPXCustomChart::InitializeChangeEvents() {
  // One handler serves all three objects; SenderChanged tells them apart by comparing the sender's
  // pointer.
  auto Report = [this](TObject* Sender) { SenderChanged(Sender); };
  FBrush->OnChange = Report;
  FFont->OnChange = Report;
  FPen->OnChange = Report;
}

void TPXCustomChart::BeforeDestruction() {
  // Nothing is reported while the chart is torn down, so the count stays up to the end.
  FUpdating = 1;
  // Detaching first puts the chart on its local axes, so the two calls that follow also take it
  // out of their chart lists before those axes are freed.
  SetPanel(nullptr);
  // Leave the chart lists of whatever axes the chart still uses.
  SetHorizontalAxis(nullptr);
  SetVerticalAxis(nullptr);
  if (FListeners) FListeners->Clear();
  // By now neither axis pointer refers to a local axis, so freeing them leaves nothing dangling in
  // the chart.
  FLocalVerticalAxis.reset();
  FLocalHorizontalAxis.reset();
  inherited::BeforeDestruction();
}

TBrush* TPXCustomChart::CreateBrush() { return TBrush::Create(); }
TFont* TPXCustomChart::CreateFont() { return TFont::Create(); }
TPen* TPXCustomChart::CreatePen() { return TPen::Create(); }

// The collection is given its chart and the value class to use. The result is handed to FValues,
// which owns it.
TPXChartValues* TPXCustomChart::CreateChartValues() {
  return TPXChartValues::Create(this, TPXChartValue::StaticClass());
}

TPXCustomChart* TPXCustomChart::Clone() {
  // Creating through the metaclass gives the copy the run-time class of this chart. The copy
  // attaches itself during construction only if the owner is a panel; Assign does not copy the
  // panel.
  auto* Meta = static_cast<const TMetaClass*>(ClassType());
  std::unique_ptr<TPXCustomChart> Result(dynamic_cast<TPXCustomChart*>(Meta->CreateInstance(Owner())));
  if (!Result) throw EPXChartException(String("Cannot clone a chart of class ") + ClassName());
  // Result still owns the copy here, so an exception from Assign frees it. After release the
  // pointer is the caller's.
  Result->Assign(this);
  return Result.release();
}

void TPXCustomChart::Assign(TPersistent* Source) {
  auto* Src = dynamic_cast<TPXCustomChart*>(Source);
  if (!Src) {
    inherited::Assign(Source);
    return;
  }
  if (Src == this) return;
  BeginUpdate();
  // Closes the bracket on an exception too; otherwise FUpdating would stay raised and the chart
  // would remain mute.
  auto Done = Finally([this] { EndUpdate(); });
  SetCaption(Src->GetCaption());
  FCursor = Src->FCursor;
  FAxesHints = Src->FAxesHints;
  FParentFont = Src->FParentFont;
  FBrush->Assign(Src->FBrush.get());
  FOptions = Src->FOptions;
  FOffsetVertical = Src->FOffsetVertical;
  FStackOffset = Src->FStackOffset;
  // The side is copied, not the axis object: on a panel the setter finds that panel's axis for the
  // side, and without one the side waits for the next attachment.
  SetHorizAxis(Src->FHorizAxis);
  SetVertAxis(Src->FVertAxis);
  // Written to the fields because SetGroupStyle would also restyle the other charts of the group
  // on this chart's panel.
  FGroup = Src->FGroup;
  FGroupStyle = Src->FGroupStyle;
  FFont->Assign(Src->FFont.get());
  FPen->Assign(Src->FPen.get());
  FValues->Assign(Src->FValues.get());
  // Set directly, so no samples are made. The closing EndUpdate sends Changed without a value, and
  // that leaves the flag as copied.
  FPreview = Src->FPreview;
  FValueLabelFormat = Src->FValueLabelFormat;
  FValueLabelStyle = Src->FValueLabelStyle;
}

void TPXCustomChart::Loaded() {
  inherited::Loaded();
  // Looks the axes up again from the stored sides once reading is done. If the chart already uses
  // them, the setters return at once.
  if (FPanel) {
    SetHorizontalAxis(FPanel->GetAxis(FHorizAxis));
    SetVerticalAxis(FPanel->GetAxis(FVertAxis));
  }
  FValues->Loaded();
}

void TPXCustomChart::Notification(TComponent* AComponent, TOperation Operation) {
  inherited::Notification(AComponent, Operation);
  // Reached through the free notification that SetPanel requests. Detaching now keeps FPanel from
  // pointing at a freed panel.
  if (Operation == TOperation::opRemove && AComponent && AComponent == FPanel) SetPanel(nullptr);
}

// ---- panel and axes ----

void TPXCustomChart::SetPanel(TPXCustomChartPanel* Value) {
  // Also ends the recursion when the panel's chart list calls back, since FPanel is updated before
  // the list is touched in both directions.
  if (Value == FPanel) return;
  if (TPXCustomChartPanel* Old = FPanel) {
    FPanel = nullptr;
    // FPanel is already nil here, so the axis setters leave FHorizAxis and FVertAxis alone. A
    // chart detached from the top axis therefore returns to haTop when it is next attached.
    SetHorizontalAxis(FLocalHorizontalAxis.get());
    SetVerticalAxis(FLocalVerticalAxis.get());
    // The list may have started the detachment and dropped the chart already, hence the test.
    if (Old->GetCharts()->IndexOf(this) >= 0) Old->GetCharts()->Remove(this);
    RemoveFreeNotification(Old);
    // A detached chart leaves the panel's children: the platform frees the children of a freed
    // control, and a panel never frees a chart (it may not even list it any more). At design
    // time the chart moves to the panel's parent.
    if (GetParent() == Old) SetParent(IsDesigning(this) ? Old->GetParent() : nullptr);
  }
  // Stored before AddOne, so that a call back from the list finds the chart attached and returns.
  FPanel = Value;
  if (Value) {
    SetParent(Value);
    Value->GetCharts()->AddOne(this);
    FreeNotification(Value);
    // Comes last, since it reads axes, font and selection colour through FPanel.
    PanelChanged();
  }
}

void TPXCustomChart::PanelChanged() {
  if (!FPanel) return;
  SetHorizontalAxis(FPanel->GetAxis(FHorizAxis));
  SetVerticalAxis(FPanel->GetAxis(FVertAxis));
  if (FParentFont) FFont->Assign(FPanel->TControl::GetFont());
  // Writes the field because SetSelectionColor would clear FParentSelectionColor and stop the
  // chart from following the panel.
  if (FParentSelectionColor) FSelectionColor = FPanel->GetSelectionColor();
}

void TPXCustomChart::SetHorizAxis(THorizontalAxis Value) {
  if (Value == FHorizAxis) return;
  FHorizAxis = Value;
  // Without a panel only the side is remembered; PanelChanged turns it into an axis object later.
  if (FPanel) SetHorizontalAxis(FPanel->GetAxis(Value));
  Changed();
}

void TPXCustomChart::SetVertAxis(TVerticalAxis Value) {
  if (Value == FVertAxis) return;
  FVertAxis = Value;
  if (FPanel) SetVerticalAxis(FPanel->GetAxis(Value));
  Changed();
}

void TPXCustomChart::SetHorizontalAxis(TPXChartAxis* Value) {
  if (Value == FHorizontalAxis) return;
  // The axis lists and the pointer change together: the chart leaves the old list, then joins the
  // new one. AxisChanged comes last and so sees the finished state.
  if (FHorizontalAxis) FHorizontalAxis->GetCharts()->Remove(this);
  FHorizontalAxis = Value;
  if (Value) Value->GetCharts()->AddOne(this);
  if (FPanel) {
    // Derives the side from the object, so the two cannot disagree on a panel. An axis that is
    // neither the panel's bottom nor its top one, or nil, gives haOther.
    if (Value && Value == FPanel->GetAxis(THorizontalAxis::haBottom))
      FHorizAxis = THorizontalAxis::haBottom;
    else if (Value && Value == FPanel->GetAxis(THorizontalAxis::haTop))
      FHorizAxis = THorizontalAxis::haTop;
    else
      FHorizAxis = THorizontalAxis::haOther;
  }
  AxisChanged(Value);
}

void TPXCustomChart::SetVerticalAxis(TPXChartAxis* Value) {
  if (Value == FVerticalAxis) return;
  if (FVerticalAxis) FVerticalAxis->GetCharts()->Remove(this);
  FVerticalAxis = Value;
  // Joining this list also gives the chart its stacking position, which GetGroupIndex reads back.
  if (Value) Value->GetCharts()->AddOne(this);
  if (FPanel) {
    if (Value && Value == FPanel->GetAxis(TVerticalAxis::vaLeft))
      FVertAxis = TVerticalAxis::vaLeft;
    else if (Value && Value == FPanel->GetAxis(TVerticalAxis::vaRight))
      FVertAxis = TVerticalAxis::vaRight;
    else
      FVertAxis = TVerticalAxis::vaOther;
  }
  // Needs FVerticalAxis set and the list joined, because AxisChanged recognises the vertical axis
  // by pointer and looks for group members in its list.
  AxisChanged(Value);
}

bool TPXCustomChart::IsVisible() { return GetVisible() && FHorizontalAxis && FVerticalAxis; }

Integer TPXCustomChart::CMHitTest(TPoint Pos) {
  // On a panel the mouse falls through to the panel, which handles all interaction.
  if (FPanel) return HTNOWHERE;
  (void)Pos;
  return HTCLIENT;
}

// ---- plain setters ----

void TPXCustomChart::SetValues(TPXChartValues* Value) {
  if (Value != FValues.get()) FValues->Assign(Value);
}

void TPXCustomChart::SetListeners(TChartPanelListeners* Value) {
  // Copies the contents; the chart keeps its own listener object, so a pointer from GetListeners
  // stays valid.
  if (Value && Value != FListeners.get()) FListeners->Assign(*Value);
}

// These three copy into the chart's own object and leave Value with the caller. The handlers set
// in InitializeChangeEvents therefore remain on the objects in use.
void TPXCustomChart::SetBrush(TBrush* Value) { FBrush->Assign(Value); }
void TPXCustomChart::SetPen(TPen* Value) { FPen->Assign(Value); }
void TPXCustomChart::SetFont(TFont* Value) { FFont->Assign(Value); }

void TPXCustomChart::CMTextChanged() {
  inherited::CMTextChanged();
  if (FPanel) FPanel->UpdateLegend(this, nullptr);
  Changed();
}

void TPXCustomChart::SetOptions(TChartOptions Value) {
  if (Value == FOptions) return;
  FOptions = Value;
  // The legend call is not subject to FUpdating, unlike the Changed below it.
  if (FPanel) FPanel->UpdateLegend(this, nullptr);
  Changed();
}

void TPXCustomChart::SetOpacity(Single Value) {
  // The unclamped input is compared, so an out-of-range input still reports; NaN changes nothing.
  if (Value == FOpacity || Value != Value) return;
  // With an opacity of 1, an input of 1.5 stores 1 again, and -0.2 stores 0.
  FOpacity = Value < 0 ? 0.0f : Value > 1 ? 1.0f : Value;
  Changed();
}

void TPXCustomChart::SetOffsetVertical(Double Value) {
  // Cleared before the comparison, so an offset equal to the one stacking gave still becomes the
  // host's own.
  FStackOffset = false;
  if (Value == FOffsetVertical) return;
  FOffsetVertical = Value;
  Changed();
}

void TPXCustomChart::SetStackOffset(Double Value) {
  // Marks the offset as computed even when the number is unchanged, for the same reason as in
  // SetOffsetVertical.
  FStackOffset = true;
  if (Value == FOffsetVertical) return;
  FOffsetVertical = Value;
  Changed();
}

void TPXCustomChart::SetValueLabelFormat(const String& Value) {
  if (Value == FValueLabelFormat) return;
  FValueLabelFormat = Value;
  Changed();
}

void TPXCustomChart::SetValueLabelStyle(TPXLegendTextStyle Value) {
  if (Value == FValueLabelStyle) return;
  FValueLabelStyle = Value;
  Changed();
}

void TPXCustomChart::SetSelectionColor(TColor Value) {
  if (Value == FSelectionColor) return;
  FSelectionColor = Value;
  FParentSelectionColor = false;
}

void TPXCustomChart::SetParentSelectionColor(bool Value) {
  if (Value == FParentSelectionColor) return;
  FParentSelectionColor = Value;
  // Switching on takes the panel's colour at once; switching off keeps the colour last taken.
  if (Value && FPanel) FSelectionColor = FPanel->GetSelectionColor();
}

void TPXCustomChart::SelectionColorChanged() {
  if (FParentSelectionColor && FPanel) FSelectionColor = FPanel->GetSelectionColor();
}

// ---- colours ----

TColor TPXCustomChart::GetColor() { return FBrush ? FBrush->GetColor() : clWhite; }

void TPXCustomChart::SetColor(TColor Value) {
  // The brush's change event reports the change.
  if (Value != GetColor()) FBrush->SetColor(Value);
}

TColor TPXCustomChart::GetColor(TPXChartValue* Value) {
  if (Value && FOptions.Contains(TChartOption::coValueColors)) return Value->GetColor();
  return GetColor();
}

TColor TPXCustomChart::GetValueColor() {
  if (FPanelColorScheme && FPanel) return FPanel->GetChartColor();
  // The index is shared across the process, so it is brought back into the ten entries before use.
  // Index 9 returns the last colour and wraps to 0, and charts creating values in turn draw from
  // one running sequence.
  if (ColorListIndex < 0 || ColorListIndex >= 10) ColorListIndex = 0;
  TColor Result = FColorList[static_cast<size_t>(ColorListIndex)];
  ColorListIndex = (ColorListIndex + 1) % 10;
  return Result;
}

void TPXCustomChart::SetColorList(const TColorList& Value) {
  FColorList = Value;
  FColorScheme = TPXColorScheme::csCustom;
  ColorListIndex = 0;
  // Must be cleared before UpdateColorScheme, which would otherwise take the panel's list instead
  // of the one just stored.
  FPanelColorScheme = false;
  UpdateColorScheme();
}

void TPXCustomChart::SetColorScheme(TPXColorScheme Value) {
  if (Value == FColorScheme) return;
  FColorScheme = Value;
  // For csCustom there is no named list, so the present colours stay and the values are recoloured
  // from them.
  if (const TColorList* List = ColorSchemeList(Value)) FColorList = *List;
  ColorListIndex = 0;
  FPanelColorScheme = false;
  UpdateColorScheme();
}

void TPXCustomChart::UpdateColorScheme() {
  bool WasPreview = FPreview;
  // Declared before Ended so that it runs after it: ending the values' update can report a change
  // that clears FPreview, and this puts the flag back.
  auto Restore = Finally([&] { FPreview = WasPreview; });
  const TColorList& List = FPanelColorScheme && FPanel ? FPanel->GetChartColorList() : FColorList;
  FValues->BeginUpdate();
  auto Ended = Finally([this] { FValues->EndUpdate(); });
  Integer I = 0;
  // Colours go by position and repeat after ten, so the value at index 12 gets entry 2.
  for (TPXChartValue* V : *FValues) V->SetColor(List[static_cast<size_t>(I++ % 10)]);
}

// ---- groups and stacking ----

void TPXCustomChart::SetGroup(Integer Value) {
  if (Value == FGroup) return;
  // The comparison above uses the raw input, so -1 on a chart in group 0 stores 0 again and still
  // reports.
  FGroup = Value < 0 ? 0 : Value;
  if (FVerticalAxis) FVerticalAxis->SetNeedAxisUpdate(true);
  Changed();
}

void TPXCustomChart::SetGroupStyle(TPXGroupStyle Value) {
  if (Value == FGroupStyle) return;
  // Stored before the loop below, which visits this chart too and makes each member start a loop
  // of its own. Charts that already have the style return at once, and that ends the recursion.
  // Group 0 counts like any other number, so charts left at the default change style together.
  FGroupStyle = Value;
  TChartOptions Options = FOptions;
  if (Value == TPXGroupStyle::gsNone)
    Options.Exclude(TChartOption::coStacked);
  else
    Options.Include(TChartOption::coStacked);
  // Goes through the setter so that the legend is updated; if coStacked was already right, it does
  // nothing.
  SetOptions(Options);
  if (FPanel)
    for (TPXCustomChart* C : *FPanel->GetCharts())
      if (C->GetGroup() == FGroup) C->SetGroupStyle(Value);
  if (FVerticalAxis) FVerticalAxis->SetNeedAxisUpdate(true);
  Changed();
}

Integer TPXCustomChart::GetGroupIndex() const {
  return FVerticalAxis ? FVerticalAxis->GetCharts()->IndexOf(const_cast<TPXCustomChart*>(this)) : -1;
}

void TPXCustomChart::SetGroupIndex(Integer Value) {
  if (!FVerticalAxis) return;
  TPXChartList* List = FVerticalAxis->GetCharts();
  Integer Cur = List->IndexOf(this);
  if (Cur < 0 || List->GetCount() == 0) return;
  // Out-of-range positions go to the nearest end.
  Value = Value < 0 ? 0 : Value >= List->GetCount() ? List->GetCount() - 1 : Value;
  // Moving within the axis's list changes the stacking order. With four charts, a request for 9
  // arrives here as 3 and one for -2 as 0.
  if (Value != Cur) List->Move(Cur, Value);
  FVerticalAxis->SetNeedAxisUpdate(true);
}

Double TPXCustomChart::GetAdjOffsetVertical() {
  return FOptions.Contains(TChartOption::coStacked) ? FOffsetVertical : 0.0;
}

Integer TPXCustomChart::GetGroupDimension() { return 1; }

namespace {
// Dimension ValIndex of value Index of Chart, 0 when either is out of range.
Double ValueAt(TPXCustomChart* Chart, Integer Index, Integer ValIndex) {
  TPXChartValues* Values = Chart->GetValues();
  // Charts of a group may differ in length, and a missing value then adds nothing to a sum.
  if (Index < 0 || ValIndex < 0 || Index >= Values->GetCount()) return 0.0;
  TPXChartValue* V = Values->GetItem(Index);
  return ValIndex < V->GetValueCount() ? V->GetValue(ValIndex) : 0.0;
}

bool OfClass(TPXCustomChart* Chart, TPXCustomChartClass ChartClass) {
  return !ChartClass || Chart->InheritsFrom(ChartClass);
}
}  // namespace

Double TPXCustomChart::GetCumulativeValue(Integer Index, Integer ValIndex, TPXCustomChartClass ChartClass) {
  // The chart's own value is included. If three stacked charts hold 2, 3 and 4 at Index, the calls
  // on them give 2, 5 and 9.
  Double V = OfClass(this, ChartClass) ? ValueAt(this, Index, ValIndex) : 0.0;
  // Iterative walk down the group (a recursion per chart would be as deep as the group).
  TPXCustomChart* P = FPanel ? FPanel->GetCharts()->FindGroupPrevious(this) : nullptr;
  while (P) {
    // A chart of another class adds nothing, but the walk goes on past it to those below.
    if (OfClass(P, ChartClass)) V += ValueAt(P, Index, ValIndex);
    TPXCustomChartPanel* PP = P->GetPanel();
    P = PP ? PP->GetCharts()->FindGroupPrevious(P) : nullptr;
  }
  return V;
}

Double TPXCustomChart::GetCumulativeTotal(Integer Index, Integer ValIndex, TPXCustomChartClass ChartClass) {
  if (!FPanel) return 0.0;
  Double Sum = 0.0;
  // Goes over the panel's list and not an axis's, so members of the group on the other vertical
  // axis count too. Values 2, 3 and 4 give 9 whichever member is asked.
  for (TPXCustomChart* C : *FPanel->GetCharts())
    if (C->GetGroup() == FGroup && OfClass(C, ChartClass)) Sum += ValueAt(C, Index, ValIndex);
  return Sum;
}

// ---- preview ----

void TPXCustomChart::SetPreview(bool Value) {
  if (Value == FPreview) return;
  // Switching off changes just the flag: samples already present stay and are from then on
  // streamed as ordinary values.
  FPreview = Value;
  // No samples for a chart being read: its values come from the form file.
  bool Loading = GetComponentState().Contains(TComponentStateItem::csLoading);
  if (Value && !Loading && FValues && FValues->GetCount() == 0) {
    // Adding samples reports value changes, which would end the preview.
    auto Keep = Finally([this] { FPreview = true; });
    // Ended is declared after Keep and so runs first. The report from EndUpdate may clear the
    // preview flag, and Keep then sets it again.
    FValues->BeginUpdate();
    auto Ended = Finally([this] { FValues->EndUpdate(); });
    CreatePreviewValues();
  }
}

// ---- change propagation ----

void TPXCustomChart::BeginUpdate() { ++FUpdating; }

void TPXCustomChart::EndUpdate() {
  if (FUpdating <= 0) return;
  // Reports dropped inside the bracket are not replayed. A value or selection change made there
  // reaches the outside as this single Changed without a value.
  if (--FUpdating == 0) Changed();
}

void TPXCustomChart::Changed() {
  if (FUpdating) return;
  FListeners->ChartChanged(this);
  if (FPanel) FPanel->Changed(this);
  // A hidden chart leaves its axes undisturbed; they hear of it through PXVisibleChanged when it
  // is shown or hidden.
  if (GetVisible()) {
    if (FHorizontalAxis) FHorizontalAxis->ValueChanged(this);
    if (FVerticalAxis) FVerticalAxis->ValueChanged(this);
    UpdateAxisInfo(FHorizontalAxis);
  }
  if (OnChange) OnChange(this);
  if (!FPanel) Invalidate();
}

void TPXCustomChart::Changed(TPXChartValue* Value) {
  if (FUpdating) return;
  FListeners->ValueChanged(this, Value);
  // The values no longer count as samples, so IsValuesStored becomes true. A muted report returns
  // earlier and leaves the preview on.
  FPreview = false;
  if (FPanel) FPanel->ValueChanged(this, Value);
  if (GetVisible()) {
    if (FHorizontalAxis) FHorizontalAxis->ValueChanged(this);
    if (FVerticalAxis) FVerticalAxis->ValueChanged(this);
    UpdateAxisInfo(FHorizontalAxis);
  }
  if (OnValueChange) OnValueChange(this, Value);
  if (!FPanel) Invalidate();
}

void TPXCustomChart::SenderChanged(TObject* Sender) {
  // The local axes' title and labels follow the chart's font, as a panel's axes follow its own.
  if (Sender == FFont.get())
    for (TPXChartAxis* Axis : {FLocalHorizontalAxis.get(), FLocalVerticalAxis.get()})
      if (Axis) Axis->BaseFontChanged(FFont.get());
  Changed();
}

void TPXCustomChart::AxisChanged(TPXChartAxis* Axis) {
  // While this flag is set, an axis can be exchanged without restyling the chart or sending
  // reports.
  if (FSuppressAxesChange) return;
  // The chart is already in the axis's list, so the loop skips it and looks for other members of
  // its group. A nil axis has nothing to adopt from and goes straight to Changed.
  if (Axis) {
    // The chart adopts the style of its group.
    if (Axis == FVerticalAxis)
      for (TPXCustomChart* C : *Axis->GetCharts())
        if (C != this && C->GetGroup() == FGroup) SetGroupStyle(C->GetGroupStyle());
    Axis->ValueChanged(this);
  }
  Changed();
}

void TPXCustomChart::ValueSelectionChanged(TPXChartValue* Value) {
  // Selection reports are dropped during an update and not made up for later. They pass by the
  // axes and do not end a preview.
  if (FUpdating) return;
  FListeners->SelectionChanged(Value);
  if (FPanel) FPanel->ValueSelectionChanged(this, Value);
  if (OnValueSelectionChange) OnValueSelectionChange(this, Value);
}

void TPXCustomChart::ValueVisibleChanged(TPXChartValue* Value) {
  if (FUpdating) return;
  FListeners->VisibleChanged(Value);
  if (FPanel) FPanel->ValueVisibleChanged(this, Value);
  if (OnValueVisibleChange) OnValueVisibleChange(this, Value);
}

void TPXCustomChart::CMVisibleChanged() {
  inherited::CMVisibleChanged();
  PXVisibleChanged();
}

void TPXCustomChart::PXVisibleChanged() {
  // No FUpdating test here, so showing or hiding is reported even inside an update bracket. The
  // axes are told without a visibility test, as a chart just hidden must still reach them.
  FListeners->VisibleChanged(this);
  if (FPanel) FPanel->PXVisibleChanged(this);
  if (FHorizontalAxis) FHorizontalAxis->VisibleChanged(this);
  if (FVerticalAxis) FVerticalAxis->VisibleChanged(this);
  if (OnVisibleChange) OnVisibleChange(this);
}

}  // namespace px
