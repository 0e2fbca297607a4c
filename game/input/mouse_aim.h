#pragma once

#include "engine/core/scene_system.h"

namespace engine {
class Scene;
}

namespace game {

/// Desktop aiming: turns the mouse pointer into the aim axis that the aim stick mirrors, so the mouse
/// reaches the game through exactly the code a thumb does. While the mouse aims and no finger holds the
/// aim stick, the axis points from the player (as the main camera shows it) towards the pointer: at full
/// length while Fire is held, so the stick is past its firing threshold, and at half length otherwise, so
/// the soldier faces the pointer without firing. Runs before the UI system reads the sticks.
class MouseAim : public engine::SceneSystem {
 public:
  static constexpr float kFiringLength = 1.0f;
  static constexpr float kFacingLength = 0.5f;

  explicit MouseAim(engine::Scene&) {}
  int order() const override { return -200; }
  void onInput(engine::Scene& scene) override;
};

}  // namespace game
