/*
 * Converts points between world, viewport and screen space for an orthographic camera, and picks
 * the camera a scene is seen through. The public conversions all go through one pair of inverse
 * helpers and differ only in the aspect they pass: the viewport ones use the scene's screen, the
 * screen ones the size they are given.
 */
#include "engine/render/camera.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
constexpr float kFallbackAspect = 16.0f / 9.0f;
}  // namespace

float Camera::aspectOf(Vec2 screenSize) {
  // Written as negated comparisons so that a NaN size also takes the fallback, which a plain <= 0
  // test would let through.
  if (!(screenSize.x > 0) || !(screenSize.y > 0)) return kFallbackAspect;
  return screenSize.x / screenSize.y;
}

float Camera::aspect() const { return aspectOf(scene().input().screenSize); }

Vec2 Camera::halfExtents() const { return {orthographicSize * aspect(), orthographicSize}; }

Vec2 Camera::toViewport(Vec2 world, float aspectRatio) const {
  const Transform& t = transform();
  Vec2 local = rotated(world - t.position(), -t.rotation());
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspectRatio;
  // With orthographicSize 5 and aspect 2 the view is 20 units wide, so a local x of 5 gives 0.5 +
  // 5 / 20 = 0.75.
  return {0.5f + local.x / (2 * halfWidth), 0.5f + local.y / (2 * halfHeight)};
}

Vec2 Camera::fromViewport(Vec2 viewport, float aspectRatio) const {
  const Transform& t = transform();
  float halfHeight = orthographicSize;
  float halfWidth = orthographicSize * aspectRatio;
  Vec2 local{(viewport.x - 0.5f) * 2 * halfWidth, (viewport.y - 0.5f) * 2 * halfHeight};
  return t.position() + rotated(local, t.rotation());
}

Vec2 Camera::worldToViewport(Vec2 world) const { return toViewport(world, aspect()); }

Vec2 Camera::viewportToWorld(Vec2 viewport) const { return fromViewport(viewport, aspect()); }

Vec2 Camera::worldToScreen(Vec2 world, Vec2 screenSize) const {
  Vec2 v = toViewport(world, aspectOf(screenSize));
  // Viewport y runs up and screen y down, hence the flip: 0.75 on a screen 800 high is pixel row
  // 200.
  return {v.x * screenSize.x, (1 - v.y) * screenSize.y};
}

Vec2 Camera::screenToWorld(Vec2 screen, Vec2 screenSize) const {
  float w = screenSize.x > 0 ? screenSize.x : 1, h = screenSize.y > 0 ? screenSize.y : 1;
  return fromViewport({screen.x / w, 1 - screen.y / h}, aspectOf(screenSize));
}

float Camera::pixelsPerUnit(Vec2 screenSize) const {
  return orthographicSize > 0 ? screenSize.y / (2 * orthographicSize) : 0;
}

Camera* Camera::main(const Scene& scene) {
  // Asked every frame by the render view, so it walks the behaviours without collecting them.
  auto usable = [](const Entity& e) -> Camera* {
    for (const auto& b : e.behaviours())
      if (auto* c = dynamic_cast<Camera*>(b.get()); c && c->isActiveAndEnabled()) return c;
    return nullptr;
  };
  Camera* found = nullptr;
  scene.forEachEntity(false, [&](Entity& e) {
    // A tagged entity without a usable camera leaves this null, so the walk goes on to the next
    // tagged one.
    if (e.compareTag("MainCamera")) found = usable(e);
    return found == nullptr;
  });
  if (found) return found;
  scene.forEachEntity(false, [&](Entity& e) {
    found = usable(e);
    return found == nullptr;
  });
  return found;
}

}  // namespace engine
