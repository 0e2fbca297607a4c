/*
 * Runs the two kinds of grenade, told apart by grenadeType: a pickup that raises the player's
 * count on touch, and a live one whose fuse routine is started in onStart. After the wait the
 * routine shows the effect, queries the circle, hurts what it found, leaves the mark, asks for
 * slow motion and destroys the grenade. The type must be set before onStart runs, because the fuse
 * is lit nowhere else.
 */
#include "game/hazards/grenade.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/names.h"
#include "game/player/player_movement.h"

namespace game {

namespace {
constexpr int kBlastDamage = 100;
}

void Grenade::onStart() {
  if (grenadeType != GrenadeType::Throwable) return;
  if (!liveSprite.empty())
    if (auto* look = entity().getInChildren<engine::SpriteRenderer>()) look->sprite = liveSprite;
  startRoutine(Blast());
}

void Grenade::onContactBegin(const engine::Contact& contact) {
  if (grenadeType != GrenadeType::Equippable) return;
  engine::Entity* other = contact.other.get();
  if (!other || !other->compareTag(names::kPlayerTag)) return;
  if (entity().isBeingDestroyed()) return;  // two touches in one step collect it once
  if (auto* player = other->get<PlayerMovement>()) ++player->GrenadeAmount;
  scene().destroy(self());
}

engine::Routine Grenade::Blast() {
  co_await engine::wait(blastTime);
  engine::Scene& stage = scene();
  const engine::Vec2 at = transform().position();
  // Read before any damage: zombies raise the count as they die inside the loop below, and the
  // difference is this blast's kills.
  const int32_t killedBefore = stage.system<ZombieCensus>().killed;
  spawnBlastEffect(stage, BlastPrefab, at);
  objects = blastCircle(stage, at, BlastRadius);
  for (const engine::OverlapHit& hit : objects)
    if (engine::Entity* target = hit.entity.get()) hurt(*target);
  leaveBlastMark(stage, BlastMark, at, transform().rotation());
  slowDownOnCarnage(stage, killedBefore);
  stage.destroy(self());
}

void Grenade::hurt(engine::Entity& target) {
  // Oil tanks, mines, other grenades, walls, dummies and this grenade take nothing.
  Hittable* part = partHitBy(target, Side::Hazard, HitSource::Grenade);
  if (!part) return;
  // A zombie with 100 health falls at once, since its TakeDamage kills when the damage is not
  // below Health; one with 150 would keep 50.
  int32_t amount = kBlastDamage;
  // The player loses all he has left: only his shield can save him.
  if (const auto* player = dynamic_cast<const PlayerMovement*>(part)) amount = player->Health;
  part->takeHit({amount, Side::Hazard, HitSource::Grenade, self()});
}

}  // namespace game
