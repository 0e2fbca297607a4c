#pragma once

#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/physics/physics_world.h"

namespace game {

/// A mine on the ground, armed from its first frame: the first frame an enemy stands within its radius it
/// goes off and every zombie inside takes the blast. The player walks over it unharmed.
class LandMine : public engine::Behaviour {
 public:
  /// Authored: the blast effect.
  std::string BlastPrefab;
  /// Authored: radius of both the trigger circle and the blast.
  float BlastRadius = 1.5f;
  /// What this frame's query found.
  std::vector<engine::OverlapHit> objects;
  /// Authored: the mark left on the ground.
  std::string BlastMark;

  void onFrame(float dt) override;
  /// The effects and the mine's end; the damage is the frame's.
  void Blast();

 private:
  bool blown_ = false;
};

}  // namespace game
