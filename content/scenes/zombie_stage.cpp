#include "content/scenes/zombie_stage.h"

#include <cmath>
#include <string>

#include "content/scenes/build_parts.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/explosive_templates.h"
#include "content/scenes/stage_layout.h"
#include "content/scenes/zombie_templates.h"
#include "content/ui/ui_kit.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_image.h"
#include "game/enemies/wave_spawner.h"
#include "game/hazards/fire_pit.h"
#include "game/hazards/wall.h"
#include "game/items/item_records.h"
#include "game/level/item_spawner.h"

namespace content {

namespace {

using engine::Vec2;

// The dead come over the north edge: a strip along the top of the arena.
constexpr Vec2 kWaveAreaCentre{0, 13.5f};
constexpr Vec2 kWaveAreaSize{44, 3};

// A barricade the dead wear down by leaning on it: a row of blocks on one collider, with a bar over it.
engine::Entity& barricade(engine::Scene& scene, const char* sprite, Vec2 from, Vec2 to, int health,
                          game::Wall::Walltype type) {
  const Vec2 span = to - from;
  const float length = span.length();
  engine::Entity& wall = scene.create("Barricade", (from + to) * 0.5f);
  wall.setLayer(layers::kWall);
  const bool across = std::abs(span.x) >= std::abs(span.y);
  wall.add<engine::BoxCollider>().setSize(across ? Vec2{length + 1, 1} : Vec2{1, length + 1});
  const int blocks = static_cast<int>(std::round(length)) + 1;
  const Vec2 step = blocks > 1 ? span / static_cast<float>(blocks - 1) : Vec2{};
  for (int i = 0; i < blocks; ++i) {
    engine::Entity& block = scene.create("Block", from + step * static_cast<float>(i), 0, wall.ref());
    auto& r = block.add<engine::SpriteRenderer>();
    r.sprite = sprite;
    r.order = 5;
    if (type == game::Wall::Walltype::Damageable) r.color = engine::Color::hex(0xff9a8a);
  }
  engine::Entity& fill = buildWorldBar(wall, std::max(1.6f, length * 0.5f), 0.85f, 0xc9a13a);
  auto& w = wall.add<game::Wall>();
  w.walltype = type;
  w.WallHealth = health;
  w.getdamage = 1;
  w.damagerate = 0.5f;
  w.givedamage = 10;
  w.Health = fill.get<engine::UiImage>();
  return wall;
}

void firePit(engine::Scene& scene, Vec2 at) {
  engine::Entity& pit = scene.create("Fire Pit", at);
  addSprite(pit, "fire_pit", {1.6f, 1.6f}, -5);
  engine::Entity& flame = childAt(pit, "Flame", {0, 0.1f});
  addSprite(flame, "fire", {1.1f, 1.1f}, -4);
  auto& heal = pit.add<game::FirePit>();
  heal.healthincreaserate = 1;
  heal.Healthamount = 5;
  heal.EffectRadius = 1.6f;
  heal.PlayerMask = engine::LayerMask::of(layers::kPlayer);
  // The yard's pit burns for the whole stage.
  heal.EffectTime = 1e9f;
}

}  // namespace

void buildZombieArena(engine::Scene& scene) {
  buildArena(scene, {"floor_dirt", "wall_brick", {24, 16}});
  // The horde leans on the barricades all the time, and continuous collision would sweep every zombie
  // against them at every step, at a cost that grows with the square of the crowd. Nothing in the yard is
  // fast enough to need it: the dash moves the soldier 0.6 units a step against walls a unit thick, and
  // bullets are trigger zones, which it never sweeps.
  scene.system<engine::PhysicsWorld>().setContinuousCollision(false);
  using Type = game::Wall::Walltype;
  // The yard: two brick runs either side of a metal door to the north, short flanks the crowd slides
  // along and round, and spikes before the door that cut whoever leans on them.
  // Nothing out in the open is solid and square: the dead push straight at the soldier, and a crate in
  // the way would hold one for ever. Every straight obstacle here is a barricade they wear down.
  barricade(scene, "wall_brick", {-9, 5}, {-2, 5}, 40, Type::Normal);
  barricade(scene, "wall_brick", {2, 5}, {9, 5}, 40, Type::Normal);
  barricade(scene, "door_metal", {-1, 5}, {1, 5}, 30, Type::Normal);
  barricade(scene, "wall_brick", {-9, 4}, {-9, -2}, 40, Type::Normal);
  barricade(scene, "wall_brick", {9, 4}, {9, -2}, 40, Type::Normal);
  barricade(scene, "wall_cracked_1", {-2, 8}, {2, 8}, 20, Type::Damageable);
  firePit(scene, {-5, -1});
  // Tanks where the crowd gathers: before the spikes, at the yard's corners and out on the flanks.
  for (Vec2 at : {Vec2{-4, 9}, Vec2{4, 9}, Vec2{-11, 6}, Vec2{11, 6}, Vec2{-15, -6}, Vec2{15, -6}})
    scene.spawn(kOilTank, at);
  // Mines along the ways in.
  for (Vec2 at :
       {Vec2{-6, 11}, Vec2{6, 11}, Vec2{0, 10.5f}, Vec2{-13, 1}, Vec2{13, 1}, Vec2{-11, -4}, Vec2{11, -4}})
    scene.spawn(kLandMine, at);
  // A few grenades to pick up inside the yard and just outside it.
  for (Vec2 at : {Vec2{3, -1}, Vec2{-2, 2}, Vec2{6, -6}, Vec2{-12, -8}}) scene.spawn(kGrenade, at);
}

namespace {

std::string seconds(float s) {
  const int whole = static_cast<int>(std::lround(s));
  return std::to_string(whole) + " s";
}

// One class: a card with the soldier, the ability's badge, its name and what it does.
// Side by side on a landscape screen, one above the other (at `portraitY`) on a portrait one.
engine::Ref<engine::Button> classCard(engine::Entity& panel, const char* name, float x, float portraitY,
                                      const char* soldier, const game::AbilityItem& ability,
                                      std::string effect, engine::Color tint) {
  engine::Button& card = button(panel, name, Place::at({0.5f, 0.5f}, {x, -40}, {560, 600}), "", {}, tint);
  engine::Entity& e = card.entity();
  inPortrait(e, Place::at({0.5f, 0.5f}, {0, portraitY}, {560, 600}));
  auto still = [](engine::UiImage& image) { image.raycastTarget = false; };
  still(addImage(uiNode(e, "Soldier", Place::at({0.5f, 1}, {-90, -170}, {260, 260})), soldier));
  still(addImage(uiNode(e, "Badge", Place::at({0.5f, 1}, {140, -150}, {150, 150})), ability.Skin));
  label(e, "Name", Place::at({0.5f, 1}, {0, -345}, {520, 70}), name, 60, palette::kText).bold = true;
  label(e, "Effect", Place::at({0.5f, 1}, {0, -420}, {520, 50}), std::move(effect), 34, palette::kAccent);
  label(e, "Timing", Place::at({0.5f, 1}, {0, -475}, {520, 46}),
        "for " + seconds(ability.abilitytime) + ", ready again in " + seconds(ability.abiltycooldown), 30,
        palette::kMuted);
  label(e, "Tap", Place::at({0.5f, 0}, {0, 50}, {520, 46}), "TAP TO CHOOSE", 30, palette::kText);
  return engine::Ref<engine::Button>(card);
}

}  // namespace

ZombieHud buildZombieHud(engine::Scene& scene, engine::EntityRef playCanvas, const game::AbilityItem& recon,
                         const game::AbilityItem& breacher) {
  ZombieHud hud;
  if (engine::Entity* play = playCanvas.get()) {
    hud.waveText = engine::Ref<engine::Text>(label(
        *play, "Wave", Place::at({0.5f, 1}, {kCountersX, -125}, {360, 56}), "Wave :1", 44, palette::kAccent));
    hud.waveText->bold = true;
    hud.waveText->shadow = true;
    hud.countdownText = engine::Ref<engine::Text>(label(*play, "CoolDown",
                                                        Place::at({0.5f, 1}, {kCountersX, -190}, {420, 56}),
                                                        "CoolDownTime :0", 40, palette::kText));
    hud.countdownText->shadow = true;
    // Upright, the stage's name moves under the health bar at the right: the wave and its countdown go
    // under it there, in the same column, rather than across it at the top's middle.
    inPortrait(hud.waveText->entity(), Place::at({1, 1}, {-330, -265}, {600, 56}));
    inPortrait(hud.countdownText->entity(), Place::at({1, 1}, {-330, -325}, {600, 50}));
  }

  engine::Entity& canvas = makeCanvas(scene, "Class Canvas", 40);
  addImage(uiNode(canvas, "Shade", Place::fill()), "", palette::kInk.withAlpha(0.75f));
  canvas.get<engine::UiCanvas>()->menu = true;
  engine::Entity& panel = uiNode(canvas, "Panel", Place::at({0.5f, 0.5f}, {0, -20}, {1300, 860}));
  // Upright, as wide as the screen allows: the title at its size needs most of it.
  inPortrait(panel, Place::at({0.5f, 0.5f}, {0, -20}, {960, 1560}));
  addImage(panel, "ui_panel", palette::kPanel).sliceBorder = 32;
  label(panel, "Title", Place::at({0.5f, 1}, {0, -70}, {1200, 90}), "CHOOSE YOUR CLASS", 72, palette::kText)
      .bold = true;
  hud.reconButton =
      classCard(panel, "RECON", -300, 290, "char_ghost", recon,
                "Runs faster: +" + std::to_string(static_cast<int>(recon.bonusspeed)) + " speed",
                engine::Color::hex(0x2f5e7a));
  hud.breacherButton =
      classCard(panel, "BREACHER", 300, -370, "char_commando", breacher,
                "Shield: " + std::to_string(breacher.discountdamage) + " less from every hit",
                engine::Color::hex(0x7a4a2f));
  canvas.setActive(false);
  hud.classCanvas = canvas.ref();
  return hud;
}

void buildWaveSpawner(engine::Scene& scene, const ZombieHud& hud) {
  engine::Entity& area = scene.create("Wave Area", kWaveAreaCentre);
  auto& spawnArea = area.add<game::ItemSpawner>();
  spawnArea.itemSpawnRange = {kWaveAreaSize.x, kWaveAreaSize.y};
  spawnArea.MaxItems = 0;

  engine::Entity& e = scene.create("WaveSpawner");
  auto& waves = e.add<game::WaveSpawner>();
  // Walkers first; runners join them after a minute and a half, brutes after three and a half minutes.
  waves.EnemyTiers = {{kZombieWalker, 90}, {kZombieMixed, 210}, {kZombieHorde, 0}};
  waves.SpawnPosition = engine::Ref<game::ItemSpawner>(spawnArea);
  waves.IncreaseCooldownTime = 5;
  waves.SpawnCountIncrease = 3;
  waves.WaveCount = hud.waveText;
  waves.CoolDownTime = hud.countdownText;
}

}  // namespace content
