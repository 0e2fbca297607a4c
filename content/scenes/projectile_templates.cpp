#include "content/scenes/projectile_templates.h"

#include <string>

#include "content/scenes/stage_layout.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/animator.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/enemies/dummy.h"
#include "game/enemies/enemy_bullet.h"
#include "game/enemies/player_bullet.h"
#include "game/names.h"

namespace content {

namespace {

// A bullet that meets nothing (a gap in the walls, a shot into the open) must not fly for ever.
constexpr float kBulletLifetime = 3;
constexpr float kBloodLifetime = 4;
constexpr float kHitLifetime = 1;

template <class BulletType>
BulletType& bullet(engine::Entity& e, const char* sprite) {
  e.setTag(game::names::kBulletTag);
  e.setLayer(layers::kBullet);
  auto& body = e.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  body.setBullet(true);  // fast and small: swept, so it cannot step through a thin wall
  auto& trigger = e.add<engine::CircleCollider>();
  trigger.setRadius(0.08f);
  trigger.setTrigger(true);
  auto& look = e.add<engine::SpriteRenderer>();
  look.sprite = sprite;
  look.size = {0.16f, 0.4f};
  look.order = 25;
  auto& b = e.add<BulletType>();
  b.BloodPrefab = game::names::kBloodTemplate;
  b.HitPrefab = game::names::kHitEffectTemplate;
  e.scene().destroy(e.ref(), kBulletLifetime);
  return b;
}

engine::ParticleSystem& burst(engine::Entity& e, const char* sprite, int count, engine::Color from,
                              engine::Color to) {
  auto& p = e.add<engine::ParticleSystem>();
  p.looping = false;
  p.duration = 0.3f;
  p.emissionRate = 0;
  p.bursts = {{0, count}};
  p.shape.kind = engine::ParticleShape::Kind::Circle;
  p.shape.radius = 0.1f;
  p.startLifetime = {0.25f, 0.5f};
  p.startSpeed = {1.5f, 4};
  p.startSize = {0.08f, 0.16f};
  p.drag = 4;
  p.sprite = sprite;
  p.startColor = from;
  p.endColor = to;
  p.worldSpace = true;
  p.order = 12;
  return p;
}

// A splat that fades into the floor.
void blood(engine::Entity& e, float size, float fadeAfter, bool fades) {
  engine::Scene& scene = e.scene();
  e.transform().setRotation(scene.random().range(0.0f, 360.0f));
  auto& splat = e.add<engine::SpriteRenderer>();
  splat.sprite = "blood_splat_" + std::to_string(scene.random().range(1, 4));
  splat.size = {size, size};
  splat.order = -10;
  engine::Entity& drops = scene.create("Drops", e.transform().position(), 0, e.ref());
  burst(drops, "blood_drop", 10, engine::Color::hex(0xa01818), engine::Color::hex(0x600c0c, 0));
  if (!fades) return;
  auto& fade = e.add<engine::Animator>();
  engine::AnimationClip clip;
  clip.length = fadeAfter;
  clip.loop = false;
  clip.color.keys = {{0, engine::Color::white()},
                     {fadeAfter * 0.6f, engine::Color::white()},
                     {fadeAfter, engine::Color::white().withAlpha(0)}};
  fade.states = {{"Fade", clip, 1}};
  fade.defaultState = "Fade";
}

}  // namespace

void registerProjectileTemplates(engine::TemplateRegistry& templates) {
  templates.add(game::names::kPlayerBulletTemplate,
                [](engine::Entity& e) { bullet<game::PlayerBullet>(e, "bullet_player"); });
  templates.add(game::names::kEnemyBulletTemplate, [](engine::Entity& e) {
    // Ten hits take a fresh soldier down: enough to cross a guarded room, not to stand in the open.
    bullet<game::EnemyBullet>(e, "bullet_enemy").PlayerDamage = 10;
    // Larger than the player's own rounds, hot red on a dark halo: a round coming at the soldier reads on
    // pale concrete and dark wood alike.
    auto* core = e.get<engine::SpriteRenderer>();
    core->size = {0.24f, 0.6f};
    core->color = engine::Color::hex(0xff5a3c);
    engine::Entity& halo =
        e.scene().create("Halo", e.transform().position(), e.transform().rotation(), e.ref());
    auto& dark = halo.add<engine::SpriteRenderer>();
    dark.sprite = "bullet_enemy";
    dark.size = {0.42f, 0.85f};
    dark.color = engine::Color::hex(0x140404, 0.7f);
    dark.order = 24;
  });

  templates.add(game::names::kBloodTemplate, [](engine::Entity& e) {
    blood(e, 0.9f, kBloodLifetime, true);
    e.scene().destroy(e.ref(), kBloodLifetime);
  });
  // Where the soldier fell: a larger pool that stays for the end screen.
  templates.add(game::names::kPlayerDeathTemplate, [](engine::Entity& e) { blood(e, 1.8f, 0, false); });
  templates.add(game::names::kEnemyDeathTemplate, [](engine::Entity& e) { blood(e, 1.6f, 0, false); });

  templates.add(game::names::kHitEffectTemplate, [](engine::Entity& e) {
    burst(e, "spark", 8, engine::Color::hex(0xffe9a8), engine::Color::hex(0xff8a2a, 0));
    e.scene().destroy(e.ref(), kHitLifetime);
  });

  templates.add(game::names::kDummyTemplate, [](engine::Entity& e) {
    e.setLayer(layers::kTarget);
    auto& look = e.add<engine::SpriteRenderer>();
    look.sprite = "dummy";
    look.size = {1.3f, 1};
    look.order = 4;
    e.add<engine::BoxCollider>().setSize({1.1f, 0.8f});  // no body: it stands still as scenery
    auto& dummy = e.add<game::Dummy>();
    dummy.Health = 100;
    dummy.takeDamage = 10;
    dummy.DiePrefab = game::names::kHitEffectTemplate;
  });
}

}  // namespace content
