#include "game/hazards/sentry_gun.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/physics/physics_world.h"
#include "engine/ui/ui_image.h"
#include "game/combat/gun.h"
#include "game/hazards/nearest_enemy.h"
#include "game/names.h"
#include "game/player/facing.h"
#include "game/player/turn_smoothing.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

// Far enough to cross any room and the zombie yard.
constexpr float kSightRange = 100;

}  // namespace

bool SentryGun::fightsEnemies() const { return Target == names::kEnemyTag; }
bool SentryGun::fightsPlayer() const { return Target == names::kPlayerTag; }

void SentryGun::onStart() {
  audioSource = entity().get<engine::AudioSource>();
  effecttime = EffectTime;
  fullHealth_ = TotalHealth;
  if (fightsPlayer()) Targetpos = scene().system<StageStatics>().Player;
}

void SentryGun::onFrame(float dt) {
  if (fightsEnemies())
    fightEnemies(dt);
  else if (fightsPlayer() && Targetpos)
    fightPlayer();
  turn(dt);
}

void SentryGun::fightEnemies(float dt) {
  if (engine::UiImage* bar = Health.get())
    bar->setFillAmount(EffectTime > 0 ? std::max(effecttime, 0.0f) / EffectTime : 0.0f);
  if (effecttime > 0)
    effecttime -= dt;
  else
    destroyBase();  // it still fights out this frame

  CloseEnemy();
  Targetpos = closesetenemy;
  const engine::Entity* enemy = Targetpos.get();
  if (!enemy) {
    if (engine::AudioSource* audio = audioSource.get()) audio->stop();
    return;
  }
  playerdir = (enemy->transform().position() - transform().position()).normalized();
  angle = facingAngle(playerdir);
  const float now = scene().clock().gameTime();
  if (now > nextfirerate) {
    engine::setActive(Muzzleflash, true);
    if (engine::AudioSource* audio = audioSource.get(); audio && !audio->isPlaying())
      audio->playOneShot(SentryGunSound);
    fire();
  } else if (now < nextfirerate) {
    engine::setActive(Muzzleflash, false);
  }
}

void SentryGun::fightPlayer() {
  const engine::Entity* player = Targetpos.get();
  // It wakes only for a player inside its radius, as a soldier notices him: a turret looking down a row
  // of doors would otherwise shoot a player from far beyond his screen.
  if ((player->transform().position() - transform().position()).length() > FireRadius) {
    engine::setActive(Muzzleflash, false);
    return;
  }
  playerdir = (player->transform().position() - transform().position()).normalized();
  angle = facingAngle(playerdir);
  const engine::Entity* muzzle = CheckPlayerpos.get();
  const engine::Vec2 from = muzzle ? muzzle->transform().position() : transform().position();
  // Only solid things block its sight: bullets in flight, coins and trigger zones are seen through, or the
  // player's own fire would blind it.
  auto hit = scene().system<engine::PhysicsWorld>().raycast(from, playerdir, kSightRange,
                                                            engine::LayerMask::all(), false);
  const engine::Entity* seen = hit ? hit->entity.get() : nullptr;
  if (!seen || !seen->compareTag(names::kPlayerTag)) {
    engine::setActive(Muzzleflash, false);
    return;
  }
  const float now = scene().clock().gameTime();
  if (now > nextfirerate) {
    engine::setActive(Muzzleflash, true);
    if (engine::AudioSource* audio = audioSource.get()) audio->playOneShot(SentryGunSound);
    fire();
  } else if (now < nextfirerate) {
    engine::setActive(Muzzleflash, false);
  }
}

void SentryGun::fire() {
  nextfirerate = scene().clock().gameTime() + firerate;
  const engine::Entity* muzzle = CheckPlayerpos.get();
  const engine::Vec2 from = muzzle ? muzzle->transform().position() : transform().position();
  // Along the head's facing, not the aim: a head still turning sends its shots wide.
  launchBullet(scene(), {.bullet = Bullet_prefab, .speed = bullet_Travel_speed, .damage = BulletDamage}, from,
               angle, transform().up() * bullet_Travel_speed);
}

void SentryGun::turn(float dt) {
  transform().setRotation(smoothTurn(transform().rotation(), angle, refrotspeed, Rotspeed, dt));
}

void SentryGun::CloseEnemy() {
  closesetenemy = nearestEnemy(scene(), transform().position(), FireRadius, EnemyLayer);
}

void SentryGun::TakeDamage1() {
  if (!fightsPlayer() || TotalHealth <= 0) return;
  if (fullHealth_ <= 0) fullHealth_ = TotalHealth;  // hit before its first frame
  if (TakeDamage < TotalHealth) {
    TotalHealth -= TakeDamage;
    if (engine::UiImage* bar = Health.get())
      bar->setFillAmount(fullHealth_ > 0 ? static_cast<float>(TotalHealth) / fullHealth_ : 0.0f);
    return;
  }
  TotalHealth = 0;
  destroyBase();
}

void SentryGun::destroyBase() {
  const engine::EntityRef base = transform().parent();
  scene().destroy(base ? base : self());
}

}  // namespace game
