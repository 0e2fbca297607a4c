#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"

namespace game {

/// A door that breaks open when shot, blasted or dashed through.
/// Not finished: only the entry point that bullets and damaging particles call exists. Breaking the door
/// (removing it and leaving its debris) and the dash-through arrive with the walls and doors; until then a
/// call is only counted in breaches, which that work replaces.
class Breachable : public engine::Behaviour {
 public:
  void Breach() { ++breaches; }

  int32_t breaches = 0;
};

}  // namespace game
