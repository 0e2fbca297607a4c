#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/transform.h"

namespace game {

/// Spins its entity a fixed step each frame. The step is per frame, so the spin follows the frame rate.
class Rotate : public engine::Behaviour {
 public:
  static constexpr float kStep = 50;  // degrees a frame

  void onFrame(float) override { transform().setLocalRotation(transform().localRotation() + kStep); }
};

}  // namespace game
