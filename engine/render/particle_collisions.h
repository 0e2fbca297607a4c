#pragma once

#include <functional>
#include <optional>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"

namespace engine {

/// Where a particle's move first met a collider.
struct ParticleCollision {
  EntityRef entity;
  Vec2 point{};
  /// Surface normal at the point, facing the particle.
  Vec2 normal{};
  /// How far along the move, 0..1.
  float fraction = 0;
};

/// Answers the first collider on the masked physics layers that the straight move from `from` to `to`
/// crosses.
using ParticleCollisionQuery =
    std::function<std::optional<ParticleCollision>(Vec2 from, Vec2 to, LayerMask layers)>;

/// The scene's answer to "did this particle hit anything". By default it asks the scene's physics world
/// (solid colliders only: sparks fly through trigger zones); a scene without one has nothing to hit. A
/// scene may set its own query instead.
class ParticleCollisions : public SceneSystem {
 public:
  explicit ParticleCollisions(Scene& scene);

  /// An empty query goes back to the physics world.
  void setQuery(ParticleCollisionQuery query) { query_ = std::move(query); }
  std::optional<ParticleCollision> firstHit(Vec2 from, Vec2 to, LayerMask layers) const;

 private:
  Scene& scene_;
  ParticleCollisionQuery query_;
};

/// The physics world's answer: a ray along the move, solid colliders only. Nothing when the scene has no
/// physics world (asking does not make one).
std::optional<ParticleCollision> physicsFirstHit(const Scene& scene, Vec2 from, Vec2 to, LayerMask layers);

}  // namespace engine
