#pragma once

#include "engine/core/behaviour.h"
#include "engine/physics/layers.h"

namespace game {

/// Pulls its own entity towards the player while the player is near (coins and pickups that fly to hand).
class Magnet : public engine::Behaviour {
 public:
  float radius = 3;
  engine::LayerMask player = engine::LayerMask::all();  // layers of the player test
  engine::EntityRef Player;                             // from the stage before the first frame
  float Speed = 5;                                      // world units per second

  void onStart() override;
  void onFrame(float dt) override;
};

}  // namespace game
