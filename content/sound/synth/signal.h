#pragma once

#include <cmath>
#include <vector>

namespace content::synth {

constexpr int kSampleRate = 44100;
constexpr float kPi = 3.14159265358979f;
constexpr float kTwoPi = 2 * kPi;

/// Mono samples at kSampleRate, nominally within [-1, 1].
using Samples = std::vector<float>;

inline int sampleCount(float seconds) { return static_cast<int>(std::lround(seconds * kSampleRate)); }
inline float secondsAt(int index) { return static_cast<float>(index) / kSampleRate; }
inline float dbToGain(float db) { return std::pow(10.0f, db / 20.0f); }
/// Equal temperament with A4 (MIDI 69) at 440 Hz.
inline float midiToHz(float note) { return 440.0f * std::exp2((note - 69.0f) / 12.0f); }
/// Glides from `from` to `to` as `t` goes 0..1 on a ratio scale, so a pitch sweep sounds even to the ear.
inline float expSweep(float from, float to, float t) { return from * std::pow(to / from, t); }
inline float lerp(float a, float b, float t) { return a + (b - a) * t; }

Samples silence(float seconds);

/// Adds `source * gain` into `out` starting at `offset`, growing `out` when the source runs past its end.
void mixInto(Samples& out, const Samples& source, int offset = 0, float gain = 1);

/// Raised-cosine ramps: a linear ramp still leaves a corner the ear hears as a tick.
void fadeIn(Samples& sound, float seconds);
void fadeOut(Samples& sound, float seconds);

float peakOf(const Samples& sound);
/// The loudest RMS level over any 50 ms (in half-overlapping windows), as a gain: how loud the sound is
/// to the ear at its loudest, which the peak alone does not tell.
float loudestOf(const Samples& sound);
void scaleToPeak(Samples& sound, float peak);
void removeMean(Samples& sound);

enum class Crossfade {
  EqualPower,  // for noise-like material, whose two halves do not correlate
  Linear,      // for material that repeats in phase across the seam (tones with whole cycles)
};

/// Folds the last `overlapSeconds` of `sound` over its start and drops them, so the last sample flows into
/// the first. Render the loop that much longer than it should be.
void closeLoop(Samples& sound, float overlapSeconds, Crossfade shape = Crossfade::EqualPower);

}  // namespace content::synth
