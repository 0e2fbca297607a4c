#pragma once

#include <cstdint>

namespace content::synth {

/// Seeded noise with our own arithmetic (xorshift32 behind a seed hash), so every build on every compiler
/// synthesises the same sounds.
class Noise {
 public:
  explicit Noise(uint32_t seed) {
    uint32_t h = seed + 0x9E3779B9u;
    h = (h ^ (h >> 16)) * 0x85EBCA6Bu;
    h = (h ^ (h >> 13)) * 0xC2B2AE35u;
    h ^= h >> 16;
    state_ = h != 0 ? h : 1;
  }

  uint32_t next() {
    state_ ^= state_ << 13;
    state_ ^= state_ >> 17;
    state_ ^= state_ << 5;
    return state_;
  }
  /// Uniform in [0, 1).
  float uniform() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  float range(float lo, float hi) { return lo + (hi - lo) * uniform(); }
  bool chance(float probability) { return uniform() < probability; }

  /// Equal energy at every frequency, in [-1, 1).
  float white() { return uniform() * 2 - 1; }

  /// -3 dB per octave: the hiss of wind, fire and crowds.
  float pink() {
    // Paul Kellet's economy filter: three leaky integrators spread over the audible range.
    const float w = white();
    pink0_ = 0.99765f * pink0_ + w * 0.0990460f;
    pink1_ = 0.96300f * pink1_ + w * 0.2965164f;
    pink2_ = 0.57000f * pink2_ + w * 1.0526913f;
    return (pink0_ + pink1_ + pink2_ + w * 0.1848f) * 0.25f;
  }

  /// -6 dB per octave: rumble. Leaky, so it never drifts away from zero.
  float brown() {
    brown_ = (brown_ + 0.02f * white()) * (1.0f / 1.02f);
    return brown_ * 3.5f;
  }

 private:
  uint32_t state_ = 1;
  float pink0_ = 0, pink1_ = 0, pink2_ = 0;
  float brown_ = 0;
};

}  // namespace content::synth
