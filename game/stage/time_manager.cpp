#include "game/stage/time_manager.h"
#include "game/names.h"

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"

namespace game {

namespace {
void setTime(engine::Clock& clock, float scale) {
  clock.setTimeScale(scale);
  clock.setStepLength(clock.timeScale() * TimeManager::kStepPerTimeScale);
}
}  // namespace

void restoreNormalTime(engine::Clock& clock) { setTime(clock, TimeManager::kNormalTimeScale); }

void TimeManager::onCreate() { engine::setActive(slowmotionefeect, false); }

void TimeManager::StopTime(float slowtime) {
  setTime(scene().clock(), kSlowTimeScale);
  matchPitchToTime();
  engine::setActive(slowmotionefeect, true);
  // A second slow motion runs its own wait; whichever ends first brings normal time back.
  ++slowMotions_;
  startRoutine(ContinueTime(slowtime));
}

engine::Routine TimeManager::ContinueTime(float time) {
  // Measured as it starts, at the slow scale: twice the requested length of real time.
  co_await engine::wait(2 * scene().clock().timeScale() * time);
  --slowMotions_;
  endSlowMotion();
}

void TimeManager::onDisable() {
  if (slowMotions_ == 0) return;
  slowMotions_ = 0;
  endSlowMotion();
}

void TimeManager::endSlowMotion() {
  restoreNormalTime(scene().clock());
  matchPitchToTime();
  engine::setActive(slowmotionefeect, false);
}

void TimeManager::matchPitchToTime() {
  audios.clear();
  float pitch = scene().clock().timeScale();
  for (engine::AudioSource* source : scene().findAll<engine::AudioSource>()) {
    audios.emplace_back(*source);
    if (!source->entity().compareTag(names::kAudioTag)) source->pitch = pitch;
  }
}

}  // namespace game
