#pragma once

#include "engine/core/handle.h"

namespace game {

/// The loading screen a controller shows while another scene loads.
struct Loading {
  /// The screen itself; its animator has the states "fade in" and "fade out".
  engine::EntityRef LoadingCanvas;
  /// Shown once the load has started.
  engine::EntityRef LoadingBar;
};

}  // namespace game
