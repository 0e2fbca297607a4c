#pragma once

#include <SDL.h>

#include <cstdint>
#include <string>
#include <unordered_map>
#include <vector>

#include "app/triangle_batch.h"
#include "engine/core/vec2.h"
#include "engine/ui/ui_box.h"

namespace engine {
class Scene;
class SpriteLibrary;
struct Sprite;
class UiImage;
struct UiDrawItem;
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
  /// The picture a fitted image shows: the sprite's detailed copy when the library has one.
  const engine::Sprite& fittedPictureOf(const engine::UiImage& image);
  /// Whether the image is drawn fitted (its painted part, scaled) with this picture.
  static bool fitted(const engine::UiImage& image, const engine::Sprite& picture);
  /// The painted part's size in world units, across and down the rect (swapped when turned).
  engine::Vec2 paintedWorldSize(const engine::Sprite& picture, bool turned);
  /// The largest painted size, each way, of the fitted pictures on screen this frame.
  engine::Vec2 sharedFittedReach(const std::vector<engine::UiDrawItem>& items);
  /// Draws the painted part centred in the box at the scale that fits `reach` (the screen's largest fitted
  /// picture) into it.
  void drawFitted(const engine::UiBox& box, const engine::Sprite& picture, bool turned, engine::Vec2 reach,
                  SDL_Color color);

  std::unordered_map<std::string, PaintedPart> painted_;
  SDL_Renderer* renderer_;
  engine::SpriteLibrary* library_;
  SpriteTextures* textures_;
  TextPainter* texts_;
  TriangleBatch batch_;
};

}  // namespace app
