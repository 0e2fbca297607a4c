#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/items/item_records.h"

namespace game {

/// One skin of a store item: a look and an upgrade level at once. Its id names it in the save file and
/// stays the same from build to build.
struct StoreSkin {
  int32_t instanceID = 0;
  /// Sprite id of the look.
  std::string sprite;
  /// Shown on the skin's button ("Desert", "Gold"...).
  std::string name;
  /// Coins it costs; below 1 is free.
  int32_t price = 0;
  /// Damage per hit for a weapon, extra health for a character.
  int32_t bonus = 0;
};

/// One thing the store sells, with its skins in level order (at least one). Authored.
struct StoreOffer {
  Item* item = nullptr;
  /// Owned with its first skin from the first run.
  bool defaultItem = false;
  std::vector<StoreSkin> skins;
};

/// How the save file names records: items by their instanceID, skins by the id of their row in the store.
class SaveNames {
 public:
  /// `findItem` resolves ids of items that are not for sale (none are today, but a slot may name one).
  SaveNames(std::span<const StoreOffer> offers, const class ItemCatalog* catalog)
      : offers_(offers), catalog_(catalog) {}

  /// The record with this id, or null.
  Item* item(int32_t instanceID) const;
  /// The offer that sells `item`, or null.
  const StoreOffer* offerOf(const Item* item) const;
  /// The skin of `item` with this id, or null (an unknown id, or a skin of another item).
  const StoreSkin* skinOf(const Item* item, int32_t skinId) const;
  /// The id of `sprite` as a skin of `item`; 0 when it is none of its skins.
  int32_t skinId(const Item* item, std::string_view sprite) const;
  std::span<const StoreOffer> offers() const { return offers_; }

 private:
  std::span<const StoreOffer> offers_;
  const ItemCatalog* catalog_;
};

}  // namespace game
