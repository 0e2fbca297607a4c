#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cassert>
#include <cstdint>
#include <utility>

#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/box_collider.h"
#include "engine/physics/circle_collider.h"
#include "engine/physics/collider.h"
#include "engine/physics/contact_events.h"
#include "engine/physics/layer_index.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/trigger_overlaps.h"

namespace engine {

using physics_detail::bodyOf;
using physics_detail::colliderOf;

namespace {

constexpr int kVelocityIterations = 8;
constexpr int kPositionIterations = 3;

// Box2D reports a touch in the middle of its step, where nothing may change; it is only written down here,
// and only when a behaviour on either side listens for it. Sensor contacts feed the trigger pass instead.
class TouchRecorder : public b2ContactListener {
 public:
  explicit TouchRecorder(const Scene& scene) : scene_(scene) {}
  void BeginContact(b2Contact* contact) override {
    if (contact->GetFixtureA()->IsSensor() || contact->GetFixtureB()->IsSensor()) return;
    // Every new pair is noted, heard or not: a touch that began in this step is not a stay yet.
    fresh.push_back(physics_detail::orderedPair(contact->GetFixtureA()->GetUserData().pointer,
                                                contact->GetFixtureB()->GetUserData().pointer));
    const uint32_t hooks = physics_detail::hooksOfTouch(scene_, *contact);
    if (!(hooks & kHookContactBegin)) return;
    begun.push_back(physics_detail::touchOf(*contact, hooks & kHookContactGeometry));
  }
  std::vector<physics_detail::Touch> begun;
  std::vector<physics_detail::ColliderPair> fresh;

 private:
  const Scene& scene_;
};

}  // namespace

struct PhysicsWorld::Impl {
  // Declared before the world so that they outlive it. Box2D's own filter applies the layer bits.
  TouchRecorder recorder;
  physics_detail::TriggerOverlaps triggers;
  physics_detail::LayerIndex layerIndex;
  b2World world{b2Vec2(0, 0)};

  // What changed since the last step; each object is listed once (its queued_ flag says so).
  std::vector<Ref<Collider>> changedColliders;
  std::vector<Ref<Body>> changedBodies;
  // Every Body the world has made a Box2D body for, oldest first (Box2D keeps them newest first).
  std::vector<Ref<Body>> bodies;
  // Beside each of those: Box2D had it awake after the last step.
  std::vector<uint8_t> wasAwake;
  size_t sweepBodiesAt = 64;
  std::vector<SlotId> moved;
  std::vector<b2Body*> kinematic;  // scratch of each step: the enabled kinematic bodies, oldest first
  std::vector<Body*> live;         // scratch of each step: the bodies below others that may have moved
  std::vector<Body*> resting;      // scratch of each step: the enabled bodies that cannot have moved
  uint64_t lastSerial = 0;
  uint64_t seenLayerChanges = 0;
  // The layer matrix or some entity's layer changed: every collider is looked at once.
  bool everything = false;

  explicit Impl(const Scene& scene) : recorder(scene) { world.SetContactListener(&recorder); }
};

namespace physics_detail {
b2World& box2dWorld(PhysicsWorld& world) { return world.impl_->world; }
const b2World& box2dWorld(const PhysicsWorld& world) { return world.impl_->world; }
LayerIndex& layerIndexOf(const PhysicsWorld& world) { return world.impl_->layerIndex; }
}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(scene)) {
  // From here on the scene notes every transform that changes, so only those are looked at before a step.
  scene_.takeMovedEntities(impl_->moved);
  impl_->seenLayerChanges = scene_.layerChanges();
}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayerName(int layer, std::string name) { layers_.setName(layer, std::move(name)); }
const std::string& PhysicsWorld::layerName(int layer) const { return layers_.name(layer); }
int PhysicsWorld::layerIndex(std::string_view name) const { return layers_.indexOf(name); }
LayerMask PhysicsWorld::maskOf(std::initializer_list<std::string_view> names) const {
  return layers_.maskOf(names);
}
// A change of the matrix has every fixture compare its filter before the next step.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) {
  if (layers_.collide(a, b) != collide) impl_->everything = true;
  layers_.setCollide(a, b, collide);
}
bool PhysicsWorld::layersCollide(int a, int b) const { return layers_.collide(a, b); }
void PhysicsWorld::setContinuousCollision(bool on) { impl_->world.SetContinuousPhysics(on); }
bool PhysicsWorld::continuousCollision() const { return impl_->world.GetContinuousPhysics(); }

void PhysicsWorld::onStepWorld(Scene& scene, float stepLength) {
  bringWorldUpToDate(stepLength);
  impl_->recorder.begun.clear();
  impl_->recorder.fresh.clear();
  impl_->world.Step(stepLength, kVelocityIterations, kPositionIterations);
  finishBodies(stepLength);

  std::vector<physics_detail::Touch> begun = std::move(impl_->recorder.begun);
  impl_->recorder.begun.clear();
  std::vector<physics_detail::Touch> continuing =
      physics_detail::continuingTouches(impl_->world, scene, std::move(impl_->recorder.fresh));
  std::vector<physics_detail::ColliderPair> entered =
      impl_->triggers.update(impl_->world, scene, impl_->kinematic);

  physics_detail::dispatchTouches(scene, begun, physics_detail::TouchPhase::Begin);
  physics_detail::dispatchTouches(scene, continuing, physics_detail::TouchPhase::Stay);
  physics_detail::dispatchTriggerEnters(scene, entered);
}

void PhysicsWorld::noteChanged(Collider& collider) {
  if (collider.queued_) return;
  collider.queued_ = true;
  impl_->changedColliders.push_back(Ref<Collider>(collider));
}

void PhysicsWorld::noteChanged(Body& body) {
  if (body.queued_) return;
  body.queued_ = true;
  impl_->changedBodies.push_back(Ref<Body>(body));
}

void PhysicsWorld::noteSensor(Collider& collider) { impl_->triggers.noteSensor(collider); }

void PhysicsWorld::addBody(Body& body) {
  body.serial_ = nextSerial();
  std::vector<Ref<Body>>& bodies = impl_->bodies;
  // Gone bodies leave empty handles behind; swept whenever the list has doubled since the last sweep.
  std::vector<uint8_t>& wasAwake = impl_->wasAwake;
  if (bodies.size() >= impl_->sweepBodiesAt) {
    size_t kept = 0;
    for (size_t i = 0; i < bodies.size(); ++i)
      if (bodies[i].get()) {
        bodies[kept] = bodies[i];
        wasAwake[kept] = wasAwake[i];
        ++kept;
      }
    bodies.resize(kept);
    wasAwake.resize(kept);
    impl_->sweepBodiesAt = std::max<size_t>(64, 2 * bodies.size());
  }
  bodies.push_back(Ref<Body>(body));
  wasAwake.push_back(0);  // it is noted as changed, so its first step looks at it anyway
  noteChanged(body);
}

uint64_t PhysicsWorld::nextSerial() { return ++impl_->lastSerial; }

namespace {

enum class PhysicsPart { None, Body, Collider };

// A collider's only shapes are BoxCollider and CircleCollider and nothing derives from those or from
// Body, so the class key a behaviour was attached with tells them apart without a cast.
PhysicsPart partOf(const Behaviour& b) {
  static const uint32_t body = detail::typeKeyOf<Body>();
  static const uint32_t box = detail::typeKeyOf<BoxCollider>();
  static const uint32_t circle = detail::typeKeyOf<CircleCollider>();
  const uint32_t key = b.typeKey();
  if (key == body) return PhysicsPart::Body;
  if (key == box || key == circle) return PhysicsPart::Collider;
  if (key != 0) return PhysicsPart::None;
  if (dynamic_cast<const Body*>(&b)) return PhysicsPart::Body;  // attached without a key
  return dynamic_cast<const Collider*>(&b) ? PhysicsPart::Collider : PhysicsPart::None;
}

}  // namespace

void PhysicsWorld::noteSubtree(Entity& root, bool belowBody) {
  // A collider is placed relative to its body, which is this entity's or one below: moving this entity
  // moves the body with it and leaves the shape where it was on the body. Only deeper bodies matter there.
  const uint32_t here = root.physicsPartsHere();
  bool hasBody = false;
  if (here & kPartBody)
    for (const auto& owned : root.behaviours())
      if (partOf(*owned) == PhysicsPart::Body) {
        hasBody = true;
        if (auto& body = static_cast<Body&>(*owned); body.body_) noteChanged(body);
      }
  if (!belowBody && !hasBody && (here & kPartCollider))
    for (const auto& owned : root.behaviours())
      if (partOf(*owned) == PhysicsPart::Collider)
        if (auto& collider = static_cast<Collider&>(*owned); collider.fixture_) noteChanged(collider);
  belowBody = belowBody || hasBody;
  // A soldier turning is a body with a sprite, a gun and a health bar below it: nothing there to look at.
  if (!(root.physicsPartsBelow() & (belowBody ? kPartBody : kPartBody | kPartCollider))) return;
  for (const EntityRef& childRef : root.transform().children())
    if (Entity* child = childRef.get()) noteSubtree(*child, belowBody);
}

void PhysicsWorld::noteGoing(Entity& root) {
  if (root.physicsPartsHere())
    for (const auto& owned : root.behaviours()) {
      Behaviour& b = *owned;
      if (PhysicsPart part = partOf(b); part == PhysicsPart::Body) {
        if (auto& body = static_cast<Body&>(b); body.body_) noteChanged(body);
      } else if (part == PhysicsPart::Collider) {
        if (auto& collider = static_cast<Collider&>(b); collider.fixture_) noteChanged(collider);
      }
    }
  if (!root.physicsPartsBelow()) return;
  for (const EntityRef& childRef : root.transform().children())
    if (Entity* child = childRef.get()) noteGoing(*child);
}

void PhysicsWorld::gatherChanges() {
  // Moving an entity moves everything below it, so whatever carries physics there is looked at.
  scene_.takeMovedEntities(impl_->moved);
  for (SlotId id : impl_->moved)
    if (Entity* e = scene_.entityAt(id)) noteSubtree(*e);
  // Marked for destruction: it stops taking part now, not when it goes at the end of the step.
  for (const EntityRef& ref : scene_.pendingDestroys())
    if (Entity* e = ref.get()) noteGoing(*e);
  for (SlotId id : scene_.pendingRemovals()) {
    Behaviour* b = scene_.behaviourAt(id);
    if (auto* collider = dynamic_cast<Collider*>(b); collider && collider->fixture_) {
      noteChanged(*collider);
    } else if (auto* body = dynamic_cast<Body*>(b); body && body->body_) {
      noteChanged(*body);
    }
  }
  if (scene_.layerChanges() != impl_->seenLayerChanges) {
    impl_->seenLayerChanges = scene_.layerChanges();
    impl_->everything = true;
  }
  if (impl_->everything) {
    impl_->everything = false;
    for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
      for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext())
        if (Collider* collider = colliderOf(scene_, *f)) noteChanged(*collider);
  }
}

void PhysicsWorld::bringWorldUpToDate(float stepLength) {
  gatherChanges();
  // Taken out first: remaking a collider notes it again, for the next step.
  std::vector<Ref<Body>> bodies = std::move(impl_->changedBodies);
  std::vector<Ref<Collider>> colliders = std::move(impl_->changedColliders);
  impl_->changedBodies.clear();
  impl_->changedColliders.clear();

  // In the order Box2D keeps them (bodies newest first, each before its fixtures, newest first), as a walk
  // of the whole world would meet them: the order of teleports decides the order of new contacts.
  struct Item {
    uint64_t holder;
    uint64_t fixture;  // UINT64_MAX: the body itself
    size_t index;
    bool body;
  };
  std::vector<Item> items;
  items.reserve(bodies.size() + colliders.size());
  for (size_t i = 0; i < bodies.size(); ++i)
    if (Body* body = bodies[i].get()) {
      body->queued_ = false;
      if (body->body_) items.push_back({body->serial_, UINT64_MAX, i, true});
    }
  for (size_t i = 0; i < colliders.size(); ++i)
    if (Collider* collider = colliders[i].get()) {
      collider->queued_ = false;
      if (collider->fixture_) items.push_back({collider->holderSerial_, collider->fixtureSerial_, i, false});
    }
  std::sort(items.begin(), items.end(), [](const Item& x, const Item& y) {
    return x.holder != y.holder ? x.holder > y.holder : x.fixture > y.fixture;
  });

  // Changing fixtures while walking would pull them from under the walk: collect first.
  std::vector<Ref<Collider>> remake;
  std::vector<Ref<Collider>> leaving;
  for (const Item& item : items) {
    if (item.body) {
      if (Body* body = bodies[item.index].get()) body->beforeStep(stepLength);
      continue;
    }
    Collider* collider = colliders[item.index].get();
    if (!collider || !collider->fixture_) continue;
    if (!collider->isActiveAndEnabled()) {
      leaving.push_back(colliders[item.index]);  // marked for destruction: it stops blocking now
    } else if (collider->refresh(*this)) {
      remake.push_back(colliders[item.index]);
    }
  }
  for (const Ref<Collider>& ref : leaving)
    if (Collider* c = ref.get()) c->detach();
  for (const Ref<Collider>& ref : remake)
    if (Collider* c = ref.get()) {
      c->detach();
      c->attach();
    }
#ifndef NDEBUG
  checkTracking();
#endif
}

void PhysicsWorld::checkTracking() const {
  // Whatever was not noted must already agree with the world: a setter that forgot to note its change, or
  // a move that was not noted, would show here.
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
    if (Body* body = bodyOf(scene_, *b)) {
      [[maybe_unused]] bool fine = body->upToDate();
      assert(fine && "a Body setting or move was not noted");
    }
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      Collider* collider = colliderOf(scene_, *f);
      if (!collider || !collider->isActiveAndEnabled()) continue;
      [[maybe_unused]] bool fine = collider->upToDate(*this);
      assert(fine && "a Collider setting or move was not noted");
    }
  }
}

void PhysicsWorld::finishBodies(float stepLength) {
  const std::vector<Ref<Body>>& bodies = impl_->bodies;
  std::vector<uint8_t>& wasAwake = impl_->wasAwake;
  // Each handle is looked up once per step: the bodies met here are kept for the second pass, and the
  // enabled kinematic ones for the trigger pass (which wants them oldest first, as the list keeps them).
  // A write-back only sets transforms, so no body goes between here and the end of the step.
  std::vector<Body*>& live = impl_->live;
  std::vector<Body*>& resting = impl_->resting;
  std::vector<b2Body*>& kinematic = impl_->kinematic;
  live.clear();
  resting.clear();
  kinematic.clear();
  // Box2D moves only bodies that are awake, and one woken during a step cannot fall asleep before the step
  // ends unless the step is as long as the time it takes to fall asleep. So a body that is asleep now, was
  // asleep after the last step and was not set up before this one (a teleport, a move, a setting) stands
  // where it stood: its write-back would find nothing to write. Only a write-back of an entity with children
  // can move another body's ancestors; until one does, a resting body's record of its transform holds too.
  const bool sleepTells = stepLength < b2_timeToSleep;
  bool ancestorsMoved = false;
  // The write-backs are the world's own moves: not noted, rather than noted and dropped.
  scene_.pauseMoveNotes();
  // Newest first, as Box2D keeps them: a parent's write-back and its child's must come in the same order
  // as ever.
  for (size_t i = bodies.size(); i-- > 0;) {
    Body* body = bodies[i].get();
    if (!body) continue;
    b2Body* b = body->body_;
    const bool enabled = b && b->IsEnabled();
    if (enabled && b->GetType() == b2_kinematicBody) kinematic.push_back(b);
    const bool awake = enabled && b->IsAwake();
    const bool mayHaveMoved = !sleepTells || body->inStep_ || awake || wasAwake[i];
    wasAwake[i] = awake;
    if (!mayHaveMoved) {
      if (enabled) resting.push_back(body);
      continue;
    }
    body->inStep_ = enabled;
    const Transform& t = body->transform();
    const uint32_t before = t.version();
    body->afterStep();
    if (t.version() != before && !t.children().empty()) ancestorsMoved = true;
    // A body at the top has no ancestors for another write-back to move: its record is settled now, while
    // it is at hand. One further down waits until every body has written its entity.
    if (t.parentEntity()) {
      live.push_back(body);
    } else {
      body->recordTransform();
    }
  }
  std::reverse(kinematic.begin(), kinematic.end());
  for (Body* body : live) body->recordTransform();
  if (ancestorsMoved)
    for (Body* body : resting) {
      body->inStep_ = true;
      body->recordTransform();
    }
  scene_.resumeMoveNotes();
  // Nothing the game moved is in the list: nothing of the game ran since the changes were gathered.
  scene_.takeMovedEntities(impl_->moved);
}

}  // namespace engine
