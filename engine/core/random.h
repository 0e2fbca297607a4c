#pragma once

#include <cstdint>

namespace engine {

/// The game's one seeded generator (PCG32, XSH-RR). Our own arithmetic, not std:: distributions, so a seed
/// gives the same numbers with every compiler and standard library.
class Rng {
 public:
  explicit Rng(uint64_t seed = 1, uint64_t stream = 0x5851f42d4c957f2dULL) { reseed(seed, stream); }

  void reseed(uint64_t seed, uint64_t stream = 0x5851f42d4c957f2dULL);

  uint32_t next();

  /// Uniform integer in [lo, hi): the upper bound is never drawn. An empty range (hi <= lo) gives lo.
  int range(int lo, int hi);
  /// Uniform real in [lo, hi], both bounds reachable.
  float range(float lo, float hi);
  /// Uniform real in [0, 1], both ends reachable.
  float fraction();

  uint64_t state() const { return state_; }
  uint64_t increment() const { return inc_; }
  /// Restores a state captured with state() and increment().
  void restore(uint64_t state, uint64_t increment) { state_ = state, inc_ = increment; }

 private:
  uint64_t state_ = 0;
  uint64_t inc_ = 1;
};

/// Nearest integer, halves to the even one (2.5 -> 2, 3.5 -> 4, -2.5 -> -2).
int roundHalfEven(float value);

}  // namespace engine
