#pragma once

#include <cstdint>

namespace engine {

/// Scene time. Frame hooks get the scaled frame time; physics runs in fixed steps of scaled time taken from
/// an accumulator, so a slower time scale means fewer steps, and 0 means none (paused).
class Clock {
 public:
  /// What holds the game's time while it covers the screen. Each sets and clears its own hold, so one
  /// overlay closing never starts a game another still hides.
  enum class Hold : uint8_t { Advert = 1, Help = 2, Loading = 4, Choice = 8 };

  static constexpr float kDefaultStepLength = 0.02f;
  static constexpr int kDefaultMaxSteps = 8;

  float timeScale() const { return timeScale_; }
  /// Negative or non-finite scales are refused (the scale stays as it was).
  void setTimeScale(float scale);
  float stepLength() const { return stepLength_; }
  /// Clamped to [0.0001, 1] seconds; non-finite lengths are refused.
  void setStepLength(float seconds);
  int maxStepsPerFrame() const { return maxSteps_; }
  void setMaxStepsPerFrame(int steps) { maxSteps_ = steps < 1 ? 1 : steps; }

  /// While any hold is set, game time stands still whatever the scale: frames see dt 0 and no physics
  /// step runs. Real time goes on (an advert counts it). Kept across scene loads.
  void setHeld(Hold hold, bool on);
  bool held() const { return holds_ != 0; }
  /// Game time stands still: held, or paused at scale 0. What a player presses then is not for the game.
  bool stopped() const { return held() || timeScale_ <= 0; }
  bool isHeldBy(Hold hold) const { return (holds_ & static_cast<uint8_t>(hold)) != 0; }

  /// Scaled time of the current frame.
  float dt() const { return dt_; }
  float unscaledDt() const { return unscaledDt_; }
  /// Scaled seconds since the scene began.
  float gameTime() const { return static_cast<float>(gameTime_); }
  double gameTimePrecise() const { return gameTime_; }
  float unscaledTime() const { return static_cast<float>(unscaledTime_); }
  uint64_t frameCount() const { return frameCount_; }
  /// Physics steps run in the current frame so far.
  int stepsThisFrame() const { return stepsThisFrame_; }

  /// Starts a frame of the given real length (negative counts as 0).
  void beginFrame(float unscaledSeconds);
  /// True while a physics step is due this frame; consumes one step's worth of the accumulator. When the
  /// cap is reached the backlog is dropped rather than carried, so a long hitch never snowballs.
  bool takeStep();
  /// Back to time 0, for a newly activated scene. Scale and step length are kept.
  void resetSceneTime();

 private:
  float timeScale_ = 1;
  float stepLength_ = kDefaultStepLength;
  int maxSteps_ = kDefaultMaxSteps;
  float dt_ = 0;
  float unscaledDt_ = 0;
  double gameTime_ = 0;
  double unscaledTime_ = 0;
  double accumulator_ = 0;
  uint64_t frameCount_ = 0;
  int stepsThisFrame_ = 0;
  uint8_t holds_ = 0;
};

}  // namespace engine
