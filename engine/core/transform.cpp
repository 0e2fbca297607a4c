#include "engine/core/transform.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace engine {

namespace {
Vec2 scaled(Vec2 v, Vec2 s) { return {v.x * s.x, v.y * s.y}; }
}  // namespace

void Transform::setLocalPosition(Vec2 p) {
  localPosition_ = p;
  ++version_;
}

void Transform::setLocalRotation(float degrees) {
  localRotation_ = degrees;
  ++version_;
}

void Transform::setLocalScale(Vec2 s) {
  localScale_ = s;
  ++version_;
}

Vec2 Transform::position() const {
  if (const Entity* p = parentEntity_) return p->transform().transformPoint(localPosition_);
  return localPosition_;
}

float Transform::rotation() const {
  if (const Entity* p = parentEntity_) return p->transform().rotation() + localRotation_;
  return localRotation_;
}

Vec2 Transform::lossyScale() const {
  if (const Entity* p = parentEntity_) return scaled(p->transform().lossyScale(), localScale_);
  return localScale_;
}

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

Vec2 Transform::up() const { return rotated({0, 1}, rotation()); }
Vec2 Transform::right() const { return rotated({1, 0}, rotation()); }

Vec2 Transform::transformPoint(Vec2 local) const {
  return position() + rotated(scaled(local, lossyScale()), rotation());
}

Vec2 Transform::inverseTransformPoint(Vec2 world) const {
  Vec2 s = lossyScale();
  Vec2 unrotated = rotated(world - position(), -rotation());
  return {s.x != 0 ? unrotated.x / s.x : 0, s.y != 0 ? unrotated.y / s.y : 0};
}

Vec2 Transform::transformDirection(Vec2 local) const { return rotated(local, rotation()); }

bool Transform::setParent(EntityRef newParent, bool keepWorld) {
  Entity* self = owner_;
  Entity* target = newParent.get();
  for (Entity* e = target; e; e = e->transform().parentEntity_)
    if (e == self) return false;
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
  self->refreshChainActive();
  if (keepWorld) {
    setPosition(worldPos);
    setRotation(worldRot);
  }
  ++version_;
  if (!self->isBuilding()) self->scene().applyActivation(*self, wasActive);
  return true;
}

}  // namespace engine
