#include "ChartsTestSupport.h"

#include <gtest/gtest.h>

namespace pxtest {

std::unique_ptr<TForm> ReadBack(const String& Text) {
  std::unique_ptr<TForm> Back(TForm::Create(nullptr));
  ReadComponentFromText(Text, Back.get());
  return Back;
}

namespace {
class TPackageEnvironment : public ::testing::Environment {
 public:
  void SetUp() override { InitializePackage(); }
  void TearDown() override { FinalizePackage(); }
};
const auto* const Env = ::testing::AddGlobalTestEnvironment(new TPackageEnvironment);
}  // namespace

}  // namespace pxtest
