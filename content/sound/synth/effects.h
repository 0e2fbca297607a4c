#pragma once

#include <array>
#include <cmath>
#include <vector>

#include "content/sound/synth/filter.h"

namespace content::synth {

/// Soft clipping: quiet signals pass nearly untouched, loud ones round off into harmonics. `drive` > 1
/// pushes harder into the knee; the output still peaks at 1 for an input of 1.
inline float saturate(float x, float drive) { return std::tanh(x * drive) / std::tanh(drive); }

/// The same kind of curve as saturate() for per-sample use: a rational fit of tanh (within 2.5%), its
/// normalisation worked out once.
class Saturator {
 public:
  explicit Saturator(float drive) : drive_(drive), gain_(1 / curve(drive)) {}
  float operator()(float x) const { return curve(x * drive_) * gain_; }

 private:
  static float curve(float x) {
    if (x > 3) return 1;
    if (x < -3) return -1;
    const float x2 = x * x;
    return x * (27 + x2) / (27 + 9 * x2);
  }
  float drive_, gain_;
};

/// A feedback echo whose repeats darken, like tape. Returns the wet signal only.
class Echo {
 public:
  Echo(int delaySamples, float feedback, float toneHz = 3500);
  float process(float x);

 private:
  std::vector<float> line_;
  size_t position_ = 0;
  float feedback_;
  OnePole tone_;
};

/// A small mono room: parallel damped comb filters into series all-passes (the classic Schroeder layout).
/// Returns the wet signal only.
class Room {
 public:
  /// `size` 0..1 sets the decay time, `damping` 0..1 how quickly the highs die.
  explicit Room(float size = 0.8f, float damping = 0.3f);
  float process(float x);

 private:
  struct Comb {
    std::vector<float> line;
    size_t position = 0;
    float store = 0;
  };
  struct AllPass {
    std::vector<float> line;
    size_t position = 0;
  };
  std::array<Comb, 8> combs_;
  std::array<AllPass, 4> allPasses_;
  float feedback_;
  float damping_;
};

}  // namespace content::synth
