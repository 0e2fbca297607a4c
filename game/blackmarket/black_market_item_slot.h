#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/blackmarket/black_market_inventory.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class BlackMarketManager;

/// One slot of the stock row on the market screen: the icon and the units left of one stock line. Choosing
/// it opens the placement panel and stands a ghost of the item in front of the soldier, red where the
/// ground is not free; the place button puts a real one there and uses a unit up. A line that runs out
/// leaves the stock, and the slot empties.
class BlackMarketItemSlot : public engine::Behaviour {
 public:
  /// The stock line shown, shared with the stock; set by the manager every frame.
  BlackMarketLine itemContainer = std::make_shared<BlackMarketContainer>();
  // ---- Authored
  /// The item's icon.
  engine::Ref<engine::UiImage> sprite;
  /// The units left.
  engine::Ref<engine::Text> amount;
  /// The slot's own button.
  engine::Ref<engine::Button> b;

  /// The placement ghost of this slot; none while the slot has none.
  engine::EntityRef obj() const { return obj_; }
  /// Whether the ghost stood on free ground at its last test.
  bool canplace() const { return canplace_; }
  int32_t uniqueid() const { return uniqueid_; }
  void setuniqueid(int32_t id) { uniqueid_ = id; }

  void onStart() override;
  void onFrame(float dt) override;
  void onDisable() override;

  /// The slot's button.
  void OpenSpawnPanel();
  /// The place button, while this slot owns the panel.
  void SpawnItem();
  /// The cancel button, while this slot owns the panel.
  void CloseSpawnPanel();

 private:
  void showEmpty();
  void closePanel();

  engine::Ref<BlackMarketManager> blackMarket;
  engine::EntityRef SpawnPos;
  engine::EntityRef obj_;
  bool canplace_ = true;
  int32_t uniqueid_ = 0;
};

}  // namespace game
