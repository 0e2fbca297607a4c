/*
 * Tests the two ways an item checks the space around it. A spawned item tests a circle once at its
 * start and removes itself if a blocking layer is hit. A placeable ghost tests a box on each
 * active frame, stores the answer in Canspwan and tints itself and its children to match.
 * ZoneStage supplies the wall and the template for the first kind, and GhostStage builds on it for
 * the second. Positions are chosen against the wall, which covers x from 4.5 to 5.5 and y from
 * -0.5 to 0.5.
 */
#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/render/sprite_renderer.h"
#include "game/level/item_spawn.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

constexpr int kGrowthLayer = 7;
const engine::Color kRed{1, 0, 0, 1};
const engine::Color kFaintWhite{1, 1, 1, 54 / 255.0f};

// The test stage (player at the origin) with a wall block, and a pickup-like template that carries a
// collider of its own and a `spawnable` zone.
struct ZoneStage : StageFixture {
  ZoneStage() {
    templates.add("Loot", [](engine::Entity& e) {
      auto& own = e.add<engine::CircleCollider>();
      own.setRadius(0.3f);
      own.setTrigger(true);
      auto& zone = e.add<ItemSpawn>();
      // Twice the item's own collider radius, so the zone can reach a wall that the item itself
      // does not touch.
      zone.radius = 0.6f;
      zone.blockingLayers = ~engine::LayerMask::of(kGrowthLayer);
    });
    engine::Entity& wall = extra("wall", {5, 0});
    wall.add<engine::BoxCollider>().setSize({1, 1});
    // Room bookkeeping over the floor, as rooms lay it, on a layer the zone looks past.
    engine::Entity& growth = extra("destroyer zone", {0, -6});
    growth.setLayer(kGrowthLayer);
    auto& box = growth.add<engine::BoxCollider>();
    box.setTrigger(true);
    box.setSize({4, 4});
    start();
    frames(1);
  }
};

}  // namespace

TEST(ItemSpawnSpawnable, AFreshItemThatLandsOnSomethingRemovesItselfBeforeItsFirstFrame) {
  struct Case {
    const char* name;
    engine::Vec2 at;
    bool stays;
  };
  // The zone reaches 0.6 to the right and the wall begins at 4.5. From 4.0 it reaches 4.6 and is
  // blocked, though the item's own 0.3 ends at 4.3; from 3.85 it reaches 4.45 and stays. The
  // player does not block this test.
  const Case cases[] = {
      {"in the open, its own collider aside", {0, 4}, true},
      {"overlapping only the player", {0.8f, 0}, true},
      {"overlapping a wall", {4.2f, 0}, false},
      {"its circle reaching a wall it does not touch itself", {4.0f, 0}, false},
      {"just clear of a wall", {3.85f, 0}, true},
      {"over a layer it is told to look past", {0, -6}, true},
  };
  for (const Case& c : cases) {
    ZoneStage s;
    engine::EntityRef loot = s.scene.spawn("Loot", c.at);
    s.frames(1);
    EXPECT_EQ(loot.get() != nullptr, c.stays) << c.name;
    s.frames(5);
    EXPECT_EQ(loot.get() != nullptr, c.stays) << c.name << ": it acts once, at start";
  }
}

TEST(ItemSpawnSpawnable, WithEveryLayerBlockingItAlsoGivesWayToTheRoomsBookkeeping) {
  ZoneStage s;
  engine::EntityRef loot = s.scene.spawn("Loot", {0, -6});
  // Set after the spawn but before the first frame, while the test at start has not run yet. The
  // item sits at the centre of the 4 by 4 growth box, which now counts as blocking.
  loot.get()->get<ItemSpawn>()->blockingLayers = engine::LayerMask::all();
  s.frames(1);
  EXPECT_FALSE(loot.get());
}

TEST(ItemSpawnSpawnable, AnItemThatStaysIgnoresWhatComesLater) {
  ZoneStage s;
  engine::EntityRef loot = s.scene.spawn("Loot", {0, 4});
  s.frames(1);
  // It lands exactly on the item, but the item's test has already run and is not repeated.
  s.scene.create("crate dropped on it", {0, 4}).add<engine::BoxCollider>();
  s.frames(3);
  EXPECT_TRUE(loot.get());
}

namespace {

// A ghost without colliders: a box of 1 by 1 around its position plus an offset, two child sprites.
struct GhostStage : ZoneStage {
  engine::EntityRef ghost, left, right;
  engine::Ref<ItemSpawn> zone;

  // The stage is already running when the ghost is made, so its fields and children are filled in
  // before commit.
  explicit GhostStage(engine::Vec2 at, float rotation = 0, engine::Vec2 offset = {}, float sizeX = 1,
                      float sizeY = 1) {
    engine::Entity& g = scene.create("ghost", at, rotation);
    g.add<engine::SpriteRenderer>();
    ItemSpawn& z = g.add<ItemSpawn>();
    z.type = ItemPlacetype::Placable;
    z.SizeX = sizeX;
    z.SizeY = sizeY;
    z.Offset = offset;
    zone = z;
    for (const char* name : {"left", "right"})
      scene.create(name, at, 0, g.ref()).add<engine::SpriteRenderer>();
    ghost = g.ref();
    left = g.transform().children()[0];
    right = g.transform().children()[1];
    scene.commit(g);
  }
  engine::Color colorOf(const engine::EntityRef& e) { return e.get()->get<engine::SpriteRenderer>()->color; }
  void expectTint(engine::Color c, const std::string& what) {
    for (const engine::EntityRef& e : {ghost, left, right}) EXPECT_EQ(colorOf(e), c) << what;
  }
};

}  // namespace

TEST(ItemSpawnPlacable, TheBoxTestTintsTheGhostAndItsChildrenEveryFrame) {
  GhostStage s({5, 3});
  EXPECT_FALSE(s.zone.get()->Canspwan) << "false until the first test";
  s.frames(1);
  EXPECT_TRUE(s.zone.get()->Canspwan);
  s.expectTint(kFaintWhite, "clear");

  // The box now covers y from 0.3 to 1.3 and the wall's top is at 0.5, so they overlap by 0.2.
  s.ghost.get()->transform().setPosition({5, 0.8f});
  s.frames(1);
  EXPECT_FALSE(s.zone.get()->Canspwan);
  EXPECT_FALSE(s.zone.get()->havecollider.empty());
  s.expectTint(kRed, "on the wall, the frame it overlaps");

  // The box now starts at y 0.7, above the wall. The list of hits must be emptied again, not added
  // to from frame to frame.
  s.ghost.get()->transform().setPosition({5, 1.2f});
  s.frames(1);
  EXPECT_TRUE(s.zone.get()->Canspwan);
  EXPECT_TRUE(s.zone.get()->havecollider.empty());
  s.expectTint(kFaintWhite, "clear again the next frame");
}

TEST(ItemSpawnPlacable, TheBoxSitsAtTheOffsetAndTurnsWithTheGhost) {
  struct Case {
    const char* name;
    engine::Vec2 at;
    float rotation;
    engine::Vec2 offset;
    bool free;
  };
  // A 3 by 0.2 plank, its centre 1.5 units left of the wall's.
  const Case cases[] = {
      {"lying along x, it reaches the wall", {3.5f, 0}, 0, {}, false},
      {"turned upright, it misses it", {3.5f, 0}, 90, {}, true},
      {"moved clear by its offset", {3.5f, 0}, 0, {0, 1}, true},
      {"moved onto the wall by its offset", {3.5f, 3}, 90, {1.5f, -3}, false},
  };
  // Lying flat at x 3.5, the plank covers 2 to 5 and enters the wall; upright it covers only 3.4
  // to 3.6. An offset of (0, 1) lifts it to y 0.9 and above. In the last case the offset is added
  // without being turned: (3.5 + 1.5, 3 - 3) = (5, 0), the wall's centre.
  for (const Case& c : cases) {
    GhostStage s(c.at, c.rotation, c.offset, 3, 0.2f);
    s.frames(1);
    EXPECT_EQ(s.zone.get()->Canspwan, c.free) << c.name;
  }
}

TEST(ItemSpawnPlacable, AnyColliderBlocksThePlayersToo) {
  // The box covers x from 0 to 1 and so takes in the player at the origin. The player blocks a
  // ghost, unlike a spawned item.
  GhostStage s({0.5f, 0});
  s.frames(1);
  EXPECT_FALSE(s.zone.get()->Canspwan);
}

TEST(ItemSpawnPlacable, AnInactiveGhostKeepsItsLastAnswer) {
  GhostStage s({5, 0.5f});
  s.frames(1);
  ASSERT_FALSE(s.zone.get()->Canspwan);
  s.ghost.get()->setActive(false);
  // This place is clear, yet the answer and the red tint must stay as they were, because no test
  // runs while the ghost is inactive.
  s.ghost.get()->transform().setPosition({5, 4});
  s.frames(2);
  EXPECT_FALSE(s.zone.get()->Canspwan);
  s.expectTint(kRed, "untouched while inactive");
  s.ghost.get()->setActive(true);
  s.frames(1);
  EXPECT_TRUE(s.zone.get()->Canspwan);
}

TEST(ItemSpawnPlacable, AColliderOnTheGhostItselfIsNotInItsOwnWay) {
  GhostStage s({5, 3});
  // This collider lies inside the ghost's own box. If it counted as a hit, the ghost could not be
  // placed anywhere.
  s.ghost.get()->add<engine::CircleCollider>().setTrigger(true);
  s.frames(1);
  EXPECT_TRUE(s.zone.get()->Canspwan);
  s.ghost.get()->transform().setPosition({5, 0.8f});
  s.frames(2);
  EXPECT_FALSE(s.zone.get()->Canspwan) << "the wall still counts";
}
