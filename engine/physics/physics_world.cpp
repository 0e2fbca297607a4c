#include "engine/physics/physics_world.h"

#include <box2d/box2d.h>

#include <utility>

#include "engine/core/scene.h"
#include "engine/physics/body.h"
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

  explicit Impl(const Scene& scene) : recorder(scene) { world.SetContactListener(&recorder); }
};

namespace physics_detail {
b2World& box2dWorld(PhysicsWorld& world) { return world.impl_->world; }
const b2World& box2dWorld(const PhysicsWorld& world) { return world.impl_->world; }
LayerIndex& layerIndexOf(const PhysicsWorld& world) { return world.impl_->layerIndex; }
}  // namespace physics_detail

PhysicsWorld::PhysicsWorld(Scene& scene) : scene_(scene), impl_(std::make_unique<Impl>(scene)) {}

PhysicsWorld::~PhysicsWorld() = default;

void PhysicsWorld::setLayerName(int layer, std::string name) { layers_.setName(layer, std::move(name)); }
const std::string& PhysicsWorld::layerName(int layer) const { return layers_.name(layer); }
int PhysicsWorld::layerIndex(std::string_view name) const { return layers_.indexOf(name); }
LayerMask PhysicsWorld::maskOf(std::initializer_list<std::string_view> names) const {
  return layers_.maskOf(names);
}
// Fixtures compare their filter with the matrix before every step, so a change needs no bookkeeping here.
void PhysicsWorld::setLayersCollide(int a, int b, bool collide) { layers_.setCollide(a, b, collide); }
bool PhysicsWorld::layersCollide(int a, int b) const { return layers_.collide(a, b); }
void PhysicsWorld::setContinuousCollision(bool on) { impl_->world.SetContinuousPhysics(on); }
bool PhysicsWorld::continuousCollision() const { return impl_->world.GetContinuousPhysics(); }

void PhysicsWorld::onStepWorld(Scene& scene, float stepLength) {
  bringWorldUpToDate(stepLength);
  impl_->recorder.begun.clear();
  impl_->recorder.fresh.clear();
  impl_->world.Step(stepLength, kVelocityIterations, kPositionIterations);
  finishBodies();

  std::vector<physics_detail::Touch> begun = std::move(impl_->recorder.begun);
  impl_->recorder.begun.clear();
  std::vector<physics_detail::Touch> continuing =
      physics_detail::continuingTouches(impl_->world, scene, std::move(impl_->recorder.fresh));
  std::vector<physics_detail::ColliderPair> entered = impl_->triggers.update(impl_->world, scene);

  physics_detail::dispatchTouches(scene, begun, physics_detail::TouchPhase::Begin);
  physics_detail::dispatchTouches(scene, continuing, physics_detail::TouchPhase::Stay);
  physics_detail::dispatchTriggerEnters(scene, entered);
}

void PhysicsWorld::bringWorldUpToDate(float stepLength) {
  // Changing fixtures while walking the body's list would pull it from under the walk: collect first.
  std::vector<Ref<Collider>> remake;
  std::vector<Ref<Collider>> leaving;
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext()) {
    if (Body* body = bodyOf(scene_, *b)) body->beforeStep(stepLength);
    for (b2Fixture* f = b->GetFixtureList(); f; f = f->GetNext()) {
      Collider* collider = colliderOf(scene_, *f);
      if (!collider) continue;
      if (!collider->isActiveAndEnabled()) {
        leaving.push_back(Ref<Collider>(*collider));  // marked for destruction: it stops blocking now
      } else if (collider->refresh(*this)) {
        remake.push_back(Ref<Collider>(*collider));
      }
    }
  }
  for (const Ref<Collider>& ref : leaving)
    if (Collider* c = ref.get()) c->detach();
  for (const Ref<Collider>& ref : remake)
    if (Collider* c = ref.get()) {
      c->detach();
      c->attach();
    }
}

void PhysicsWorld::finishBodies() {
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (Body* body = bodyOf(scene_, *b)) body->afterStep();
  // Only once every body has written its entity: a body's write-back may move another body's ancestors.
  for (b2Body* b = impl_->world.GetBodyList(); b; b = b->GetNext())
    if (Body* body = bodyOf(scene_, *b)) body->recordTransform();
}

}  // namespace engine
