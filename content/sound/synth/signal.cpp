/*
 * Creates, mixes, fades, measures and levels sample buffers, and joins a buffer's end to its
 * start. Times in seconds become sample counts through sampleCount. Most functions edit the
 * caller's buffer in place; mixInto may lengthen it and closeLoop shortens it.
 */
#include "content/sound/synth/signal.h"

#include <algorithm>
#include <cassert>

namespace content::synth {

Samples silence(float seconds) {
  return Samples(static_cast<size_t>(std::max(0, sampleCount(seconds))), 0.0f);
}

void mixInto(Samples& out, const Samples& source, int offset, float gain) {
  assert(offset >= 0);
  const size_t end = static_cast<size_t>(offset) + source.size();
  if (out.size() < end) out.resize(end, 0.0f);
  for (size_t i = 0; i < source.size(); ++i) out[offset + i] += source[i] * gain;
}

namespace {

// Goes from 0 at index 0 through 0.5 at half the length. The fades stop at length - 1, so they
// never call it with a length of zero.
float riseAt(int index, int length) { return 0.5f - 0.5f * std::cos(kPi * index / length); }

}  // namespace

void fadeIn(Samples& sound, float seconds) {
  // A sound shorter than the fade is faded over its whole length.
  const int length = std::min<int>(sampleCount(seconds), static_cast<int>(sound.size()));
  for (int i = 0; i < length; ++i) sound[i] *= riseAt(i, length);
}

void fadeOut(Samples& sound, float seconds) {
  const int size = static_cast<int>(sound.size());
  const int length = std::min(sampleCount(seconds), size);
  // The very last sample lands on zero.
  for (int i = 0; i < length; ++i) sound[size - 1 - i] *= riseAt(i, length);
}

float peakOf(const Samples& sound) {
  float peak = 0;
  for (float s : sound) peak = std::max(peak, std::abs(s));
  return peak;
}

float loudestOf(const Samples& sound) {
  const size_t window = static_cast<size_t>(sampleCount(0.05f));
  double loudest = 0;
  // Windows of 2205 samples advance by 1102, so a burst split by one window's edge falls well
  // inside the next.
  for (size_t start = 0; start < sound.size(); start += window / 2) {
    const size_t end = std::min(sound.size(), start + window);
    double energy = 0;
    for (size_t i = start; i < end; ++i) energy += static_cast<double>(sound[i]) * sound[i];
    // Divides by the samples actually present, so a short last window is not diluted.
    loudest = std::max(loudest, energy / (end - start));
    if (end == sound.size()) break;
  }
  return static_cast<float>(std::sqrt(loudest));
}

void scaleToPeak(Samples& sound, float peak) {
  const float current = peakOf(sound);
  // Silence has no gain that reaches the peak, so it is left as it is.
  if (current <= 0) return;
  const float gain = peak / current;
  for (float& s : sound) s *= gain;
}

void removeMean(Samples& sound) {
  if (sound.empty()) return;
  double sum = 0;
  for (float s : sound) sum += s;
  const float mean = static_cast<float>(sum / sound.size());
  for (float& s : sound) s -= mean;
}

void closeLoop(Samples& sound, float overlapSeconds, Crossfade shape) {
  const int overlap = sampleCount(overlapSeconds);
  const int length = static_cast<int>(sound.size()) - overlap;
  // The loop must be at least as long as the overlap, or the blend would read tail samples it had
  // already overwritten.
  assert(overlap > 0 && length >= overlap);
  for (int i = 0; i < overlap; ++i) {
    const float t = static_cast<float>(i) / overlap;
    float in = t;
    float out = 1 - t;
    if (shape == Crossfade::EqualPower) {
      in = std::sin(0.5f * kPi * t);
      // Sine and cosine keep in² + out² at 1, so uncorrelated material holds its power across the
      // seam.
      out = std::cos(0.5f * kPi * t);
    }
    // At i == 0 the start is entirely the sample that followed the loop's last one.
    sound[i] = sound[i] * in + sound[length + i] * out;
  }
  sound.resize(length);
}

}  // namespace content::synth
