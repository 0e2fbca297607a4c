#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class SceneLoad;
class Text;
}  // namespace engine

namespace game {

/// The loading screen a controller shows while another scene loads.
struct Loading {
  /// The screen itself; its LoadingFader has the states "fade in" and "fade out".
  engine::EntityRef LoadingCanvas;
  /// Shown once the load has started.
  engine::EntityRef LoadingBar;
  /// The line of advice on the screen. Each load writes in it the tip for the scene it loads, so the
  /// zombie stage never loads under advice about guards.
  engine::Ref<engine::Text> Tip;
  struct SceneTip {
    int scene = 0;
    std::string text;
  };
  /// The tips by scene index; a scene without one leaves the line empty.
  std::vector<SceneTip> tips;

  /// The tip for scene `i`, or empty.
  const std::string& tipFor(int i) const;
};

/// Fades the loading screen in and out on real time: the game's time stands still behind the screen, so a
/// fade counted in game time would never move.
class LoadingFader : public engine::Behaviour {
 public:
  static constexpr std::string_view kFadeIn = "fade in";
  static constexpr std::string_view kFadeOut = "fade out";
  /// Real seconds of either fade.
  float fadeSeconds = 0.35f;

  /// Plays "fade in" or "fade out"; any other name is ignored.
  void play(std::string_view state);
  std::string_view currentState() const { return state_; }
  /// 0 transparent to 1 opaque, what the screen's UiGroup shows.
  float opacity() const { return opacity_; }

  void onFrame(float dt) override;

 private:
  void apply();
  std::string_view state_;
  float opacity_ = 0;
};

/// A controller that leaves its scene through the loading screen: the main menu and every stage. The
/// screen fades in, a second later the bar shows and the next scene starts to build with its activation
/// held back; once it is built the screen stays Loadingtime seconds more, fades out and the scene
/// replaces this one. The game's time is held from the first frame of the screen to the swap: nothing
/// hits a player who can only see the loading screen, and the waits count real seconds for that reason.
class LoadingController : public engine::Behaviour {
 public:
  /// The loading screen the sequence drives.
  Loading loadingManager;
  /// Least time the loading screen stays up once the next scene is ready.
  float Loadingtime = 5;

  /// Starts the loading sequence to scene `i`. A second call while one runs replaces it.
  void LoadScene(int i);

  /// The load in progress, or null.
  const std::shared_ptr<engine::SceneLoad>& currentLoad() const { return loadlevel; }
  /// True from the button to the swap.
  bool isLoadingScreenUp() const { return sequenceRunning_; }
  /// How far the whole wait has come, 0 to 1, for the bar: the build fills its first half, the hold the
  /// rest.
  float loadingFraction() const;

  /// However it ends (the scene goes, the controller is destroyed), the game's time runs again.
  void onDisable() override;

 protected:
  /// The main menu hides its own screens here; a stage has nothing to hide.
  virtual void hideScreensForLoading() {}
  /// The scene asked for does not exist: the loading screen is gone again; the menu shows its main screen.
  virtual void loadRefused() {}

 private:
  engine::Routine LoadSceneSequence(int i);
  engine::Routine EnterLoading(int i);
  engine::Routine EnterScene();
  void holdGameTime(bool on);

  std::shared_ptr<engine::SceneLoad> loadlevel;
  engine::RoutineId loadScene_;
  engine::RoutineId enterLoading_;
  engine::RoutineId enterScene_;
  bool sequenceRunning_ = false;
  float heldFor_ = 0;
};

}  // namespace game
