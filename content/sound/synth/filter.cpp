/*
 * Turns cutoffs in Hz into the coefficients of the one-pole, biquad and state-variable filters.
 * Each cutoff is first clamped, at 44.1 kHz to between 10 and 19845 Hz.
 */
#include "content/sound/synth/filter.h"

#include <algorithm>
#include <cmath>

#include "content/sound/synth/signal.h"

namespace content::synth {

namespace {

// Above this a digital filter's response folds; keep every cutoff safely below Nyquist.
float clampCutoff(float hz) { return std::clamp(hz, 10.0f, 0.45f * kSampleRate); }

}  // namespace

// At 44.1 kHz a 40 Hz cutoff gives about 0.0057, the share of the gap to the input closed per
// sample.
void OnePole::setCutoff(float hz) { coefficient_ = 1 - std::exp(-kTwoPi * clampCutoff(hz) / kSampleRate); }

// Dividing by a0 here spares the per-sample work a division.
Biquad::Biquad(float b0, float b1, float b2, float a0, float a1, float a2)
    : b0_(b0 / a0), b1_(b1 / a0), b2_(b2 / a0), a1_(a1 / a0), a2_(a2 / a0) {}

Biquad Biquad::lowpass(float hz, float q) {
  const float w = kTwoPi * clampCutoff(hz) / kSampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  return Biquad((1 - c) / 2, 1 - c, (1 - c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::highpass(float hz, float q) {
  const float w = kTwoPi * clampCutoff(hz) / kSampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  return Biquad((1 + c) / 2, -(1 + c), (1 + c) / 2, 1 + alpha, -2 * c, 1 - alpha);
}

Biquad Biquad::bandpass(float hz, float q) {
  const float w = kTwoPi * clampCutoff(hz) / kSampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  return Biquad(alpha, 0, -alpha, 1 + alpha, -2 * c, 1 - alpha);
}

// The square root of the gain is applied above and below, so 4 dB gives a = 1.26 and 1.585 at the
// centre.
Biquad Biquad::peaking(float hz, float q, float gainDb) {
  const float w = kTwoPi * clampCutoff(hz) / kSampleRate;
  const float alpha = std::sin(w) / (2 * q);
  const float c = std::cos(w);
  const float a = std::pow(10.0f, gainDb / 40.0f);
  return Biquad(1 + alpha * a, -2 * c, 1 - alpha * a, 1 + alpha / a, -2 * c, 1 - alpha / a);
}

// Touches only coefficients, so a sweep can call it mid-sound. The floor on q prevents a division
// by zero.
void Svf::set(float hz, float q) {
  const float g = std::tan(kPi * clampCutoff(hz) / kSampleRate);
  k_ = 1 / std::max(q, 0.05f);
  a1_ = 1 / (1 + g * (g + k_));
  a2_ = g * a1_;
  a3_ = g * a2_;
}

}  // namespace content::synth
