#include "content/scenes/pickup_templates.h"

#include <string>
#include <utility>

#include "content/catalog/catalog.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/stage_layout.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/hazards/magnet.h"
#include "game/level/item_spawn.h"
#include "game/level/item_spawner.h"
#include "game/level/real_item.h"
#include "game/services/game_services.h"

namespace content {

namespace {

using engine::Vec2;

// A flung coin starts at impulse / mass = 10 units a second and, damped, slides speed / damping = 2 units;
// it is down to a hundredth of that speed within a second.
constexpr float kCoinMass = 5;
constexpr float kCoinDamping = 5;
// A soldier running past draws in the coins beside their path, not those across the room.
constexpr float kMagnetRadius = 3;
constexpr float kMagnetSpeed = 6;
// Clear of anything it would visibly stand on: a little larger than the biggest pickup.
constexpr float kLandingRadius = 0.6f;
// Above the floor and blood, below cover and walls.
constexpr int kPickupOrder = 2;

struct PickupLook {
  const char* record;  // in the catalog
  const char* sprite;
  float size;
  bool flies;  // a coin: a body, flung by soldiers and pulled by the magnet
};

constexpr PickupLook kCoin{"Coin", "coin", 0.5f, true};
constexpr PickupLook kCoinStack{"Coin Stack", "coin", 0.7f, true};
// A medkit never flies to the soldier: at full health it would stay stuck under their feet, uncollected.
constexpr PickupLook kMedkit{"Medkit", "health_pack", 0.7f, false};

game::Item* record(engine::Scene& scene, const char* name) {
  const auto* catalog = dynamic_cast<const Catalog*>(scene.system<game::GameServices>().catalog);
  return catalog ? catalog->pickup(name) : nullptr;
}

void buildPickup(engine::Entity& e, const PickupLook& look) {
  engine::Scene& scene = e.scene();
  e.setLayer(layers::kPickup);
  if (look.flies) {
    auto& body = e.add<engine::Body>();
    body.setType(engine::BodyType::Dynamic);
    body.setMass(kCoinMass);
    body.setLinearDamping(kCoinDamping);
    body.setFixedRotation(true);
    // Swept against soldiers too, so a fast throw cannot tunnel through one into a wall.
    body.setBullet(true);
  }
  // The pickup's one collider: a trigger while it lies on the map; a soldier's throw makes it solid.
  auto& shape = e.add<engine::CircleCollider>();
  shape.setRadius(look.size * 0.45f);
  shape.setTrigger(true);
  auto& sprite = e.add<engine::SpriteRenderer>();
  sprite.sprite = look.sprite;
  sprite.size = {look.size, look.size};
  sprite.order = kPickupOrder;
  e.add<game::RealItem>().item = record(scene, look.record);
  if (!look.flies) return;
  auto& magnet = e.add<game::Magnet>();
  magnet.radius = kMagnetRadius;
  magnet.Speed = kMagnetSpeed;
  magnet.player = engine::LayerMask::of(layers::kPlayer);
}

void buildScattered(engine::Entity& e, const PickupLook& look) {
  buildPickup(e, look);
  auto& zone = e.add<game::ItemSpawn>();
  zone.type = game::ItemPlacetype::spawnable;
  zone.radius = kLandingRadius;
  // Every room's floor lies under its destroyer zone, which only room growth ever meets.
  zone.blockingLayers = ~engine::LayerMask::of(kRoomGrowthLayer);
}

}  // namespace

void registerPickupTemplates(engine::TemplateRegistry& templates) {
  for (auto [name, look] : {std::pair{"Coin", kCoin}, {"CoinStack", kCoinStack}, {"Medkit", kMedkit}}) {
    // Init-captures: clang 14 cannot capture a structured binding by name.
    templates.add(name, [look = look](engine::Entity& e) { buildPickup(e, look); });
    templates.add(std::string("Scattered") + name,
                  [look = look](engine::Entity& e) { buildScattered(e, look); });
  }
}

void buildRoomItems(engine::Entity& room) {
  engine::Entity& spot = room.scene().create("Room Items", room.transform().position(), 0, room.ref());
  auto& spawner = spot.add<game::ItemSpawner>();
  spawner.itemSpawnRange = {10, 10};
  // Each row is picked as often as the others, then kept with its chance: about 57% coins, 14% stacks and
  // 29% medkits.
  spawner.items = {{"ScatteredCoin", 0.6f}, {"ScatteredCoinStack", 0.15f}, {"ScatteredMedkit", 0.3f}};
  spawner.MaxItems = 3;
}

}  // namespace content
