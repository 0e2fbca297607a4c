/*
 * Drives the coroutines and delayed calls of behaviours, timed by the scene's clock. A routine
 * runs at once to its first wait, and run() resumes it in a later frame until it finishes or is
 * stopped. Code called from here may start, stop or cancel others, so entries are only marked or
 * left outdated during a loop and cleared out after it. The counts kept on each behaviour must
 * match the entries held here.
 */
#include "engine/core/scheduler.h"

#include "engine/core/behaviour.h"
#include "engine/core/scene.h"

namespace engine {

void Scheduler::run() {
  const Clock& clock = scene_.clock();
  uint64_t frame = clock.frameCount();
  double now = clock.gameTimePrecise();
  double realNow = clock.unscaledTime();
  // Routines started during the pass land past n and wait for a later one.
  size_t n = routineOrder_.size();
  for (size_t i = 0; i < n; ++i) {
    SlotId id = routineOrder_[i];
    RoutineSlot* found = routines_.find(id);
    if (!found || found->running || found->cancelled) continue;
    RoutineSlot& r = *found;
    // A routine that suspended in this frame is not resumed again in it, even when its wait is
    // zero seconds long.
    if (frame <= r.suspendFrame) continue;
    if (r.waitKind == RoutineWait::Kind::ScaledSeconds && now + kTimeTolerance < r.resumeAt) continue;
    if (r.waitKind == RoutineWait::Kind::UnscaledSeconds && realNow + kTimeTolerance < r.resumeAt) continue;
    Behaviour* owner = scene_.behaviourAt(r.owner);
    if (!owner || owner->entity().isBeingDestroyed()) continue;
    resumeRoutine(id.index);
  }
  std::erase_if(routineOrder_, [&](SlotId id) { return !routines_.find(id); });

  size_t calls = calls_.size();
  // Due calls are gathered as indexes first: a call may schedule more and make calls_ reallocate,
  // and those additions are not made in this pass.
  std::vector<size_t> due;
  for (size_t i = 0; i < calls; ++i) {
    DelayedCall& c = calls_[i];
    if (c.owner.generation == 0) continue;
    if (frame > c.frame && now + kTimeTolerance >= c.at) due.push_back(i);
  }
  for (size_t i : due) {
    if (calls_[i].owner.generation == 0) continue;  // cancelled by an earlier call
    SlotId owner = calls_[i].owner;
    std::function<void()> call = std::move(calls_[i].call);
    // Cleared before the call is made, so a cancelCallsOf() from inside it cannot lower the
    // owner's count twice.
    calls_[i].owner = {};
    if (Behaviour* b = scene_.behaviourAt(owner)) {
      --b->callCount_;
      call();
    }
  }
  std::erase_if(calls_, [](const DelayedCall& c) { return c.owner.generation == 0; });
}

// Unscaled waits are left alone. With 30 s elapsed, a wait due at 32 becomes due at 2.
void Scheduler::shiftSceneTime(double elapsed) {
  for (uint32_t i = 0; i < routines_.size(); ++i)
    if (RoutineSlot& r = routines_[i]; routines_.live(i) && r.waitKind == RoutineWait::Kind::ScaledSeconds)
      r.resumeAt -= elapsed;
  for (DelayedCall& c : calls_) c.at -= elapsed;
}

void Scheduler::freeAll() {
  for (uint32_t i = 0; i < routines_.size(); ++i)
    if (routines_.live(i)) freeRoutine(i);
}

RoutineId Scheduler::start(Behaviour& owner, Routine routine) {
  uint32_t index = routines_.take();
  RoutineSlot& r = routines_[index];
  r.handle = routine.release();
  r.owner = owner.slot_;
  r.running = false;
  r.cancelled = false;
  ++owner.routineCount_;
  SlotId id = routines_.idOf(index);
  routineOrder_.push_back(id);
  resumeRoutine(index);
  // Already names nothing if the routine ended within its first run.
  return RoutineId{id};
}

void Scheduler::resumeRoutine(uint32_t index) {
  Routine::Handle handle = routines_[index].handle;
  routines_[index].running = true;
  handle.resume();
  // The pool may have grown while the routine ran (it may have started others).
  RoutineSlot& r = routines_[index];
  r.running = false;
  if (r.cancelled || handle.done()) {
    freeRoutine(index);
    return;
  }
  const RoutineWait& w = handle.promise().wait;
  const Clock& clock = scene_.clock();
  r.waitKind = w.kind;
  r.suspendFrame = clock.frameCount();
  if (w.kind == RoutineWait::Kind::ScaledSeconds) r.resumeAt = clock.gameTimePrecise() + w.seconds;
  if (w.kind == RoutineWait::Kind::UnscaledSeconds) r.resumeAt = clock.unscaledTime() + w.seconds;
}

void Scheduler::freeRoutine(uint32_t index) {
  RoutineSlot& r = routines_[index];
  Routine::Handle handle = r.handle;
  SlotId owner = r.owner;
  // The slot is given up before the coroutine is destroyed, because destructors of its locals may
  // come back into the scheduler; only the copied handle is used after that.
  r.handle = {};
  r.cancelled = false;
  routines_.release(index);
  if (Behaviour* b = scene_.behaviourAt(owner)) --b->routineCount_;
  if (handle) handle.destroy();
}

void Scheduler::stop(RoutineId id) {
  SlotId s = id.slot;
  RoutineSlot* r = routines_.find(s);
  if (!r) return;
  if (r->running) {
    r->cancelled = true;  // freed once it hands control back
  } else {
    freeRoutine(s.index);
  }
}

void Scheduler::stopAllOf(Behaviour& owner) {
  if (owner.routineCount_ == 0) return;
  for (uint32_t i = 0; i < routines_.size(); ++i) {
    RoutineSlot& r = routines_[i];
    if (routines_.live(i) && !r.cancelled && r.owner == owner.slot_) stop(RoutineId{routines_.idOf(i)});
  }
}

bool Scheduler::isRunning(RoutineId id) const {
  const RoutineSlot* r = routines_.find(id.slot);
  return r && !r->cancelled;
}

// A negative delay counts as zero, and a zero delay still waits for a later frame because run()
// needs a frame past the one noted here.
void Scheduler::schedule(Behaviour& owner, float seconds, std::function<void()> call) {
  const Clock& clock = scene_.clock();
  calls_.push_back({owner.slot_, clock.gameTimePrecise() + (seconds > 0 ? seconds : 0), clock.frameCount(),
                    std::move(call)});
  ++owner.callCount_;
}

// Entries are blanked, not erased, since run() may be holding indexes into calls_.
void Scheduler::cancelCallsOf(Behaviour& owner) {
  if (owner.callCount_ == 0) return;
  for (DelayedCall& c : calls_)
    if (c.owner == owner.slot_) {
      c.owner = {};
      --owner.callCount_;
    }
}

}  // namespace engine
