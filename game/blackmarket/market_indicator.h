#pragma once

#include "engine/core/vec2.h"

namespace engine {
class Scene;
struct Transform;
}  // namespace engine

namespace game {

/// Where the screen-edge arrow goes for one target, in the camera's viewport (0 to 1 on each axis).
struct IndicatorPlacement {
  engine::Vec2 viewport{};
  /// The arrow's rotation in degrees: its up direction points from the player to an off-screen target, and
  /// down onto a target in view (180).
  float rotation = 180;
};

/// The arrow rule shared by the phone and the helicopter: a target in view gets the arrow on top of it,
/// pointing down; one out of view gets it at the screen's edge, `edgeMargin` (a fraction of the view, held
/// to 0..0.5) in from it, turned along the way from the player to the target.
IndicatorPlacement placeIndicator(engine::Vec2 targetViewport, engine::Vec2 targetWorld,
                                  engine::Vec2 playerWorld, float edgeMargin);

/// Moves and turns `arrow` for `target` with the scene's main camera, keeping the arrow's own depth order.
/// Does nothing without a camera.
void pointIndicator(engine::Scene& scene, engine::Transform& arrow, engine::Vec2 targetWorld,
                    engine::Vec2 playerWorld, float edgeMargin);

}  // namespace game
