#include "game/enemies/enemy.h"

#include <cmath>
#include <numbers>

#include "engine/audio/audio_mixer.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/combat/gun.h"
#include "game/names.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/game_manage.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

// The line of sight has no length limit; this is farther than any stage grows.
constexpr float kSightRange = 10000;
constexpr float kCooldownTime = 1;
// Coins are flung towards a point drawn this far out on each axis, with this impulse.
constexpr float kCoinScatter = 100;
constexpr float kCoinImpulse = 50;

float degreesOf(engine::Vec2 v) { return std::atan2(v.y, v.x) * 180.0f / std::numbers::pi_v<float>; }

}  // namespace

void Enemy::onStart() {
  setMuzzleFlash(false);
  engine::Rng& random = scene().random();
  const int variants = static_cast<int>(TypesOfEnemy.size());
  // An unauthored soldier keeps the look and weapon he was built with.
  if (variants > 0) {
    randstat = random.range(0, variants);
    if (engine::SpriteRenderer* body = Body.get())
      body->sprite = TypesOfEnemy[static_cast<size_t>(randstat)].BodySkin;
    randstat = random.range(0, variants);
    const EnemyStat& drawn = TypesOfEnemy[static_cast<size_t>(randstat)];
    if (engine::SpriteRenderer* weapon = Weapon.get()) weapon->sprite = drawn.Weapon;
    firerate = drawn.Firerate;
    WeaponSpread = drawn.WeaponSpread;
    Weaponsound = drawn.WeaponSound;
  }
  enemyaudio = entity().get<engine::AudioSource>();
  rb = entity().get<engine::Body>();
  Player = scene().system<StageStatics>().Player;
  if (engine::Entity* muzzle = Bullet_point.get()) recoilPattern = muzzle->get<RecoilPattern>();
  fullHealth_ = Health;
}

void Enemy::onFrame(float) {
  playerFound = PlayerFound();
  const engine::Entity* player = Player.get();
  if (!player || !playerFound) {
    // Out of range the soldier keeps the facing he had.
    setMuzzleFlash(false);
    return;
  }
  if (!PlayerCheck()) {
    iscooldown = true;
  } else if (iscooldown) {
    setMuzzleFlash(false);
    // One per frame in sight, never merged: each clears the cooldown a second after it began, even when
    // sight was lost and won back in between.
    startRoutine(Cooldown());
  } else {
    Shoot();
  }
  // After the shot: a shot fires along the aim of the frame before.
  aimAtPlayer(*player);
}

bool Enemy::PlayerFound() {
  const engine::Entity* centre = CheckPlayerpos.get();
  engine::Vec2 at = centre ? centre->transform().position() : transform().position();
  return scene().system<engine::PhysicsWorld>().overlapsCircle(at, PlayerFindRadius, PlayerLayer);
}

bool Enemy::PlayerCheck() {
  const engine::Entity* origin = CheckPlayerpos.get();
  engine::Vec2 from = origin ? origin->transform().position() : transform().position();
  // Only solid things block sight: a bullet in flight, a coin or a trigger zone is seen through. Counting
  // them would blind a soldier to a player who is shooting at him.
  auto hit = scene().system<engine::PhysicsWorld>().raycast(from, transform().up(), kSightRange,
                                                            engine::LayerMask::all(), false);
  const engine::Entity* seen = hit ? hit->entity.get() : nullptr;
  return seen && seen->compareTag(names::kPlayerTag);
}

void Enemy::aimAtPlayer(const engine::Entity& player) {
  playerdir = (player.transform().position() - transform().position()).normalized();
  lookangle = degreesOf(playerdir) - 90;
  // Set at once, as the body's rotation: the next frame's line of sight looks along it.
  transform().setRotation(lookangle);
}

engine::Routine Enemy::Cooldown() {
  co_await engine::wait(kCooldownTime);
  iscooldown = false;
}

void Enemy::Shoot() {
  const float now = scene().clock().gameTime();
  if (!(now > nextfirerate)) {
    if (now < nextfirerate && muzzleFlashShown()) startRoutine(MuzzleFlasOff());
    return;
  }
  RecoilPattern* pattern = recoilPattern.get();
  if (pattern && pattern->Patterns.empty()) pattern->ResetPattern();
  if (!muzzleFlashShown()) setMuzzleFlash(true);
  if (engine::AudioSource* audio = enemyaudio.get()) audio->playOneShot(Weaponsound);
  engine::Entity* muzzle = Bullet_point.get();
  // A pattern authored empty stays put rather than read past its end.
  if (muzzle && pattern && !pattern->Patterns.empty()) {
    muzzle->transform().setLocalPosition(pattern->Nextpattern());
    pattern->RemovePattern();
  }
  nextfirerate = now + firerate;
  if (WeaponSpread) {
    startRoutine(BulletSpread());
    return;
  }
  // An aimed shot flies straight at the player, whatever the muzzle's turn.
  if (muzzle)
    launchBullet(scene(), round(), muzzle->transform().position(), lookangle,
                 playerdir * bullet_Travel_speed);
}

GunRound Enemy::round() const { return {Bullet_prefab, bullet_Travel_speed, std::nullopt}; }

engine::Routine Enemy::BulletSpread() {
  if (engine::Entity* muzzle = Bullet_point.get())
    fireFan(scene(), round(), muzzle->transform().position(), transform().rotation());
  co_await engine::nextFrame();
}

engine::Routine Enemy::MuzzleFlasOff() { return flashOff(Muzzleflash); }

void Enemy::TakeDamage(int Damage) {
  if (Health <= 0) return;
  if (Damage < Health) {
    Health -= Damage;
    // The bar shows what is left of the starting health, so it is empty only when the soldier falls.
    if (engine::UiImage* bar = Healthfill.get(); bar && fullHealth_ > 0)
      bar->setFillAmount(static_cast<float>(Health) / static_cast<float>(fullHealth_));
    return;
  }
  Health = 0;
  Die();
}

void Enemy::Die() {
  engine::Scene& stage = scene();
  engine::Rng& random = stage.random();
  if (!deathsounds.empty()) {
    const engine::ClipPtr& cry =
        deathsounds[static_cast<size_t>(random.range(0, static_cast<int>(deathsounds.size())))];
    // The soldier's source goes with him this frame; the mixer lets the cry ring out with its settings.
    if (const engine::AudioSource* source = enemyaudio.get(); source && cry)
      stage.system<engine::AudioMixer>().play(cry, {source->group, source->volume, source->pitch});
  }
  const engine::Vec2 at = transform().position();
  if (!DiePrefab.empty()) stage.spawn(DiePrefab, at, transform().rotation());
  for (int i = 0; i < giveCoins; ++i) {
    const float tx =
        static_cast<float>(engine::roundHalfEven(random.range(at.x - kCoinScatter, at.x + kCoinScatter)));
    const float ty =
        static_cast<float>(engine::roundHalfEven(random.range(at.y - kCoinScatter, at.y + kCoinScatter)));
    const engine::Vec2 direction = engine::Vec2{tx - at.x, ty - at.y}.normalized();
    engine::Entity* coin = coinprefab.empty() ? nullptr : stage.spawn(coinprefab, at, 0).get();
    if (!coin) continue;
    // Solid while it flies, so it bounces off walls instead of sailing through them.
    if (auto* collider = coin->get<engine::Collider>()) collider->setTrigger(false);
    if (auto* body = coin->get<engine::Body>()) body->addImpulse(direction * kCoinImpulse);
  }
  StageStatics& shared = stage.system<StageStatics>();
  ++shared.diedenemies;
  if (GameManage* manage = shared.instance.get()) manage->Stagehasbeencleared1();
  stage.destroy(self());
}

void Enemy::setMuzzleFlash(bool shown) { engine::setActive(Muzzleflash, shown); }

bool Enemy::muzzleFlashShown() const { return flashShown(Muzzleflash); }

}  // namespace game
