#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

namespace engine {
class AudioClip;
}

namespace game {

using ClipRef = std::shared_ptr<const engine::AudioClip>;

enum class ItemType : int32_t { Weapon = 0, Abilityitem = 1, Props = 2 };
enum class WeaponType : int32_t { Auto = 0, Single = 1, Line = 2, Particle = 3 };
enum class AbilityType : int32_t { equipable = 0, collectable = 1 };
enum class BmType : int32_t { Spawnable = 0, Equipable = 1 };

/// The base of every authored item: weapons, characters, class abilities and pickups. Records are owned by
/// the catalog for the whole run and shared by every scene; holders keep a pointer, never a copy, and the
/// store writes into them (skins, upgrade levels) for later stages to read.
struct Item {
  virtual ~Item() = default;

  /// Stable across runs of the same build, never 0; the save file names records by it.
  int32_t instanceID = 0;
  /// Sprite id of the item's picture (for a character: the body sprite).
  std::string Skin;
  ItemType itemType = ItemType::Props;
  std::string NameofItem;
  /// Template of the in-stage visual (a weapon's has a child named "Bulletpoint").
  std::string Prefab;

 protected:
  explicit Item(ItemType type) : itemType(type) {}
};

struct Weapon : Item {
  Weapon() : Item(ItemType::Weapon) {}
  ClipRef reloadsound;
  float realoadTime = 1;
  ClipRef weaponsound;
  WeaponType weaponType = WeaponType::Auto;
  int32_t givedamage = 1;
  float firerate = 0.1f;
  float LazerdamageRate = 0.1f;
  float WeaponRange = 10;
};

/// One kind for three roles: a playable character, a soldier-class ability (equipable) and a map pickup
/// (collectable).
struct AbilityItem : Item {
  AbilityItem() : Item(ItemType::Abilityitem) {}
  int32_t givecoins = 0;
  AbilityType abilityType = AbilityType::equipable;
  float abiltycooldown = 0;
  float abilitytime = 0;
  float bonusspeed = 0;
  int32_t bonusHealth = 0;
  int32_t discountdamage = 0;
};

struct Props : Item {
  Props() : Item(ItemType::Props) {}
};

/// Equipment of the black market: a grenade, a turret, a mine...
struct BlackMarketItem {
  int32_t instanceID = 0;
  BmType bmType = BmType::Spawnable;
  std::string ItemPrefab;
  std::string ItemSpawnPrefab;
  std::string ItemSprite;
  int32_t MaxAmount = 1;
};

/// Wraps one item so that lists of items can be stored.
struct ItemContainer {
  ItemContainer() = default;
  explicit ItemContainer(game::Item* item) : Item(item) {}
  game::Item* Item = nullptr;  // the authors' field name
};

struct Inventory {
  Inventory() { items.reserve(2); }
  std::vector<ItemContainer> items;
};

inline Weapon* asWeapon(Item* item) {
  return item && item->itemType == ItemType::Weapon ? static_cast<Weapon*>(item) : nullptr;
}
inline AbilityItem* asAbilityItem(Item* item) {
  return item && item->itemType == ItemType::Abilityitem ? static_cast<AbilityItem*>(item) : nullptr;
}

}  // namespace game
