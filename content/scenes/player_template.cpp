/*
 * Assembles the soldier when the player template is spawned. The root entity carries what physics
 * and game logic act on, while pictures and attachment points hang below it as children and follow
 * it. PlayerMovement is added after them, because it is handed references to the children and the
 * animator, along with layer masks, sounds and the names of templates. The scene's audio library
 * and physics world are looked up during the build, so both must be ready before a soldier is
 * spawned.
 */
#include "content/scenes/player_template.h"

#include "content/scenes/stage_layout.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/physics_world.h"
#include "engine/render/animator.h"
#include "engine/render/line_renderer.h"
#include "engine/render/sprite_renderer.h"
#include "game/items/ui_inventory.h"
#include "game/names.h"
#include "game/player/player_movement.h"

namespace content {

namespace {

using engine::Vec2;

engine::ClipPtr clip(engine::Scene& scene, const char* id) {
  return scene.system<engine::AudioClipLibrary>().get(id);
}

// Every shot knocks the soldier back a little along the facing; the knife is a quick swing across.
engine::AnimationClip recoilKick() {
  engine::AnimationClip c;
  c.length = 0.1f;
  c.loop = false;
  // Local y points along the facing, so the negative value is a step back. It peaks at 0.03
  // seconds and ends at zero, letting the empty idle clip take over without a jump.
  c.position.keys = {{0, {0, 0}}, {0.03f, {0, -0.07f}}, {0.1f, {0, 0}}};
  return c;
}

engine::AnimationClip knifeSwing() {
  engine::AnimationClip c;
  c.length = 0.25f;
  c.loop = false;
  // Draws back to -35 degrees, then sweeps 60 degrees across to 25 in a tenth of a second before
  // returning to rest.
  c.rotation.keys = {{0, 0}, {0.08f, -35}, {0.18f, 25}, {0.25f, 0}};
  return c;
}

void buildPlayer(engine::Entity& player) {
  engine::Scene& scene = player.scene();
  const Vec2 at = player.transform().position();
  player.setTag(game::names::kPlayerTag);
  player.setLayer(layers::kPlayer);
  auto& body = player.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  body.setFixedRotation(true);
  // Left alone, a push dies out quickly: a speed of 4 slides about 4 / 8 = 0.5 units.
  body.setLinearDamping(8);
  player.add<engine::CircleCollider>().setRadius(kPlayerRadius);
  auto& aimLine = player.add<engine::LineRenderer>();
  aimLine.width = 0.04f;
  aimLine.startColor = engine::Color::hex(0xff5a4a, 0.7f);
  aimLine.endColor = engine::Color::hex(0xff5a4a, 0.05f);
  aimLine.order = 15;
  player.add<engine::AudioSource>();
  auto& inventory = player.add<game::UiInventory>();

  // The picture is a child of its own so that recoil and knife swing move it alone; animating the
  // root would shift the collider and the aim with it.
  engine::Entity& bodySprite = scene.create("Body", at, 0, player.ref());
  auto& skin = bodySprite.add<engine::SpriteRenderer>();
  skin.size = {1.25f, 1.25f};
  skin.order = 20;
  auto& soldierAnim = bodySprite.add<engine::Animator>();
  soldierAnim.states = {{game::names::kIdle, {}, 1},
                        {game::names::kRecoil, recoilKick(), 1},
                        {game::names::kKnifeAttack, knifeSwing(), 1}};
  soldierAnim.parameters = {{game::names::kSpeed, engine::AnimatorParameter::Type::Float}};
  // Both actions fall back to idle when their clip ends. Nothing leads into them, so game code has
  // to play them by name.
  soldierAnim.transitions = {{game::names::kRecoil, game::names::kIdle, {}, 1.0f},
                             {game::names::kKnifeAttack, game::names::kIdle, {}, 1.0f}};
  soldierAnim.defaultState = game::names::kIdle;

  engine::Entity& holder = scene.create("WeaponHolder", at, 0, player.ref());
  // What the soldier holds with no gun drawn; the guns' visuals join the holder beside it.
  engine::Entity& knife = scene.create("Knife", at, 0, holder.ref());
  // The inventory sits on the root and was added before the knife existed, so the reference is
  // filled in here.
  inventory.KnifeVisual = knife.ref();
  auto& knifeSprite = knife.add<engine::SpriteRenderer>();
  knifeSprite.sprite = "knife";
  knifeSprite.size = {0.625f, 1.125f};
  knifeSprite.order = 21;
  engine::Entity& healthCanvas = scene.create("HealthCanvas", at, 0, player.ref());
  engine::Entity& shield = scene.create("Shield", at, 0, player.ref());
  auto& shieldSprite = shield.add<engine::SpriteRenderer>();
  shieldSprite.sprite = "shockwave_ring";
  shieldSprite.size = {1.8f, 1.8f};
  shieldSprite.color = engine::Color::hex(0x6fb8ff, 0.7f);
  // Drawn over the body at 20 and the knife at 21; the aim line at 15 stays beneath them all.
  shieldSprite.order = 22;
  // Lies 1.6 units ahead of the centre, about 1.18 beyond the edge of the soldier's collider,
  // which leaves room for what is put down there.
  engine::Entity& spawnPos = scene.create("SpawnPos", at + Vec2{0, 1.6f}, 0, player.ref());

  auto& pm = player.add<game::PlayerMovement>();
  pm.Footsteps = game::names::kFootstepTemplate;
  pm.body = bodySprite.ref();
  pm.WeaponHolder = holder.ref();
  pm.HealthCanvas = healthCanvas.ref();
  pm.Shield = shield.ref();
  pm.SpawnPos = spawnPos.ref();
  pm.PlayerAni = engine::Ref<engine::Animator>(soldierAnim);
  pm.footsteprate = 0.3f;
  pm.rotspeed = 0.08f;
  engine::PhysicsWorld& physics = scene.system<engine::PhysicsWorld>();
  // Masks are looked up by layer name, so the names must match those the stage gave its layers.
  // Walls belong to the raycast and laser masks but not to the enemy mask.
  pm.RaycastLayer = physics.maskOf({"Enemy", "Wall", "Target"});
  pm.Enemylayer = physics.maskOf({"Enemy", "Target"});
  pm.Lazerlayer = physics.maskOf({"Enemy", "Wall", "Target"});
  pm.Cointakesounds = {clip(scene, "coin_pickup")};
  pm.BmcoinsSound = clip(scene, "bm_coin_pickup");
  pm.PlayerHealSound = clip(scene, "heal");
  pm.KnifeStabSound = clip(scene, "knife_hit");
  pm.HitSound = clip(scene, "player_hurt");
  // These are template names, resolved when something is spawned, so the templates may be
  // registered before or after this one.
  pm.DiePrefab = game::names::kPlayerDeathTemplate;
  pm.Bullet_prefab = game::names::kPlayerBulletTemplate;
  pm.Blood_prefab = game::names::kBloodTemplate;
  pm.Hit_prefab = game::names::kHitEffectTemplate;
}

}  // namespace

void registerPlayerTemplate(engine::TemplateRegistry& templates) {
  // Stores the builder without running it; clips and masks are looked up anew for each soldier, in
  // the scene he is spawned into.
  templates.add(game::names::kPlayerTemplate, buildPlayer);
}

}  // namespace content
