// The chart package loaded once around a whole test program, as a host application loads it.
#pragma once

#include <gtest/gtest.h>

#include <functional>
#include <utility>

#include "Comps/Chart/package/PXCharting.h"

namespace pxtest {

// Loads the package before the first test and unloads it after the last; AfterLoad, when given,
// registers what the program's own fixtures need besides (classes read from form files).
class TPackageEnvironment : public ::testing::Environment {
 public:
  explicit TPackageEnvironment(std::function<void()> AfterLoad) : FAfterLoad(std::move(AfterLoad)) {}
  void SetUp() override {
    px::InitializePackage();
    if (FAfterLoad) FAfterLoad();
  }
  void TearDown() override { px::FinalizePackage(); }

 private:
  std::function<void()> FAfterLoad;
};

// Registers the environment with the test runner; called once per program, from a static
// initialiser of its fixture file.
inline ::testing::Environment* AddPackageEnvironment(std::function<void()> AfterLoad = {}) {
  return ::testing::AddGlobalTestEnvironment(new TPackageEnvironment(std::move(AfterLoad)));
}

}  // namespace pxtest
