/*
 * Turns slot ids into Box2D user data and back, so that a fixture or body Box2D hands over leads
 * through the scene to its behaviour. The other helpers convert vectors, measure the gap between
 * placed shapes and hash an entity's chain of parents. None keeps state between calls.
 */
#include "engine/physics/physics_internal.h"

#include <box2d/b2_distance.h>
#include <box2d/box2d.h>

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/physics/body.h"
#include "engine/physics/collider.h"

namespace engine::physics_detail {

static_assert(sizeof(uintptr_t) >= sizeof(uint64_t), "user data must hold a whole slot id");

// Index 3 with generation 2 packs to 0x0000000300000002.
uint64_t packSlot(SlotId slot) { return (static_cast<uint64_t>(slot.index) << 32) | slot.generation; }

SlotId unpackSlot(uint64_t packed) {
  return {static_cast<uint32_t>(packed >> 32), static_cast<uint32_t>(packed & 0xFFFFFFFFu)};
}

Collider* colliderOf(const Scene& scene, b2Fixture& fixture) {
  // Only colliders put their slot on a fixture, so the cast cannot pick another kind of behaviour.
  return static_cast<Collider*>(scene.behaviourAt(unpackSlot(fixture.GetUserData().pointer)));
}

Body* bodyOf(const Scene& scene, b2Body& body) {
  uint64_t packed = body.GetUserData().pointer;
  // Tested before unpacking, or 0 would be looked up as slot 0, generation 0.
  if (packed == 0) return nullptr;
  return static_cast<Body*>(scene.behaviourAt(unpackSlot(packed)));
}

b2Vec2 toB2(Vec2 v) { return {v.x, v.y}; }
Vec2 fromB2(const b2Vec2& v) { return {v.x, v.y}; }

float shapeGap(const b2Shape& a, const b2Transform& placeA, const b2Shape& b, const b2Transform& placeB) {
  b2DistanceInput input;
  input.proxyA.Set(&a, 0);
  input.proxyB.Set(&b, 0);
  input.transformA = placeA;
  input.transformB = placeB;
  input.useRadii = false;
  b2SimplexCache cache;
  // b2Distance reads the count before writing it; zero means no earlier result to start from.
  cache.count = 0;
  b2DistanceOutput output;
  b2Distance(&output, &cache, &input);
  // Circles of radius 1 and 2 with centres 2.5 apart give 2.5 - 3 = -0.5.
  float radii = 0;
  if (a.GetType() == b2Shape::e_circle) radii += a.m_radius;
  if (b.GetType() == b2Shape::e_circle) radii += b.m_radius;
  return output.distance - radii;
}

uint32_t lineageStamp(const Entity& from, const Entity* stopAt) {
  uint32_t stamp = 2166136261u;
  // Stops at the root too, so a `stopAt` that is not an ancestor hashes the whole chain.
  for (const Entity* e = &from; e && e != stopAt; e = e->transform().parentEntity()) {
    stamp = (stamp ^ e->slot().index) * 16777619u;
    stamp = (stamp ^ e->transform().version()) * 16777619u;
  }
  return stamp;
}

}  // namespace engine::physics_detail
