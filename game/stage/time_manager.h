#pragma once

#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
class Clock;
}  // namespace engine

namespace game {

/// Normal speed and the normal physics step: what a stage leaves behind for the next scene, in slow motion
/// or not.
void restoreNormalTime(engine::Clock& clock);

/// Slow motion for the whole stage: slows the time scale and the physics step with it, lowers the pitch of
/// the sounds playing, shows a screen effect, and restores it all after the requested time. Reached only
/// through authored bindings that pass the length.
class TimeManager : public engine::Behaviour {
 public:
  static constexpr float kSlowTimeScale = 0.05f;
  static constexpr float kNormalTimeScale = 1;
  /// Physics step length per unit of time scale.
  static constexpr float kStepPerTimeScale = 0.02f;

  /// The slow-motion screen effect; shown only during slow motion.
  engine::EntityRef slowmotionefeect;

  void onCreate() override;
  /// Slow motion ends with its stage (or when its manager is switched off): its wait is cancelled then and
  /// would otherwise never bring normal time back.
  void onDisable() override;
  /// Slows everything down; normal time returns after 2 × 0.05 × slowtime scaled seconds, which is
  /// 2 × slowtime seconds of real time at the slow scale.
  void StopTime(float slowtime);

 private:
  engine::Routine ContinueTime(float time);
  /// Takes every active audio source into `audios` and sets their pitch to the time scale, except on
  /// entities tagged "Audio" (the music).
  void matchPitchToTime();
  void endSlowMotion();

  std::vector<engine::Ref<engine::AudioSource>> audios;
  /// Slow motions whose wait is still running.
  int slowMotions_ = 0;
};

}  // namespace game
