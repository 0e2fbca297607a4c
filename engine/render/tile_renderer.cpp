/*
 * Computes the world-space quad of one tile from a list whose tiles share a single entity's scale
 * and rotation.
 */
#include "engine/render/tile_renderer.h"

#include <cassert>

#include "engine/core/transform.h"

namespace engine {

Vec2 TileRenderer::worldTileSize() const {
  Vec2 scale = transform().lossyScale();
  return {tileSize.x * scale.x, tileSize.y * scale.y};
}

std::array<Vec2, 4> TileRenderer::worldCorners(size_t tile, Vec2 pivotPoint) const {
  assert(tile < tiles.size());
  const Transform& t = transform();
  Vec2 s = worldTileSize();
  // The tile's place goes through the whole entity transform; the corner offsets then need only
  // scale and rotation.
  Vec2 origin = t.transformPoint(tiles[tile]);
  float degrees = t.rotation();
  auto corner = [&](float u, float v) {
    return origin + rotated({(u - pivotPoint.x) * s.x, (v - pivotPoint.y) * s.y}, degrees);
  };
  return {corner(0, 0), corner(1, 0), corner(1, 1), corner(0, 1)};
}

}  // namespace engine
