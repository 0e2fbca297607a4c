#pragma once

#include <cmath>

#include "content/sound/synth/signal.h"

namespace content::synth {

enum class Wave { Sine, Triangle, Saw, Square };

/// sin(2 pi cycles) by a folded Taylor polynomial: within 4e-6 of std::sin and several times faster, which
/// matters when a whole soundtrack is synthesised at start-up.
inline float sineOfCycles(float cycles) {
  float q =
      cycles - static_cast<float>(static_cast<int>(cycles + (cycles >= 0 ? 0.5f : -0.5f)));  // [-0.5, 0.5]
  if (q > 0.25f) q = 0.5f - q;
  if (q < -0.25f) q = -0.5f - q;
  const float a = kTwoPi * q;
  const float a2 = a * a;
  return a * (1 - a2 / 6 * (1 - a2 / 20 * (1 - a2 / 42 * (1 - a2 / 72))));
}

/// A phase-accumulating oscillator. The frequency is given per sample, so sweeps and vibrato are free.
/// Saw and square are band-limited at their edges (polyBLEP): naive edges alias into a hiss at high pitches.
class Oscillator {
 public:
  explicit Oscillator(Wave wave = Wave::Sine, float startPhase = 0) : wave_(wave), phase_(startPhase) {}

  /// The next sample at `hz`; `phaseOffset` (in cycles) modulates a sine, which is all FM needs.
  float next(float hz, float phaseOffset = 0) {
    switch (wave_) {
      case Wave::Sine:
        return sine(hz, phaseOffset);
      case Wave::Triangle:
        return triangle(hz);
      case Wave::Saw:
        return saw(hz);
      case Wave::Square:
        return square(hz);
    }
    return 0;
  }

  // The same, for a wave known where it is called: small enough to inline into a voice's loop.
  float sine(float hz, float phaseOffset = 0) {
    const float value = sineOfCycles(phase_ + phaseOffset);
    advance(hz / kSampleRate);
    return value;
  }
  float triangle(float hz) {
    const float value = 1 - 4 * std::abs(phase_ - 0.5f);
    advance(hz / kSampleRate);
    return value;
  }
  float saw(float hz) {
    const float step = hz / kSampleRate;
    const float value = 2 * phase_ - 1 - edge(phase_, step);
    advance(step);
    return value;
  }
  float square(float hz) {
    const float step = hz / kSampleRate;
    float half = phase_ + 0.5f;
    if (half >= 1) half -= 1;
    const float value = (phase_ < 0.5f ? 1.0f : -1.0f) + edge(phase_, step) - edge(half, step);
    advance(step);
    return value;
  }

  float phase() const { return phase_; }

 private:
  void advance(float step) {
    phase_ += step;
    if (phase_ >= 1) phase_ -= std::floor(phase_);
  }

  // The polyBLEP residual that rounds a unit step over one sample either side of it.
  static float edge(float t, float step) {
    if (step <= 0) return 0;
    if (t < step) {
      t /= step;
      return t + t - t * t - 1;
    }
    if (t > 1 - step) {
      t = (t - 1) / step;
      return t * t + t + t + 1;
    }
    return 0;
  }

  Wave wave_;
  float phase_;
};

}  // namespace content::synth
