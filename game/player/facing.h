#pragma once

#include <cmath>

#include "engine/core/vec2.h"

namespace game {

/// The rotation, in degrees, that makes an entity's up direction point along `direction`: right is -90,
/// up 0, left 90.
inline float facingAngle(engine::Vec2 direction) {
  return std::atan2(direction.y, direction.x) * 57.29578f - 90.0f;
}

}  // namespace game
