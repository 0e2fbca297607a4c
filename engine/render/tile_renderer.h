#pragma once

#include <array>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/drawn.h"

namespace engine {

/// Draws one picture of the library many times, each tile at its own place in the entity's space: the
/// floor of a room or the blocks of its walls as one behaviour, where an entity per tile made a room of
/// hundreds of entities to build, walk and destroy. Each tile draws exactly as a SpriteRenderer of the same
/// sprite, colour, order and size would on a child entity at the tile's place.
class TileRenderer : public Drawn {
 public:
  /// Id in the sprite library; the empty id draws plain squares in `color`.
  std::string sprite;
  /// Multiplies the picture's colours.
  Color color = Color::white();
  /// Higher draws on top; the tiles of one renderer draw in the order they are listed.
  int order = 0;
  /// Every tile's size in world units before the entity's scale.
  Vec2 tileSize{1, 1};
  /// Tile centres (the picture's pivot) in the entity's space.
  std::vector<Vec2> tiles;

  bool isVisible() const { return isActiveAndEnabled(); }
  /// The drawn quad of one tile in world units, bottom-left, bottom-right, top-right, top-left, about a pivot
  /// of the picture (0..1 from its bottom-left).
  std::array<Vec2, 4> worldCorners(size_t tile, Vec2 pivotPoint) const;
  /// The tile's size after the entity's world scale.
  Vec2 worldTileSize() const;
  /// Laid out by its template and never changed in play: nothing of it belongs in the state hash.
  bool holdsState() const override { return false; }
};

}  // namespace engine
