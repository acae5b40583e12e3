// The chart panel: construction and owned parts, the notification hub, colour schemes, the
// panel font reaching the label fonts, and form files of a panel with its parts.
#include <gtest/gtest.h>

#include "Comps/VclCommon/PXHintWindow.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/Forms.h"
#include "PanelTestSupport.h"

namespace pxtest {
namespace {

using L = TPXChartAxisLocation;

// The panel has no owner here, so the unique_ptr frees it. The checks pin the values a panel has
// straight after construction, before any setter runs. A changed creation value also changes what
// form files must store.
TEST(Panel, RunTimeConstructionMakesEveryPartWithItsCreationValues) {
  std::unique_ptr<TPXChartPanel> P(TPXChartPanel::Create(nullptr));
  ASSERT_NE(P->GetHintWindow(), nullptr);
  EXPECT_EQ(P->GetHintWindow()->GetCorner(), 2);
  EXPECT_EQ(P->GetHintWindow()->GetInterval(), 0);
  // The hint window is a component owned by the panel, so it is freed with the panel and needs no
  // cleanup of its own.
  EXPECT_EQ(P->GetHintWindow()->Owner(), P.get());
  EXPECT_EQ(P->GetWidth(), 400);
  EXPECT_EQ(P->GetHeight(), 300);
  EXPECT_EQ(P->GetCaption(), "");
  // Axes at their locations; the vertical titles are turned.
  EXPECT_EQ(P->GetBottomAxis()->GetLocation(), L::axBottom);
  EXPECT_EQ(P->GetTopAxis()->GetLocation(), L::axTop);
  EXPECT_EQ(P->GetLeftAxis()->GetLocation(), L::axLeft);
  EXPECT_EQ(P->GetRightAxis()->GetLocation(), L::axRight);
  EXPECT_EQ(P->GetLeftAxis()->GetTitle()->GetAngle(), 90);
  EXPECT_EQ(P->GetRightAxis()->GetTitle()->GetAngle(), 270);
  EXPECT_EQ(P->GetBottomAxis()->GetTitle()->GetAngle(), 0);
  EXPECT_EQ(P->GetAxis(THorizontalAxis::haBottom), P->GetBottomAxis());
  EXPECT_EQ(P->GetAxis(THorizontalAxis::haTop), P->GetTopAxis());
  // The "other" locations have no axis, and GetAxis answers them with null instead of falling back
  // to a default. A caller passing such a location must check the result before using it.
  EXPECT_EQ(P->GetAxis(THorizontalAxis::haOther), nullptr);
  EXPECT_EQ(P->GetAxis(TVerticalAxis::vaLeft), P->GetLeftAxis());
  EXPECT_EQ(P->GetAxis(TVerticalAxis::vaRight), P->GetRightAxis());
  EXPECT_EQ(P->GetAxis(TVerticalAxis::vaOther), nullptr);
  // Layers: the background opaque and visible, the two others transparent and hidden, all in
  // the panel's colour.
  EXPECT_TRUE(P->GetBackground()->GetVisible());
  EXPECT_FALSE(P->GetBackground()->GetTransparent());
  for (TPXChartLayer* Layer : {P->GetChartBackground(), P->GetForeground()}) {
    EXPECT_FALSE(Layer->GetVisible());
    EXPECT_TRUE(Layer->GetTransparent());
  }
  for (TPXChartLayer* Layer : {P->GetBackground(), P->GetChartBackground(), P->GetForeground()})
    EXPECT_EQ(Layer->GetBrush()->GetColor(), P->GetColor());
  EXPECT_EQ(P->GetHeader()->GetText(), "Chart");
  EXPECT_TRUE(P->GetHeader()->GetIsHeader());
  EXPECT_EQ(P->GetFooter()->GetText(), "Footer");
  EXPECT_FALSE(P->GetFooter()->GetIsHeader());
  EXPECT_EQ(P->GetMargins()->GetRect(), TRect(3, 4, 3, 4));
  EXPECT_EQ(P->GetChartShadow()->GetSize(), 2);
  EXPECT_NE(P->GetLegend(), nullptr);
  EXPECT_NE(P->GetGradient(), nullptr);
  EXPECT_EQ(P->GetCharts()->GetCount(), 0);
  // 0x0FFF has its twelve low bits set, so twelve panel areas are switched on from the start.
  EXPECT_EQ(P->GetDrawAreas().Mask(), 0x0FFFu);
  EXPECT_EQ(P->GetChartColorScheme(), TPXColorScheme::csDefault);
  EXPECT_EQ(P->GetChartColorList(), DefaultColorList);
  EXPECT_EQ(P->GetSelectionColor(), 0xD3D3D3);
  EXPECT_EQ(P->GetUserActions(),
            (TChartUserActions{TChartUserAction::uaZoom, TChartUserAction::uaPan, TChartUserAction::uaTracking}));
  // The mouse button is part of each combination, not only the keys: a plain left press matches
  // the zoom set, while the pan set needs Alt and the left button together. The proportional set
  // holds a key alone, because it modifies a drag that is already running.
  EXPECT_EQ(P->GetUserZoom(), TShiftState{TShiftStateItem::ssLeft});
  EXPECT_EQ(P->GetUserPan(), (TShiftState{TShiftStateItem::ssAlt, TShiftStateItem::ssLeft}));
  EXPECT_EQ(P->GetUserSelect(), (TShiftState{TShiftStateItem::ssCtrl, TShiftStateItem::ssLeft}));
  EXPECT_EQ(P->GetUserProportional(), TShiftState{TShiftStateItem::ssShift});
  EXPECT_EQ(P->GetUserAction(), TPXDragAction::daNone);
  EXPECT_FALSE(P->GetMouseTrackingOn());
}

// The owner is put into design mode before the panel is created, because the panel takes its
// design-time choices during construction. The owner also frees the panel, hence the raw pointer.
TEST(Panel, DesignTimeConstructionHasNoHintAndNamesTheAxes) {
  std::unique_ptr<TComponent> Designer(TComponent::Create(nullptr));
  Designer->SetDesigning(true);
  TPXChartPanel* P = TPXChartPanel::Create(Designer.get());
  EXPECT_EQ(P->GetHintWindow(), nullptr);
  EXPECT_TRUE(P->GetLeftAxis()->GetVisible());
  EXPECT_TRUE(P->GetBottomAxis()->GetVisible());
  EXPECT_FALSE(P->GetRightAxis()->GetVisible());
  EXPECT_FALSE(P->GetTopAxis()->GetVisible());
  // At design time each title is preset to the name of its location constant, which tells the axes
  // apart on the form.
  EXPECT_EQ(P->GetLeftAxis()->GetTitle()->GetText(), "axLeft");
  EXPECT_EQ(P->GetRightAxis()->GetTitle()->GetText(), "axRight");
  EXPECT_EQ(P->GetBottomAxis()->GetTitle()->GetText(), "axBottom");
  EXPECT_EQ(P->GetTopAxis()->GetTitle()->GetText(), "axTop");
}

// Each value given to Q differs from what a new panel starts with, for example a shadow size of 7
// against 2 and margins of 1, 2, 3, 4 against 3, 4, 3, 4. A setter that copied nothing would
// therefore fail its check.
TEST(Panel, PartSettersCopyIntoTheOwnedParts) {
  std::unique_ptr<TPXChartPanel> P(TPXChartPanel::Create(nullptr));
  std::unique_ptr<TPXChartPanel> Q(TPXChartPanel::Create(nullptr));
  Q->GetLeftAxis()->SetMaximum(42);
  Q->GetLegend()->SetMaxColumns(3);
  Q->GetForeground()->SetTransparent(false);
  Q->GetMargins()->SetRect(TRect(1, 2, 3, 4));
  Q->GetChartShadow()->SetSize(7);
  TPXChartAxis* OwnAxis = P->GetLeftAxis();
  P->SetLeftAxis(Q->GetLeftAxis());
  P->SetLegend(Q->GetLegend());
  P->SetForeground(Q->GetForeground());
  P->SetMargins(Q->GetMargins());
  P->SetChartShadow(Q->GetChartShadow());
  // The axis object is still the one the panel made itself, so pointers to a part taken earlier
  // stay valid, and Q keeps sole ownership of its own parts.
  EXPECT_EQ(P->GetLeftAxis(), OwnAxis);
  EXPECT_EQ(P->GetLeftAxis()->GetMaximum(), 42);
  EXPECT_EQ(P->GetLegend()->GetMaxColumns(), 3);
  EXPECT_FALSE(P->GetForeground()->GetTransparent());
  EXPECT_EQ(P->GetMargins()->GetRect(), TRect(1, 2, 3, 4));
  EXPECT_EQ(P->GetChartShadow()->GetSize(), 7);
}

// Keeps axis lines and labels away from the pixels that the gradient tests read. It takes the base
// class, so it works on any chart panel.
void HideAxes(TPXCustomChartPanel* P) {
  for (TPXChartAxis* A : {P->GetBottomAxis(), P->GetLeftAxis(), P->GetTopAxis(), P->GetRightAxis()}) A->SetVisible(false);
}

// Setting a part by copy reports like a change of the part: the panel paints again (the gradient
// from scratch) and raises OnChange.
TEST(Panel, PartSettersReportTheChange) {
  // The panel under test sits on a form, because a pending paint can only be observed there. Q is
  // a bare panel that serves just as the source of the copies.
  TPanelHost H;
  H.Panel->GetGradient()->SetVisible(true);
  HideAxes(H.Panel);
  std::unique_ptr<TPXChartPanel> Q(TPXChartPanel::Create(nullptr));
  // The axis cases below copy these axes into the panel, so they are hidden too. Visible ones
  // could bring the axes back before the final pixel is read.
  HideAxes(Q.get());
  Q->GetGradient()->SetVisible(true);
  // With both ends red the whole gradient is one colour, so a single pixel is enough to prove the
  // copy, whatever the direction or position.
  Q->GetGradient()->SetStartColor(clRed);
  Q->GetGradient()->SetEndColor(clRed);
  Q->GetHeader()->SetText("copied");
  struct {
    const char* Name;
    std::function<void()> Set;
  } Cases[] = {
      {"Gradient", [&] { H.Panel->SetGradient(Q->GetGradient()); }},
      {"Header", [&] { H.Panel->SetHeader(Q->GetHeader()); }},
      {"Footer", [&] { H.Panel->SetFooter(Q->GetFooter()); }},
      {"Legend", [&] { H.Panel->SetLegend(Q->GetLegend()); }},
      {"Background", [&] { H.Panel->SetBackground(Q->GetBackground()); }},
      {"ChartBackground", [&] { H.Panel->SetChartBackground(Q->GetChartBackground()); }},
      {"Foreground", [&] { H.Panel->SetForeground(Q->GetForeground()); }},
      {"ChartShadow", [&] { H.Panel->SetChartShadow(Q->GetChartShadow()); }},
      {"BottomAxis", [&] { H.Panel->SetBottomAxis(Q->GetBottomAxis()); }},
      {"LeftAxis", [&] { H.Panel->SetLeftAxis(Q->GetLeftAxis()); }},
      {"TopAxis", [&] { H.Panel->SetTopAxis(Q->GetTopAxis()); }},
      {"RightAxis", [&] { H.Panel->SetRightAxis(Q->GetRightAxis()); }},
  };
  for (auto& C : Cases) {
    // Painting first uses up the pending paint of the previous case, so one found after the setter
    // was caused by that setter.
    H.Host.ProcessPaints();
    Integer Changes = 0;
    // The handler holds a reference to a counter that lives for one pass of the loop. That is why
    // it is removed at the end of the pass, before the next paint can run.
    H.Panel->OnChange = [&](TObject*) { ++Changes; };
    C.Set();
    // A copy may report several changed properties one by one, so at least one report is asked
    // for, not exactly one.
    EXPECT_GE(Changes, 1) << C.Name;
    EXPECT_TRUE(H.Host.Form()->HasPendingPaint()) << C.Name;
    H.Panel->OnChange = nullptr;
  }
  // The gradient was copied in the first case and the other parts after it, so this also shows
  // that none of the later copies lost or covered it.
  H.Host.ProcessPaints();
  EXPECT_EQ(H.Pixel(200, 150), clRed) << "the copied gradient shows at once";
}

// The gradient is composed over the background: at opacity 0.5 it blends with the background
// colour, at 0 or vetoed the background shows unchanged.
TEST(Panel, TheGradientBlendsWithTheBackground) {
  // Blue lies under a gradient that is red at both ends, so every expected value can be worked out
  // per channel without regard to the position in the gradient.
  TPanelHost H;
  HideAxes(H.Panel);
  H.Panel->GetBackground()->GetBrush()->SetColor(clBlue);
  TPXChartGradient* G = H.Panel->GetGradient();
  G->SetVisible(true);
  G->SetStartColor(clRed);
  G->SetEndColor(clRed);
  const TPoint At(200, 150);
  G->SetOpacity(0.5);
  H.Host.ProcessPaints();
  const TColor Half = H.Pixel(At.X, At.Y);
  // Half of red 255 over blue 255 gives 127.5 in both channels. The tolerance of 2 allows for
  // rounding in the drawing, while green is 0 in both colours and must stay exactly 0.
  EXPECT_NEAR(GetRValue(Half), 128, 2);
  EXPECT_NEAR(GetBValue(Half), 128, 2);
  EXPECT_EQ(GetGValue(Half), 0);
  G->SetOpacity(0);
  H.Host.ProcessPaints();
  EXPECT_EQ(H.Pixel(At.X, At.Y), clBlue);
  // Full opacity is restored first. At opacity 0 the pixel would be blue anyway, and the veto
  // below would prove nothing.
  G->SetOpacity(1);
  G->OnDrawing = [](TObject*, TCanvas*, const TRect&, bool& DoDraw) { DoDraw = false; };
  // The new colour makes the cached gradient stale, so it has to be rendered again and OnDrawing
  // is asked. If the veto were ignored, or an old picture reused, the pixel would not be blue.
  G->SetStartColor(clGreen);
  H.Host.ProcessPaints();
  EXPECT_EQ(H.Pixel(At.X, At.Y), clBlue);
}

// The panel font can change while the parts are made (a descendant's factory) and while they
// are freed; neither reaches a part that is missing or gone.
class TFontTouchingAxis : public TPXChartAxis {
  PX_CLASS(TFontTouchingAxis, TPXChartAxis)
 public:
  // Changing the font here makes the panel pass it on to its label fonts in the middle of its own
  // teardown, when some parts may already be freed. The panel's font must therefore outlive its
  // axes.
  ~TFontTouchingAxis() override { FPanel->GetFont()->SetSize(FPanel->GetFont()->GetSize() + 1); }
  // A plain back reference, not owned. The destructor uses it without a check, so it must be set
  // before the axis is freed; CreateAxis does so right after making the axis.
  TPXCustomChartPanel* FPanel = nullptr;

 protected:
  using TPXChartAxis::TPXChartAxis;
};
PX_IMPLEMENT_CLASS(TFontTouchingAxis)

class TFontTouchingPanel : public TPXCustomChartPanel {
  PX_CLASS(TFontTouchingPanel, TPXCustomChartPanel)
 protected:
  using TPXCustomChartPanel::TPXCustomChartPanel;
  // Lets the inherited factory build an axis with its usual creation values, copies these into a
  // TFontTouchingAxis and returns that one in its place.
  TPXChartAxis* CreateAxis(TPXChartAxisLocation Location) override {
    GetFont()->SetSize(GetFont()->GetSize() + 1);  // before the header, legend and later axes exist
    TPXChartAxis* A = inherited::CreateAxis(Location);
    // The inherited axis is only a template. This owner frees it when the function returns, after
    // its values and its OnChange handler have been read.
    std::unique_ptr<TPXChartAxis> Own(A);
    auto* T = TFontTouchingAxis::Create(this);
    T->Assign(A);
    // The location is set after Assign, so the requested one stands whatever the copy brought
    // along.
    T->SetLocation(Location);
    T->FPanel = this;
    // The handler is passed on explicitly, so that whoever listened to the inherited axis also
    // hears changes of its replacement.
    T->OnChange = A->OnChange;
    return T;
  }
};
PX_IMPLEMENT_CLASS(TFontTouchingPanel)

TEST(PanelFont, AFontChangeWhileThePartsAreMadeOrFreedSkipsMissingParts) {
  // Creating the panel is already half of the test: each CreateAxis call enlarges the font by 1
  // while later parts do not exist yet, and a missing null check would fail here.
  std::unique_ptr<TFontTouchingPanel> P(TFontTouchingPanel::Create(nullptr));
  ASSERT_NE(P->GetLegend(), nullptr);
  // Once all parts exist, a font change has to reach them as usual; skipping missing parts must
  // not switch the forwarding off.
  P->GetFont()->SetSize(20);
  EXPECT_EQ(P->GetHeader()->GetFont()->GetSize(), 20);
  P.reset();  // the axes change the font while the panel is freed
}

// ---- the notification hub ----

// A panel with two charts on a form, a listener and every panel event writing to one log.
struct THub : TPanelHost {
  // The shared log that gives one timeline for listener calls and panel events. The listener and
  // the event handlers keep pointers into this object, so a THub must not be copied or moved.
  std::vector<std::string> Log;
  // Records the listener calls in the log it inherits and hands them over to the hub's log on
  // Flush. Out points to that log and is not owned.
  struct TLogListener : TRecorder {
    std::vector<std::string>* Out;
    explicit TLogListener(std::vector<std::string>* O) : Out(O) {}
    // Moves the recorded lines over and empties the own log, so no line is passed on twice.
    void Flush() {
      for (auto& L : Log) Out->push_back(L);
      Log.clear();
    }
  };
  TLogListener Listener{&Log};
  TFillChart* A = nullptr;
  TFillChart* B = nullptr;

  // The charts are attached before the listener and the handlers, so the set-up itself is hardly
  // recorded, and Settle drops what is left. Chart A has one value and B has none.
  THub() {
    A = TFillChart::Create(Host.Form());
    B = TFillChart::Create(Host.Form());
    A->SetPanel(Panel);
    B->SetPanel(Panel);
    A->AddRect(0, 0, 1, 1);
    Panel->GetListeners()->Add(&Listener);
    // Every event first flushes the listener, which keeps the true order. If "ValueChanged 0" was
    // recorded and OnChartValueChange follows, the log gets them in that sequence although they
    // come from two sources. The handlers hold copies of this lambda, as the original ends with
    // the constructor.
    auto Say = [this](const std::string& S) {
      Listener.Flush();
      Log.push_back(S);
    };
    Panel->OnAddChart = [Say](TObject*, TPXCustomChart*) { Say("OnAddChart"); };
    Panel->OnDeleteChart = [Say](TObject*, TPXCustomChart*) { Say("OnDeleteChart"); };
    Panel->OnChartChange = [Say](TObject*, TPXCustomChart*) { Say("OnChartChange"); };
    Panel->OnChartValueChange = [Say](TObject*, TPXCustomChart*, TPXChartValue*) { Say("OnChartValueChange"); };
    Panel->OnChartValueSelectionChange = [Say](TObject*, TPXCustomChart*, TPXChartValue*) {
      Say("OnChartValueSelectionChange");
    };
    Panel->OnChartValueVisibleChange = [Say](TObject*, TPXCustomChart*, TPXChartValue*) {
      Say("OnChartValueVisibleChange");
    };
    // OnChange also tells whether the legend was marked and the panel invalidated before it.
    Panel->OnChange = [this, Say](TObject*) {
      // The two flags are read while the event runs, not afterwards, so a suffix proves that the
      // step came before OnChange. A change that leaves the legend alone reads "OnChange invalid".
      Say(std::string("OnChange") + (Panel->GetLegend()->GetNeedsUpdate() ? " legend" : "") +
          (Host.Form()->HasPendingPaint() ? " invalid" : ""));
    };
    Settle();
  }
  // Paints and rebuilds the legend, so that the next change starts from a clean state.
  void Settle() {
    Host.ProcessPaints();
    // Called for its effect of bringing the lines up to date; the result is not needed. The logs
    // are emptied last, because painting and rebuilding may themselves write to them.
    Panel->GetLegend()->GetLines();
    Panel->GetLegend()->SetNeedsUpdate(false);
    Listener.Flush();
    Log.clear();
  }
  // Returns the log and empties it. The flush picks up listener lines that no event followed.
  // Unlike Settle it does not paint, so the pending paint and the legend's mark can still be
  // checked afterwards.
  std::vector<std::string> Take() {
    Listener.Flush();
    auto R = Log;
    Log.clear();
    return R;
  }
};

using TLog = std::vector<std::string>;

TEST(PanelHub, AValueEditReachesListenersEventsLegendAndInvalidationInOrder) {
  THub H;
  // One edit climbs from the value to the chart and then to the panel. At the first two levels the
  // listener hears of it before the event is raised.
  H.A->GetValues()->GetItem(0)->SetValue(1, 0.5);
  EXPECT_EQ(H.Take(), (TLog{"ValueChanged 0", "OnChartValueChange", "ChartChanged", "OnChartChange",
                            "OnChange legend invalid"}));
}

TEST(PanelHub, AddingDeletingAndExtractingCharts) {
  THub H;
  // The form owns the chart, and it has no panel yet, so Add below is what attaches it.
  TFillChart* C = TFillChart::Create(H.Host.Form());
  H.Take();
  H.Settle();
  H.Panel->GetCharts()->Add(C);
  TLog Log = H.Take();  // attaching the chart may report chart changes first
  ASSERT_GE(Log.size(), 3u);
  // Only the last three lines are compared, which fixes the end of the sequence and leaves open
  // how many chart changes the attaching reports.
  EXPECT_EQ(TLog(Log.end() - 3, Log.end()), (TLog{"ChartAdded", "OnAddChart", "OnChange legend invalid"}));
  H.Settle();
  // Remove takes the chart off the panel without freeing it: the same chart is added again right
  // after.
  H.Panel->GetCharts()->Remove(C);
  EXPECT_EQ(H.Take(), (TLog{"ChartDeleted", "OnDeleteChart", "OnChange legend invalid"}));
  H.Panel->GetCharts()->Add(C);
  H.Settle();
  H.Panel->GetCharts()->Extract(C);  // extracting is no deletion
  // Only the absence of deletion reports is checked, because letting a chart go may still report
  // other changes.
  for (const auto& Line : H.Take()) {
    EXPECT_NE(Line, "ChartDeleted");
    EXPECT_NE(Line, "OnDeleteChart");
  }
  EXPECT_EQ(C->GetPanel(), nullptr);
  // but the legend no longer lists the chart, and the panel paints again.
  EXPECT_TRUE(H.Panel->GetLegend()->GetNeedsUpdate());
  EXPECT_TRUE(H.Host.Form()->HasPendingPaint());
}

TEST(PanelHub, SelectionAndVisibilityOfValuesRaiseNoOnChange) {
  THub H;
  TPXChartValue* V = H.A->GetValues()->GetItem(0);
  // The panel's own notification method is called directly, so only its forwarding is tested and
  // not what a chart does when one of its values is really selected.
  H.Panel->ValueSelectionChanged(H.A, V);
  EXPECT_EQ(H.Take(), (TLog{"SelectionChanged", "OnChartValueSelectionChange"}));
  H.Panel->ValueVisibleChanged(H.A, V);
  EXPECT_EQ(H.Take(), (TLog{"VisibleChanged", "OnChartValueVisibleChange"}));
  // The panel requests no paint for these two notifications. Whoever changes a value's selection
  // or visibility has to see to the repaint.
  EXPECT_FALSE(H.Host.Form()->HasPendingPaint());
}

TEST(PanelHub, HidingAChartInAnUpdateTellsListenersAndLegendOnly) {
  THub H;
  // The style is chosen before Settle, so that a mark caused by the switch itself is cleared and
  // does not pass for the effect of hiding the chart.
  H.Panel->GetLegend()->SetLegendStyle(TPXLegendStyle::lgCharts);
  H.Settle();
  // The open update holds back the general chart change, but not the report about visibility.
  H.B->BeginUpdate();
  H.B->SetVisible(false);
  TLog Log = H.Take();
  EXPECT_EQ(Log.front(), "VisibleChanged");
  for (const auto& Line : Log) {
    EXPECT_NE(Line, "ChartChanged");
    EXPECT_NE(Line, "OnChartChange");
  }
  EXPECT_TRUE(H.Panel->GetLegend()->GetNeedsUpdate()) << "the legend lists the charts";
  EXPECT_EQ(H.Panel->GetCharts()->GetNumVisible(), 1);
  // Anything held back is delivered now and then dropped by Settle, so the lines checked below
  // come from showing the chart again.
  H.B->EndUpdate();
  H.Settle();
  H.B->SetVisible(true);  // outside an update the whole chart change follows
  Log = H.Take();
  EXPECT_NE(std::find(Log.begin(), Log.end(), "OnChartChange"), Log.end());
}

TEST(PanelHub, AValueStyleLegendIsMarkedOnlyForTheActiveChart) {
  THub H;
  H.Panel->GetLegend()->SetLegendStyle(TPXLegendStyle::lgValues);
  H.Settle();
  // The rest of the test relies on A being the active chart. B must count as inactive for its
  // colour change to leave the legend alone.
  ASSERT_EQ(H.Panel->GetCharts()->GetActiveChart(), H.A);
  H.B->SetColor(clRed);
  EXPECT_FALSE(H.Panel->GetLegend()->GetNeedsUpdate());
  H.A->SetColor(clRed);
  EXPECT_TRUE(H.Panel->GetLegend()->GetNeedsUpdate());
  // A chart-style legend follows any chart change, but not a value's selection.
  H.Panel->GetLegend()->SetLegendStyle(TPXLegendStyle::lgCharts);
  // Clears the mark left by A's colour change and by the new style. Without this, the selection
  // check below would fail for the wrong reason.
  H.Settle();
  H.Panel->ValueSelectionChanged(H.A, H.A->GetValues()->GetItem(0));
  EXPECT_FALSE(H.Panel->GetLegend()->GetNeedsUpdate());
  H.B->SetColor(clBlue);
  EXPECT_TRUE(H.Panel->GetLegend()->GetNeedsUpdate());
}

TEST(PanelHub, PartsAndMarginsReportThroughThePanel) {
  THub H;
  H.Panel->GetMargins()->SetLeft(9);
  // There is no "legend" in the line: margins, like the header text below, do not affect what the
  // legend lists, so it is not rebuilt for them.
  EXPECT_EQ(H.Take(), (TLog{"OnChange invalid"}));
  H.Settle();
  H.Panel->GetHeader()->SetText("Sales");
  EXPECT_EQ(H.Take(), (TLog{"OnChange invalid"}));
}

TEST(PanelHub, FreeingAPanelWithChartsRaisesNothingAndLeavesTheChartsAlone) {
  std::vector<std::string> Log;
  // The chart has no owner and is declared outside the inner block, so it outlives the panel and
  // can be examined afterwards.
  std::unique_ptr<TFillChart> A(TFillChart::Create(nullptr));
  {
    std::unique_ptr<TPXChartPanel> P(TPXChartPanel::Create(nullptr));
    A->SetPanel(P.get());
    P->OnChange = [&](TObject*) { Log.push_back("OnChange"); };
    P->OnDeleteChart = [&](TObject*, TPXCustomChart*) { Log.push_back("OnDeleteChart"); };
  }
  EXPECT_TRUE(Log.empty());
  // Both references must be cleared while the panel is freed; otherwise the chart would keep
  // pointers to a destroyed panel.
  EXPECT_EQ(A->GetPanel(), nullptr);
  EXPECT_EQ(A->GetParent(), nullptr);
}

// ---- colours ----

TEST(PanelColors, SchemesRecolourTheChartsInListOrder) {
  THub H;
  // The third chart in the list, after A and B from the fixture, so it has to get the third
  // colour.
  TFillChart* C = TFillChart::Create(H.Host.Form());
  C->SetPanel(H.Panel);
  H.Panel->SetChartColorScheme(TPXColorScheme::csPastels);
  EXPECT_EQ(H.Panel->GetChartColorList(), PastelsColorList);
  EXPECT_EQ(H.A->GetColor(), PastelsColorList[0]);
  EXPECT_EQ(H.B->GetColor(), PastelsColorList[1]);
  EXPECT_EQ(C->GetColor(), PastelsColorList[2]);
  // The counter restarted: the next colours are taken from the start of the list.
  EXPECT_EQ(ColorListIndex, 0);
  // The counter is shared and not part of a panel, so the test sets it explicitly. Index 9 is the
  // last entry of the list; GetChartColor returns it and moves on, and the next call wraps round
  // to index 0.
  ColorListIndex = 9;
  EXPECT_EQ(H.Panel->GetChartColor(), PastelsColorList[9]);
  EXPECT_EQ(H.Panel->GetChartColor(), PastelsColorList[0]) << "the eleventh colour is the first again";
  // Scheme 0 keeps the list but still restarts the counter and recolours.
  H.A->SetColor(clRed);
  // A red chart and a counter of 5 make both effects visible: without the recolouring A would stay
  // red, and without the restart it would not get entry 0.
  ColorListIndex = 5;
  H.Panel->SetChartColorScheme(TPXColorScheme::csCustom);
  EXPECT_EQ(H.Panel->GetChartColorList(), PastelsColorList);
  EXPECT_EQ(H.A->GetColor(), PastelsColorList[0]);
  // A list of one's own makes the scheme custom.
  H.Panel->SetChartColorScheme(TPXColorScheme::csReds);
  // The scheme becomes custom even though this is one of the predefined lists: the panel does not
  // look up which scheme a list belongs to.
  H.Panel->SetChartColorList(GreensColorList);
  EXPECT_EQ(H.Panel->GetChartColorScheme(), TPXColorScheme::csCustom);
  EXPECT_EQ(H.B->GetColor(), GreensColorList[1]);
}

TEST(PanelColors, SelectionColourReachesTheCharts) {
  THub H;
  // Each chart counts the colour changes it is told of, so a count of 1 shows that the panel
  // passes the change on once per chart.
  H.Panel->SetSelectionColor(clRed);
  EXPECT_EQ(H.A->SelectionColorChanges, 1);
  EXPECT_EQ(H.B->SelectionColorChanges, 1);
  H.Panel->SetSelectionColor(clRed);
  EXPECT_EQ(H.A->SelectionColorChanges, 1) << "an unchanged colour does nothing";
}

TEST(PanelFont, ThePanelFontIsTheBaseOfEveryLabelFont) {
  std::unique_ptr<TPXChartPanel> P(TPXChartPanel::Create(nullptr));
  // Set before the panel font changes, so the title is 4 above its base. The difference is kept
  // and not the absolute size: with a panel size of 20 the title comes out at 24, while the
  // untouched bottom title is 20.
  P->GetLeftAxis()->GetTitle()->GetFont()->SetSize(P->GetFont()->GetSize() + 4);  // a delta of its own
  P->GetFont()->SetName("Liberation Serif");
  P->GetFont()->SetSize(20);
  // Three fonts here and two for each of the four axes make eleven fonts that must all follow the
  // panel's name.
  std::vector<TFont*> Fonts = {P->GetHeader()->GetFont(), P->GetFooter()->GetFont(), P->GetLegend()->GetFont()};
  for (TPXChartAxis* A : {P->GetBottomAxis(), P->GetTopAxis(), P->GetLeftAxis(), P->GetRightAxis()}) {
    Fonts.push_back(A->GetLabels()->GetFont());
    Fonts.push_back(A->GetTitle()->GetFont());
  }
  for (TFont* F : Fonts) EXPECT_EQ(F->GetName(), "Liberation Serif");
  EXPECT_EQ(P->GetBottomAxis()->GetTitle()->GetFont()->GetSize(), 20);
  EXPECT_EQ(P->GetLeftAxis()->GetTitle()->GetFont()->GetSize(), 24);
}

// ---- form files ----

TEST(PanelForm, APanelWithItsPartsReadsBackAsWritten) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Form->SetName("Form1");
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  P->GetHeader()->SetText("Sales");
  P->GetLeftAxis()->GetTitle()->SetAngle(0);   // back to the class default: must be written
  P->GetChartShadow()->SetSize(3);             // likewise
  P->GetChartBackground()->SetTransparent(false);
  P->GetBottomAxis()->SetMaximum(50);
  P->GetLegend()->SetAlign(TPXLegendAlignment::laBottom);
  P->SetSelectionColor(clActiveBorder);
  P->SetChartColorScheme(TPXColorScheme::csBlues);
  P->SetUserActions(TChartUserActions{TChartUserAction::uaSelect});
  P->SetUserPan(TShiftState{TShiftStateItem::ssRight});
  // Only the handler's name is set, with no function behind it, because a form file stores an
  // event as the name of its method.
  P->GetHeader()->OnDraw.Name = "HeaderDrawn";
  const String Text = WriteComponentToText(Form.get());
  EXPECT_EQ(Text.find("Margins"), String::npos) << Text;
  // The header's event is written as a property of the panel itself, under a name that includes
  // the part.
  EXPECT_NE(Text.find("OnDrawHeader = HeaderDrawn"), String::npos) << Text;
  EXPECT_NE(Text.find("ChartShadow.Size = 3"), String::npos) << Text;
  // What counts as unchanged is the value the panel gives the part, not the default of the part's
  // class. The left title starts at 90, so 0 is written; the right one still has its 270 and is
  // left out.
  EXPECT_NE(Text.find("LeftAxis.Title.Angle = 0"), String::npos) << Text;
  EXPECT_EQ(Text.find("RightAxis.Title.Angle"), String::npos) << Text;

  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  // The text is read into an empty form, so the panel is created during reading and is then found
  // by its name.
  ReadComponentFromText(Text, Back.get());
  auto* Q = dynamic_cast<TPXChartPanel*>(Back->FindComponent("Panel1"));
  ASSERT_NE(Q, nullptr);
  EXPECT_EQ(Q->GetHeader()->GetText(), "Sales");
  EXPECT_EQ(Q->GetLeftAxis()->GetTitle()->GetAngle(), 0);
  // This angle is not in the text. It is right only because the panel's constructor sets it before
  // the stored properties are applied.
  EXPECT_EQ(Q->GetRightAxis()->GetTitle()->GetAngle(), 270);
  EXPECT_EQ(Q->GetChartShadow()->GetSize(), 3);
  EXPECT_FALSE(Q->GetChartBackground()->GetTransparent());
  EXPECT_EQ(Q->GetBottomAxis()->GetMaximum(), 50);
  EXPECT_EQ(Q->GetLegend()->GetAlign(), TPXLegendAlignment::laBottom);
  EXPECT_EQ(Q->GetSelectionColor(), clActiveBorder);
  EXPECT_EQ(Q->GetChartColorScheme(), TPXColorScheme::csBlues);
  EXPECT_EQ(Q->GetUserActions(), TChartUserActions{TChartUserAction::uaSelect});
  EXPECT_EQ(Q->GetUserPan(), TShiftState{TShiftStateItem::ssRight});
  EXPECT_EQ(Q->GetHeader()->OnDraw.Name, "HeaderDrawn");
  // Writing the restored form again and comparing the whole text also covers stored properties
  // that have no check of their own above.
  EXPECT_EQ(WriteComponentToText(Back.get()), Text);
}

TEST(PanelForm, MarginsAndSelectionColourAreStoredOnlyWhenChanged) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  TPXChartPanel* P = TPXChartPanel::Create(Form.get());
  P->SetName("Panel1");
  P->SetParent(Form.get());
  String Text = WriteComponentToText(Form.get());
  EXPECT_EQ(Text.find("Margins"), String::npos);
  EXPECT_EQ(Text.find("SelectionColor"), String::npos);
  EXPECT_EQ(Text.find("UserZoom"), String::npos);
  // One side goes from its initial 4 to 5, which is enough for the margins to be stored.
  P->GetMargins()->SetTop(5);
  Text = WriteComponentToText(Form.get());
  EXPECT_NE(Text.find("Margins.Top = 5"), String::npos) << Text;
}

// A chart made with the panel as its owner, on a panel whose group 0 is stacked, takes the
// stacked style together with its stacked option bit.
TEST(PanelCharts, AChartMadeOnAStackedPanelIsStacked) {
  TPanelHost P;
  TFillChart* First = TFillChart::Create(P.Panel);
  // Must come before the second chart is created: a new chart takes over the group's style while
  // it is being made.
  First->SetGroupStyle(TPXGroupStyle::gsStacked);
  TFillChart* Second = TFillChart::Create(P.Panel);
  EXPECT_EQ(Second->GetGroupStyle(), TPXGroupStyle::gsStacked);
  EXPECT_TRUE(Second->GetOptions().Contains(TChartOption::coStacked));
  // Setting the style directly has to set the option bit as well, so style and option agree on
  // both charts, whichever way the style was reached.
  EXPECT_TRUE(First->GetOptions().Contains(TChartOption::coStacked));
}

}  // namespace
}  // namespace pxtest
