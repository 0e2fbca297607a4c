#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

class ItemSpawner;

/// One step of a zombie stage's difficulty: the enemy its waves bring from the moment the stage's play time
/// passes the previous tier's threshold.
struct EnemyTier {
  /// Template of the enemy that waves spawn while this tier is current.
  std::string EnemyTemplate;
  /// Play time beyond which the next tier takes over (an absolute time, not a length per tier).
  float TimeInterval = 0;
};

/// The endless waves of a zombie stage. Before each wave a countdown runs on screen; then the wave arrives
/// at random whole-unit points of an item spawner's area, half of what is left each frame. The next
/// countdown starts only once the wave is all out and no zombie is left. Wave k brings k times the first
/// wave's enemies after a countdown k times as long.
class WaveSpawner : public engine::Behaviour {
 public:
  // ---- Fields (authored ones marked)
  /// Authored: in the order they unlock. A tier without a template spawns nothing and holds back no wave.
  std::vector<EnemyTier> EnemyTiers;
  /// Authored: the area that receives the spawns; only its centre and size are used.
  engine::Ref<ItemSpawner> SpawnPosition;
  /// Authored: seconds of countdown per wave number.
  float IncreaseCooldownTime = 5;
  /// Seconds left before the pending wave spawns.
  float CooldownTime = 0;
  /// "Wave :" and the wave number.
  engine::Ref<engine::Text> WaveCount;
  /// "CoolDownTime :" and the seconds left, rounded up; shown only while the countdown runs.
  engine::Ref<engine::Text> CoolDownTime;
  /// Authored: enemies per wave number.
  int32_t SpawnCountIncrease = 3;
  /// Enemies of the pending or current wave still to spawn.
  int32_t SpawnCount = 0;
  int32_t currentTier = 0;
  /// Frame times summed since the spawner's first frame.
  float GameTime = 0;
  /// The wave number.
  int32_t i = 1;

  // ---- Hooks
  void onStart() override;
  void onFrame(float dt) override;

  // ---- Operations
  /// Spawns the larger half of what is left of the wave (all of one, two of three, three of five).
  void Spawn(const std::string& enemyTemplate);
  /// Zombies alive, as counted at the start of the latest frame.
  int32_t EnemysCount() const { return enemysCount_; }

 private:
  int32_t enemysCount_ = 0;
};

}  // namespace game
