/*
 * Registers the templates for the grenade, the land mine and the oil tank, and for the effects
 * they name: two sizes of blast and the mark on the ground. The explosives hold only the template
 * names and a radius for their game components, so the effects are tied to them by the shared name
 * constants. A blast or a mark needs nothing more once spawned: its builder starts the animations,
 * and schedules its own removal.
 */
#include "content/scenes/explosive_templates.h"

#include "content/scenes/build_parts.h"
#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/grenade.h"
#include "game/hazards/land_mine.h"
#include "game/hazards/oil_tank.h"
#include "game/stage/stage_statics.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// Reach handed to the game components. The size of the picture is set apart from it, at
// registration, so changing a radius does not change how the blast looks; grenade and mine share
// one picture despite their different reach.
constexpr float kGrenadeRadius = 3;
constexpr float kMineRadius = 1.6f;
constexpr float kTankRadius = 3.5f;
// Has to outlast the slowest part of a blast, the smoke, whose particles live up to 2.2 seconds.
constexpr float kBlastLifetime = 2.5f;
constexpr float kMarkLifetime = 40;

// Sets up a single puff: `count` particles at time zero and none after. `life`, `speed` and `size`
// are ranges, with x the least and y the greatest.
engine::ParticleSystem& particles(engine::Entity& e, const char* sprite, int count, Vec2 life, Vec2 speed,
                                  Vec2 size, Color from, Color to, int order) {
  auto& p = e.add<engine::ParticleSystem>();
  p.looping = false;
  p.duration = 0.4f;
  // With no steady rate, the burst below is the only source of particles.
  p.emissionRate = 0;
  p.bursts = {{0, count}};
  p.shape.kind = engine::ParticleShape::Kind::Circle;
  p.shape.radius = 0.3f;
  p.startLifetime = {life.x, life.y};
  p.startSpeed = {speed.x, speed.y};
  p.startSize = {size.x, size.y};
  p.drag = 3;
  p.sprite = sprite;
  p.startColor = from;
  p.endColor = to;
  p.worldSpace = true;
  p.order = order;
  return p;
}

// A fireball that swells and burns out, a pressure ring racing outwards, sparks, a pall of smoke, the
// camera kicked hard, and a boom.
void buildBlast(engine::Entity& e, float size, const char* sound) {
  engine::Scene& scene = e.scene();
  // Fireball and ring sit on children of their own because each is scaled by its own animator.
  // Draw orders stack smoke 28, ring 29, fireball 30 and sparks 31.
  engine::Entity& ball = childAt(e, "Fireball", {});
  auto& fire = addSprite(ball, "explosion", {size, size}, 30);
  (void)fire;
  auto& swell = ball.add<engine::Animator>();
  engine::AnimationClip burn;
  burn.length = 0.6f;
  burn.loop = false;
  // Scales are factors on `size`: a blast of 3.2 swells to about 3.5 units in 0.12 seconds and
  // ends at 4.3, fading from 0.25 seconds on.
  burn.scale.keys = {{0, {0.35f, 0.35f}}, {0.12f, {1.1f, 1.1f}}, {0.6f, {1.35f, 1.35f}}};
  burn.color.keys = {{0, Color::white()}, {0.25f, Color::white()}, {0.6f, Color::white().withAlpha(0)}};
  swell.states = {{"Burn", burn, 1}};
  swell.defaultState = "Burn";

  engine::Entity& ring = childAt(e, "Shockwave", {});
  addSprite(ring, "shockwave_ring", {size, size}, 29).color = Color::hex(0xffe2b0, 0.8f);
  auto& wave = ring.add<engine::Animator>();
  engine::AnimationClip front;
  front.length = 0.4f;
  front.loop = false;
  // The ring outgrows the fireball, reaching 2.2 times `size`: about 7 units for the common blast
  // and 8.8 for the tank's.
  front.scale.keys = {{0, {0.3f, 0.3f}}, {0.4f, {2.2f, 2.2f}}};
  front.color.keys = {{0, Color::white()}, {0.4f, Color::white().withAlpha(0)}};
  wave.states = {{"Front", front, 1}};
  wave.defaultState = "Front";

  particles(childAt(e, "Sparks", {}), "spark", 40, {0.3f, 0.8f}, {4, 11}, {0.1f, 0.22f}, Color::hex(0xfff1b8),
            Color::hex(0xff7a1a, 0), 31);
  particles(childAt(e, "Smoke", {}), "smoke", 18, {1.2f, 2.2f}, {0.6f, 2.2f}, {0.8f, 1.6f},
            Color::hex(0x3a3430, 0.85f), Color::hex(0x2a2624, 0), 28);

  auto& boom = e.add<engine::AudioSource>();
  boom.clip = scene.system<engine::AudioClipLibrary>().get(sound);
  boom.playOnAwake = true;
  // The shake belongs to the camera's animator, not to the blast, and is skipped when the stage
  // has set none. It plays as the template is built, that is, at the moment of spawning.
  if (engine::Animator* shake = scene.system<game::StageStatics>().CamShake.get()) shake->play(kBlastShake);
  scene.destroy(e.ref(), kBlastLifetime);
}

void buildBlastMark(engine::Entity& e) {
  auto& mark = addSprite(e, "blast_mark", {2.6f, 2.6f}, -9);
  (void)mark;
  auto& fade = e.add<engine::Animator>();
  engine::AnimationClip clip;
  clip.length = kMarkLifetime;
  clip.loop = false;
  // Full strength for 30 seconds, then a fade over the last 10. Clip and removal use the same
  // constant, so the mark is already invisible when it goes.
  clip.color.keys = {{0, Color::white()},
                     {kMarkLifetime * 0.75f, Color::white()},
                     {kMarkLifetime, Color::white().withAlpha(0)}};
  fade.states = {{"Fade", clip, 1}};
  fade.defaultState = "Fade";
  e.scene().destroy(e.ref(), kMarkLifetime);
}

void buildGrenade(engine::Entity& e) {
  e.setLayer(layers::kPickup);
  auto& body = e.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  // An impulse of 50 sends it about 10 units a second; it rolls to a stop some six units out.
  body.setMass(5);
  // Damping sets the throw's reach, roughly speed over damping: 10 / 1.5 is about 6.7 units. A
  // change to it or to the mass moves where grenades land.
  body.setLinearDamping(1.5f);
  body.setAngularDamping(2);
  e.add<engine::CircleCollider>().setRadius(0.16f);
  engine::Entity& look = childAt(e, "Look", {});
  addSprite(look, "grenade", {0.42f, 0.48f}, 14);
  auto& g = e.add<game::Grenade>();
  g.BlastPrefab = kBlast;
  g.BlastMark = kBlastMark;
  g.BlastRadius = kGrenadeRadius;
  g.liveSprite = "grenade_live";
}

void buildLandMine(engine::Entity& e) {
  // Drawn above a blast mark, which lies at -9. The mine is given no body or collider here, unlike
  // the grenade and the tank.
  addSprite(e, "land_mine", {0.7f, 0.7f}, -6);
  auto& m = e.add<game::LandMine>();
  m.BlastPrefab = kBlast;
  m.BlastMark = kBlastMark;
  m.BlastRadius = kMineRadius;
}

void buildOilTank(engine::Entity& e) {
  e.setLayer(layers::kTarget);
  // Static, so neither bullets nor blasts can push the tank from its place.
  e.add<engine::Body>().setType(engine::BodyType::Static);
  e.add<engine::CircleCollider>().setRadius(0.42f);
  addSprite(e, "barrel_oil", {0.95f, 0.95f}, 4);
  auto& t = e.add<game::OilTank>();
  t.BlastPrefab = kTankBlast;
  t.BlastMark = kBlastMark;
  t.BlastRadius = kTankRadius;
}

}  // namespace

void registerExplosiveTemplates(engine::TemplateRegistry& templates) {
  templates.add(kGrenade, buildGrenade);
  templates.add(kLandMine, buildLandMine);
  templates.add(kOilTank, buildOilTank);
  // The two blasts differ only in size and sound; the other timings and particle counts are common
  // to both.
  templates.add(kBlast, [](engine::Entity& e) { buildBlast(e, 3.2f, "explosion"); });
  templates.add(kTankBlast, [](engine::Entity& e) { buildBlast(e, 4, "oil_tank_blast"); });
  templates.add(kBlastMark, buildBlastMark);
}

}  // namespace content
