/*
 * Checks how a wall loses health, both by direct ticks and by contact reports that are limited to
 * one tick per damagerate seconds. Its bar shows the health left as a share of the starting
 * health.
 */
#include <gtest/gtest.h>

#include "game/hazards/wall.h"
#include "tests/game/hazards/hazard_stage.h"

using namespace game;
using namespace game::testing;

TEST(Wall, LosesItsOwnAmountPerTickAndItsBarEmptiesAsItFalls) {
  struct Case {
    const char* name;
    int32_t health, perTick;
    int ticks;
    int32_t healthAfter;
    float fill;
    bool gone;
  };
  const Case cases[] = {
      {"one tick", 10, 3, 1, 7, 0.7f, false},
      {"three ticks", 10, 3, 3, 1, 0.1f, false},
      {"the fourth tick fells it", 10, 3, 4, 0, 0, true},
      {"ticks on the fallen wall", 10, 3, 7, 0, 0, true},
      {"a tick of exactly its health", 3, 3, 1, 0, 0, true},
      {"a tick one short", 4, 3, 1, 1, 0.25f, false},
  };
  for (const Case& c : cases) {
    HazardStage s;
    Wall& w = s.hazard<Wall>({3, 0});
    w.WallHealth = c.health;
    w.getdamage = c.perTick;
    w.Health = s.bar();
    engine::Ref<Wall> wall = w;
    s.start();
    s.frames(1);
    for (int i = 0; i < c.ticks; ++i) w.TakeDamage();
    // Health and bar are read before the next frame, while the plain reference is still valid on a
    // fallen wall. The fourth tick takes 1 down to 0 and not to -2, and later ticks leave it
    // there.
    EXPECT_EQ(w.WallHealth, c.healthAfter) << c.name;
    EXPECT_NEAR(w.Health.get()->fillAmount(), c.fill, 1e-5f) << c.name;
    s.frames(1);
    EXPECT_EQ(!wall.get(), c.gone) << c.name;
  }
}

TEST(Wall, ZombiesLeaningOnItCostItOneTickPerRateHoweverManyThereAre) {
  for (int zombies : {1, 3}) {
    HazardStage s;
    Wall& w = s.hazard<Wall>({3, 0});
    w.WallHealth = 10;
    w.getdamage = 3;
    w.damagerate = 1;
    s.start();
    // 2.5 s of contact reports: ticks at the first report, about 1 s later and about 2 s later.
    for (int frame = 0; frame < 125; ++frame) {
      s.frames(1);
      // Three ticks of 3 take 10 down to 1. If each zombie had its own timer, three of them would
      // fell the wall at once on the first two rounds of ticks.
      for (int z = 0; z < zombies; ++z) w.Damagepersec();
    }
    EXPECT_EQ(w.WallHealth, 1) << zombies << " zombies";
  }
}
