/*
 * Generates mono sample vectors and shapes them into clips. A sound typically starts in tone(), is
 * changed in place by the envelope and filters, is summed with other layers by mixInto() and ends
 * in makeClip(). Times and cutoffs are turned into samples through sampleRate, so one sound needs
 * the same rate in each call.
 */
#include "engine/audio/synth.h"

#include <algorithm>
#include <cmath>

#include "engine/core/random.h"

namespace engine {

namespace {
constexpr double kTwoPi = 6.283185307179586;
}  // namespace

std::vector<float> tone(const ToneDef& def, int sampleRate) {
  long count = std::max(0L, std::lround(static_cast<double>(def.seconds) * sampleRate));
  std::vector<float> out(static_cast<size_t>(count));
  double start = std::max(0.0f, def.startHz);
  double end = def.endHz > 0 ? def.endHz : start;
  // A sweep needs a start above zero, since the ratio divides by it.
  bool sweeps = start > 0 && end != start;
  double ratio = sweeps ? end / start : 1;
  Rng noise(def.seed);
  float held = noise.range(-1.0f, 1.0f);
  // Phase in cycles, summed sample by sample so a sweep never jumps.
  double phase = 0;
  for (long i = 0; i < count; ++i) {
    double t = count > 1 ? static_cast<double>(i) / (count - 1) : 0;
    // Equal steps of t multiply the frequency by equal factors: halfway from 440 to 880 Hz is 440
    // * 2^0.5, about 622 Hz.
    double hz = sweeps ? start * std::pow(ratio, t) : start;
    float level = 0;
    switch (def.waveform) {
      case Waveform::Sine:
        level = static_cast<float>(std::sin(kTwoPi * phase));
        break;
      case Waveform::Square:
        level = phase < def.duty ? 1.0f : -1.0f;
        break;
      case Waveform::Saw:
        level = static_cast<float>(2 * phase - 1);
        break;
      case Waveform::Noise:
        level = held;
        break;
    }
    out[static_cast<size_t>(i)] = level * def.amplitude;
    phase += hz / sampleRate;
    if (phase >= 1) {
      // Dropping whole cycles brings phase back into [0, 1), the range the square and saw shapes
      // rely on. Noise draws a new level only here, so at most once per sample however high the
      // frequency.
      phase -= std::floor(phase);
      held = noise.range(-1.0f, 1.0f);
    }
  }
  return out;
}

void applyEnvelope(std::vector<float>& sound, const Envelope& envelope, int sampleRate) {
  double attack = std::max(0.0f, envelope.attack);
  double decay = std::max(0.0f, envelope.decay);
  double release = std::max(0.0f, envelope.release);
  double sustain = std::clamp(envelope.sustain, 0.0f, 1.0f);
  for (size_t i = 0; i < sound.size(); ++i) {
    double t = static_cast<double>(i) / sampleRate;
    double level;
    // With a zero attack or decay its branch is never entered, so neither division meets a zero.
    if (t < attack) {
      level = t / attack;
    } else if (t < attack + decay) {
      level = 1 - (1 - sustain) * (t - attack) / decay;
    } else {
      level = sustain;
    }
    // Counted to the last sample, so the sound closes on zero, not on a step.
    double left = static_cast<double>(sound.size() - 1 - i) / sampleRate;
    // The release falls from the sustain level, and the minimum lets it cut into an unfinished
    // attack or decay. With sustain 0.7 and release 0.1, a sample 0.05 s before the end is held to
    // 0.35 at most.
    if (left < release) level = std::min(level, sustain * left / release);
    sound[i] *= static_cast<float>(level);
  }
}

void lowPass(std::vector<float>& sound, float cutoffHz, int sampleRate) {
  // The negated test also catches NaN, which a plain cutoffHz <= 0 would let through.
  if (!(cutoffHz > 0)) {
    std::fill(sound.begin(), sound.end(), 0.0f);
    return;
  }
  float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoffHz / sampleRate));
  float smoothed = 0;
  for (float& s : sound) {
    smoothed += a * (s - smoothed);
    s = smoothed;
  }
}

void highPass(std::vector<float>& sound, float cutoffHz, int sampleRate) {
  if (!(cutoffHz > 0)) return;
  float a = static_cast<float>(1 - std::exp(-kTwoPi * cutoffHz / sampleRate));
  float smoothed = 0;
  for (float& s : sound) {
    smoothed += a * (s - smoothed);
    // What the low-pass keeps is taken away from the sample, leaving the faster changes.
    s -= smoothed;
  }
}

void mixInto(std::vector<float>& mix, const std::vector<float>& layer, float gain, int offset) {
  // A negative offset counts as 0, so the layer is moved to the start and not cut.
  size_t from = static_cast<size_t>(std::max(0, offset));
  if (mix.size() < from + layer.size()) mix.resize(from + layer.size(), 0.0f);
  for (size_t i = 0; i < layer.size(); ++i) mix[from + i] += layer[i] * gain;
}

float peakOf(const std::vector<float>& sound) {
  float peak = 0;
  for (float s : sound) peak = std::max(peak, std::fabs(s));
  return peak;
}

void normalise(std::vector<float>& sound, float peak) {
  float loudest = peakOf(sound);
  // Silence returns early, as the scale would divide by zero.
  if (loudest <= 0) return;
  float scale = peak / loudest;
  for (float& s : sound) s *= scale;
}

ClipPtr makeClip(std::string name, std::vector<float> mix, float peak, int sampleRate) {
  if (peak > 0) normalise(mix, peak);
  return AudioClip::make(std::move(name), std::move(mix), sampleRate);
}

}  // namespace engine
