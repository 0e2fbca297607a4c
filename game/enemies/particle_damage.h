#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "game/combat/hit.h"

namespace game {

/// Sits on a particle system whose particles hurt what they strike (fire, gas). Every reported strike is
/// one hit; nothing is spawned or destroyed here.
class ParticleDamage : public engine::Behaviour {
 public:
  // ---- Authored
  int32_t EnemyDamage = 0;
  int32_t ZombieDamage = 0;
  int32_t PlayerDamage = 0;

  /// The system's particle struck `target`.
  void onParticleHit(engine::EntityRef target) override;

 private:
  int32_t amountFor(TargetKind kind) const;
};

}  // namespace game
