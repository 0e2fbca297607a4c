#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/color.h"
#include "engine/core/vec2.h"
#include "engine/render/drawn.h"

namespace engine {

/// A straight line between two world points (laser sights, tracers), its colour blending from end to end.
/// The points are in world units and do not follow the entity.
class LineRenderer : public Drawn {
 public:
  Vec2 start{};
  Vec2 end{};
  /// World units across.
  float width = 0.05f;
  Color startColor = Color::white();
  Color endColor = Color::white();
  /// Draw order shared with sprites and particles: higher on top.
  int order = 0;

  bool isVisible() const { return isActiveAndEnabled(); }
};

}  // namespace engine
