/*
 * Spawns the bullets of a shot and times the muzzle flash, keeping no state between calls. Both
 * launchBullet() forms get their bullet and its damage from spawnRound() and differ in where the
 * velocity comes from; fireFan() repeats the one that follows the bullet's heading.
 */
#include "game/combat/gun.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/physics/body.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/player_bullet.h"

namespace game {

namespace {

// A bullet with neither component is left as spawned.
void carryDamage(engine::Entity& bullet, int32_t damage) {
  if (auto* round = bullet.get<PlayerBullet>())
    round->Damage = damage;
  else if (auto* round = bullet.get<EnemyBullet>())
    round->PlayerDamage = damage;
}

engine::Entity* spawnRound(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float rotation) {
  if (round.bullet.empty()) return nullptr;
  engine::Entity* bullet = scene.spawn(round.bullet, from, rotation).get();
  // Tests whether a damage is set, not its value: a damage of 0 is written too.
  if (bullet && round.damage) carryDamage(*bullet, *round.damage);
  return bullet;
}

}  // namespace

engine::Entity* launchBullet(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float rotation,
                             engine::Vec2 velocity) {
  engine::Entity* bullet = spawnRound(scene, round, from, rotation);
  if (bullet)
    if (auto* body = bullet->get<engine::Body>()) body->setVelocity(velocity);
  return bullet;
}

engine::Entity* launchBullet(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float rotation) {
  engine::Entity* bullet = spawnRound(scene, round, from, rotation);
  // A bullet without a Body gets no velocity but is still returned.
  if (bullet)
    if (auto* body = bullet->get<engine::Body>()) body->setVelocity(bullet->transform().up() * round.speed);
  return bullet;
}

// A facing of 90 sends bullets at 90, 95, 100, 85 and 80 degrees.
void fireFan(engine::Scene& scene, const GunRound& round, engine::Vec2 from, float facing) {
  for (float offset : kFan) launchBullet(scene, round, from, facing + offset);
}

bool flashShown(const engine::EntityRef& flash) {
  const engine::Entity* f = flash.get();
  return f && f->activeSelf();
}

// The reference is taken by value because the coroutine reads it after the wait, when a caller's
// variable may be gone.
engine::Routine flashOff(engine::EntityRef flash) {
  co_await engine::wait(kFlashTime);
  engine::setActive(flash, false);
}

}  // namespace game
