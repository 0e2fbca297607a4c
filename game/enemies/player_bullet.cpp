#include "game/enemies/player_bullet.h"

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/bullet_impact.h"

namespace game {

void PlayerBullet::onTriggerEnter(engine::Collider& other) {
  if (spent_ || fliesThrough(other.entity())) return;
  spent_ = true;
  const Hittable* part = strike(other.entity(), {Damage, Side::Player, HitSource::Bullet, self()});
  // Anything that cannot be hurt by it (a wall, the player) only stops the bullet.
  endBulletFlight(*this, part && bleeds(part->targetKind()) ? BloodPrefab : HitPrefab);
}

}  // namespace game
