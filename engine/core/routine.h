#pragma once

#include <coroutine>
#include <exception>
#include <utility>

#include "engine/core/handle.h"

namespace engine {

/// What a suspended routine waits for.
struct RoutineWait {
  enum class Kind : unsigned char { NextFrame, ScaledSeconds, UnscaledSeconds };
  Kind kind = Kind::NextFrame;
  float seconds = 0;
};

/// A timed sequence: a C++20 coroutine owned by a behaviour. It starts suspended; the behaviour's
/// startRoutine() runs it at once up to its first wait. Routine functions take their parameters by value.
class Routine {
 public:
  struct promise_type {
    RoutineWait wait{};
    Routine get_return_object() { return Routine(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept { std::terminate(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Routine() = default;
  Routine(Routine&& o) noexcept : handle_(std::exchange(o.handle_, {})) {}
  Routine& operator=(Routine&& o) noexcept {
    if (this != &o) {
      reset();
      handle_ = std::exchange(o.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  /// Hands the coroutine frame to the scheduler, which destroys it from then on.
  Handle release() { return std::exchange(handle_, {}); }

 private:
  explicit Routine(Handle h) : handle_(h) {}
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }
  Handle handle_{};
};

namespace detail {
struct RoutineAwait {
  RoutineWait wait;
  bool await_ready() const noexcept { return false; }
  void await_suspend(Routine::Handle h) const noexcept { h.promise().wait = wait; }
  void await_resume() const noexcept {}
};
}  // namespace detail

/// Waits this many seconds of scaled game time (paused time does not count). Always lasts at least until the
/// next frame, even for 0.
inline detail::RoutineAwait wait(float seconds) { return {{RoutineWait::Kind::ScaledSeconds, seconds}}; }
/// Waits real seconds, unaffected by the time scale (menus while paused, loading screens).
inline detail::RoutineAwait waitUnscaled(float seconds) {
  return {{RoutineWait::Kind::UnscaledSeconds, seconds}};
}
/// Waits until the next frame.
inline detail::RoutineAwait nextFrame() { return {{RoutineWait::Kind::NextFrame, 0}}; }

/// Names a running routine so that it can be stopped. A stale id stops nothing.
struct RoutineId {
  SlotId slot{};
  constexpr bool operator==(const RoutineId&) const = default;
  bool isNull() const { return slot.generation == 0; }
};

}  // namespace engine
