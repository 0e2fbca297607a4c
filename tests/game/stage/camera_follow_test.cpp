#include <gtest/gtest.h>

#include <vector>

#include "engine/render/camera.h"

#include "game/stage/camera_follow.h"
#include "tests/game/stage_fixture.h"

using namespace game;
using namespace game::testing;

namespace {

struct FollowedStage : StageFixture {
  engine::Ref<CameraFollow> follow;
  FollowedStage() { follow = camera.get()->add<CameraFollow>(); }
  CameraFollow& cam() { return *follow.get(); }
  engine::Vec2 cameraPosition() { return camera.get()->transform().position(); }
};

bool inside(engine::Vec2 p, engine::Vec2 lowerLeft, engine::Vec2 upperRight) {
  return p.x >= lowerLeft.x && p.x <= upperRight.x && p.y >= lowerLeft.y && p.y <= upperRight.y;
}

}  // namespace

TEST(CameraFollow, CoversFollowspeedTimesFrameTimeOfTheDistanceClampedToAJump) {
  struct Case {
    const char* name;
    float followspeed;
    float frameTime;
    float expectedX;  // after one frame, the player standing at x = 10
  };
  const Case cases[] = {
      {"5 per second at 50 frames per second", 5, 0.02f, 1},
      {"exactly all of it", 25, 0.04f, 10},
      {"more than all of it jumps onto the target", 100, 0.02f, 10},
      {"paused: no time, no move", 5, 0, 0},
  };
  for (const Case& c : cases) {
    FollowedStage s;
    s.playerTransform().setPosition({10, 0});
    s.cam().followspeed = c.followspeed;
    s.start();
    s.frames(1, c.frameTime);
    EXPECT_NEAR(s.cameraPosition().x, c.expectedX, 1e-4f) << c.name;
    EXPECT_NEAR(s.cameraPosition().y, 0, 1e-4f) << c.name;
  }
}

TEST(CameraFollow, LooksAheadAlongTheMovementStickNotTheAim) {
  struct Case {
    const char* name;
    engine::Vec2 push;
    engine::Vec2 ahead;
  };
  const Case cases[] = {
      {"full right", {1, 0}, {3, 0}},
      {"full up", {0, 1}, {0, 2}},
      {"released", {0, 0}, {0, 0}},
  };
  for (const Case& c : cases) {
    FollowedStage s;
    s.cam().ExtraMoveAheadPos = {3, 2};
    s.start();
    s.frames(1);
    if (c.push != engine::Vec2{}) s.holdStick(kMoveFinger, kMoveHome, c.push);
    s.holdStick(kAimFinger, kAimHome, {-1, 0});  // aiming elsewhere changes nothing
    s.frames(10);
    engine::Vec2 offset = s.cam().targetPosition() - s.playerPosition();
    EXPECT_NEAR(offset.x, c.ahead.x, 1e-4f) << c.name;
    EXPECT_NEAR(offset.y, c.ahead.y, 1e-4f) << c.name;
  }
}

// Upright, the look-ahead authored for a landscape screen would carry the soldier most of the way across
// the narrow width. Each axis takes the look-ahead of the side it has become, so a full push keeps the
// share of the view it had on the same screen turned on its side; a landscape screen keeps it as authored.
TEST(CameraFollow, UprightTheLookAheadKeepsTheSoldierAsFarInsideAsSideways) {
  const engine::Vec2 authored{2.5f, 1.5f};
  struct View {
    engine::Vec2 half;
    engine::Vec2 ahead;  // of a full push across, and of one up
  };
  auto viewOf = [&](engine::Vec2 screen) {
    View view;
    for (engine::Vec2 push : {engine::Vec2{1, 0}, engine::Vec2{0, 1}}) {
      FollowedStage s;
      s.scene.input().screenSize = screen;
      s.cam().ExtraMoveAheadPos = authored;
      s.start();
      for (int i = 0; i < 10; ++i) {
        s.scene.input().moveAxis = push;
        s.scene.input().moveAxisActive = true;
        s.frames(1);
      }
      view.half = s.camera.get()->get<engine::Camera>()->halfExtents();
      const engine::Vec2 offset = s.cam().targetPosition() - s.playerPosition();
      (push.x != 0 ? view.ahead.x : view.ahead.y) = push.x != 0 ? offset.x : offset.y;
    }
    return view;
  };
  const View wide = viewOf({1280, 720}), tall = viewOf({720, 1280});
  EXPECT_NEAR(wide.ahead.x, authored.x, 1e-4f) << "sideways, as authored";
  EXPECT_NEAR(wide.ahead.y, authored.y, 1e-4f) << "sideways, as authored";
  // The upright screen is the landscape one turned: its width is the landscape height, its height the width.
  EXPECT_NEAR(tall.ahead.x / tall.half.x, wide.ahead.y / wide.half.y, 1e-3f) << "across the narrow width";
  EXPECT_NEAR(tall.ahead.y / tall.half.y, wide.ahead.x / wide.half.x, 1e-3f) << "up the long height";
  EXPECT_LT(tall.ahead.x / tall.half.x, 0.35f) << "the soldier stays well inside the narrow width";
}

TEST(CameraFollow, SettlesOnTheStandingPlayer) {
  FollowedStage s;
  s.playerTransform().setPosition({4, -3});
  s.start();
  s.frames(300);
  EXPECT_NEAR(s.cameraPosition().x, 4, 1e-3f);
  EXPECT_NEAR(s.cameraPosition().y, -3, 1e-3f);
}

TEST(CameraBounds, ACameraStartingOutsideStaysWhereItStandsUntilThePlayerIsInside) {
  FollowedStage s;
  // The stage put its player, and the camera with him, beyond the rectangle.
  s.playerTransform().setPosition({100, 100});
  s.camera.get()->transform().setPosition({100, 100});
  s.cam().bound = true;
  s.cam().SizeX = 20;
  s.cam().SizeY = 20;
  s.cam().center = {50, 50};
  s.start();
  s.frames(30);
  EXPECT_EQ(s.cameraPosition(), (engine::Vec2{100, 100})) << "no jump to the origin";

  s.playerTransform().setPosition({80, 80});  // closer, still outside
  s.frames(30);
  EXPECT_EQ(s.cameraPosition(), (engine::Vec2{100, 100}));

  s.playerTransform().setPosition({52, 48});  // inside
  s.frames(1);
  engine::Vec2 first = s.cameraPosition();
  EXPECT_LT(first.x, 100) << "it eases towards him, it does not jump";
  EXPECT_GT(first.x, 60);
  s.frames(300);
  EXPECT_NEAR(s.cameraPosition().x, 52, 1e-3f);
  EXPECT_NEAR(s.cameraPosition().y, 48, 1e-3f);

  // From then on the rectangle holds as ever: the camera rests on its edge.
  s.playerTransform().setPosition({90, 50});
  s.frames(300);
  EXPECT_NEAR(s.cameraPosition().x, 60, 1e-3f);
  EXPECT_NEAR(s.cameraPosition().y, 50, 1e-3f);
}

TEST(CameraBounds, TheEdgeCountsAsInside) {
  FollowedStage s;
  s.camera.get()->transform().setPosition({10, 10});  // the upper-right corner exactly
  s.cam().bound = true;
  s.cam().SizeX = 20;
  s.cam().SizeY = 20;
  s.start();
  s.frames(1);
  EXPECT_NEAR(s.cameraPosition().x, 9, 1e-4f) << "it followed the player at the origin";
  EXPECT_NEAR(s.cameraPosition().y, 9, 1e-4f);
}

TEST(CameraBounds, WithThePlayerBeyondTheRectangleTheCameraRestsOnItsEdgeWithoutJitter) {
  struct Case {
    const char* name;
    engine::Vec2 player;
    engine::Vec2 rest;
  };
  const Case cases[] = {
      {"beyond a corner", {40, 30}, {10, 10}},
      {"beyond the right edge", {40, 3}, {10, 3}},
      {"beyond the lower edge", {-4, -25}, {-4, -10}},
  };
  for (const Case& c : cases) {
    FollowedStage s;
    s.playerTransform().setPosition(c.player);
    s.cam().bound = true;
    s.cam().SizeX = 20;
    s.cam().SizeY = 20;
    s.start();
    engine::Vec2 previous = s.cameraPosition();
    for (int i = 0; i < 300; ++i) {
      s.frames(1);
      engine::Vec2 p = s.cameraPosition();
      ASSERT_TRUE(inside(p, s.cam().lowerLeft(), s.cam().upperRight())) << c.name << ", frame " << i;
      // Never back towards where it came from: no to and fro.
      ASSERT_GE((p.x - previous.x) * (c.rest.x - previous.x), -1e-5f) << c.name << ", frame " << i;
      ASSERT_GE((p.y - previous.y) * (c.rest.y - previous.y), -1e-5f) << c.name << ", frame " << i;
      previous = p;
    }
    EXPECT_NEAR(previous.x, c.rest.x, 1e-3f) << c.name;
    EXPECT_NEAR(previous.y, c.rest.y, 1e-3f) << c.name;
  }
}

TEST(CameraBounds, ACameraPutOutsideGoesBackToWhereItLastStoodInside) {
  FollowedStage s;
  s.playerTransform().setPosition({4, 0});
  s.cam().bound = true;
  s.cam().SizeX = 20;
  s.cam().SizeY = 20;
  s.start();
  s.frames(3);
  engine::Vec2 stoodInside = s.cameraPosition();  // where the next frame starts, and records
  s.frames(1);
  ASSERT_NE(s.cameraPosition(), stoodInside);
  s.camera.get()->transform().setPosition({30, 30});  // a shake, say, after that frame's follow
  s.frames(1);
  EXPECT_EQ(s.cameraPosition(), stoodInside);
}

TEST(CameraBounds, CreatePosMakesAFiftyUnitSquareAroundTheCamera) {
  FollowedStage s;
  s.camera.get()->transform().setPosition({12, -4});
  s.cam().CreatePos();
  s.start();
  s.frames(1);
  EXPECT_EQ(s.cam().SizeX, 50);
  EXPECT_EQ(s.cam().SizeY, 50);
  EXPECT_EQ(s.cam().lowerLeft(), (engine::Vec2{-13, -29}));
  EXPECT_EQ(s.cam().upperRight(), (engine::Vec2{37, 21}));
}

TEST(CameraFollow, StaysWhereItIsOnceThePlayerIsGone) {
  FollowedStage s;
  s.playerTransform().setPosition({10, 0});
  s.start();
  s.frames(5);
  engine::Vec2 before = s.cameraPosition();
  s.scene.destroy(s.player);
  s.frames(50);
  EXPECT_EQ(s.cameraPosition(), before);
}
