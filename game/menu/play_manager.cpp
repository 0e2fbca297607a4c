/*
 * Runs the main menu by switching its screens on and off. onCreate sets the starting screens, the
 * button operations swap them, and onFrame refreshes the coin labels and turns Cancel into the
 * matching close operation. LoadLevel hands over to the base class, whose sequence calls back into
 * hideScreensForLoading and, when the scene does not exist, loadRefused. What must outlast this
 * scene is kept in MenuStatics or in stored preferences.
 */
#include "game/menu/play_manager.h"

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/runtime/platform_requests.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_group.h"
#include "game/menu/menu_statics.h"
#include "game/menu/volume.h"
#include "game/names.h"
#include "game/services/preference_access.h"
#include "game/stage/stage_numbers.h"

namespace game {

namespace {
// False both for a reference whose entity is gone and for an entity hidden through an inactive
// parent.
bool shown(const engine::EntityRef& ref) {
  const engine::Entity* e = ref.get();
  return e && e->activeInHierarchy();
}
}  // namespace

int32_t PlayManager::gameOpened() const { return scene().system<MenuStatics>().gameopened; }

void PlayManager::onCreate() {
  MenuStatics& statics = scene().system<MenuStatics>();
  if (statics.gameopened != 0) {
    setActive(CompanyTag, false);
  } else {
    setActive(CompanyTag, true);
    statics.gameopened = 1;
  }
  // The music that ran on through the stages ends here; the menu has its own.
  if (engine::EntityRef music = scene().findWithTag(names::kAudioTag, true)) scene().destroy(music);
  setActive(PlayCanvas, false);
  setActive(IntroCanvas, true);
  // The stored stage counts from 0, so a stored 0 is shown as 1. Widening to 64 bits before adding
  // keeps the largest 32-bit value from overflowing. The number is appended, so running this twice
  // on one label would leave two numbers.
  if (engine::Text* label = Stage.get())
    label->text += std::to_string(static_cast<int64_t>(kStoredStage.read(scene())) + 1);
  setActive(loadingManager.LoadingCanvas, false);
  setActive(GamemodeCanvas, false);
  setActive(store, false);
  if (MusicPlayer) applyKeptVolumes(scene(), *MusicPlayer);
  // Both references may name the same mixer; the kept volumes are then applied once.
  if (SfxPlayer && SfxPlayer != MusicPlayer) applyKeptVolumes(scene(), *SfxPlayer);
}

void PlayManager::onEnable() {
  if (engine::Text* coins = totalcoins.get()) coins->text = std::to_string(kStoredCoins.read(scene()));
}

void PlayManager::onFrame(float) {
  // The store spends coins while the main screen waits behind it.
  std::string balance = std::to_string(kStoredCoins.read(scene()));
  // Inside this loop the variable hides the function shown(). The text is written only when it
  // differs, so an unchanged balance leaves the label untouched.
  for (const engine::Ref<engine::Text>& shown : {totalcoins, storeCoins})
    if (engine::Text* coins = shown.get(); coins && coins->text != balance) coins->text = balance;
  // Cancel is ignored while loading: ExitStore, for one, would switch PlayCanvas back on behind
  // the loading screen.
  if (!scene().input().pressed(engine::Action::Cancel) || isLoadingScreenUp()) return;
  // Escape closes what is on top, one layer at a time.
  if (shown(SettingsMenu)) {
    CloseSettings();
  } else if (shown(GamemodeCanvas)) {
    CloseGameMode();
  } else if (shown(store)) {
    ExitStore();
  }
}

void PlayManager::OpenStartCanvas() {
  PlayButtonsound();
  if (engine::EntityRef camera = scene().findWithTag(names::kMainCameraTag))
    if (auto* music = camera->get<engine::AudioSource>()) music->play();
  setActive(PlayCanvas, true);
  setActive(IntroCanvas, false);
  // The maker's tag belongs to the intro: it goes with the first tap.
  setActive(CompanyTag, false);
}

bool PlayManager::introShown() const { return shown(IntroCanvas); }

void PlayManager::OpenStore() {
  PlayButtonsound();
  setActive(store, true);
  setActive(PlayCanvas, false);
}

void PlayManager::ExitStore() {
  PlayButtonsound();
  setActive(store, false);
  setActive(PlayCanvas, true);
}

// Unlike OpenStore, this leaves PlayCanvas active underneath, as OpenGameMode does, so closing has
// nothing to bring back.
void PlayManager::OpenSettings() {
  PlayButtonsound();
  setActive(SettingsMenu, true);
}

void PlayManager::CloseSettings() {
  PlayButtonsound();
  setActive(SettingsMenu, false);
}

void PlayManager::OpenGameMode() {
  PlayButtonsound();
  setActive(GamemodeCanvas, true);
}

void PlayManager::CloseGameMode() {
  if (!shown(GamemodeCanvas)) return;
  PlayButtonsound();
  setActive(GamemodeCanvas, false);
}

void PlayManager::OpenUrl(std::string Url) {
  PlayButtonsound();
  scene().system<engine::PlatformRequests>().openUrl(std::move(Url));
}

void PlayManager::Exit() {
  PlayButtonsound();
  scene().system<engine::PlatformRequests>().requestQuit();
}

void PlayManager::LoadLevel(int i) {
  PlayButtonsound();
  LoadScene(i);
}

void PlayManager::StageClear() { kStoredStage.write(scene(), nextStoredStage(kStoredStage.read(scene()))); }

void PlayManager::StageReset() {
  // An absent stage reads as the first.
  kStoredStage.erase(scene());
}

void PlayManager::SetMusicVolume(float Volume) { setMusicVolume(scene(), MusicPlayer, Volume); }

void PlayManager::SetSfxVolume(float Volume) { setSfxVolume(scene(), SfxPlayer, Volume); }

void PlayManager::PlayButtonsound() {
  if (auto* source = entity().get<engine::AudioSource>()) source->playOneShot(ButtonSound);
}

void PlayManager::hideScreensForLoading() {
  setActive(PlayCanvas, false);
  setActive(GamemodeCanvas, false);
  setActive(SettingsMenu, false);
}

// Undoes only part of hideScreensForLoading: the player returns to the main screen, with the
// chooser and the settings still closed.
void PlayManager::loadRefused() { setActive(PlayCanvas, true); }

// The order of the tests is the order of covering, topmost first. PlayCanvas stays active under
// the settings and the chooser, so it has to come last; tested earlier, it would report "main"
// while either is open.
std::string PlayManager::screenShown() const {
  if (isLoadingScreenUp()) return "loading";
  // A tag on its way out (fading, letting taps through) no longer covers the intro.
  const engine::Entity* tag = CompanyTag.get();
  // MakersTag clears blocksRaycasts when its fade starts, which is the signal read here. A tag
  // without a UiGroup counts as covering the intro for as long as it is active.
  const auto* tagGroup = tag ? tag->get<engine::UiGroup>() : nullptr;
  if (shown(CompanyTag) && (!tagGroup || tagGroup->blocksRaycasts)) return "tag";
  if (shown(WelcomePanel)) return "welcome";
  if (shown(IntroCanvas)) return "intro";
  if (shown(SettingsMenu)) return "settings";
  if (shown(GamemodeCanvas)) return "modes";
  if (shown(store)) return "store";
  if (shown(PlayCanvas)) return "main";
  return "none";
}

}  // namespace game
