/*
 * Connects a behaviour to its entity and scene: routines, delayed calls and enable changes are
 * handed to the scene, so entity_ must be set before they are used. It also gives out class keys
 * and remembers, per key, whether a cast to a given type succeeds.
 */
#include "engine/core/behaviour.h"

#include "engine/core/entity.h"
#include "engine/core/scene.h"

namespace engine {

EntityRef Behaviour::self() const { return entity_->ref(); }
Scene& Behaviour::scene() const { return entity_->scene(); }
Transform& Behaviour::transform() const { return entity_->transform(); }

void Behaviour::setEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  scene().enableChanged(*this);
}

namespace detail {
uint32_t newTypeKey() {
  static uint32_t last = 0;
  // The first key is 1, which leaves 0 to mean no key.
  return ++last;
}

bool TypeVerdicts::lookup(const Behaviour& b, bool (*cast)(const Behaviour&)) {
  uint32_t key = b.typeKey();
  // Different classes can share key 0, so their answer is cast afresh and not stored.
  if (key == 0) return cast(b);
  if (key >= known_.size()) known_.resize(key + 1, -1);
  if (known_[key] < 0) known_[key] = cast(b) ? 1 : 0;
  return known_[key] == 1;
}
}  // namespace detail

bool Behaviour::isActiveAndEnabled() const {
  return enabled_ && !pendingRemoval_ && !entity_->isBuilding() && entity_->activeInHierarchy();
}

RoutineId Behaviour::startRoutine(Routine routine) { return scene().startRoutine(*this, std::move(routine)); }
void Behaviour::stopRoutine(RoutineId id) { scene().stopRoutine(id); }
void Behaviour::stopAllRoutines() { scene().stopRoutinesOf(*this); }
bool Behaviour::isRunning(RoutineId id) const { return scene().isRunning(id); }

void Behaviour::restartRoutine(RoutineId& id, Routine routine) {
  // The old routine is stopped before id is overwritten, while id still names it.
  stopRoutine(id);
  id = startRoutine(std::move(routine));
}

void Behaviour::scheduleCall(float seconds, std::function<void()> call) {
  scene().scheduleCall(*this, seconds, std::move(call));
}
void Behaviour::cancelInvokes() { scene().cancelCallsOf(*this); }

}  // namespace engine
