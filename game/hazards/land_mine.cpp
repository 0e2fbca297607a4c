/*
 * Queries the blast circle every frame until an entity with the enemy tag is in it, then sets the
 * mine off and strikes everything that same query found. The damage is dealt by onFrame; Blast
 * only shows the effects, sets blown_ and destroys the entity, so calling it alone hurts nobody.
 */
#include "game/hazards/land_mine.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/names.h"

namespace game {

namespace {
constexpr int kBlastDamage = 100;
}

void LandMine::onFrame(float) {
  if (blown_) return;
  engine::Scene& stage = scene();
  objects = blastCircle(stage, transform().position(), BlastRadius);
  bool triggered = false;
  for (const engine::OverlapHit& hit : objects) {
    const engine::Entity* e = hit.entity.get();
    if (e && e->compareTag(names::kEnemyTag)) {
      triggered = true;
      break;
    }
  }
  if (!triggered) return;
  const int32_t killedBefore = stage.system<ZombieCensus>().killed;
  // Sets blown_ before the first strike, so neither a nested call to Blast nor another frame can
  // set the mine off again.
  Blast();
  // A soldier caught in a mine takes what a grenade or a tank gives him.
  for (const engine::OverlapHit& hit : objects)
    if (engine::Entity* target = hit.entity.get())
      strike(*target, {kBlastDamage, Side::Player, HitSource::Mine, self()});
  slowDownOnCarnage(stage, killedBefore);
}

void LandMine::Blast() {
  // A mine goes off once.
  if (blown_) return;
  blown_ = true;
  engine::Scene& stage = scene();
  const engine::Vec2 at = transform().position();
  spawnBlastEffect(stage, BlastPrefab, at);
  leaveBlastMark(stage, BlastMark, at, transform().rotation());
  stage.destroy(self());
}

}  // namespace game
