/*
 * Exercises a zombie's chase, its bites, its wear on walls, and its death with coins and census.
 * Tests about timing call onContactStay by hand once a frame, with the zombie standing still and
 * away from the player, so the number of reports is known exactly; one test walks a zombie into
 * the player to cover real contacts. Zombies are set up before start(), and those that may die are
 * held through a Ref, which reads as null once they are gone.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/behaviour.h"
#include "engine/physics/box_collider.h"
#include "game/hazards/wall.h"
#include "tests/game/enemies/zombie_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// Only the other party is filled in; the remaining fields keep their defaults.
engine::Contact touchOf(engine::EntityRef other) {
  engine::Contact c;
  c.other = other;
  return c;
}

}  // namespace

TEST(Zombie, ChasesThePlayerAtItsSpeedFacingHimAndStandsStillWithoutHim) {
  struct Case {
    const char* name;
    engine::Vec2 from;
    bool playerGone;
    float expectedTravel;  // in one second
    float expectedRotation;
  };
  // A zombie at rotation 0 faces up, so one to the right of the player must turn 90 degrees to
  // look left at him, and one above him 180. Six units at speed 2 also keep it clear of the player
  // for the whole second measured.
  const Case cases[] = {
      {"from the right", {6, 0}, false, 2, 90},
      {"from above", {0, 6}, false, 2, 180},
      {"the player gone before the first frame", {6, 0}, true, 0, 0},
  };
  for (const Case& c : cases) {
    ZombieStage s;
    Zombie& z = s.zombie(c.from);
    engine::Ref<Zombie> zombie = z;
    s.start();
    s.frames(1);
    if (c.playerGone) {
      s.scene.destroy(s.player);
      s.frames(1);
    }
    const engine::Vec2 before = zombie.get()->transform().position();
    const float rotationBefore = zombie.get()->transform().rotation();
    s.frames(50);  // one second of frames and steps
    const engine::Vec2 after = zombie.get()->transform().position();
    EXPECT_NEAR((after - before).length(), c.expectedTravel, 0.05f) << c.name;
    // Without a player the zombie must keep whatever facing it had, so the rotation measured
    // beforehand is the standard and the table's value is not used.
    const float rotation = c.playerGone ? rotationBefore : c.expectedRotation;
    EXPECT_NEAR(folded(zombie.get()->transform().rotation()), folded(rotation), 0.5f) << c.name;
  }
}

TEST(Zombie, ALostTargetLeavesItStandingWhereItIs) {
  ZombieStage s;
  engine::Ref<Zombie> zombie = s.zombie({6, 0});
  s.start();
  s.frames(10);
  s.scene.destroy(s.player);
  // Time for the player's removal to take effect and for the zombie to stop; the resting place is
  // measured only after that.
  s.frames(2);
  const engine::Vec2 at = zombie.get()->transform().position();
  s.frames(30);
  EXPECT_NEAR((zombie.get()->transform().position() - at).length(), 0, 1e-3f);
}

TEST(Zombie, BitesAtFirstTouchAndThenOncePerItsRateWhileTouching) {
  ZombieStage s;
  Zombie& z = s.zombie({5, 5});
  z.givedamgerate = 1;
  z.givedamage = 10;
  // It must not walk to the player, or real contacts would add to the reports made by hand.
  z.MoveSpeed = 0;
  s.start();
  s.frames(1);
  const int32_t full = s.mover().Health;
  // 2.5 s of contact reports, one every step: bites at the first, about 1 s later and about 2 s later.
  for (int i = 0; i < 125; ++i) {
    z.onContactStay(touchOf(s.player));
    s.frames(1);
  }
  // Three bites of 10.
  EXPECT_EQ(s.mover().Health, full - 30);
}

TEST(Zombie, AWallIsWornAtItsOwnPaceAndOnlyADamagingWallHurtsTheZombieBack) {
  struct Case {
    const char* name;
    Wall::Walltype type;
    int zombies;
    int32_t zombieAfter;
  };
  // 2.5 s of contact: the wall ticks at 0, 1 and 2 s (3 points); the zombie hurts at 0, 0.5 ... 2.5.
  const Case cases[] = {
      {"normal wall", Wall::Walltype::Normal, 1, 100},
      {"damaging wall", Wall::Walltype::Damageable, 1, 100 - 5 * 5},
      {"a crowd on a normal wall wears it no faster", Wall::Walltype::Normal, 3, 100},
  };
  for (const Case& c : cases) {
    ZombieStage s;
    engine::Entity& wallEntity = s.extra("wall", {10, 0});
    Wall& wall = wallEntity.add<Wall>();
    wall.walltype = c.type;
    wall.WallHealth = 10;
    wall.getdamage = 1;
    wall.damagerate = 1;
    wall.givedamage = 5;
    std::vector<engine::Ref<Zombie>> crowd;
    for (int i = 0; i < c.zombies; ++i) {
      // One unit apart with a radius of 0.4, so the members of the crowd do not touch each other.
      Zombie& z = s.zombie({5, 5.0f + static_cast<float>(i)});
      // The zombie's own interval for being hurt, half the wall's, so the two clocks can be told
      // apart in the results.
      z.damagerate = 0.5f;
      z.MoveSpeed = 0;
      crowd.push_back(z);
    }
    s.start();
    s.frames(1);
    for (int i = 0; i < 125; ++i) {
      // All of the crowd report in the same frame, yet the wall keeps a single pace: three zombies
      // cost it 3 points, not 9.
      for (auto& z : crowd) z.get()->onContactStay(touchOf(wallEntity.ref()));
      s.frames(1);
    }
    EXPECT_EQ(wall.WallHealth, 10 - 3) << c.name;
    // The last of the 125 reports comes at 2.48 s, too early for a sixth hurt, so a damaging wall
    // takes five times 5.
    EXPECT_EQ(crowd[0].get()->Health, c.zombieAfter) << c.name;
  }
}

TEST(Zombie, HitsLowerItsBarAndTheLastHitLeavesItsEffectAndCoinsOnce) {
  struct Case {
    const char* name;
    // Health stops at zero: 60, 60, 60 goes 100, 40, 0, and the third hit finds it already dead
    // and must not pay out again.
    std::vector<int> hits;  // in one frame
    int giveCoins;
    int32_t health;
    float fill;
    bool dies;
    int coins;
  };
  const Case cases[] = {
      {"a graze", {25}, 2, 75, 0.75f, false, 0},
      {"two hits", {25, 50}, 2, 25, 0.25f, false, 0},
      {"exactly its health", {100}, 2, 0, 0, true, 2},
      {"several killing hits in one frame", {60, 60, 60}, 2, 0, 0, true, 2},
      {"no coins to give", {150}, 0, 0, 0, true, 0},
  };
  for (const Case& c : cases) {
    ZombieStage s;
    Zombie& z = s.zombie({6, 0});
    z.giveCoins = c.giveCoins;
    z.Healthfill = s.extra("bar").add<engine::UiImage>();
    engine::Ref<Zombie> zombie = z;
    s.start();
    s.frames(1);
    EXPECT_EQ(s.census().alive, 1) << c.name;
    for (int hit : c.hits) zombie.get()->TakeDamage(hit);
    // A killed zombie stays in the scene until the next frame, so its health and bar can still be
    // read here.
    EXPECT_EQ(zombie.get()->Health, c.health) << c.name;
    EXPECT_NEAR(zombie.get()->Healthfill.get()->fillAmount(), c.fill, 1e-5f) << c.name;
    s.frames(1);
    EXPECT_EQ(!zombie.get(), c.dies) << c.name;
    EXPECT_EQ(s.deathsMade, c.dies ? 1 : 0) << c.name;
    EXPECT_EQ(s.coinsMade, c.coins) << c.name;
    EXPECT_EQ(s.census().alive, c.dies ? 0 : 1) << c.name;
    EXPECT_EQ(s.census().killed, c.dies ? 1 : 0) << c.name;
    EXPECT_EQ(s.statics().diedenemies, 0) << c.name << ": zombies never count towards a stage clear";
  }
}

TEST(Zombie, EachCoinIsDrawnFromItsTemplatesAndFlungSolid) {
  ZombieStage s;
  Zombie& z = s.zombie({6, 0});
  z.giveCoins = 40;
  z.coinprefab = {"Coin", "BigCoin"};
  engine::Ref<Zombie> zombie = z;
  s.start();
  s.frames(1);
  zombie.get()->TakeDamage(1000);
  // No frame has run since the hit: the coins are made inside TakeDamage itself.
  EXPECT_EQ(s.coinsMade + s.bigCoinsMade, 40);
  // The draw is random, so the bounds are loose. With an even choice, five or fewer of 40 from one
  // template has a chance of less than one in a million.
  EXPECT_GT(s.coinsMade, 5);
  EXPECT_GT(s.bigCoinsMade, 5);
}

TEST(Zombie, WalkingIntoThePlayerBitesHimThroughRealContacts) {
  ZombieStage s;
  Zombie& z = s.zombie({3, 0});
  z.givedamgerate = 1;
  z.givedamage = 10;
  s.start();
  const int32_t full = s.mover().Health;
  s.frames(75);  // a little over a second to close the gap, then the first bite
  EXPECT_LT(s.mover().Health, full);
  // At most one bite: the next is due a second after the first, and the run of 1.5 s ends before
  // that.
  EXPECT_GE(s.mover().Health, full - 10);
}

TEST(Zombie, WithALookOnlyTheLookTurnsToThePlayer) {
  ZombieStage s;
  Zombie& z = s.zombie({6, 0});
  // A child of the zombie at the same spot, so the direction to the player is the same for both
  // and only the choice of which one turns is tested.
  engine::Entity& look = s.scene.create("look", {6, 0}, 0, z.self());
  z.Look = look.ref();
  engine::Ref<Zombie> zombie = z;
  s.start();
  s.frames(5);
  EXPECT_NEAR(folded(look.transform().rotation()), 90, 0.5f);
  EXPECT_NEAR(folded(zombie.get()->transform().rotation()), 0, 1e-4f);
}
