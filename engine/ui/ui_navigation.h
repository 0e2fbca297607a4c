#pragma once

#include <span>

#include "engine/core/vec2.h"

namespace engine {

/// Which candidate a pad press in `direction` moves to from `from`: only candidates ahead count (more than
/// a sliver past the line through `from` square to the direction), and the best is the one that is near
/// and in line, scored cos(angle off the direction) / distance. -1 when nothing lies ahead. Ties keep the
/// earlier candidate.
int pickInDirection(Vec2 from, Vec2 direction, std::span<const Vec2> candidates);

}  // namespace engine
