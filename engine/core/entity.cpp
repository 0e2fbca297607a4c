/*
 * Changes an entity's own flags and keeps what is derived from them in step: the hierarchy flag
 * below it, the physics bits above it, and the scene's tag index. Lifecycle hooks are left to the
 * scene, which is told after the flags are right.
 */
#include "engine/core/entity.h"

#include <cassert>

#include "engine/core/scene.h"

namespace engine {

EntityRef::EntityRef(const Entity& entity) : scene_(&entity.scene()), id_(entity.slot()) {}

Entity::~Entity() = default;

void Entity::setTag(std::string tag) {
  if (tag == tag_) return;
  tag_ = std::move(tag);
  // The stamp moves before indexing, because the new index entry copies it and older entries must
  // stop matching.
  ++tagStamp_;
  scene_->indexTag(*this);
}

void Entity::setLayer(int layer) {
  assert(layer >= 0 && layer < 16);
  int clamped = layer < 0 ? 0 : (layer > 15 ? 15 : layer);
  if (clamped != layer_ && !building_) ++scene_->layerChanges_;
  layer_ = clamped;
}

void Entity::refreshChainActive() {
  const Entity* parent = transform_.parentEntity_;
  bool now = activeSelf_ && (!parent || parent->chainActive_);
  if (now == chainActive_) return;  // nothing below changes either
  chainActive_ = now;
  for (const EntityRef& c : transform_.children_)
    if (Entity* child = c.get()) child->refreshChainActive();
}

void Entity::setActive(bool active) {
  if (activeSelf_ == active) return;
  // Taken before the flags change; applyActivation compares it with the new state to see whether
  // hooks are due.
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  refreshChainActive();
  if (!building_) scene_->applyActivation(*this, wasActive);
}

void Entity::tellAncestors(uint32_t parts) {
  // An ancestor that has the bits already passed them up when it got them.
  for (Entity* e = transform_.parentEntity_; e && (e->partsBelow_ & parts) != parts;
       e = e->transform_.parentEntity_)
    e->partsBelow_ |= parts;
}

void Entity::attach(std::unique_ptr<Behaviour> behaviour, uint32_t hooks, uint32_t parts) {
  hookUnion_ |= hooks;
  if (parts) {
    partsHere_ |= parts;
    tellAncestors(parts);
  }
  scene_->attachBehaviour(*this, std::move(behaviour), hooks);
}

}  // namespace engine
