/*
 * Puts up a headless form with a chart panel, fills it with small charts, and reads legend
 * controls back as plain records that tests can compare. The form owns the panel and the charts,
 * so TLegendForm and AddChart hand out raw pointers that live as long as the host's form. ItemsOf
 * and LinesOf flatten a control into TLegendItem values, which Texts reduces to their captions.
 */
#include "LegendsTestSupport.h"

#include "Support/PackageEnvironment.h"
#include "Support/TestOutput.h"

namespace pxtest {

PX_IMPLEMENT_CLASS(TLegendTestChart)

TLegendTestChart::TLegendTestChart(TComponent* AOwner) : TPXCustomChart(AOwner) {}

void TLegendTestChart::Publish(TPublisher<TLegendTestChart>& P) {
  P.Str("Caption", &TLegendTestChart::GetCaption, &TLegendTestChart::SetCaption).Default("");
  P.Component("Panel", &TLegendTestChart::GetPanel, &TLegendTestChart::SetPanel);
  P.Object("Values", &TLegendTestChart::GetValues);
}

TLegendForm::TLegendForm() {
  Panel = TPXChartPanel::Create(Host.Form());
  Panel->SetName("Panel1");
  Panel->SetParent(Host.Form());
  Panel->SetBounds(0, 0, 200, 300);
}

TLegendTestChart* TLegendForm::AddChart(const String& Caption, TColor Color, Integer Values, bool OnPanel) {
  auto* C = TLegendTestChart::Create(Host.Form());
  C->SetName(Caption);
  C->SetCaption(Caption);
  C->SetColor(Color);
  // With Caption "A" and Values 3 the points are (1, 10) "A1", (2, 20) "A2" and (3, 30) "A3"; zero
  // adds none.
  for (Integer I = 1; I <= Values; ++I) C->GetValues()->Add({Double(I), Double(10 * I)}, Caption + std::to_string(I));
  if (OnPanel) C->SetPanel(Panel);
  return C;
}

void TLegendForm::PaintAll() {
  Host.Form()->Invalidate();
  Host.ProcessPaints();
}

void TLegendForm::Save(const std::string& Name) {
  // Pending paints run first so that the picture shows them; unlike PaintAll, nothing is
  // invalidated here.
  Host.ProcessPaints();
  if (const std::string Path = OutputPath(Name + ".png"); !Path.empty()) Host.SavePNG(Path);
}

std::vector<TLegendItem> ItemsOf(TPXLegendListBox* List) {
  std::vector<TLegendItem> R;
  TStrings* Items = List->GetItems();
  for (Integer I = 0; I < Items->GetCount(); ++I)
    R.push_back({Items->Get(I), Items->GetObject(I), List->GetChecked(I), List->GetSelected(I)});
  return R;
}

std::vector<TLegendItem> LinesOf(TPXChartLegendBox* Box) {
  std::vector<TLegendItem> R;
  TStrings* Lines = Box->GetLegend()->GetLines();
  // Lines have no check or selection, so both flags keep their false defaults.
  for (Integer I = 0; I < Lines->GetCount(); ++I) R.push_back({Lines->Get(I), Lines->GetObject(I)});
  return R;
}

void PrintTo(const TLegendItem& I, std::ostream* OS) {
  *OS << "{" << I.Text << ", " << I.Object << (I.Checked ? ", checked" : "") << (I.Selected ? ", selected" : "") << "}";
}

std::vector<String> Texts(const std::vector<TLegendItem>& Items) {
  std::vector<String> R;
  for (const auto& I : Items) R.push_back(I.Text);
  return R;
}

namespace {
// Env exists for its initialiser, which hands over the class registration during static
// initialisation.
const auto* const Env = AddPackageEnvironment([] { RegisterClasses({TLegendTestChart::StaticClass()}); });
}  // namespace

}  // namespace pxtest
