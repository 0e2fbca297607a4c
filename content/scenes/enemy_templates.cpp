#include "content/scenes/enemy_templates.h"

#include <string>
#include <vector>

#include "content/scenes/build_parts.h"
#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/enemies/enemy.h"
#include "game/names.h"
#include "game/player/recoil_pattern.h"

namespace content {

namespace {

using engine::Vec2;

// Where the soldier's muzzle rests: past the end of his barrel and clear of his own collider, so his
// bullets never start inside him.
constexpr Vec2 kMuzzle{0, 0.62f};
constexpr float kBodyRadius = 0.42f;

struct Variant {
  const char* body;
  const char* weapon;
  const char* sound;
  float firerate;
  bool spread;
};

// Four looks and four guns: a soldier draws one of each, so a look does not tell what he carries.
// Hostile fire is slower than the player's, so a fight can be won by moving between cover.
constexpr Variant kVariants[] = {
    {"enemy_soldier_1", "gun_rifle", "shot_enemy", 0.55f, false},
    {"enemy_soldier_2", "gun_smg", "shot_smg", 0.35f, false},
    {"enemy_soldier_3", "gun_pistol", "shot_pistol", 0.8f, false},
    {"enemy_soldier_4", "gun_shotgun", "shot_shotgun", 1.4f, true},
};

void buildSoldier(engine::Entity& e) {
  engine::Scene& scene = e.scene();
  auto& sounds = scene.system<engine::AudioClipLibrary>();
  e.setTag(game::names::kEnemyTag);
  e.setLayer(layers::kEnemy);
  // He never walks: kinematic, so the player cannot shove him about, but he blocks the way and bullets.
  e.add<engine::Body>().setType(engine::BodyType::Kinematic);
  e.add<engine::CircleCollider>().setRadius(kBodyRadius);
  e.add<engine::AudioSource>().volume = 0.7f;

  engine::Entity& look = childAt(e, "Body", {});
  auto& body = addSprite(look, kVariants[0].body, {1.25f, 1.25f}, 18);
  engine::Entity& gun = childAt(e, "Weapon", {});
  auto& weapon = addSprite(gun, kVariants[0].weapon, {0.625f, 1.125f}, 19);
  engine::Entity& eyes = childAt(e, "CheckPlayerpos", {});

  engine::Entity& muzzle = childAt(e, "Bullet_point", kMuzzle);
  auto& pattern = muzzle.add<game::RecoilPattern>();
  pattern.Patterns = {kMuzzle, kMuzzle + Vec2{0.05f, 0.02f}, kMuzzle + Vec2{-0.04f, 0.01f},
                      kMuzzle + Vec2{0.03f, 0}};
  pattern.originalpos = kMuzzle;

  engine::Entity& flash = childAt(e, "Muzzleflash", kMuzzle + Vec2{0, 0.1f});
  addSprite(flash, "muzzle_flash", {0.55f, 0.55f}, 23);
  flash.setActive(false);

  engine::Entity& fill = buildWorldBar(e, 1.1f, 0.85f, 0xd8443a);

  auto& soldier = e.add<game::Enemy>();
  soldier.Bullet_point = muzzle.ref();
  soldier.Bullet_prefab = game::names::kEnemyBulletTemplate;
  soldier.bullet_Travel_speed = 11;
  soldier.Health = 100;
  soldier.DiePrefab = game::names::kEnemyDeathTemplate;
  soldier.coinprefab = "Coin";
  soldier.PlayerLayer = engine::LayerMask::of(layers::kPlayer);
  // A room is 14 units across: he notices a player who comes through his room's door.
  soldier.PlayerFindRadius = 9;
  soldier.CheckPlayerpos = eyes.ref();
  soldier.Healthfill = fill.get<engine::UiImage>();
  for (const Variant& v : kVariants)
    soldier.TypesOfEnemy.push_back({v.weapon, v.body, sounds.get(v.sound), v.firerate, v.spread});
  soldier.Weapon = weapon;
  soldier.Body = body;
  soldier.deathsounds = {sounds.get("enemy_death")};
  soldier.Muzzleflash = flash.ref();
}

}  // namespace

engine::Entity& buildWorldBar(engine::Entity& owner, float width, float lift, unsigned fillColour) {
  // Canvas units are hundredths of a world unit; the canvas reaches `lift` up and down from the owner's
  // centre, so it stays above the owner however the owner turns.
  constexpr float kPerUnit = 100;
  constexpr float kThickness = 0.14f;
  engine::Entity& holder = childAt(owner, "HealthCanvas", {});
  auto& canvas = holder.add<engine::UiCanvas>();
  canvas.worldSpace = true;
  canvas.worldSize = {width, 2 * (lift + kThickness / 2)};
  canvas.referenceResolution = canvas.worldSize * kPerUnit;
  canvas.sortOrder = -100;  // under the play interface

  auto bar = [&](const char* name, float inset, engine::Color colour) -> engine::Entity& {
    engine::Entity& e = owner.scene().create(name, owner.transform().position(), 0, holder.ref());
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = {0, 1};
    rect.anchorMax = {1, 1};
    rect.pivot = {0.5f, 1};
    rect.anchoredPosition = {0, -inset};
    rect.sizeDelta = {-2 * inset, kThickness * kPerUnit - 2 * inset};
    auto& image = e.add<engine::UiImage>();
    image.color = colour;
    image.raycastTarget = false;
    return e;
  };
  bar("Bar Back", 0, engine::Color::hex(0x101418, 0.8f));
  engine::Entity& fill = bar("Health", 2, engine::Color::hex(fillColour));
  auto& image = *fill.get<engine::UiImage>();
  image.type = engine::ImageType::Filled;
  image.fillMethod = engine::FillMethod::Horizontal;
  image.fillOrigin = engine::FillOrigin::Left;
  return fill;
}

void registerEnemyTemplates(engine::TemplateRegistry& templates) {
  templates.add(kEnemySoldier, buildSoldier);
}

}  // namespace content
