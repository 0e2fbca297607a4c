/*
 * Converts points, boxes and sizes between canvas units and screen pixels. A canvas that covers
 * the screen needs only its scale factor and a flip of the y axis. A world-space canvas goes
 * through the main camera, with its reference resolution stretched over `worldSize` about its
 * entity's position. The overloads without a screen size read it from the scene's input, and
 * enabling or disabling the canvas adds it to or removes it from the UI system.
 */
#include "engine/ui/ui_canvas.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/camera.h"
#include "engine/ui/ui_system.h"

namespace engine {

float canvasScaleFactor(Vec2 referenceResolution, float matchWidthOrHeight, Vec2 screenSize) {
  // With asserts compiled out, the test below still avoids dividing by zero; written negated, it
  // also catches NaN.
  assert(referenceResolution.x > 0 && referenceResolution.y > 0);
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  float match = std::clamp(matchWidthOrHeight, 0.0f, 1.0f);
  // Averaging logarithms makes doubling one side cancel halving the other: 1920x1080 shown on
  // 3840x540 at match 0.5 gives logs 1 and -1, so scale 1, where averaging the plain ratios 2 and
  // 0.5 would give 1.25.
  float logWidth = std::log2(std::max(screenSize.x, 1.0f) / referenceResolution.x);
  float logHeight = std::log2(std::max(screenSize.y, 1.0f) / referenceResolution.y);
  return std::exp2(logWidth + (logHeight - logWidth) * match);
}

float canvasFitFactor(Vec2 referenceResolution, Vec2 screenSize) {
  if (!(referenceResolution.x > 0 && referenceResolution.y > 0)) return 1;
  const Vec2 screen{std::max(screenSize.x, 1.0f), std::max(screenSize.y, 1.0f)};
  // For 1920x1080 on a 1080x2400 screen the sides swap to 1080x1920, the ratios are 1 and 1.25,
  // and the smaller one keeps both sides on the screen.
  Vec2 ref = referenceResolution;
  // The same test as a portrait placement's: narrower than tall.
  if (screen.x < screen.y) ref = {ref.y, ref.x};
  return std::min(screen.x / ref.x, screen.y / ref.y);
}

namespace {

// World units per canvas unit of a world-space canvas, on each axis.
Vec2 worldPerCanvasUnit(const UiCanvas& canvas) {
  Vec2 ref = canvas.referenceResolution;
  return {ref.x > 0 ? canvas.worldSize.x / ref.x : 0, ref.y > 0 ? canvas.worldSize.y / ref.y : 0};
}

}  // namespace

const Camera* UiCanvas::viewingCamera() const {
  // The kept camera is tested again on each call, since it may have been disabled or lost its tag.
  // A failed search keeps null, so the next call searches again.
  if (const Camera* kept = camera_.get();
      kept && kept->isActiveAndEnabled() && kept->entity().compareTag("MainCamera"))
    return kept;
  Camera* found = Camera::main(scene());
  camera_ = found;
  return found;
}

float UiCanvas::scaleFactor(Vec2 screenSize) const {
  if (worldSpace) {
    const Camera* camera = viewingCamera();
    // Taken from the x axis alone; the point conversions below use each axis's own unit.
    return camera ? camera->pixelsPerUnit(screenSize) * worldPerCanvasUnit(*this).x : 1;
  }
  if (fitWhole) return canvasFitFactor(referenceResolution, screenSize);
  return canvasScaleFactor(referenceResolution, matchWidthOrHeight, screenSize);
}

Vec2 UiCanvas::canvasSize(Vec2 screenSize) const {
  if (worldSpace) return referenceResolution;
  return screenSize / scaleFactor(screenSize);
}

Vec2 UiCanvas::screenToCanvas(Vec2 screenPoint, Vec2 screenSize) const {
  if (worldSpace) {
    const Camera* camera = viewingCamera();
    Vec2 unit = worldPerCanvasUnit(*this);
    if (!camera || unit.x <= 0 || unit.y <= 0) return {};
    Vec2 offset = camera->screenToWorld(screenPoint, screenSize) - transform().position();
    // The entity sits at the middle of the canvas, so a zero offset must land on half the
    // reference resolution.
    return {offset.x / unit.x + referenceResolution.x / 2, offset.y / unit.y + referenceResolution.y / 2};
  }
  float scale = scaleFactor(screenSize);
  return {screenPoint.x / scale, (screenSize.y - screenPoint.y) / scale};
}

Vec2 UiCanvas::canvasToScreen(Vec2 canvasPoint, Vec2 screenSize) const {
  if (worldSpace) {
    const Camera* camera = viewingCamera();
    if (!camera) return {};
    Vec2 unit = worldPerCanvasUnit(*this);
    Vec2 world = transform().position() + Vec2{(canvasPoint.x - referenceResolution.x / 2) * unit.x,
                                               (canvasPoint.y - referenceResolution.y / 2) * unit.y};
    return camera->worldToScreen(world, screenSize);
  }
  float scale = scaleFactor(screenSize);
  return {canvasPoint.x * scale, screenSize.y - canvasPoint.y * scale};
}

UiBox UiCanvas::canvasToScreen(UiBox box, Vec2 screenSize) const {
  // The y flip turns the box's top edge into the smaller screen y, so the corners are re-paired to
  // keep min <= max: at scale 1 on a screen 1080 high, y 100..200 becomes 880..980.
  Vec2 topLeft = canvasToScreen(Vec2{box.min.x, box.max.y}, screenSize);
  Vec2 bottomRight = canvasToScreen(Vec2{box.max.x, box.min.y}, screenSize);
  return {topLeft, bottomRight};
}

float UiCanvas::scaleFactor() const { return scaleFactor(scene().input().screenSize); }
Vec2 UiCanvas::screenToCanvas(Vec2 screenPoint) const {
  return screenToCanvas(screenPoint, scene().input().screenSize);
}
Vec2 UiCanvas::canvasToScreen(Vec2 canvasPoint) const {
  return canvasToScreen(canvasPoint, scene().input().screenSize);
}

void UiCanvas::onEnable() { scene().system<UiSystem>().addCanvas(*this); }

void UiCanvas::onDisable() {
  // The scene may be tearing down; never make a system from here.
  if (auto* ui = scene().findSystem<UiSystem>()) ui->removeCanvas(*this);
}

}  // namespace engine
