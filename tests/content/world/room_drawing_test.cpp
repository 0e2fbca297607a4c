#include <gtest/gtest.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "engine/physics/box_collider.h"
#include "engine/render/sprite_renderer.h"
#include "engine/render/tile_renderer.h"
#include "game/hazards/breachable.h"
#include "game/names.h"
#include "tests/content/world/session_fixture.h"

namespace {

struct Box {
  engine::Vec2 centre;
  engine::Vec2 half;
  bool holds(engine::Vec2 p) const {
    return std::abs(p.x - centre.x) < half.x + 1e-3f && std::abs(p.y - centre.y) < half.y + 1e-3f;
  }
};

std::vector<std::string> everyRoom() {
  std::vector<std::string> names{content::kStartRoom, content::kClosedRoom};
  for (const char* sides :
       {"B", "T", "L", "R", "BT", "BL", "BR", "TL", "TR", "LR", "BTL", "BTR", "BLR", "TLR", "BTLR"})
    names.push_back(std::string("Room ").append(sides));
  return names;
}

}  // namespace

// A room draws its floor and walls with two tile renderers on its root: the floor covers the whole cell
// once, and the wall blocks fill exactly the wall colliders, so what the player sees is what stops him.
TEST(RoomDrawing, FloorTilesCoverTheCellAndWallBlocksFillTheWallsExactly) {
  engine::TemplateRegistry templates;
  content::registerTemplates(templates);
  for (const std::string& name : everyRoom()) {
    ASSERT_NE(content::roomOpenings(name) == 0, name != content::kClosedRoom) << name;
    engine::Scene scene;
    content::installSounds(scene, *testing_support::sharedSounds());
    scene.setTemplates(&templates);
    engine::Entity* room = scene.spawn(name, {32, -16}).get();
    ASSERT_NE(room, nullptr) << name;
    const bool plug = name == content::kClosedRoom;

    std::vector<const engine::TileRenderer*> floors, walls;
    for (const auto& owned : room->behaviours())
      if (auto* tiles = dynamic_cast<const engine::TileRenderer*>(owned.get()))
        (tiles->tileSize.x == 2 ? floors : walls).push_back(tiles);
    ASSERT_EQ(floors.size(), plug ? 0u : 1u) << name;
    ASSERT_EQ(walls.size(), 1u) << name;
    // No sprite entity per tile any more: every sprite left in the room is a piece of cover, a door or an
    // item, far fewer than the tiles.
    size_t spritesBelow = 0;
    scene.forEachEntity(true, [&](engine::Entity& e) {
      spritesBelow += e.get<engine::SpriteRenderer>() && e.slot() != room->slot() ? 1 : 0;
      return true;
    });
    EXPECT_LT(spritesBelow, 40u) << name;

    if (!plug) {
      const engine::TileRenderer& floor = *floors[0];
      EXPECT_EQ(floor.tiles.size(), 64u) << name;
      float area = 0;
      for (engine::Vec2 t : floor.tiles) {
        EXPECT_LE(std::abs(t.x) + 1, content::kRoomCell / 2 + 1e-3f) << name;
        EXPECT_LE(std::abs(t.y) + 1, content::kRoomCell / 2 + 1e-3f) << name;
        area += floor.tileSize.x * floor.tileSize.y;
      }
      EXPECT_FLOAT_EQ(area, content::kRoomCell * content::kRoomCell) << name;
      EXPECT_EQ(floor.order, -20) << name;
    }

    // Wall boxes in the room's space: the runs of a room, or the whole block of a plug.
    std::vector<Box> boxes;
    float wallArea = 0;
    scene.forEachEntity(true, [&](engine::Entity& e) {
      auto* box = e.get<engine::BoxCollider>();
      bool isWall = plug ? e.slot() == room->slot() : e.name() == "Wall";
      if (!box || !isWall) return true;
      boxes.push_back({e.transform().position() - room->transform().position(), box->size() * 0.5f});
      wallArea += box->size().x * box->size().y;
      return true;
    });
    ASSERT_FALSE(boxes.empty()) << name;
    const engine::TileRenderer& blocks = *walls[0];
    EXPECT_EQ(blocks.order, 5) << name;
    for (engine::Vec2 b : blocks.tiles) {
      bool inside = false;
      for (const Box& box : boxes) inside = inside || box.holds(b);
      EXPECT_TRUE(inside) << name << ": a wall block at " << b.x << "," << b.y << " stands on no wall";
    }
    // A plug shows only the faces a door could meet; a room's blocks fill its walls one to one.
    if (!plug) {
      EXPECT_FLOAT_EQ(static_cast<float>(blocks.tiles.size()), wallArea) << name;
    }
  }
}

// A room builds only what it draws as it starts: one layout of cover with its guards, and for each opening
// a door (upright in a side opening) or an open doorway. Nothing hidden is left standing for a choice.
TEST(RoomDrawing, ARoomStartsWithOneCoverLayoutAndOneDoorOrDoorwayPerOpening) {
  engine::TemplateRegistry templates;
  content::registerTemplates(templates);
  std::vector<int> guardsSeen;
  int doors = 0, choices = 0;
  for (uint64_t seed = 1; seed <= 6; ++seed)
    for (const std::string& name : everyRoom()) {
      const uint8_t openings = content::roomOpenings(name);
      if (openings == 0 || name == content::kStartRoom) continue;
      engine::Scene scene(seed);
      content::installSounds(scene, *testing_support::sharedSounds());
      scene.setTemplates(&templates);
      engine::EntityRef room = scene.spawn(name, {32, -16});
      scene.tick(1.0f / 60);
      ASSERT_TRUE(room) << name;
      int layouts = 0, choicesHere = 0, guards = 0;
      scene.forEachEntity(true, [&](engine::Entity& e) {
        if (e.name() == "Cover Layout") {
          ++layouts;
          EXPECT_TRUE(e.activeInHierarchy()) << name;
          int pieces = 0;
          for (const engine::EntityRef& c : e.transform().children())
            pieces += c->get<engine::BoxCollider>() && c->get<engine::SpriteRenderer>() ? 1 : 0;
          EXPECT_EQ(pieces, 4) << name;
        }
        guards += e.compareTag(game::names::kEnemyTag) ? 1 : 0;
        if (e.name() != "Door Choice") return true;
        ++choicesHere;
        EXPECT_EQ(e.transform().children().size(), 1u) << name;
        for (const engine::EntityRef& c : e.transform().children()) {
          EXPECT_TRUE(c->activeInHierarchy()) << name;
          if (c->name() != "Door") {
            EXPECT_EQ(c->name(), "Doorway") << name;
            continue;
          }
          ++doors;
          const bool side = std::abs(e.transform().position().x - room->transform().position().x) > 1;
          EXPECT_NEAR(c->transform().rotation(), side ? 90 : 0, 1e-4f) << name;
          const game::Breachable* breach = c->get<game::Breachable>();
          EXPECT_TRUE(breach &&
                      breach->brechaeble == (side ? content::kBrokenSideDoor : content::kBrokenDoor))
              << name << ": a door breaks into the wreck drawn for its side";
        }
        return true;
      });
      EXPECT_EQ(layouts, 1) << name;
      EXPECT_EQ(choicesHere, std::popcount(openings)) << name;
      choices += choicesHere;
      guardsSeen.push_back(guards);
    }
  // Doors and doorways both come up, and layouts of two guards and of one.
  EXPECT_GT(doors, 0);
  EXPECT_LT(doors, choices);
  EXPECT_NE(std::count(guardsSeen.begin(), guardsSeen.end(), 1), 0);
  EXPECT_NE(std::count(guardsSeen.begin(), guardsSeen.end(), 2), 0);
  EXPECT_EQ(std::count_if(guardsSeen.begin(), guardsSeen.end(), [](int g) { return g < 1 || g > 2; }), 0);
}
