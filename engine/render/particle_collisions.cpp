/*
 * Finds the first collider on a particle's straight move, using the scene's own query when one is
 * set and a physics raycast otherwise.
 */
#include "engine/render/particle_collisions.h"

#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace engine {

ParticleCollisions::ParticleCollisions(Scene& scene) : scene_(scene) {}

std::optional<ParticleCollision> ParticleCollisions::firstHit(Vec2 from, Vec2 to, LayerMask layers) const {
  if (query_) return query_(from, to, layers);
  return physicsFirstHit(scene_, from, to, layers);
}

std::optional<ParticleCollision> physicsFirstHit(const Scene& scene, Vec2 from, Vec2 to, LayerMask layers) {
  const PhysicsWorld* world = scene.findSystem<PhysicsWorld>();
  float length = distance(from, to);
  // Checked before the division below: a particle that did not move has no direction to normalise.
  // The negated test rejects a NaN length too.
  if (!world || !(length > 0)) return std::nullopt;
  auto hit = world->raycast(from, (to - from) / length, length, layers, /*includeTriggers=*/false);
  if (!hit) return std::nullopt;
  return ParticleCollision{hit->entity, hit->point, hit->normal, hit->fraction};
}

}  // namespace engine
