#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics_world.h"
#include "game/combat/hit.h"

namespace game {

/// A barrel of oil that loses a fixed amount per hit and explodes when its health runs out: soldiers and
/// zombies in the blast die, the player takes a heavy blow. Other tanks in the blast stay whole.
class OilTank : public engine::Behaviour, public Hittable {
 public:
  /// Authored: the blast effect.
  std::string BlastPrefab;
  /// Authored.
  float BlastRadius = 3;
  /// What the blast query found.
  std::vector<engine::OverlapHit> objects;
  int32_t Health = 50;
  /// Health lost per hit.
  int32_t takedamage = 10;
  /// Authored: the mark left on the ground.
  std::string BlastMark;

  /// One hit on the tank, from a bullet, damaging particles or the player's weapons; ignored once it has
  /// gone up.
  void Blast();

  TargetKind targetKind() const override { return TargetKind::Explosive; }
  void takeHit(const Hit&) override { Blast(); }
};

}  // namespace game
