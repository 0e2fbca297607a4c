#pragma once

#include <cstdint>

#include "engine/core/scene_system.h"

namespace engine {
class Scene;
}

namespace game {

/// The zombies of a stage, counted as they come and go, so the wave spawner and the run report need not
/// search the scene for them every frame.
class ZombieCensus : public engine::SceneSystem {
 public:
  explicit ZombieCensus(engine::Scene&) {}

  /// Zombies present and switched on (the dead ones until the end of the frame they fell in).
  int32_t alive = 0;
  /// Zombies killed since the stage began.
  int32_t killed = 0;
};

}  // namespace game
