/*
 * Takes over a clip's name and samples and clamps its rate, so length() can't divide by zero.
 */
#include "engine/audio/audio_clip.h"

#include <algorithm>
#include <cassert>

namespace engine {

AudioClip::AudioClip(std::string name, std::vector<float> samples, int sampleRate)
    : name_(std::move(name)),
      samples_(std::move(samples)),
      sampleRate_(std::clamp(sampleRate, 1000, 192000)) {
  assert(sampleRate >= 1000 && sampleRate <= 192000);
}

}  // namespace engine
