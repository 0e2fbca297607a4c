#include "content/scenes/emplacement_templates.h"

#include "content/scenes/build_parts.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/combat/gun_rig.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/sentry_gun.h"
#include "game/names.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// The base is a unit across; the head's barrels end a little over half a unit out.
constexpr float kBaseRadius = 0.42f;
constexpr Vec2 kMuzzle{0, 0.62f};
constexpr Vec2 kLens{0, 0.3f};

// A solid, unmoving base on the target layer, so that bullets and blasts find the head on it.
engine::Entity& base(engine::Entity& e, const char* sprite) {
  e.setLayer(layers::kTarget);
  e.add<engine::Body>().setType(engine::BodyType::Static);
  e.add<engine::CircleCollider>().setRadius(kBaseRadius);
  addSprite(e, sprite, {1, 1}, 4);
  return e;
}

engine::AudioSource& voice(engine::Entity& head) {
  auto& audio = head.add<engine::AudioSource>();
  audio.volume = 0.55f;
  return audio;
}

void buildTurret(engine::Entity& e, bool hostile) {
  engine::Scene& scene = e.scene();
  base(e, hostile ? "sentry_base_hostile" : "sentry_base");
  // Lifetime (the player's) in the player's amber, hit points (the enemies') in the soldiers' red.
  engine::Entity& fill = buildWorldBar(e, 1.0f, 0.75f, hostile ? 0xd8443a : 0xe8b33a);

  engine::Entity& head = childAt(e, "Head", {});
  addSprite(head, hostile ? "sentry_head_hostile" : "sentry_head", {56.0f / 64, 72.0f / 64}, 7);
  voice(head);
  engine::Entity& muzzle = childAt(head, "Muzzle", kMuzzle);
  engine::Entity& flash = childAt(head, "Muzzleflash", kMuzzle + Vec2{0, 0.12f});
  addSprite(flash, "muzzle_flash", {0.5f, 0.5f}, 8);
  flash.setActive(false);

  auto& rig = head.add<game::GunRig>();
  rig.muzzle = muzzle.ref();
  rig.flash = flash.ref();

  auto& gun = head.add<game::SentryGun>();
  gun.CheckPlayerpos = muzzle.ref();
  gun.Muzzleflash = flash.ref();
  gun.Health = fill.get<engine::UiImage>();
  gun.SentryGunSound = scene.system<engine::AudioClipLibrary>().get("turret_shot");
  if (hostile) {
    gun.Target = game::names::kPlayerTag;
    gun.Bullet_prefab = "EnemyBullet";
    gun.bullet_Travel_speed = 11;
    // Slower to turn and to fire than a soldier: a player who keeps moving outruns its head.
    gun.Rotspeed = 0.35f;
    gun.firerate = 0.6f;
    gun.BulletDamage = 6;
    // Ten rounds bring it down: a player trading shots with it should win when he stands his ground.
    gun.TakeDamage = 10;
    gun.TotalHealth = 100;
    // The reach of a soldier's notice: a player who comes through the room's door.
    gun.FireRadius = 9;
  } else {
    gun.Target = game::names::kEnemyTag;
    gun.Bullet_prefab = "Bullet";
    gun.bullet_Travel_speed = 16;
    gun.Rotspeed = 0.15f;
    gun.firerate = 0.2f;
    gun.BulletDamage = 20;
    gun.EnemyLayer = engine::LayerMask::of(layers::kEnemy);
    gun.FireRadius = 8;
    gun.EffectTime = 45;
  }
}

void buildLaser(engine::Entity& e, game::LaserGun::Lazertype kind) {
  engine::Scene& scene = e.scene();
  const bool heals = kind == game::LaserGun::Lazertype::Healiable;
  base(e, "sentry_base");
  engine::Entity& fill = buildWorldBar(e, 1.0f, 0.75f, heals ? 0x5cf08a : 0xe8b33a);

  engine::Entity& head = childAt(e, "Emitter", {});
  addSprite(head, heals ? "laser_emitter_heal" : "laser_emitter", {0.75f, 0.75f}, 7);
  voice(head);
  engine::Entity& lens = childAt(head, "Lazerpos", kLens);
  auto& beam = head.add<engine::LineRenderer>();
  beam.width = heals ? 0.12f : 0.08f;
  beam.startColor = heals ? Color::hex(0xb8ffd0) : Color::hex(0xffd0d0);
  beam.endColor = heals ? Color::hex(0x5cf08a, 0.7f) : Color::hex(0xff3b3b, 0.8f);
  beam.order = 22;
  beam.setEnabled(false);

  auto& rig = head.add<game::GunRig>();
  rig.muzzle = lens.ref();
  rig.beam = beam;

  auto& laser = head.add<game::LaserGun>();
  laser.lazertype = kind;
  laser.lineRenderer = beam;
  laser.Lazerpos = lens.ref();
  laser.Health = fill.get<engine::UiImage>();
  laser.EffectTime = 40;
  laser.FireRadius = 7;
  laser.EnemyLayer = engine::LayerMask::of(layers::kEnemy);
  laser.PlayerLayer = engine::LayerMask::of(layers::kPlayer);
  laser.damagegiverate = 0.25f;
  laser.damagegive = 12;
  laser.Healthincreaserate = 0.5f;
  laser.giveHealth = 4;
  laser.lazersound = scene.system<engine::AudioClipLibrary>().get(heals ? "heal" : "laser_zap");
}

}  // namespace

void registerEmplacementTemplates(engine::TemplateRegistry& templates) {
  templates.add(game::names::kPlayerTurret, [](engine::Entity& e) { buildTurret(e, false); });
  templates.add(game::names::kEnemyTurret, [](engine::Entity& e) { buildTurret(e, true); });
  templates.add(game::names::kDamageLaser,
                [](engine::Entity& e) { buildLaser(e, game::LaserGun::Lazertype::Damageable); });
  templates.add(game::names::kHealLaser,
                [](engine::Entity& e) { buildLaser(e, game::LaserGun::Lazertype::Healiable); });
}

}  // namespace content
