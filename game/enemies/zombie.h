#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

/// A zombie of the zombie waves.
/// Not finished: only the hit that bullets and damaging particles deliver exists. The zombie's chase, bite,
/// health, death and coins arrive with the zombie itself; until then a hit is only added up in damageTaken,
/// which that work replaces.
class Zombie : public engine::Behaviour {
 public:
  void TakeDamage(int damage) { damageTaken += damage; }

  int32_t damageTaken = 0;
};

}  // namespace game
