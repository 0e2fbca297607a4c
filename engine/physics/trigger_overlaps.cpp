#include "engine/physics/trigger_overlaps.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <iterator>

#include "engine/physics/collider.h"

namespace engine::physics_detail {

namespace {

bool layersMeet(const b2Filter& a, const b2Filter& b) {
  return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
}

class OverlapFinder : public b2QueryCallback {
 public:
  OverlapFinder(const Scene& scene, b2Fixture& trigger, std::vector<ColliderPair>& out)
      : scene_(scene), trigger_(trigger), out_(out) {}

  bool ReportFixture(b2Fixture* other) override {
    b2Body* triggerBody = trigger_.GetBody();
    b2Body* otherBody = other->GetBody();
    if (otherBody == triggerBody) return true;
    if (triggerBody->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return true;
    if (!layersMeet(trigger_.GetFilterData(), other->GetFilterData())) return true;
    Collider* collider = colliderOf(scene_, *other);
    if (!collider || !collider->isActiveAndEnabled()) return true;
    if (shapeGap(*trigger_.GetShape(), triggerBody->GetTransform(), *other->GetShape(),
                 otherBody->GetTransform()) > kTouchingGap)
      return true;
    out_.push_back(orderedPair(trigger_.GetUserData().pointer, other->GetUserData().pointer));
    return true;
  }

 private:
  const Scene& scene_;
  b2Fixture& trigger_;
  std::vector<ColliderPair>& out_;
};

}  // namespace

std::vector<ColliderPair> TriggerOverlaps::update(b2World& world, const Scene& scene) {
  current_.clear();
  for (b2Body* body = world.GetBodyList(); body; body = body->GetNext()) {
    if (!body->IsEnabled()) continue;
    for (b2Fixture* f = body->GetFixtureList(); f; f = f->GetNext()) {
      if (!f->IsSensor()) continue;
      Collider* trigger = colliderOf(scene, *f);
      if (!trigger || !trigger->isActiveAndEnabled()) continue;
      b2AABB area;
      f->GetShape()->ComputeAABB(&area, body->GetTransform(), 0);
      OverlapFinder finder(scene, *f, current_);
      world.QueryAABB(&finder, area);
    }
  }
  // Two triggers find each other from both sides.
  std::sort(current_.begin(), current_.end());
  current_.erase(std::unique(current_.begin(), current_.end()), current_.end());
  std::vector<ColliderPair> began;
  std::set_difference(current_.begin(), current_.end(), previous_.begin(), previous_.end(),
                      std::back_inserter(began));
  previous_.swap(current_);
  return began;
}

}  // namespace engine::physics_detail
