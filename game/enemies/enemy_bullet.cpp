#include "game/enemies/enemy_bullet.h"

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/bullet_impact.h"

namespace game {

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
  engine::Entity& target = other.entity();
  if (spent_ || fliesThrough(target)) return;
  spent_ = true;
  // The player takes what the gun meant for him; stray fire on the soldiers' own side takes the rest.
  Hittable* part = partHitBy(target, Side::Enemy, HitSource::Bullet);
  if (part) {
    const int32_t amount = part->targetKind() == TargetKind::Player ? PlayerDamage : EnemyDamage;
    part->takeHit({amount, Side::Enemy, HitSource::Bullet, self()});
  }
  // Tanks, doors, turrets and dummies only stop it.
  endBulletFlight(*this, part && bleeds(part->targetKind()) ? BloodPrefab : HitPrefab);
}

}  // namespace game
