/*
 * Runs a timed emplacement: each frame shows the lifetime left, drains it, and then does the work
 * of one of two modes, Shoot or Heal. Both follow the same path. Without a valid target they stop
 * the sound, clear their tick time and hide the beam; with one they aim the beam every frame, but
 * hurt or heal only once the game clock has passed the tick time.
 */
#include "game/hazards/laser_gun.h"

#include <algorithm>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/combat/hit_rules.h"
#include "game/hazards/nearest_enemy.h"
#include "game/player/facing.h"
#include "game/player/player_movement.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {

constexpr float kBeamRange = 100;

}  // namespace

void LaserGun::onStart() {
  audioSource = entity().get<engine::AudioSource>();
  if (!lineRenderer) lineRenderer = entity().get<engine::LineRenderer>();
  effectime = EffectTime;
  Player = scene().system<StageStatics>().Player;
  if (engine::Entity* p = Player.get()) player = p->get<PlayerMovement>();
  beamOff();
}

void LaserGun::onFrame(float dt) {
  if (engine::UiImage* bar = Health.get())
    bar->setFillAmount(EffectTime > 0 ? std::max(effectime, 0.0f) / EffectTime : 0.0f);
  if (effectime > 0) {
    effectime -= dt;
  } else {
    // Spent: the base goes at the end of the frame; this frame's work still runs.
    const engine::EntityRef base = transform().parent();
    // The base is the parent; a gun placed without one destroys just itself.
    scene().destroy(base ? base : self());
  }
  if (lazertype == Lazertype::Healiable)
    Heal();
  else
    Shoot();
}

void LaserGun::CloseEnemy() {
  closesetenemy = nearestEnemy(scene(), transform().position(), FireRadius, EnemyLayer);
}

void LaserGun::Shoot() {
  CloseEnemy();
  engine::Entity* enemy = closesetenemy.get();
  if (!enemy) {
    if (engine::AudioSource* audio = audioSource.get()) audio->stop();
    // Zero lets the next enemy be hurt on the first frame it is found. Going straight from one
    // enemy to another does not pass here, so the pace carries over.
    nextdamagegiverate = 0;
    beamOff();
    return;
  }
  beamTo(enemy->transform().position(), EnemyLayer);
  const float now = scene().clock().gameTime();
  // With a pace of 0.25 and a tick at 10.0, frames up to and including 10.25 only redraw the beam.
  // The next tick is counted from the frame that fired, so a late frame delays the following ticks
  // and none are made up.
  if (now <= nextdamagegiverate) return;
  sound();
  nextdamagegiverate = now + damagegiverate;
  // The hurt goes to the nearest enemy, even when the beam stops on another one in front of it.
  strike(*enemy, {.amount = damagegive, .side = Side::Player, .source = HitSource::Beam, .from = self()});
}

// From 98 of 100, a heal of 5 gives 103. The next frame then fails the health test, which turns
// the beam off and clears the pace, so a later hurt is healed at once.
void LaserGun::Heal() {
  PlayerMovement* p = player.get();
  const engine::Entity* soldier = Player.get();
  const bool inside = !scene()
                           .system<engine::PhysicsWorld>()
                           .overlapCircle(transform().position(), FireRadius, PlayerLayer)
                           .empty();
  // A fallen soldier is not raised.
  if (!inside || !p || !soldier || p->died || p->Health >= p->maxhealth) {
    if (engine::AudioSource* audio = audioSource.get()) audio->stop();
    nextHealthincreaserate = 0;
    beamOff();
    return;
  }
  beamTo(soldier->transform().position(), PlayerLayer);
  const float now = scene().clock().gameTime();
  if (now <= nextHealthincreaserate) return;
  sound();
  nextHealthincreaserate = now + Healthincreaserate;
  // Not capped: the last heal may carry him a little past full health, as the fire pit's does.
  p->Health += giveHealth;
}

void LaserGun::beamTo(engine::Vec2 target, engine::LayerMask rayLayers) {
  const engine::Vec2 at = transform().position();
  const engine::Vec2 d = (target - at).normalized();
  auto hit = scene().system<engine::PhysicsWorld>().raycast(at, d, kBeamRange, rayLayers);
  if (engine::LineRenderer* beam = lineRenderer.get()) {
    beam->setEnabled(true);
    const engine::Entity* start = Lazerpos.get();
    beam->start = start ? start->transform().position() : at;
    // The ray may stop early on something else in its layers, and the line ends there. When it
    // meets nothing within range, the line still runs to the target's position.
    beam->end = hit ? hit->point : target;
  }
  transform().setRotation(facingAngle(d));
}

void LaserGun::beamOff() {
  if (engine::LineRenderer* beam = lineRenderer.get()) beam->setEnabled(false);
}

void LaserGun::sound() {
  // A tick that finds the source still playing starts no second copy, so quick ticks do not pile
  // the sound up.
  if (engine::AudioSource* audio = audioSource.get(); audio && !audio->isPlaying())
    audio->playOneShot(lazersound);
}

bool LaserGun::beaming() const {
  const engine::LineRenderer* beam = lineRenderer.get();
  return beam && beam->enabled();
}

}  // namespace game
