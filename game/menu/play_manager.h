#pragma once

#include <cstdint>
#include <string>

#include "engine/audio/audio_clip.h"
#include "engine/core/handle.h"
#include "game/menu/loading.h"

namespace engine {
class AudioMixer;
class Text;
}  // namespace engine

namespace game {

/// The controller of the main menu (scene 0). It shows the maker's tag on the first menu of a run, the intro
/// until the first tap, then the main screen with the coin balance and the stage to play, from which the
/// store, the settings, the game-mode chooser, the studio's web page and quitting are reached. Choosing a
/// mode leaves through the loading screen. The entity carries the AudioSource that plays the click.
class PlayManager : public LoadingController {
 public:
  // ---- Authored
  engine::EntityRef store;
  engine::Ref<engine::Text> totalcoins;
  /// The balance shown in the store's title bar; optional.
  engine::Ref<engine::Text> storeCoins;
  engine::EntityRef PlayCanvas;
  engine::EntityRef GamemodeCanvas;
  /// Its text on creation is the prefix the stage number is appended to.
  engine::Ref<engine::Text> Stage;
  engine::ClipPtr ButtonSound;
  engine::EntityRef SettingsMenu;
  /// The mixers the volume sliders set; normally the scene's AudioMixer, which outlives every entity.
  engine::AudioMixer* MusicPlayer = nullptr;
  engine::AudioMixer* SfxPlayer = nullptr;
  engine::EntityRef IntroCanvas;
  engine::EntityRef CompanyTag;
  /// The store's first-run welcome, shown by the store's controller over the intro; optional, only read.
  engine::EntityRef WelcomePanel;

  // ---- Hooks
  void onCreate() override;
  /// The coin balance as stored.
  void onEnable() override;
  /// Keeps the balance shown up to date (the store spends from it) and lets Escape close what is open.
  void onFrame(float dt) override;

  // ---- Button operations (each plays the click first, unless said otherwise)
  /// The intro's tap: starts the menu music and shows the main screen.
  void OpenStartCanvas();
  void OpenStore();
  void ExitStore();
  void OpenSettings();
  void CloseSettings();
  void OpenGameMode();
  /// Only while the chooser shows; otherwise nothing, not even the click.
  void CloseGameMode();
  /// Opens the page in the system browser.
  void OpenUrl(std::string Url);
  void Exit();
  /// Leaves for scene `i` through the loading screen (no advert from the menu).
  void LoadLevel(int i);
  /// The next defusal stage. No click.
  void StageClear();
  /// Back to the first defusal stage. No click.
  void StageReset();
  /// Slider values in [0, 1]; kept across runs.
  void SetMusicVolume(float Volume);
  void SetSfxVolume(float Volume);
  void PlayButtonsound();
  /// Whether the intro still waits for the first tap.
  bool introShown() const;

  /// Nonzero once a main menu has been created in this run of the program. It lives in the program's
  /// MenuStatics, so a test's fresh program starts at 0.
  int32_t gameOpened() const;

  /// What the main-menu scene shows now, for the run report: "tag", "welcome", "intro", "main", "store",
  /// "settings", "modes" or "loading".
  std::string screenShown() const;

 protected:
  void hideScreensForLoading() override;
  void loadRefused() override;
};

}  // namespace game
