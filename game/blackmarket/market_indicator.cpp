/*
 * Places an arrow for a world position: placeIndicator() does the arithmetic in viewport space,
 * and pointIndicator() supplies the camera's view of the target and applies the result in world
 * space.
 */
#include "game/blackmarket/market_indicator.h"

#include <algorithm>
#include <cmath>

#include "engine/core/scene.h"
#include "engine/core/transform.h"
#include "engine/render/camera.h"

namespace game {

IndicatorPlacement placeIndicator(engine::Vec2 v, engine::Vec2 targetWorld, engine::Vec2 playerWorld,
                                  float edgeMargin) {
  IndicatorPlacement out{v, 180};
  if (v.x >= 0 && v.x <= 1 && v.y >= 0 && v.y <= 1) return out;
  const engine::Vec2 d = (playerWorld - targetWorld).normalized();
  // The vector d runs from target to player, so 180 turns it round, and -90 makes up the zero
  // direction. A target straight to the right gives 180 - 90 + 180 = 270, which is up turned to
  // the right.
  out.rotation = std::atan2(d.y, d.x) * 57.29578f - 90 + 180;
  // A margin past the middle would turn the clamp inside out.
  const float m = std::clamp(edgeMargin, 0.0f, 0.5f);
  // With a margin of 0.08, a target at (1.4, 0.5) puts the arrow at (0.92, 0.5).
  out.viewport = {std::clamp(v.x, m, 1 - m), std::clamp(v.y, m, 1 - m)};
  return out;
}

void pointIndicator(engine::Scene& scene, engine::Transform& arrow, engine::Vec2 targetWorld,
                    engine::Vec2 playerWorld, float edgeMargin) {
  const engine::Camera* camera = engine::Camera::main(scene);
  if (!camera) return;
  IndicatorPlacement at =
      placeIndicator(camera->worldToViewport(targetWorld), targetWorld, playerWorld, edgeMargin);
  arrow.setLocalRotation(at.rotation);
  arrow.setPosition(camera->viewportToWorld(at.viewport));
}

}  // namespace game
