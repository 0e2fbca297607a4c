/*
 * Checks how the player is set up from its character and how the two sticks drive its walk and
 * facing. Tests start the stage, step one frame, hold a stick and then run either a counted number
 * of 0.02 s frames, for distances, or kSettle frames, for a finished turn. The aim stick decides
 * the facing while it is pressed, the movement stick does so otherwise, and with both released the
 * last facing stays. Rotation 0 faces up and grows anticlockwise, so right is -90 and left is 90.
 */
#include <gtest/gtest.h>

#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

TEST(PlayerSetUp, TheCharacterAddsItsHealthAndDressesTheBody) {
  StageFixture s;
  engine::EntityRef shield = s.scene.create("shield", {}, 0, s.player).ref();
  engine::EntityRef flash = s.scene.create("damage flash").ref();
  s.mover().Shield = shield;
  s.mover().DamageEffect = flash;
  s.start();
  s.frames(1);
  // The character's 20 comes on top of the soldier's own 100. The maximum rises with it, so the
  // bar starts full.
  EXPECT_EQ(s.mover().Health, 120);
  EXPECT_EQ(s.mover().maxhealth, 120);
  EXPECT_EQ(s.mover().speed, 10);
  EXPECT_EQ(s.playerSprite.get()->get<engine::SpriteRenderer>()->sprite, "soldier_green");
  EXPECT_FALSE(s.shown(shield));
  EXPECT_FALSE(s.shown(flash));
  EXPECT_FLOAT_EQ(s.healthBar.get()->fillAmount(), 1);
  EXPECT_EQ(s.coinsText.get()->text, "Coins :0");
  EXPECT_FLOAT_EQ(s.dashFill.get()->fillAmount(), 1) << "the dash is ready from the start";
}

TEST(PlayerSetUp, ACharacterThatIsNotACharacterRecordLeavesTheSoldierUnset) {
  StageFixture s;
  Props crate;
  s.mover().character = &crate;
  s.start();
  s.holdStick(kMoveFinger, kMoveHome, {1, 0});
  // A second at the usual speed of 10 would cover 10 units, so staying at 0 shows that no speed
  // was set.
  s.frames(50);
  EXPECT_EQ(s.mover().Health, 100);
  EXPECT_NEAR(s.playerPosition().x, 0, 1e-4f);
}

TEST(PlayerWalk, TheMovementStickAtTheRimForTwoSecondsCoversTwentyUnits) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kMoveFinger, kMoveHome, {3, 0});  // well past the rim: a unit push
  s.frames(100);                                // 100 physics steps of 0.02 s
  EXPECT_NEAR(s.playerPosition().x, 20, 1e-3f);
  EXPECT_NEAR(s.playerPosition().y, 0, 1e-3f);
  // The stick was pushed to three times the rim, but the input is cut to length 1; otherwise the
  // walk would cover 60 units.
  EXPECT_EQ(rounded(s.mover().MoveInput()), (engine::Vec2{1, 0}));
}

TEST(PlayerWalk, ShootingSlowsTheWalkAndCapsTheWalkAnimation) {
  struct Case {
    const char* name;
    bool shooting;
    float distance;
    float animationSpeed;
  };
  // Shooting covers 4 units in 2 s, a fifth of the normal 10 units/s, and holds the animation at
  // 0.3 although the push is still 1.
  const Case cases[] = {{"walking", false, 20, 1}, {"shooting", true, 4, 0.3f}};
  for (const Case& c : cases) {
    StageFixture s;
    s.start();
    s.frames(1);
    s.mover().shooting = c.shooting;
    // Exactly at the trigger's threshold the aim stick neither fires nor lets go, so the flag stays.
    if (c.shooting) s.holdStick(kAimFinger, kAimHome, {0.7f, 0});
    s.holdStick(kMoveFinger, kMoveHome, {1, 0});
    s.frames(100);
    EXPECT_NEAR(s.playerPosition().x, c.distance, 1e-3f) << c.name;
    EXPECT_FLOAT_EQ(s.playerAnimator.get()->getFloat("Speed"), c.animationSpeed) << c.name;
  }
}

TEST(PlayerFacing, TheAimStickTurnsTheSoldierToFaceAlongIt) {
  struct Case {
    const char* name;
    engine::Vec2 aim;
    float rotation;
  };
  // The rotation is the aim's angle from the x axis less 90: the diagonal (2, 2) lies at 45, which
  // gives -45.
  const Case cases[] = {
      {"right", {1, 0}, -90},
      {"up", {0, 1}, 0},
      {"left", {-1, 0}, 90},
      {"at the rim diagonally", {2, 2}, -45},
  };
  for (const Case& c : cases) {
    StageFixture s;
    s.start();
    s.frames(1);
    s.holdStick(kAimFinger, kAimHome, c.aim);
    s.frames(kSettle);
    EXPECT_NEAR(folded(s.playerRotation()), c.rotation, 1e-3f) << c.name;
    EXPECT_NEAR(s.player.get()->transform().up().x, c.aim.normalized().x, 1e-4f) << c.name;
  }
}

TEST(PlayerFacing, WithoutAimTheSoldierFacesWhereItWalks) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kMoveFinger, kMoveHome, {0, -1});
  s.frames(kSettle);
  EXPECT_NEAR(folded(s.playerRotation()), 180, 1e-3f);
}

TEST(PlayerFacing, APressedAimStickInItsDeadZoneHoldsTheFacingWhileWalking) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kAimFinger, kAimHome, {0.005f, 0});  // pressed, length 0.005
  s.holdStick(kMoveFinger, kMoveHome, {1, 0});
  s.frames(kSettle);
  // The walk to the right would turn the soldier to -90 if the pressed aim stick did not hold the
  // facing.
  EXPECT_NEAR(s.playerRotation(), 0, 1e-4f);
  EXPECT_GT(s.playerPosition().x, 5) << "the walk goes on";
}

TEST(PlayerFacing, AMovementStickInsideItsDeadZoneNeitherWalksNorTurns) {
  StageFixture s;
  s.moveStick.get()->deadZone = 0.2f;
  s.start();
  s.frames(1);
  s.holdStick(kMoveFinger, kMoveHome, {0.1f, 0});
  // Three seconds, long enough for even a slow drift or a footprint to show.
  s.frames(150);
  EXPECT_EQ(s.playerPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(s.playerRotation(), 0);
  EXPECT_EQ(s.footprintsMade, 0);
}

TEST(PlayerFacing, ReleasingBothSticksKeepsTheLastFacingAndTheTurnSettlesOnIt) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kAimFinger, kAimHome, {-1, 0});
  s.frames(3);  // still turning
  // Makes sure the turn is unfinished when the stick is lifted, so that the rest of it happens
  // after the release.
  ASSERT_LT(s.playerRotation(), 80);
  s.lift(kAimFinger, kAimHome + engine::Vec2{-100, 0});
  s.frames(kSettle);
  EXPECT_NEAR(s.playerRotation(), 90, 1e-3f);
}

TEST(PlayerFacing, TurningFrom170ToMinus170GoesThrough180) {
  StageFixture s;
  s.start();
  s.frames(1);
  // The 90 turns a facing, measured from up, into a direction measured from the x axis.
  s.holdStick(kAimFinger, kAimHome, engine::directionAt(170 + 90));
  s.frames(kSettle);
  ASSERT_NEAR(folded(s.playerRotation()), 170, 1e-3f);
  // The finger slides without lifting, so the aim jumps from one side of 180 to the other: 20
  // degrees the short way, 340 through 0.
  s.slide(kAimFinger, kAimHome + engine::directionAt(-170 + 90) * kStickRadius);
  for (int i = 0; i < kSettle; ++i) {
    s.frames(1);
    float r = folded(s.playerRotation());
    // Checked in each frame, since the final angle would be the same whichever way the turn went.
    EXPECT_TRUE(r >= 170 - 1e-3f || r <= -170 + 1e-3f) << "turned back through 0: " << r;
  }
  EXPECT_NEAR(folded(s.playerRotation()), -170, 1e-3f);
}

TEST(PlayerFacing, TheHealthBarStaysUprightAndTheMinimapTurnsWithThePlayer) {
  StageFixture s;
  engine::EntityRef map = s.scene.create("minimap").ref();
  s.mover().MiniMap = map;
  s.start();
  s.frames(1);
  s.holdStick(kAimFinger, kAimHome, {-1, 0});
  s.frames(kSettle);
  // The canvas hangs under the player, so its own -90 cancels the player's 90 and it stands
  // upright in the world.
  EXPECT_NEAR(s.healthCanvas.get()->transform().localRotation(), -90, 1e-3f);
  EXPECT_NEAR(folded(s.healthCanvas.get()->transform().rotation()), 0, 1e-3f);
  // The map's turn is the player's rotation less 180, here 90 - 180 = -90.
  EXPECT_NEAR(map.get()->transform().localRotation(), 90 - 180, 1e-3f);
}
