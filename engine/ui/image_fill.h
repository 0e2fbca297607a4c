#pragma once

#include <cstdint>
#include <vector>

#include "engine/ui/ui_box.h"

namespace engine {

enum class FillMethod : uint8_t { Horizontal, Vertical, Radial360 };
/// Where a fill starts. Horizontal fills use Left or Right (others read as Left), vertical fills Bottom or
/// Top (others read as Bottom); a radial fill starts at the middle of the named edge.
enum class FillOrigin : uint8_t { Left, Right, Bottom, Top };

/// The visible part of a filled image as a triangle fan: triangles (centre, rim[i], rim[i + 1]).
/// Points are in the box's units with y up. An empty rim draws nothing.
struct FillShape {
  Vec2 centre{};
  std::vector<Vec2> rim;
};

/// `amount` is clamped to 0..1. Radial fills sweep in the box's own proportions (a quarter reaches the
/// next edge's middle on any aspect), like a clock face stretched to the box.
FillShape fillShape(UiBox box, FillMethod method, FillOrigin origin, float amount, bool clockwise = true);

}  // namespace engine
