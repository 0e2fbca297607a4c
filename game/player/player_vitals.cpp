// The soldier's health, coins, hits and death.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/render/animator.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/names.h"
#include "game/player/damage_reduction.h"
#include "game/player/player_movement.h"
#include "game/player/player_vitals.h"
#include "game/services/preference_access.h"
#include "game/stage/stage_statics.h"

namespace game {

namespace {
constexpr float kFlashTime = 1;
// Long enough to watch the soldier fall before the end screen covers the stage.
constexpr float kEndScreenDelay = 2;

int32_t saturatedSum(int32_t a, int32_t b) {
  return static_cast<int32_t>(std::clamp<int64_t>(
      static_cast<int64_t>(a) + b, std::numeric_limits<int32_t>::min(), std::numeric_limits<int32_t>::max()));
}

void setText(const engine::Ref<engine::Text>& ref, std::string text) {
  if (engine::Text* t = ref.get()) t->text = std::move(text);
}
}  // namespace

void PlayerVitals::wire() { playeraudio = soldier_.entity().get<engine::AudioSource>(); }

void PlayerVitals::takeDamage(int damage) {
  PlayerMovement& s = soldier_;
  // The flash answers every hit, even one that lands while the soldier is already falling.
  s.restartRoutine(damageFlash_, damageEffect());
  // Falling is final: a soldier healed while he falls must not die a second time.
  if (s.died || s.Health <= 0) return;

  engine::Animator* shake = s.scene().system<StageStatics>().CamShake.get();
  if (shake) shake->play(names::kHitShake);
  if (engine::AudioSource* audio = playeraudio.get(); audio && s.HitSound && !audio->isPlaying())
    audio->playOneShot(s.HitSound);

  int32_t cost = reducedDamage(damage, s.disdamage);
  if (cost >= s.Health) {
    s.Health = 0;
    s.died = true;
    s.Die();
    if (shake) shake->setBool(names::kFireFlag, false);
  } else {
    s.Health -= cost;
  }
}

engine::Routine PlayerVitals::damageEffect() {
  setActive(soldier_.DamageEffect, true);
  co_await engine::wait(kFlashTime);
  setActive(soldier_.DamageEffect, false);
}

void PlayerVitals::addAmount(int extracoins, int bonusHealth) {
  PlayerMovement& s = soldier_;
  // A falling soldier collects nothing; the pickup stays for nobody.
  if (s.died) return;
  s.coins = saturatedSum(s.coins, extracoins);
  // Stored at once, so what was picked up stays earned even if the soldier dies before the stage ends.
  kStoredCoins.add(s.scene(), extracoins);
  s.scene().system<StageStatics>().stageCoins = s.coins;
  engine::AudioSource* audio = playeraudio.get();
  if (extracoins > 0 && audio && !s.Cointakesounds.empty()) {
    int pick = s.scene().random().range(0, static_cast<int>(s.Cointakesounds.size()));
    audio->playOneShot(s.Cointakesounds[static_cast<size_t>(pick)]);
  }
  if (bonusHealth > 0 && audio && s.PlayerHealSound) audio->playOneShot(s.PlayerHealSound);
  s.Health += bonusHealth;
}

void PlayerVitals::die() {
  PlayerMovement& s = soldier_;
  // The end screen's reward is paid on this stage's coins after this entity is gone.
  s.scene().system<StageStatics>().stageCoins = s.coins;
  setActive(s.playCanvas, false);
  // The market's screen lies beside the play screen: open, it would stay up round the end screen.
  if (BlackMarketManager* market = s.scene().system<StageStatics>().blackMarket.get()) market->closeQuietly();
  s.startRoutine(endScreenPop());
  if (!s.DiePrefab.empty()) s.scene().spawn(s.DiePrefab, s.transform().position(), s.transform().rotation());
}

engine::Routine PlayerVitals::endScreenPop() {
  PlayerMovement& s = soldier_;
  setActive(s.body, false);
  setActive(s.playCanvas, false);
  co_await engine::wait(kEndScreenDelay);
  setActive(s.endScreen, true);
  // The flash's timer goes with this entity: a flash still up now would stay on round the end screen.
  s.stopRoutine(damageFlash_);
  setActive(s.DamageEffect, false);
  s.scene().destroy(s.self());
}

void PlayerVitals::refresh() {
  PlayerMovement& s = soldier_;
  // A soldier that was never set up has no maximum to measure against.
  if (engine::UiImage* bar = s.HealthBar.get())
    bar->setFillAmount(s.maxhealth > 0 ? static_cast<float>(s.Health) / static_cast<float>(s.maxhealth) : 0);
  std::string text = "Coins :" + std::to_string(s.coins);
  setText(s.CoinsAmount, text);
  setText(s.CoinsAmount1, text);
  setText(s.CoinsAmount2, text);
}

void PlayerVitals::refreshBmCoins() {
  setText(soldier_.Bmcoinstext, "BM Coins :" + std::to_string(soldier_.BmCoins));
}

}  // namespace game
