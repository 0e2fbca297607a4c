/*
 * Acts on the entity the entering collider reports, which is destroyed unless that same entity
 * carries the enemy tag.
 */
#include "game/level/destroyer.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "game/names.h"

namespace game {

void Destroyer::onTriggerEnter(engine::Collider& other) {
  engine::Entity& entered = other.entity();
  if (entered.compareTag(names::kEnemyTag)) return;
  scene().destroy(entered.ref());
}

}  // namespace game
