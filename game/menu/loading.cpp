#include "game/menu/loading.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"

namespace game {

namespace {
/// A load held back from activation is ready when it reports this much.
constexpr float kReadyProgress = 0.9f;
/// Between the fade-in and the start of the load.
constexpr float kDelayBeforeLoading = 1;

}  // namespace

const std::string& Loading::tipFor(int i) const {
  static const std::string kNone;
  for (const SceneTip& tip : tips)
    if (tip.scene == i) return tip.text;
  return kNone;
}

void LoadingFader::play(std::string_view state) {
  if (state == kFadeIn) {
    state_ = kFadeIn;
    opacity_ = 0;
  } else if (state == kFadeOut) {
    state_ = kFadeOut;
  }
  apply();
}

void LoadingFader::onFrame(float) {
  float step = fadeSeconds > 0 ? scene().clock().unscaledDt() / fadeSeconds : 1;
  if (state_ == kFadeIn) opacity_ = std::min(1.0f, opacity_ + step);
  if (state_ == kFadeOut) opacity_ = std::max(0.0f, opacity_ - step);
  apply();
}

void LoadingFader::apply() {
  if (auto* group = entity().get<engine::UiGroup>()) group->alpha = opacity_;
}

void LoadingController::LoadScene(int i) { restartRoutine(loadScene_, LoadSceneSequence(i)); }

engine::Routine LoadingController::LoadSceneSequence(int i) {
  hideScreensForLoading();
  sequenceRunning_ = true;
  heldFor_ = 0;
  holdGameTime(true);
  if (engine::Text* tip = loadingManager.Tip.get()) tip->text = loadingManager.tipFor(i);
  if (engine::Entity* canvas = loadingManager.LoadingCanvas.get()) {
    canvas->setActive(true);
    if (auto* fader = canvas->get<LoadingFader>()) fader->play(LoadingFader::kFadeIn);
  }
  setActive(loadingManager.LoadingBar, false);
  stopRoutine(enterScene_);
  restartRoutine(enterLoading_, EnterLoading(i));
  co_await engine::nextFrame();
}

engine::Routine LoadingController::EnterLoading(int i) {
  co_await engine::waitUnscaled(kDelayBeforeLoading);
  setActive(loadingManager.LoadingBar, true);
  loadlevel = scene().system<engine::SceneLoader>().loadAsync(i);
  if (!loadlevel) {
    // No such scene (the loader has said so): the player stays where he was, able to act.
    holdGameTime(false);
    sequenceRunning_ = false;
    setActive(loadingManager.LoadingCanvas, false);
    loadRefused();
    co_return;
  }
  loadlevel->allowSceneActivation = false;
  bool entering = false;
  while (!loadlevel->isDone()) {
    if (!entering && loadlevel->progress() >= kReadyProgress) {
      entering = true;
      restartRoutine(enterScene_, EnterScene());
    }
    co_await engine::nextFrame();
  }
}

engine::Routine LoadingController::EnterScene() {
  // Counted a frame at a time so the bar can show the hold.
  while (heldFor_ + 1e-4f < Loadingtime) {
    co_await engine::nextFrame();
    heldFor_ += scene().clock().unscaledDt();
  }
  if (engine::Entity* canvas = loadingManager.LoadingCanvas.get())
    if (auto* fader = canvas->get<LoadingFader>()) fader->play(LoadingFader::kFadeOut);
  // The next scene starts its own time; this one's hold must not follow it there.
  holdGameTime(false);
  if (loadlevel) loadlevel->allowSceneActivation = true;
}

float LoadingController::loadingFraction() const {
  if (!sequenceRunning_ || !loadlevel) return 0;
  float built = std::min(1.0f, loadlevel->progress() / kReadyProgress);
  if (built < 1) return 0.5f * built;
  float held = Loadingtime > 0 ? std::min(1.0f, heldFor_ / Loadingtime) : 1;
  return 0.5f + 0.5f * held;
}

void LoadingController::holdGameTime(bool on) { scene().clock().setHeld(engine::Clock::Hold::Loading, on); }

void LoadingController::onDisable() {
  if (sequenceRunning_) holdGameTime(false);
  sequenceRunning_ = false;
}

}  // namespace game
