/*
 * Checks the footprints a walking soldier leaves and the timing, direction and recharge of the
 * dash. Both are driven through held sticks and counted in frames of 0.02 s. The dash tests mostly
 * share a stage whose soldier walks right while facing up, so the dash reads on y and the walk on
 * x, and neither hides the other.
 */
#include <gtest/gtest.h>

#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

TEST(Footprints, OnePerFootstepRateWhileWalkingAtAnySpeedAndNoneStandingStill) {
  struct Case {
    const char* name;
    engine::Vec2 push;
    int prints;  // in 2.5 s: at once, then after 1 s and after 2 s
  };
  // The slow walk leaves as many prints as the run because the rate counts time, not distance.
  const Case cases[] = {
      {"standing", {0, 0}, 0},
      {"walking slowly", {0.3f, 0}, 3},
      {"running", {1, 0}, 3},
  };
  for (const Case& c : cases) {
    StageFixture s;
    s.mover().footsteprate = 1;
    s.start();
    s.frames(1);
    if (c.push != engine::Vec2{}) s.holdStick(kMoveFinger, kMoveHome, c.push);
    s.frames(125);
    EXPECT_EQ(s.footprintsMade, c.prints) << c.name;
  }
}

TEST(Footprints, APrintLiesWhereTheSoldierStoodFacingItsWayAndFadesASecondLater) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kMoveFinger, kMoveHome, {1, 0});
  s.frames(1);
  engine::EntityRef print = s.scene.findByName("Footstep");
  ASSERT_TRUE(print);
  // Rotation 0 faces up, so walking right reads -90; x is 0 because the print lies where the first
  // step began.
  EXPECT_NEAR(print.get()->transform().rotation(), -90, 1e-4f);
  EXPECT_NEAR(print.get()->transform().position().x, 0, 1e-4f);
  // The print appeared in the frame before, so these bring it to 0.98 s and the next frame
  // completes its second.
  s.frames(49);
  EXPECT_TRUE(print);
  s.frames(1);
  EXPECT_FALSE(print);
}

namespace {
// Aiming up (not far enough to fire), walking right: a dash goes up.
struct DashStage : StageFixture {
  DashStage() {
    start();
    frames(1);
    holdStick(kMoveFinger, kMoveHome, {1, 0});
    holdStick(kAimFinger, kAimHome, {0, 0.5f});
    // The dash follows the facing, so the turn must be finished before a test starts one.
    frames(kSettle);
  }
  // Set by dash(); a test that starts the dash another way must set it before reading dashed().
  float dashStartY = 0;
  void dash() {
    dashStartY = playerPosition().y;
    mover().Dash();
  }
  float dashed() { return playerPosition().y - dashStartY; }
};
}  // namespace

TEST(Dash, GoesAlongTheFacingForDashTimeReplacingTheWalk) {
  DashStage s;
  float x = s.playerPosition().x;
  s.dash();
  EXPECT_TRUE(s.mover().isdashing);
  EXPECT_FLOAT_EQ(s.dashFill.get()->fillAmount(), 0);
  s.frames(20);  // 0.4 s
  EXPECT_NEAR(s.dashed(), 12, 1e-3f) << "30 units/s for 0.4 s";
  EXPECT_NEAR(s.playerPosition().x, x, 1e-3f) << "the dash's move replaced the walk";
  EXPECT_TRUE(s.mover().isdashing);
  // The 21st step ends the dash and already walks: 10 units/s for 0.02 s gives the 0.2 expected
  // below.
  s.frames(1);
  EXPECT_FALSE(s.mover().isdashing);
  EXPECT_NEAR(s.dashed(), 12, 1e-3f);
  EXPECT_NEAR(s.playerPosition().x, x + 0.2f, 1e-3f) << "walking again";
}

TEST(Dash, PressingDuringADashChangesNothing) {
  DashStage s;
  s.dash();
  s.frames(10);
  s.mover().Dash();
  s.frames(30);
  // A dash restarted after 10 frames would have reached 6 + 12 = 18.
  EXPECT_NEAR(s.dashed(), 12, 1e-3f);
}

TEST(Dash, ReadyOnlyInTheStepAfterTheRechargePassesItsTime) {
  // The recharge passes 1 s in step 51 after the press and reads exactly 1 in step 52.
  struct Case {
    int steps;
    bool dashes;
  };
  for (const Case c : {Case{30, false}, Case{50, false}, Case{51, false}, Case{52, true}}) {
    DashStage s;
    s.dash();
    s.frames(c.steps);
    float y = s.playerPosition().y;
    s.mover().Dash();
    s.frames(5);
    // Five steps of a dash rise 3 units while the walk leaves y alone, so a margin of 1 separates
    // the two.
    EXPECT_EQ(s.playerPosition().y > y + 1, c.dashes) << c.steps << " steps after the first dash";
  }
}

TEST(Dash, TheFillShowsTheRecharge) {
  DashStage s;
  s.dash();
  s.frames(25);
  EXPECT_NEAR(s.dashFill.get()->fillAmount(), 0.5f, 1e-3f);
  // 55 frames in all are 1.1 s, past the full recharge, so the fill must stop at 1.
  s.frames(30);
  EXPECT_FLOAT_EQ(s.dashFill.get()->fillAmount(), 1);
}

TEST(Dash, TheDashActionDashesLikeTheButton) {
  DashStage s;
  s.dashStartY = s.playerPosition().y;
  s.scene.input().press(engine::Action::Dash);
  s.frames(30);
  EXPECT_NEAR(s.dashed(), 12, 1e-3f);
}

TEST(Dash, WithoutAFillImageThereIsNoDash) {
  StageFixture s;
  s.mover().dash_fill = {};
  s.start();
  s.frames(1);
  // The soldier faces up and no stick is held, so a dash would show as a change in y.
  s.mover().Dash();
  s.frames(30);
  EXPECT_EQ(s.playerPosition(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(s.mover().isdashing);
}
