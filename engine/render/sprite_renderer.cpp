/*
 * Turns a sprite's size, pivot and entity transform into the four world-space corners of its quad.
 */
#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
  Vec2 scale = transform().lossyScale();
  return {size.x * scale.x, size.y * scale.y};
}

std::array<Vec2, 4> SpriteRenderer::worldCorners() const {
  return worldCorners(pivot.value_or(Vec2{0.5f, 0.5f}));
}

std::array<Vec2, 4> SpriteRenderer::worldCorners(Vec2 pivotPoint) const {
  const Transform& t = transform();
  Vec2 s = worldSize();
  Vec2 origin = t.position();
  float degrees = t.rotation();
  // Offsets from the pivot are scaled before they are rotated: a 2 by 1 quad with a centred pivot
  // puts corner (1, 0) at (1, -0.5) before rotation.
  auto corner = [&](float u, float v) {
    return origin + rotated({(u - pivotPoint.x) * s.x, (v - pivotPoint.y) * s.y}, degrees);
  };
  return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

}  // namespace engine
