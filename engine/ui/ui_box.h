#pragma once

#include "engine/core/vec2.h"

namespace engine {

/// An axis-aligned rectangle. In canvas units `min` is the bottom-left corner (y up); on screen it is the
/// top-left corner (y down). Either way min <= max on both axes.
struct UiBox {
  Vec2 min{};
  Vec2 max{};

  constexpr float width() const { return max.x - min.x; }
  constexpr float height() const { return max.y - min.y; }
  constexpr Vec2 size() const { return max - min; }
  constexpr Vec2 centre() const { return (min + max) * 0.5f; }
  /// Edges count as inside: a touch on the seam of two buttons goes to the one on top.
  constexpr bool contains(Vec2 p) const {
    return p.x >= min.x && p.x <= max.x && p.y >= min.y && p.y <= max.y;
  }
  /// They share some area: boxes that only meet at an edge do not overlap.
  constexpr bool overlaps(const UiBox& o) const {
    return min.x < o.max.x && o.min.x < max.x && min.y < o.max.y && o.min.y < max.y;
  }
  constexpr bool operator==(const UiBox&) const = default;
};

}  // namespace engine
