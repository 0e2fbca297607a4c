#pragma once

#include "engine/core/behaviour.h"
#include "engine/core/vec2.h"

class b2Body;
class b2Fixture;

namespace engine {

class Body;
class PhysicsWorld;
namespace physics_detail {
class LayerIndex;
class TriggerOverlaps;
}  // namespace physics_detail

/// A collider's shape in its own entity's space, before the entity's scale.
struct ColliderOutline {
  enum class Shape { Circle, Box };
  Shape shape = Shape::Circle;
  float radius = 0;
  Vec2 size{};
  float angle = 0;  // degrees
  bool operator==(const ColliderOutline&) const = default;
};

/// A shape that touches other colliders. It belongs to the Body on its entity, or else to the nearest
/// ancestor's Body, placed where its entity sits relative to that body; with no Body anywhere up the chain
/// it stands alone as static scenery. Its layer is its entity's layer().
///
/// - It is in the world while it is enabled on an active entity; disabling or removing it takes it out.
/// - Its settings are changed only through the setters, while the entity is being built and after it has
///   joined alike. Before joining a setter only stores the value; after, it also notes the change, and the
///   collider is brought up to date before the next step. A collider nobody changed costs nothing before a
///   step. Moving a collider's own entity (or an ancestor) re-places it then too. A new shape, offset or
///   placement remakes it, so touches under way begin again. The entity's scale is read when it is placed.
/// - A trigger (isTrigger) pushes nothing and adds no mass; it reports onTriggerEnter instead of contacts.
/// - Re-parenting the entity keeps it on the body it had; disable and enable it to attach it anew.
class Collider : public Behaviour {
 public:
  static constexpr uint32_t kPhysicsParts = kPartCollider;
  ~Collider() override;

  bool isTrigger() const { return isTrigger_; }
  /// Centre of the shape in the entity's local space.
  Vec2 offset() const { return offset_; }
  float friction() const { return friction_; }
  float restitution() const { return restitution_; }
  float density() const { return density_; }

  void setTrigger(bool trigger);
  void setOffset(Vec2 centre);
  void setFriction(float value);
  void setRestitution(float value);
  void setDensity(float value);

  void onEnable() override;
  void onDisable() override;

  /// The Body it moves with; null when it stands alone or is not in the world.
  Body* attachedBody() const;
  bool isInWorld() const { return fixture_ != nullptr; }
  /// The fixture Box2D has for it (null when not in the world). For the physics sources.
  b2Fixture* fixture() const { return fixture_; }
  virtual ColliderOutline outline() const = 0;

 protected:
  /// A field changed: the world looks at this collider again before the next step.
  void noteChange();

 private:
  // The shapes are these two and only these, so the world can tell a collider by its class key.
  friend class BoxCollider;
  friend class CircleCollider;
  Collider() = default;

  friend class Body;
  friend class PhysicsWorld;
  friend class physics_detail::LayerIndex;
  friend class physics_detail::TriggerOverlaps;

  void attach();
  void detach();
  /// The body it was on has gone and took the fixture with it.
  void forgetFixture();
  /// Brings the fixture up to date with the fields; true when it has to be made anew instead.
  bool refresh(const PhysicsWorld& world);
  /// Whether refresh() would find nothing to do (a check of the change tracking).
  bool upToDate(const PhysicsWorld& world) const;
  uint32_t placementStamp() const;

  bool isTrigger_ = false;
  Vec2 offset_{};
  float friction_ = 0.2f;
  float restitution_ = 0;
  float density_ = 1;

  b2Fixture* fixture_ = nullptr;  // owned by the world; destroyed by this collider
  b2Body* ownBody_ = nullptr;     // the static body of a lone collider; destroyed by this collider
  Ref<Body> body_;
  ColliderOutline placedOutline_{};
  Vec2 placedOffset_{};
  uint32_t placedStamp_ = 0;
  // The order Box2D keeps the fixture in: its body's and its own creation, newest first.
  uint64_t holderSerial_ = 0;
  uint64_t fixtureSerial_ = 0;
  bool queued_ = false;        // on the world's list of what changed
  bool sensorListed_ = false;  // on the world's list of sensors
  // Where the world's layer index lists it, while it is in the world.
  physics_detail::LayerIndex* index_ = nullptr;
  int indexedLayer_ = -1;
  uint32_t indexedAt_ = 0;
};

}  // namespace engine
