#pragma once

#include <cstdint>
#include <string>

namespace game {

// The stored stage number is zero-based; players see it plus one. The arithmetic saturates, so a store
// edited by hand cannot overflow it.

/// "Stage :" followed directly by the stage as the player counts it.
std::string stageLabel(int32_t storedStage);
/// The most rooms a map grows, reached on the thirtieth stage. Measured on the development machine with a
/// bot fighting through it, a map this size runs its slowest frame (while it grows) in about 12 ms of the
/// 16.7 ms a 60 Hz frame has; a 200-room map already takes up to 17 ms.
inline constexpr int32_t kLargestRoomBudget = 150;

/// Rooms a defusal stage grows: five per stage, five on the first, up to the largest map; a stage past it
/// plays the largest map. A stored number below the first stage plays the first.
int32_t roomBudget(int32_t storedStage);
/// The stored number after a stage is cleared.
int32_t nextStoredStage(int32_t storedStage);

}  // namespace game
