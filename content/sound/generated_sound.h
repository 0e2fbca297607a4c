#pragma once

#include <string>
#include <vector>

namespace content {

/// A clip made at start-up: mono float samples in [-1, 1].
struct GeneratedSound {
  std::string id;
  std::vector<float> samples;
  int sampleRate = 44100;
  bool loop = false;  // the last sample flows into the first
};

/// Every sound and music loop of the game, synthesised. Effects peak near -3 dBFS and music near -9 dBFS so
/// effects sit on top of it; the same build always makes the same samples.
std::vector<GeneratedSound> generateSounds();

/// The ids generateSounds() makes, in the same order, without synthesising anything.
std::vector<std::string> soundIds();

}  // namespace content
