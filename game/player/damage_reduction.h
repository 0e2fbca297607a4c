#pragma once

#include <algorithm>
#include <cstdint>

namespace game {

/// What a hit of `damage` costs a soldier whose active ability takes `reduction` off each hit. A reduction
/// larger than the hit absorbs it completely; it never turns a hit into healing.
inline int32_t reducedDamage(int32_t damage, int32_t reduction) { return std::max(damage - reduction, 0); }

}  // namespace game
