#include <gtest/gtest.h>

#include <string>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// Long enough for the turn (smoothing time 0.1 s) to settle.
constexpr int kSettle = 50;

engine::Vec2 near(engine::Vec2 v) { return {std::round(v.x * 1000) / 1000, std::round(v.y * 1000) / 1000}; }

}  // namespace

TEST(PlayerSetUp, TheCharacterAddsItsHealthAndDressesTheBody) {
  StageFixture s;
  engine::EntityRef shield = s.scene.create("shield", {}, 0, s.player).ref();
  engine::EntityRef flash = s.scene.create("damage flash").ref();
  s.mover().Shield = shield;
  s.mover().DamageEffect = flash;
  s.start();
  s.frames(1);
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
  EXPECT_EQ(near(s.mover().MoveInput()), (engine::Vec2{1, 0}));
}

TEST(PlayerWalk, ShootingSlowsTheWalkAndCapsTheWalkAnimation) {
  struct Case {
    const char* name;
    bool shooting;
    float distance;
    float animationSpeed;
  };
  const Case cases[] = {{"walking", false, 20, 1}, {"shooting", true, 4, 0.3f}};
  for (const Case& c : cases) {
    StageFixture s;
    s.start();
    s.frames(1);
    s.mover().shooting = c.shooting;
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
  EXPECT_NEAR(s.playerRotation(), 0, 1e-4f);
  EXPECT_GT(s.playerPosition().x, 5) << "the walk goes on";
}

TEST(PlayerFacing, AMovementStickInsideItsDeadZoneNeitherWalksNorTurns) {
  StageFixture s;
  s.moveStick.get()->deadZone = 0.2f;
  s.start();
  s.frames(1);
  s.holdStick(kMoveFinger, kMoveHome, {0.1f, 0});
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
  ASSERT_LT(s.playerRotation(), 80);
  s.lift(kAimFinger, kAimHome + engine::Vec2{-100, 0});
  s.frames(kSettle);
  EXPECT_NEAR(s.playerRotation(), 90, 1e-3f);
}

TEST(PlayerFacing, TurningFrom170ToMinus170GoesThrough180) {
  StageFixture s;
  s.start();
  s.frames(1);
  s.holdStick(kAimFinger, kAimHome, engine::directionAt(170 + 90));
  s.frames(kSettle);
  ASSERT_NEAR(folded(s.playerRotation()), 170, 1e-3f);
  s.slide(kAimFinger, kAimHome + engine::directionAt(-170 + 90) * kStickRadius);
  for (int i = 0; i < kSettle; ++i) {
    s.frames(1);
    float r = folded(s.playerRotation());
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
  EXPECT_NEAR(s.healthCanvas.get()->transform().localRotation(), -90, 1e-3f);
  EXPECT_NEAR(folded(s.healthCanvas.get()->transform().rotation()), 0, 1e-3f);
  EXPECT_NEAR(map.get()->transform().localRotation(), 90 - 180, 1e-3f);
}

TEST(Footprints, OnePerFootstepRateWhileWalkingAtAnySpeedAndNoneStandingStill) {
  struct Case {
    const char* name;
    engine::Vec2 push;
    int prints;  // in 2.5 s: at once, then after 1 s and after 2 s
  };
  const Case cases[] = {
      {"standing", {0, 0}, 0},
      {"walking slowly", {0.3f, 0}, 3},
      {"running", {1, 0}, 3},
  };
  for (const Case& c : cases) {
    StageFixture s;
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
  engine::EntityRef print = s.scene.findByName("Footsteps");
  ASSERT_TRUE(print);
  EXPECT_NEAR(print.get()->transform().rotation(), -90, 1e-4f);
  EXPECT_NEAR(print.get()->transform().position().x, 0, 1e-4f);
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
    frames(kSettle);
  }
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
    EXPECT_EQ(s.playerPosition().y > y + 1, c.dashes) << c.steps << " steps after the first dash";
  }
}

TEST(Dash, TheFillShowsTheRecharge) {
  DashStage s;
  s.dash();
  s.frames(25);
  EXPECT_NEAR(s.dashFill.get()->fillAmount(), 0.5f, 1e-3f);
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
  s.mover().Dash();
  s.frames(30);
  EXPECT_EQ(s.playerPosition(), (engine::Vec2{0, 0}));
  EXPECT_FALSE(s.mover().isdashing);
}

TEST(AimLine, ShownWithAGunUpToWhatTheRayMeetsAndHiddenWithTheKnife) {
  struct Case {
    const char* name;
    bool gun;
    bool wall;
    engine::Vec2 end;  // the muzzle is at (0, 0.6); the wall's face at y = 4.5
  };
  const Case cases[] = {
      {"knife", false, true, {}},
      {"gun at a wall", true, true, {0, 4.5f}},
      {"gun at open ground", true, false, {0, 10.6f}},
  };
  for (const Case& c : cases) {
    StageFixture s;
    s.scene.system<engine::PhysicsWorld>().setLayerName(8, "Wall");
    engine::EntityRef muzzle = s.scene.create("Bulletpoint", {0, 0.6f}, 0, s.player).ref();
    if (c.gun) s.mover().Bullet_point = muzzle;
    if (c.wall) {
      engine::Entity& wall = s.extra("wall", {0, 5});
      wall.setLayer(8);
      wall.add<engine::BoxCollider>().size = {10, 1};
    }
    s.mover().RaycastLayer = engine::LayerMask::of(8);
    s.start();
    s.frames(10);
    auto* line = s.player.get()->get<engine::LineRenderer>();
    EXPECT_EQ(line->isVisible(), c.gun) << c.name;
    EXPECT_EQ(s.shown(s.crosshair), c.gun) << c.name;
    if (!c.gun) continue;
    EXPECT_EQ(near(line->start), (engine::Vec2{0, 0.6f})) << c.name;
    EXPECT_EQ(near(line->end), c.end) << c.name;
    EXPECT_EQ(near(s.crosshair.get()->transform().position()), c.end) << c.name;
    EXPECT_NEAR(s.crosshair.get()->transform().rotation(), 100 * 10 * kStep, 1e-3f) << c.name << " spins";
  }
}

TEST(Death, AfterDeathTheSoldierNeitherMovesTurnsDashesNorAims) {
  StageFixture s;
  engine::EntityRef muzzle = s.scene.create("Bulletpoint", {0, 0.6f}, 0, s.player).ref();
  s.mover().Bullet_point = muzzle;
  s.start();
  s.frames(5);
  s.mover().died = true;
  s.holdStick(kMoveFinger, kMoveHome, {1, 0});
  s.holdStick(kAimFinger, kAimHome, {-1, 0});
  s.mover().Dash();
  s.frames(50);
  EXPECT_EQ(s.playerPosition(), (engine::Vec2{0, 0}));
  EXPECT_EQ(s.playerRotation(), 0);
  EXPECT_FALSE(s.shown(s.crosshair));
  EXPECT_FALSE(s.player.get()->get<engine::LineRenderer>()->isVisible());
}

TEST(Counters, CoinsEachFrameBlackMarketCoinsEachStepGrenadesOnlyWithAClassChoice) {
  struct Case {
    const char* name;
    bool classChoice;
    const char* grenades;
  };
  for (const Case c : {Case{"class choice", true, "2"}, Case{"no class choice", false, "grenades"}}) {
    StageFixture s;
    engine::Entity& texts = s.scene.create("texts", {}, 0, s.playCanvas);
    engine::Ref<engine::Text> bm = texts.add<engine::Text>();
    engine::Entity& g = s.scene.create("grenades", {}, 0, s.playCanvas);
    engine::Ref<engine::Text> grenades = g.add<engine::Text>();
    grenades.get()->text = "grenades";
    s.mover().Bmcoinstext = bm;
    s.mover().grenadetext = grenades;
    if (c.classChoice) s.controller().Abiltycanvas = s.extra("class canvas").ref();
    s.start();
    s.frames(1);
    s.mover().coins = 7;
    s.mover().BmCoins = 3;
    s.mover().GrenadeAmount = 2;
    s.mover().Health = 60;
    s.frames(1);
    EXPECT_EQ(s.coinsText.get()->text, "Coins :7") << c.name;
    EXPECT_EQ(bm.get()->text, "BM Coins :3") << c.name;
    EXPECT_EQ(grenades.get()->text, c.grenades) << c.name;
    EXPECT_FLOAT_EQ(s.healthBar.get()->fillAmount(), 0.5f) << c.name;
  }
}

TEST(ClassChoice, AStageWithAClassCanvasShowsItInsteadOfThePlayInterface) {
  struct Case {
    const char* name;
    bool offered;
  };
  for (const Case c : {Case{"offered", true}, Case{"not offered", false}}) {
    StageFixture s;
    engine::Entity& canvas = s.extra("class canvas");
    canvas.setActive(false);
    engine::EntityRef classCanvas = canvas.ref();
    if (c.offered) s.controller().Abiltycanvas = classCanvas;
    s.start();
    s.frames(1);
    EXPECT_EQ(s.shown(classCanvas), c.offered) << c.name;
    EXPECT_EQ(s.shown(s.playCanvas), !c.offered) << c.name;
  }
}
