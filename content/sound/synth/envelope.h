#pragma once

#include <algorithm>
#include <cmath>

#include "content/sound/synth/signal.h"

namespace content::synth {

/// Exponential fall from 1, reaching 1/e after `timeConstant` seconds: how struck things ring out.
inline float decayAt(float t, float timeConstant) { return std::exp(-t / timeConstant); }

/// decayAt() a sample at a time: one multiply instead of an exp().
class Decay {
 public:
  explicit Decay(float timeConstant) : factor_(std::exp(-1.0f / (timeConstant * kSampleRate))) {}
  float next() {
    const float level = level_;
    level_ *= factor_;
    return level;
  }

 private:
  float factor_;
  float level_ = 1;
};

/// strikeAt() a sample at a time.
class Strike {
 public:
  Strike(float attack, float timeConstant)
      : rise_(1.0f / std::max(1.0f, attack * kSampleRate)), fall_(timeConstant) {}
  float next() {
    if (rising_ >= 1) return fall_.next();
    const float level = rising_;
    rising_ += rise_;
    return level;
  }

 private:
  float rise_;
  float rising_ = 0;
  Decay fall_;
};

/// A short linear rise, then an exponential fall: the shape of nearly every hit.
inline float strikeAt(float t, float attack, float timeConstant) {
  if (t < attack) return t / attack;
  return decayAt(t - attack, timeConstant);
}

/// A smooth bump that is zero at both ends and 1 at `peakAt` (0..1 of the length): swishes and whooshes.
inline float swellAt(float t01, float peakAt) {
  if (t01 <= 0 || t01 >= 1) return 0;
  const float x = t01 < peakAt ? t01 / peakAt : (1 - t01) / (1 - peakAt);
  return x * x * (3 - 2 * x);
}

/// Attack, decay, sustain, release for a key held `held` seconds. The release ends on exactly zero, so a note
/// that has been released can be cut there without a click.
struct Adsr {
  float attack = 0.005f;
  float decay = 0.1f;  // time constant of the fall towards the sustain level
  float sustain = 0.8f;
  float release = 0.1f;

  float heldLevel(float t) const {
    if (t < attack) return t / attack;
    return sustain + (1 - sustain) * decayAt(t - attack, decay);
  }
  float at(float t, float held) const {
    if (t < held) return heldLevel(t);
    const float r = (t - held) / release;
    if (r >= 1) return 0;
    return heldLevel(held) * (1 - r) * (1 - r);
  }
  float length(float held) const { return held + release; }
};

/// An Adsr played a sample at a time, for a key held `heldSamples`: at() without an exp() per sample.
class AdsrPlayer {
 public:
  AdsrPlayer(const Adsr& shape, int heldSamples)
      : attack_(std::max(1.0f, shape.attack * kSampleRate)),
        decayFactor_(std::exp(-1.0f / (shape.decay * kSampleRate))),
        sustain_(shape.sustain),
        release_(std::max(1.0f, shape.release * kSampleRate)),
        held_(heldSamples) {}

  float next() {
    if (n_ < held_) {
      level_ = n_ < attack_ ? n_ / attack_ : sustain_ + (level_ - sustain_) * decayFactor_;
      releaseFrom_ = level_;
    } else {
      const float r = (n_ - held_) / release_;
      level_ = r >= 1 ? 0 : releaseFrom_ * (1 - r) * (1 - r);
    }
    ++n_;
    return level_;
  }
  /// Samples until the release has reached zero.
  int length() const { return held_ + static_cast<int>(release_); }

 private:
  float attack_, decayFactor_, sustain_, release_;
  int held_;
  int n_ = 0;
  float level_ = 0;
  float releaseFrom_ = 0;
};

}  // namespace content::synth
