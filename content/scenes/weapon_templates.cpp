/*
 * Turns each row of the gun table into a template that builds the gun's in-hand visual on a fresh
 * entity. The sprite goes on the gun itself, and its working points become children whose
 * positions are in the gun's space. A GunRig, added once the muzzle and flash exist, holds
 * references to them, and to the beam or flame where the row asks for one. The flash, beam and
 * flame all start switched off, so other code has to turn them on.
 */
#include "content/scenes/weapon_templates.h"

#include "content/catalog/gun_table.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/physics_world.h"
#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "game/combat/gun_rig.h"
#include "game/enemies/particle_damage.h"
#include "game/player/recoil_pattern.h"

namespace content {

namespace {

using engine::Vec2;

// Where a muzzle rests in its gun's space: at the end of the barrel, in the soldier's hands.
constexpr Vec2 kMuzzle{0, 0.6f};

engine::LineRenderer& addBeam(engine::Entity& beam) {
  auto& line = beam.add<engine::LineRenderer>();
  line.width = 0.12f;
  line.startColor = engine::Color::hex(0x9fe8ff, 0.95f);
  line.endColor = engine::Color::hex(0x4aa8ff, 0.6f);
  line.order = 24;
  // Shown only while the trigger holds the beam.
  line.setEnabled(false);
  return line;
}

// A particle lives at most 0.5 seconds at a speed of at most 9, so the flame reaches no further
// than 4.5 units, and drag shortens that. At 60 a second, about 30 are alive at most.
engine::ParticleSystem& addFlame(engine::Entity& flame) {
  auto& fire = flame.add<engine::ParticleSystem>();
  fire.playOnAwake = false;
  fire.sprite = "fire";
  fire.emissionRate = 60;
  fire.startLifetime = {0.35f, 0.5f};
  fire.startSpeed = {7, 9};
  fire.startSize = {0.35f, 0.6f};
  fire.startRotation = {0, 360};
  fire.startColor = engine::Color::hex(0xffd27a, 1);
  fire.endColor = engine::Color::hex(0xff3b1a, 0);
  fire.shape.angle = 12;
  fire.drag = 1.5f;
  fire.worldSpace = true;
  fire.order = 24;
  fire.collides = true;
  // Particles collide with these three layers alone. The mask comes from the scene's own physics
  // world, so the entity must already belong to a scene.
  fire.collisionMask = flame.scene().system<engine::PhysicsWorld>().maskOf({"Enemy", "Wall", "Target"});
  // The flamer hurts only through its flame; each particle that lands is one small burn.
  auto& burn = flame.add<game::ParticleDamage>();
  burn.EnemyDamage = 4;
  burn.ZombieDamage = 4;
  return fire;
}

// The order of the create calls decides each child's index, which users of the template may rely
// on. Add a new child after the existing ones.
void buildGun(engine::Entity& gun, const GunRow& look) {
  engine::Scene& scene = gun.scene();
  auto& sprite = gun.add<engine::SpriteRenderer>();
  sprite.sprite = look.skin;
  sprite.size = {0.625f, 1.125f};
  sprite.order = 21;

  engine::Entity& flash = scene.create("MuzzleFlash", {}, 0, gun.ref());
  flash.transform().setLocalPosition(kMuzzle);
  auto& flashSprite = flash.add<engine::SpriteRenderer>();
  flashSprite.sprite = "muzzle_flash";
  flashSprite.size = {0.6f, 0.6f};
  flashSprite.order = 23;
  flash.setActive(false);

  engine::Entity& muzzle = scene.create("Bulletpoint", {}, 0, gun.ref());
  muzzle.transform().setLocalPosition(kMuzzle);
  auto& pattern = muzzle.add<game::RecoilPattern>();
  // The table's offsets are relative to the muzzle, while the pattern stores places in the gun's
  // space: an offset of (0.1, 0.05) becomes (0.1, 0.65).
  for (Vec2 offset : look.recoil) pattern.Patterns.push_back(kMuzzle + offset);
  pattern.originalpos = kMuzzle;
  pattern.OriginalClipSize = look.magazine;

  scene.create("CasingPort", {}, 0, gun.ref()).transform().setLocalPosition({0.15f, 0.3f});

  auto& rig = gun.add<game::GunRig>();
  rig.muzzle = muzzle.ref();
  rig.flash = flash.ref();
  // For a plain gun the rig's beam and stream keep their defaults, so code that reads them must
  // allow for neither being set.
  if (look.extra == GunExtra::None) return;
  // Whatever is neither None nor Beam is built as a flame, here and in the branch below; a new
  // kind of extra needs a case in both.
  engine::Entity& extra = scene.create(look.extra == GunExtra::Beam ? "Beam" : "Flame", {}, 0, gun.ref());
  extra.transform().setLocalPosition(kMuzzle);
  if (look.extra == GunExtra::Beam)
    rig.beam = addBeam(extra);
  else
    rig.stream = addFlame(extra);
}

}  // namespace

void registerWeaponTemplates(engine::TemplateRegistry& templates) {
  // The callback keeps a reference to the row, not a copy, so the table has to outlive the
  // registry.
  for (const GunRow& row : kGuns)
    templates.add(row.prefab, [&row](engine::Entity& gun) { buildGun(gun, row); });
}

}  // namespace content
