#pragma once

#include <vector>

#include "engine/physics/physics_internal.h"

class b2World;

namespace engine {

class Scene;

namespace physics_detail {

/// Finds which triggers overlap which colliders after each step, so that each overlap is reported once,
/// when it begins. Pairs with a dynamic body come from Box2D's own sensor contacts; Box2D leaves out pairs
/// without one, so a trigger on a kinematic mover or a static pickup searches the tree for those itself.
/// Either way the exact shapes decide, so both give the same answer.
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
