/*
 * Stores layer names and a collision matrix with one mask per layer, where bit b of row a says
 * whether a and b collide. Queries answer a bad index with an empty result; setters assert on it,
 * and ignore it where asserts are compiled out.
 */
#include "engine/physics/layers.h"

#include <cassert>

#include "engine/core/log.h"

namespace engine {

namespace {
bool validLayer(int layer) { return layer >= 0 && layer < kPhysicsLayerCount; }
}  // namespace

CollisionLayers::CollisionLayers() {
  names_[0] = "Default";
  matrix_.fill(LayerMask::all());
}

void CollisionLayers::setName(int layer, std::string name) {
  assert(validLayer(layer));
  if (!validLayer(layer)) return;
  names_[layer] = std::move(name);
}

const std::string& CollisionLayers::name(int layer) const {
  // Static, so the returned reference outlives the call.
  static const std::string kUnnamed;
  return validLayer(layer) ? names_[layer] : kUnnamed;
}

int CollisionLayers::indexOf(std::string_view name) const {
  // Unnamed layers hold empty strings, so an empty name would otherwise match the first of them.
  if (name.empty()) return -1;
  for (int i = 0; i < kPhysicsLayerCount; ++i)
    if (names_[i] == name) return i;
  return -1;
}

LayerMask CollisionLayers::maskOf(std::initializer_list<std::string_view> names) const {
  LayerMask mask;
  for (std::string_view name : names) {
    int layer = indexOf(name);
    if (layer < 0) {
      logError("no physics layer named \"" + std::string(name) + "\"");
      continue;
    }
    mask = mask | LayerMask::of(layer);
  }
  return mask;
}

void CollisionLayers::setCollide(int a, int b, bool collide) {
  assert(validLayer(a) && validLayer(b));
  if (!validLayer(a) || !validLayer(b)) return;
  // Both rows are written to keep the matrix symmetric: parting 2 and 5 clears bit 5 of row 2 and
  // bit 2 of row 5.
  if (collide) {
    matrix_[a] = matrix_[a] | LayerMask::of(b);
    matrix_[b] = matrix_[b] | LayerMask::of(a);
  } else {
    matrix_[a] = matrix_[a] & ~LayerMask::of(b);
    matrix_[b] = matrix_[b] & ~LayerMask::of(a);
  }
}

// Only a needs checking, because contains() is false for a b out of range.
bool CollisionLayers::collide(int a, int b) const { return validLayer(a) && matrix_[a].contains(b); }

LayerMask CollisionLayers::collidesWith(int layer) const {
  return validLayer(layer) ? matrix_[layer] : LayerMask::none();
}

}  // namespace engine
