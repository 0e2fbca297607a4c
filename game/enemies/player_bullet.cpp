#include "game/enemies/player_bullet.h"

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "game/enemies/bullet_impact.h"
#include "game/enemies/dummy.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie.h"
#include "game/hazards/breachable.h"
#include "game/hazards/oil_tank.h"
#include "game/hazards/sentry_gun.h"
#include "game/level/real_item.h"

namespace game {

void PlayerBullet::onTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  engine::Entity& target = other.entity();

  if (target.compareTag("Enemy")) {
    if (Enemy* soldier = target.get<Enemy>())
      soldier->TakeDamage(Damage);
    else if (Zombie* zombie = target.get<Zombie>())
      zombie->TakeDamage(Damage);
    spent_ = true;
    endBulletFlight(*this, BloodPrefab);
    return;
  }
  if (target.get<RealItem>() || target.compareTag("Bullet")) return;

  if (OilTank* tank = target.get<OilTank>())
    tank->Blast();
  else if (Breachable* door = target.get<Breachable>())
    door->Breach();
  else if (SentryGun* gun = target.getInChildren<SentryGun>())  // a turret may sit on a mount it rides
    gun->TakeDamage1();
  else if (Dummy* dummy = target.get<Dummy>())
    dummy->TakeDamage();
  // Anything else (a wall) only stops the bullet.
  spent_ = true;
  endBulletFlight(*this, HitPrefab);
}

}  // namespace game
