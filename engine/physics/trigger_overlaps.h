#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/physics/physics_internal.h"

class b2Body;
class b2Fixture;
class b2World;

namespace engine {

class Collider;
class Scene;

namespace physics_detail {

/// Finds which triggers overlap which colliders after each step, so that each overlap is reported once,
/// when it begins. Pairs with a dynamic body come from Box2D's own sensor contacts; Box2D leaves out pairs
/// without one, so a trigger on a kinematic mover or a static pickup searches the tree for those itself.
/// Either way the exact shapes decide, so both give the same answer. A static trigger can only meet
/// kinematic colliders, so while there are few of those it looks at them instead of searching the tree.
class TriggerOverlaps {
 public:
  /// The overlaps that exist now and did not at the previous update, sorted. `kinematic`: the enabled
  /// kinematic bodies of the world.
  std::vector<ColliderPair> update(b2World& world, const Scene& scene, const std::vector<b2Body*>& kinematic);
  /// The collider's fixture has just become a sensor (made as one, or switched).
  void noteSensor(Collider& collider);

 private:
  std::vector<ColliderPair> previous_;
  std::vector<ColliderPair> current_;
  // Every collider whose fixture became a sensor; those that stopped being one are dropped at the update.
  std::vector<Ref<Collider>> sensors_;
  std::vector<b2Fixture*> kinematicFixtures_;  // scratch of each update
  std::vector<Collider*> live_;                // scratch of each update: the listed triggers taking part
};

}  // namespace physics_detail
}  // namespace engine
