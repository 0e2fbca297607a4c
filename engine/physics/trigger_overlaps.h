#pragma once

#include <vector>

#include "engine/physics/physics_internal.h"

class b2World;

namespace engine {

class Scene;

namespace physics_detail {

/// Finds which triggers overlap which colliders after each step, so that each overlap is reported once,
/// when it begins. Box2D is not asked: it leaves out pairs without a dynamic body, and triggers on a
/// kinematic bullet or a static pickup must still meet walls and kinematic movers.
class TriggerOverlaps {
 public:
  /// The overlaps that exist now and did not at the previous update, sorted.
  std::vector<ColliderPair> update(b2World& world, const Scene& scene);

 private:
  std::vector<ColliderPair> previous_;
  std::vector<ColliderPair> current_;
};

}  // namespace physics_detail
}  // namespace engine
