#include "game/store/store_manager.h"

#include <algorithm>

#include "engine/core/entity.h"
#include "engine/core/log.h"
#include "engine/core/scene.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "game/menu/play_manager.h"
#include "game/services/game_services.h"
#include "game/services/preference_access.h"
#include "game/store/save_codec.h"
#include "game/store/save_database.h"
#include "game/store/save_file.h"
#include "game/store/store_item.h"

namespace game {

namespace {

void showSkin(const engine::Ref<engine::UiImage>& image, const SaveDataBase& db, size_t slot) {
  engine::UiImage* target = image.get();
  if (!target) return;
  const Item* item = slot < db.itemContainers.size() ? db.itemContainers[slot].Item : nullptr;
  target->sprite = item ? item->Skin : std::string();
  target->setEnabled(item != nullptr);
}

}  // namespace

SaveFile* StoreManager::saveFile() const { return scene().system<GameServices>().saveFile; }

void StoreManager::setTotalCoins(int32_t coins) {
  totalCoins_ = std::max(coins, 0);
  if (engine::Text* t = totalcoins.get()) t->text = std::to_string(totalCoins_);
}

void StoreManager::onCreate() {
  saveData_ = scene().system<GameServices>().saveData;
  offers_.clear();
  for (const engine::Ref<StoreItem>& ref : storeitems)
    if (const StoreItem* item = ref.get()) offers_.push_back(item->offer());
  setActive(EquipButton_character, false);
  setActive(Equipbutton_primary, false);
  setActive(Equipbutton_secondary, false);
  setTotalCoins(kStoredCoins.read(scene()));
  setActive(BuyingPanel, false);
  if (!saveData_) {
    engine::logError("the store has no save database; it shows nothing");
    return;
  }
  SaveFile* file = saveFile();
  // A save file that is there is read even when the saved flag is not: the flag goes with the preferences,
  // and a lost preference file must not cost the player his skins.
  if (kStoredSaved.read(scene()) != 0 || (file && file->exists(version))) {
    LoadData();
    return;
  }
  LoadForFirstTime();
  setActive(ClaimPanel, true);
  SaveData();
}

void StoreManager::onFrame(float) {
  const int32_t coins = kStoredCoins.read(scene());
  if (coins != totalCoins_ || (totalcoins && totalcoins->text.empty())) setTotalCoins(coins);
}

void StoreManager::onQuit() {
  if (unsaved_) SaveData();
  if (!saveData_) return;
  saveData_->saveItems.clear();
  saveData_->specificWeapons.clear();
  saveData_->itemContainers.clear();
}

void StoreManager::onDisable() {
  if (unsaved_) SaveData();
}

bool StoreManager::SaveData() {
  SaveFile* file = saveFile();
  if (!saveData_ || !file) return false;
  const SaveNames names(offers_, scene().system<GameServices>().catalog);
  if (!file->write(version, encodeSaveFile(encodeSaveText(*saveData_, names)))) {
    unsaved_ = true;
    return false;
  }
  unsaved_ = false;
  kStoredSaved.write(scene(), 1);
  return true;
}

void StoreManager::LoadData() {
  SaveFile* file = saveFile();
  if (!saveData_) return;
  // The file is older than memory when the last write failed: reading it back would undo what was done.
  if (unsaved_ || !file) {
    LoadSkin();
    showKit();
    return;
  }
  const SaveNames names(offers_, scene().system<GameServices>().catalog);
  switch (readSaveInto(*file, version, names, firstweapons, *saveData_)) {
    case SaveFile::ReadResult::kRead:
      LoadSkin();
      showKit();
      return;
    case SaveFile::ReadResult::kMissing:
    case SaveFile::ReadResult::kKeptAside:
      LoadForFirstTime();
      SaveData();
      return;
    case SaveFile::ReadResult::kNotSaving:
      // The file is there but cannot be read now: play on from the seed without writing over it.
      LoadForFirstTime();
      return;
  }
}

void StoreManager::wire(StoreItem& item, int32_t index) {
  item.UniqueId = index;
  item.storeManager = *this;
  item.equipped = equipped;
  item.equip_button_primary = Equipbutton_primary;
  item.equip_button_secondary = Equipbutton_secondary;
  item.showstats = stattext;
  item.pricetext = BuyingPrice;
  item.buy = BuyButton;
  if (asAbilityItem(item.SpecificWeapon)) {
    item.equipability = asAbilityItem(item.SpecificWeapon);
    item.equipweapon = nullptr;
  } else {
    item.equipweapon = asWeapon(item.SpecificWeapon);
    item.equipability = nullptr;
  }
}

void StoreManager::LoadForFirstTime() {
  if (!saveData_) return;
  // The lists are replaced, not appended to: a database that already held a kit (the starting one a stage
  // uses before any store was made) must still come out with exactly three containers.
  saveData_->itemContainers.clear();
  for (size_t slot = 0; slot < 3; ++slot)
    saveData_->itemContainers.emplace_back(slot < firstweapons.size() ? firstweapons[slot] : nullptr);
  saveData_->saveItems.clear();
  saveData_->specificWeapons.clear();
  for (size_t i = 0; i < storeitems.size(); ++i) {
    StoreItem* item = storeitems[i].get();
    const StoreOffer& offer = offers_[i];
    saveData_->saveItems.push_back(seededSaveItem(offer));
    saveData_->specificWeapons.push_back(offer.defaultItem ? std::make_shared<SpecificWeapon>(0)
                                                           : std::make_shared<SpecificWeapon>());
    if (!item) continue;
    wire(*item, static_cast<int32_t>(i));
    item->setEquipnumber(0);
    item->boughtweapons = saveData_->specificWeapons.back();
  }
  applyEquippedSkins(*saveData_, offers_);
  showKit();
}

void StoreManager::LoadSkin() {
  if (!saveData_) return;
  for (size_t i = 0; i < storeitems.size(); ++i) {
    StoreItem* item = storeitems[i].get();
    if (!item) continue;
    wire(*item, static_cast<int32_t>(i));
    if (i < saveData_->saveItems.size()) item->setEquipnumber(saveData_->saveItems[i].equipid);
    if (i < saveData_->specificWeapons.size() && saveData_->specificWeapons[i])
      item->boughtweapons = saveData_->specificWeapons[i];
    for (int32_t b : item->boughtweapons->weapons)
      if (b >= 0 && static_cast<size_t>(b) < item->Prices.size()) item->Prices[static_cast<size_t>(b)] = 0;
  }
  applyEquippedSkins(*saveData_, offers_);
}

void StoreManager::showKit() {
  if (!saveData_) return;
  showSkin(PrimaryWeapon, *saveData_, 0);
  showSkin(SecondaryWeapon, *saveData_, 1);
  showSkin(CharacterImage, *saveData_, 2);
}

void StoreManager::Claimed() {
  setActive(ClaimPanel, false);
  // The welcome greets a new player over the intro, and the tap that claims his kit is his first one: it
  // passes the intro too. Left up, the intro's tap-anywhere took his next click, meant for a button of the
  // main screen under the pointer, and only moved the focus there. The intro's tap makes the click.
  if (PlayManager* menu = playManager.get(); menu && menu->introShown()) {
    menu->OpenStartCanvas();
    return;
  }
  PlayButtonsound();
}

void StoreManager::Reset() {
  deleteAllPreferences(scene());
  if (saveData_) {
    saveData_->saveItems.clear();
    saveData_->specificWeapons.clear();
    saveData_->itemContainers.clear();
  }
  // The next store starts the player over; the old save is kept under another name, never deleted.
  if (SaveFile* file = saveFile()) file->keepAside(version, "reset");
  unsaved_ = false;
}

void StoreManager::GiveMoney() {
  kStoredCoins.write(scene(), 2147483647);
  setTotalCoins(kStoredCoins.read(scene()));
}

void StoreManager::DataPath() {
  const SaveFile* file = saveFile();
  engine::logInfo(file && !file->inMemory() ? "the save file is '" + file->path(version).string() + "'"
                                            : std::string("the save file is kept in memory this run"));
}

void StoreManager::Browse() {
  for (const engine::Ref<StoreItem>& ref : storeitems)
    if (const StoreItem* item = ref.get(); item && item->entity().activeSelf()) return;
  StoreItem* first = storeitems.empty() ? nullptr : storeitems.front().get();
  if (!first) return;
  quiet_ = true;
  first->OpenWeapon();
  first->SelectSkin(first->equipnumber());
  quiet_ = false;
}

void StoreBrowser::onEnable() {
  if (StoreManager* manager = store.get()) manager->Browse();
}

void StoreManager::PlayButtonsound() {
  if (quiet_) return;
  if (PlayManager* menu = playManager.get()) {
    menu->PlayButtonsound();
    return;
  }
  if (!toldSilent_)
    engine::logWarning("the store has no menu controller to click with; its buttons are silent");
  toldSilent_ = true;
}

}  // namespace game
