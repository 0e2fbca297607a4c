/*
 * Checks the conversions between world, viewport and screen space, then how a scene picks its main
 * camera. The viewport runs from 0,0 at the bottom left to 1,1 at the top right; the screen counts
 * pixels from the top left with y down. Viewport conversions take their aspect from the scene's
 * input, while screen conversions are handed a size, so the tests keep the two equal. Fixed points
 * pin down the directions, as round trips alone would pass with any consistent mistake.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/core/scene.h"
#include "engine/render/camera.h"

using namespace engine;

namespace {

// For pixels of 1024 and up, neighbouring floats lie about 0.00012 apart, so there this asks for
// an exact match.
constexpr float kTolerance = 1e-4f;

void expectNear(Vec2 actual, Vec2 expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, kTolerance) << what;
  EXPECT_NEAR(actual.y, expected.y, kTolerance) << what;
}

Camera& makeCamera(Scene& scene, Vec2 position, float rotation, float orthographicSize, Vec2 screen) {
  scene.input().screenSize = screen;
  Entity& e = scene.create("Camera", position, rotation);
  auto& camera = e.add<Camera>();
  camera.orthographicSize = orthographicSize;
  scene.commit(e);
  return camera;
}

}  // namespace

TEST(Camera, KnownPointsLandWhereTheViewSaysTheyShould) {
  Scene scene;
  Camera& camera = makeCamera(scene, {3, 4}, 0, 5, {1600, 900});
  // The orthographic size is half the view's height, so the half width is 5 * 16 / 9, about 8.89.
  const float halfWidth = 5 * 1600.0f / 900.0f;
  struct Case {
    const char* what;
    Vec2 world;
    Vec2 viewport;
    Vec2 screen;
  };
  for (const Case& c : {
           Case{"centre", {3, 4}, {0.5f, 0.5f}, {800, 450}},
           Case{"orthographic size above", {3, 9}, {0.5f, 1}, {800, 0}},
           Case{"orthographic size below", {3, -1}, {0.5f, 0}, {800, 900}},
           Case{"right edge", {3 + halfWidth, 4}, {1, 0.5f}, {1600, 450}},
           Case{"bottom-left corner", {3 - halfWidth, -1}, {0, 0}, {0, 900}},
       }) {
    expectNear(camera.worldToViewport(c.world), c.viewport, c.what);
    expectNear(camera.worldToScreen(c.world, {1600, 900}), c.screen, c.what);
  }
}

TEST(Camera, ATurnedCameraShowsItsOwnUpAtTheTopOfTheScreen) {
  Scene scene;
  // Turned a quarter counter-clockwise: its up points along world -x.
  Camera& camera = makeCamera(scene, {0, 0}, 90, 5, {1000, 1000});
  // A size of 5 on a square screen puts all four edges 5 units from the centre.
  expectNear(camera.worldToViewport({-5, 0}), {0.5f, 1}, "world -x is the top");
  expectNear(camera.worldToViewport({0, 5}), {1, 0.5f}, "world +y is the right-hand edge");
  expectNear(camera.viewportToWorld({0.5f, 0}), {5, 0}, "the bottom is world +x");
}

TEST(Camera, ConversionsRoundTripForAnyPlacementAndAspect) {
  struct Case {
    const char* what;
    Vec2 position;
    float rotation;
    float orthographicSize;
    Vec2 screen;
  };
  const std::vector<Vec2> points{{0, 0}, {1.5f, -2}, {-7, 3.25f}, {12, 8}};
  for (const Case& c : {
           Case{"widescreen", {0, 0}, 0, 5, {1280, 720}},
           Case{"turned 30 degrees, moved", {4, -2}, 30, 6, {1280, 720}},
           Case{"4:3, turned back", {-3, 1}, -135, 3.5f, {1024, 768}},
           Case{"portrait phone", {2, 2}, 200, 8, {720, 1600}},
       }) {
    Scene scene;
    Camera& camera = makeCamera(scene, c.position, c.rotation, c.orthographicSize, c.screen);
    for (Vec2 p : points) {
      expectNear(camera.viewportToWorld(camera.worldToViewport(p)), p, c.what);
      expectNear(camera.screenToWorld(camera.worldToScreen(p, c.screen), c.screen), p, c.what);
      // Here (-7, 3.25) becomes (20, 281.25) and (12, 8) becomes (780, 400). The latter lies
      // beyond the right edge of the 720 wide screen, so conversions must not clamp to the view.
      Vec2 pixel{p.x * 40 + 300, p.y * 25 + 200};
      expectNear(camera.worldToScreen(camera.screenToWorld(pixel, c.screen), c.screen), pixel, c.what);
    }
  }
}

TEST(Camera, VisibleWidthFollowsTheScreenAspect) {
  Scene scene;
  Camera& camera = makeCamera(scene, {0, 0}, 0, 4, {1000, 1000});
  expectNear(camera.halfExtents(), {4, 4}, "square screen");
  expectNear(camera.worldToViewport({4, 0}), {1, 0.5f}, "square screen edge");
  // The aspect is not fixed at creation: the same camera now spans 8 to each side, and x = 4 moves
  // to 0.5 + 4 / 16 = 0.75.
  scene.input().screenSize = {2000, 1000};
  expectNear(camera.halfExtents(), {8, 4}, "wide screen");
  expectNear(camera.worldToViewport({4, 0}), {0.75f, 0.5f}, "wide screen, same point");
  EXPECT_FLOAT_EQ(camera.pixelsPerUnit({2000, 1000}), 125);
  scene.input().screenSize = {0, 0};
  EXPECT_FLOAT_EQ(camera.aspect(), 16.0f / 9.0f) << "a degenerate screen does not divide by zero";
}

TEST(Camera, MainIsTheTaggedCameraElseTheFirstEnabledOne) {
  Scene scene;
  EXPECT_EQ(Camera::main(scene), nullptr);
  Entity& first = scene.create("First");
  auto& firstCamera = first.add<Camera>();
  scene.commit(first);
  Entity& tagged = scene.create("Tagged");
  tagged.setTag("MainCamera");
  auto& taggedCamera = tagged.add<Camera>();
  scene.commit(tagged);
  EXPECT_EQ(Camera::main(scene), &taggedCamera);
  taggedCamera.setEnabled(false);
  EXPECT_EQ(Camera::main(scene), &firstCamera) << "a disabled camera shows nothing";
  // Enabled again first, so the inactive entity alone is what rules the tagged camera out.
  taggedCamera.setEnabled(true);
  tagged.setActive(false);
  EXPECT_EQ(Camera::main(scene), &firstCamera);
  firstCamera.setEnabled(false);
  // The tagged camera's entity is still inactive, so no camera is left and the result is null, as
  // in an empty scene.
  EXPECT_EQ(Camera::main(scene), nullptr);
}
