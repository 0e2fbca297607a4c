#include "engine/ui/ui_navigation.h"

namespace engine {

int pickInDirection(Vec2 from, Vec2 direction, std::span<const Vec2> candidates) {
  Vec2 dir = direction.normalized();
  int best = -1;
  float bestScore = 0;
  for (size_t i = 0; i < candidates.size(); ++i) {
    Vec2 offset = candidates[i] - from;
    float ahead = dot(offset, dir);
    // A button level with the current one is not "above" it, however near.
    if (ahead <= 1e-3f) continue;
    // ahead / |offset|^2 == cos(angle) / |offset|
    float score = ahead / offset.lengthSquared();
    if (best < 0 || score > bestScore) {
      best = static_cast<int>(i);
      bestScore = score;
    }
  }
  return best;
}

}  // namespace engine
