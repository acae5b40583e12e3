// The published properties of the shadow, the gradient and the labels through a form file and
// back, and what a form file leaves out for parts at their creation values.
#include <gtest/gtest.h>

#include <memory>

#include "Comps/Chart/panel/PXChartGradient.h"
#include "Comps/Chart/panel/PXChartLabel.h"
#include "Comps/Chart/panel/PXChartShadow.h"
#include "Platform/Rtl/FormFile.h"

namespace pxtest {
namespace {

using namespace px;

// A root that owns one part of each kind, as a panel or an axis does.
class TPartsRoot : public TComponent {
  PX_CLASS(TPartsRoot, TComponent)
 public:
  // The getters lend out the parts; the root keeps ownership, and callers must not free them.
  TPXChartShadow* GetShadow() const { return FShadow.get(); }
  TPXChartGradient* GetGradient() const { return FGradient.get(); }
  TPXChartLabel* GetTitle() const { return FTitle.get(); }
  TPXChartLabelMetaData* GetLabels() const { return FLabels.get(); }
  // The names given here become the prefixes in the form file, as in "Shadow.Size". Each part is
  // published by its getter alone, so reading fills the existing part and does not replace it.
  static void Publish(TPublisher<TPartsRoot>& P) {
    P.Object("Shadow", &TPartsRoot::GetShadow);
    P.Object("Gradient", &TPartsRoot::GetGradient);
    P.Object("Title", &TPartsRoot::GetTitle);
    P.Object("Labels", &TPartsRoot::GetLabels);
  }

 protected:
  using TComponent::TComponent;

 private:
  // The parts are created together with the root. A root that was just created can therefore be
  // read into at once, as the round trip below does.
  std::unique_ptr<TPXChartShadow> FShadow{TPXChartShadow::Create()};
  std::unique_ptr<TPXChartGradient> FGradient{TPXChartGradient::Create()};
  std::unique_ptr<TPXChartLabel> FTitle{TPXChartLabel::Create()};
  std::unique_ptr<TPXChartLabelMetaData> FLabels{TPXChartLabelMetaData::Create()};
};
PX_IMPLEMENT_CLASS(TPartsRoot)

bool Has(const String& Text, const String& Line) { return Text.find(Line) != String::npos; }

TEST(GraphicStream, PartsAtTheirCreationValuesWriteOnlyWhatHasNoDefault) {
  std::unique_ptr<TPartsRoot> Root(TPartsRoot::Create(nullptr));
  Root->SetName("Root");
  const String Text = WriteComponentToText(Root.get());
  // Visible is written even at its creation value. Finding it for each part also proves that the
  // part was reached, so the lines missing below were left out as defaults and not because the
  // whole part was skipped.
  for (const char* Part : {"Shadow", "Gradient", "Title", "Labels"})
    EXPECT_TRUE(Has(Text, String(Part) + ".Visible = True")) << Part << "\n" << Text;
  // The names are searched without " = " and a value, so the property may not appear with any
  // value. The shadow's black brush counts as a default here although the brush class itself
  // starts out white.
  for (const char* Line : {"Shadow.Brush.Color", "Shadow.Size", "Shadow.Direction", "Shadow.Opacity",
                           "Gradient.Direction", "Gradient.StartColor", "Gradient.EndColor", "Gradient.Coarseness",
                           "Title.Text", "Title.Angle", "Title.Alignment", "Labels.Angle"})
    EXPECT_FALSE(Has(Text, Line)) << Line << "\n" << Text;
}

TEST(GraphicStream, PublishedPropertiesSurviveARoundTrip) {
  std::unique_ptr<TPartsRoot> Root(TPartsRoot::Create(nullptr));
  Root->SetName("Root");
  TPXChartShadow* S = Root->GetShadow();
  // If the writer compared with the brush class's default, it would leave this white out and the
  // copy would keep the shadow's black.
  S->GetBrush()->SetColor(clWhite);  // the brush class's own default, not the shadow's
  S->SetDirection(TPXShadowDirection::sdLeftUp);
  S->SetSize(5);
  // 0.5 and 0.25 are exact in binary floating point, so the values read back can be compared with
  // EXPECT_EQ.
  S->SetOpacity(0.5f);
  S->SetVisible(false);
  TPXChartGradient* G = Root->GetGradient();
  G->SetDirection(TGradientDirection::gdVertical);
  G->SetCoarseness(3);
  G->SetStartColor(clRed);
  G->SetEndColor(clBtnFace);
  TPXChartLabel* T = Root->GetTitle();
  T->SetText("Volts");
  T->SetAngle(90);
  T->SetAlignment(TAlignment::taLeftJustify);
  T->GetFont()->SetSize(14);
  Root->GetLabels()->SetAngle(-45);
  Root->GetLabels()->SetOpacity(0.25f);

  const String Text = WriteComponentToText(Root.get());
  EXPECT_TRUE(Has(Text, "Shadow.Brush.Color = clWhite")) << Text;
  // Strings are written between single quotes.
  EXPECT_TRUE(Has(Text, "Title.Text = 'Volts'")) << Text;

  std::unique_ptr<TPartsRoot> Copy(TPartsRoot::Create(nullptr));
  // Copy starts with its parts at their creation values, so whatever differs from those below must
  // have come from the text.
  ReadComponentFromText(Text, Copy.get());
  TPXChartShadow* S2 = Copy->GetShadow();
  EXPECT_EQ(S2->GetBrush()->GetColor(), clWhite);
  EXPECT_EQ(S2->GetDirection(), TPXShadowDirection::sdLeftUp);
  EXPECT_EQ(S2->GetSize(), 5);
  EXPECT_EQ(S2->GetOpacity(), 0.5f);
  EXPECT_FALSE(S2->GetVisible());
  TPXChartGradient* G2 = Copy->GetGradient();
  EXPECT_EQ(G2->GetDirection(), TGradientDirection::gdVertical);
  EXPECT_EQ(G2->GetCoarseness(), 3);
  EXPECT_EQ(G2->GetStartColor(), clRed);
  EXPECT_EQ(G2->GetEndColor(), clBtnFace);
  TPXChartLabel* T2 = Copy->GetTitle();
  EXPECT_EQ(T2->GetText(), "Volts");
  EXPECT_EQ(T2->GetAngle(), 90);
  // The orientation counts tenths of a degree and follows from the angle: 90 gives 900. It has to
  // hold although the font's size is read from the file too.
  EXPECT_EQ(T2->GetFont()->GetOrientation(), 900);
  EXPECT_EQ(T2->GetAlignment(), TAlignment::taLeftJustify);
  EXPECT_EQ(T2->GetFont()->GetSize(), 14);
  EXPECT_EQ(Copy->GetLabels()->GetAngle(), -45);
  EXPECT_EQ(Copy->GetLabels()->GetOpacity(), 0.25f);
  // Writing the copy again compares every written property at once, including those not checked
  // one by one above.
  EXPECT_EQ(WriteComponentToText(Copy.get()), Text);
}

TEST(GraphicStream, StyleAndEventsAreNotPublished) {
  // The lookup goes through the class references, so no object is needed. A null result means that
  // a form file cannot set the name.
  for (TClass C : {TPXChartShadow::StaticClass(), TPXChartGradient::StaticClass(), TPXChartLabel::StaticClass()})
    for (const char* Name : {"Style", "OnChange", "OnDrawing", "OnDraw"})
      EXPECT_EQ(C->FindProperty(Name), nullptr) << C->ClassName() << "." << Name;
  EXPECT_EQ(TPXChartLabelMetaData::StaticClass()->FindProperty("Text"), nullptr);
  // Finding Text on the label class shows that FindProperty does find what is published, so the
  // null results above mean something.
  EXPECT_NE(TPXChartLabel::StaticClass()->FindProperty("Text"), nullptr);
}

}  // namespace
}  // namespace pxtest
