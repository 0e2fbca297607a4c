// The soldier's health, coins, hits and death.

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/audio/audio_source.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/render/animator.h"
#include "game/names.h"
#include "game/player/damage_reduction.h"
#include "game/player/player_movement.h"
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

void setActive(const engine::EntityRef& ref, bool active) {
  if (engine::Entity* e = ref.get()) e->setActive(active);
}
}  // namespace

void PlayerMovement::TakeDamage(int damage) {
  // The flash answers every hit, even one that lands while the soldier is already falling.
  restartRoutine(damageFlash_, DamageEffect1());
  // Falling is final: a soldier healed while he falls must not die a second time.
  if (died || Health <= 0) return;

  engine::Animator* shake = scene().system<StageStatics>().CamShake.get();
  if (shake) shake->play(names::kHitShake);
  if (engine::AudioSource* audio = playeraudio.get(); audio && HitSound && !audio->isPlaying())
    audio->playOneShot(HitSound);

  int32_t cost = reducedDamage(damage, disdamage);
  if (cost >= Health) {
    Health = 0;
    died = true;
    Die();
    if (shake) shake->setBool(names::kFireFlag, false);
  } else {
    Health -= cost;
  }
}

engine::Routine PlayerMovement::DamageEffect1() {
  setActive(DamageEffect, true);
  co_await engine::wait(kFlashTime);
  setActive(DamageEffect, false);
}

void PlayerMovement::Addamount(int extracoins, int bonusHealth) {
  // A falling soldier collects nothing; the pickup stays for nobody.
  if (died) return;
  coins = saturatedSum(coins, extracoins);
  // Stored at once, so what was picked up stays earned even if the soldier dies before the stage ends.
  kStoredCoins.add(scene(), extracoins);
  scene().system<StageStatics>().stageCoins = coins;
  engine::AudioSource* audio = playeraudio.get();
  if (extracoins > 0 && audio && !Cointakesounds.empty()) {
    int pick = scene().random().range(0, static_cast<int>(Cointakesounds.size()));
    audio->playOneShot(Cointakesounds[static_cast<size_t>(pick)]);
  }
  if (bonusHealth > 0 && audio && PlayerHealSound) audio->playOneShot(PlayerHealSound);
  Health += bonusHealth;
}

void PlayerMovement::Die() {
  // The end screen's reward is paid on this stage's coins after this entity is gone.
  scene().system<StageStatics>().stageCoins = coins;
  setActive(playCanvas, false);
  startRoutine(EndScreenPop());
  if (!DiePrefab.empty()) scene().spawn(DiePrefab, transform().position(), transform().rotation());
}

engine::Routine PlayerMovement::EndScreenPop() {
  setActive(body, false);
  setActive(playCanvas, false);
  co_await engine::wait(kEndScreenDelay);
  setActive(endScreen, true);
  scene().destroy(self());
}

}  // namespace game
