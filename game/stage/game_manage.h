#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/menu/loading.h"
#include "game/stage/game_mode.h"

namespace engine {
class AudioMixer;
class Button;
class SceneLoad;
class Text;
}  // namespace engine

namespace game {

class PlayerMovement;
class StageStatics;

/// The controller of a stage scene, one per stage. On creation it publishes the stage's shared references
/// (StageStatics), sizes a defusal stage's rooms from the stored stage number and, one second in, counts
/// the enemy soldiers that must die to clear the stage. It serves the pause menu and the buttons that leave
/// the stage, through the loading screen it shares with the main menu. The entity also carries the
/// AudioSource that plays the click of every button served here.
class GameManage : public LoadingController {
 public:
  /// The slow-motion length asked for when the last counted soldier of a defusal stage falls.
  static constexpr float kLastGuardSlowMotion = 1;

  // ---- Authored
  GameMode gameMode = GameMode::ZombieMode;
  /// Kill counter of a defusal stage ("4/12").
  engine::Ref<engine::Text> Enemys;
  /// Optional.
  engine::EntityRef PauseMenu;
  /// The mixers the volume sliders set; normally the scene's AudioMixer, which outlives every entity.
  engine::AudioMixer* MusicPlayer = nullptr;
  engine::AudioMixer* SfxPlayer = nullptr;
  /// Hidden on creation.
  engine::EntityRef LoadingCanvas;
  /// Optional settings panel over the pause menu; hidden on creation and with the pause menu.
  engine::EntityRef SettingsMenu;
  /// Optional; without it a defusal stage still advances the stored stage number but shows no screen.
  engine::EntityRef StageClearCanvas;
  /// Optional class-choice canvas holding the two class buttons.
  engine::EntityRef Abiltycanvas;
  engine::Ref<engine::Button> BreacherClass;
  engine::Ref<engine::Button> ReaconClass;
  /// Stage labels ("Stage :1"); Stage1 is optional.
  engine::Ref<engine::Text> Stage;
  engine::Ref<engine::Text> Stage1;
  engine::ClipPtr ButtonSound;

  // ---- Hooks
  void onCreate() override;
  /// Keyboard and pad pause (while the fight goes on), then in a defusal stage the kill counter and the
  /// stage-clear check.
  void onFrame(float dt) override;

  // ---- Operations
  /// Opens the stage-clear screen one second after the counted soldiers have all died.
  void Stagehasbeencleared();
  /// Called by an enemy soldier's death right after it counted itself in diedenemies: advances the stored
  /// stage number when that death completes the count, and in a defusal stage slows time for a moment.
  void Stagehasbeencleared1();
  /// Pause button: shows the pause menu and stops game time.
  void OpenPauseMenu();
  /// Resume button (also closes the settings over it).
  void ClosePauseMenu();
  /// The pause menu's settings button.
  void OpenSettings();
  /// Back to the main menu (scene 0), after an interstitial advert unless the preference "Ad" is set.
  void BacKtoMainMenu();
  /// Loads scene `i` (next stage, retry), after the same advert gate.
  void LoadLevel(int i);
  /// Plays ButtonSound once on the controller's audio source.
  void PlayButtonsound();
  /// The settings sliders of the pause menu, values in [0, 1]; kept across runs.
  void SetMusicVolume(float Volume);
  void SetSfxVolume(float Volume);
  /// The end screens' advert button: when the rewarded advert is ready, shows it, pays the stage's coins
  /// twice more and goes back to the main menu. Paid as soon as the advert shows.
  void GetReward();

  /// Enemy soldiers that must die to clear this stage: 1 until the count, one second in or once the map
  /// has grown, whichever is later.
  int32_t totalEnemies() const { return TotalEnmies; }
  /// The soldiers have been counted: only from then on can the stage clear.
  bool counted() const { return counted_; }

 private:
  engine::Routine CountObjects();
  engine::Routine OpenStageClear();
  void ShowinterstetialAd();
  void ShowrewardedAd();
  /// The advert gate and the load shared by both ways out of the stage.
  void showInterstitialUnlessSwitchedOff();
  /// Stores the next stage number.
  void advanceStage();
  StageStatics& statics() const;
  /// The soldier has fallen (or is gone) or the stage-clear screen is up: the pause key opens nothing.
  bool fightIsOver() const;

  int32_t TotalEnmies = 0;
  engine::Ref<PlayerMovement> player;
  engine::RoutineId stageClearOpening_;
  bool pauseMenuOpen_ = false;
  bool counted_ = false;
};

}  // namespace game
