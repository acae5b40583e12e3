// The example form files: one saved as the IDE saves a form (an application's own form class,
// client size, window settings, pixel density) reads and writes back unchanged.
#include <gtest/gtest.h>

#include <fstream>
#include <sstream>

#include "Comps/Chart/panel/PXChartPanel.h"
#include "Platform/Rtl/FormFile.h"
#include "Platform/Vcl/ExtCtrls.h"
#include "Platform/Vcl/Forms.h"
#include "Platform/Vcl/VclClasses.h"
#include "Support/PackageEnvironment.h"

namespace {

using namespace px;

// What an application declares for its main form.
class TForm1 : public TForm {
  PX_CLASS(TForm1, TForm)
 protected:
  using TForm::TForm;
};
PX_IMPLEMENT_CLASS(TForm1)

const auto* const Env = pxtest::AddPackageEnvironment([] {
  RegisterVclClasses();
  RegisterClass(TForm1::StaticClass());
});

String ReadExample(const char* Name) {
  std::ifstream In(String(PX_EXAMPLES) + "/" + Name, std::ios::binary);
  std::ostringstream S;
  S << In.rdbuf();
  return S.str();
}

TEST(ExampleForms, IdeFormReadsAndWritesBackUnchanged) {
  const String Text = ReadExample("ide-form.dfm");
  ASSERT_FALSE(Text.empty());
  std::unique_ptr<TComponent> Root(CreateComponentFromText(Text, nullptr));
  auto* Form = dynamic_cast<TForm1*>(Root.get());
  ASSERT_TRUE(Form);
  // The properties with an effect act: client size, caption, font; the children align in it.
  EXPECT_EQ(Form->GetClientWidth(), 480);
  EXPECT_EQ(Form->GetClientHeight(), 300);
  EXPECT_EQ(Form->GetCaption(), "Orders per month");
  EXPECT_EQ(Form->GetFont()->GetName(), "Tahoma");
  EXPECT_EQ(Form->GetFont()->GetHeight(), -11);
  auto* Status = dynamic_cast<TPanel*>(Form->FindComponent("StatusPanel"));
  ASSERT_TRUE(Status);
  EXPECT_EQ(Status->GetBoundsRect(), TRect(0, 268, 480, 300));
  EXPECT_EQ(Form->FindComponent("ChartPanel1")->ClassName(), "TPXChartPanel");
  // The rest is kept: the text comes back as it was. The chart panel also writes the parts it
  // always writes (fonts, part settings); past those, its lines are the file's, in order.
  const String Written = WriteComponentToText(Form);
  std::istringstream Lines(Written);
  String Line, Kept;
  bool InPanel = false;
  while (std::getline(Lines, Line)) {
    if (Line == "  object ChartPanel1: TPXChartPanel") InPanel = true;
    if (InPanel && Line == "  end") InPanel = false;
    if (!InPanel || Text.find("\n" + Line + "\n") != String::npos) Kept += Line + "\n";
  }
  EXPECT_EQ(Kept, Text) << Written;
  // And what is written reads back to the same text.
  std::unique_ptr<TComponent> Again(CreateComponentFromText(Written, nullptr));
  EXPECT_EQ(WriteComponentToText(Again.get()), Written);
}

TEST(ExampleForms, KeptPropertiesAreWrittenOnlyWhenGiven) {
  // A form made in code writes its Width and Height and none of the kept settings.
  std::unique_ptr<TForm> Made(TForm::Create(nullptr));
  Made->SetName("Made");
  String Text = WriteComponentToText(Made.get());
  EXPECT_NE(Text.find("  Width = 320\n"), String::npos) << Text;
  for (const char* Absent : {"ClientWidth", "OldCreateOrder", "Position", "PixelsPerInch", "TextHeight", "TabOrder"})
    EXPECT_EQ(Text.find(Absent), String::npos) << Absent << "\n" << Text;
  // Values equal to what the IDE takes as default are still written back when a file gave them.
  const String Given =
      "object G: TForm\n  Left = 0\n  Top = 0\n  Width = 200\n  Height = 100\n  BorderIcons = []\n  Color = clBtnFace\n"
      "  Font.Charset = DEFAULT_CHARSET\n  Font.Color = clWindowText\n  Font.Height = -11\n"
      "  Font.Name = 'DejaVu Sans'\n  Font.Style = []\n  KeyPreview = False\n  WindowState = wsNormal\n"
      "  object P: TPanel\n    Left = 1\n    Top = 2\n    Width = 30\n    Height = 40\n    HelpType = htKeyword\n"
      "    StyleElements = [seFont]\n    TabOrder = 0\n    DoubleBuffered = True\n    ExplicitLeft = 5\n"
      "    DesignSize = (\n      30\n      40)\n  end\nend\n";
  std::unique_ptr<TComponent> G(CreateComponentFromText(Given, nullptr));
  EXPECT_EQ(WriteComponentToText(G.get()), Given);
}

TEST(ExampleForms, UnknownPropertiesAndBadKeptValuesStayErrors) {
  struct TCase {
    const char* Text;
    const char* Fragment;
  } Cases[] = {
      {"object G: TForm\n  Colour = clRed\nend\n", "Line 2: unknown property Colour of TForm"},
      {"object G: TForm\n  object P: TPanel\n    Tab0rder = 1\n  end\nend\n", "Line 3: unknown property Tab0rder of TPanel"},
      {"object G: TForm\n  Position = poMiddle\nend\n", "Line 2: property Position: 'poMiddle' is not a value of TPosition"},
      {"object G: TForm\n  BorderIcons = [biClose]\nend\n", "Line 2: property BorderIcons: 'biClose'"},
      {"object G: TForm\n  TextHeight = 'x'\nend\n", "Line 2: expected an integer"},
      {"object G: TForm\n  ClientWidth = 1.5\nend\n", "Line 2: property ClientWidth: expected an integer"},
      {"object G: TForm\n  object P: TPanel\n    DesignSize = (\n      1)\n  end\nend\n", "expected an integer but found the end"},
  };
  for (const TCase& C : Cases) {
    try {
      delete CreateComponentFromText(C.Text, nullptr);
      ADD_FAILURE() << C.Text;
    } catch (const EReadError& E) {
      EXPECT_NE(E.Message().find(C.Fragment), String::npos) << E.Message();
    }
  }
}

}  // namespace
