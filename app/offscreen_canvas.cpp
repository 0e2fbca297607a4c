/*
 * Draws into a memory surface through a software renderer and reads single pixels back from that
 * same surface.
 */
#include "app/offscreen_canvas.h"

#include <string>

#include "engine/core/log.h"

namespace app {

OffscreenCanvas::OffscreenCanvas(int width, int height)
    : width_(width),
      height_(height),
      surface_(SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_RGBA32)) {
  if (surface_) renderer_.reset(SDL_CreateSoftwareRenderer(surface_.get()));
  // A failed surface leaves the renderer null too, so this one check reports either failure.
  if (!renderer_) engine::logWarning(std::string("cannot draw a frame in memory: ") + SDL_GetError());
}

engine::Color OffscreenCanvas::pixel(int x, int y) const {
  if (!surface_ || x < 0 || y < 0 || x >= width_ || y >= height_) return engine::Color::black();
  // Rows lie pitch bytes apart, so the row is found in bytes before x indexes its 32-bit pixels.
  const auto* row = static_cast<const Uint8*>(surface_->pixels) + static_cast<ptrdiff_t>(y) * surface_->pitch;
  Uint8 r = 0, g = 0, b = 0, a = 0;
  SDL_GetRGBA(reinterpret_cast<const Uint32*>(row)[x], surface_->format, &r, &g, &b, &a);
  return {r / 255.0f, g / 255.0f, b / 255.0f, a / 255.0f};
}

}  // namespace app
