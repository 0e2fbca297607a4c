/*
 * Turns the pull of the aim stick into gun shots, or into knife stabs when there is no muzzle.
 * shoot() refreshes the gun's flash, beam and stream from its rig, settles a released trigger,
 * then takes at most one of three paths: fire, put out the flash, or stab. A shot steps the recoil
 * and then goes through fireOnce(), which launches bullets, casts a beam or starts a stream, and
 * uses up a round. The magazine step closes the pass, so it sees the count that shot left.
 * showAim() and hideAim() handle the crosshair and aim line apart from firing.
 */
#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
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
#include "game/player/player_firing.h"
#include "game/player/player_movement.h"
#include "game/player/recoil_pattern.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
// Past this the aim stick fires; below it the trigger is let go; exactly at it, neither.
constexpr float kTriggerPull = 0.7f;
constexpr float kKnifeReach = 5;
constexpr int32_t kKnifeDamage = 50;
// The aim ray has no end of its own; this is far beyond any stage.
constexpr float kUnlimitedRay = 10000;
// Where the crosshair sits when the aim ray meets nothing.
constexpr float kCrosshairReach = 10;
constexpr float kCrosshairSpin = 100;  // degrees per second

void hide(engine::LineRenderer* beam) {
  if (beam) beam->setEnabled(false);
}

}  // namespace

void PlayerFiring::wire() { playeraudio = soldier_.entity().get<engine::AudioSource>(); }

void PlayerFiring::create() {
  inventory = soldier_.entity().get<UiInventory>();
  RaycastLine = soldier_.entity().get<engine::LineRenderer>();
}

void PlayerFiring::showAim(float dt) {
  PlayerMovement& s = soldier_;
  engine::Entity* muzzle = s.Bullet_point.get();
  engine::LineRenderer* line = RaycastLine.get();
  if (line) line->setEnabled(muzzle != nullptr);
  setActive(s.Crosshair, muzzle != nullptr);
  if (!muzzle) return;

  engine::Vec2 from = muzzle->transform().position();
  engine::Vec2 up = s.transform().up();
  // The direction is the soldier's facing, not the muzzle's own rotation; the start point does
  // move with the muzzle, so recoil shifts the line.
  raycastHit = s.scene().system<engine::PhysicsWorld>().raycast(from, up, kUnlimitedRay, s.RaycastLayer);
  engine::Vec2 to = raycastHit ? raycastHit->point : from + up * kCrosshairReach;
  if (engine::Entity* crosshair = s.Crosshair.get()) {
    engine::Transform& t = crosshair->transform();
    t.setLocalRotation(t.localRotation() + kCrosshairSpin * dt);
    t.setPosition(to);
  }
  if (line) {
    line->start = from;
    line->end = to;
  }
}

void PlayerFiring::hideAim() {
  setActive(soldier_.Crosshair, false);
  if (engine::LineRenderer* line = RaycastLine.get()) line->setEnabled(false);
}

float PlayerFiring::triggerStrength() const { return std::clamp(soldier_.AimInput().length(), 0.0f, 1.0f); }

void PlayerFiring::shoot() {
  PlayerMovement& s = soldier_;
  StageStatics& shared = s.scene().system<StageStatics>();
  if (s.died || !shared.Player) return;
  engine::Animator* camera = shared.CamShake.get();
  auto cameraFlag = [camera](const char* flag, bool on) {
    if (camera) camera->setBool(flag, on);
  };
  // The shooting state is updated further down, so the camera flag follows a change of the trigger
  // on the next call.
  cameraFlag(names::kFireFlag, s.shooting && !s.reloading);

  const UiInventory* weapons = inventory.get();
  const Weapon* gun = weapons ? weapons->CurrentWeapon : nullptr;
  engine::Entity* muzzle = s.Bullet_point.get();
  // The gun's parts, as its template named them.
  if (const GunRig* rig = muzzle ? muzzle->getInParent<GunRig>() : nullptr) {
    if (rig->flash) muzzleflash = rig->flash;
    // The beam is replaced only by another Line gun, so after a switch to bullets Lazer still
    // refers to the old beam, and fireOnce() or a release can switch it off.
    if (gun && gun->weaponType == WeaponType::Line) {
      LazerDamageRate = gun->LazerdamageRate;
      Lazer = rig->beam;
    }
    if (gun && gun->weaponType == WeaponType::Particle) particle = rig->stream;
  }

  const engine::Joystick* aimStick = s.playerInputs.ShootJoystick.get();
  const bool held = aimStick && aimStick->pressed();
  const bool pulled = held && triggerStrength() > kTriggerPull;
  const bool letGo = !held || triggerStrength() < kTriggerPull;
  engine::AudioSource* audio = playeraudio.get();

  if (letGo) {
    s.shooting = false;
    engine::setActive(muzzleflash, false);
    // The sound is cut here only while a beam shows; a release lets the one-shot sounds of other
    // guns ring out.
    if (engine::LineRenderer* beam = Lazer.get(); beam && beam->isVisible()) {
      if (audio) audio->stop();
      beam->setEnabled(false);
    }
    if (engine::ParticleSystem* flame = particle.get()) flame->stop();
    // Clears the burn delay, so the next pull can hurt flesh with its first beam hit instead of
    // waiting out the old tick.
    nextLazerDamageRate = 0;
    cameraFlag(names::kAutoFlag, false);
  }

  const float now = s.scene().clock().gameTime();
  // A gun drawn empty (its reload was cut short by a switch) has no round to fire; the magazine step below
  // starts its reload in this same frame.
  const RecoilPattern* magazine = s.RecoilPattern.get();
  // A gun without a magazine never runs dry.
  const bool loaded = !magazine || magazine->currentammo > 0;
  if (pulled && now > s.nextfirerate && muzzle && !s.reloading && loaded) {
    if (engine::Animator* soldier = s.PlayerAni.get()) soldier->play(names::kRecoil);
    s.shooting = true;
    RecoilPattern* pattern = s.RecoilPattern.get();
    if (pattern && pattern->Patterns.empty()) pattern->ResetPattern();
    // The wait counts from the moment of this shot: with a firerate of 0.1, a shot at 2.0 bars the
    // next until the time is past 2.1.
    s.nextfirerate = now + s.firerate;
    if (!flashShown(muzzleflash)) engine::setActive(muzzleflash, true);
    // Must come before fireOnce(): this moves the muzzle, and fireOnce() reads the muzzle's
    // position as the point the shot leaves from.
    if (pattern) stepRecoil(*pattern);
    fireOnce(gun ? gun->weaponType : WeaponType::Auto, gun, *muzzle);
  } else if (muzzle && now < s.nextfirerate && flashShown(muzzleflash)) {
    s.startRoutine(muzzleFlashOff());
  } else if (pulled && now > nextknifefirerate && !muzzle) {
    // A stab that meets nothing still spends the delay and plays the attack animation.
    nextknifefirerate = now + s.Knifefirerate;
    handleKnife();
    if (engine::Animator* soldier = s.PlayerAni.get()) soldier->play(names::kKnifeAttack);
  }

  magazineStep();
}

void PlayerFiring::fireOnce(WeaponType type, const Weapon* gun, engine::Entity& muzzle) {
  PlayerMovement& s = soldier_;
  ++s.shotsFired;
  StageStatics& shared = s.scene().system<StageStatics>();
  engine::Animator* camera = shared.CamShake.get();
  engine::AudioSource* audio = playeraudio.get();
  RecoilPattern* pattern = s.RecoilPattern.get();
  const engine::Vec2 up = s.transform().up();
  // The count drops by one with no floor of its own; the loaded check in shoot() keeps a shot from
  // being taken at zero.
  auto drawRound = [pattern] {
    if (pattern) --pattern->currentammo;
  };
  const engine::Vec2 from = muzzle.transform().position();

  switch (type) {
    case WeaponType::Auto: {
      hide(Lazer.get());
      if (camera) camera->setBool(names::kAutoFlag, true);
      launchBullet(s.scene(), round(), from, s.transform().rotation(), up * s.bullet_Travel_speed);
      drawRound();
      if (audio) audio->playOneShot(s.Bulletsound);
      break;
    }
    case WeaponType::Single:
      hide(Lazer.get());
      if (camera) camera->setBool(names::kSingleFlag, true);
      // The whole fan costs one round, and its start point is read inside the routine instead of
      // being taken from the position above.
      s.startRoutine(bulletSpread());
      drawRound();
      if (audio) audio->playOneShot(s.Bulletsound);
      break;
    case WeaponType::Line: {
      // A held trigger comes here at every shot; waiting for the source to fall silent keeps
      // copies of the sound from piling up.
      if (audio && !audio->isPlaying()) audio->playOneShot(s.Bulletsound);
      engine::LineRenderer* beam = Lazer.get();
      if (beam) beam->setEnabled(true);
      if (camera) camera->setBool(names::kAutoFlag, true);
      const float range = gun ? gun->WeaponRange : 0;
      auto hit = s.scene().system<engine::PhysicsWorld>().raycast(from, up, range, s.Lazerlayer);
      if (beam) {
        beam->start = from;
        // A miss draws the beam to its full range; with no weapon record the range is 0 and a
        // missing beam has no length.
        beam->end = hit ? hit->point : from + up * range;
      }
      if (engine::Entity* target = hit ? hit->entity.get() : nullptr) beamHit(*target, hit->point);
      drawRound();
      break;
    }
    case WeaponType::Particle:
      // A stream already playing is left alone, so repeated shots do not start it again; this case
      // applies no hit itself.
      if (engine::ParticleSystem* flame = particle.get(); flame && !flame->isPlaying()) flame->play();
      drawRound();
      break;
  }
}

void PlayerFiring::beamHit(engine::Entity& target, engine::Vec2 point) {
  PlayerMovement& s = soldier_;
  Hittable* part = partHitBy(target, Side::Player, HitSource::Beam);
  const Hit hit{s.giveDamage, Side::Player, HitSource::Beam, s.self()};
  if (part && bleeds(part->targetKind())) {
    // Flesh is burnt once per damage tick, however often the beam fires.
    const float now = s.scene().clock().gameTime();
    // With LazerDamageRate at 0.25, a burn at 4.0 makes flesh hits up to and including 4.25 do
    // nothing, not even spawn blood.
    if (now <= nextLazerDamageRate) return;
    part->takeHit(hit);
    s.scene().spawn(s.Blood_prefab, point);
    nextLazerDamageRate = now + LazerDamageRate;
    return;
  }
  // Scenery shows every shot that meets it, and a door or a tank takes every one.
  s.scene().spawn(s.Hit_prefab, point);
  // There may be no part here: plain scenery shows the mark and takes no damage.
  if (part) part->takeHit(hit);
}

GunRound PlayerFiring::round() const {
  return {soldier_.Bullet_prefab, soldier_.bullet_Travel_speed, soldier_.giveDamage};
}

engine::Routine PlayerFiring::bulletSpread() {
  PlayerMovement& s = soldier_;
  if (engine::Entity* muzzle = s.Bullet_point.get())
    fireFan(s.scene(), round(), muzzle->transform().position(), s.transform().rotation());
  co_await engine::nextFrame();
}

engine::Routine PlayerFiring::muzzleFlashOff() { return flashOff(muzzleflash); }

void PlayerFiring::handleKnife() {
  PlayerMovement& s = soldier_;
  auto hit = s.scene().system<engine::PhysicsWorld>().raycast(s.transform().position(), s.transform().up(),
                                                              kKnifeReach, s.Enemylayer);
  engine::Entity* target = hit ? hit->entity.get() : nullptr;
  Hittable* part = target ? partHitBy(*target, Side::Player, HitSource::Knife) : nullptr;
  if (!part) return;
  // A busy source only mutes the stab; the hit below still lands.
  if (engine::AudioSource* audio = playeraudio.get(); audio && !audio->isPlaying())
    audio->playOneShot(s.KnifeStabSound);
  part->takeHit({kKnifeDamage, Side::Player, HitSource::Knife, s.self()});
}

}  // namespace game
