/*
 * Hits a dummy a given number of times in a row and checks its health, whether it is gone a frame
 * later and what remains it leaves.
 */
#include <gtest/gtest.h>

#include "tests/game/enemies/bullet_range.h"

using namespace game;
using namespace game::testing;

TEST(TrainingDummy, LosesItsOwnAmountPerHitAndFallsIntoItsRemainsOnce) {
  struct Case {
    const char* name;
    int32_t health, perHit;
    int hits;
    int32_t healthAfter;
    bool gone;
  };
  const Case cases[] = {
      {"one hit", 30, 10, 1, 20, false},
      {"two hits", 30, 10, 2, 10, false},
      {"the hit that takes the last of it", 30, 10, 3, 0, true},
      {"hits on the fallen dummy", 30, 10, 6, 0, true},
      {"a hit bigger than its health", 5, 10, 1, 0, true},
      {"a hit one short", 11, 10, 1, 1, false},
      {"authored without health it ignores hits", 0, 10, 2, 0, false},
  };
  // Health stops at zero: 5 less 10 gives 0, not -5. Three hits of 10 use up 30, and the three
  // after them must leave no second set of remains.
  for (const Case& c : cases) {
    BulletRange s;
    engine::Entity& e = s.target({4, 3}, "Untagged", kDummy);
    e.transform().setRotation(20);
    Dummy& d = *e.get<Dummy>();
    d.Health = c.health;
    d.takeDamage = c.perHit;
    engine::Ref<Dummy> dummy = d;
    s.start();
    for (int i = 0; i < c.hits; ++i)
      if (Dummy* alive = dummy.get()) alive->TakeDamage();
    // Read before the next frame runs, as d must not be used once the dummy has been removed.
    EXPECT_EQ(d.Health, c.healthAfter) << c.name;
    s.frames(1);
    EXPECT_EQ(!dummy.get(), c.gone) << c.name;
    ASSERT_EQ(s.effects.size(), c.gone ? 1u : 0u) << c.name;
    if (!c.gone) continue;
    EXPECT_EQ(rounded(s.effects[0].at), (engine::Vec2{4, 3})) << c.name;
    EXPECT_NEAR(s.effects[0].rotation, 20, 1e-3f) << c.name << ": the dummy's own rotation";
  }
}
