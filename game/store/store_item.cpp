#include "game/store/store_item.h"

#include <algorithm>
#include <charconv>

#include "engine/core/entity.h"
#include "engine/core/set_active.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "engine/ui/ui_image.h"
#include "engine/ui/ui_rect.h"
#include "game/services/preference_access.h"
#include "game/store/store_manager.h"
#include "game/store/store_offer.h"

namespace game {

namespace {

// The shortest decimal that reads back as the same float: 0.12f shows as "0.12", not "0.119999997".
std::string decimal(float value) {
  char buffer[32];
  auto [end, ec] = std::to_chars(buffer, buffer + sizeof buffer, value);
  return ec == std::errc() ? std::string(buffer, end) : std::to_string(value);
}

int32_t at(const std::vector<int32_t>& list, int32_t i) {
  return i >= 0 && static_cast<size_t>(i) < list.size() ? list[static_cast<size_t>(i)] : 0;
}

// Colours of a skin button's frame: selected, owned, for sale.
constexpr engine::Color kSelectedFrame = engine::Color::hex(0xf2b233);
constexpr engine::Color kOwnedFrame = engine::Color::hex(0x3f9d5a);
constexpr engine::Color kLockedFrame = engine::Color::hex(0x3a4a5c);

}  // namespace

void StoreItem::setEquipnumber(int32_t skin) { equipnumber_ = skin >= 0 && skin < skinCount() ? skin : 0; }

StoreOffer StoreItem::offer() const {
  StoreOffer o;
  o.item = SpecificWeapon;
  o.defaultItem = DefaultItem;
  const std::vector<int32_t>& bonus = WeaponType ? bonusdamage : bonusHealth;
  for (size_t i = 0; i < ItemSkins.size(); ++i) {
    StoreSkin skin;
    skin.sprite = ItemSkins[i];
    skin.instanceID = i < SkinIds.size() ? SkinIds[i] : 0;
    skin.name = i < SkinNames.size() ? SkinNames[i] : std::string();
    skin.price = at(Prices, static_cast<int32_t>(i));
    skin.bonus = at(bonus, static_cast<int32_t>(i));
    o.skins.push_back(std::move(skin));
  }
  return o;
}

bool StoreItem::carried() const {
  const StoreManager* store = storeManager.get();
  const SaveDataBase* db = store ? store->saveData() : nullptr;
  if (!db || !SpecificWeapon) return false;
  for (const ItemContainer& c : db->itemContainers)
    if (c.Item == SpecificWeapon) return true;
  return false;
}

void StoreItem::onEnable() {
  if (boughtweapons)
    for (int32_t b : boughtweapons->weapons)
      if (b >= 0 && static_cast<size_t>(b) < Prices.size()) Prices[static_cast<size_t>(b)] = 0;
  if (StoreManager* store = storeManager.get()) {
    setActive(store->EquipButton_character, false);
    setActive(store->BuyingPanel, false);
  }
  setActive(equipped, carried());
}

void StoreItem::onFrame(float) {
  ShowStats();
  Buy();
}

std::string StoreItem::statsText() const {
  if (equipability) return "BonusHealth :" + std::to_string(at(bonusHealth, currentobj_));
  if (equipweapon)
    return "Name :" + equipweapon->NameofItem + "\nFireRate :" + decimal(equipweapon->firerate) +
           "\nDamage :" + std::to_string(at(bonusdamage, currentobj_));
  return {};
}

void StoreItem::ShowStats() {
  if (equipability || equipweapon)
    if (engine::Text* t = showstats.get()) t->text = statsText();
  if (engine::UiImage* image = preview.get())
    if (currentobj_ < skinCount()) image->sprite = ItemSkins[static_cast<size_t>(currentobj_)];
}

void StoreItem::Buy() {
  StoreManager* store = storeManager.get();
  if (!store) return;
  const bool free = at(Prices, currentobj_) < 1;
  if (free) {
    // An owned skin has nothing to buy: its stats take the buying panel's place.
    setActive(store->Statspanel, true);
    setActive(store->BuyingPanel, false);
    setActive(store->Equipbutton_primary, WeaponType);
    setActive(store->Equipbutton_secondary, WeaponType);
    setActive(store->EquipButton_character, !WeaponType);
  } else {
    setActive(store->Statspanel, false);
    setActive(store->Equipbutton_primary, false);
    setActive(store->Equipbutton_secondary, false);
    setActive(store->BuyingPanel, true);
    if (engine::Text* t = pricetext.get()) t->text = std::to_string(at(Prices, currentobj_));
  }
  // The marker sits over the equipped skin's button while the item is carried (an equip made on this panel
  // shows at once); the buttons and the marker's row share one layout.
  setActive(equipped, carried());
  if (engine::Entity* marker = equipped.get()) {
    const size_t n = static_cast<size_t>(equipnumber_);
    if (n < skinButtons.size())
      if (engine::Button* target = skinButtons[n].get()) {
        auto* from = target->entity().get<engine::UiRect>();
        auto* to = marker->get<engine::UiRect>();
        if (from && to) {
          to->anchorMin = from->anchorMin;
          to->anchorMax = from->anchorMax;
          to->anchoredPosition = from->anchoredPosition;
        }
      }
  }
  // The skin row: what each skin costs, which is owned and which is selected.
  for (size_t i = 0; i < skinPrices.size() && i < ItemSkins.size(); ++i) {
    const int32_t price = at(Prices, static_cast<int32_t>(i));
    if (engine::Text* t = skinPrices[i].get()) t->text = price < 1 ? "OWNED" : std::to_string(price);
    if (i < skinLocks.size()) setActive(skinLocks[i], price >= 1);
    if (i < skinFrames.size())
      if (engine::UiImage* frame = skinFrames[i].get())
        frame->color = static_cast<int32_t>(i) == currentobj_ ? kSelectedFrame
                       : price < 1                            ? kOwnedFrame
                                                              : kLockedFrame;
  }
}

void StoreItem::OpenWeapon() {
  StoreManager* store = storeManager.get();
  if (store) store->PlayButtonsound();
  entity().setActive(true);
  if (engine::UiImage* lit = weapon_button.get()) lit->color = kSelectedFrame;
  if (!store) return;
  for (const engine::Ref<StoreItem>& ref : store->storeitems) {
    StoreItem* other = ref.get();
    if (!other || other->UniqueId == UniqueId) continue;
    if (engine::UiImage* dim = other->weapon_button.get()) dim->color = kLockedFrame;
    other->entity().setActive(false);
  }
}

void StoreItem::SelectSkin(int i) {
  StoreManager* store = storeManager.get();
  if (store) store->PlayButtonsound();
  for (const engine::Ref<engine::Button>& b : {buy, equip_button_primary, equip_button_secondary})
    if (engine::Button* button = b.get()) button->onClick.removeAllListeners();
  engine::Button* character = store ? store->EquipButton_character.get() : nullptr;
  if (character) character->onClick.removeAllListeners();
  // A stale index (a skin list shorter than the buttons) selects the first skin rather than read past it.
  currentobj_ = i >= 0 && i < skinCount() ? i : 0;
  const engine::Ref<StoreItem> self(*this);
  auto bind = [&self](const engine::Ref<engine::Button>& b, void (StoreItem::*op)()) {
    if (engine::Button* button = b.get())
      button->onClick.addListener([self, op] {
        if (StoreItem* item = self.get()) (item->*op)();
      });
  };
  bind(buy, &StoreItem::BuySkin);
  bind(equip_button_primary, &StoreItem::EquipPrimary);
  bind(equip_button_secondary, &StoreItem::EquipSecondary);
  if (store) bind(store->EquipButton_character, &StoreItem::EquipCharacter);
}

void StoreItem::BuySkin() {
  StoreManager* store = storeManager.get();
  SaveDataBase* db = store ? store->saveData() : nullptr;
  if (!store || !db || currentobj_ >= skinCount()) return;
  const int32_t price = at(Prices, currentobj_);
  if (store->TotalCoins() < price) return;
  const auto id = static_cast<size_t>(UniqueId);
  // After a reset the lists are empty until the store is made again: the item gets its entry here, with skin
  // 0 owned, as a first purchase before any read-back does.
  if (db->saveItems.size() <= id) db->saveItems.resize(id + 1);
  if (db->specificWeapons.size() <= id) db->specificWeapons.resize(id + 1);
  if (!db->specificWeapons[id]) {
    db->saveItems[id] = SaveItem(SpecificWeapon, ItemSkins.front(), 0);
    db->specificWeapons[id] = std::make_shared<game::SpecificWeapon>(0);
  }
  store->PlayButtonsound();
  const int32_t wasPrice = price;
  Prices[static_cast<size_t>(currentobj_)] = 0;
  // A skin owned already is not listed again: the list stays as short as the skins, so no number of taps
  // can grow the save past what the reader takes.
  std::vector<int32_t>& owned = db->specificWeapons[id]->weapons;
  const bool fresh = std::find(owned.begin(), owned.end(), currentobj_) == owned.end();
  if (!fresh && price < 1) {
    store->LoadData();
    return;
  }
  if (fresh) db->specificWeapons[id]->Add(currentobj_);
  // The skin reaches the save file before the coins leave the balance: a crash in between leaves the player
  // a skin he did not pay for rather than coins paid for nothing. A save that cannot be written undoes the
  // purchase.
  if (!store->SaveData()) {
    if (fresh) db->specificWeapons[id]->weapons.pop_back();
    Prices[static_cast<size_t>(currentobj_)] = wasPrice;
    return;
  }
  store->setTotalCoins(store->TotalCoins() - price);
  kStoredCoins.write(scene(), store->TotalCoins());
  store->LoadData();
}

void StoreItem::equipInto(size_t slot) {
  StoreManager* store = storeManager.get();
  SaveDataBase* db = store ? store->saveData() : nullptr;
  if (!store || !db || currentobj_ >= skinCount()) return;
  // Equipping needs no purchase of its own, but only an owned or free skin can be carried, and only in a
  // slot of its kind.
  if (at(Prices, currentobj_) >= 1) return;
  if (slot < 2 ? !asWeapon(SpecificWeapon) : !asAbilityItem(SpecificWeapon)) return;
  store->PlayButtonsound();
  const auto id = static_cast<size_t>(UniqueId);
  if (db->itemContainers.size() < 3) db->itemContainers.resize(3);
  if (db->saveItems.size() <= id) db->saveItems.resize(id + 1);
  setEquipnumber(currentobj_);
  db->itemContainers[slot] = ItemContainer(SpecificWeapon);
  db->saveItems[id].Weapon = SpecificWeapon;
  db->saveItems[id].Skin = ItemSkins[static_cast<size_t>(currentobj_)];
  db->saveItems[id].equipid = currentobj_;
  store->SaveData();
  store->LoadData();
}

void StoreItem::EquipPrimary() {
  const StoreManager* store = storeManager.get();
  const SaveDataBase* db = store ? store->saveData() : nullptr;
  if (db && db->itemContainers.size() > 1 && db->itemContainers[1].Item == SpecificWeapon) return;
  equipInto(0);
}

void StoreItem::EquipSecondary() {
  const StoreManager* store = storeManager.get();
  const SaveDataBase* db = store ? store->saveData() : nullptr;
  if (db && !db->itemContainers.empty() && db->itemContainers[0].Item == SpecificWeapon) return;
  equipInto(1);
}

void StoreItem::EquipCharacter() { equipInto(2); }

}  // namespace game
