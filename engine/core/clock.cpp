/*
 * Turns real frame times into scaled game time and fixed-length steps. beginFrame() adds the
 * scaled time to accumulator_, then takeStep() is called until it returns false, and what is left
 * carries over to the next frame.
 */
#include "engine/core/clock.h"

#include <cmath>

namespace engine {

void Clock::setTimeScale(float scale) {
  if (!std::isfinite(scale) || scale < 0) return;
  timeScale_ = scale;
}

void Clock::setStepLength(float seconds) {
  if (!std::isfinite(seconds)) return;
  stepLength_ = seconds < 0.0001f ? 0.0001f : (seconds > 1 ? 1 : seconds);
}

void Clock::beginFrame(float unscaledSeconds) {
  if (!std::isfinite(unscaledSeconds) || unscaledSeconds < 0) unscaledSeconds = 0;
  unscaledDt_ = unscaledSeconds;
  // A hold stops game time, but unscaledTime_ keeps advancing.
  dt_ = held() ? 0 : unscaledSeconds * timeScale_;
  gameTime_ += dt_;
  unscaledTime_ += unscaledSeconds;
  accumulator_ += dt_;
  ++frameCount_;
  stepsThisFrame_ = 0;
}

bool Clock::takeStep() {
  // A tiny tolerance so that 0.02 + 0.02 + ... in floats still yields the expected number of steps.
  double step = stepLength_;
  if (accumulator_ + 1e-7 < step) return false;
  if (stepsThisFrame_ >= maxSteps_) {
    // At the step limit whole steps are dropped and only the fraction stays: 0.05 with a step of
    // 0.02 leaves 0.01, so slow frames build up no backlog.
    accumulator_ = std::fmod(accumulator_, step);
    return false;
  }
  accumulator_ -= step;
  if (accumulator_ < 0) accumulator_ = 0;
  ++stepsThisFrame_;
  return true;
}

void Clock::setHeld(Hold hold, bool on) {
  auto bit = static_cast<uint8_t>(hold);
  holds_ = static_cast<uint8_t>(on ? (holds_ | bit) : (holds_ & ~bit));
}

void Clock::resetSceneTime() {
  gameTime_ = 0;
  accumulator_ = 0;
  dt_ = 0;
}

}  // namespace engine
