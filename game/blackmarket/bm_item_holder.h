#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "engine/core/routine.h"
#include "game/blackmarket/black_market_inventory.h"

namespace engine {
class Animator;
}

namespace game {

enum class BmItemHolderType : int32_t { Carrier = 0, Holder = 1 };

/// What carries an order. As `Carrier` it is the delivery helicopter: it can be collected seven seconds
/// after it was sent, an arrow at the screen's edge leads the player to it, and touching it drops the item
/// box and sends it away. As `Holder` it is that item box: touching it sets the grenades from `Equipable`
/// lines and stocks the `Spawnable` ones. The entity carries a trigger collider.
class BmItemHolder : public engine::Behaviour {
 public:
  static constexpr float kArrivalTime = 7;
  static constexpr float kDepartureTime = 20;

  // ---- Authored
  BmItemHolderType bmItemHolderType = BmItemHolderType::Carrier;
  /// Carrier: the item box's template.
  std::string BmItemBox;
  /// Carrier: plays "helicopter go" when collected.
  engine::Ref<engine::Animator> ani;
  /// Carrier: the arrow's template.
  std::string Indicator;
  /// Carrier, optional: the mark on the landing spot, taken away once the helicopter is collected.
  engine::EntityRef LandingMark;

  /// The cargo, set by whoever spawns the holder.
  BlackMarketInventory& Orders() { return Orders_; }
  const BlackMarketInventory& Orders() const { return Orders_; }
  bool hascome() const { return hascome_; }
  engine::EntityRef Indicatorobj() const { return Indicatorobj_; }

  void onStart() override;
  /// Carrier: keeps the arrow on it.
  void onFrame(float dt) override;
  void onTriggerEnter(engine::Collider& other) override;

  void addToStateHash(engine::StateHasher& hasher) const override;

 private:
  engine::Routine arrive();
  engine::Routine depart();
  void dropBox();
  void handOver(class PlayerMovement& player);

  BlackMarketInventory Orders_;
  bool hascome_ = false;
  bool collected_ = false;
  engine::EntityRef Indicatorobj_;
};

}  // namespace game
