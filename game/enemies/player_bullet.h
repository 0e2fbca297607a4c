#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"

namespace game {

/// The bullet of the player's guns and of a sentry gun on the player's side. Its spawner sets the body's
/// velocity once; on the first overlap that counts it damages what it touched, leaves an effect where it
/// is and destroys itself. Pickups and other bullets do not count: it flies on through them.
class PlayerBullet : public engine::Behaviour {
 public:
  // ---- Authored (Damage is overwritten by the spawner right after spawning)
  /// Carried to whatever the bullet hurts.
  int32_t Damage = 0;
  /// Left where an enemy soldier or zombie was hit.
  std::string BloodPrefab;
  /// Left where anything else was hit.
  std::string HitPrefab;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  // Two targets can be met in the same step; only the first is hit.
  bool spent_ = false;
};

}  // namespace game
