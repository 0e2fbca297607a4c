#pragma once

// Shared by the physics sources only: the colliders in the world, by layer, so that a query for one or two
// layers (a soldier looking for the player) reads a short list instead of walking the broad phase.

#include <array>
#include <cstdint>
#include <vector>

#include "engine/physics/layers.h"

namespace engine {

class Collider;
class Scene;

namespace physics_detail {

class LayerIndex {
 public:
  /// Lists of at most this many colliders in total are read directly; anything wider asks the tree.
  static constexpr size_t kDirectLimit = 32;

  void add(Collider& collider);
  void remove(Collider& collider);
  /// The colliders on the mask's layers when there are few enough of them to read one by one; null when
  /// the tree should be asked instead. Layers changed since the lists were sorted are sorted again first.
  const std::array<std::vector<Collider*>, kPhysicsLayerCount>* narrow(const Scene& scene, LayerMask mask);

 private:
  void place(Collider& collider, int layer);
  void take(Collider& collider);

  std::array<std::vector<Collider*>, kPhysicsLayerCount> byLayer_;
  uint64_t sortedAtChange_ = 0;
};

}  // namespace physics_detail
}  // namespace engine
