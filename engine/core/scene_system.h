#pragma once

namespace engine {

class Scene;

/// A scene-wide service (physics world, UI, audio, scene loading). The scene owns one of each type, made on
/// first use, and calls these at fixed points of the frame; systems outlive every entity of the scene.
class SceneSystem {
 public:
  virtual ~SceneSystem() = default;
  /// Lower runs first within each frame phase.
  virtual int order() const { return 0; }
  /// Frame phase 1, after the input of the frame is in place (UI pointer dispatch).
  virtual void onInput(Scene& scene) { (void)scene; }
  /// Once per physics step, after the behaviours' step hooks: step the world, dispatch its events.
  virtual void onStepWorld(Scene& scene, float stepLength) { (void)scene, (void)stepLength; }
  /// After the behaviours' frame hooks (particles, animation, mixing).
  virtual void onLateFrame(Scene& scene, float dt) { (void)scene, (void)dt; }
  /// Last thing in a frame, after end-of-frame destruction (scene-load activation).
  virtual void onEndFrame(Scene& scene) { (void)scene; }
  /// A newly loaded scene has just become the running one.
  virtual void onSceneActivated(Scene& scene) { (void)scene; }
};

}  // namespace engine
