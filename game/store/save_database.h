#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "game/items/item_records.h"

namespace game {

/// The saved choice for one store item: its record, the skin last equipped and that skin's index (which is
/// also its upgrade level).
struct SaveItem {
  SaveItem() = default;
  SaveItem(Item* weapon, std::string skin, int32_t id) : Weapon(weapon), Skin(std::move(skin)), equipid(id) {}
  Item* Weapon = nullptr;  // a weapon or a character, despite the name
  std::string Skin;
  int32_t equipid = 0;
};

/// The skins owned of one store item, in the order they were acquired; a skin may appear twice.
struct SpecificWeapon {
  SpecificWeapon() = default;
  explicit SpecificWeapon(int32_t current) : weapons{current} {}
  void Add(int32_t current) { weapons.push_back(current); }
  std::vector<int32_t> weapons;
};

/// Everything the store sells and the player equips; one instance for the whole run, shared by the menu
/// and every stage. Once seeded, itemContainers holds [0] the primary weapon, [1] the secondary, [2] the
/// character. The field order is the save file's.
struct SaveDataBase {
  std::vector<SaveItem> saveItems;
  /// One entry per store item; null for an item never owned. Store panels share an entry rather than copy
  /// it, so what a panel appends is saved.
  std::vector<std::shared_ptr<SpecificWeapon>> specificWeapons;
  std::vector<ItemContainer> itemContainers;

  Weapon* primary() const { return itemContainers.size() > 0 ? asWeapon(itemContainers[0].Item) : nullptr; }
  Weapon* secondary() const { return itemContainers.size() > 1 ? asWeapon(itemContainers[1].Item) : nullptr; }
  AbilityItem* characterItem() const {
    return itemContainers.size() > 2 ? asAbilityItem(itemContainers[2].Item) : nullptr;
  }
};

}  // namespace game
