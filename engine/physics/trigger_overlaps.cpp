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

// Whether a trigger and another collider meet now, by the rules the world documents: different bodies, not
// both static, layers that collide both ways, both taking part, and the exact shapes touching. The trigger's
// own part is asked once by the caller, not once per candidate.
bool meet(const Scene& scene, b2Fixture& trigger, b2Fixture& other) {
  b2Body* triggerBody = trigger.GetBody();
  b2Body* otherBody = other.GetBody();
  if (otherBody == triggerBody) return false;
  if (triggerBody->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return false;
  if (!layersMeet(trigger.GetFilterData(), other.GetFilterData())) return false;
  Collider* collider = colliderOf(scene, other);
  if (!collider || !collider->isActiveAndEnabled()) return false;
  return shapeGap(*trigger.GetShape(), triggerBody->GetTransform(), *other.GetShape(),
                  otherBody->GetTransform()) <= kTouchingGap;
}

// For a trigger on a body that is not dynamic: what it meets that is not dynamic either (Box2D keeps no
// contact for such pairs).
class OverlapFinder : public b2QueryCallback {
 public:
  OverlapFinder(const Scene& scene, b2Fixture& trigger, std::vector<ColliderPair>& out)
      : scene_(scene), trigger_(trigger), out_(out) {}

  bool ReportFixture(b2Fixture* other) override {
    if (other->GetBody()->GetType() == b2_dynamicBody) return true;  // among the world's contacts
    if (meet(scene_, trigger_, *other))
      out_.push_back(orderedPair(trigger_.GetUserData().pointer, other->GetUserData().pointer));
    return true;
  }

 private:
  const Scene& scene_;
  b2Fixture& trigger_;
  std::vector<ColliderPair>& out_;
};

}  // namespace

void TriggerOverlaps::noteSensor(Collider& collider) {
  if (collider.sensorListed_) return;
  collider.sensorListed_ = true;
  sensors_.push_back(Ref<Collider>(collider));
}

std::vector<ColliderPair> TriggerOverlaps::update(b2World& world, const Scene& scene,
                                                  const std::vector<b2Body*>& kinematic) {
  current_.clear();
  // Those that stopped being sensors (or left the world) leave the list.
  std::erase_if(sensors_, [](const Ref<Collider>& ref) {
    Collider* trigger = ref.get();
    b2Fixture* f = trigger ? trigger->fixture() : nullptr;
    if (f && f->IsSensor()) return false;
    if (trigger) trigger->sensorListed_ = false;
    return true;
  });
  // Wherever a dynamic body takes part, Box2D already keeps a contact for every pair whose boxes overlap:
  // those are the candidates, tested exactly here. Each is on its trigger's body, so only the triggers'
  // bodies are walked, not every contact of the world.
  // The triggers taking part, looked up once for both passes below.
  live_.clear();
  for (const Ref<Collider>& ref : sensors_)
    if (Collider* trigger = ref.get(); trigger->isActiveAndEnabled()) live_.push_back(trigger);
  for (Collider* collider : live_) {
    b2Fixture* trigger = collider->fixture();
    for (b2ContactEdge* edge = trigger->GetBody()->GetContactList(); edge; edge = edge->next) {
      b2Fixture* a = edge->contact->GetFixtureA();
      b2Fixture* b = edge->contact->GetFixtureB();
      if (a != trigger && b != trigger) continue;
      if (meet(scene, *trigger, a == trigger ? *b : *a))
        current_.push_back(orderedPair(a->GetUserData().pointer, b->GetUserData().pointer));
    }
  }
  // A static trigger meets only kinematic fixtures. While there are few, testing each one's box in the
  // tree beats a tree search per trigger (which also walks past every wall the trigger covers).
  constexpr size_t kFewKinematicFixtures = 128;
  kinematicFixtures_.clear();
  for (b2Body* mover : kinematic)
    for (b2Fixture* other = mover->GetFixtureList(); other; other = other->GetNext())
      kinematicFixtures_.push_back(other);
  const bool fewKinematic = kinematicFixtures_.size() <= kFewKinematicFixtures;
  for (Collider* trigger : live_) {
    b2Fixture* f = trigger->fixture();
    b2Body* body = f->GetBody();
    if (!body->IsEnabled() || body->GetType() == b2_dynamicBody) continue;
    b2AABB area;
    f->GetShape()->ComputeAABB(&area, body->GetTransform(), 0);
    OverlapFinder finder(scene, *f, current_);
    if (body->GetType() == b2_staticBody && fewKinematic) {
      // The same candidates the tree would give: the fixtures' boxes in it, on enabled bodies.
      for (b2Fixture* other : kinematicFixtures_)
        if (b2TestOverlap(other->GetAABB(0), area)) finder.ReportFixture(other);
    } else {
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
