#pragma once

#include <functional>
#include <memory>
#include <string>

#include "engine/core/scene_system.h"
#include "engine/runtime/scene_registry.h"

namespace engine {

class Scene;

/// A load in progress, shared between the loader and whoever asked for it.
class SceneLoad {
 public:
  int sceneIndex() const { return index_; }
  /// 0 to 0.9 while building; holds at 0.9 until activation is allowed; 1 once the scene is running.
  float progress() const { return progress_; }
  bool isDone() const { return done_; }
  /// When false, the load builds everything but waits at 0.9 before replacing the running scene.
  bool allowSceneActivation = true;

 private:
  friend class SceneLoader;
  int index_ = 0;
  float progress_ = 0;
  bool done_ = false;
  size_t nextStep_ = 0;
  SceneBuildPlan plan_;
};

/// Builds scenes from the registry into the one Scene object, a step per frame, then swaps them in.
class SceneLoader : public SceneSystem {
 public:
  explicit SceneLoader(Scene& scene) : scene_(scene) {}
  int order() const override { return 100; }

  void setRegistry(const SceneRegistry* registry) { registry_ = registry; }
  /// Called when an asynchronous load begins (the game starts saving its preferences here, so that the
  /// save before activation has little or nothing left to write).
  std::function<void()> whenLoadBegins;
  /// Called just before a loaded scene replaces the running one (the game saves its preferences here).
  std::function<void()> beforeActivation;
  /// Starts an asynchronous load. An unknown index is refused with one message (null result) and the running
  /// scene stays. A load asked for while another is pending replaces it.
  std::shared_ptr<SceneLoad> loadAsync(int index);
  /// Builds and activates at once (start-up, tests). False for an unknown index.
  bool loadNow(int index);
  /// Index of the running scene, -1 before the first load.
  int currentIndex() const { return current_; }
  const std::string& currentName() const { return currentName_; }
  bool isLoading() const { return pending_ != nullptr; }

  void onEndFrame(Scene& scene) override;

 private:
  bool startPlan(int index, SceneLoad& load);
  void activate(SceneLoad& load);

  Scene& scene_;
  const SceneRegistry* registry_ = nullptr;
  std::shared_ptr<SceneLoad> pending_;
  int current_ = -1;
  std::string currentName_;
};

}  // namespace engine
