#include "app/triangle_batch.h"

#include "app/sdl_handles.h"

namespace app {

SDL_Color toSdlColor(engine::Color color) {
  return {toByte(color.r), toByte(color.g), toByte(color.b), toByte(color.a)};
}

std::array<SDL_FPoint, 4> quadTexCoords(bool flipX, bool flipY) {
  float left = flipX ? 1.0f : 0.0f, right = 1.0f - left;
  float bottom = flipY ? 0.0f : 1.0f, top = 1.0f - bottom;
  return {SDL_FPoint{left, bottom}, SDL_FPoint{right, bottom}, SDL_FPoint{right, top}, SDL_FPoint{left, top}};
}

void TriangleBatch::addQuad(const std::array<engine::Vec2, 4>& corners,
                            const std::array<SDL_FPoint, 4>& texCoords,
                            const std::array<SDL_Color, 4>& colors) {
  // Six vertices, none shared: SDL's software renderer turns two triangles that share an edge into a
  // rectangle copy when they line up with the axes, and that copy loses a quarter turn of the texture.
  for (size_t i : {0, 1, 2, 0, 2, 3}) {
    indices_.push_back(static_cast<int>(vertices_.size()));
    vertices_.push_back(vertex(corners[i], texCoords[i], colors[i]));
  }
}

void TriangleBatch::draw(SDL_Renderer* renderer, SDL_Texture* texture) {
  if (!indices_.empty())
    SDL_RenderGeometry(renderer, texture, vertices_.data(), static_cast<int>(vertices_.size()),
                       indices_.data(), static_cast<int>(indices_.size()));
  vertices_.clear();
  indices_.clear();
}

}  // namespace app
