/*
 * Plays short stretches of a live defusal stage and checks how coins and medkits move, pay, heal
 * and clear themselves away. Each test, or each case of a table, builds its own stage, places a
 * pickup by template name, ticks whole frames and then looks at positions, the soldier's numbers
 * and the saved preferences. Pickups are held by EntityRef, which reads as null once the entity is
 * gone, and that is how collection shows. Positions are measured against the soldier's starting
 * point, so a changed spawn or room size shifts the distances chosen here.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "content/scenes/pickup_templates.h"
#include "content/scenes/room_templates.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"
#include "game/enemies/enemy.h"
#include "game/level/item_spawner.h"
#include "game/player/player_movement.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

constexpr float kFrame = 1 / 60.0f;

// Rounds to the nearest whole frame, since a plain cast could lose one to float error: 0.1 s is 6
// ticks and 1.5 s is 90.
void run(Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds / kFrame + 0.5f); ++i) scene.tick(kFrame);
}

// A defusal stage a moment after it started: the soldier stands at (0, -2) in the empty starting room.
struct RunningStage {
  // Declared before `scene`, which is bound to it. The reference is taken before the constructor
  // body calls start(), so it relies on the session keeping the same Scene object.
  content::GameSession session{testing_support::sessionOptions()};
  Scene& scene = session.scene();

  RunningStage() {
    session.start(content::kDefusalScene);
    // Six frames let the stage's objects start before a test touches them.
    run(scene, 0.1f);
  }
  // Looks the soldier up on each call and dereferences without a check, so it needs a started
  // stage.
  game::PlayerMovement& soldier() { return *scene.findFirst<game::PlayerMovement>(); }
  /// As a fallen soldier throws its coins: solid, with an impulse of 50.
  EntityRef fling(Vec2 from, Vec2 direction) {
    EntityRef coin = scene.spawn("Coin", from);
    coin.get()->get<Collider>()->setTrigger(false);
    // Normalising gives the diagonal {1, -1} the same push of 50 as a straight throw, so one range
    // of distances fits all the cases.
    coin.get()->get<Body>()->addImpulse(direction.normalized() * 50);
    return coin;
  }
  // Counts exact names: "CoinStack" does not count as "Coin".
  int named(const std::string& name) {
    int n = 0;
    scene.forEachEntity(false, [&](Entity& e) {
      n += e.name() == name;
      return true;
    });
    return n;
  }
};

}  // namespace

TEST(PickupCoins, AThrownCoinSlidesAFewUnitsAndComesToRest) {
  struct Case {
    const char* name;
    Vec2 from, direction;
  };
  // Out of the magnet's reach of the soldier, clear of the firing range.
  const Case cases[] = {
      {"left", {-3.5f, -4}, {-1, 0}},
      {"right", {3.5f, -4}, {1, 0}},
      {"down", {-4, -4}, {0, -1}},
      {"diagonal", {4, -4}, {1, -1}},
  };
  // A new stage for each throw, so no coin can knock into one left by the case before.
  for (const Case& c : cases) {
    RunningStage s;
    EntityRef coin = s.fling(c.from, c.direction);
    run(s.scene, 3);
    ASSERT_TRUE(coin.get()) << c.name;
    Body* body = coin.get()->get<Body>();
    float slid = distance(coin.get()->transform().position(), c.from);
    EXPECT_GE(slid, 1) << c.name;
    EXPECT_LE(slid, 3) << c.name;
    EXPECT_LT(body->velocity().length(), 0.01f) << c.name;
    // A low speed at one instant could still hide a slow creep, so the position is compared again
    // 60 frames later.
    Vec2 resting = coin.get()->transform().position();
    run(s.scene, 1);
    EXPECT_LT(distance(coin.get()->transform().position(), resting), 0.01f) << c.name << ": it stays put";
  }
}

TEST(PickupCoins, AFallenGuardsCoinsComeToRestAFewUnitsFromWhereHeFell) {
  RunningStage s;
  run(s.scene, 1.5f);  // the rooms have grown and their guards stand
  std::vector<game::Enemy*> guards = s.scene.findAll<game::Enemy>();
  ASSERT_FALSE(guards.empty());
  game::Enemy* guard = guards.back();
  // Copied before the guard is killed, because the guard is not to be used after that.
  Vec2 fell = guard->transform().position();
  ASSERT_GT(distance(fell, s.soldier().transform().position()), 8) << "out of the magnet's reach";
  // Damage equal to the health he has left fells him in one hit.
  guard->TakeDamage(guard->Health);
  run(s.scene, 3);
  std::vector<Vec2> coins;
  s.scene.forEachEntity(false, [&](Entity& e) {
    // The radius of 6 is wider than the 3 allowed below on purpose: a coin that slid 4 units is
    // still gathered and fails the check, instead of dropping out of the count.
    if (e.name() == "Coin" && distance(e.transform().position(), fell) < 6)
      coins.push_back(e.transform().position());
    return true;
  });
  EXPECT_EQ(coins.size(), 2u);
  for (Vec2 at : coins) {
    EXPECT_GT(distance(at, fell), 0.5f) << "flung";
    EXPECT_LE(distance(at, fell), 3) << "and stopped";
  }
}

TEST(PickupCoins, AThrownCoinStopsAtTheRoomsWall) {
  RunningStage s;
  // The starting room's wall band begins 7 units out; thrown from 6 units out it would slide on to 8.
  EntityRef coin = s.fling({-6, -4}, {-1, 0});
  run(s.scene, 3);
  ASSERT_TRUE(coin.get());
  // The coin starts at x = -6 and a free slide of 2 would end at -8, so staying above -7 shows
  // that the wall held it.
  EXPECT_GT(coin.get()->transform().position().x, -7);
}

TEST(PickupCoins, AThrownCoinThatTouchesTheSoldierPaysAtOnce) {
  RunningStage s;
  s.fling({1.5f, -2}, {-1, 0});
  run(s.scene, 0.5f);
  EXPECT_EQ(s.soldier().coins, 5);
  // The payment has to reach the stored purse as well as the soldier's own counter.
  EXPECT_EQ(s.session.preferences().getInt("Coins"), 5);
  EXPECT_EQ(s.named("Coin"), 0);
}

TEST(PickupCoins, ACoinLyingNearTheSoldierFliesToThemAndIsCollected) {
  RunningStage s;
  EntityRef near = s.scene.spawn("CoinStack", {2.5f, -2});
  // From the soldier at (0, -2) this is about 5.8 units away, against 2.5 for the stack.
  EntityRef far = s.scene.spawn("Coin", {-5, -5});
  run(s.scene, 1);
  EXPECT_FALSE(near.get());
  EXPECT_TRUE(far.get()) << "out of the magnet's reach";
  // All 25 come from the stack; the far coin would have made it 30.
  EXPECT_EQ(s.soldier().coins, 25);
}

TEST(PickupCoins, AMedkitWaitsWhileTheSoldierIsWholeThenHealsOnlyWhatIsMissing) {
  RunningStage s;
  game::PlayerMovement& soldier = s.soldier();
  EntityRef kit = s.scene.spawn("Medkit", {0, -2});
  run(s.scene, 0.2f);
  EXPECT_TRUE(kit.get()) << "at full health";
  EXPECT_EQ(soldier.Health, soldier.maxhealth);

  soldier.Health = soldier.maxhealth - 10;
  // Moved off in the same step as the wound, with no tick between, so the kit is met wounded only
  // on the way back, as a fresh contact.
  soldier.transform().setPosition({4, -2});
  run(s.scene, 0.1f);
  soldier.transform().setPosition({0, -2});
  run(s.scene, 0.1f);
  EXPECT_FALSE(kit.get());
  // Adding the full 30 would leave the soldier 20 over the maximum, so this also checks the cap.
  EXPECT_EQ(soldier.Health, soldier.maxhealth) << "10 of the kit's 30";
}

TEST(PickupCoins, AScatteredPickupOnSomethingRemovesItselfButTheRoomsFloorZoneIsNoObstacle) {
  struct Case {
    const char* name;
    Vec2 at;
    bool stays;
  };
  const Case cases[] = {
      {"on the starting room's floor", {4, -5}, true},
      {"on a training dummy", {0, 2.9f}, false},
      {"in the room's wall", {7.5f, -5}, false},
  };
  for (const Case& c : cases) {
    RunningStage s;
    EntityRef kit = s.scene.spawn("ScatteredMedkit", c.at);
    run(s.scene, 0.1f);
    // A null reference means the pickup removed itself within the six frames.
    EXPECT_EQ(kit.get() != nullptr, c.stays) << c.name;
  }
}

TEST(PickupCoins, ARoomsItemsAreScatteredOverItsMiddleOnWholeUnits) {
  RunningStage s;
  // A room of its own, far from everything else in the stage.
  Entity& room = s.scene.create("Test Room", {80, 80});
  content::buildRoomItems(room);
  s.scene.commit(room);
  run(s.scene, 0.1f);

  auto* spawner = room.getInChildren<game::ItemSpawner>();
  ASSERT_TRUE(spawner);
  // Nothing is left to spawn, so the count below is final.
  EXPECT_EQ(spawner->MaxItems, 0);
  int items = 0;
  s.scene.forEachEntity(false, [&](Entity& e) {
    Vec2 offset = e.transform().position() - Vec2{80, 80};
    // The stage's own rooms have items too; this room's are the ones near it.
    if (e.name().rfind("Scattered", 0) != 0 || offset.length() > content::kRoomCell) return true;
    ++items;
    EXPECT_LE(std::abs(offset.x), 5) << e.name();
    EXPECT_LE(std::abs(offset.y), 5) << e.name();
    // Equal to its own rounding means a whole number; an offset of 2.5 would fail.
    EXPECT_EQ(offset.x, std::round(offset.x)) << e.name();
    return true;
  });
  // Three are spawned; two landing on the same point both go, and are not replaced.
  EXPECT_GE(items, 1);
  EXPECT_LE(items, 3);
}
