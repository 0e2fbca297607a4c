#pragma once

#include "engine/core/behaviour.h"

namespace game {

struct Item;

/// A collectable lying on the map (coins, health). Bullets fly through it. The player collects it by
/// walking into its trigger, or, once its collider has been made solid (the coins a fallen soldier flings
/// about), by touching it.
class RealItem : public engine::Behaviour {
 public:
  /// Expected to be a collectable AbilityItem; anything else (a weapon, an equipable ability, no record at
  /// all) is never collected. Owned by the catalog.
  Item* item = nullptr;

  /// Through the trigger a health pickup gives only what is missing, and stays on the map for later while
  /// the soldier is at full health.
  void onTriggerEnter(engine::Collider& other) override;
  /// Through a solid touch it gives its whole bonus at once, uncapped.
  void onContactBegin(const engine::Contact& contact) override;
};

}  // namespace game
