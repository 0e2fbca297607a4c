#pragma once

// Owning handles for SDL objects, so every window, texture and device closes exactly once. Only app/ code
// includes this (it pulls in SDL).

#include <SDL.h>

#include <memory>

namespace app {

struct SdlDeleter {
  void operator()(SDL_Window* window) const { SDL_DestroyWindow(window); }
  void operator()(SDL_Renderer* renderer) const { SDL_DestroyRenderer(renderer); }
  void operator()(SDL_Texture* texture) const { SDL_DestroyTexture(texture); }
  void operator()(SDL_Surface* surface) const { SDL_FreeSurface(surface); }
  void operator()(SDL_GameController* controller) const { SDL_GameControllerClose(controller); }
};

using WindowHandle = std::unique_ptr<SDL_Window, SdlDeleter>;
using RendererHandle = std::unique_ptr<SDL_Renderer, SdlDeleter>;
using TextureHandle = std::unique_ptr<SDL_Texture, SdlDeleter>;
using SurfaceHandle = std::unique_ptr<SDL_Surface, SdlDeleter>;
using ControllerHandle = std::unique_ptr<SDL_GameController, SdlDeleter>;

/// Initialises SDL subsystems for as long as it lives. SDL counts each subsystem's users, so several of
/// these (the program, a test, an offscreen frame) may overlap.
class SdlSubsystems {
 public:
  explicit SdlSubsystems(Uint32 flags) : flags_(flags), ok_(SDL_InitSubSystem(flags) == 0) {}
  ~SdlSubsystems() {
    if (ok_) SDL_QuitSubSystem(flags_);
  }
  SdlSubsystems(const SdlSubsystems&) = delete;
  SdlSubsystems& operator=(const SdlSubsystems&) = delete;

  bool ok() const { return ok_; }

 private:
  Uint32 flags_;
  bool ok_;
};

/// SDL's colour from ours: channels clamped to 0..1 and rounded to bytes.
inline Uint8 toByte(float channel) {
  return static_cast<Uint8>(channel <= 0 ? 0 : channel >= 1 ? 255 : channel * 255.0f + 0.5f);
}

}  // namespace app
