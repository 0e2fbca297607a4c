#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/ui/joystick.h"
#include "game/combat/gun.h"
#include "game/combat/gun_rig.h"
#include "game/combat/hit_rules.h"
#include "game/enemies/player_bullet.h"
#include "game/items/item_records.h"
#include "game/items/ui_inventory.h"
#include "game/names.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
// Past this the aim stick fires; below it the trigger is let go; exactly at it, neither.
constexpr float kTriggerPull = 0.7f;
constexpr float kKnifeReach = 5;
constexpr int32_t kKnifeDamage = 50;

void hide(engine::LineRenderer* beam) {
  if (beam) beam->setEnabled(false);
}

}  // namespace

float PlayerMovement::triggerStrength() const { return std::clamp(shootdir.length(), 0.0f, 1.0f); }

void PlayerMovement::Shoot() {
  StageStatics& shared = scene().system<StageStatics>();
  if (died || !shared.Player) return;
  engine::Animator* camera = shared.CamShake.get();
  auto cameraFlag = [camera](const char* flag, bool on) {
    if (camera) camera->setBool(flag, on);
  };
  cameraFlag(names::kFireFlag, shooting && !reloading);

  const UiInventory* weapons = inventory.get();
  const Weapon* gun = weapons ? weapons->CurrentWeapon : nullptr;
  engine::Entity* muzzle = Bullet_point.get();
  // The gun's parts, as its template named them.
  if (const GunRig* rig = muzzle ? muzzle->getInParent<GunRig>() : nullptr) {
    if (rig->flash) muzzleflash = rig->flash;
    if (gun && gun->weaponType == WeaponType::Line) {
      LazerDamageRate = gun->LazerdamageRate;
      Lazer = rig->beam;
    }
    if (gun && gun->weaponType == WeaponType::Particle) particle = rig->stream;
  }

  const engine::Joystick* aimStick = playerInputs.ShootJoystick.get();
  const bool held = aimStick && aimStick->pressed();
  const bool pulled = held && triggerStrength() > kTriggerPull;
  const bool letGo = !held || triggerStrength() < kTriggerPull;
  engine::AudioSource* audio = playeraudio.get();

  if (letGo) {
    shooting = false;
    setFlash(muzzleflash, false);
    if (engine::LineRenderer* beam = Lazer.get(); beam && beam->isVisible()) {
      if (audio) audio->stop();
      beam->setEnabled(false);
    }
    if (engine::ParticleSystem* flame = particle.get()) flame->stop();
    nextLazerDamageRate = 0;
    cameraFlag(names::kAutoFlag, false);
  }

  const float now = scene().clock().gameTime();
  // A gun drawn empty (its reload was cut short by a switch) has no round to fire; the magazine step below
  // starts its reload in this same frame.
  const ::game::RecoilPattern* magazine = RecoilPattern.get();
  const bool loaded = !magazine || magazine->currentammo > 0;
  if (pulled && now > nextfirerate && muzzle && !reloading && loaded) {
    if (engine::Animator* soldier = PlayerAni.get()) soldier->play(names::kRecoil);
    shooting = true;
    ::game::RecoilPattern* pattern = RecoilPattern.get();
    if (pattern && pattern->Patterns.empty()) pattern->ResetPattern();
    nextfirerate = now + firerate;
    if (!flashShown(muzzleflash)) setFlash(muzzleflash, true);
    if (pattern) stepRecoil(*pattern);
    fireOnce(gun ? gun->weaponType : WeaponType::Auto, gun, *muzzle);
  } else if (muzzle && now < nextfirerate && flashShown(muzzleflash)) {
    startRoutine(MuzzleFlasOff());
  } else if (pulled && now > nextknifefirerate && !muzzle) {
    nextknifefirerate = now + Knifefirerate;
    HandleKnife();
    if (engine::Animator* soldier = PlayerAni.get()) soldier->play(names::kKnifeAttack);
  }

  magazineStep();
}

void PlayerMovement::fireOnce(WeaponType type, const Weapon* gun, engine::Entity& muzzle) {
  ++shotsFired;
  StageStatics& shared = scene().system<StageStatics>();
  engine::Animator* camera = shared.CamShake.get();
  engine::AudioSource* audio = playeraudio.get();
  ::game::RecoilPattern* pattern = RecoilPattern.get();
  auto drawRound = [pattern] {
    if (pattern) --pattern->currentammo;
  };
  const engine::Vec2 from = muzzle.transform().position();

  switch (type) {
    case WeaponType::Auto: {
      hide(Lazer.get());
      if (camera) camera->setBool(names::kAutoFlag, true);
      launchBullet(scene(), round(), from, transform().rotation(), up() * bullet_Travel_speed);
      drawRound();
      if (audio) audio->playOneShot(Bulletsound);
      break;
    }
    case WeaponType::Single:
      hide(Lazer.get());
      if (camera) camera->setBool(names::kSingleFlag, true);
      startRoutine(BulletSpread());
      drawRound();
      if (audio) audio->playOneShot(Bulletsound);
      break;
    case WeaponType::Line: {
      if (audio && !audio->isPlaying()) audio->playOneShot(Bulletsound);
      engine::LineRenderer* beam = Lazer.get();
      if (beam) beam->setEnabled(true);
      if (camera) camera->setBool(names::kAutoFlag, true);
      const float range = gun ? gun->WeaponRange : 0;
      auto hit = scene().system<engine::PhysicsWorld>().raycast(from, up(), range, Lazerlayer);
      if (beam) {
        beam->start = from;
        beam->end = hit ? hit->point : from + up() * range;
      }
      if (engine::Entity* target = hit ? hit->entity.get() : nullptr) beamHit(*target, hit->point);
      drawRound();
      break;
    }
    case WeaponType::Particle:
      if (engine::ParticleSystem* flame = particle.get(); flame && !flame->isPlaying()) flame->play();
      drawRound();
      break;
  }
}

void PlayerMovement::beamHit(engine::Entity& target, engine::Vec2 point) {
  Hittable* part = partHitBy(target, Side::Player, HitSource::Beam);
  const Hit hit{giveDamage, Side::Player, HitSource::Beam, self()};
  if (part && bleeds(part->targetKind())) {
    // Flesh is burnt once per damage tick, however often the beam fires.
    const float now = scene().clock().gameTime();
    if (now <= nextLazerDamageRate) return;
    part->takeHit(hit);
    scene().spawn(Blood_prefab, point);
    nextLazerDamageRate = now + LazerDamageRate;
    return;
  }
  // Scenery shows every shot that meets it, and a door or a tank takes every one.
  scene().spawn(Hit_prefab, point);
  if (part) part->takeHit(hit);
}

GunRound PlayerMovement::round() const { return {Bullet_prefab, bullet_Travel_speed, giveDamage}; }

engine::Routine PlayerMovement::BulletSpread() {
  if (engine::Entity* muzzle = Bullet_point.get())
    fireFan(scene(), round(), muzzle->transform().position(), transform().rotation());
  co_await engine::nextFrame();
}

engine::Routine PlayerMovement::MuzzleFlasOff() { return flashOff(muzzleflash); }

void PlayerMovement::HandleKnife() {
  auto hit =
      scene().system<engine::PhysicsWorld>().raycast(transform().position(), up(), kKnifeReach, Enemylayer);
  engine::Entity* target = hit ? hit->entity.get() : nullptr;
  Hittable* part = target ? partHitBy(*target, Side::Player, HitSource::Knife) : nullptr;
  if (!part) return;
  if (engine::AudioSource* audio = playeraudio.get(); audio && !audio->isPlaying())
    audio->playOneShot(KnifeStabSound);
  part->takeHit({kKnifeDamage, Side::Player, HitSource::Knife, self()});
}

}  // namespace game
