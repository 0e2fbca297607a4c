#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/items/item_records.h"
#include "game/store/save_database.h"

namespace engine {
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class StoreManager;
struct StoreOffer;

/// The store's panel for one sellable item (a gun or a character) with its row of skin buttons. A skin is a
/// look and an upgrade level at once: skin k has its own price and bonus, and the skin equipped is written
/// into the item record, so the next stage draws and fights with it. The shared buy and equip buttons act on
/// the panel whose skin was selected last. The store controller wires the shared parts (StoreManager).
class StoreItem : public engine::Behaviour {
 public:
  // ---- Authored
  /// The item's skins (sprite ids); the index is the skin level.
  std::vector<std::string> ItemSkins;
  /// The skins' ids in the save file, one per skin.
  std::vector<int32_t> SkinIds;
  /// Shown on the skin buttons.
  std::vector<std::string> SkinNames;
  /// Owned skin indices; after a load it is the very list the save database holds for this item.
  std::shared_ptr<game::SpecificWeapon> boughtweapons = std::make_shared<game::SpecificWeapon>();
  Item* SpecificWeapon = nullptr;
  /// The button in the item list that opens this panel; its image is lit while the panel is open.
  engine::Ref<engine::UiImage> weapon_button;
  /// Price of each skin; below 1 is owned or free. Owned skins read 0 in memory.
  std::vector<int32_t> Prices;
  std::vector<int32_t> bonusdamage;
  std::vector<int32_t> bonusHealth;
  /// True for a gun (primary and secondary equip buttons), false for a character.
  bool WeaponType = true;
  bool DefaultItem = false;
  /// One per skin, in skin order: the button, its frame (lit when selected) and its price line.
  std::vector<engine::Ref<engine::Button>> skinButtons;
  std::vector<engine::Ref<engine::UiImage>> skinFrames;
  std::vector<engine::Ref<engine::Text>> skinPrices;
  /// Shown over a skin still for sale.
  std::vector<engine::EntityRef> skinLocks;
  /// The big picture of the selected skin.
  engine::Ref<engine::UiImage> preview;

  // ---- Set by the store controller
  int32_t UniqueId = 0;
  engine::Ref<StoreManager> storeManager;
  engine::Ref<engine::Text> pricetext;
  engine::Ref<engine::Button> equip_button_primary;
  engine::Ref<engine::Button> equip_button_secondary;
  engine::Ref<engine::Button> buy;
  engine::EntityRef equipped;
  Weapon* equipweapon = nullptr;
  AbilityItem* equipability = nullptr;
  engine::Ref<engine::Text> showstats;

  /// The skin last equipped (also its upgrade level); always a valid skin index.
  int32_t equipnumber() const { return equipnumber_; }
  /// Out-of-range values (a damaged save) count as the first skin.
  void setEquipnumber(int32_t skin);
  int32_t selectedSkin() const { return currentobj_; }
  int32_t skinCount() const { return static_cast<int32_t>(ItemSkins.size()); }
  /// What the panel sells, as the save file names it.
  StoreOffer offer() const;

  // ---- Hooks
  /// Zeroes owned prices, hides the shared panels, shows the equipped marker when the item is carried.
  void onEnable() override;
  /// ShowStats, then Buy (the per-frame refresh).
  void onFrame(float dt) override;

  // ---- Operations
  void ShowStats();
  /// Refreshes the buying panel, the equip buttons and the marker; it does not buy.
  void Buy();
  /// The item's button in the list: shows this panel, hides the others.
  void OpenWeapon();
  /// Skin button i: selects it and binds the shared buttons to this panel.
  void SelectSkin(int i);
  void BuySkin();
  void EquipPrimary();
  void EquipSecondary();
  void EquipCharacter();

  /// The stats text for the selected skin ("Name :M4\nFireRate :0.12\nDamage :22").
  std::string statsText() const;

 private:
  /// Applies an equip into container `slot` with the selected skin.
  void equipInto(size_t slot);
  bool carried() const;

  int32_t equipnumber_ = 0;
  int32_t currentobj_ = 0;
};

}  // namespace game
