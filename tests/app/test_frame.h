#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <optional>
#include <string>

#include "app/frame_painter.h"
#include "app/offscreen_canvas.h"
#include "engine/core/entity.h"
#include "engine/core/image.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/render/sprite_library.h"
#include "engine/ui/ui_canvas.h"
#include "engine/ui/ui_rect.h"
#include "sdl_test_env.h"

namespace app::testing {

/// A small scene drawn into memory: a 320x180 screen and a camera at the origin showing 10 world units
/// from bottom to top, so one world unit is 18 pixels and world (x, y) lands on screen pixel
/// (160 + 18x, 90 - 18y). The canvas is authored for that same screen, so one canvas unit is one pixel.
struct TestFrame {
  static constexpr int kWidth = 320;
  static constexpr int kHeight = 180;
  static constexpr engine::Color kBackground{0.125f, 0.25f, 0.375f, 1};

  OffscreenCanvas canvas{kWidth, kHeight};
  engine::SpriteLibrary library;
  std::optional<FramePainter> painter;
  engine::Scene scene;

  TestFrame() {
    useDummyDrivers();
    scene.input().screenSize = {kWidth, kHeight};
    engine::Entity& camera = scene.create("camera");
    auto& view = camera.add<engine::Camera>();
    view.orthographicSize = 5;
    view.backgroundColor = kBackground;
    scene.commit(camera);
  }

  engine::Entity& entityAt(engine::Vec2 position, float rotation = 0) {
    engine::Entity& e = scene.create("thing", position, rotation);
    return e;
  }

  engine::Entity& uiCanvas() {
    engine::Entity& e = scene.create("canvas");
    e.add<engine::UiCanvas>().referenceResolution = {kWidth, kHeight};
    scene.commit(e);
    return e;
  }
  /// A rect at the canvas's bottom-left corner plus `min`, of the given size (canvas units, y up).
  engine::Entity& uiBox(engine::Entity& parent, engine::Vec2 min, engine::Vec2 size) {
    engine::Entity& e = scene.create("box", {}, 0, parent.ref());
    auto& rect = e.add<engine::UiRect>();
    rect.anchorMin = rect.anchorMax = {0, 0};
    rect.pivot = {0, 0};
    rect.anchoredPosition = min;
    rect.sizeDelta = size;
    return e;
  }

  /// Runs one frame of the scene (so everything built joins it) and draws it.
  void draw() {
    scene.tick(1.0f / 60.0f);
    if (!painter) painter.emplace(canvas.renderer(), library);
    painter->draw(scene);
  }
  engine::Color at(int x, int y) const { return canvas.pixel(x, y); }
};

inline engine::Image solidImage(int size, engine::Color color) {
  engine::Image image(size, size);
  for (int y = 0; y < size; ++y)
    for (int x = 0; x < size; ++x) image.set(x, y, color);
  return image;
}

/// An 8x8 picture whose quadrants tell its orientation: red top-left, green top-right, blue bottom-left,
/// white bottom-right.
inline engine::Image quadrantsImage() {
  const engine::Color red{1, 0, 0, 1}, green{0, 1, 0, 1}, blue{0, 0, 1, 1}, white{1, 1, 1, 1};
  engine::Image image(8, 8);
  for (int y = 0; y < 8; ++y)
    for (int x = 0; x < 8; ++x) image.set(x, y, y < 4 ? (x < 4 ? red : green) : (x < 4 ? blue : white));
  return image;
}

/// Each channel within the tolerance (alpha aside: a drawn frame is opaque).
inline bool isNear(engine::Color actual, engine::Color expected, float tolerance = 0.03f) {
  return std::abs(actual.r - expected.r) <= tolerance && std::abs(actual.g - expected.g) <= tolerance &&
         std::abs(actual.b - expected.b) <= tolerance;
}

inline ::testing::AssertionResult colorNear(engine::Color actual, engine::Color expected,
                                            float tolerance = 0.03f) {
  if (!isNear(actual, expected, tolerance))
    return ::testing::AssertionFailure()
           << "drawn (" << actual.r << ", " << actual.g << ", " << actual.b << "), expected (" << expected.r
           << ", " << expected.g << ", " << expected.b << ")";
  return ::testing::AssertionSuccess();
}

}  // namespace app::testing
