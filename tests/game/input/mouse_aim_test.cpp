/*
 * Follows the mouse from its screen position to the way the soldier faces. pointAt() writes the
 * pointer into the scene's input, a frame turns it into an aim axis, and the aim stick and the
 * player's rotation follow from that. A thumb on the stick takes precedence, and an inactive
 * pointer changes nothing.
 */
#include <gtest/gtest.h>

#include "engine/render/camera.h"
#include "game/input/mouse_aim.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

// The camera at the origin shows 5 units above and below the centre of a 1920 x 1080 screen.
constexpr float kPixelsPerUnit = 108;
constexpr engine::Vec2 kCentre{960, 540};

struct MouseStage : StageFixture {
  MouseStage() {
    start();
    frames(1);
  }
  /// The mouse over a world point, as the app reports it.
  void pointAt(engine::Vec2 world) {
    scene.input().aimPointerActive = true;
    // World y points up and screen y down, hence the minus: the point (0, 2) lands on pixel (960,
    // 324).
    scene.input().aimPointerScreen = kCentre + engine::Vec2{world.x, -world.y} * kPixelsPerUnit;
  }
};

}  // namespace

// The axis has length 0.5 when merely aiming and 1 with fire held, however far off the pointer is.
// A rotation of 0 faces up and positive angles turn to the left.
TEST(MouseAim, TheSoldierFacesTheMouseAndFiresOnlyWithFireHeld) {
  struct Case {
    const char* name;
    engine::Vec2 pointer;  // world
    bool fire;
    engine::Vec2 axis;
    float rotation;
  };
  const Case cases[] = {
      {"right of the player", {3, 0}, false, {0.5f, 0}, -90},
      {"above the player", {0, 2}, false, {0, 0.5f}, 0},
      {"left, firing", {-4, 0}, true, {-1, 0}, 90},
  };
  for (const Case& c : cases) {
    MouseStage s;
    s.pointAt(c.pointer);
    s.scene.input().setHeld(engine::Action::Fire, c.fire);
    s.frames(50);
    EXPECT_TRUE(s.scene.input().aimAxisActive) << c.name;
    EXPECT_NEAR(s.scene.input().aimAxis.x, c.axis.x, 1e-4f) << c.name;
    EXPECT_NEAR(s.scene.input().aimAxis.y, c.axis.y, 1e-4f) << c.name;
    EXPECT_TRUE(s.aimStick.get()->pressed()) << c.name;
    EXPECT_NEAR(folded(s.playerRotation()), c.rotation, 1e-3f) << c.name;
  }
}

TEST(MouseAim, AimsFromWhereThePlayerIsOnScreen) {
  MouseStage s;
  s.playerTransform().setPosition({2, -1});
  s.frames(1);
  // From the player the pointer lies along (0, 4), which gives the axis (0, 0.5). Measured from
  // the screen's centre it would lean to the right.
  s.pointAt({2, 3});  // straight above the player, up and to the right of the screen's centre
  s.frames(1);
  EXPECT_NEAR(s.scene.input().aimAxis.x, 0, 1e-4f);
  EXPECT_NEAR(s.scene.input().aimAxis.y, 0.5f, 1e-4f);
}

TEST(MouseAim, AThumbOnTheAimStickWins) {
  MouseStage s;
  s.pointAt({3, 0});  // to the right
  // Mouse and thumb point opposite ways, so the result shows which of them was followed.
  s.holdStick(kAimFinger, kAimHome, {-1, 0});
  s.frames(50);
  EXPECT_EQ(s.aimStick.get()->value(), (engine::Vec2{-1, 0}));
  EXPECT_NEAR(folded(s.playerRotation()), 90, 1e-3f) << "facing the thumb's way, left";
}

TEST(MouseAim, AMouseThatIsNotAimingLeavesTheAimAxisAlone) {
  MouseStage s;
  s.pointAt({3, 0});
  // pointAt() switched the pointer on; switching it off leaves a valid position behind that must
  // not be used.
  s.scene.input().aimPointerActive = false;
  s.frames(2);
  EXPECT_FALSE(s.scene.input().aimAxisActive);
  EXPECT_EQ(s.scene.input().aimAxis, (engine::Vec2{0, 0}));
  EXPECT_FALSE(s.aimStick.get()->pressed());
}
