#include "engine/physics/body.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::fromB2;
using physics_detail::toB2;

namespace {

constexpr float kFullTurn = 2 * b2_pi;

// Every shape of the body is a circle centred on the body's origin, so turning it changes nothing another
// shape could touch.
bool turnsUnseen(const b2Body& body) {
  for (const b2Fixture* f = body.GetFixtureList(); f; f = f->GetNext()) {
    const b2Shape* shape = f->GetShape();
    if (shape->GetType() != b2Shape::e_circle) return false;
    const b2Vec2 centre = static_cast<const b2CircleShape*>(shape)->m_p;
    if (centre.x != 0 || centre.y != 0) return false;
  }
  return true;
}

b2BodyType box2dType(BodyType type) {
  switch (type) {
    case BodyType::Static:
      return b2_staticBody;
    case BodyType::Kinematic:
      return b2_kinematicBody;
    case BodyType::Dynamic:
      break;
  }
  return b2_dynamicBody;
}

// The colliders that belong to a body on `e`: those of `e` and of descendants without a Body of their own.
void collectOwnColliders(Entity& e, std::vector<Collider*>& out) {
  e.getAll<Collider>(out);
  for (const EntityRef& childRef : e.transform().children())
    if (Entity* child = childRef.get(); child && !child->get<Body>()) collectOwnColliders(*child, out);
}

}  // namespace

Body::~Body() {
  if (!body_) return;
  std::vector<Ref<Collider>> orphans;
  for (b2Fixture* f = body_->GetFixtureList(); f; f = f->GetNext())
    if (Collider* c = physics_detail::colliderOf(scene(), *f)) {
      c->forgetFixture();
      orphans.push_back(Ref<Collider>(*c));
    }
  body_->GetWorld()->DestroyBody(body_);
  body_ = nullptr;
  // A Body removed on its own leaves its colliders behind: they go to the next body up, or stand alone.
  for (const Ref<Collider>& ref : orphans)
    if (Collider* c = ref.get(); c && c->isActiveAndEnabled()) c->attach();
}

void Body::onCreate() {
  ensureCreated();
  adoptColliders();
}

void Body::onEnable() {
  if (!body_) return;
  teleportIfMoved();
  body_->SetEnabled(true);
}

void Body::onDisable() {
  if (body_) body_->SetEnabled(false);
}

void Body::ensureCreated() {
  if (body_) return;
  b2World& world = physics_detail::box2dWorld(scene().system<PhysicsWorld>());
  const Transform& t = transform();
  b2BodyDef def;
  def.type = box2dType(settings_.type);
  def.position = toB2(t.position());
  def.angle = t.rotation() * kDegToRad;
  def.linearVelocity = toB2(earlyVelocity_);
  def.angularVelocity = earlyAngularVelocity_ * kDegToRad;
  def.linearDamping = std::max(0.0f, settings_.linearDamping);
  def.angularDamping = std::max(0.0f, settings_.angularDamping);
  def.fixedRotation = settings_.fixedRotation;
  def.bullet = settings_.bullet;
  def.enabled = isActiveAndEnabled();
  def.userData.pointer = physics_detail::packSlot(slot());
  body_ = world.CreateBody(&def);
  applied_ = settings_;
  applyMass();
  syncedPosition_ = t.position();
  syncedAngle_ = body_->GetAngle();
  syncedRotation_ = t.rotation();
  syncedStamp_ = physics_detail::lineageStamp(entity());
  scene().system<PhysicsWorld>().addBody(*this);
}

void Body::noteChange() {
  if (body_) scene().system<PhysicsWorld>().noteChanged(*this);
}

void Body::setType(BodyType value) {
  settings_.type = value;
  noteChange();
}
void Body::setFixedRotation(bool value) {
  settings_.fixedRotation = value;
  noteChange();
}
void Body::setLinearDamping(float value) {
  settings_.linearDamping = value;
  noteChange();
}
void Body::setAngularDamping(float value) {
  settings_.angularDamping = value;
  noteChange();
}
void Body::setBullet(bool value) {
  settings_.bullet = value;
  noteChange();
}
void Body::setMass(float value) {
  settings_.mass = value;
  noteChange();
}

bool Body::upToDate() const {
  if (!body_) return true;
  if (body_->IsEnabled() != isActiveAndEnabled()) return false;
  if (!isActiveAndEnabled()) return true;
  if (settings_ != applied_) return false;
  if (moveTarget_ || turnTarget_ || earlyImpulse_ != Vec2{} || earlyForce_ != Vec2{}) return false;
  return physics_detail::lineageStamp(entity()) == syncedStamp_;
}

void Body::adoptColliders() {
  std::vector<Collider*> colliders;
  collectOwnColliders(entity(), colliders);
  for (Collider* c : colliders)
    if (c->isInWorld() && c->attachedBody() != this) {
      c->detach();
      c->attach();
    }
}

void Body::applySettings() {
  Settings wanted = settings_;
  if (wanted == applied_) return;
  if (wanted.type != applied_.type) body_->SetType(box2dType(wanted.type));
  if (wanted.fixedRotation != applied_.fixedRotation) body_->SetFixedRotation(wanted.fixedRotation);
  body_->SetLinearDamping(std::max(0.0f, wanted.linearDamping));
  body_->SetAngularDamping(std::max(0.0f, wanted.angularDamping));
  body_->SetBullet(wanted.bullet);
  applied_ = wanted;
  applyMass();
}

void Body::applyMass() {
  body_->ResetMassData();
  if (body_->GetType() != b2_dynamicBody) return;
  b2MassData data;
  body_->GetMassData(&data);
  if (!(data.mass > 0)) {
    // Box2D would leave it massless, so impulses and forces would do nothing: weigh it as a point instead.
    data.mass = settings_.mass > 0 ? settings_.mass : 1;
    data.center = b2Vec2(0, 0);
    data.I = 0;
    body_->SetMassData(&data);
    return;
  }
  if (!(settings_.mass > 0)) return;
  // Keep the colliders' centre and spread of mass, scaled to the total asked for.
  float offCentre = b2Dot(data.center, data.center);
  float centralInertia = data.I - data.mass * offCentre;
  data.I = centralInertia * (settings_.mass / data.mass) + settings_.mass * offCentre;
  data.mass = settings_.mass;
  body_->SetMassData(&data);
}

void Body::teleportIfMoved() {
  uint32_t stamp = physics_detail::lineageStamp(entity());
  if (stamp == syncedStamp_) return;
  syncedStamp_ = stamp;
  const Transform& t = transform();
  const b2Vec2 from = body_->GetPosition();
  const float fromAngle = body_->GetAngle();
  body_->SetTransform(toB2(t.position()), t.rotation() * kDegToRad);
  // A body put somewhere new wakes, so that what it now overlaps is pushed apart. One only turned in place
  // whose shapes are all circles about its centre covers what it covered: waking it would only have the
  // world solve it again every step (a hundred soldiers turning to face the player, each step).
  if (!(body_->GetPosition() == from) || (body_->GetAngle() != fromAngle && !turnsUnseen(*body_)))
    body_->SetAwake(true);
  syncedPosition_ = t.position();
  syncedAngle_ = body_->GetAngle();
  syncedRotation_ = t.rotation();
}

void Body::beforeStep(float stepLength) {
  // Marked for destruction: it leaves the world now, not after one more step of pushing things.
  if (!isActiveAndEnabled()) {
    if (body_->IsEnabled()) body_->SetEnabled(false);
    moveTarget_.reset();
    turnTarget_.reset();
    return;
  }
  inStep_ = true;
  applySettings();
  teleportIfMoved();
  if (earlyImpulse_ != Vec2{}) body_->ApplyLinearImpulseToCenter(toB2(earlyImpulse_), true);
  if (earlyForce_ != Vec2{}) body_->ApplyForceToCenter(toB2(earlyForce_), true);
  earlyImpulse_ = {};
  earlyForce_ = {};
  if (body_->GetType() == b2_staticBody) {
    moveTarget_.reset();
    turnTarget_.reset();
    return;
  }
  // The solver divides a dynamic body's velocity by (1 + h * damping) before moving it; ask for that much
  // more so that the move still arrives.
  bool damped = body_->GetType() == b2_dynamicBody;
  if (moveTarget_) {
    velocityBeforeMove_ = fromB2(body_->GetLinearVelocity());
    Vec2 travel = *moveTarget_ - fromB2(body_->GetPosition());
    float boost = damped ? 1 + stepLength * body_->GetLinearDamping() : 1;
    body_->SetLinearVelocity(toB2(travel * (boost / stepLength)));
    moving_ = true;
    moveTarget_.reset();
  }
  if (turnTarget_) {
    angularVelocityBeforeTurn_ = body_->GetAngularVelocity();
    float turn = std::remainder(*turnTarget_ * kDegToRad - body_->GetAngle(), kFullTurn);
    float boost = damped ? 1 + stepLength * body_->GetAngularDamping() : 1;
    body_->SetAngularVelocity(turn * (boost / stepLength));
    turnGoal_ = *turnTarget_;
    turning_ = true;
    turnTarget_.reset();
  }
}

void Body::afterStep() {
  if (!inStep_) return;
  if (moving_) {
    body_->SetLinearVelocity(toB2(velocityBeforeMove_));
    moving_ = false;
  }
  bool reachedTurn = false;
  if (turning_) {
    body_->SetAngularVelocity(angularVelocityBeforeTurn_);
    turning_ = false;
    float goal = turnGoal_ * kDegToRad;
    float angle = body_->GetAngle();
    float wholeTurns = std::round((angle - goal) / kFullTurn);
    if (wholeTurns != 0) body_->SetTransform(body_->GetPosition(), angle - wholeTurns * kFullTurn);
    reachedTurn = std::fabs(body_->GetAngle() - goal) < 1e-5f;
  }
  if (body_->GetType() == b2_staticBody || !body_->IsEnabled()) return;
  Vec2 position = fromB2(body_->GetPosition());
  if (position != syncedPosition_) {
    syncedPosition_ = position;
    transform().setPosition(position);
  }
  float angle = body_->GetAngle();
  if (angle != syncedAngle_) {
    syncedAngle_ = angle;
    // Radians to degrees and back drifts in the last digit; a finished turn reads its exact target.
    syncedRotation_ = reachedTurn ? turnGoal_ : angle * kRadToDeg;
    transform().setRotation(syncedRotation_);
  }
}

void Body::recordTransform() {
  // Only a body that took in its teleport this step may call the transform settled.
  if (!inStep_) return;
  inStep_ = false;
  syncedStamp_ = physics_detail::lineageStamp(entity());
}

bool Body::teleportPending() const { return body_ && physics_detail::lineageStamp(entity()) != syncedStamp_; }

// A transform set since the last step is where the world will have the body: read it, so that a move asked
// from here goes on from there.
Vec2 Body::position() const {
  return body_ && !teleportPending() ? fromB2(body_->GetPosition()) : transform().position();
}

float Body::rotation() const {
  if (!body_ || teleportPending()) return transform().rotation();
  float angle = body_->GetAngle();
  return angle == syncedAngle_ ? syncedRotation_ : angle * kRadToDeg;
}

Vec2 Body::velocity() const { return body_ ? fromB2(body_->GetLinearVelocity()) : earlyVelocity_; }

void Body::setVelocity(Vec2 velocity) {
  if (body_) {
    body_->SetLinearVelocity(toB2(velocity));
  } else {
    earlyVelocity_ = velocity;
  }
}

float Body::angularVelocity() const {
  return body_ ? body_->GetAngularVelocity() * kRadToDeg : earlyAngularVelocity_;
}

void Body::setAngularVelocity(float degreesPerSecond) {
  if (body_) {
    body_->SetAngularVelocity(degreesPerSecond * kDegToRad);
  } else {
    earlyAngularVelocity_ = degreesPerSecond;
  }
}

void Body::addImpulse(Vec2 impulse) {
  if (body_) {
    body_->ApplyLinearImpulseToCenter(toB2(impulse), true);
  } else {
    earlyImpulse_ += impulse;  // applied once the colliders have given the body its mass
  }
}

void Body::addForce(Vec2 force) {
  if (body_) {
    body_->ApplyForceToCenter(toB2(force), true);
  } else {
    earlyForce_ += force;
  }
}

float Body::currentMass() const {
  if (body_) return body_->GetMass();
  return settings_.mass > 0 ? settings_.mass : 0;
}

void Body::movePosition(Vec2 target) {
  moveTarget_ = target;
  noteChange();
}
void Body::moveRotation(float degrees) {
  turnTarget_ = degrees;
  noteChange();
}

}  // namespace engine
