// Fixtures of the legend control tests: the package loaded for every test, a small chart type, a
// form with a panel of captioned charts, and PNG copies under $PX_TEST_OUTPUT to look at.
#pragma once

#include <ostream>
#include <string>
#include <vector>

#include "Comps/Chart/legends/PXChartLegends.h"
#include "Comps/Chart/package/PXCharting.h"
#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Vcl/Host.h"

namespace pxtest {

using namespace px;

// A chart of two-dimensional values that draws nothing of its own; its type code gives it the
// line chart's legend glyph.
class TLegendTestChart : public TPXCustomChart {
  PX_CLASS(TLegendTestChart, TPXCustomChart)
 public:
  static TPXChartType GetChartType() { return TPXChartType::ctLine; }
  static void Publish(TPublisher<TLegendTestChart>& P);

 protected:
  explicit TLegendTestChart(TComponent* AOwner);
};

// A form with a panel (left half) and room for the legend controls (right half).
struct TLegendForm {
  THeadlessHost Host{400, 300};
  TPXChartPanel* Panel = nullptr;
  TLegendForm();
  // A chart owned by the form, on the panel unless OnPanel is false, with Values values
  // captioned Caption + "1", Caption + "2", ...
  TLegendTestChart* AddChart(const String& Caption, TColor Color, Integer Values = 3, bool OnPanel = true);
  // Repaints the whole form.
  void PaintAll();
  TColor Pixel(Integer X, Integer Y) { return Host.Pixel(X, Y) & 0x00FFFFFF; }
  // Writes Name.png under $PX_TEST_OUTPUT.
  void Save(const std::string& Name);
};

// One line of a legend control: its text, object, and for list items the check and selection.
struct TLegendItem {
  String Text;
  const TObject* Object = nullptr;
  bool Checked = false;
  bool Selected = false;
  bool operator==(const TLegendItem&) const = default;
};
void PrintTo(const TLegendItem& I, std::ostream* OS);
std::vector<TLegendItem> ItemsOf(TPXLegendListBox* List);
std::vector<TLegendItem> LinesOf(TPXChartLegendBox* Box);
std::vector<String> Texts(const std::vector<TLegendItem>& Items);

}  // namespace pxtest
