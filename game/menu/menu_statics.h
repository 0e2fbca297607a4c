#pragma once

#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"

namespace game {

class MusicHandler;

/// What the menus and the music remember from scene to scene for one run of the program: they live as
/// long as the program's scene object, not as long as one scene.
class MenuStatics : public engine::SceneSystem {
 public:
  explicit MenuStatics(engine::Scene&) {}
  /// Nonzero once a main menu has been created in this run.
  int32_t gameopened = 0;
  /// The persisting music handler; absent once destroyed, which counts as none.
  engine::Ref<MusicHandler> instance;
};

}  // namespace game
