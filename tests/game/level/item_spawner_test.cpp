/*
 * Tests a spawner that scatters items over an area around its own position. Each attempt picks a
 * table row, a point, an angle and a chance, and it spawns the row's template when the chance
 * allows. MaxItems counts down as items appear and ends at 0. SpawnerWorld registers two empty
 * templates and collects what was spawned by name, so results can be checked directly or against a
 * replay of the same random draws. The table and area must be set before the tick or the
 * GenerateItem call that uses them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/random.h"
#include "engine/core/scene.h"
#include "engine/core/templates.h"
#include "game/level/item_spawner.h"

using namespace game;

namespace {

struct Spawned {
  std::string name;
  engine::Vec2 at;
  float rotation;
};

// A scene with an item spawner whose rows spawn bare markers named after their template.
struct SpawnerWorld {
  engine::Scene scene;
  engine::TemplateRegistry templates;
  engine::Ref<ItemSpawner> spawner;

  explicit SpawnerWorld(engine::Vec2 at, uint64_t seed = 7) : scene(seed) {
    scene.setTemplates(&templates);
    for (const char* name : {"A", "B"}) templates.add(name, [](engine::Entity&) {});
    engine::Entity& e = scene.create("spawner", at);
    spawner = e.add<ItemSpawner>();
  }
  ItemSpawner& s() { return *spawner.get(); }
  // Finds items by template name, so a row with a name other than A or B would go unseen. The
  // replay test compares this list by index and so relies on entities being visited in the order
  // they were spawned.
  std::vector<Spawned> spawned() {
    std::vector<Spawned> out;
    scene.forEachEntity(false, [&](engine::Entity& e) {
      if (e.name() == "A" || e.name() == "B")
        out.push_back({e.name(), e.transform().position(), e.transform().rotation()});
      return true;
    });
    return out;
  }
};

bool whole(float v) { return v == std::round(v); }

}  // namespace

TEST(ItemSpawner, OneSureRowSpawnsExactlyMaxItemsOnWholeUnitsOfTheAreaTurnedUpToMinus89) {
  SpawnerWorld w({3, -2});
  w.s().itemSpawnRange = {6, 4};
  w.s().items = {{"A", 1}};
  w.scene.tick(0.02f);

  EXPECT_EQ(w.s().MaxItems, 0);
  EXPECT_EQ(w.s().Center, (engine::Vec2{3, -2})) << "the centre is the spawner's own position";
  std::vector<Spawned> items = w.spawned();
  ASSERT_EQ(items.size(), 10u) << "a newly made spawner spawns 10";
  std::set<float> angles, xs, ys;
  for (const Spawned& item : items) {
    engine::Vec2 offset = item.at - engine::Vec2{3, -2};
    EXPECT_TRUE(whole(offset.x) && whole(offset.y)) << offset.x << ", " << offset.y;
    // The area is centred, so a width of 6 allows offsets from -3 to 3 and a height of 4 allows -2
    // to 2.
    EXPECT_LE(std::abs(offset.x), 3);
    EXPECT_LE(std::abs(offset.y), 2);
    EXPECT_TRUE(whole(item.rotation) && item.rotation <= 0 && item.rotation >= -89) << item.rotation;
    angles.insert(item.rotation);
    xs.insert(offset.x);
    ys.insert(offset.y);
  }
  EXPECT_GT(angles.size(), 1u) << "the angle is drawn, not fixed";
  EXPECT_GT(xs.size(), 1u);
  EXPECT_GT(ys.size(), 1u);
}

TEST(ItemSpawner, EveryAttemptDrawsRowPointAngleAndChanceInThatOrderWhetherOrNotItSpawns) {
  SpawnerWorld w({1, 1});
  w.scene.tick(0.02f);  // started with an empty table: nothing happens
  ItemSpawner& s = w.s();
  s.itemSpawnRange = {8, 6};
  s.items = {{"A", 1}, {"B", 0.3f}};
  // Set only after the first tick, which has fixed the centre at (1, 1) and used up the spawner's
  // own start. The GenerateItem call below is then the only run that spawns.
  s.MaxItems = 12;

  // The same rule replayed on a copy of the scene's generator.
  engine::Rng replay = w.scene.random();
  std::vector<Spawned> expected;
  // Only kept attempts count towards the 12. A rejected one still uses up its draws, which is why
  // the loop runs on the number of items and not of attempts.
  while (static_cast<int>(expected.size()) < 12) {
    // The upper bound of the whole-number range is left out: (0, 2) picks row 0 or 1, and (0, 90)
    // below gives 0 to 89, so the angle runs from 0 to -89.
    int row = replay.range(0, 2);
    float dx = static_cast<float>(engine::roundHalfEven(replay.range(-4.0f, 4.0f)));
    float dy = static_cast<float>(engine::roundHalfEven(replay.range(-3.0f, 3.0f)));
    float angle = static_cast<float>(-replay.range(0, 90));
    // Drawn for the sure row too. Skipping it there would shift each later draw and the two
    // sequences would part.
    float keep = replay.fraction();
    if (s.items[static_cast<size_t>(row)].Chance >= keep)
      expected.push_back({row == 0 ? "A" : "B", {1 + dx, 1 + dy}, angle});
  }
  s.GenerateItem();

  std::vector<Spawned> items = w.spawned();
  ASSERT_EQ(items.size(), expected.size());
  for (size_t i = 0; i < items.size(); ++i) {
    EXPECT_EQ(items[i].name, expected[i].name) << i;
    EXPECT_EQ(items[i].at, expected[i].at) << i;
    EXPECT_EQ(items[i].rotation, expected[i].rotation) << i;
  }
  // Equal states catch a surplus draw after the last item, which the item comparison cannot see.
  EXPECT_EQ(w.scene.random().state(), replay.state()) << "no draw more or less than the rule makes";
}

TEST(ItemSpawner, ARowIsPickedUniformlyThenKeptWithItsChance) {
  SpawnerWorld w({0, 0}, 2024);
  w.s().itemSpawnRange = {20, 20};
  w.s().items = {{"A", 1}, {"B", 0.5f}};
  // Half the attempts keep an A and a quarter keep a B, so 600 items take about 800 attempts and
  // about 400 of them are A. The tolerance of 0.05 allows 30 items either way.
  w.s().MaxItems = 600;
  w.scene.tick(0.02f);

  std::map<std::string, int> count;
  for (const Spawned& item : w.spawned()) ++count[item.name];
  ASSERT_EQ(count["A"] + count["B"], 600);
  // 1 / (1 + 0.5) of the items come from the sure row.
  EXPECT_NEAR(count["A"] / 600.0, 2.0 / 3.0, 0.05);
}

TEST(ItemSpawner, TheRandomPointRoundsEachOffsetHalfToEvenSoAnAreaOneWideKeepsToTheCentre) {
  struct Case {
    float size;
    std::set<int> offsets;  // every offset the rule can give, all of which a few hundred draws show
  };
  const Case cases[] = {
      {0, {0}},
      {1, {0}},  // -0.5 and 0.5 both round to 0
      {2, {-1, 0, 1}},
      {5, {-2, -1, 0, 1, 2}},  // +-2.5 round to +-2
  };
  for (const Case& c : cases) {
    // This scene is never ticked, so Center stays as set by hand, and the points come from the
    // separate generator passed to randomPoint.
    engine::Scene scene(11);
    ItemSpawner& s = scene.create("area").add<ItemSpawner>();
    s.itemSpawnRange = {c.size, 4};
    s.Center = {10, -3};
    engine::Rng random(5);
    std::set<int> seen;
    for (int i = 0; i < 400; ++i) {
      engine::Vec2 p = randomPoint(s, random);
      seen.insert(static_cast<int>(p.x - 10));
      EXPECT_TRUE(whole(p.y)) << p.y;
    }
    EXPECT_EQ(seen, c.offsets) << "size " << c.size;
  }
}

TEST(ItemSpawner, AnAreaOneWideStandsEveryItemOnTheCentreColumn) {
  // The centre is deliberately not a whole number. Rounding applies to the offset and not to the
  // final position, so x must stay 4.5 and not become 4 or 5.
  SpawnerWorld w({4.5f, 0});
  w.s().itemSpawnRange = {1, 10};
  w.s().items = {{"A", 1}};
  w.s().MaxItems = 30;
  w.scene.tick(0.02f);
  std::vector<Spawned> items = w.spawned();
  ASSERT_EQ(items.size(), 30u);
  for (const Spawned& item : items) EXPECT_EQ(item.at.x, 4.5f);
}

TEST(ItemSpawner, AnEmptyTableOrOneThatCanNeverKeepAnAttemptSpawnsNothing) {
  struct Case {
    const char* name;
    std::vector<ItemSpawnRate> items;
    int32_t maxAfter;
  };
  // Only kept items lower the count, so a table that keeps none would loop without end unless the
  // spawner gave up. Giving up sets the count to 0, while an empty table leaves the starting 10
  // untouched.
  const Case cases[] = {
      {"empty table: the spawner does not run", {}, 10},
      {"every chance 0: stopped, and the count given up", {{"A", 0}, {"B", 0}}, 0},
      {"negative chances", {{"A", -1}}, 0},
  };
  for (const Case& c : cases) {
    SpawnerWorld w({0, 0});
    w.s().itemSpawnRange = {4, 4};
    w.s().items = c.items;
    w.scene.tick(0.02f);
    EXPECT_TRUE(w.spawned().empty()) << c.name;
    EXPECT_EQ(w.s().MaxItems, c.maxAfter) << c.name;
  }
}

TEST(ItemSpawner, CreatePosCentresAFiveByFiveAreaOnTheSpawner) {
  SpawnerWorld w({-2, 6});
  // No tick comes first, so the centre must be set by CreatePos itself and not by the spawner's
  // start.
  w.s().CreatePos();
  EXPECT_EQ(w.s().Center, (engine::Vec2{-2, 6}));
  EXPECT_EQ(w.s().itemSpawnRange.SizeX, 5);
  EXPECT_EQ(w.s().itemSpawnRange.SizeY, 5);
}
