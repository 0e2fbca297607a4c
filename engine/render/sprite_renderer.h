#pragma once

#include <array>
#include <optional>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/drawn.h"

namespace engine {

/// Draws one sprite of the library on its entity: placed at the entity's position, rotated with it and
/// scaled by its world scale.
class SpriteRenderer : public Drawn {
 public:
  /// Id in the sprite library; the empty id draws a plain square in `color`.
  std::string sprite;
  /// Multiplies the picture's colours.
  Color color = Color::white();
  /// Higher draws on top; equal orders draw in entity creation order (later on top).
  int order = 0;
  /// World units before the entity's scale.
  Vec2 size{1, 1};
  /// Mirror the picture inside its quad; the quad itself stays where it is.
  bool flipX = false;
  bool flipY = false;
  /// The point of the picture (0..1 from its bottom-left) that sits on the entity's position; unset uses
  /// the sprite's own pivot (its centre unless the art says otherwise).
  std::optional<Vec2> pivot;

  bool isVisible() const { return isActiveAndEnabled(); }
  /// Size after the entity's world scale (a negative scale mirrors, like a flip).
  Vec2 worldSize() const;
  /// The drawn quad in world units: the picture's bottom-left, bottom-right, top-right and top-left
  /// corners, before any flip.
  std::array<Vec2, 4> worldCorners() const;
  /// The same about a given pivot.
  std::array<Vec2, 4> worldCorners(Vec2 pivotPoint) const;
};

}  // namespace engine
