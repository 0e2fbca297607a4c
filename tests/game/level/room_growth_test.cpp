#include <gtest/gtest.h>

#include "game/level/room_spawner.h"
#include "game/level/room_templates.h"
#include "tests/game/level/room_world.h"
#include "tests/game/stage_fixture.h"

namespace game::testing {
namespace {

// The stage controller sizes the budget from the stored stage (a zombie stage leaves it empty); crossroads
// everywhere mean open exits outnumber the budget at every step, so growth stops on the budget alone.
TEST(RoomGrowth, TheStoredStageSetsHowManyRoomsGrow) {
  struct Case {
    GameMode mode;
    int32_t storedStage;  // -1: nothing stored
    size_t grown;
  };
  for (Case c : {Case{GameMode::DefusalMode, -1, 5}, Case{GameMode::DefusalMode, 0, 5},
                 Case{GameMode::DefusalMode, 1, 10}, Case{GameMode::DefusalMode, 3, 20},
                 Case{GameMode::ZombieMode, 3, 0}}) {
    StageFixture s;
    s.controller().gameMode = c.mode;
    if (c.storedStage >= 0) s.preferences.setInt("Stage", c.storedStage);
    RoomWorld world;  // only for its templates
    s.scene.setTemplates(&world.templates);
    growthLayerMeetsOnlyItself(s.scene);
    engine::Entity& holder = s.extra("Rooms");
    holder.setTag("Rooms");
    engine::Ref<RoomTemplates> rooms = holder.add<RoomTemplates>();
    rooms.get()->bottomRooms = rooms.get()->topRooms = rooms.get()->leftRooms =
        rooms.get()->rightRooms = {"Cross"};
    rooms.get()->closedRoom = kPlug;
    buildRoom(s.extra("Start"), {kOpeningBottom, kOpeningTop, kOpeningLeft, kOpeningRight});
    s.start();
    s.frames(250);

    RoomTemplates& r = *rooms.get();
    ASSERT_FALSE(r.rooms.empty()) << c.storedStage;
    EXPECT_EQ(r.rooms.front()->name(), "Start") << "the starting room registers first";
    EXPECT_EQ(r.rooms.size() - 1, c.grown) << c.storedStage;
    EXPECT_EQ(r.NoofRooms, 0) << c.storedStage;
    EXPECT_TRUE(s.scene.findAllWithTag("SpawnPoint").empty()) << "every spawn point is gone after its time";
  }
}

TEST(RoomGrowth, OnlyAnUnspawnedSpawnerWithADirectionGrowsARoom) {
  struct Case {
    bool spawned;
    int32_t direction;
    int rooms;
  };
  for (Case c : {Case{false, kOpeningBottom, 1}, Case{false, kOpeningRight, 1}, Case{true, kOpeningBottom, 0},
                 Case{false, 0, 0}, Case{false, 5, 0}, Case{false, -1, 0}}) {
    RoomWorld world;
    world.closetsOnly();
    engine::Entity& p = spawnPoint(world.scene, {}, c.direction);
    p.get<RoomSpawner>()->spawned = c.spawned;
    world.scene.commit(p);
    world.seconds(1);
    EXPECT_EQ(world.named(kCloset), c.rooms) << c.spawned << " " << c.direction;
    EXPECT_EQ(world.rooms().NoofRooms, 5 - c.rooms) << c.spawned << " " << c.direction;
    EXPECT_EQ(world.named(kPlug), 0) << "a spawner that was never an open exit plugs nothing";
  }
}

TEST(RoomGrowth, TheSpawnWaitsATenthOfASecond) {
  RoomWorld world;
  world.closetsOnly();
  world.scene.commit(spawnPoint(world.scene, {}, kOpeningTop));
  world.seconds(0.06f);
  EXPECT_EQ(world.named(kCloset), 0);
  world.seconds(0.1f);
  EXPECT_EQ(world.named(kCloset), 1);
}

TEST(RoomGrowth, TwoExitsIntoOneEmptyCellGrowNothingThereAndPlugItOnce) {
  RoomWorld world;
  engine::Entity& fromBelow = spawnPoint(world.scene, {0, kCell}, kOpeningBottom);
  engine::Entity& fromLeft = spawnPoint(world.scene, {0, kCell}, kOpeningLeft);
  engine::Ref<RoomSpawner> below = fromBelow.get<RoomSpawner>(), left = fromLeft.get<RoomSpawner>();
  world.scene.commit(fromBelow);
  world.scene.commit(fromLeft);
  world.seconds(0.5f);
  EXPECT_EQ(world.named("Cross"), 0);
  EXPECT_EQ(world.rooms().NoofRooms, 5);
  ASSERT_TRUE(below && left);
  EXPECT_TRUE(below->spawned);
  EXPECT_TRUE(left->spawned);
  EXPECT_EQ(world.named(kPlug), 1);
}

TEST(RoomGrowth, ASpawnPointGoesAfterItsWaitTimeWhetherItGrewARoomOrNot) {
  struct Case {
    int32_t budget;
    int32_t budgetAfter;
  };
  // The room grown here is a bare marker without a destroyer zone, which would take the point sooner. With
  // no budget left the exit is walled off by the same marker instead.
  for (Case c : {Case{5, 4}, Case{0, 0}}) {
    RoomWorld world(1, c.budget);
    RoomTemplates& r = world.rooms();
    r.bottomRooms = r.topRooms = r.leftRooms = r.rightRooms = {kPlug};
    engine::Entity& p = spawnPoint(world.scene, {}, kOpeningTop);
    p.get<RoomSpawner>()->waitTime = 0.5f;
    engine::EntityRef point = p.ref();
    world.scene.commit(p);
    world.seconds(0.44f);
    EXPECT_TRUE(point) << c.budget;
    world.seconds(0.1f);
    EXPECT_FALSE(point) << c.budget;
    EXPECT_EQ(world.named(kPlug), 1) << c.budget;
    EXPECT_EQ(world.rooms().NoofRooms, c.budgetAfter);
  }
}

TEST(RoomGrowth, AnEmptyArrayPlugsItsExitAndSpendsNothing) {
  RoomWorld world;
  world.rooms().topRooms.clear();
  world.scene.commit(spawnPoint(world.scene, {}, kOpeningTop));
  world.seconds(0.5f);
  EXPECT_EQ(world.named("Cross"), 0);
  EXPECT_EQ(world.named(kPlug), 1);
  EXPECT_EQ(world.rooms().NoofRooms, 5);
}

TEST(RoomGrowth, AnExitIntoARoomAlreadyThereIsRemovedBeforeItSpawns) {
  RoomWorld world;
  world.closetsOnly();
  engine::EntityRef room = world.scene.spawn("Cross", {0, kCell});
  engine::Entity& p = spawnPoint(world.scene, {0, kCell}, kOpeningBottom);
  engine::EntityRef point = p.ref();
  world.scene.commit(p);
  world.seconds(0.05f);
  EXPECT_FALSE(point);
  ASSERT_TRUE(room);
  world.seconds(0.5f);
  // The room's own four exits grew one closet each; none landed on the room.
  EXPECT_EQ(world.named(kCloset), 4);
  EXPECT_EQ(world.rooms().NoofRooms, 1);
}

// Which of several triggers is heard first depends on the order the physics lists its contacts, which a
// reloaded stage reshuffles: the exits of two grown rooms can meet in the starting room's cell before its
// destroyer zone has removed them. A room without a destroyer zone stands for that moment.
TEST(RoomGrowth, ExitsThatMeetInARoomsCellNeitherPlugItNorGrowAnotherRoomThere) {
  struct Case {
    const char* name;
    int exits;
  };
  for (Case c : {Case{"two exits meet", 2}, Case{"one exit spawns", 1}}) {
    RoomWorld world;
    world.closetsOnly();
    world.templates.add("Hall", [](engine::Entity& root) { root.add<AddRoom>(); });
    world.scene.spawn("Hall", {0, kCell});
    world.seconds(0.02f);
    ASSERT_TRUE(world.rooms().isCellTaken({0, kCell})) << c.name;
    engine::Entity& fromBelow = spawnPoint(world.scene, {0, kCell}, kOpeningBottom);
    world.scene.commit(fromBelow);
    if (c.exits == 2) world.scene.commit(spawnPoint(world.scene, {0, kCell}, kOpeningLeft));
    world.seconds(0.5f);
    EXPECT_EQ(world.named(kPlug), 0) << c.name;
    EXPECT_EQ(world.named(kCloset), 0) << c.name;
    EXPECT_EQ(world.rooms().NoofRooms, 5) << c.name;
  }
}

TEST(RoomGrowth, AGrownRoomOrAPlugTakesItsCellAtOnce) {
  RoomWorld world;
  world.closetsOnly();
  world.scene.commit(spawnPoint(world.scene, {0, kCell}, kOpeningBottom));
  world.rooms().NoofRooms = 1;
  world.rooms().topRooms.clear();
  world.scene.commit(spawnPoint(world.scene, {kCell, 0}, kOpeningTop));
  world.seconds(0.12f);
  EXPECT_TRUE(world.rooms().isCellTaken({0, kCell})) << "the room grown there";
  EXPECT_TRUE(world.rooms().isCellTaken({kCell, 0})) << "the plug";
  EXPECT_FALSE(world.rooms().isCellTaken({kCell, kCell}));
}

}  // namespace
}  // namespace game::testing
