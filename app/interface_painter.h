#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>

#include "app/triangle_batch.h"
#include "engine/core/vec2.h"
#include "engine/ui/ui_box.h"

namespace engine {
class Scene;
class SpriteLibrary;
struct Sprite;
}  // namespace engine

namespace app {

class SpriteTextures;
class TextPainter;

/// Draws the scene's user interface over the world, back to front as the UI model lists it: images (with
/// their fill, tint and group alpha) and texts, in screen pixels of the given size.
class InterfacePainter {
 public:
  InterfacePainter(SDL_Renderer* renderer, engine::SpriteLibrary& library, SpriteTextures& textures,
                   TextPainter& texts)
      : renderer_(renderer), library_(&library), textures_(&textures), texts_(&texts) {}

  void draw(engine::Scene& scene, engine::Vec2 screenSize);

 private:
  void drawSliced(const engine::UiBox& box, const engine::Sprite& picture, float borderPixels,
                  float borderOnScreen, SDL_Color color);
  /// The painted part of a picture, in fractions of its size (v from the top); all of it when none is.
  struct PaintedPart {
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    uint32_t revision = 0;
  };
  const PaintedPart& paintedPartOf(const engine::Sprite& picture);
  void drawFitted(const engine::UiBox& box, const engine::Sprite& picture, bool turned, SDL_Color color);

  std::unordered_map<std::string, PaintedPart> painted_;
  SDL_Renderer* renderer_;
  engine::SpriteLibrary* library_;
  SpriteTextures* textures_;
  TextPainter* texts_;
  TriangleBatch batch_;
};

}  // namespace app
