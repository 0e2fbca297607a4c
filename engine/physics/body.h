#pragma once

#include <optional>

#include "engine/core/behaviour.h"
#include "engine/core/vec2.h"

class b2Body;

namespace engine {

enum class BodyType {
  /// Never moves by physics (only when its transform is set). Lone colliders are static without a Body.
  Static,
  /// Moves by its velocity alone: pushes dynamic bodies, is pushed by nothing.
  Kinematic,
  /// Moves by velocity, forces and collisions.
  Dynamic,
};

/// Puts its entity under physics. The colliders of the entity, and of descendants that have no Body of
/// their own, move with it.
///
/// - The body is made when the entity joins the scene, at the entity's world position and rotation, so
///   settings made after add<Body>() on an entity being built apply. Later changes through the same setters
///   reach the world before the next step, and a body nobody changed costs nothing before it.
/// - After each step the entity's transform is set from the body. Setting the transform from game code
///   teleports the body before the next step, keeping its velocity (moving an ancestor counts too).
/// - An inactive entity or a disabled Body takes no part in the world; it keeps its place and velocity.
/// - Rotations are degrees, counter-clockwise; angular velocities are degrees per second.
/// - Box2D caps a step's travel at 2 units and a quarter turn (100 units/s at the default 50 steps/s).
class Body final : public Behaviour {
 public:
  static constexpr uint32_t kPhysicsParts = kPartBody;
  Body() = default;
  ~Body() override;

  BodyType type() const { return settings_.type; }
  /// Collisions never spin it (moveRotation and setAngularVelocity still turn it).
  bool fixedRotation() const { return settings_.fixedRotation; }
  float linearDamping() const { return settings_.linearDamping; }
  float angularDamping() const { return settings_.angularDamping; }
  /// Sweeps against other moving bodies too, so fast projectiles do not pass through them. Every dynamic
  /// body already sweeps against static ones.
  bool bullet() const { return settings_.bullet; }
  /// Total mass; 0 takes it from the colliders' density.
  float mass() const { return settings_.mass; }

  void setType(BodyType value);
  void setFixedRotation(bool value);
  void setLinearDamping(float value);
  void setAngularDamping(float value);
  void setBullet(bool value);
  void setMass(float value);

  void onCreate() override;
  void onEnable() override;
  void onDisable() override;

  /// Where the world has the body: as of the last step, or where a transform set since then puts it.
  Vec2 position() const;
  float rotation() const;

  Vec2 velocity() const;
  void setVelocity(Vec2 velocity);
  float angularVelocity() const;
  void setAngularVelocity(float degreesPerSecond);
  /// Changes the velocity at once (impulse / mass). Static and kinematic bodies ignore it.
  void addImpulse(Vec2 impulse);
  /// Acts through the next step only. Static and kinematic bodies ignore it.
  void addForce(Vec2 force);
  /// The mass in use, from mass() or from the colliders (a dynamic body without any has mass 1).
  float currentMass() const;

  /// Reaches the target during the next step by moving there at the speed that takes, so a dynamic body
  /// sweeps and walls stop it (a kinematic one goes through, as kinematic bodies do); the velocity it had
  /// is restored after that step. The last request before a step wins. A step covers at most 2 units
  /// (Box2D's speed limit), so a farther target is only approached. Static bodies ignore it.
  void movePosition(Vec2 target);
  /// Turns to the angle during the next step, the short way round; rotation() then reads the target (not
  /// the target plus a whole turn). At most a quarter turn per step. The last request wins.
  void moveRotation(float degrees);

 private:
  friend class Collider;
  friend class PhysicsWorld;

  struct Settings {
    BodyType type = BodyType::Dynamic;
    bool fixedRotation = false;
    float linearDamping = 0;
    float angularDamping = 0;
    bool bullet = false;
    float mass = 0;
    bool operator==(const Settings&) const = default;
  };

  /// Makes the Box2D body if it is not there yet (a collider may need it before this body's onCreate).
  void ensureCreated();
  /// Takes over the colliders below that were standing alone or on a body farther up.
  void adoptColliders();
  void applySettings();
  void applyMass();
  void teleportIfMoved();
  /// The transform was set since the world last agreed with it.
  bool teleportPending() const;

  /// Something changed: the world looks at this body again before the next step.
  void noteChange();
  /// Whether beforeStep() would find no setting or teleport to apply (a check of the change tracking).
  bool upToDate() const;
  void beforeStep(float stepLength);
  void afterStep();
  void recordTransform();

  b2Body* body_ = nullptr;  // owned by the world; destroyed by this behaviour
  Settings settings_{};     // as authored
  Settings applied_{};      // as the world last had them
  // The pose the entity's transform and the world last agreed on, to tell a teleport from physics' own
  // write-back. The angle is kept in both units so an unturned body reads back its exact degrees.
  uint32_t syncedStamp_ = 0;
  Vec2 syncedPosition_{};
  float syncedAngle_ = 0;  // radians, as the world has it
  float syncedRotation_ = 0;
  bool inStep_ = false;
  bool queued_ = false;  // on the world's list of what changed
  uint64_t serial_ = 0;  // when the world made it: Box2D keeps its bodies newest first

  // Asked for before the body existed.
  Vec2 earlyVelocity_{};
  float earlyAngularVelocity_ = 0;
  Vec2 earlyImpulse_{};
  Vec2 earlyForce_{};

  std::optional<Vec2> moveTarget_;
  std::optional<float> turnTarget_;
  bool moving_ = false;
  bool turning_ = false;
  float turnGoal_ = 0;
  Vec2 velocityBeforeMove_{};
  float angularVelocityBeforeTurn_ = 0;
};

}  // namespace engine
