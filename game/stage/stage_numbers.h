#pragma once

#include <cstdint>
#include <string>

namespace game {

// The stored stage number is zero-based; players see it plus one. The arithmetic saturates, so a store
// edited by hand cannot overflow it.

/// "Stage :" followed directly by the stage as the player counts it.
std::string stageLabel(int32_t storedStage);
/// Rooms a defusal stage grows: five per stage, five on the first.
int32_t roomBudget(int32_t storedStage);
/// The stored number after a stage is cleared.
int32_t nextStoredStage(int32_t storedStage);

}  // namespace game
