#pragma once

#include "engine/physics/collider.h"

namespace engine {

class BoxCollider final : public Collider {
 public:
  /// Full width and height.
  Vec2 size() const { return size_; }
  /// Turn of the box within its entity, degrees counter-clockwise.
  float angle() const { return angle_; }

  void setSize(Vec2 fullSize) {
    size_ = fullSize;
    noteChange();
  }
  void setAngle(float degrees) {
    angle_ = degrees;
    noteChange();
  }

  ColliderOutline outline() const override { return {ColliderOutline::Shape::Box, 0, size_, angle_}; }

 private:
  Vec2 size_{1, 1};
  float angle_ = 0;
};

}  // namespace engine
