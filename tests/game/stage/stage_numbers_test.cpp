#include <gtest/gtest.h>

#include <cstdint>
#include <limits>

#include "game/stage/stage_numbers.h"

using game::kLargestRoomBudget;
using game::nextStoredStage;
using game::roomBudget;
using game::stageLabel;

TEST(StageNumbers, LabelRoomsAndNextStage) {
  static_assert(kLargestRoomBudget == 150);
  constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
  struct Case {
    int32_t stored;
    const char* label;
    int32_t rooms;
    int32_t next;
  };
  const Case cases[] = {
      {0, "Stage :1", 5, 1},
      {1, "Stage :2", 10, 2},
      {3, "Stage :4", 20, 4},
      {28, "Stage :29", 145, 29},
      // The map stops growing at the thirtieth stage; later stages play it at its largest.
      {29, "Stage :30", kLargestRoomBudget, 30},
      {30, "Stage :31", kLargestRoomBudget, 31},
      // A store edited by hand must not overflow anything, nor grow a map without end.
      {kMax, "Stage :2147483648", kLargestRoomBudget, kMax},
      {-1, "Stage :0", 5, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(stageLabel(c.stored), c.label) << c.stored;
    EXPECT_EQ(roomBudget(c.stored), c.rooms) << c.stored;
    EXPECT_EQ(nextStoredStage(c.stored), c.next) << c.stored;
  }
}
