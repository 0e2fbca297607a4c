/*
 * Checks how UiCanvas maps between screen pixels, which run down from the top left, and canvas
 * units, which run up from the bottom left. The scale factor gives pixels per canvas unit, and the
 * canvas size and both conversions follow from it. The tests cover the blended scale, the fitted
 * canvas, window sizes with no area and round trips. The last one hangs a canvas in the world,
 * where the scale comes from the camera.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/ui_canvas.h"

using namespace engine;

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    const char* screen;
    Vec2 size;
    float match;
    float expected;
  };
  // The expected scale is (width / 1920)^(1 - match) * (height / 1080)^match. For 1080x1920
  // halfway that is the root of 0.5625 * 1.7778, which is 1.
  const Case cases[] = {
      {"reference 16:9", {1920, 1080}, 0.5f, 1.0f},
      {"double 16:9", {3840, 2160}, 0.5f, 2.0f},
      {"small 16:9", {1280, 720}, 0.0f, 2.0f / 3.0f},
      {"4:3 by width", {1024, 768}, 0.0f, 1024.0f / 1920.0f},
      {"4:3 by height", {1024, 768}, 1.0f, 768.0f / 1080.0f},
      {"4:3 halfway", {1024, 768}, 0.5f, std::sqrt((1024.0f / 1920.0f) * (768.0f / 1080.0f))},
      {"21:9 halfway", {2560, 1080}, 0.5f, std::sqrt(2560.0f / 1920.0f)},
      {"21:9 by height", {2560, 1080}, 1.0f, 1.0f},
      {"portrait halfway", {1080, 1920}, 0.5f, 1.0f},
      {"quarter way on 4:3",
       {1024, 768},
       0.25f,
       std::pow(1024.0f / 1920.0f, 0.75f) * std::pow(768.0f / 1080.0f, 0.25f)},
  };
  for (const Case& c : cases) {
    UiCanvas canvas;
    canvas.matchWidthOrHeight = c.match;
    EXPECT_NEAR(canvas.scaleFactor(c.size), c.expected, 1e-5f) << c.screen;
    // Canvas size times scale gives the screen back: 1280x720 at 2/3 is a canvas of 1920x1080.
    Vec2 canvasSize = canvas.canvasSize(c.size);
    EXPECT_NEAR(canvasSize.x * c.expected, c.size.x, 1e-2f) << c.screen;
    EXPECT_NEAR(canvasSize.y * c.expected, c.size.y, 1e-2f) << c.screen;
  }
}

// A canvas that fits whole shows all of its reference resolution on any screen, stood upright on a tall
// one, and fills the screen along one side: the other side has the spare room.
TEST(CanvasScale, AFittedCanvasShowsItsWholeReferenceOnEveryScreen) {
  UiCanvas canvas;
  canvas.fitWhole = true;
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1280, 400}, Vec2{360, 800}, Vec2{420, 720}, Vec2{720, 1280},
                      Vec2{1024, 1024}}) {
    const Vec2 size = canvas.canvasSize(screen);
    // A square screen is not upright, so 1024x1024 has to show the wide 1920x1080.
    const bool upright = screen.x < screen.y;
    const Vec2 needed = upright ? Vec2{1080, 1920} : Vec2{1920, 1080};
    const std::string at = std::to_string(screen.x) + "x" + std::to_string(screen.y);
    EXPECT_GE(size.x, needed.x - 0.01f) << at;
    EXPECT_GE(size.y, needed.y - 0.01f) << at;
    // One side must match exactly, or the scale was smaller than needed. For 360x800 the width
    // decides: 360 / 1080 = 1/3, which gives a canvas of 1080x2400.
    EXPECT_TRUE(std::abs(size.x - needed.x) < 0.01f || std::abs(size.y - needed.y) < 0.01f)
        << at << ": as large as fits";
  }
  canvas.fitWhole = false;
  EXPECT_LT(canvas.canvasSize({360, 800}).x, 1080) << "a blended canvas is narrower on a narrow phone";
}

TEST(CanvasScale, AMinimisedWindowStillGivesAUsableScale) {
  UiCanvas canvas;
  // Plain ratios would give a scale of 0 for the first two, and a fractional power of a negative
  // ratio is not a number. Converting a point with such a scale would spread the damage.
  for (Vec2 size : {Vec2{0, 0}, Vec2{0, 720}, Vec2{-5, -5}}) {
    float scale = canvas.scaleFactor(size);
    EXPECT_TRUE(std::isfinite(scale) && scale > 0) << size.x << "x" << size.y;
    Vec2 p = canvas.screenToCanvas({10, 10}, size);
    EXPECT_TRUE(std::isfinite(p.x) && std::isfinite(p.y));
  }
}

TEST(CanvasConversion, ScreenTopLeftIsCanvasTopAndScreenBottomLeftIsTheOrigin) {
  UiCanvas canvas;
  Vec2 screen{1024, 768};
  // The top left maps to this height, not to 1080, because the canvas is resized to suit a 4:3
  // screen.
  Vec2 size = canvas.canvasSize(screen);
  Vec2 topLeft = canvas.screenToCanvas({0, 0}, screen);
  Vec2 bottomLeft = canvas.screenToCanvas({0, screen.y}, screen);
  Vec2 bottomRight = canvas.screenToCanvas({screen.x, screen.y}, screen);
  EXPECT_NEAR(topLeft.x, 0, 1e-3f);
  EXPECT_NEAR(topLeft.y, size.y, 1e-3f);
  EXPECT_NEAR(bottomLeft.x, 0, 1e-3f);
  EXPECT_NEAR(bottomLeft.y, 0, 1e-3f);
  EXPECT_NEAR(bottomRight.x, size.x, 1e-3f);
  EXPECT_NEAR(bottomRight.y, 0, 1e-3f);
}

TEST(CanvasConversion, ScreenToCanvasAndBackIsTheSamePoint) {
  UiCanvas canvas;
  for (Vec2 screen : {Vec2{1920, 1080}, Vec2{1024, 768}, Vec2{2520, 1080}, Vec2{720, 1280}})
    for (Vec2 p : {Vec2{0, 0}, Vec2{17.5f, 300}, Vec2{screen.x, screen.y}, Vec2{screen.x * 0.3f, screen.y}}) {
      Vec2 back = canvas.canvasToScreen(canvas.screenToCanvas(p, screen), screen);
      EXPECT_NEAR(back.x, p.x, 1e-3f);
      EXPECT_NEAR(back.y, p.y, 1e-3f);
    }
}

TEST(CanvasConversion, ACanvasBoxOnScreenHasItsTopLeftAsMin) {
  UiCanvas canvas;
  Vec2 screen{1920, 1080};
  UiBox onScreen = canvas.canvasToScreen(UiBox{{100, 50}, {300, 150}}, screen);
  // The scale is 1 and y is flipped: the canvas top at 150 becomes 1080 - 150 = 930, the smaller
  // screen y, and the bottom at 50 becomes 1030.
  EXPECT_EQ(onScreen, (UiBox{{100, 930}, {300, 1030}}));
}

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "engine/ui/ui_system.h"

// A bar over a soldier: 200 by 40 canvas units spread over 2 by 0.4 world units around the soldier, seen
// by a camera at the origin showing 10 units of height on a 1920x1080 screen (108 pixels per unit).
TEST(WorldCanvas, HangsAtItsEntityThroughTheMainCameraAndCatchesNoTouch) {
  Scene scene;
  const Vec2 screen{1920, 1080};
  scene.input().screenSize = screen;
  Entity& cam = scene.create("camera");
  cam.setTag("MainCamera");
  // Half the height in view, so 5 shows 10 units and 1080 / 10 gives the 108 pixels per unit used
  // below.
  cam.add<Camera>().orthographicSize = 5;
  Entity& bar = scene.create("bar", {3, 1});
  auto& canvas = bar.add<UiCanvas>();
  canvas.worldSpace = true;
  canvas.referenceResolution = {200, 40};
  // 200 / 2 and 40 / 0.4 both give 100 canvas units per world unit, so one scale serves both
  // directions.
  canvas.worldSize = {2, 0.4f};
  Entity& fill = scene.create("fill", {}, 0, bar.ref());
  fill.add<UiImage>();  // fills the canvas; a touch target unless the canvas says otherwise
  scene.commit(cam);
  scene.commit(bar);
  scene.tick(1.0f / 60);

  const float ppu = 108;
  // Two world units are 216 pixels, spread over 200 canvas units: 1.08 pixels each.
  EXPECT_NEAR(canvas.scaleFactor(screen), ppu * 2 / 200, 1e-4f);
  EXPECT_EQ(canvas.canvasSize(screen), (Vec2{200, 40}));
  // The bar's centre (3, 1) lands at pixel (1284, 432). Half its size is 108 by 21.6 pixels, so x
  // runs 1176..1392 and y 410.4..453.6.
  UiBox box = uiBoxOnScreen(fill, screen);
  EXPECT_NEAR(box.min.x, 960 + 2 * ppu, 1e-2f);
  EXPECT_NEAR(box.max.x, 960 + 4 * ppu, 1e-2f);
  EXPECT_NEAR(box.min.y, 540 - 1.2f * ppu, 1e-2f);  // screen y runs down
  EXPECT_NEAR(box.max.y, 540 - 0.8f * ppu, 1e-2f);
  Vec2 back = canvas.screenToCanvas({960 + 3 * ppu, 540 - ppu}, screen);
  EXPECT_NEAR(back.x, 100, 1e-2f);
  EXPECT_NEAR(back.y, 20, 1e-2f);

  // It follows the soldier, and the thumb passes through it.
  bar.transform().setPosition({-1, 0});
  // No tick has run since the move, so the box is worked out from the entity's present place. The
  // bar now spans world x -2..0, and its left edge is at 960 - 216 = 744.
  EXPECT_NEAR(uiBoxOnScreen(fill, screen).min.x, 960 - 2 * ppu, 1e-2f);
  EXPECT_FALSE(scene.system<UiSystem>().hitTest({960 - ppu, 540}));
}
