// The hint window's placement by corner and its delay.
#include "Comps/VclCommon/PXHintWindow.h"

#include <gtest/gtest.h>

#include <memory>

#include "Platform/Vcl/ExtCtrls.h"

using namespace px;

TEST(HintWindow, CornerPlacesTheHintBesideThePoint) {
  std::unique_ptr<TPXHintWindow> H(TPXHintWindow::Create(nullptr));
  const TPoint P(500, 400);
  for (Integer Corner = 0; Corner < 4; ++Corner) {
    H->SetCorner(Corner);
    H->ActivateHint(P, "12.5, 7");
    ASSERT_TRUE(H->IsActive());
    TRect R = H->GetBoundsRect();
    EXPECT_FALSE(R.IsEmpty());
    // Odd corners put the hint left of the point, and corners 2 and 3 put it above. With corner 3
    // the right edge is therefore HintGap short of x 500 and the bottom edge HintGap short of y
    // 400.
    bool Right = Corner == 1 || Corner == 3, Bottom = Corner >= 2;
    EXPECT_EQ(Right ? R.Right : R.Left, Right ? P.X - TPXHintWindow::HintGap : P.X + TPXHintWindow::HintGap);
    EXPECT_EQ(Bottom ? R.Bottom : R.Top, Bottom ? P.Y - TPXHintWindow::HintGap : P.Y + TPXHintWindow::HintGap);
    H->Hide();
    EXPECT_FALSE(H->IsActive());
  }
  H->SetCorner(9);
  EXPECT_EQ(H->GetCorner(), 3);
  // Near the screen's edge the hint stays on the screen.
  H->SetCorner(2);
  // Corner 2 puts the hint's bottom edge above y 1, so its top would be negative if it were not
  // pushed back onto the screen.
  H->ActivateHint(TPoint(1, 1), "edge");
  EXPECT_GE(H->GetBoundsRect().Top, 0);
  EXPECT_GE(H->GetBoundsRect().Left, 0);
}

TEST(HintWindow, IntervalDelaysTheFirstShow) {
  std::unique_ptr<TPXHintWindow> H(TPXHintWindow::Create(nullptr));
  H->SetInterval(-5);
  EXPECT_EQ(H->GetInterval(), 0);
  H->SetInterval(200);
  H->ActivateHint(TPoint(100, 100), "a");
  EXPECT_FALSE(H->IsActive());
  EXPECT_TRUE(H->IsHintPending());
  // The interval is 200, so moving the timer clock on by 250 passes it, and the hint that was
  // pending becomes the active one.
  AdvanceTimerClock(250);
  EXPECT_TRUE(H->IsActive());
  EXPECT_EQ(H->GetCaption(), "a");
  // Once shown, it follows the pointer at once.
  H->ActivateHint(TPoint(120, 100), "b");
  EXPECT_EQ(H->GetCaption(), "b");
  // Hiding drops a waiting hint.
  H->Hide();
  H->ActivateHint(TPoint(100, 100), "c");
  H->Hide();
  AdvanceTimerClock(500);
  EXPECT_FALSE(H->IsActive());
}
