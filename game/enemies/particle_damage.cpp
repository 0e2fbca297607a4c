#include "game/enemies/particle_damage.h"

#include "engine/core/entity.h"
#include "game/combat/hit_rules.h"

namespace game {

int32_t ParticleDamage::amountFor(TargetKind kind) const {
  switch (kind) {
    case TargetKind::Soldier:
      return EnemyDamage;
    case TargetKind::Zombie:
      return ZombieDamage;
    case TargetKind::Player:
      return PlayerDamage;
    case TargetKind::Breakable:
    case TargetKind::Explosive:
    case TargetKind::Turret:
    case TargetKind::Dummy:
      break;
  }
  // Tanks and doors go at one hit, whatever it carries.
  return 0;
}

void ParticleDamage::onParticleHit(engine::EntityRef target) {
  engine::Entity* struck = target.get();
  if (!struck) return;
  // Fire and gas take no side: they burn whoever they reach.
  if (Hittable* part = partHitBy(*struck, Side::Hazard, HitSource::Particle))
    part->takeHit({amountFor(part->targetKind()), Side::Hazard, HitSource::Particle, self()});
}

}  // namespace game
