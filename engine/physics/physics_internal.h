#pragma once

// Shared by the physics sources only. Box2D's types are named here, never defined: only .cpp files include
// Box2D itself.

#include <compare>
#include <cstdint>

#include "engine/core/handle.h"
#include "engine/core/vec2.h"

class b2Body;
class b2Fixture;
class b2Shape;
class b2World;
struct b2Transform;
struct b2Vec2;

namespace engine {

class Body;
class Collider;
class Entity;
class PhysicsWorld;
class Scene;

namespace physics_detail {

b2World& box2dWorld(PhysicsWorld& world);
const b2World& box2dWorld(const PhysicsWorld& world);
class LayerIndex;
LayerIndex& layerIndexOf(const PhysicsWorld& world);

/// Box2D user data holds the slot of the behaviour a body or fixture belongs to (0: none). The index sits
/// in the high half, so packed slots sort by slot index.
uint64_t packSlot(SlotId slot);
SlotId unpackSlot(uint64_t packed);

/// The collider that made the fixture (null only if the fixture outlived it, which the colliders prevent).
Collider* colliderOf(const Scene& scene, b2Fixture& fixture);
/// The Body behaviour of a Box2D body; null for the static body a lone collider makes for itself.
Body* bodyOf(const Scene& scene, b2Body& body);

/// Two colliders by packed slot, the lower first.
struct ColliderPair {
  uint64_t first = 0;
  uint64_t second = 0;
  auto operator<=>(const ColliderPair&) const = default;
};
inline ColliderPair orderedPair(uint64_t a, uint64_t b) {
  return a < b ? ColliderPair{a, b} : ColliderPair{b, a};
}

b2Vec2 toB2(Vec2 v);
Vec2 fromB2(const b2Vec2& v);

/// Distance between two placed shapes, ignoring the thin skin Box2D keeps around polygons: 0 or less when
/// they overlap (circles go negative by the depth; polygons stop at 0).
float shapeGap(const b2Shape& a, const b2Transform& placeA, const b2Shape& b, const b2Transform& placeB);
/// Gaps up to this count as touching: where two shapes share an edge the distance search stops a rounding
/// error short of zero.
inline constexpr float kTouchingGap = 1e-4f;

/// A stamp of the transforms from `from` up to (not including) `stopAt`: it changes whenever any of them
/// changes or the chain itself does (a hash of each entity and its transform's version).
uint32_t lineageStamp(const Entity& from, const Entity* stopAt = nullptr);

}  // namespace physics_detail
}  // namespace engine
