#include "content/sound/synth/effects.h"

#include <algorithm>

namespace content::synth {

Echo::Echo(int delaySamples, float feedback, float toneHz)
    : line_(static_cast<size_t>(std::max(1, delaySamples)), 0.0f), feedback_(feedback), tone_(toneHz) {}

float Echo::process(float x) {
  const float delayed = line_[position_];
  line_[position_] = x + tone_.lowpass(delayed) * feedback_;
  if (++position_ == line_.size()) position_ = 0;
  return delayed;
}

namespace {

// Mutually prime lengths (in samples at 44.1 kHz) so the combs' resonances do not pile up on one pitch.
constexpr std::array<size_t, 8> kCombLengths = {1116, 1188, 1277, 1356, 1422, 1491, 1557, 1617};
constexpr std::array<size_t, 4> kAllPassLengths = {556, 441, 341, 225};

}  // namespace

Room::Room(float size, float damping)
    : feedback_(0.7f + 0.28f * std::clamp(size, 0.0f, 1.0f)), damping_(std::clamp(damping, 0.0f, 1.0f)) {
  for (size_t i = 0; i < combs_.size(); ++i) combs_[i].line.assign(kCombLengths[i], 0.0f);
  for (size_t i = 0; i < allPasses_.size(); ++i) allPasses_[i].line.assign(kAllPassLengths[i], 0.0f);
}

float Room::process(float x) {
  const float input = x * 0.05f;  // eight combs summed ring loud; this brings the tail near the input level
  float wet = 0;
  for (Comb& comb : combs_) {
    const float delayed = comb.line[comb.position];
    comb.store = delayed * (1 - damping_) + comb.store * damping_;
    comb.line[comb.position] = input + comb.store * feedback_;
    if (++comb.position == comb.line.size()) comb.position = 0;
    wet += delayed;
  }
  for (AllPass& pass : allPasses_) {
    const float delayed = pass.line[pass.position];
    pass.line[pass.position] = wet + delayed * 0.5f;
    wet = delayed - wet;
    if (++pass.position == pass.line.size()) pass.position = 0;
  }
  return wet;
}

}  // namespace content::synth
