#include "engine/core/entity.h"

#include <cassert>

#include "engine/core/scene.h"

namespace engine {

EntityRef::EntityRef(const Entity& entity) : scene_(&entity.scene()), id_(entity.slot()) {}

Entity::~Entity() = default;

void Entity::setLayer(int layer) {
  assert(layer >= 0 && layer < 16);
  layer_ = layer < 0 ? 0 : (layer > 15 ? 15 : layer);
}

bool Entity::activeInHierarchy() const {
  if (staged_ || pendingDestroy_) return false;
  for (const Entity* e = this; e; e = e->transform_.parent().get())
    if (!e->activeSelf_) return false;
  return true;
}

void Entity::setActive(bool active) {
  if (activeSelf_ == active) return;
  bool wasActive = activeInHierarchy();
  activeSelf_ = active;
  if (!building_) scene_->applyActivation(*this, wasActive);
}

void Entity::attach(std::unique_ptr<Behaviour> behaviour, uint32_t hooks) {
  scene_->attachBehaviour(*this, std::move(behaviour), hooks);
}

}  // namespace engine
