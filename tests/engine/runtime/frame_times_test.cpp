#include "engine/runtime/frame_times.h"

#include <gtest/gtest.h>

namespace engine {
namespace {

TEST(FrameTimes, MedianPercentileAndMaximumByNearestRank) {
  FrameTimes times;
  EXPECT_EQ(times.median(), 0);
  EXPECT_EQ(times.max(), 0);
  for (int i = 100; i >= 1; --i) times.add(static_cast<float>(i));  // in any order
  EXPECT_EQ(times.median(), 50);
  EXPECT_EQ(times.percentile(0.99), 99);
  EXPECT_EQ(times.max(), 100);
  EXPECT_EQ(times.percentile(0), 1);
  times.add(5000);  // one spike shows in the maximum, not in the median
  EXPECT_EQ(times.max(), 5000);
  EXPECT_EQ(times.median(), 51);
}

}  // namespace
}  // namespace engine
