#pragma once

#include <functional>
#include <initializer_list>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/scene_system.h"
#include "engine/core/vec2.h"
#include "engine/physics/layers.h"

class b2World;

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
}  // namespace physics_detail

struct RayHit {
  Ref<Collider> collider;
  EntityRef entity;  // the collider's entity
  Vec2 point{};
  /// Surface normal at the point, facing the ray's origin.
  Vec2 normal{};
  float distance = 0;
  /// distance / maxDistance.
  float fraction = 0;
};

struct OverlapHit {
  Ref<Collider> collider;
  EntityRef entity;  // the collider's entity
  /// From the query's centre to the collider's shape; 0 when the centre is inside it.
  float distance = 0;
};

/// One query as it was asked, for a benchmark that asks a bare world the same questions.
struct QueryAsked {
  enum class Kind : uint8_t { Ray, RayAll, Circle, Box, Point, AnyCircle };
  Kind kind = Kind::Ray;
  /// The ray's origin, or the centre of the circle, box or point.
  Vec2 at{};
  /// Rays: the direction; boxes: the full size.
  Vec2 along{};
  /// Rays: the length; circles: the radius; boxes: the turn in degrees.
  float extent = 0;
  LayerMask mask{};
  bool includeTriggers = true;
};

/// The scene's physics: a top-down Box2D world (no gravity), stepped once per physics step after the
/// behaviours' onPhysicsStep. Obtain it with scene.system<PhysicsWorld>().
///
/// A step: game-side changes go in (fields, layers, teleports, moves), the world steps, transforms are set
/// from the bodies, then the step's events are dispatched, never during the simulation itself. Hooks may
/// spawn, destroy and query freely.
///
/// What touches what:
/// - Solid colliders on different bodies whose layers collide touch when at least one of the two bodies is
///   dynamic; static and kinematic bodies pass through each other unseen, as the simulation has it.
/// - A trigger meets every other collider, solid or trigger, on another body whose layer collides with
///   its own, whatever the body types, except that two static ones never meet (scenery does not enter
///   scenery). Overlaps are tested with the exact shapes on the positions after the step.
/// - Colliders on the same body never touch. Disabled colliders, inactive entities and entities marked
///   for destruction take part in nothing.
///
/// Events of a step, in this order: contact begins, contact stays (each later step of a touch), trigger
/// enters (once when an overlap begins; leaving and coming back is a new one). Within each kind they go
/// by the pair's collider slots, lower first, and within a pair the lower slot's side hears first. Each
/// side gets the event on its collider's entity and, when that is not the same entity, on the entity of
/// the Body the collider moves with. Once an entity is marked for destruction or a collider disabled,
/// later events of the step involving it are dropped. The pair being delivered still reaches its other
/// side unless that side is itself going, so a pickup that removes itself is still heard of by the player.
///
/// Queries take a layer mask (default all) and whether triggers count (default yes); they see the world
/// as of the last step plus colliders enabled since (transforms set since then are not in yet). Results
/// come nearest first; hits whose distances differ by less than 0.0001 units go in entity creation
/// order, so mirrored layouts repeat exactly. A ray that starts inside a collider does not hit that one.
class PhysicsWorld : public SceneSystem {
 public:
  explicit PhysicsWorld(Scene& scene);
  ~PhysicsWorld() override;

  // ---- Layers
  void setLayerName(int layer, std::string name);
  const std::string& layerName(int layer) const;
  /// -1 when no layer has the name.
  int layerIndex(std::string_view name) const;
  LayerMask maskOf(std::initializer_list<std::string_view> names) const;
  void setLayersCollide(int a, int b, bool collide);
  /// Continuous collision (on by default) sweeps moving bodies against still ones so that nothing fast
  /// tunnels through a thin wall. Its cost grows with the square of the contacts when many bodies lean on
  /// still ones, so a world where nothing is fast may turn it off.
  void setContinuousCollision(bool on);
  bool continuousCollision() const;
  bool layersCollide(int a, int b) const;
  const CollisionLayers& layers() const { return layers_; }

  // ---- Queries
  /// The nearest collider along the ray within maxDistance. A zero direction hits nothing.
  std::optional<RayHit> raycast(Vec2 origin, Vec2 direction, float maxDistance,
                                LayerMask mask = LayerMask::all(), bool includeTriggers = true) const;
  /// Every collider along the ray (each once, where the ray enters it).
  std::vector<RayHit> raycastAll(Vec2 origin, Vec2 direction, float maxDistance,
                                 LayerMask mask = LayerMask::all(), bool includeTriggers = true) const;
  std::vector<OverlapHit> overlapCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                                        bool includeTriggers = true) const;
  /// Whether overlapCircle would find anything; it stops at the first collider found and lists nothing.
  bool overlapsCircle(Vec2 center, float radius, LayerMask mask = LayerMask::all(),
                      bool includeTriggers = true) const;
  /// A box of the full size turned by angleDeg about its centre.
  std::vector<OverlapHit> overlapBox(Vec2 center, Vec2 size, float angleDeg,
                                     LayerMask mask = LayerMask::all(), bool includeTriggers = true) const;
  std::vector<OverlapHit> overlapPoint(Vec2 point, LayerMask mask = LayerMask::all(),
                                       bool includeTriggers = true) const;

  /// Hears every query asked from now on (an empty function: none). For measuring, not for play.
  void setQueryWatcher(std::function<void(const QueryAsked&)> watcher) { queryWatcher_ = std::move(watcher); }

  void onStepWorld(Scene& scene, float stepLength) override;

 private:
  struct Impl;
  friend class Body;
  friend class Collider;
  friend b2World& physics_detail::box2dWorld(PhysicsWorld&);
  friend const b2World& physics_detail::box2dWorld(const PhysicsWorld&);
  friend physics_detail::LayerIndex& physics_detail::layerIndexOf(const PhysicsWorld&);

  // Change tracking: only what was noted since the last step is looked at before the next one.
  void noteChanged(Collider& collider);
  void noteChanged(Body& body);
  void noteSensor(Collider& collider);
  /// A Body's Box2D body was made: it is stepped from now on.
  void addBody(Body& body);
  uint64_t nextSerial();
  /// Notes what moved, what is going and what a layer change touched.
  void gatherChanges();
  /// What a move of root reaches: bodies at or below it, and colliders not on a body at or below it.
  void noteSubtree(Entity& root, bool belowBody = false);
  /// Every collider and body at or below root (marked for destruction).
  void noteGoing(Entity& root);
  void checkTracking() const;

  void bringWorldUpToDate(float stepLength);
  /// Writes what the step moved back to the entities; `stepLength`: the step just taken.
  void finishBodies(float stepLength);

  void tellWatcher(const QueryAsked& query) const {
    if (queryWatcher_) queryWatcher_(query);
  }

  Scene& scene_;
  CollisionLayers layers_;
  std::unique_ptr<Impl> impl_;
  std::function<void(const QueryAsked&)> queryWatcher_;
};

}  // namespace engine
