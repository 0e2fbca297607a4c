/*
 * Wears a tank's health down hit by hit and, on the hit that empties it, damages what a circle
 * query finds, then destroys the tank. The kill count is read before the damage and passed on
 * after it.
 */
#include "game/hazards/oil_tank.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"

namespace game {

namespace {
constexpr int kEnemyDamage = 100;
constexpr int kPlayerDamage = 40;
}  // namespace

void OilTank::Blast() {
  if (Health <= 0) return;
  // With 50 health and 10 a hit, four hits leave 10; the fifth fails this test and explodes.
  if (takedamage < Health) {
    Health -= takedamage;
    return;
  }
  // Set before damage goes out, so a hit coming back to this tank stops at the first check.
  Health = 0;
  engine::Scene& stage = scene();
  const engine::Vec2 at = transform().position();
  const int32_t killedBefore = stage.system<ZombieCensus>().killed;
  spawnBlastEffect(stage, BlastPrefab, at);
  objects = blastCircle(stage, at, BlastRadius);
  for (const engine::OverlapHit& hit : objects) {
    engine::Entity* target = hit.entity.get();
    if (!target) continue;
    // Soldiers and zombies die in it, the player takes a heavy blow.
    if (Hittable* part = partHitBy(*target, Side::Hazard, HitSource::Explosion)) {
      const int32_t amount = part->targetKind() == TargetKind::Player ? kPlayerDamage : kEnemyDamage;
      part->takeHit({amount, Side::Hazard, HitSource::Explosion, self()});
    }
  }
  leaveBlastMark(stage, BlastMark, at, transform().rotation());
  slowDownOnCarnage(stage, killedBefore);
  stage.destroy(self());
}

}  // namespace game
