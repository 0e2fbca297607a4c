#pragma once

#include <SDL.h>

#include <vector>

#include "app/sdl_handles.h"

namespace app {

/// The game controllers plugged in, opened as they arrive and closed as they go (SDL reports the ones
/// already present at start as arrivals too).
class Gamepads {
 public:
  /// Opens or closes a controller for SDL_CONTROLLERDEVICEADDED / REMOVED; ignores other events.
  void handle(const SDL_Event& event);
  size_t count() const { return open_.size(); }

 private:
  std::vector<ControllerHandle> open_;
};

}  // namespace app
