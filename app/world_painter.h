#pragma once

#include <SDL.h>

#include "app/triangle_batch.h"
#include "engine/core/vec2.h"

namespace engine {
class RenderView;
}

namespace app {

class SpriteTextures;

/// Draws the world part of a frame from the render view: the camera's background, then sprites, particle
/// systems and lines in the view's drawing order, in screen pixels of the given size.
class WorldPainter {
 public:
  WorldPainter(SDL_Renderer* renderer, SpriteTextures& textures)
      : renderer_(renderer), textures_(&textures) {}

  void draw(const engine::RenderView& view, engine::Vec2 screenSize);

 private:
  void useTexture(SDL_Texture* texture);

  SDL_Renderer* renderer_;
  SpriteTextures* textures_;
  TriangleBatch batch_;
  SDL_Texture* batchTexture_ = nullptr;
};

}  // namespace app
