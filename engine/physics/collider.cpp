/*
 * Turns a collider's fields into one Box2D fixture and keeps the two in agreement. attach() finds
 * or creates the b2Body, places the shape relative to it and records what it was placed from.
 * Setters store a value and, once a fixture exists, queue the collider with the world. refresh()
 * then patches what Box2D can change in place, or returns true when the shape itself has to be
 * remade. detach() undoes attach(), while forgetFixture() only drops pointers.
 */
#include "engine/physics/collider.h"

#include <box2d/box2d.h>

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/layer_index.h"
#include "engine/physics/physics_internal.h"
#include "engine/physics/physics_world.h"

namespace engine {

using physics_detail::toB2;

namespace {

// Box2D cannot build shapes of no size; a collider authored at 0 stays a speck rather than failing.
constexpr float kSmallestExtent = 0.001f;

// With groupIndex 0 the two bit masks alone decide. Layer 3 gets category bit 8, and its mask is
// that layer's row of the collision matrix.
b2Filter filterFor(int layer, const CollisionLayers& layers) {
  b2Filter filter;
  filter.categoryBits = LayerMask::of(layer).bits;
  filter.maskBits = layers.collidesWith(layer).bits;
  filter.groupIndex = 0;
  return filter;
}

Vec2 magnitude(Vec2 v) { return {std::fabs(v.x), std::fabs(v.y)}; }

}  // namespace

Collider::~Collider() { detach(); }

void Collider::onEnable() { attach(); }
void Collider::onDisable() { detach(); }

Body* Collider::attachedBody() const { return fixture_ && !ownBody_ ? body_.get() : nullptr; }

void Collider::attach() {
  // Joining twice would leave the first fixture in the world with nothing pointing to it.
  if (fixture_) return;
  PhysicsWorld& world = scene().system<PhysicsWorld>();
  const Transform& own = transform();
  Body* body = entity().getInParent<Body>();
  b2Body* holder;
  const Transform* frame;  // the transform the shape is placed relative to
  if (body) {
    // Has to come before body_ and serial_ are read, since this collider may be enabled before the
    // body has been created.
    body->ensureCreated();
    holder = body->body_;
    holderSerial_ = body->serial_;
    frame = &body->transform();
    body_ = Ref<Body>(*body);
  } else {
    b2BodyDef def;
    def.type = b2_staticBody;
    def.position = toB2(own.position());
    def.angle = own.rotation() * kDegToRad;
    ownBody_ = physics_detail::box2dWorld(world).CreateBody(&def);
    holderSerial_ = world.nextSerial();
    holder = ownBody_;
    frame = &own;
    body_ = {};
  }

  ColliderOutline shape = outline();
  Vec2 scale = own.lossyScale();
  Vec2 centre;
  float angle;
  // A lone collider's b2Body already stands at the entity's position and rotation, so only the
  // scaled offset and the shape's own turn remain.
  if (frame == &own) {
    centre = {offset_.x * scale.x, offset_.y * scale.y};
    angle = shape.angle;
  } else {
    // Takes the world centre into the body's frame: subtract its position, then turn back by its
    // rotation. With the body at (10, 0) turned 90 degrees and a centre at (10, 2), the difference
    // (0, 2) becomes (2, 0).
    centre = rotated(own.transformPoint(offset_) - frame->position(), -frame->rotation());
    angle = own.rotation() - frame->rotation() + shape.angle;
  }
  // A mirrored entity has a negative scale. The centre above needs that sign, but the extents must
  // lose it: size 2 at scale -3 should give a half-width of 3, where -3 would be clamped to the
  // speck size.
  scale = magnitude(scale);

  b2CircleShape circle;
  b2PolygonShape box;
  b2FixtureDef def;
  if (shape.shape == ColliderOutline::Shape::Circle) {
    circle.m_p = toB2(centre);
    // A circle cannot become an ellipse, so the larger axis wins: radius 0.5 under scale (2, 3)
    // becomes 1.5.
    circle.m_radius = std::max(kSmallestExtent, shape.radius * std::max(scale.x, scale.y));
    def.shape = &circle;
  } else {
    // SetAsBox takes half extents, hence the division: a width of 4 at scale 0.5 is passed as 1.
    box.SetAsBox(std::max(kSmallestExtent, shape.size.x * scale.x / 2),
                 std::max(kSmallestExtent, shape.size.y * scale.y / 2), toB2(centre), angle * kDegToRad);
    def.shape = &box;
  }
  def.friction = std::max(0.0f, friction_);
  def.restitution = restitution_;
  def.density = isTrigger_ ? 0.0f : std::max(0.0f, density_);
  def.isSensor = isTrigger_;
  def.filter = filterFor(entity().layer(), world.layers());
  // The slot is stored rather than a pointer, so event dispatch can look the collider up again and
  // find null if it has gone.
  def.userData.pointer = physics_detail::packSlot(slot());
  fixture_ = holder->CreateFixture(&def);
  fixtureSerial_ = world.nextSerial();
  // Looked at before the next step, so settings changed right after joining still reach it.
  world.noteChanged(*this);
  if (isTrigger_) world.noteSensor(*this);
  index_ = &physics_detail::layerIndexOf(world);
  index_->add(*this);

  // The snapshot refresh() and upToDate() compare against. placementStamp() reads ownBody_ and
  // body_, so both must be set by now.
  placedOutline_ = shape;
  placedOffset_ = offset_;
  placedStamp_ = placementStamp();
  if (body) body->applyMass();
}

void Collider::detach() {
  if (!fixture_) return;
  if (index_) index_->remove(*this);
  index_ = nullptr;
  fixture_->GetBody()->DestroyFixture(fixture_);
  fixture_ = nullptr;
  // The static body was made for this one fixture and goes with it; a shared Body stays and has
  // its mass worked out without the fixture.
  if (ownBody_) {
    ownBody_->GetWorld()->DestroyBody(ownBody_);
    ownBody_ = nullptr;
  } else if (Body* body = body_.get(); body && body->body_) {
    body->applyMass();
  }
  body_ = {};
}

// The fixture is already destroyed when this runs, so it must not be handed to DestroyFixture
// again as detach() would do.
void Collider::forgetFixture() {
  if (index_) index_->remove(*this);
  index_ = nullptr;
  fixture_ = nullptr;
  body_ = {};
}

void Collider::noteChange() {
  // Before joining there is nothing to update, because attach() reads the fields as they are then.
  if (fixture_) scene().system<PhysicsWorld>().noteChanged(*this);
}

void Collider::setTrigger(bool trigger) {
  isTrigger_ = trigger;
  noteChange();
}
void Collider::setOffset(Vec2 centre) {
  offset_ = centre;
  noteChange();
}
void Collider::setFriction(float value) {
  friction_ = value;
  noteChange();
}
void Collider::setRestitution(float value) {
  restitution_ = value;
  noteChange();
}
void Collider::setDensity(float value) {
  density_ = value;
  noteChange();
}

// Tests the same settings as refresh(), with the same clamping. A setting added to one must be
// added to the other.
bool Collider::upToDate(const PhysicsWorld& world) const {
  if (!fixture_) return true;
  if (outline() != placedOutline_ || offset_ != placedOffset_) return false;
  if (placementStamp() != placedStamp_) return false;
  b2Filter wanted = filterFor(entity().layer(), world.layers());
  const b2Filter& has = fixture_->GetFilterData();
  if (wanted.categoryBits != has.categoryBits || wanted.maskBits != has.maskBits) return false;
  if (fixture_->IsSensor() != isTrigger_) return false;
  if (fixture_->GetDensity() != (isTrigger_ ? 0.0f : std::max(0.0f, density_))) return false;
  return fixture_->GetFriction() == std::max(0.0f, friction_) && fixture_->GetRestitution() == restitution_;
}

// Tells whether the collider may have moved relative to what holds it. On the body's own entity it
// cannot, so the stamp stays 0 and moving that entity never remakes the shape.
uint32_t Collider::placementStamp() const {
  if (ownBody_) return physics_detail::lineageStamp(entity());
  const Body* body = body_.get();
  if (!body || &body->entity() == &entity()) return 0;
  return physics_detail::lineageStamp(entity(), &body->entity());
}

// Needs a live fixture. Returning true early leaves the other settings unapplied, which is fine
// because the remake reads them all afresh.
bool Collider::refresh(const PhysicsWorld& world) {
  if (outline() != placedOutline_ || offset_ != placedOffset_) return true;
  if (uint32_t stamp = placementStamp(); stamp != placedStamp_) {
    if (!ownBody_) return true;  // moved on its body: the shape itself has to move
    placedStamp_ = stamp;
    ownBody_->SetTransform(toB2(transform().position()), transform().rotation() * kDegToRad);
  }

  b2Filter wanted = filterFor(entity().layer(), world.layers());
  const b2Filter& has = fixture_->GetFilterData();
  // Compared first because SetFilterData makes Box2D filter the fixture's contacts again, even
  // when the bits are the same.
  if (wanted.categoryBits != has.categoryBits || wanted.maskBits != has.maskBits)
    fixture_->SetFilterData(wanted);

  if (fixture_->IsSensor() != isTrigger_) {
    fixture_->SetSensor(isTrigger_);
    fixture_->Refilter();  // triggers are kept out of the world's contacts, solids let back in
    if (isTrigger_) scene().system<PhysicsWorld>().noteSensor(*this);
  }

  // SetDensity does not recompute the body's mass, so the change is remembered and applyMass()
  // runs once at the end.
  bool massChanged = false;
  if (float wantedDensity = isTrigger_ ? 0.0f : std::max(0.0f, density_);
      fixture_->GetDensity() != wantedDensity) {
    fixture_->SetDensity(wantedDensity);
    massChanged = true;
  }

  float wantedFriction = std::max(0.0f, friction_);
  if (fixture_->GetFriction() != wantedFriction || fixture_->GetRestitution() != restitution_) {
    fixture_->SetFriction(wantedFriction);
    fixture_->SetRestitution(restitution_);
    // Touches under way mixed the old values when they began.
    for (b2ContactEdge* edge = fixture_->GetBody()->GetContactList(); edge; edge = edge->next) {
      b2Contact* contact = edge->contact;
      // The list covers the whole body, including contacts of other colliders on it; those are
      // skipped.
      if (contact->GetFixtureA() != fixture_ && contact->GetFixtureB() != fixture_) continue;
      contact->ResetFriction();
      contact->ResetRestitution();
    }
  }

  if (massChanged)
    if (Body* body = attachedBody()) body->applyMass();
  return false;
}

}  // namespace engine
