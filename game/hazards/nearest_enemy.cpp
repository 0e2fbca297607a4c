/*
 * Runs a circle query and keeps the hit whose entity position is closest to the centre.
 */
#include "game/hazards/nearest_enemy.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"

namespace game {

engine::EntityRef nearestEnemy(engine::Scene& scene, engine::Vec2 centre, float radius,
                               engine::LayerMask layers) {
  engine::EntityRef nearest;
  float best = 0;
  for (const engine::OverlapHit& hit :
       scene.system<engine::PhysicsWorld>().overlapCircle(centre, radius, layers)) {
    const engine::Entity* e = hit.entity.get();
    if (!e) continue;
    const float d = (e->transform().position() - centre).lengthSquared();
    // The empty handle admits the first hit; best starts at 0, which no squared distance could
    // beat.
    if (!nearest || d < best) {
      nearest = hit.entity;
      best = d;
    }
  }
  return nearest;
}

}  // namespace game
