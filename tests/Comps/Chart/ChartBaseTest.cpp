// The chart base class: construction defaults, design-time preview, attachment to a panel and
// back, axis choices, Assign and Clone, and the clamping setters.
#include <gtest/gtest.h>

#include <memory>

#include "ChartTestSupport.h"
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Platform/Vcl/Forms.h"

namespace pxtest {
namespace {

// A chart type with three design-time samples.
class TSampleChart : public TPXCustomChart {
  PX_CLASS(TSampleChart, TPXCustomChart)
 public:
  // Counts the calls of the preview hook, so a test can tell samples made once from samples made
  // again.
  Integer PreviewCalls = 0;

 protected:
  explicit TSampleChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}
  // The samples cannot be made in the base constructor, because a virtual call from there would
  // not reach this override. They have to come once the object is fully built.
  void CreatePreviewValues() override {
    ++PreviewCalls;
    // The samples go in through the same list as real values, yet they must not end the preview as
    // a later Add does.
    for (Double V : {3.0, 1.0, 2.0}) GetValues()->Add(V, "sample");
  }
};
PX_IMPLEMENT_CLASS(TSampleChart)

struct TChartBase : ::testing::Test {
  // The colour counter is shared by all charts and moves on with each new one. Resetting it keeps
  // the expected colours independent of the tests that ran before.
  void SetUp() override { ColorListIndex = 0; }
};

TEST_F(TChartBase, AFreeChartStartsWithItsDefaultsAndLocalAxes) {
  // A start other than 0 shows that the colour really comes from the counter and not from the head
  // of the list.
  ColorListIndex = 3;
  std::unique_ptr<TTestChart> C(TTestChart::Create(nullptr));
  EXPECT_EQ(C->GetOptions().Mask(), 0x0717u);
  EXPECT_EQ(C->GetSelectionColor(), 0xD3D3D3);
  EXPECT_TRUE(C->GetParentSelectionColor());
  EXPECT_EQ(C->GetCursor(), crHandPoint);
  EXPECT_EQ(C->GetValueLabelFormat(), "#,##0.###");
  EXPECT_EQ(C->GetValueLabelStyle(), TPXLegendTextStyle::tsCaption);
  EXPECT_EQ(C->GetOpacity(), 1.0f);
  EXPECT_EQ(C->GetColorScheme(), TPXColorScheme::csDefault);
  EXPECT_TRUE(C->GetPanelColorScheme());
  EXPECT_TRUE(C->GetParentFont());
  EXPECT_FALSE(C->GetPreview());
  EXPECT_TRUE(C->IsValuesStored());
  EXPECT_TRUE(C->IsAxisStored());
  EXPECT_EQ(C->GetWidth(), 100);
  EXPECT_EQ(C->GetHeight(), 75);
  EXPECT_EQ(C->GetBrush()->GetStyle(), TBrushStyle::bsSolid);
  // The colour is the default list's entry at the shared counter, which moves on.
  EXPECT_EQ(C->GetColor(), DefaultColorList[3]);
  EXPECT_EQ(ColorListIndex, 4);
  EXPECT_EQ(C->GetState(), TPXChartState::stIdle);

  TPXChartAxis* H = C->GetHorizontalAxis();
  TPXChartAxis* V = C->GetVerticalAxis();
  ASSERT_TRUE(H && V);
  EXPECT_EQ(H, C->GetLocalHorizontalAxis());
  EXPECT_EQ(V, C->GetLocalVerticalAxis());
  EXPECT_EQ(H->GetLocation(), TPXChartAxisLocation::axBottom);
  EXPECT_EQ(V->GetLocation(), TPXChartAxisLocation::axLeft);
  EXPECT_FALSE(H->GetVisible());
  EXPECT_FALSE(V->GetVisible());
  // Using an axis also means being in its chart list, which is where the axis finds the charts for
  // its range.
  EXPECT_EQ(H->GetCharts()->IndexOf(C.get()), 0);
  EXPECT_EQ(V->GetCharts()->IndexOf(C.get()), 0);
  // The chart counts as visible although both its axes are hidden. What it needs is to have them,
  // as the test of the axis choices shows.
  EXPECT_TRUE(C->IsVisible());
  EXPECT_EQ(C->CMHitTest(TPoint(5, 5)), HTCLIENT);
}

TEST_F(TChartBase, ADesignTimeChartShowsSamplesUntilRealValuesArrive) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  // The owner is put into design mode before the chart is created, since the samples are expected
  // right after Create. The owner also frees the chart, hence the plain pointer below.
  Owner->SetDesigning(true);
  auto* C = TSampleChart::Create(Owner.get());
  EXPECT_TRUE(C->GetPreview());
  EXPECT_EQ(C->GetValues()->GetCount(), 3);
  EXPECT_FALSE(C->IsValuesStored());
  // Recolouring is no real change.
  C->UpdateColorScheme();
  EXPECT_TRUE(C->GetPreview());
  // Switching the preview off and on again on a chart with values adds no samples.
  C->SetPreview(false);
  C->SetPreview(true);
  // Switching the preview on makes samples when the chart is empty. The three from creation are
  // still there, so the hook is not called a second time.
  EXPECT_EQ(C->PreviewCalls, 1);
  C->GetValues()->Add(7.0);
  EXPECT_FALSE(C->GetPreview());
  EXPECT_TRUE(C->IsValuesStored());
}

TEST_F(TChartBase, AChartBeingReadGetsNoSamples) {
  std::unique_ptr<TComponent> Owner(TComponent::Create(nullptr));
  Owner->SetDesigning(true);
  // The chart is created in the loading state, so even a designing owner gets no samples.
  // Otherwise they would mix with the values about to be read.
  auto* C = static_cast<TSampleChart*>(TComponent::CreateLoading(TSampleChart::StaticClass(), Owner.get()));
  EXPECT_EQ(C->PreviewCalls, 0);
  EXPECT_EQ(C->GetValues()->GetCount(), 0);
}

struct TAttached : TChartBase {
  void SetUp() override {
    // Overriding SetUp replaces the base version, so the reset of the colour counter has to be
    // called explicitly.
    TChartBase::SetUp();
    Panel.reset(TTestPanel::Create(nullptr));
    // Size 17 and clRed stand out from a chart's defaults, so finding them in a chart proves that
    // they came from the panel.
    Panel->GetFont()->SetSize(17);
    Panel->SetSelectionColor(clRed);
  }
  std::unique_ptr<TTestPanel> Panel;
};

TEST_F(TAttached, AChartOwnedByAPanelTakesItsAxesColourFontAndSelectionColour) {
  ColorListIndex = 5;
  // Passing the panel as owner is enough to attach the chart. The panel then frees it, so the test
  // holds a plain pointer.
  auto* C = TTestChart::Create(Panel.get());
  EXPECT_EQ(C->GetPanel(), Panel.get());
  EXPECT_EQ(C->GetParent(), Panel.get());
  EXPECT_EQ(Panel->GetCharts()->IndexOf(C), 0);
  EXPECT_EQ(C->GetHorizontalAxis(), Panel->GetAxis(THorizontalAxis::haBottom));
  EXPECT_EQ(C->GetVerticalAxis(), Panel->GetAxis(TVerticalAxis::vaLeft));
  EXPECT_EQ(Panel->GetAxis(THorizontalAxis::haBottom)->GetCharts()->IndexOf(C), 0);
  // The local axes still exist but no longer list the chart. If they did, its values would count
  // on two pairs of axes at once.
  EXPECT_EQ(C->GetLocalHorizontalAxis()->GetCharts()->GetCount(), 0);
  EXPECT_EQ(C->GetColor(), Panel->GetChartColorList()[5]);
  EXPECT_EQ(C->GetFont()->GetSize(), 17);
  EXPECT_EQ(C->GetSelectionColor(), clRed);
  EXPECT_FALSE(C->IsAxisStored());
  // The selection colour follows the panel's until the chart is given one of its own.
  Panel->SetSelectionColor(clBlue);
  EXPECT_EQ(C->GetSelectionColor(), clBlue);
  // Giving the chart its own colour also clears the parent flag, and this is what stops the
  // panel's next change from reaching it.
  C->SetSelectionColor(clLime);
  EXPECT_FALSE(C->GetParentSelectionColor());
  Panel->SetSelectionColor(clRed);
  EXPECT_EQ(C->GetSelectionColor(), clLime);
  // Turning the flag on again takes over the panel's current colour at once. That is clRed, which
  // was set while the chart was not following.
  C->SetParentSelectionColor(true);
  EXPECT_EQ(C->GetSelectionColor(), clRed);
  // The mouse falls through to the panel.
  EXPECT_EQ(C->CMHitTest(TPoint(5, 5)), HTNOWHERE);
}

TEST_F(TAttached, DetachingGivesBackTheLocalAxesAndLeavesThePanel) {
  std::unique_ptr<TTestChart> C(TTestChart::Create(nullptr));
  // SetPanel also makes the panel the chart's parent. The chart has no owner and still belongs to
  // the test's pointer.
  C->SetPanel(Panel.get());
  ASSERT_EQ(C->GetParent(), Panel.get());
  C->SetPanel(nullptr);
  EXPECT_EQ(C->GetPanel(), nullptr);
  EXPECT_EQ(Panel->GetCharts()->GetCount(), 0);
  EXPECT_EQ(C->GetHorizontalAxis(), C->GetLocalHorizontalAxis());
  EXPECT_EQ(C->GetVerticalAxis(), C->GetLocalVerticalAxis());
  EXPECT_EQ(Panel->GetAxis(TVerticalAxis::vaLeft)->GetCharts()->GetCount(), 0);
  EXPECT_EQ(C->CMHitTest(TPoint(5, 5)), HTCLIENT);
  // Not the panel's child any more, so freeing the panel cannot free it.
  EXPECT_EQ(C->GetParent(), nullptr);
  Panel.reset();
  EXPECT_EQ(C->GetPanel(), nullptr);
}

TEST_F(TAttached, AtDesignTimeADetachedChartMovesToThePanelsParent) {
  std::unique_ptr<TForm> Form(TForm::Create(nullptr));
  Panel->SetParent(Form.get());
  std::unique_ptr<TTestChart> C(TTestChart::Create(nullptr));
  C->SetPanel(Panel.get());
  // The flag is set after attaching, so it affects the detaching alone. Without it the parent
  // would end up null, as in the test above.
  C->SetDesigning(true);
  C->SetPanel(nullptr);
  EXPECT_EQ(C->GetParent(), Form.get());
  C->SetParent(nullptr);
  // The fixture's panel outlives the local form. It leaves the form first, so that the form is not
  // destroyed with a child that belongs to someone else.
  Panel->SetParent(nullptr);
}

TEST_F(TAttached, FreeingThePanelDetachesItsChartsWithoutFreeingThem) {
  // Two charts are needed here: detaching shortens the panel's list, and a loop that walks the
  // list while it shrinks could skip the second.
  std::unique_ptr<TTestChart> A(TTestChart::Create(nullptr)), B(TTestChart::Create(nullptr));
  A->SetPanel(Panel.get());
  B->SetPanel(Panel.get());
  Panel.reset();
  for (TTestChart* C : {A.get(), B.get()}) {
    EXPECT_EQ(C->GetPanel(), nullptr);
    EXPECT_EQ(C->GetParent(), nullptr);
    EXPECT_EQ(C->GetHorizontalAxis(), C->GetLocalHorizontalAxis());
  }
}

TEST_F(TAttached, AxisChoicesFollowThePanelAxes) {
  std::unique_ptr<TTestChart> C(TTestChart::Create(nullptr));
  C->SetPanel(Panel.get());
  C->SetHorizAxis(THorizontalAxis::haTop);
  EXPECT_EQ(C->GetHorizontalAxis(), Panel->GetAxis(THorizontalAxis::haTop));
  // A new choice moves the chart from one axis's list to the other's, so haBottom no longer counts
  // its values.
  EXPECT_EQ(Panel->GetAxis(THorizontalAxis::haBottom)->GetCharts()->GetCount(), 0);
  C->SetVertAxis(TVerticalAxis::vaRight);
  EXPECT_EQ(C->GetVerticalAxis(), Panel->GetAxis(TVerticalAxis::vaRight));
  // Choice 2 leaves the chart without that axis, so it is not drawn.
  C->SetHorizAxis(THorizontalAxis::haOther);
  EXPECT_EQ(C->GetHorizontalAxis(), nullptr);
  EXPECT_FALSE(C->IsVisible());
  // An axis given directly records which panel axis it is, or 2 for any other.
  C->SetHorizontalAxis(Panel->GetAxis(THorizontalAxis::haBottom));
  EXPECT_EQ(C->GetHorizAxis(), THorizontalAxis::haBottom);
  // The local axis is none of the panel's, so the choice becomes vaOther. The chart is still
  // drawn, because it does have an axis in each direction.
  C->SetVerticalAxis(C->GetLocalVerticalAxis());
  EXPECT_EQ(C->GetVertAxis(), TVerticalAxis::vaOther);
  EXPECT_TRUE(C->IsVisible());
}

TEST_F(TAttached, AssignCopiesTheChartInOneChangeAndCloneMakesTheSameClass) {
  // The two charts take consecutive entries of the colour list and so start with different
  // colours. The later check that Dst's colour has changed depends on this.
  std::unique_ptr<TTestChart> Src(TTestChart::Create(nullptr)), Dst(TTestChart::Create(nullptr));
  Src->SetCaption("source");
  Src->SetOptions(TChartOptions::FromMask(0x0013));
  Src->SetOffsetVertical(4.5);
  Src->SetValueLabelFormat("0.0");
  Src->SetValueLabelStyle(TPXLegendTextStyle::tsValue);
  Src->SetCursor(crCross);
  Src->GetPen()->SetWidth(3);
  Src->SetOpacity(0.5f);
  Src->GetValues()->Add({1.0, 2.0});
  Src->GetValues()->Add({3.0, 4.0});
  TColor DstColor = Dst->GetColor();
  Integer Changes = 0;
  Dst->OnChange = [&](TObject*) { ++Changes; };
  Dst->Assign(Src.get());
  // Many properties and two values are copied, but the owner of the handler hears of it once.
  // Separate notifications would let it see a half-copied chart.
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(Dst->GetCaption(), "source");
  EXPECT_EQ(Dst->GetOptions().Mask(), 0x0013u);
  EXPECT_EQ(Dst->GetOffsetVertical(), 4.5);
  EXPECT_EQ(Dst->GetValueLabelFormat(), "0.0");
  EXPECT_EQ(Dst->GetValueLabelStyle(), TPXLegendTextStyle::tsValue);
  EXPECT_EQ(Dst->GetCursor(), crCross);
  EXPECT_EQ(Dst->GetPen()->GetWidth(), 3);
  EXPECT_EQ(Dst->GetValues()->GetCount(), 2);
  // The brush is copied (and with it the colour); opacity is not.
  EXPECT_EQ(Dst->GetColor(), Src->GetColor());
  EXPECT_NE(DstColor, Dst->GetColor());
  EXPECT_EQ(Dst->GetOpacity(), 1.0f);

  // The caller owns the clone. Clone is called through the source and must create the source's
  // actual class, not the TPXCustomChart named in its return type.
  std::unique_ptr<TPXCustomChart> Copy(Src->Clone());
  EXPECT_EQ(Copy->ClassType(), TTestChart::StaticClass());
  EXPECT_EQ(Copy->GetValues()->GetCount(), 2);
  // A font is no chart, so Assign refuses it with the exception that persistent objects use for
  // unsuitable sources.
  EXPECT_THROW(Dst->Assign(Panel->GetFont()), EConvertError);
}

TEST_F(TChartBase, OpacityAndGroupAreClamped) {
  std::unique_ptr<TTestChart> C(TTestChart::Create(nullptr));
  struct {
    Single In, Stored;
  } Cases[] = {{2.0f, 1.0f}, {-1.0f, 0.0f}, {0.25f, 0.25f}};
  // Opacity is limited to 0..1: 2 is stored as 1 and -1 as 0. The 0.25 in between is exact in
  // binary, so comparing with equality works.
  for (auto& K : Cases) {
    C->SetOpacity(K.In);
    EXPECT_EQ(C->GetOpacity(), K.Stored) << K.In;
  }
  // A negative group becomes 0, while 4 is kept as it is.
  C->SetGroup(-3);
  EXPECT_EQ(C->GetGroup(), 0);
  C->SetGroup(4);
  EXPECT_EQ(C->GetGroup(), 4);
}

}  // namespace
}  // namespace pxtest
