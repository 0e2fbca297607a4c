/*
 * Builds a walled arena in three planned steps: the camera, floor and walls, then the pilot and
 * the crate dropper, then the on-screen text and the counting zone. At play the pilot's velocity
 * follows the scene's input on each physics step, while the dropper's routine spawns crates by the
 * template name "DemoCrate", so registerDemoTemplates has to have run before the first drop.
 * Bodies that enter the zone's trigger raise its count, which goes both to the label and to the
 * state hash.
 */
#include "content/scenes/demo_scene.h"

#include <string>

#include "content/ui/ui_kit.h"
#include "engine/core/scene.h"
#include "engine/core/state_hash.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_renderer.h"
#include "engine/runtime/scene_registry.h"
#include "engine/ui/text.h"
#include "game/names.h"

namespace content {

namespace {

// Half extents of the open floor, measured to the inner faces of the walls. The tiling, the walls,
// the camera and the drop area derive from them; the pilot's and the zone's positions do not.
constexpr float kHalfWidth = 11;
constexpr float kHalfHeight = 6;

// Steers its body with the movement input (keyboard, pad or a replayed recording).
class DemoPilot : public engine::Behaviour {
 public:
  float speed = 6;
  void onPhysicsStep(float) override {
    if (auto* body = entity().get<engine::Body>()) {
      const engine::InputState& in = scene().input();
      // Setting the velocity outright stops the pilot as soon as the input goes idle. The clamp
      // keeps a diagonal from being faster: an axis of (1, 1) still gives 6 units a second, while
      // a half-pushed stick gives 3.
      body->setVelocity(in.moveAxisActive ? engine::clampLength(in.moveAxis, 1) * speed : engine::Vec2{});
    }
  }
};

// Counts what enters the zone and shows it.
class DemoZone : public engine::Behaviour {
 public:
  engine::Ref<engine::Text> counter;
  int entries = 0;
  void onTriggerEnter(engine::Collider&) override {
    // Whatever enters counts, pilot or crate, and the same body counts again each time it comes
    // back.
    ++entries;
    if (auto* t = counter.get()) t->text = "Zone entries: " + std::to_string(entries);
  }
  // Only the number is hashed; the label is derived from it.
  void addToStateHash(engine::StateHasher& h) const override { h.add(entries); }
};

// Drops a crate at a random point every second until there are enough.
class DemoDropper : public engine::Behaviour {
 public:
  int crates = 10;
  void onStart() override { startRoutine(drop()); }

 private:
  engine::Routine drop() {
    for (int i = 0; i < crates; ++i) {
      // The wait comes first, so the arena starts empty and the tenth crate falls after about ten
      // seconds.
      co_await engine::wait(1.0f);
      engine::Rng& rng = scene().random();
      // Two units in from the walls, x within 9 and y within 4, so a turned crate never starts
      // inside one.
      engine::Vec2 at{rng.range(-kHalfWidth + 2, kHalfWidth - 2),
                      rng.range(-kHalfHeight + 2, kHalfHeight - 2)};
      engine::EntityRef crate = scene().spawn("DemoCrate", at, rng.range(0.0f, 90.0f));
      if (auto* body = crate ? crate->get<engine::Body>() : nullptr)
        body->setVelocity(engine::directionAt(rng.range(0.0f, 360.0f)) * rng.range(2.0f, 5.0f));
    }
  }
};

engine::Entity& wall(engine::Scene& scene, engine::Vec2 centre, engine::Vec2 size) {
  engine::Entity& e = scene.create("Wall", centre);
  auto& sprite = e.add<engine::SpriteRenderer>();
  sprite.sprite = "wall_concrete";
  sprite.size = size;
  sprite.order = 5;
  e.add<engine::BoxCollider>().setSize(size);
  return e;
}

void buildWorld(engine::Scene& scene) {
  engine::Entity& camera = scene.create("Main Camera");
  camera.setTag(game::names::kMainCameraTag);
  camera.add<engine::Camera>().orthographicSize = kHalfHeight + 1;
  // Tiles are two units wide and placed by their centres: x runs from -11 to 9, giving centres
  // from -10 to 10 that cover the floor exactly. Half extents that are not whole numbers would be
  // cut short by the casts.
  for (int x = static_cast<int>(-kHalfWidth); x < static_cast<int>(kHalfWidth); x += 2)
    for (int y = static_cast<int>(-kHalfHeight); y < static_cast<int>(kHalfHeight); y += 2) {
      engine::Entity& tile = scene.create("Floor", {x + 1.0f, y + 1.0f});
      auto& sprite = tile.add<engine::SpriteRenderer>();
      sprite.sprite = "floor_concrete";
      sprite.size = {2, 2};
      sprite.order = -10;
    }
  // Walls are one unit thick, so a centre half a unit out puts the inner face on the floor's edge.
  // The extra 2 in width closes the corners.
  wall(scene, {0, kHalfHeight + 0.5f}, {2 * kHalfWidth + 2, 1});
  wall(scene, {0, -kHalfHeight - 0.5f}, {2 * kHalfWidth + 2, 1});
  wall(scene, {kHalfWidth + 0.5f, 0}, {1, 2 * kHalfHeight});
  wall(scene, {-kHalfWidth - 0.5f, 0}, {1, 2 * kHalfHeight});
}

void buildActors(engine::Scene& scene) {
  engine::Entity& pilot = scene.create("Pilot", {-6, 0});
  pilot.setTag(game::names::kPlayerTag);
  auto& body = pilot.add<engine::Body>();
  body.setType(engine::BodyType::Dynamic);
  body.setFixedRotation(true);
  pilot.add<engine::CircleCollider>().setRadius(0.45f);
  auto& sprite = pilot.add<engine::SpriteRenderer>();
  sprite.sprite = "char_ranger";
  sprite.size = {1.2f, 1.2f};
  sprite.order = 10;
  pilot.add<DemoPilot>();

  scene.create("Dropper").add<DemoDropper>();
}

void buildZoneAndInterface(engine::Scene& scene) {
  engine::Entity& canvas = makeCanvas(scene, "Demo Canvas");
  label(canvas, "Title", {{0, 1}, {1, 1}, {0, -60}, {0, 90}}, "HARDPOINT  -  engine demo", 64,
        palette::kAccent)
      .bold = true;
  // Made before the zone, which needs a reference to it. The starting text has to match the
  // wording DemoZone writes.
  engine::Text& counter =
      label(canvas, "Counter", {{0, 0}, {1, 0}, {0, 60}, {0, 70}}, "Zone entries: 0", 44, palette::kText);

  engine::Entity& zone = scene.create("Zone", {4, 0});
  auto& trigger = zone.add<engine::BoxCollider>();
  trigger.setSize({4, 4});
  trigger.setTrigger(true);
  auto& marker = zone.add<engine::SpriteRenderer>();
  marker.sprite = "spawn_marker";
  marker.size = {4, 4};
  marker.color = engine::Color::hex(0x3f9d5a, 0.5f);
  marker.order = -5;
  zone.add<DemoZone>().counter = engine::Ref<engine::Text>(counter);
}

}  // namespace

void planDemoScene(engine::SceneBuildPlan& plan) {
  plan.step(buildWorld);
  plan.step(buildActors);
  plan.step(buildZoneAndInterface);
}

void registerDemoTemplates(engine::TemplateRegistry& templates) {
  templates.add("DemoCrate", [](engine::Entity& e) {
    auto& body = e.add<engine::Body>();
    body.setType(engine::BodyType::Dynamic);
    body.setLinearDamping(0.05f);
    auto& collider = e.add<engine::BoxCollider>();
    collider.setSize({0.9f, 0.9f});
    // High bounce, no friction and little damping keep the crates moving long after they drop.
    collider.setRestitution(0.9f);
    collider.setFriction(0);
    auto& sprite = e.add<engine::SpriteRenderer>();
    sprite.sprite = "crate";
    sprite.size = {0.9f, 0.9f};
    sprite.order = 8;
  });
}

}  // namespace content
