/*
 * Checks that an entity with a Magnet moves towards the player at Speed units a second while he is
 * within radius, and stays put otherwise.
 */
#include <gtest/gtest.h>

#include "game/hazards/magnet.h"
#include "tests/game/hazards/hazard_stage.h"

using namespace game;
using namespace game::testing;

TEST(Magnet, PullsItsEntityTowardsThePlayerOnlyWhileThePlayerIsInRange) {
  struct Case {
    const char* name;
    float radius, speed;
    engine::Vec2 after;  // after 0.5 s, from (5, 0) with the player at the origin
  };
  const Case cases[] = {
      {"in range", 6, 2, {4, 0}},
      {"out of range", 4, 2, {5, 0}},
      {"a fast pull stops at the player", 6, 100, {0, 0}},
  };
  for (const Case& c : cases) {
    HazardStage s;
    Magnet& m = s.hazard<Magnet>({5, 0});
    m.radius = c.radius;
    m.Speed = c.speed;
    s.start();
    // 25 frames are 0.5 s, so a speed of 2 covers 1 unit, from 5 to 4. A speed of 100 would cover
    // 2 units a frame and pass the player on the third if the step were not cut short.
    s.frames(25);
    EXPECT_EQ(rounded(s.hazardEntity.get()->transform().position()), c.after) << c.name;
  }
}

TEST(Magnet, StopsWhereItIsWhenThePlayerLeavesItsRange) {
  HazardStage s;
  Magnet& m = s.hazard<Magnet>({5, 0});
  m.radius = 6;
  m.Speed = 2;
  s.start();
  s.frames(25);
  m.radius = 1;  // as if the player had run off
  s.frames(25);
  EXPECT_EQ(rounded(s.hazardEntity.get()->transform().position()), (engine::Vec2{4, 0}));
}
