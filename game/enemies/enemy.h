#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

/// An enemy soldier. For now only its kind matters: the stage controller counts the active ones one second
/// into a stage. The soldier itself (look, weapon, sight, fire, damage) arrives with the enemy subsystem,
/// whose death will add one to StageStatics::diedenemies and then call GameManage::Stagehasbeencleared1.
class Enemy : public engine::Behaviour {
 public:
  /// A hit from a bullet, damaging particles, a weapon or a blast.
  /// Not finished: the soldier's health, health bar and death arrive with the enemy soldier; until then a
  /// hit is only added up in damageTaken, which that work replaces.
  void TakeDamage(int Damage) { damageTaken += Damage; }

  int32_t damageTaken = 0;
};

}  // namespace game
