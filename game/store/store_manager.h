#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/core/behaviour.h"
#include "engine/core/handle.h"
#include "game/items/item_records.h"
#include "game/store/store_offer.h"

namespace engine {
class AudioSource;
class Button;
class Text;
class UiImage;
}  // namespace engine

namespace game {

class PlayManager;
class SaveFile;
class StoreItem;
struct SaveDataBase;

/// Opens the store's first item each time the entity it sits on (the store's screen) is shown.
class StoreBrowser : public engine::Behaviour {
 public:
  engine::Ref<class StoreManager> store;
  void onEnable() override;
};

/// The store controller of the main menu. It owns the save database's life: it seeds it on the very first
/// run, writes the save file after every purchase and equip, reads it back, and from it restores each store
/// panel and the skins and upgrade bonuses of the shared item records, which the stages then use.
///
/// Where the plain reading would lose what the player earned, it does not: a purchase is in the save file
/// before its coins leave the balance; a save that could not be written is not "read back" over the newer
/// state in memory (it is tried again at the next change and at quit); a damaged file is kept aside and the
/// store starts from the seed; a saved flag lost with the preferences never overwrites a save file that
/// reads.
class StoreManager : public engine::Behaviour {
 public:
  // ---- Authored
  /// Part of the save file's name: player<version>.data.
  std::string version = "1";
  std::vector<engine::Ref<StoreItem>> storeitems;
  /// Shows the price and the buy button of a skin for sale.
  engine::EntityRef BuyingPanel;
  engine::Ref<engine::Text> BuyingPrice;
  engine::Ref<engine::Button> BuyButton;
  engine::Ref<engine::Button> Equipbutton_primary;
  engine::Ref<engine::Button> Equipbutton_secondary;
  engine::Ref<engine::Button> EquipButton_character;
  /// Shown for owned skins.
  engine::EntityRef Statspanel;
  /// The marker over the equipped skin's button.
  engine::EntityRef equipped;
  engine::Ref<engine::Text> stattext;
  engine::Ref<engine::Text> totalcoins;
  /// The equipped kit's pictures.
  engine::Ref<engine::UiImage> PrimaryWeapon;
  engine::Ref<engine::UiImage> SecondaryWeapon;
  engine::Ref<engine::UiImage> CharacterImage;
  /// The welcome panel of the first run.
  engine::EntityRef ClaimPanel;
  /// Starting kit: [0] primary, [1] secondary, [2] character.
  std::vector<Item*> firstweapons;
  /// The main menu's controller: its click (PlayButtonsound) is the click of every store button, so the
  /// store sounds as the menu does, through the same source.
  engine::Ref<PlayManager> playManager;

  // ---- Hooks
  /// Loads or seeds the save database.
  void onCreate() override;
  /// TotalCoins mirrors the stored balance; the coin text shows it.
  void onFrame(float dt) override;
  /// Empties the save database's lists in memory, after one more try at a save that failed.
  void onQuit() override;
  /// Leaving the menu tries once more a save that failed: the stage about to start cannot.
  void onDisable() override;

  // ---- Operations
  /// Writes the save file, then sets "saved". False (message said) when the write failed.
  bool SaveData();
  /// Reads the save file back, or seeds a new one when there is none (or it was damaged).
  void LoadData();
  void LoadForFirstTime();
  /// Restores the panels and item records from the save database.
  void LoadSkin();
  /// The welcome panel's claim button: hides the welcome, and passes the intro under it as its tap would.
  void Claimed();
  /// Starts the player over: every preference goes and the save database is emptied in memory.
  void Reset();
  void GiveMoney();
  void DataPath();
  /// The menu's click; a store without a menu controller is silent, and says so once.
  void PlayButtonsound();
  /// When the store is opened: the first item is shown with its equipped skin selected, unless an item is
  /// already open. No click of its own: the button that opened the store made it.
  void Browse();

  int32_t TotalCoins() const { return totalCoins_; }
  void setTotalCoins(int32_t coins);
  SaveDataBase* saveData() const { return saveData_; }
  /// What the panels sell, as the save file names it, in panel order.
  const std::vector<StoreOffer>& offers() const { return offers_; }
  /// False while the save file on disk is older than the database (a write failed).
  bool saveUpToDate() const { return !unsaved_; }

 private:
  void wire(StoreItem& item, int32_t index);
  void showKit();
  SaveFile* saveFile() const;

  SaveDataBase* saveData_ = nullptr;
  std::vector<StoreOffer> offers_;
  int32_t totalCoins_ = 0;
  bool unsaved_ = false;
  /// Set while the store opens its first item by itself: the button that opened the store made the click.
  bool quiet_ = false;
  bool toldSilent_ = false;
};

}  // namespace game
