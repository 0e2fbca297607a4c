/*
 * Makes test clips with known contents and measures what the mixer renders from them. A test plays
 * a clip, pulls interleaved stereo through renderFrames, then checks its loudness with peakOf or
 * its pitch with risingCrossings.
 */
#pragma once

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_mixer.h"

namespace engine::test {

// At the defaults a period is exactly 100 samples, so sample 25 lands on the crest and the peak
// equals the amplitude.
inline ClipPtr sineClip(double seconds, double hz = 441, float amplitude = 0.5f, int rate = 44100) {
  std::vector<float> samples(static_cast<size_t>(std::lround(seconds * rate)));
  for (size_t i = 0; i < samples.size(); ++i)
    samples[i] =
        amplitude * static_cast<float>(std::sin(6.283185307179586 * hz * static_cast<double>(i) / rate));
  return AudioClip::make("sine", std::move(samples), rate);
}

inline ClipPtr levelClip(double seconds, float level = 0.5f, int rate = 44100) {
  return AudioClip::make("level", std::vector<float>(static_cast<size_t>(std::lround(seconds * rate)), level),
                         rate);
}

/// Interleaved stereo from the mixer.
inline std::vector<float> renderFrames(AudioMixer& mixer, int frames) {
  // Prefilled with an absurd level, so frames the mixer fails to write show up in the peak.
  std::vector<float> out(static_cast<size_t>(frames) * AudioMixer::kChannels, 123.0f);
  mixer.render(out.data(), frames);
  return out;
}

inline float peakOf(const std::vector<float>& samples) {
  float peak = 0;
  for (float s : samples) peak = std::max(peak, std::fabs(s));
  return peak;
}

/// Rising zero crossings of a mono signal, or of one channel of interleaved stereo (stride 2).
inline int risingCrossings(const std::vector<float>& samples, size_t from = 0, size_t to = 0,
                           size_t stride = 1) {
  // Both bounds count frames, not floats; a zero end means the whole signal.
  if (to == 0) to = samples.size() / stride;
  int count = 0;
  for (size_t i = from + 1; i < to; ++i)
    if (samples[(i - 1) * stride] < 0 && samples[i * stride] >= 0) ++count;
  return count;
}

}  // namespace engine::test
