#pragma once

#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/vec2.h"

namespace engine {

class Collider;
class Entity;
class Scene;
class StateHasher;
struct Transform;

/// A touch between two solid colliders, as seen from one side. The pointers are valid during the hook call
/// only; keep the EntityRef (or a Ref to the collider) if you need it later.
struct Contact {
  EntityRef other;
  Collider* otherCollider = nullptr;
  Collider* ownCollider = nullptr;
  // The touch's geometry. Left at zero when no listener of the touch reads it (see kReadsContactGeometry).
  /// A point of the touch, in world units.
  Vec2 point{};
  /// From this side towards the other.
  Vec2 normal{};
  /// Velocity of the other body relative to this one.
  Vec2 relativeVelocity{};
};

/// Bits naming the hooks a behaviour class overrides; the scene only calls what is there.
enum HookBits : uint32_t {
  kHookCreate = 1u << 0,
  kHookStart = 1u << 1,
  kHookEnable = 1u << 2,
  kHookDisable = 1u << 3,
  kHookFrame = 1u << 4,
  kHookPhysicsStep = 1u << 5,
  kHookContactBegin = 1u << 6,
  kHookContactStay = 1u << 7,
  kHookTriggerEnter = 1u << 8,
  kHookParticleHit = 1u << 9,
  kHookQuit = 1u << 10,
  /// Not a hook: the class hears touches and reads their point, normal or velocity.
  kHookContactGeometry = 1u << 11,
  /// Not a hook: the class hears touches with colliders of its own layer too.
  kHookContactWithinLayer = 1u << 12,
};

/// What a behaviour class is to the physics world. An entity keeps the union of its behaviours' bits and of
/// everything ever put below it, so the world can pass over subtrees that hold nothing of its own.
enum PhysicsPartBits : uint32_t {
  kPartBody = 1u << 0,
  kPartCollider = 1u << 1,
};

/// Everything attached to an entity is a behaviour: game logic and the platform's components alike (bodies,
/// colliders, sprites, texts). A component that overrides no hook costs the frame loop nothing.
class Behaviour {
 public:
  Behaviour() = default;
  Behaviour(const Behaviour&) = delete;
  Behaviour& operator=(const Behaviour&) = delete;
  virtual ~Behaviour() = default;

  Entity& entity() const { return *entity_; }
  EntityRef self() const;
  Scene& scene() const;
  Transform& transform() const;

  bool enabled() const { return enabled_; }
  /// Enabling a behaviour on an active entity calls onEnable (and onStart before its next frame if it never
  /// started); disabling calls onDisable and stops its routines.
  void setEnabled(bool enabled);
  /// Enabled, on an entity that is active in the scene, and not being destroyed.
  bool isActiveAndEnabled() const;
  SlotId slot() const { return slot_; }

  // ---- Hooks. Each runs only while the entity is active and the behaviour enabled, unless it says
  // otherwise. Any hook may spawn and destroy; destruction takes effect after the current physics step or
  // frame.

  /// Once, when the entity joins the scene (for an entity built inactive: when it is first activated).
  /// Authored fields are set by then.
  virtual void onCreate() {}
  /// Once, before the behaviour's first frame or physics step.
  virtual void onStart() {}
  /// Each time the behaviour becomes active and enabled, and after onCreate.
  virtual void onEnable() {}
  /// Each time it stops being active and enabled, including just before it is destroyed.
  virtual void onDisable() {}
  /// Once a frame, with the scaled frame time (0 while paused).
  virtual void onFrame(float dt) { (void)dt; }
  /// Once per physics step, before the world steps.
  virtual void onPhysicsStep(float stepLength) { (void)stepLength; }
  /// A solid collider of this entity began touching another; dispatched after the step.
  virtual void onContactBegin(const Contact& contact) { (void)contact; }
  /// Each step while the touch lasts, after the step that began it.
  virtual void onContactStay(const Contact& contact) { (void)contact; }
  /// A class whose contact hooks read only who was touched (`other` and the colliders) sets this false in
  /// its own declaration: a crowd's touches then skip working out where and how fast they touch.
  static constexpr bool kReadsContactGeometry = true;
  /// A class that never acts on a touch with a collider of its own layer sets this false: a crowd of its
  /// kind then costs no dispatch for the touches within it. Such a touch still reaches the entity when
  /// another behaviour of it hears them.
  static constexpr bool kHearsTouchesWithinItsLayer = true;
  /// Set by Body and Collider only (see PhysicsPartBits).
  static constexpr uint32_t kPhysicsParts = 0;
  /// A trigger met a collider (either side may be the trigger); dispatched after the step.
  virtual void onTriggerEnter(Collider& other) { (void)other; }
  /// A damaging particle from `source` (the particle system's entity) struck this entity, or a particle of
  /// this entity's system struck `source`.
  virtual void onParticleHit(EntityRef source) { (void)source; }
  /// When the application quits, for every behaviour alive then.
  virtual void onQuit() {}

  // ---- Routines and delayed calls, all owned by this behaviour and cancelled when it goes.

  /// Runs the routine up to its first wait now, then resumes it as its waits pass. It is cancelled when
  /// this behaviour is disabled or destroyed.
  RoutineId startRoutine(Routine routine);
  void stopRoutine(RoutineId id);
  void stopAllRoutines();
  bool isRunning(RoutineId id) const;
  /// Cancels the running instance (if any) and starts the new one in its place.
  void restartRoutine(RoutineId& id, Routine routine);

  /// Calls a member after a delay in scaled seconds, unless this behaviour is destroyed first.
  template <class T>
  void invokeAfter(float seconds, void (T::*member)()) {
    static_assert(std::is_base_of_v<Behaviour, T>);
    T* self = static_cast<T*>(this);
    scheduleCall(seconds, [self, member] { (self->*member)(); });
  }
  void cancelInvokes();

  /// Adds run-time state that the scene's hash should cover (health, ammo, ...). Transforms are hashed by
  /// the scene already.
  virtual void addToStateHash(StateHasher& hasher) const { (void)hasher; }
  /// False for a behaviour that only names other parts and never changes in play (a record of references
  /// a template attaches): the scene's hash leaves it out, so wiring alone does not change a run's state.
  virtual bool holdsState() const { return true; }

  /// Hooks this class overrides (set when it is attached).
  uint32_t hookBits() const { return hooks_; }
  /// A small number naming the class it was attached as (0 when attached some other way), so that finding
  /// a behaviour by type compares numbers instead of walking type information.
  uint32_t typeKey() const { return typeKey_; }

 private:
  friend class Scene;
  friend class Entity;
  friend class Scheduler;
  void scheduleCall(float seconds, std::function<void()> call);

  Entity* entity_ = nullptr;
  SlotId slot_{};
  uint32_t hooks_ = 0;
  uint32_t typeKey_ = 0;
  bool enabled_ = true;
  bool created_ = false;
  bool started_ = false;
  bool live_ = false;  // onEnable delivered and onDisable not yet
  bool pendingRemoval_ = false;
  uint32_t routineCount_ = 0;
  uint32_t callCount_ = 0;
};

template <class T>
Ref<T>::Ref(const T& behaviour) : scene_(&behaviour.scene()), id_(behaviour.slot()) {}

/// A checked downcast of a handle: null when the target is gone or is not a T.
template <class T, class U>
Ref<T> refCast(const Ref<U>& ref) {
  if (auto* b = ref.get())
    if (auto* t = dynamic_cast<T*>(b)) return Ref<T>(*t);
  return {};
}

namespace detail {
uint32_t newTypeKey();
/// The key of one behaviour class, handed out the first time it is asked for.
template <class T>
uint32_t typeKeyOf() {
  static const uint32_t key = newTypeKey();
  return key;
}

/// Whether a behaviour of the class with this key is a T. Each answer is worked out once by a cast and
/// then read from a table, so a miss costs an index instead of a failed type compare.
class TypeVerdicts {
 public:
  template <class T>
  static bool isA(const Behaviour& b) {
    static TypeVerdicts verdicts;
    return verdicts.lookup(b, [](const Behaviour& x) { return dynamic_cast<const T*>(&x) != nullptr; });
  }

 private:
  bool lookup(const Behaviour& b, bool (*cast)(const Behaviour&));
  std::vector<int8_t> known_;  // by key: -1 not worked out yet, 0 no, 1 yes
};

/// Which hooks T overrides: a member pointer still typed as Behaviour's means T inherited the default.
template <class T>
constexpr uint32_t hookBitsOf() {
  uint32_t bits = 0;
  if (!std::is_same_v<decltype(&T::onCreate), void (Behaviour::*)()>) bits |= kHookCreate;
  if (!std::is_same_v<decltype(&T::onStart), void (Behaviour::*)()>) bits |= kHookStart;
  if (!std::is_same_v<decltype(&T::onEnable), void (Behaviour::*)()>) bits |= kHookEnable;
  if (!std::is_same_v<decltype(&T::onDisable), void (Behaviour::*)()>) bits |= kHookDisable;
  if (!std::is_same_v<decltype(&T::onFrame), void (Behaviour::*)(float)>) bits |= kHookFrame;
  if (!std::is_same_v<decltype(&T::onPhysicsStep), void (Behaviour::*)(float)>) bits |= kHookPhysicsStep;
  if (!std::is_same_v<decltype(&T::onContactBegin), void (Behaviour::*)(const Contact&)>)
    bits |= kHookContactBegin;
  if (!std::is_same_v<decltype(&T::onContactStay), void (Behaviour::*)(const Contact&)>)
    bits |= kHookContactStay;
  if (!std::is_same_v<decltype(&T::onTriggerEnter), void (Behaviour::*)(Collider&)>)
    bits |= kHookTriggerEnter;
  if (!std::is_same_v<decltype(&T::onParticleHit), void (Behaviour::*)(EntityRef)>) bits |= kHookParticleHit;
  if (!std::is_same_v<decltype(&T::onQuit), void (Behaviour::*)()>) bits |= kHookQuit;
  if ((bits & (kHookContactBegin | kHookContactStay)) && T::kReadsContactGeometry)
    bits |= kHookContactGeometry;
  if ((bits & (kHookContactBegin | kHookContactStay)) && T::kHearsTouchesWithinItsLayer)
    bits |= kHookContactWithinLayer;
  return bits;
}
}  // namespace detail

}  // namespace engine
