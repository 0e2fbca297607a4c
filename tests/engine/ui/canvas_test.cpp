#include <gtest/gtest.h>

#include <cmath>

#include "engine/ui/ui_canvas.h"

using namespace engine;

TEST(CanvasScale, BlendsWidthAndHeightRatiosInLogSpace) {
  struct Case {
    const char* screen;
    Vec2 size;
    float match;
    float expected;
  };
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
    Vec2 canvasSize = canvas.canvasSize(c.size);
    EXPECT_NEAR(canvasSize.x * c.expected, c.size.x, 1e-2f) << c.screen;
    EXPECT_NEAR(canvasSize.y * c.expected, c.size.y, 1e-2f) << c.screen;
  }
}

TEST(CanvasScale, AMinimisedWindowStillGivesAUsableScale) {
  UiCanvas canvas;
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
  EXPECT_EQ(onScreen, (UiBox{{100, 930}, {300, 1030}}));
}
