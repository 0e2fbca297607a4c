#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider final : public Collider {
 public:
  float radius = 0.5f;

  void setRadius(float value) {
    radius = value;
    noteChange();
  }

  ColliderOutline outline() const override { return {ColliderOutline::Shape::Circle, radius, {}, 0}; }
};

}  // namespace engine
