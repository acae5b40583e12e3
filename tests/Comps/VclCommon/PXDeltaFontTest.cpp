// The delta font following its base font.
#include "Comps/VclCommon/PXDeltaFont.h"

#include <gtest/gtest.h>

#include <memory>

using namespace px;

TEST(DeltaFont, FollowsTheBaseWithItsOwnDifferences) {
  std::unique_ptr<TFont> Base(TFont::Create());
  std::unique_ptr<TPXDeltaFont> F(TPXDeltaFont::Create());
  Base->SetSize(10);
  F->SetColor(clBlue);
  F->SetBaseFont(Base.get());
  EXPECT_EQ(F->GetSize(), 10);
  EXPECT_EQ(F->GetColor(), clBlue);  // the colour stays its own

  // Changes made on the font itself become deltas against the base.
  F->SetSize(14);
  F->SetStyle({TFontStyle::fsBold});
  EXPECT_EQ(F->GetSizeDelta(), 4);
  int Changes = 0;
  F->OnChange = [&](TObject*) { ++Changes; };
  Base->SetSize(20);
  Base->SetName("Liberation Serif");
  Base->SetStyle({TFontStyle::fsItalic});
  F->BaseFontChanged();
  EXPECT_EQ(Changes, 1);
  EXPECT_EQ(F->GetSize(), 24);
  EXPECT_EQ(F->GetName(), "Liberation Serif");
  EXPECT_EQ(F->GetStyle(), (TFontStyles{TFontStyle::fsBold, TFontStyle::fsItalic}));
  EXPECT_EQ(F->GetColor(), clBlue);
  // Nothing new in the base: no change event.
  F->BaseFontChanged();
  EXPECT_EQ(Changes, 1);

  // A face of its own is kept; a base that is bold already turns the bold delta into regular.
  F->SetName("DejaVu Sans Mono");
  Base->SetName("DejaVu Sans");
  Base->SetStyle({TFontStyle::fsBold});
  F->BaseFontChanged();
  EXPECT_EQ(F->GetName(), "DejaVu Sans Mono");
  EXPECT_FALSE(F->GetStyle().Contains(TFontStyle::fsBold));

  // Without a base it is a plain font.
  F->SetBaseFont(nullptr);
  F->SetSize(9);
  F->BaseFontChanged();
  EXPECT_EQ(F->GetSize(), 9);
  EXPECT_THROW(F->SetBaseFont(F.get()), EInvalidOperation);
}
