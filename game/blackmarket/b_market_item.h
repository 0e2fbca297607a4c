#pragma once

#include <cstdint>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"

namespace engine {
class Text;
}

namespace game {

struct BlackMarketItem;
class BlackMarketManager;

/// An order entry of the market screen: each press adds one unit of its item to the order, up to the
/// item's MaxAmount, and the press after that takes them all out again.
class BMarketItem : public engine::Behaviour {
 public:
  // ---- Authored
  /// What the entry orders; owned by the catalog.
  BlackMarketItem* item = nullptr;
  /// Black-market coins for one unit.
  int32_t Price = 0;

  /// Shows the ordered count ("X2"); the first text among the entry's children unless authored.
  engine::Ref<engine::Text> Amount;
  int32_t amount() const { return amount_; }

  void onStart() override;
  /// The entry's button.
  void AddItem();
  /// Back to none ordered ("X0"); the manager clears the order book and the price itself.
  void clear();

 private:
  void show();

  int32_t amount_ = 0;
  engine::Ref<BlackMarketManager> blackMarket;
};

}  // namespace game
