#pragma once

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <string>
#include <string_view>
#include <type_traits>
#include <vector>

#include "engine/core/clock.h"
#include "engine/core/entity.h"
#include "engine/core/input.h"
#include "engine/core/random.h"
#include "engine/core/routine.h"
#include "engine/core/scene_system.h"
#include "engine/core/scheduler.h"
#include "engine/core/slot_pool.h"
#include "engine/core/templates.h"

namespace engine {

class StateHasher;

/// Owns every entity and behaviour, the clock, the random generator, the input of the frame and the
/// scene systems, and runs the frame in its fixed order (see tick()).
class Scene {
 public:
  explicit Scene(uint64_t seed = 1);
  Scene(const Scene&) = delete;
  Scene& operator=(const Scene&) = delete;
  ~Scene();

  // ---- Entities
  /// A new entity, still being built: it joins the scene (its behaviours' onCreate) on commit(), at the
  /// start of the next frame, or — while a load is staging — when the load activates.
  Entity& create(std::string name = {}, Vec2 position = {}, float rotation = 0, EntityRef parent = {});
  /// Joins a built entity and its children to the scene now.
  void commit(Entity& entity);
  /// Builds the named template at the point and commits it. Null (with one message) for an unknown name.
  EntityRef spawn(std::string_view templateName, Vec2 position = {}, float rotation = 0,
                  EntityRef parent = {});
  /// Marks the entity and its children; they go at the end of the current physics step or frame.
  void destroy(EntityRef entity);
  /// Destroys after the delay in scaled seconds.
  void destroy(EntityRef entity, float delaySeconds);
  /// Removes one behaviour (a collider, say) from its entity at the end of the step or frame.
  void destroy(Behaviour& behaviour);
  void destroy(Behaviour& behaviour, float delaySeconds);

  Entity* entityAt(SlotId id) const;
  Behaviour* behaviourAt(SlotId id) const;
  /// Entities alive and in the running scene (not staged), built or not.
  size_t entityCount() const;

  // ---- Finding. Results come in creation order; entities not active in the hierarchy are skipped unless
  // includeInactive is set. Staged entities of a pending load are never found.
  EntityRef findWithTag(std::string_view tag, bool includeInactive = false) const;
  std::vector<EntityRef> findAllWithTag(std::string_view tag, bool includeInactive = false) const;
  EntityRef findByName(std::string_view name, bool includeInactive = false) const;
  template <class T>
  T* findFirst(bool includeInactive = false) const {
    std::vector<Behaviour*> found;
    collectOfType<T>(includeInactive, true, found);
    return found.empty() ? nullptr : static_cast<T*>(found.front());
  }
  template <class T>
  std::vector<T*> findAll(bool includeInactive = false) const {
    std::vector<Behaviour*> found;
    collectOfType<T>(includeInactive, false, found);
    std::vector<T*> out;
    out.reserve(found.size());
    for (Behaviour* b : found) out.push_back(static_cast<T*>(b));
    return out;
  }
  /// Visits entities in creation order until the visitor returns false.
  void forEachEntity(bool includeInactive, const std::function<bool(Entity&)>& visit) const;

  // ---- Time, randomness, input, templates, systems
  Clock& clock() { return clock_; }
  const Clock& clock() const { return clock_; }
  Rng& random() { return rng_; }
  InputState& input() { return input_; }
  const InputState& input() const { return input_; }
  void setTemplates(const TemplateRegistry* templates) { templates_ = templates; }
  const TemplateRegistry* templates() const { return templates_; }

  /// The scene's one system of type T, made on first use.
  template <class T>
  T& system() {
    const void* key = typeKey<T>();
    for (auto& s : systems_)
      if (s.key == key) return static_cast<T&>(*s.system);
    auto owned = std::make_unique<T>(*this);
    T& ref = *owned;
    addSystem(key, std::move(owned));
    return ref;
  }
  template <class T>
  T* findSystem() const {
    const void* key = typeKey<T>();
    for (auto& s : systems_)
      if (s.key == key) return static_cast<T*>(s.system.get());
    return nullptr;
  }

  // ---- The frame
  /// One frame of the given real length:
  ///  1 input (systems: UI pointer dispatch) 2 pending onStart 3 physics steps from the accumulator, each:
  ///  onPhysicsStep, world step with contact dispatch, deferred destroys 4 onFrame 5 late systems (particles,
  ///  animation, audio) 6 routines and delayed calls 7 end-of-frame destruction 8 end-frame systems (load
  ///  activation). The input's one-frame parts are cleared at the end.
  void tick(float unscaledDt);

  // Phases, public so that systems and tests can drive them one by one.
  void runStarts();
  void runPhysicsStep(float stepLength);
  void runFrame(float dt);
  void runRoutines();
  /// Destroys what is marked, then what a delayed destroy has made due.
  void runCleanup();
  void processDestroys();

  // ---- Dispatch used by the physics and particle systems (skips entities being destroyed).
  void sendContactBegin(Entity& to, const Contact& contact);
  void sendContactStay(Entity& to, const Contact& contact);
  void sendTriggerEnter(Entity& to, Collider& other);
  void sendParticleHit(Entity& to, EntityRef source);
  /// Calls onQuit on every behaviour (the application is closing).
  void quit();

  // ---- Loading another scene into this one
  /// While staging, created entities belong to the pending load: they are invisible to finds, frames and
  /// physics until activateStaged().
  void beginStaging() { staging_ = true; }
  void endStaging() { staging_ = false; }
  bool isStaging() const { return staging_; }
  /// Destroys every running entity not kept across scenes, resets scene time, makes the staged entities the
  /// running scene and commits them (so all of them exist before any onCreate runs).
  void activateStaged();
  /// Drops a pending load's entities (a refused or cancelled load).
  void discardStaged();

  /// Counts layer changes of entities that have joined the scene, so that indexes by layer know to re-sort.
  uint64_t layerChanges() const { return layerChanges_; }

  // ---- What changed, for a system that keeps its own copy of the scene (the physics world) and brings
  // only that up to date.
  /// Replaces out with the entities whose transform or parent changed since the last call, each once, in
  /// the order of their first change (gone ones included: look them up). The first call starts the noting.
  void takeMovedEntities(std::vector<SlotId>& out);
  /// Moves made until resumeMoveNotes() are the caller's own and are not listed (the physics world writing
  /// back what it has just stepped, which it would drop from the list at once).
  void pauseMoveNotes() {
    pausedEpoch_ = movedEpoch_;
    movedEpoch_ = 0;
  }
  void resumeMoveNotes() { movedEpoch_ = pausedEpoch_; }
  /// Entities marked for destruction (each with all its descendants) that have not gone yet.
  const std::vector<EntityRef>& pendingDestroys() const { return pendingDestroys_; }
  /// Behaviours marked for removal that have not gone yet.
  const std::vector<SlotId>& pendingRemovals() const { return pendingRemovals_; }

  /// Hash of the observable state: entities, transforms, clock, generator, plus what behaviours add.
  uint64_t stateHash() const;

 private:
  friend class Behaviour;
  friend class Entity;
  friend struct Transform;
  // ---- Routines and delayed calls, reached only through the behaviours' own wrappers.
  RoutineId startRoutine(Behaviour& owner, Routine routine);
  void stopRoutine(RoutineId id);
  void stopRoutinesOf(Behaviour& owner);
  bool isRunning(RoutineId id) const;
  void scheduleCall(Behaviour& owner, float seconds, std::function<void()> call);
  void cancelCallsOf(Behaviour& owner);

  // ---- Hooks of Entity, Transform and Behaviour into the scene.
  void attachBehaviour(Entity& entity, std::unique_ptr<Behaviour> behaviour, uint32_t hooks);
  void applyActivation(Entity& root, bool wasActive);
  void enableChanged(Behaviour& b);
  void noteMoved(Transform& t) {
    if (movedEpoch_ == 0 || t.movedNote_ == movedEpoch_) return;
    t.movedNote_ = movedEpoch_;
    moved_.push_back(t.owner_->slot());
  }

  struct DelayedDestroy {
    EntityRef entity;
    SlotId behaviour;
    double at;
    uint64_t asked;  // the order it was asked in: those due together go in that order
  };
  void delayDestroy(DelayedDestroy d);
  /// The heap's order: the soonest first, and of those due at the same moment the one asked first.
  static bool dueLater(const DelayedDestroy& x, const DelayedDestroy& y) {
    return x.at != y.at ? x.at > y.at : x.asked > y.asked;
  }
  struct SystemEntry {
    const void* key;
    std::unique_ptr<SceneSystem> system;
  };

  // Behaviours by their class's key and entities by tag, each list in creation order (entity, then
  // attachment), so that finding by type or tag reads a short list instead of walking every entity.
  // Entries of what has gone (or been re-tagged) are skipped, and swept with the other lists.
  struct TypeEntry {
    uint64_t serial;    // the entity's creation order
    uint64_t attached;  // attachment order across the scene
    SlotId behaviour;
  };
  struct TagEntry {
    uint64_t serial;
    uint32_t stamp;  // the entity's tag stamp when it took the tag
    SlotId entity;
  };
  template <class T>
  void collectOfType(bool includeInactive, bool firstOnly, std::vector<Behaviour*>& out) const {
    std::vector<uint32_t> keys;
    if constexpr (std::is_final_v<T>) {
      keys.push_back(detail::typeKeyOf<T>());
    } else {
      for (uint32_t key = 0; key < byType_.size(); ++key)
        if (const Behaviour* sample = sampleOfType(key); sample && Entity::isA<T>(*sample))
          keys.push_back(key);
    }
    collectIndexed(keys, includeInactive, firstOnly, out);
  }
  const Behaviour* sampleOfType(uint32_t key) const;
  void collectIndexed(const std::vector<uint32_t>& keys, bool includeInactive, bool firstOnly,
                      std::vector<Behaviour*>& out) const;
  void indexTag(Entity& e);
  const std::vector<TagEntry>* tagList(std::string_view tag) const;
  bool tagEntryHolds(const TagEntry& entry, std::string_view tag) const;
  void compactIndexes();

  template <class T>
  static const void* typeKey() {
    static const char key = 0;
    return &key;
  }
  void addSystem(const void* key, std::unique_ptr<SceneSystem> system);
  bool visibleToFinds(const Entity& e, bool includeInactive) const;
  void joinScene(Behaviour& b);
  void goLive(Behaviour& b);
  void goDormant(Behaviour& b);
  void destroyNow(Entity& e);
  void removeBehaviourNow(Behaviour& b);
  void compactLists();
  void collectSubtree(Entity& root, std::vector<Entity*>& out);
  void hashBehaviours(StateHasher& hasher) const;

  Clock clock_;
  Rng rng_;
  InputState input_;
  const TemplateRegistry* templates_ = nullptr;
  std::vector<SystemEntry> systems_;

  SlotPool<std::unique_ptr<Entity>> entities_;
  std::vector<SlotId> entityOrder_;
  // Entities of the running scene that may not have joined yet (runStarts commits them).
  std::vector<SlotId> unjoined_;
  bool unjoinedSorted_ = true;
  uint64_t lastSerial_ = 0;
  uint64_t layerChanges_ = 0;
  // Transforms changed since the last takeMovedEntities(); 0 until someone asks. A transform is listed
  // when its note is not the current epoch, so taking the list clears every note at once.
  uint32_t movedEpoch_ = 0;
  uint32_t pausedEpoch_ = 0;
  std::vector<SlotId> moved_;
  SlotPool<Behaviour*> behaviours_;
  std::vector<std::vector<TypeEntry>> byType_;
  std::map<std::string, std::vector<TagEntry>, std::less<>> byTag_;
  uint64_t lastAttach_ = 0;

  std::vector<SlotId> frameList_;
  std::vector<SlotId> stepList_;
  std::vector<SlotId> startQueue_;

  Scheduler scheduler_{*this};
  // A heap, the soonest on top: a frame looks only at what is due, not at every bullet still in flight.
  std::vector<DelayedDestroy> delayedDestroys_;
  std::vector<DelayedDestroy> dueDestroys_;  // scratch of each cleanup
  uint64_t destroysAsked_ = 0;
  std::vector<EntityRef> pendingDestroys_;
  std::vector<SlotId> pendingRemovals_;

  bool staging_ = false;
  bool tearingDown_ = false;
  size_t deadListEntries_ = 0;
};

}  // namespace engine
