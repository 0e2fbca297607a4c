/*
 * Computes world poses by composing local ones down the parent chain. Every setter ends in a local
 * write, which bumps the version, tells the scene and drops the kept poses from here down; queries
 * refill them on demand through world(). setParent() relinks both sides of the hierarchy first,
 * then restores the world position and rotation if asked.
 */
#include "engine/core/transform.h"

#include <algorithm>
#include <cmath>

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
Vec2 scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }
// As rotated() in vec2.h, with the cosine and sine already known.
Vec2 turned(Vec2 v, float c, float s) { return {v.x * c - v.y * s, v.x * s + v.y * c}; }
}  // namespace

void Transform::changed() {
  ++version_;
  if (owner_) owner_->scene().noteMoved(*this);
}

void Transform::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  changed();
  forgetWorld();
}

void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  changed();
  forgetWorld();
}

void Transform::setLocalScale(Vec2 s) {
  localScale_ = s;
  changed();
  forgetWorld();
}

void Transform::forgetWorld() {
  if (!worldKept_) return;
  worldKept_ = false;
  for (const EntityRef& c : children_)
    if (Entity* child = c.get()) child->transform_.forgetWorld();
}

const Transform::World& Transform::world() const {
  if (worldKept_) return world_;
  // The same arithmetic, in the same order, as working each value out from the parent's on every call.
  if (const Entity* p = parentEntity_) {
    // The local position is scaled, then turned, then offset: (1, 0) under a parent at (10, 0),
    // turned 90 degrees with scale 2, lands at (10, 2). Asking the parent first also fills its
    // kept pose, which forgetWorld() relies on to stop early.
    const World& up = p->transform().world();
    world_.position = up.position + turned(scaled(localPosition_, up.scale), up.cos, up.sin);
    world_.rotation = up.rotation + localRotation_;
    // Scales multiply per axis, so the skew from an unevenly scaled parent with a turned child is
    // not represented.
    world_.scale = scaled(up.scale, localScale_);
  } else {
    world_.position = localPosition_;
    world_.rotation = localRotation_;
    world_.scale = localScale_;
  }
  world_.cos = std::cos(world_.rotation * kDegToRad);
  world_.sin = std::sin(world_.rotation * kDegToRad);
  worldKept_ = true;
  return world_;
}

// A root's local values are its world values, so no sine or cosine is worked out.
Vec2 Transform::position() const { return parentEntity_ ? world().position : localPosition_; }

float Transform::rotation() const { return parentEntity_ ? world().rotation : localRotation_; }

Vec2 Transform::lossyScale() const { return parentEntity_ ? world().scale : localScale_; }

void Transform::setPosition(Vec2 world) {
  if (const Entity* p = parentEntity_) {
    setLocalPosition(p->transform().inverseTransformPoint(world));
  } else {
    setLocalPosition(world);
  }
}

void Transform::setRotation(float worldDegrees) {
  if (const Entity* p = parentEntity_) {
    setLocalRotation(worldDegrees - p->transform().rotation());
  } else {
    setLocalRotation(worldDegrees);
  }
}

Vec2 Transform::up() const {
  const World& w = world();
  return turned({0, 1}, w.cos, w.sin);
}
Vec2 Transform::right() const {
  const World& w = world();
  return turned({1, 0}, w.cos, w.sin);
}

Vec2 Transform::transformPoint(Vec2 local) const {
  const World& w = world();
  return w.position + turned(scaled(local, w.scale), w.cos, w.sin);
}

// Undoes transformPoint() in reverse order. An axis with zero scale cannot be undone and gives 0.
Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  const World& w = this->world();
  Vec2 s = w.scale;
  Vec2 unrotated = rotated(world - w.position, -w.rotation);
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

Vec2 Transform::transformDirection(Vec2 local) const {
  const World& w = world();
  return turned(local, w.cos, w.sin);
}

bool Transform::setParent(EntityRef newParent, bool keepWorld) {
  Entity* self = owner_;
  Entity* target = newParent.get();
  // Starting at the target itself also refuses making an entity its own parent; nothing has been
  // changed yet.
  for (Entity* e = target; e; e = e->transform().parentEntity_)
    if (e == self) return false;
  // Read through the old parent, before any link is touched.
  bool wasActive = self->activeInHierarchy();
  Vec2 worldPos = position();
  float worldRot = rotation();
  if (Entity* old = parentEntity_) {
    auto& siblings = old->transform().children_;
    siblings.erase(std::remove(siblings.begin(), siblings.end(), self->ref()), siblings.end());
  }
  parent_ = target ? target->ref() : EntityRef{};
  parentEntity_ = target;
  if (target) target->transform().children_.push_back(self->ref());
  if (const uint32_t parts = self->physicsPartsHere() | self->physicsPartsBelow()) self->tellAncestors(parts);
  // The kept pose came from the old parent.
  forgetWorld();
  self->refreshChainActive();
  // Scale is not restored: a root of scale 1 moved under a parent of scale 2 doubles in size.
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  changed();
  if (!self->isBuilding()) self->scene().applyActivation(*self, wasActive);
  return true;
}

}  // namespace engine
