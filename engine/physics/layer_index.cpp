/*
 * Keeps each collider in the list of its layer, and in the collider its layer and position there,
 * so removal needs no search. Layer changes are not followed one by one: narrow() refiles
 * everything when the scene's change count differs from the one last seen.
 */
#include "engine/physics/layer_index.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

void LayerIndex::add(Collider& collider) {
  if (collider.indexedLayer_ >= 0) return;
  place(collider, collider.entity().layer());
}

void LayerIndex::remove(Collider& collider) {
  if (collider.indexedLayer_ >= 0) take(collider);
}

void LayerIndex::place(Collider& collider, int layer) {
  auto& list = byLayer_[static_cast<size_t>(layer)];
  collider.indexedLayer_ = layer;
  collider.indexedAt_ = static_cast<uint32_t>(list.size());
  list.push_back(&collider);
}

// Fills the gap with the last entry: taking position 1 of 4 moves the entry at 3 to 1, so list
// order is not kept. Uses the layer it was filed under, as the entity's may have changed since.
void LayerIndex::take(Collider& collider) {
  auto& list = byLayer_[static_cast<size_t>(collider.indexedLayer_)];
  Collider* last = list.back();
  list[collider.indexedAt_] = last;
  last->indexedAt_ = collider.indexedAt_;
  list.pop_back();
  collider.indexedLayer_ = -1;
}

const std::array<std::vector<Collider*>, kPhysicsLayerCount>* LayerIndex::narrow(const Scene& scene,
                                                                                 LayerMask mask) {
  if (sortedAtChange_ != scene.layerChanges()) {
    // An entity in the world changed its layer: file every collider under the layer it has now.
    std::vector<Collider*> all;
    // Copied out first, since take() and place() alter the lists being read.
    for (auto& list : byLayer_) all.insert(all.end(), list.begin(), list.end());
    for (Collider* c : all) take(*c);
    for (Collider* c : all) place(*c, c->entity().layer());
    sortedAtChange_ = scene.layerChanges();
  }
  size_t count = 0;
  for (int layer = 0; layer < kPhysicsLayerCount; ++layer)
    if (mask.contains(layer)) count += byLayer_[static_cast<size_t>(layer)].size();
  // The whole array is returned, so the caller still has to pick the mask's layers.
  return count <= kDirectLimit ? &byLayer_ : nullptr;
}

}  // namespace engine::physics_detail
