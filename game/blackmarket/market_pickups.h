#pragma once

#include <cstdint>

#include "engine/audio/audio_clip.h"
#include "engine/core/behaviour.h"

namespace game {

/// The phone lying on the map: walking onto it unlocks the black market for the rest of the stage.
/// The entity carries a trigger collider.
class BlackMarketPhone : public engine::Behaviour {
 public:
  /// Optional: played on the player's audio source when the phone is taken.
  engine::ClipPtr PickedUpSound;

  void onTriggerEnter(engine::Collider& other) override;

 private:
  bool taken_ = false;
};

/// A black-market coin: touching it with the soldier adds its coins to his black-market coins. The entity
/// carries a solid collider.
class BMCoin : public engine::Behaviour {
 public:
  int32_t BmCoinsamount = 1;

  void onContactBegin(const engine::Contact& contact) override;

 private:
  bool taken_ = false;
};

}  // namespace game
