#pragma once

#include <SDL.h>

#include <map>
#include <string>

#include "app/sdl_handles.h"

namespace engine {
struct Sprite;
}

namespace app {

/// The GPU copy of each sprite picture, made on first draw and made again when the library gives the id a
/// new picture (its revision changes).
class SpriteTextures {
 public:
  explicit SpriteTextures(SDL_Renderer* renderer) : renderer_(renderer) {}

  /// Null only when the picture is empty or the upload failed (reported once per id).
  SDL_Texture* textureFor(const engine::Sprite& sprite);
  size_t uploadedCount() const { return textures_.size(); }

 private:
  struct Uploaded {
    TextureHandle texture;
    uint32_t revision = 0;
    bool failed = false;
  };

  SDL_Renderer* renderer_;
  std::map<std::string, Uploaded, std::less<>> textures_;
};

/// A texture holding a copy of the picture's pixels (RGBA, alpha blended), or null with SDL's reason.
TextureHandle uploadImage(SDL_Renderer* renderer, const engine::Sprite& sprite);

}  // namespace app
