#include "game/enemies/zombie.h"

#include <cmath>
#include <numbers>

#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/ui/ui_image.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/wall.h"
#include "game/names.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

// Coins are flung towards a point drawn this far out on each axis, with this impulse.
constexpr float kCoinScatter = 100;
constexpr float kCoinImpulse = 50;

}  // namespace

void Zombie::onStart() {
  rb = entity().get<engine::Body>();
  // Looked up once: a zombie that rises before the player exists stands still for its whole life.
  Player = scene().system<StageStatics>().Player;
  fullHealth_ = Health;
}

void Zombie::onEnable() {
  if (counted_) return;
  counted_ = true;
  ++scene().system<ZombieCensus>().alive;
}

void Zombie::onDisable() {
  if (!counted_) return;
  counted_ = false;
  --scene().system<ZombieCensus>().alive;
}

void Zombie::onFrame(float) { HandleMove(); }

void Zombie::HandleMove() {
  const engine::Entity* player = Player.get();
  if (!player) return;
  const engine::Vec2 at = transform().position();
  LookDir = (player->transform().position() - at).normalized();
  const float facing = std::atan2(LookDir.y, LookDir.x) * 180.0f / std::numbers::pi_v<float> - 90;
  engine::Entity* look = Look.get();
  (look ? look->transform() : transform()).setRotation(facing);
  if (engine::Body* body = rb.get())
    body->movePosition(at + LookDir * MoveSpeed * scene().clock().stepLength());
}

void Zombie::onContactBegin(const engine::Contact& contact) { touching(contact); }

void Zombie::onContactStay(const engine::Contact& contact) { touching(contact); }

void Zombie::touching(const engine::Contact& contact) {
  if (dead()) return;
  const float now = scene().clock().gameTime();
  // Most reports in a crowd are zombies touching zombies: those, and the player, are told apart before
  // anything is looked up on the other entity.
  if (contact.other == Player) {
    bite(contact.other, now);
    return;
  }
  engine::Entity* other = contact.other.get();
  if (!other || other->compareTag(names::kEnemyTag)) return;
  if (Wall* wall = other->get<Wall>()) {
    // The wall paces its own loss, so a crowd leaning on it costs it no more than one zombie.
    wall->Damagepersec();
    if (wall->walltype == Wall::Walltype::Damageable && now > nextdamgerate) {
      nextdamgerate = now + damagerate;
      TakeDamage(wall->givedamage);
    }
    return;
  }
  bite(contact.other, now);
}

void Zombie::bite(const engine::EntityRef& target, float now) {
  engine::Entity* e = target.get();
  Hittable* prey = e ? partHitBy(*e, Side::Enemy, HitSource::Bite) : nullptr;
  if (!prey || !(now > nextgivedamgerate)) return;
  nextgivedamgerate = now + givedamgerate;
  prey->takeHit({givedamage, Side::Enemy, HitSource::Bite, self()});
}

void Zombie::TakeDamage(int damage) {
  if (Health <= 0) return;
  if (damage < Health) {
    Health -= damage;
    // The bar shows what is left of the starting health, so it is empty only when the zombie falls.
    if (engine::UiImage* bar = Healthfill.get(); bar && fullHealth_ > 0)
      bar->setFillAmount(static_cast<float>(Health) / static_cast<float>(fullHealth_));
    return;
  }
  Health = 0;
  Die();
}

void Zombie::Die() {
  engine::Scene& stage = scene();
  engine::Rng& random = stage.random();
  const engine::Vec2 at = transform().position();
  if (engine::UiImage* bar = Healthfill.get()) bar->setFillAmount(0);
  if (!DiePrefab.empty()) stage.spawn(DiePrefab, at, transform().rotation());
  const int templates = static_cast<int>(coinprefab.size());
  for (int i = 0; i < giveCoins && templates > 0; ++i) {
    const std::string& coinTemplate = coinprefab[static_cast<size_t>(random.range(0, templates))];
    const float tx =
        static_cast<float>(engine::roundHalfEven(random.range(at.x - kCoinScatter, at.x + kCoinScatter)));
    const float ty =
        static_cast<float>(engine::roundHalfEven(random.range(at.y - kCoinScatter, at.y + kCoinScatter)));
    const engine::Vec2 direction = engine::Vec2{tx - at.x, ty - at.y}.normalized();
    engine::Entity* coin = coinTemplate.empty() ? nullptr : stage.spawn(coinTemplate, at, 0).get();
    if (!coin) continue;
    // Solid while it flies, so it bounces off walls instead of sailing through them.
    if (auto* collider = coin->get<engine::Collider>()) collider->setTrigger(false);
    if (auto* body = coin->get<engine::Body>()) body->addImpulse(direction * kCoinImpulse);
  }
  ++stage.system<ZombieCensus>().killed;
  stage.destroy(self());
}

}  // namespace game
