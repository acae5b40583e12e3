// Fixture of the chart function tests: a form with a chart panel, on which charts are placed.
#pragma once

#include <memory>

#include "ChartsTestSupport.h"

namespace pxtest {

struct TFunctionForm {
  std::unique_ptr<TForm> Form{TForm::Create(nullptr)};
  TPXChartPanel* Panel = nullptr;
  TFunctionForm() {
    Form->SetName("Form1");
    Panel = TPXChartPanel::Create(Form.get());
    Panel->SetName("Panel1");
    Panel->SetParent(Form.get());
  }
  // A chart of class C owned by the form, on the panel (so that the form file holds it).
  template <class C>
  C* Chart(const char* Name) {
    C* Made = C::Create(Form.get());
    Made->SetName(Name);
    Made->SetPanel(Panel);
    return Made;
  }
  template <class C>
  C* Function(const char* Name) {
    C* Made = C::Create(Form.get());
    Made->SetName(Name);
    return Made;
  }
};

}  // namespace pxtest
