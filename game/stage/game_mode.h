/*
 * Tells GameManage whether to run the defusal stage's numbering, counter and clear check.
 */
#pragma once

#include <cstdint>

namespace game {

enum class GameMode : int32_t { ZombieMode = 0, DefusalMode = 1 };

}  // namespace game
