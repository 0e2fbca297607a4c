#pragma once

namespace engine {

/// Mixer volumes live in decibels within [kSilenceDb, kMaxBoostDb]; at kSilenceDb or below a group is
/// silent rather than merely very quiet.
constexpr float kSilenceDb = -80;
constexpr float kMaxBoostDb = 20;

/// Clamps into the mixer's range; NaN counts as silence.
float clampDecibels(float db);
/// Linear gain of a volume in decibels: 0 dB is 1, -6 dB about 0.5, kSilenceDb (or below) exactly 0.
float decibelsToGain(float db);

/// The last stage of the mix: samples within the knee pass untouched, louder ones bend smoothly towards
/// full scale and never past it, so a pile of explosions saturates instead of wrapping or cracking.
float softClip(float sample);
constexpr float kSoftClipKnee = 0.8f;

}  // namespace engine
