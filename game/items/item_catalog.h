#pragma once

#include <cstdint>
#include <vector>

#include "game/items/item_records.h"

namespace game {

/// The authored item records as the game reaches them. The records live as long as the program and are
/// shared by every scene.
class ItemCatalog {
 public:
  virtual ~ItemCatalog() = default;
  /// The record with this id, or null (a save naming an item this build does not have).
  virtual Item* findItem(int32_t instanceID) const = 0;
  virtual BlackMarketItem* findBlackMarketItem(int32_t instanceID) const = 0;
  virtual std::vector<Weapon*> weapons() const = 0;
  virtual std::vector<AbilityItem*> characters() const = 0;
};

}  // namespace game
