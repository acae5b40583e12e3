/*
 * Checks that ClonePersistentClass yields a separate object of the requested class or raises, and
 * that InCircularRange handles wrapped ranges. Two small persistent classes, one derived from the
 * other, serve as sources, and their chained Assign methods carry the fields across.
 */
#include <gtest/gtest.h>

#include <memory>

#include "Comps/Common/PXHashSupport.h"
#include "Comps/Common/PXPersistentClone.h"
#include "Platform/Rtl/Collections.h"

using namespace px;

namespace {

class TSetting : public TPersistent {
  PX_CLASS(TSetting, TPersistent)
 public:
  Integer Width = 0;
  // A source of another kind goes on to the inherited Assign, which raises the conversion error.
  void Assign(TPersistent* Source) override {
    if (auto* S = dynamic_cast<TSetting*>(Source)) {
      Width = S->Width;
      return;
    }
    inherited::Assign(Source);
  }
};
PX_IMPLEMENT_CLASS(TSetting)

class TWideSetting : public TSetting {
  PX_CLASS(TWideSetting, TSetting)
 public:
  String Label;
  void Assign(TPersistent* Source) override {
    // Label needs a wide source, but the inherited call runs either way, so a plain TSetting still
    // passes on its Width and leaves Label alone.
    if (auto* S = dynamic_cast<TWideSetting*>(Source)) Label = S->Label;
    inherited::Assign(Source);
  }
};
PX_IMPLEMENT_CLASS(TWideSetting)

TEST(ClonePersistentClass, MakesAnIndependentObjectOfTheSameClass) {
  std::unique_ptr<TWideSetting> Source{TWideSetting::Create()};
  Source->Width = 7;
  Source->Label = "wide";
  std::unique_ptr<TPersistent> Copy{ClonePersistentClass(Source.get(), Source->ClassType())};
  ASSERT_NE(Copy.get(), Source.get());
  EXPECT_EQ(Copy->ClassType(), TWideSetting::StaticClass());
  auto* Typed = static_cast<TWideSetting*>(Copy.get());
  EXPECT_EQ(Typed->Width, 7);
  EXPECT_EQ(Typed->Label, "wide");
  Source->Width = 9;
  EXPECT_EQ(Typed->Width, 7);

  // Without a class the source's own class is used.
  std::unique_ptr<TPersistent> Copy2{ClonePersistentClass(Source.get())};
  EXPECT_EQ(Copy2->ClassType(), TWideSetting::StaticClass());
}

TEST(ClonePersistentClass, BadInputRaisesAndLeavesNothingBehind) {
  std::unique_ptr<TSetting> Source{TSetting::Create()};
  EXPECT_THROW(ClonePersistentClass(nullptr, TSetting::StaticClass()), EArgumentException);
  // TObject is no TPersistent, so the class is refused with a cast error.
  EXPECT_THROW(ClonePersistentClass(Source.get(), TObject::StaticClass()), EInvalidCast);
  // A class the factory cannot make.
  EXPECT_THROW(ClonePersistentClass(Source.get(), TCollection::StaticClass()), EInvalidOperation);
  // A class that does not accept the source: the new object is freed (the leak checker sees it).
  EXPECT_THROW(ClonePersistentClass(Source.get(), TComponent::StaticClass()), EConvertError);
}

TEST(InCircularRange, PlainAndWrappedRanges) {
  struct Case {
    Integer Bottom, Item, TopInc;
    bool Expected;
  };
  // Bottom is exclusive and TopInc inclusive: 2 to 5 holds 3 and 5 but not 2. With Bottom above
  // TopInc the range wraps, so 6 to 2 holds 7, 0 and 2 but not 3. Equal ends mean an empty range,
  // not a full circle.
  const Case Cases[] = {
      {2, 3, 5, true},  {2, 5, 5, true},  {2, 2, 5, false}, {2, 6, 5, false}, {2, 1, 5, false},
      // wrapping past the end of the slots
      {6, 7, 2, true},  {6, 0, 2, true},  {6, 2, 2, true},  {6, 6, 2, false}, {6, 3, 2, false},
      // an empty range
      {4, 4, 4, false}, {4, 5, 4, false}, {4, 3, 4, false},
  };
  for (const Case& C : Cases)
    EXPECT_EQ(InCircularRange(C.Bottom, C.Item, C.TopInc), C.Expected)
        << C.Bottom << " " << C.Item << " " << C.TopInc;
}

}  // namespace
