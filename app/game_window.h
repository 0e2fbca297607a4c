#pragma once

#include <SDL.h>

#include <optional>
#include <string>

#include "app/command_line.h"
#include "app/device_input.h"
#include "app/sdl_handles.h"

namespace app {

/// The desktop window and its renderer: resizable, HiDPI-aware (drawing happens in drawable pixels),
/// switchable to borderless fullscreen.
class GameWindow {
 public:
  /// Empty, with SDL's reason in `error`, when no window can be opened (no display, say).
  static std::optional<GameWindow> open(ScreenSize size, std::string* error);

  SDL_Window* window() const { return window_.get(); }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  /// The drawable size and the window's size in points, for mapping pointer positions.
  PixelSpace pixelSpace() const;
  engine::Vec2 drawableSize() const { return pixelSpace().drawableSize; }
  void toggleFullscreen();
  /// The display's refresh rate in Hz, 0 when it does not say.
  int refreshRate() const;

 private:
  GameWindow(WindowHandle window, RendererHandle renderer)
      : window_(std::move(window)), renderer_(std::move(renderer)) {}

  WindowHandle window_;
  RendererHandle renderer_;
};

}  // namespace app
