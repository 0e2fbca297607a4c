/*
 * Holds a circle's radius and reports it as an outline; changing the radius queues the collider to
 * be remade.
 */
#pragma once

#include "engine/physics/collider.h"

namespace engine {

class CircleCollider final : public Collider {
 public:
  float radius() const { return radius_; }

  void setRadius(float value) {
    radius_ = value;
    noteChange();
  }

  ColliderOutline outline() const override { return {ColliderOutline::Shape::Circle, radius_, {}, 0}; }

 private:
  float radius_ = 0.5f;
};

}  // namespace engine
