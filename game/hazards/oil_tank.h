#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

/// An oil tank that explodes when shot often enough.
/// Not finished: only the one-hit entry point that bullets and damaging particles call exists. The tank's
/// health, blast and damage arrive with the explosives; until then a hit is only counted in hitsTaken,
/// which that work replaces.
class OilTank : public engine::Behaviour {
 public:
  /// One hit on the tank; the tank decides by its own health whether it goes up.
  void Blast() { ++hitsTaken; }

  int32_t hitsTaken = 0;
};

}  // namespace game
