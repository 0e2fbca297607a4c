/*
 * Supplies the builders that turn bare entities into the pieces of the black market, from the
 * things lying on the ground to the delivery and the placement ghosts. Registration pairs a
 * template name with a builder; the builder runs later, on the spawned entity, and gives it
 * pictures, colliders, sounds and game components. The builders share no mutable state. Pieces
 * find each other by template name or by reference: the helicopter's holder carries the names of
 * its box and arrow, and references to its animator and landing mark.
 */
#include "content/scenes/market_templates.h"

#include "content/scenes/build_parts.h"
#include "content/scenes/enemy_templates.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/stage_layout.h"
#include "content/ui/ui_kit.h"
#include "engine/audio/audio_clip_library.h"
#include "engine/audio/audio_source.h"
#include "engine/core/color.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/animator.h"
#include "engine/render/sprite_renderer.h"
#include "engine/ui/ui_image.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/hazards/fire_pit.h"
#include "game/hazards/magnet.h"
#include "game/hazards/rotate.h"
#include "game/level/item_spawn.h"
#include "game/names.h"

namespace content {

namespace {

using engine::Color;
using engine::Vec2;

// A placed fire pit burns this long; the yard's own burns for the whole stage.
constexpr float kSoldFirePitTime = 40;
// Wide enough to touch from the ground beside it without standing under the rotor.
constexpr float kHelicopterReach = 2;

engine::ClipPtr clip(engine::Scene& scene, const char* id) {
  return scene.system<engine::AudioClipLibrary>().get(id);
}

// The circle reports touches but does not block, so the soldier can walk right into a phone, an
// item box or a landing zone.
engine::CircleCollider& trigger(engine::Entity& e, float radius) {
  auto& shape = e.add<engine::CircleCollider>();
  shape.setRadius(radius);
  shape.setTrigger(true);
  return shape;
}

// A soft ring that breathes under a pickup the player has to find.
void beacon(engine::Entity& owner, float size, Color color) {
  engine::Entity& ring = childAt(owner, "Beacon", {});
  addSprite(ring, "shockwave_ring", {size, size}, 1).color = color;
  auto& breathe = ring.add<engine::Animator>();
  engine::AnimationClip pulse;
  pulse.length = 1.2f;
  pulse.scale.keys = {{0, {0.7f, 0.7f}}, {0.6f, {1.1f, 1.1f}}, {1.2f, {0.7f, 0.7f}}};
  // The alpha is scaled from the caller's own colour: the phone's 0.7 sinks to 0.21 when the ring
  // is widest. First and last keys are equal here and in the scale, so the pulse repeats without a
  // jump.
  pulse.color.keys = {{0, color}, {0.6f, color.withAlpha(color.a * 0.3f)}, {1.2f, color}};
  breathe.states = {{"Pulse", pulse, 1}};
  breathe.defaultState = "Pulse";
}

void buildPhone(engine::Entity& e) {
  e.setLayer(layers::kPickup);
  // Reaches past the picture, whose half height is 0.385, so brushing the phone is enough.
  trigger(e, 0.55f);
  beacon(e, 1.6f, palette::kAccent.withAlpha(0.7f));
  addSprite(e, "phone", {0.55f, 0.77f}, 3);
  e.add<game::BlackMarketPhone>().PickedUpSound = clip(e.scene(), "phone_ring");
}

// Serves both the single coin and the stack; amount is what the coin is worth, and size drives the
// picture and the collider together.
void buildBMCoin(engine::Entity& e, int amount, float size) {
  e.setLayer(layers::kPickup);
  auto& body = e.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  body.setMass(5);
  body.setLinearDamping(5);
  body.setFixedRotation(true);
  // Not made a trigger, so the coin stays solid. The radius follows the picture: 0.22 for the 0.5
  // coin, 0.33 for the 0.75 stack.
  e.add<engine::CircleCollider>().setRadius(size * 0.44f);
  addSprite(e, "bm_coin", {size, size}, 2);
  e.add<game::BMCoin>().BmCoinsamount = amount;
  auto& magnet = e.add<game::Magnet>();
  magnet.radius = 3;
  magnet.Speed = 6;
  magnet.player = engine::LayerMask::of(layers::kPlayer);
}

// The craft comes down out of the sky over its first seconds and lifts off again when it is collected.
// Only the craft's picture moves; the touch zone stays on the landing spot.
engine::Animator& helicopterFlight(engine::Entity& craft) {
  auto& flight = craft.add<engine::Animator>();
  engine::AnimationClip arrive;
  // Taken from the holder's constant, so the picture's landing and the holder's arrival time
  // cannot drift apart when one is changed.
  arrive.length = game::BmItemHolder::kArrivalTime;
  arrive.loop = false;
  // Offsets are relative to the landing spot. The craft drops from 9 to 0.4 in the first 80% of
  // the time and settles the last 0.4 in the remaining fifth, which reads as braking.
  arrive.position.keys = {{0, {0, 9}}, {arrive.length * 0.8f, {0, 0.4f}}, {arrive.length, {0, 0}}};
  arrive.scale.keys = {{0, {1.5f, 1.5f}}, {arrive.length, {1, 1}}};
  engine::AnimationClip landed;
  landed.length = 1;
  engine::AnimationClip go;
  go.length = 4;
  go.loop = false;
  // Lifts 0.6 straight up in the first second, then sweeps away to the upper right while growing.
  // The colour keys below hold it opaque until 2.8 of the 4 seconds, then fade it out.
  go.position.keys = {{0, {0, 0}}, {1, {0, 0.6f}}, {go.length, {6, 16}}};
  go.scale.keys = {{0, {1, 1}}, {go.length, {1.6f, 1.6f}}};
  go.color.keys = {
      {0, Color::white()}, {go.length * 0.7f, Color::white()}, {go.length, Color::white().withAlpha(0)}};
  flight.states = {{"Arrive", arrive, 1}, {"Landed", landed, 1}, {game::names::kHelicopterGo, go, 1}};
  // Landing follows arrival by itself. No transition leads to the departure state, so game code
  // has to start it by its name; renaming the state here alone would break that.
  flight.transitions = {{"Arrive", "Landed", {}, 1.0f}};
  flight.defaultState = "Arrive";
  return flight;
}

void buildHelicopter(engine::Entity& e) {
  engine::Scene& scene = e.scene();
  trigger(e, kHelicopterReach);
  engine::Entity& pad = childAt(e, "Landing Mark", {});
  addSprite(pad, "shockwave_ring", {3.6f, 3.6f}, -7).color = palette::kAccent.withAlpha(0.45f);
  engine::Entity& craft = childAt(e, "Craft", {});
  addSprite(craft, "helicopter_body", {2.2f, 3.7f}, 45);
  // A child of the craft rather than of the root, so it follows the flight's movement and scaling
  // while spinning on its own.
  engine::Entity& rotor = childAt(craft, "Rotor", {});
  addSprite(rotor, "helicopter_rotor", {4.2f, 4.2f}, 46).color = Color::white().withAlpha(0.85f);
  rotor.add<game::Rotate>();
  auto& engineNoise = e.add<engine::AudioSource>();
  engineNoise.clip = clip(scene, "helicopter_loop");
  engineNoise.loop = true;
  engineNoise.volume = 0.5f;
  engineNoise.playOnAwake = true;
  auto& holder = e.add<game::BmItemHolder>();
  // The same component serves helicopter and item box; this type tells the two roles apart, and
  // the box below takes Holder.
  holder.bmItemHolderType = game::BmItemHolderType::Carrier;
  // Box and arrow are given as template names, not entities, so both must stay registered under
  // these names below.
  holder.BmItemBox = kItemBox;
  holder.Indicator = kHelicopterArrow;
  holder.ani = engine::Ref<engine::Animator>(helicopterFlight(craft));
  holder.LandingMark = pad.ref();
}

void buildHelicopterArrow(engine::Entity& e) {
  // Behind its point, like the phone's: over the helicopter, not on it.
  addSprite(childAt(e, "Look", {0, -1.2f}), "arrow_edge", {0.9f, 0.9f}, 61).color = palette::kGo;
}

void buildItemBox(engine::Entity& e) {
  e.setLayer(layers::kPickup);
  trigger(e, 0.6f);
  beacon(e, 1.4f, palette::kGo.withAlpha(0.6f));
  addSprite(e, "item_box", {0.9f, 0.9f}, 3);
  auto& drop = e.add<engine::AudioSource>();
  drop.clip = clip(e.scene(), "box_drop");
  drop.playOnAwake = true;
  e.add<game::BmItemHolder>().bmItemHolderType = game::BmItemHolderType::Holder;
}

void buildFirePit(engine::Entity& e) {
  addSprite(e, "fire_pit", {1.6f, 1.6f}, -5);
  engine::Entity& flame = childAt(e, "Flame", {0, 0.1f});
  addSprite(flame, "fire", {1.1f, 1.1f}, -4);
  // The bar's fill is kept because the fire pit needs its image, handed over below as Health.
  engine::Entity& fill = buildWorldBar(e, 1.2f, 1.1f, 0xf2b233);
  auto& heal = e.add<game::FirePit>();
  heal.healthincreaserate = 1;
  heal.Healthamount = 5;
  // Twice the picture's half width of 0.8, so the soldier is within reach while standing beside
  // the pit.
  heal.EffectRadius = 1.6f;
  heal.PlayerMask = engine::LayerMask::of(layers::kPlayer);
  heal.EffectTime = kSoldFirePitTime;
  heal.Health = fill.get<engine::UiImage>();
}

// A ghost is the item's picture on a zone that tests the ground under it every frame and tints it. Room
// growth's bookkeeping lies over every floor and is never in the way.
void buildGhost(engine::Entity& e, const char* sprite, Vec2 size) {
  addSprite(e, sprite, size, 30);
  auto& zone = e.add<game::ItemSpawn>();
  zone.type = game::ItemPlacetype::Placable;
  // The tested ground is exactly the picture's size, so a ghost of 0.7 by 0.7 asks for that much
  // free floor. Resizing a ghost's picture also changes where it fits.
  zone.SizeX = size.x;
  zone.SizeY = size.y;
  zone.blockingLayers = ~engine::LayerMask::of(kRoomGrowthLayer);
}

// An emplacement's ghost: its base with its head on top, both tinted by the zone.
void buildEmplacementGhost(engine::Entity& e, const char* head, Vec2 headSize) {
  // The zone takes its size from the base, 1 by 1; the head is a picture and adds nothing to the
  // tested ground, even where it is longer than the base.
  buildGhost(e, "sentry_base", {1, 1});
  addSprite(childAt(e, "Head", {}), head, headSize, 31);
}

}  // namespace

void registerMarketTemplates(engine::TemplateRegistry& templates) {
  templates.add(kPhone, buildPhone);
  // The lambdas fix the extra arguments, since a template's builder receives just the entity. Coin
  // and stack differ in worth and size alone.
  templates.add(kBMCoin, [](engine::Entity& e) { buildBMCoin(e, 1, 0.5f); });
  templates.add(kBMCoinStack, [](engine::Entity& e) { buildBMCoin(e, kBMCoinStackAmount, 0.75f); });
  templates.add(kHelicopter, buildHelicopter);
  templates.add(kHelicopterArrow, buildHelicopterArrow);
  templates.add(kItemBox, buildItemBox);
  templates.add(kFirePit, buildFirePit);
  templates.add(kLandMineGhost, [](engine::Entity& e) { buildGhost(e, "land_mine", {0.7f, 0.7f}); });
  templates.add(kFirePitGhost, [](engine::Entity& e) { buildGhost(e, "fire_pit", {1.6f, 1.6f}); });
  templates.add(kPlayerTurretGhost, [](engine::Entity& e) {
    // Comes to 0.875 by 1.125. The float literals matter: in whole numbers 56 / 64 would be 0 and
    // the head would have no width.
    buildEmplacementGhost(e, "sentry_head", {56.0f / 64, 72.0f / 64});
  });
  templates.add(kDamageLaserGhost, [](engine::Entity& e) {
    buildEmplacementGhost(e, "laser_emitter", {0.75f, 0.75f});
  });
  templates.add(kHealLaserGhost, [](engine::Entity& e) {
    buildEmplacementGhost(e, "laser_emitter_heal", {0.75f, 0.75f});
  });
}

}  // namespace content
