#pragma once

#include "engine/core/handle.h"
#include "engine/core/routine.h"

namespace engine {
class AudioSource;
}  // namespace engine

namespace game {

class PlayerMovement;

/// The soldier's vitals: hits and the damage flash, pickups of coins and health, the health bar and the coin
/// counters, and his death with the end screen after it. Its run-time state is its own; it keeps the
/// soldier's `Health`, `died` and `coins`, which others read.
class PlayerVitals {
 public:
  explicit PlayerVitals(PlayerMovement& soldier) : soldier_(soldier) {}

  /// When the soldier joins: the voice his hits and pickups use.
  void wire();
  void takeDamage(int damage);
  void addAmount(int extracoins, int bonusHealth);
  void die();
  /// Health bar and coin counters, each frame.
  void refresh();
  /// The black-market coin counter, each physics step.
  void refreshBmCoins();

 private:
  engine::Routine damageEffect();
  engine::Routine endScreenPop();

  PlayerMovement& soldier_;
  engine::Ref<engine::AudioSource> playeraudio;
  engine::RoutineId damageFlash_;
};

}  // namespace game
