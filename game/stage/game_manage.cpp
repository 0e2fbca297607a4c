#include "game/stage/game_manage.h"
#include "game/names.h"

#include <algorithm>
#include <climits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/render/animator.h"
#include "engine/runtime/house_ads.h"
#include "engine/runtime/scene_loader.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/enemies/enemy.h"
#include "game/enemies/zombie_census.h"
#include "game/hazards/blast.h"
#include "game/input/mouse_aim.h"
#include "game/level/room_spawner.h"
#include "game/level/room_templates.h"
#include "game/menu/volume.h"
#include "game/player/player_movement.h"
#include "game/services/preference_access.h"
#include "game/stage/stage_numbers.h"
#include "game/stage/stage_statics.h"
#include "game/stage/time_manager.h"

namespace game {

namespace {
constexpr int kMainMenuScene = 0;

bool mapStillGrowing(const engine::Scene& scene) {
  for (const RoomSpawner* exit : scene.findAll<RoomSpawner>())
    if (exit->waitingToSpawn()) return true;
  return false;
}
}  // namespace

StageStatics& GameManage::statics() const { return scene().system<StageStatics>(); }

void GameManage::onCreate() {
  StageStatics& shared = statics();
  scene().system<engine::Adverts>().service().initialize(shared.PlayStoreID, false);
  // A stage started on its own (the command line, a test) still hears the player's volumes.
  if (MusicPlayer) applyKeptVolumes(scene(), *MusicPlayer);
  if (SfxPlayer && SfxPlayer != MusicPlayer) applyKeptVolumes(scene(), *SfxPlayer);
  // The desktop mouse aims through the same stick the thumb does.
  scene().system<MouseAim>();

  shared.instance = *this;
  shared.Camera = scene().findWithTag(names::kMainCameraTag);
  engine::Entity* camera = shared.Camera.get();
  shared.CamShake = camera ? camera->get<engine::Animator>() : nullptr;

  if (gameMode == GameMode::DefusalMode) {
    int32_t stage = kStoredStage.read(scene());
    std::string label = stageLabel(stage);
    if (engine::Text* t = Stage.get()) t->text = label;
    if (engine::Text* t = Stage1.get()) t->text = label;
    if (auto* rooms = scene().findFirst<RoomTemplates>()) rooms->NoofRooms = roomBudget(stage);
  }

  TotalEnmies = 1;  // shown until the count; nothing clears against it
  shared.diedenemies = 0;
  shared.stageCoins = 0;
  // The counters live as long as the program's scene: each stage starts its own.
  scene().system<ZombieCensus>().killed = 0;
  scene().system<BlastTally>().explosions = 0;

  setActive(StageClearCanvas, false);
  setActive(LoadingCanvas, false);
  setActive(PauseMenu, false);
  setActive(SettingsMenu, false);

  PlayerMovement* found = scene().findFirst<PlayerMovement>();
  player = found;
  shared.Player = found ? found->self() : engine::EntityRef{};

  if (Abiltycanvas) {
    shared.abiltycanvas = Abiltycanvas;
    engine::Ref<PlayerMovement> chooser = player;
    if (engine::Button* b = BreacherClass.get())
      b->onClick.addListener([chooser] {
        if (PlayerMovement* p = chooser.get()) p->Breacherclass();
      });
    if (engine::Button* b = ReaconClass.get())
      b->onClick.addListener([chooser] {
        if (PlayerMovement* p = chooser.get()) p->Reconclass();
      });
  }

  shared.blackMarket = scene().findFirst<BlackMarketManager>();
  startRoutine(CountObjects());
}

engine::Routine GameManage::CountObjects() {
  co_await engine::wait(1);
  // A large map is still growing one second in, and its guards come with their rooms.
  while (mapStillGrowing(scene())) co_await engine::nextFrame();
  // Soldiers that appear later are not in the total; those that fell before the count are.
  int32_t standing = 0;
  for (const Enemy* soldier : scene().findAll<Enemy>()) standing += soldier->Health > 0;
  TotalEnmies = statics().diedenemies + standing;
  counted_ = true;
  // Every soldier fell before he could be counted: the count itself completes the stage.
  if (standing == 0 && TotalEnmies > 0) advanceStage();
}

void GameManage::onFrame(float) {
  // On the way out nothing pauses: a pause then would freeze the next scene behind no menu.
  if (isLoadingScreenUp()) return;
  if (scene().input().pressed(engine::Action::Pause)) {
    engine::Entity* settings = SettingsMenu.get();
    if (settings && settings->activeInHierarchy()) {
      // Escape steps back from the settings to the pause menu under them.
      PlayButtonsound();
      setActive(SettingsMenu, false);
    } else if (pauseMenuOpen_) {
      ClosePauseMenu();
    } else if (!fightIsOver()) {
      OpenPauseMenu();
    }
  }
  if (gameMode != GameMode::DefusalMode) return;
  if (engine::Text* t = Enemys.get())
    t->text = std::to_string(statics().diedenemies) + "/" + std::to_string(TotalEnmies);
  Stagehasbeencleared();
}

bool GameManage::fightIsOver() const {
  // The end screens offer their own ways on; a pause menu opened under one would only stop its time.
  const engine::Entity* clear = StageClearCanvas.get();
  if (clear && clear->activeInHierarchy()) return true;
  // A stage built without a soldier has no fall to wait for.
  if (player.id().generation == 0) return false;
  const PlayerMovement* soldier = player.get();
  return !soldier || soldier->died;
}

void GameManage::Stagehasbeencleared() {
  engine::Entity* screen = StageClearCanvas.get();
  if (!counted_ || TotalEnmies != statics().diedenemies || !screen || screen->activeInHierarchy()) return;
  // One opening at a time: the check repeats every frame of the second it takes.
  if (!isRunning(stageClearOpening_)) stageClearOpening_ = startRoutine(OpenStageClear());
}

engine::Routine GameManage::OpenStageClear() {
  co_await engine::wait(1);
  setActive(StageClearCanvas, true);
}

void GameManage::Stagehasbeencleared1() {
  // Before the count the total is only provisional; a death then is part of the count instead. An
  // equality: once more soldiers have died than were counted, the stage never advances again.
  if (!counted_ || TotalEnmies != statics().diedenemies) return;
  advanceStage();
  // The last guard's fall plays out slowly: a tenth of a second of play over two seconds.
  if (gameMode == GameMode::DefusalMode)
    if (TimeManager* time = scene().findFirst<TimeManager>()) time->StopTime(kLastGuardSlowMotion);
}

void GameManage::advanceStage() { kStoredStage.write(scene(), nextStoredStage(kStoredStage.read(scene()))); }

void GameManage::OpenPauseMenu() {
  PlayButtonsound();
  setActive(PauseMenu, true);
  scene().clock().setTimeScale(0);
  pauseMenuOpen_ = true;
}

void GameManage::ClosePauseMenu() {
  PlayButtonsound();
  setActive(PauseMenu, false);
  setActive(SettingsMenu, false);
  scene().clock().setTimeScale(1);
  pauseMenuOpen_ = false;
}

void GameManage::OpenSettings() {
  PlayButtonsound();
  setActive(SettingsMenu, true);
}

void GameManage::BacKtoMainMenu() {
  showInterstitialUnlessSwitchedOff();
  // Also from the pause menu or in slow motion: the next scene must not start frozen or slowed.
  restoreNormalTime(scene().clock());
  PlayButtonsound();
  LoadScene(kMainMenuScene);
}

void GameManage::LoadLevel(int i) {
  showInterstitialUnlessSwitchedOff();
  PlayButtonsound();
  restoreNormalTime(scene().clock());
  LoadScene(i);
}

void GameManage::SetMusicVolume(float Volume) { setMusicVolume(scene(), MusicPlayer, Volume); }

void GameManage::SetSfxVolume(float Volume) { setSfxVolume(scene(), SfxPlayer, Volume); }

void GameManage::GetReward() {
  engine::AdService& ads = scene().system<engine::Adverts>().service();
  if (!ads.isReady(statics().rewardedAd)) return;
  restoreNormalTime(scene().clock());
  ShowrewardedAd();
  PlayButtonsound();
  // The stage's coins were stored as they were picked up; the reward pays them twice more. Read from the
  // stage's count, which outlives the soldier's entity on the death screen.
  kStoredCoins.add(scene(), static_cast<int32_t>(std::min<int64_t>(2LL * statics().stageCoins, INT32_MAX)));
  LoadScene(kMainMenuScene);
}

void GameManage::PlayButtonsound() {
  if (auto* source = entity().get<engine::AudioSource>()) source->playOneShot(ButtonSound);
}

void GameManage::showInterstitialUnlessSwitchedOff() {
  if (kStoredAdsOff.read(scene()) != 0) return;
  if (scene().system<engine::Adverts>().service().isReady(statics().interstetialAd)) ShowinterstetialAd();
}

void GameManage::ShowinterstetialAd() {
  scene().system<engine::Adverts>().service().show(statics().interstetialAd);
}

void GameManage::ShowrewardedAd() { scene().system<engine::Adverts>().service().show(statics().rewardedAd); }

}  // namespace game
