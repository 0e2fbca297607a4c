#include "game/enemies/particle_damage.h"

#include "engine/core/entity.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie.h"
#include "game/hazards/breachable.h"
#include "game/hazards/oil_tank.h"
#include "game/player/player_movement.h"

namespace game {

void ParticleDamage::onParticleHit(engine::EntityRef target) {
  engine::Entity* struck = target.get();
  if (!struck) return;
  // Tags are not asked: what the entity carries decides, first match only.
  if (Enemy* soldier = struck->get<Enemy>())
    soldier->TakeDamage(EnemyDamage);
  else if (Zombie* zombie = struck->get<Zombie>())
    zombie->TakeDamage(ZombieDamage);
  else if (PlayerMovement* player = struck->get<PlayerMovement>())
    player->TakeDamage(PlayerDamage);
  else if (OilTank* tank = struck->get<OilTank>())
    tank->Blast();
  else if (Breachable* door = struck->get<Breachable>())
    door->Breach();
}

}  // namespace game
