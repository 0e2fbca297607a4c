#include "engine/render/sprite_renderer.h"

#include "engine/core/transform.h"

namespace engine {

Vec2 SpriteRenderer::worldSize() const {
  Vec2 scale = transform().lossyScale();
  return {size.x * scale.x, size.y * scale.y};
}

std::array<Vec2, 4> SpriteRenderer::worldCorners() const {
  const Transform& t = transform();
  Vec2 s = worldSize();
  Vec2 origin = t.position();
  float degrees = t.rotation();
  auto corner = [&](float u, float v) {
    return origin + rotated({(u - pivot.x) * s.x, (v - pivot.y) * s.y}, degrees);
  };
  return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

}  // namespace engine
