#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Joystick;
}

namespace game {

/// The player's touch settings put on a stage's panel of touch controls when it is made: the left-handed
/// layout mirrors every stick and button to the other side, the sticks grow or shrink, the controls take
/// the chosen opacity, and a player who wants them only for touching hides them until a finger lands.
/// Sits on the panel's entity.
class TouchLayout : public engine::Behaviour {
 public:
  /// The sticks whose base, handle and reach follow the size setting.
  std::vector<engine::Ref<engine::Joystick>> sticks;

  void onCreate() override;
  /// What the kept settings say, applied once.
  void apply(bool leftHanded, float stickScale, float opacity);

 private:
  bool applied_ = false;
};

}  // namespace game
