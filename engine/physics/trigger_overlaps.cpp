#include "engine/physics/trigger_overlaps.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <iterator>

#include "engine/physics/collider.h"

namespace engine::physics_detail {

namespace {

bool layersMeet(const b2Filter& a, const b2Filter& b) {
  return (a.maskBits & b.categoryBits) != 0 && (b.maskBits & a.categoryBits) != 0;
}

// How far outside a trigger's box another shape's box may start and still be looked at exactly: the touching
// gap, and room enough for the rounding of the exact search, which works in the world's coordinates.
constexpr float kBoxSlack = kTouchingGap + 0.01f;

// The trigger's own box, grown by the slack: a shape whose box lies outside it cannot be within the touching
// gap. Taken once per trigger and step; every candidate is tested against it before the exact search.
b2AABB reachOf(const b2Fixture& trigger) {
  b2AABB box;
  trigger.GetShape()->ComputeAABB(&box, trigger.GetBody()->GetTransform(), 0);
  box.lowerBound -= b2Vec2(kBoxSlack, kBoxSlack);
  box.upperBound += b2Vec2(kBoxSlack, kBoxSlack);
  return box;
}

// Whether a trigger and another collider meet now, by the rules the world documents: different bodies, not
// both static, layers that collide both ways, and the exact shapes touching. The cheap tests come first; the
// boxes of the two shapes only ever rule out pairs that the exact search would find apart.
bool meet([[maybe_unused]] const Scene& scene, b2Fixture& trigger, const b2AABB& reach, b2Fixture& other) {
  b2Body* triggerBody = trigger.GetBody();
  b2Body* otherBody = other.GetBody();
  if (otherBody == triggerBody) return false;
  if (triggerBody->GetType() == b2_staticBody && otherBody->GetType() == b2_staticBody) return false;
  if (!layersMeet(trigger.GetFilterData(), other.GetFilterData())) return false;
  b2AABB otherBox;
  other.GetShape()->ComputeAABB(&otherBox, otherBody->GetTransform(), 0);
  if (!b2TestOverlap(reach, otherBox)) return false;
  // Whatever has a fixture takes part: the world took out every collider that stopped before this step,
  // and nothing in the game runs between then and here.
  assert(colliderOf(scene, other) && colliderOf(scene, other)->isActiveAndEnabled());
  return shapeGap(*trigger.GetShape(), triggerBody->GetTransform(), *other.GetShape(),
                  otherBody->GetTransform()) <= kTouchingGap;
}

// For a trigger on a body that is not dynamic: what it meets that is not dynamic either (Box2D keeps no
// contact for such pairs).
class OverlapFinder : public b2QueryCallback {
 public:
  OverlapFinder(const Scene& scene, b2Fixture& trigger, const b2AABB& reach, std::vector<ColliderPair>& out)
      : scene_(scene), trigger_(trigger), reach_(reach), out_(out) {}

  bool ReportFixture(b2Fixture* other) override {
    if (other->GetBody()->GetType() == b2_dynamicBody) return true;  // among the world's contacts
    if (meet(scene_, trigger_, reach_, *other))
      out_.push_back(orderedPair(trigger_.GetUserData().pointer, other->GetUserData().pointer));
    return true;
  }

 private:
  const Scene& scene_;
  b2Fixture& trigger_;
  const b2AABB& reach_;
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
  // Those that stopped being sensors (or left the world) leave the list; the others are looked up once here
  // for both passes below. Each of them takes part: the world took out every collider that stopped before
  // this step, and nothing in the game runs between then and here.
  live_.clear();
  std::erase_if(sensors_, [this](const Ref<Collider>& ref) {
    Collider* trigger = ref.get();
    b2Fixture* f = trigger ? trigger->fixture() : nullptr;
    if (f && f->IsSensor()) {
      assert(trigger->isActiveAndEnabled() && "a collider that stopped taking part kept its fixture");
      live_.push_back(trigger);
      return false;
    }
    if (trigger) trigger->sensorListed_ = false;
    return true;
  });
  // Wherever a dynamic body takes part, Box2D already keeps a contact for every pair whose boxes overlap:
  // those are the candidates, tested exactly here. Each is on its trigger's body, so only the triggers'
  // bodies are walked, not every contact of the world.
  for (Collider* collider : live_) {
    b2Fixture* trigger = collider->fixture();
    b2ContactEdge* edge = trigger->GetBody()->GetContactList();
    if (!edge) continue;  // most bullets in flight are near nothing
    const b2AABB reach = reachOf(*trigger);
    for (; edge; edge = edge->next) {
      b2Fixture* a = edge->contact->GetFixtureA();
      b2Fixture* b = edge->contact->GetFixtureB();
      if (a != trigger && b != trigger) continue;
      if (meet(scene, *trigger, reach, a == trigger ? *b : *a))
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
    const b2AABB reach = reachOf(*f);
    OverlapFinder finder(scene, *f, reach, current_);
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
