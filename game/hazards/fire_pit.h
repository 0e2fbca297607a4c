#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/physics/layers.h"
#include "engine/ui/ui_image.h"
#include "game/player/player_movement.h"

namespace game {

/// A timed healing zone: the player standing in its circle heals at a fixed pace until the pit burns out.
class FirePit : public engine::Behaviour {
 public:
  float healthincreaserate = 1;  // seconds between heals
  int32_t Healthamount = 5;
  float nexthealthincreaserate = 0;  // game clock after which the next heal may come
  engine::Ref<PlayerMovement> player;
  float EffectRadius = 2;
  engine::LayerMask PlayerMask = engine::LayerMask::all();
  float EffectTime = 10;                // lifetime
  float effecttime = 0;                 // lifetime left
  engine::Ref<engine::UiImage> Health;  // lifetime bar

  void onStart() override;
  void onFrame(float dt) override;
  void CheckPlayer();
};

}  // namespace game
