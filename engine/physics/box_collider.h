#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  /// Full width and height.
  Vec2 size{1, 1};
  /// Turn of the box within its entity, degrees counter-clockwise.
  float angle = 0;

  void setSize(Vec2 fullSize) {
    size = fullSize;
    noteChange();
  }
  void setAngle(float degrees) {
    angle = degrees;
    noteChange();
  }

  ColliderOutline outline() const override { return {ColliderOutline::Shape::Box, 0, size, angle}; }
};

}  // namespace engine
