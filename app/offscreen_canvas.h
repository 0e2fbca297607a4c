#pragma once

#include <SDL.h>

#include "app/sdl_handles.h"
#include "engine/core/color.h"

namespace app {

/// A frame in memory with SDL's software renderer drawing into it: screenshots of headless runs, and the
/// tests that read drawn pixels back. Needs no display.
class OffscreenCanvas {
 public:
  OffscreenCanvas(int width, int height);

  /// False (with SDL's reason logged) when the surface or its renderer could not be made.
  bool ok() const { return renderer_ != nullptr; }
  SDL_Renderer* renderer() const { return renderer_.get(); }
  int width() const { return width_; }
  int height() const { return height_; }
  /// The drawn colour at a pixel (0..1 channels); black outside the frame.
  engine::Color pixel(int x, int y) const;

 private:
  int width_;
  int height_;
  SurfaceHandle surface_;
  RendererHandle renderer_;
};

}  // namespace app
