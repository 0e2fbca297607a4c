/*
 * Checks what the player sees of the soldier's state: the aim line and crosshair, the counters and
 * health bar, and the choice between class canvas and play interface. Each test wires references
 * into the mover or the controller before start(), steps a few frames and reads the result from
 * the scene. The death test also holds both sticks to show that input no longer reaches the
 * soldier.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "engine/physics/physics_world.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

TEST(AimLine, ShownWithAGunUpToWhatTheRayMeetsAndHiddenWithTheKnife) {
  struct Case {
    const char* name;
    bool gun;
    bool wall;
    engine::Vec2 end;  // the muzzle is at (0, 0.6); the wall's face at y = 4.5
  };
  // The ray is ten units long: from the muzzle at 0.6 it ends at 10.6 on open ground. The wall is
  // centred at y = 5 and 1 high, so its near face is at 5 - 0.5 = 4.5.
  const Case cases[] = {
      {"knife", false, true, {}},
      {"gun at a wall", true, true, {0, 4.5f}},
      {"gun at open ground", true, false, {0, 10.6f}},
  };
  for (const Case& c : cases) {
    StageFixture s;
    s.scene.system<engine::PhysicsWorld>().setLayerName(8, "Wall");
    engine::EntityRef muzzle = s.scene.create("Bulletpoint", {0, 0.6f}, 0, s.player).ref();
    // A missing Bullet_point stands for the knife: it is what hides both the line and the
    // crosshair.
    if (c.gun) s.mover().Bullet_point = muzzle;
    // The inventory would draw the knife again every frame; here the test holds the muzzle itself.
    s.player.get()->get<UiInventory>()->setEnabled(false);
    if (c.wall) {
      engine::Entity& wall = s.extra("wall", {0, 5});
      wall.setLayer(8);
      wall.add<engine::BoxCollider>().setSize({10, 1});
    }
    // The wall's layer has to be in this mask, or the ray would pass through it to its full
    // length.
    s.mover().RaycastLayer = engine::LayerMask::of(8);
    s.start();
    s.frames(10);
    auto* line = s.player.get()->get<engine::LineRenderer>();
    EXPECT_EQ(line->isVisible(), c.gun) << c.name;
    EXPECT_EQ(s.shown(s.crosshair), c.gun) << c.name;
    if (!c.gun) continue;
    EXPECT_EQ(rounded(line->start), (engine::Vec2{0, 0.6f})) << c.name;
    EXPECT_EQ(rounded(line->end), c.end) << c.name;
    EXPECT_EQ(rounded(s.crosshair.get()->transform().position()), c.end) << c.name;
    // The crosshair turns 100 degrees a second, so ten frames of 0.02 s give 20 degrees.
    EXPECT_NEAR(s.crosshair.get()->transform().rotation(), 100 * 10 * kStep, 1e-3f) << c.name << " spins";
  }
}

TEST(Death, AfterDeathTheSoldierNeitherMovesTurnsDashesNorAims) {
  StageFixture s;
  engine::EntityRef muzzle = s.scene.create("Bulletpoint", {0, 0.6f}, 0, s.player).ref();
  s.mover().Bullet_point = muzzle;
  s.start();
  s.frames(5);
  // Set directly after five living frames, so the line and crosshair have to be taken away again
  // and not merely stay unshown.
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
    // A marker text: without a class choice it must survive the frames untouched.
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
    // One frame has to be enough for all the displays to take up the new values.
    s.frames(1);
    EXPECT_EQ(s.coinsText.get()->text, "Coins :7") << c.name;
    EXPECT_EQ(bm.get()->text, "BM Coins :3") << c.name;
    EXPECT_EQ(grenades.get()->text, c.grenades) << c.name;
    // 60 health fills half the bar, so a full bar is 120 on this stage.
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
    // Hidden beforehand, so that a visible canvas can be put down to the controller.
    canvas.setActive(false);
    engine::EntityRef classCanvas = canvas.ref();
    if (c.offered) s.controller().Abiltycanvas = classCanvas;
    s.start();
    s.frames(1);
    EXPECT_EQ(s.shown(classCanvas), c.offered) << c.name;
    EXPECT_EQ(s.shown(s.playCanvas), !c.offered) << c.name;
  }
}
