#pragma once

#include <SDL.h>

#include <array>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace app {

SDL_Color toSdlColor(engine::Color color);

/// Texture coordinates of a quad's corners in the order the render view lists them: bottom-left,
/// bottom-right, top-right, top-left (textures run top row first, so the bottom edge is v = 1).
std::array<SDL_FPoint, 4> quadTexCoords(bool flipX, bool flipY);

/// Triangles in screen pixels that share one texture, drawn with a single SDL_RenderGeometry call: rotated
/// sprites, a system's particles, a filled image's fan.
class TriangleBatch {
 public:
  /// Corners in order around the quad (the render view's order), each with its texture coordinate and
  /// colour.
  void addQuad(const std::array<engine::Vec2, 4>& corners, const std::array<SDL_FPoint, 4>& texCoords,
               const std::array<SDL_Color, 4>& colors);
  void addQuad(const std::array<engine::Vec2, 4>& corners, const std::array<SDL_FPoint, 4>& texCoords,
               SDL_Color color) {
    addQuad(corners, texCoords, {color, color, color, color});
  }
  /// Triangles (centre, rim[i], rim[i + 1]); `texCoordOf` maps a screen point to its texture coordinate.
  template <class TexCoordOf>
  void addFan(engine::Vec2 centre, const std::vector<engine::Vec2>& rim, SDL_Color color,
              TexCoordOf texCoordOf) {
    if (rim.size() < 2) return;
    int first = static_cast<int>(vertices_.size());
    vertices_.push_back(vertex(centre, texCoordOf(centre), color));
    for (engine::Vec2 p : rim) vertices_.push_back(vertex(p, texCoordOf(p), color));
    for (int i = 0; i + 1 < static_cast<int>(rim.size()); ++i) {
      indices_.push_back(first);
      indices_.push_back(first + 1 + i);
      indices_.push_back(first + 2 + i);
    }
  }

  bool empty() const { return indices_.empty(); }
  /// Draws what was added (a null texture draws plain colour) and starts again empty.
  void draw(SDL_Renderer* renderer, SDL_Texture* texture);

 private:
  static SDL_Vertex vertex(engine::Vec2 p, SDL_FPoint texCoord, SDL_Color color) {
    return {{p.x, p.y}, color, texCoord};
  }

  std::vector<SDL_Vertex> vertices_;
  std::vector<int> indices_;
};

}  // namespace app
