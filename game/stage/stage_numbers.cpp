/*
 * Turns the zero-based stored stage into its label, room count and successor, widening to 64 bits
 * before the arithmetic.
 */
#include "game/stage/stage_numbers.h"

#include <algorithm>
#include <limits>

namespace game {

namespace {
int32_t saturated(int64_t value) {
  return static_cast<int32_t>(
      std::clamp<int64_t>(value, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}
}  // namespace

std::string stageLabel(int32_t storedStage) {
  return "Stage :" + std::to_string(static_cast<int64_t>(storedStage) + 1);
}

int32_t roomBudget(int32_t storedStage) {
  // Stored 3 gives 5 * 3 + 5 = 20 rooms; 29 reaches the cap of 150; -4 gives -15, raised to 5.
  return static_cast<int32_t>(
      std::clamp<int64_t>(5 * static_cast<int64_t>(storedStage) + 5, 5, kLargestRoomBudget));
}

int32_t nextStoredStage(int32_t storedStage) { return saturated(static_cast<int64_t>(storedStage) + 1); }

}  // namespace game
