#include "game/hazards/oil_tank.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/player/player_movement.h"

namespace game {

namespace {
constexpr int kEnemyDamage = 100;
constexpr int kPlayerDamage = 40;
}  // namespace

void OilTank::Blast() {
  if (Health <= 0) return;
  if (takedamage < Health) {
    Health -= takedamage;
    return;
  }
  Health = 0;
  engine::Scene& stage = scene();
  const engine::Vec2 at = transform().position();
  const int32_t killedBefore = stage.system<ZombieCensus>().killed;
  spawnBlastEffect(stage, BlastPrefab, at);
  objects = blastCircle(stage, at, BlastRadius);
  for (const engine::OverlapHit& hit : objects) {
    engine::Entity* target = hit.entity.get();
    if (!target) continue;
    if (target->compareTag("Enemy")) {
      if (Enemy* soldier = target->get<Enemy>())
        soldier->TakeDamage(kEnemyDamage);
      else if (Zombie* zombie = target->get<Zombie>())
        zombie->TakeDamage(kEnemyDamage);
    } else if (PlayerMovement* player = target->get<PlayerMovement>()) {
      player->TakeDamage(kPlayerDamage);
    }
    // Anything else, other tanks included, stays as it is: one tank never sets off the next.
  }
  leaveBlastMark(stage, BlastMark, at, transform().rotation());
  slowDownOnCarnage(stage, killedBefore);
  stage.destroy(self());
}

}  // namespace game
