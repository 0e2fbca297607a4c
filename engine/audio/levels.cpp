#include "engine/audio/levels.h"

#include <cmath>

namespace engine {

float clampDecibels(float db) {
  if (std::isnan(db) || db < kSilenceDb) return kSilenceDb;
  return db > kMaxBoostDb ? kMaxBoostDb : db;
}

float decibelsToGain(float db) {
  db = clampDecibels(db);
  if (db <= kSilenceDb) return 0;
  return std::pow(10.0f, db / 20.0f);
}

float softClip(float sample) {
  float size = std::fabs(sample);
  if (size <= kSoftClipKnee) return sample;
  if (std::isnan(size)) return 0;
  // tanh continues the straight line with the same slope at the knee, so there is no corner to hear.
  constexpr float kHeadroom = 1 - kSoftClipKnee;
  float bent = kSoftClipKnee + kHeadroom * std::tanh((size - kSoftClipKnee) / kHeadroom);
  return sample < 0 ? -bent : bent;
}

}  // namespace engine
