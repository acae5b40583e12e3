#include <gtest/gtest.h>

#include <stdexcept>

#include "Platform/Rtl/Events.h"

using namespace px;

TEST(ScopeGuard, PassesOnWhatItsCallableRaisesUnlessTheScopeIsAlreadyUnwinding) {
  int Runs = 0;
  {
    auto G = Finally([&] { ++Runs; });
    auto D = Finally([&] { ++Runs; });
    D.Dismiss();
  }
  EXPECT_EQ(Runs, 1);

  // Ending normally: the callable's exception reaches the caller.
  EXPECT_THROW({ auto G = Finally([] { throw std::runtime_error("from the guard"); }); }, std::runtime_error);

  // Unwinding: the first exception wins and the guard's own is dropped.
  try {
    auto G = Finally([&] {
      ++Runs;
      throw std::logic_error("second");
    });
    throw std::runtime_error("first");
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "first");
  }
  EXPECT_EQ(Runs, 2);

  // A guard whose whole scope runs while another exception unwinds (a destructor on the way out)
  // drops its callable's exception as well, rather than raising out of that destructor.
  struct TCleanup {
    int& Runs;
    ~TCleanup() {
      auto G = Finally([this] {
        ++Runs;
        throw std::logic_error("inner");
      });
    }
  };
  try {
    TCleanup C{Runs};
    throw std::runtime_error("outer");
  } catch (const std::runtime_error& E) {
    EXPECT_STREQ(E.what(), "outer");
  }
  EXPECT_EQ(Runs, 3);
}
