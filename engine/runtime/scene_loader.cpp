/*
 * Turns a registry entry into a list of build steps, runs them between beginStaging and
 * endStaging, then swaps the result in. A blocking load runs its whole plan in one call; an
 * asynchronous one waits in pending_ and moves on by one step at each end of frame. Both finish
 * through activate, after staging has been closed.
 */
#include "engine/runtime/scene_loader.h"

#include <string>

#include "engine/core/log.h"
#include "engine/core/scene.h"

namespace engine {

bool SceneLoader::startPlan(int index, SceneLoad& load) {
  const SceneRegistry::Entry* entry = registry_ ? registry_->find(index) : nullptr;
  if (!entry) {
    logError("there is no scene " + std::to_string(index) + "; staying in the current scene");
    return false;
  }
  load.index_ = index;
  entry->plan(load.plan_);
  return true;
}

std::shared_ptr<SceneLoad> SceneLoader::loadAsync(int index) {
  auto load = std::make_shared<SceneLoad>();
  if (!startPlan(index, *load)) return nullptr;
  // The new plan is found first, so an unknown index leaves the pending load untouched. What the
  // old load staged must go, or it would mix with the new scene.
  if (pending_) scene_.discardStaged();
  pending_ = load;
  if (whenLoadBegins) whenLoadBegins();
  return load;
}

bool SceneLoader::loadNow(int index) {
  SceneLoad load;
  if (!startPlan(index, load)) return false;
  if (pending_) {
    scene_.discardStaged();
    pending_.reset();
  }
  scene_.beginStaging();
  for (const auto& step : load.plan_.steps()) step(scene_);
  scene_.endStaging();
  activate(load);
  return true;
}

void SceneLoader::activate(SceneLoad& load) {
  if (beforeActivation) beforeActivation();
  scene_.activateStaged();
  current_ = load.index_;
  const SceneRegistry::Entry* entry = registry_ ? registry_->find(load.index_) : nullptr;
  currentName_ = entry ? entry->name : std::string();
  load.progress_ = 1;
  load.done_ = true;
}

void SceneLoader::onEndFrame(Scene& scene) {
  if (!pending_) return;
  SceneLoad& load = *pending_;
  const auto& steps = load.plan_.steps();
  if (load.nextStep_ < steps.size()) {
    scene.beginStaging();
    steps[load.nextStep_++](scene);
    scene.endStaging();
  }
  float built = steps.empty() ? 1.0f : static_cast<float>(load.nextStep_) / static_cast<float>(steps.size());
  // With 4 steps, 2 of them run gives 0.45. An empty plan counts as fully built.
  load.progress_ = 0.9f * built;
  if (load.nextStep_ < steps.size() || !load.allowSceneActivation) return;
  // pending_ is cleared first, so isLoading() is already false inside beforeActivation; keep holds
  // the load alive if its requester has dropped it.
  std::shared_ptr<SceneLoad> keep = pending_;
  pending_.reset();
  activate(*keep);
}

}  // namespace engine
