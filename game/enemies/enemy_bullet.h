#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

/// The bullet of enemy soldiers and of a sentry gun that fights the player. It hurts the player and, as
/// stray fire, soldiers and zombies too; everything else only stops it. Pickups and other bullets do not
/// stop it.
class EnemyBullet : public engine::Behaviour {
 public:
  // ---- Authored
  /// Passed to the player; a sentry gun overwrites it with its own bullet damage.
  int32_t PlayerDamage = 20;
  /// Passed to an enemy soldier or a zombie that the bullet strikes.
  int32_t EnemyDamage = 20;
  /// Left where the player, a soldier or a zombie was hit.
  std::string BloodPrefab;
  /// Left where anything else was hit.
  std::string HitPrefab;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  // Two targets can be met in the same step; only the first is hit.
  bool spent_ = false;
};

}  // namespace game
