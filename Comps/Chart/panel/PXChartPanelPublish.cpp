// The published properties of TPXChartPanel.
#include "Comps/Chart/panel/PXChartAxis.h"
#include "Comps/Chart/panel/PXChartGradient.h"
#include "Comps/Chart/panel/PXChartImageArea.h"
#include "Comps/Chart/panel/PXChartLayer.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Comps/Chart/panel/PXChartLegend.h"
#include "Comps/Chart/panel/PXCustomChart.h"
#include "Comps/Chart/panel/PXCustomChartPanel.h"

namespace px {

PX_IMPLEMENT_CLASS(TPXChartPanel)

namespace {

using C = TPXChartPanel;

// A member of the custom panel as a member of the published one, for TPublisher::Event.
template <class E>
E C::*Field(E TPXCustomChartPanel::*F) {
  // A pointer to a member of the base class converts implicitly to a pointer to a member of the
  // derived class, but template argument deduction does not make that conversion. The declared
  // result type makes it happen here, so that PartEvent, for one, can deduce E from its Dummy
  // argument.
  return F;
}

// An event stored in a part: the property reads and writes the part's own event, the panel
// keeps no copy. Dummy only gives the property its event type.
template <class E, class GetRef>
void PartEvent(TPublisher<C>& P, const String& Name, E C::*Dummy, GetRef Ref) {
  // The property is first published as if Dummy held the event, then the two functions below
  // replace its accessors. From then on the handler name is read from, and a handler is bound to,
  // the event that Ref finds in the given panel.
  TPropInfo& Info = P.Event(Name.c_str(), Dummy).Info();
  // Ref is copied into the closures because they are called long after this function has returned;
  // a capture by reference would dangle.
  Info.GetEventName = [Ref](TObject* O) { return Ref(static_cast<C*>(O)).Name; };
  Info.SetEvent = [Ref](TObject* O, const String& HName, const std::any* H) {
    return BindEvent(Ref(static_cast<C*>(O)), HName, H);
  };
}

using TPartGetter = TPXChartGraphic* (*)(C*);

// The members of a shift state by name, for the user-action key sets.
}  // namespace

void TPXChartPanel::Publish(TPublisher<TPXChartPanel>& P) {
  PublishPanelProperties(P);

  P.Enum("ChartColorScheme", &C::GetChartColorScheme, &C::SetChartColorScheme, PXColorSchemeInfo())
      .Default(TPXColorScheme::csDefault);
  // The parts are given a getter and no setter, so a property path leads into the object the panel
  // already holds and does not replace it.
  P.Object("ChartShadow", &C::GetChartShadow);
  P.Object("Background", &C::GetBackground);
  P.Object("ChartBackground", &C::GetChartBackground);
  P.Object("Foreground", &C::GetForeground);
  P.Object("BottomAxis", &C::GetBottomAxis);
  P.Object("TopAxis", &C::GetTopAxis);
  P.Object("LeftAxis", &C::GetLeftAxis);
  P.Object("RightAxis", &C::GetRightAxis);
  P.Object("Gradient", &C::GetGradient);
  // Whether the margins are saved is asked of each panel at that moment, through IsMarginsStored.
  P.Object("Margins", &C::GetMargins).Stored([](TObject* O) { return static_cast<C*>(O)->IsMarginsStored(); });
  P.Object("Footer", &C::GetFooter);
  P.Object("Header", &C::GetHeader);
  P.Object("Legend", &C::GetLegend);

  // These events are fields of the panel itself, so a member pointer is enough. The events of the
  // parts live in other objects and need PartEvent further down.
  P.Event("OnAddChart", Field(&TPXCustomChartPanel::OnAddChart));
  P.Event("OnChange", Field(&TPXCustomChartPanel::OnChange));
  P.Event("OnChartChange", Field(&TPXCustomChartPanel::OnChartChange));
  P.Event("OnChartValueChange", Field(&TPXCustomChartPanel::OnChartValueChange));
  P.Event("OnChartValueSelectionChange", Field(&TPXCustomChartPanel::OnChartValueSelectionChange));
  P.Event("OnChartValueVisibleChange", Field(&TPXCustomChartPanel::OnChartValueVisibleChange));
  P.Event("OnGetLegendStrings", Field(&TPXCustomChartPanel::OnGetLegendStrings));
  P.Event("OnDeleteChart", Field(&TPXCustomChartPanel::OnDeleteChart));
  P.Event("OnDrawing", Field(&TPXCustomChartPanel::OnDrawing));
  P.Event("OnDraw", Field(&TPXCustomChartPanel::OnDraw));
  // OnDrawingCharts and OnDrawCharts belong to the panel, although they look like names made from
  // the table below. A table row called Charts would publish the same two names again.
  P.Event("OnDrawingCharts", Field(&TPXCustomChartPanel::OnDrawingCharts));
  P.Event("OnDrawCharts", Field(&TPXCustomChartPanel::OnDrawCharts));

  // One row yields two events, so a new drawable part needs a row here besides its Object line
  // above. The lambdas capture nothing and therefore convert to plain function pointers; their
  // stated return type lifts each part to TPXChartGraphic, where the loop finds OnDrawing and
  // OnDraw. Margins has no row.
  static const std::pair<const char*, TPartGetter> Parts[] = {
      {"ChartShadow", [](C* P) -> TPXChartGraphic* { return P->GetChartShadow(); }},
      {"Background", [](C* P) -> TPXChartGraphic* { return P->GetBackground(); }},
      {"ChartBackground", [](C* P) -> TPXChartGraphic* { return P->GetChartBackground(); }},
      {"Foreground", [](C* P) -> TPXChartGraphic* { return P->GetForeground(); }},
      {"BottomAxis", [](C* P) -> TPXChartGraphic* { return P->GetBottomAxis(); }},
      {"TopAxis", [](C* P) -> TPXChartGraphic* { return P->GetTopAxis(); }},
      {"LeftAxis", [](C* P) -> TPXChartGraphic* { return P->GetLeftAxis(); }},
      {"RightAxis", [](C* P) -> TPXChartGraphic* { return P->GetRightAxis(); }},
      {"Gradient", [](C* P) -> TPXChartGraphic* { return P->GetGradient(); }},
      {"Footer", [](C* P) -> TPXChartGraphic* { return P->GetFooter(); }},
      {"Header", [](C* P) -> TPXChartGraphic* { return P->GetHeader(); }},
      {"Legend", [](C* P) -> TPXChartGraphic* { return P->GetLegend(); }},
  };
  for (const auto& [Name, Get] : Parts) {
    // Get is a structured binding, which C++17 does not let a lambda capture; the plain copy G can
    // be captured.
    TPartGetter G = Get;
    // The row LeftAxis gives OnDrawingLeftAxis and OnDrawLeftAxis. The panel's own OnDrawing
    // serves only as a type here: what is read and bound is the event of the part that G returns
    // for the panel in question.
    PartEvent(P, String("OnDrawing") + Name, Field(&TPXCustomChartPanel::OnDrawing),
              [G](C* Panel) -> TPXChartDrawingEvent& { return G(Panel)->OnDrawing; });
    PartEvent(P, String("OnDraw") + Name, Field(&TPXCustomChartPanel::OnDraw),
              [G](C* Panel) -> TPXChartDrawEvent& { return G(Panel)->OnDraw; });
  }

  P.Event("OnPan", Field(&TPXCustomChartPanel::OnPan));
  P.Event("OnZoom", Field(&TPXCustomChartPanel::OnZoom));
  P.Event("OnUnzoom", Field(&TPXCustomChartPanel::OnUnzoom));
  P.Color("SelectionColor", &C::GetSelectionColor, &C::SetSelectionColor).Default(DefaultSelectionColor);
  P.Set("UserActions", &C::GetUserActions, &C::SetUserActions, ChartUserActionInfo())
      .Default(DefaultUserActions);
  // This set and the three after it hold shift states and share one element table, while
  // UserActions has its own.
  P.Set("UserZoom", &C::GetUserZoom, &C::SetUserZoom, ShiftStateInfo()).Default(DefaultUserZoom);
  P.Set("UserPan", &C::GetUserPan, &C::SetUserPan, ShiftStateInfo()).Default(DefaultUserPan);
  P.Set("UserProportional", &C::GetUserProportional, &C::SetUserProportional, ShiftStateInfo()).Default(DefaultUserProportional);
  P.Set("UserSelect", &C::GetUserSelect, &C::SetUserSelect, ShiftStateInfo()).Default(DefaultUserSelect);
}

}  // namespace px
