#pragma once

#include "engine/core/handle.h"

namespace engine {
class Joystick;
}

namespace game {

/// The two touch sticks of the player.
struct PlayerInputs {
  /// Movement.
  engine::Ref<engine::Joystick> Joystick;
  /// Aim; pulled far enough, it also fires.
  engine::Ref<engine::Joystick> ShootJoystick;
};

}  // namespace game
