#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/audio/audio_clip.h"

namespace engine {

// A few building blocks for the sounds the game generates at start-up: oscillators with a frequency sweep,
// an envelope, one-pole filters, and mixing layers down into a clip. Everything works on plain mono sample
// vectors so the content layer can mix these with its own tools.

enum class Waveform {
  Sine,
  Square,
  Saw,
  /// Sample-and-hold noise: a new random level `frequency` times a second, so a low frequency rumbles and
  /// one at the sample rate or above hisses.
  Noise,
};

struct ToneDef {
  Waveform waveform = Waveform::Sine;
  float seconds = 0.25f;
  float startHz = 440;
  /// Where the frequency has glided to by the end, on a ratio scale (an octave takes as long wherever it
  /// falls); 0 holds startHz.
  float endHz = 0;
  float amplitude = 1;
  /// Square only: the part of each cycle spent high.
  float duty = 0.5f;
  /// Noise only: the same seed gives the same noise in every run.
  uint64_t seed = 1;
};

/// The tone, lround(seconds * sampleRate) samples long.
std::vector<float> tone(const ToneDef& def, int sampleRate = AudioClip::kDefaultSampleRate);

/// Attack from 0 to 1, decay to the sustain level, and a release to 0 that ends with the sound. Segments
/// that do not fit a short sound overlap (the lower level wins) rather than stretch the sound.
struct Envelope {
  float attack = 0.005f;
  float decay = 0.05f;
  float sustain = 0.7f;
  float release = 0.1f;
};
void applyEnvelope(std::vector<float>& sound, const Envelope& envelope,
                   int sampleRate = AudioClip::kDefaultSampleRate);

/// One-pole filters: a gentle 6 dB per octave slope above (low-pass) or below (high-pass) the cutoff.
void lowPass(std::vector<float>& sound, float cutoffHz, int sampleRate = AudioClip::kDefaultSampleRate);
void highPass(std::vector<float>& sound, float cutoffHz, int sampleRate = AudioClip::kDefaultSampleRate);

/// Adds `layer * gain` into `mix` from sample `offset` on, growing `mix` when the layer runs past its end.
void mixInto(std::vector<float>& mix, const std::vector<float>& layer, float gain = 1, int offset = 0);
float peakOf(const std::vector<float>& sound);
/// Scales so the loudest sample reaches `peak`; silence stays silent.
void normalise(std::vector<float>& sound, float peak = 0.9f);

/// Normalises the mix to `peak` (skip with peak <= 0) and makes it a clip.
ClipPtr makeClip(std::string name, std::vector<float> mix, float peak = 0.9f,
                 int sampleRate = AudioClip::kDefaultSampleRate);

}  // namespace engine
