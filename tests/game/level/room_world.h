#pragma once

// Rooms on a grid, built from the real level behaviours: a square room with a spawn point in front of each
// of its exits and a destroyer zone over its floor, plus a plug for exits that never get a room. Spawn
// points and destroyers live on their own layer, which meets only itself.

#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "game/level/add_room.h"
#include "game/level/destroyer.h"
#include "game/level/room_spawner.h"
#include "game/level/room_templates.h"

namespace game::testing {

inline constexpr float kCell = 10;
inline constexpr int kGrowthLayer = 7;
inline constexpr const char* kPlug = "Plug";
/// A room without further exits.
inline constexpr const char* kCloset = "Closet";

inline void growthLayerMeetsOnlyItself(engine::Scene& scene) {
  auto& physics = scene.system<engine::PhysicsWorld>();
  for (int layer = 0; layer < engine::kPhysicsLayerCount; ++layer)
    physics.setLayersCollide(kGrowthLayer, layer, layer == kGrowthLayer);
}

inline engine::Entity& spawnPoint(engine::Scene& scene, engine::Vec2 at, int32_t direction,
                                  engine::EntityRef parent = {}) {
  engine::Entity& p = scene.create("spawn point", at, 0, parent);
  p.setTag("SpawnPoint");
  p.setLayer(kGrowthLayer);
  p.add<engine::Body>().setType(engine::BodyType::Kinematic);
  auto& trigger = p.add<engine::BoxCollider>();
  trigger.setTrigger(true);
  trigger.setSize({1, 1});
  auto& spawner = p.add<RoomSpawner>();
  spawner.openingDirection = direction;
  spawner.spawned = false;
  return p;
}

/// A room whose root is named after its template, with exits to the neighbour cells in `exits` (opening
/// directions as the neighbour needs them).
inline void buildRoom(engine::Entity& root, const std::vector<int32_t>& exits) {
  engine::Scene& scene = root.scene();
  root.add<AddRoom>();
  engine::Vec2 centre = root.transform().position();
  engine::Entity& zone = scene.create("destroyer", centre, 0, root.ref());
  zone.setLayer(kGrowthLayer);
  auto& box = zone.add<engine::BoxCollider>();
  box.setTrigger(true);
  box.setSize({kCell * 0.8f, kCell * 0.8f});
  zone.add<Destroyer>();
  for (int32_t direction : exits) {
    engine::Vec2 towards = direction == kOpeningBottom ? engine::Vec2{0, 1}
                           : direction == kOpeningTop  ? engine::Vec2{0, -1}
                           : direction == kOpeningLeft ? engine::Vec2{1, 0}
                                                       : engine::Vec2{-1, 0};
    spawnPoint(scene, centre + towards * kCell, direction, root.ref());
  }
}

struct RoomWorld {
  engine::Scene scene;
  engine::TemplateRegistry templates;
  engine::Ref<RoomTemplates> catalogue;

  explicit RoomWorld(uint64_t seed = 1, int32_t budget = 5) : scene(seed) {
    scene.setTemplates(&templates);
    growthLayerMeetsOnlyItself(scene);
    // Every cell a crossroads: growth never runs out of exits, only of budget.
    templates.add("Cross", [](engine::Entity& root) {
      buildRoom(root, {kOpeningBottom, kOpeningTop, kOpeningLeft, kOpeningRight});
    });
    templates.add(kCloset, [](engine::Entity& root) { buildRoom(root, {}); });
    templates.add(kPlug, [](engine::Entity&) {});
    engine::Entity& holder = scene.create("Rooms");
    holder.setTag("Rooms");
    auto& rooms = holder.add<RoomTemplates>();
    rooms.bottomRooms = rooms.topRooms = rooms.leftRooms = rooms.rightRooms = {"Cross"};
    rooms.closedRoom = kPlug;
    rooms.NoofRooms = budget;
    catalogue = rooms;
    scene.commit(holder);
  }

  RoomTemplates& rooms() { return *catalogue.get(); }
  /// Growth stops after one room: every array holds only the closet.
  void closetsOnly() {
    RoomTemplates& r = rooms();
    r.bottomRooms = r.topRooms = r.leftRooms = r.rightRooms = {kCloset};
  }
  void seconds(float s) {
    for (int i = 0; i < static_cast<int>(s / 0.02f + 0.5f); ++i) scene.tick(0.02f);
  }
  int named(const std::string& name) {
    int n = 0;
    scene.forEachEntity(true, [&](engine::Entity& e) {
      n += e.name() == name;
      return true;
    });
    return n;
  }
};

}  // namespace game::testing
