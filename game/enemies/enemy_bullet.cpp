#include "game/enemies/enemy_bullet.h"

#include "engine/core/entity.h"
#include "engine/physics/collider.h"
#include "game/enemies/bullet_impact.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie.h"
#include "game/level/real_item.h"
#include "game/player/player_movement.h"

namespace game {

void EnemyBullet::onTriggerEnter(engine::Collider& other) {
  if (spent_) return;
  engine::Entity& target = other.entity();

  const std::string* effect = &HitPrefab;
  if (target.compareTag("Player")) {
    if (PlayerMovement* player = target.get<PlayerMovement>()) player->TakeDamage(PlayerDamage);
    effect = &BloodPrefab;
  } else if (target.compareTag("Enemy")) {
    // Stray fire hurts its own side.
    if (Zombie* zombie = target.get<Zombie>())
      zombie->TakeDamage(EnemyDamage);
    else if (Enemy* soldier = target.get<Enemy>())
      soldier->TakeDamage(EnemyDamage);
    effect = &BloodPrefab;
  } else if (target.get<RealItem>() || target.compareTag("Bullet")) {
    return;
  }
  // Enemy fire damages nothing else: tanks, doors, turrets and dummies only stop it.
  spent_ = true;
  endBulletFlight(*this, *effect);
}

}  // namespace game
