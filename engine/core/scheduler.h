#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "engine/core/slot_pool.h"

namespace engine {

class Behaviour;
class Scene;

/// Keeps the scene's routines and delayed calls and runs them once a frame: routines in the order they
/// were started, then the calls that have come due in the order they were asked for. A routine's slot is
/// reused (the last freed first) once it ends or is stopped; a handle to the old one then names nothing.
class Scheduler {
 public:
  /// Summed float waits land a hair short of their target; this keeps "wait 1s" at 50 steps of 0.02s.
  static constexpr double kTimeTolerance = 1e-5;

  explicit Scheduler(Scene& scene) : scene_(scene) {}
  Scheduler(const Scheduler&) = delete;
  Scheduler& operator=(const Scheduler&) = delete;

  /// Runs the routine to its first wait. The caller has checked that the owner may run sequences.
  RoutineId start(Behaviour& owner, Routine routine);
  void stop(RoutineId id);
  void stopAllOf(Behaviour& owner);
  bool isRunning(RoutineId id) const;
  void schedule(Behaviour& owner, float seconds, std::function<void()> call);
  void cancelCallsOf(Behaviour& owner);

  /// Resumes the routines whose wait is over, then makes the due calls.
  void run();
  /// Moves every wait in scene time back by what the old scene's clock had run (a scene was loaded).
  void shiftSceneTime(double elapsed);
  /// Ends every routine left (the scene is closing).
  void freeAll();

 private:
  // A routine's slot; the pool keeps its generation and whether it is in use.
  struct RoutineSlot {
    Routine::Handle handle{};
    SlotId owner{};
    double resumeAt = 0;
    uint64_t suspendFrame = 0;
    RoutineWait::Kind waitKind = RoutineWait::Kind::NextFrame;
    bool running = false;
    bool cancelled = false;
  };
  struct DelayedCall {
    SlotId owner;
    double at;
    uint64_t frame;
    std::function<void()> call;
  };

  void freeRoutine(uint32_t index);
  void resumeRoutine(uint32_t index);

  Scene& scene_;
  SlotPool<RoutineSlot> routines_;
  std::vector<SlotId> routineOrder_;
  std::vector<DelayedCall> calls_;
};

}  // namespace engine
