/*
 * Turns the store's save database into one compact JSON line and merges such a line back into a
 * database. Reading has two stages with different strictness: decodeSaveText copies the text's
 * numbers into a SavedText and rejects the whole text on the first wrong shape, while applySave
 * resolves those numbers against the store's offers and replaces or leaves out single values that
 * do not match, with a note. applyEquippedSkins pairs offers and entries by position, so it relies
 * on the offer order that applySave gives the database.
 */
#include "game/store/save_codec.h"

#include <algorithm>
#include <limits>
#include <nlohmann/json.hpp>

namespace game {

namespace {

using nlohmann::json;
using nlohmann::ordered_json;

// The inner pair of a string and a value makes nlohmann build an object, not an array: id 7
// becomes {"instanceID":7}.
ordered_json reference(int32_t id) { return ordered_json{{"instanceID", id}}; }

int32_t idOf(const Item* item) { return item ? item->instanceID : 0; }

// ---- Reading: every step says where it went wrong, in the player's terms when it can.

struct Refusal {
  // Thrown by the reading helpers at whatever depth they find a problem and caught in
  // decodeSaveText, so the helpers can return plain values and need no error result of their own.
  std::string message;
};

int32_t asInt32(const json& value, const std::string& where) {
  if (value.is_number_integer()) {
    // Unsigned and signed integers both land here; floats and out-of-range values do not.
    if (value.is_number_unsigned()) {
      // nlohmann parses a literal without a minus sign as unsigned, so only the upper bound needs
      // a check here: 2147483647 passes, 2147483648 falls through to the refusal below.
      const auto u = value.get<uint64_t>();
      if (u <= static_cast<uint64_t>(std::numeric_limits<int32_t>::max())) return static_cast<int32_t>(u);
    } else {
      const auto s = value.get<int64_t>();
      if (s >= std::numeric_limits<int32_t>::min() && s <= std::numeric_limits<int32_t>::max())
        return static_cast<int32_t>(s);
    }
    throw Refusal{where + " is " + value.dump() + ", which is no 32-bit integer"};
  }
  // A whole number written as 1.0 is a float to the parser and is refused here, not rounded.
  throw Refusal{where + " should be an integer, but is " + std::string(value.type_name())};
}

// Returns a reference into the parsed tree, so it is valid only while that tree lives. The type
// check comes first because the key lookup makes sense for objects only.
const json& member(const json& object, const char* key, const std::string& where) {
  if (!object.is_object())
    throw Refusal{where + " should be an object, but is " + std::string(object.type_name())};
  auto it = object.find(key);
  if (it == object.end()) throw Refusal{where + " has no \"" + key + "\""};
  return *it;
}

// Null means that the key is absent. A key whose value is JSON null still gives a pointer, so
// "Skin":null is not treated as missing: referenceId refuses it as no object.
const json* optionalMember(const json& object, const char* key) {
  auto it = object.find(key);
  return it == object.end() ? nullptr : &*it;
}

// Extends the path for the message at each level: a bad id in the fourth entry's skin is reported
// as saveItems[3].Skin.instanceID.
int32_t referenceId(const json& value, const std::string& where) {
  return asInt32(member(value, "instanceID", where), where + ".instanceID");
}

const json& list(const json& value, std::size_t limit, const std::string& where) {
  if (!value.is_array()) throw Refusal{where + " should be a list, but is " + std::string(value.type_name())};
  // The limit itself is allowed: with 1024, a list of 1024 entries passes and one of 1025 is
  // refused. Callers check through here before they loop or reserve, so the text cannot dictate an
  // unbounded allocation.
  if (value.size() > limit)
    throw Refusal{where + " holds " + std::to_string(value.size()) + " entries, more than the " +
                  std::to_string(limit) + " a save can have"};
  return value;
}

SavedText readText(const json& root) {
  if (!root.is_object())
    throw Refusal{"the save text should be an object, but is " + std::string(root.type_name())};
  SavedText saved;
  if (const json* items = optionalMember(root, "saveItems")) {
    // Engaging the optional before the loop keeps an empty list distinct from an absent key.
    // applySave replaces what the database had for the first and keeps it for the second.
    auto& out = saved.saveItems.emplace();
    size_t i = 0;
    for (const json& entry : list(*items, kMaxSavedItems, "saveItems")) {
      const std::string where = "saveItems[" + std::to_string(i++) + "]";
      if (!entry.is_object())
        throw Refusal{where + " should be an object, but is " + std::string(entry.type_name())};
      SavedText::Entry e;
      // Each of the three keys may be missing on its own and then stays nullopt, which lets
      // applySave keep the current value for just that field.
      if (const json* v = optionalMember(entry, "Weapon")) e.weapon = referenceId(*v, where + ".Weapon");
      if (const json* v = optionalMember(entry, "Skin")) e.skin = referenceId(*v, where + ".Skin");
      if (const json* v = optionalMember(entry, "equipid")) e.equipid = asInt32(*v, where + ".equipid");
      out.push_back(e);
    }
  }
  if (const json* owned = optionalMember(root, "specificWeapons")) {
    auto& out = saved.specificWeapons.emplace();
    size_t i = 0;
    for (const json& entry : list(*owned, kMaxSavedItems, "specificWeapons")) {
      const std::string where = "specificWeapons[" + std::to_string(i++) + "]";
      // The slot is added before the null check so that positions stay aligned with saveItems:
      // entry 2 here must describe the item of saved entry 2, even when entry 1 is null.
      std::vector<int32_t>& skins = out.emplace_back();
      // An item never owned may be written as null by another writer: it owns nothing.
      if (entry.is_null()) continue;
      const json& weapons = list(member(entry, "weapons", where), kMaxOwnedSkinsPerItem, where + ".weapons");
      skins.reserve(weapons.size());
      size_t k = 0;
      for (const json& index : weapons)
        skins.push_back(asInt32(index, where + ".weapons[" + std::to_string(k++) + "]"));
    }
  }
  if (const json* containers = optionalMember(root, "itemContainers")) {
    auto& out = saved.itemContainers.emplace();
    size_t i = 0;
    for (const json& entry : list(*containers, kMaxSavedContainers, "itemContainers")) {
      const std::string where = "itemContainers[" + std::to_string(i++) + "]";
      // Unlike the keys of a saved item, "Item" is required: the position in this list is the
      // slot, so an entry without it refuses the text.
      out.push_back(referenceId(member(entry, "Item", where), where + ".Item"));
    }
  }
  return saved;
}

}  // namespace

std::string encodeSaveText(const SaveDataBase& db, const SaveNames& names) {
  ordered_json items = ordered_json::array();
  // The skin's sprite is translated to its record id within the item, so the text holds numbers
  // only. ordered_json keeps the keys in insertion order, where plain json would sort them.
  for (const SaveItem& item : db.saveItems)
    items.push_back({{"Weapon", reference(idOf(item.Weapon))},
                     {"Skin", reference(names.skinId(item.Weapon, item.Skin))},
                     {"equipid", item.equipid}});
  ordered_json owned = ordered_json::array();
  // An item never owned is written as an empty list, not skipped, because the reader pairs this
  // list with saveItems by position.
  for (const auto& entry : db.specificWeapons)
    owned.push_back({{"weapons", entry ? ordered_json(entry->weapons) : ordered_json::array()}});
  ordered_json containers = ordered_json::array();
  for (const ItemContainer& c : db.itemContainers) containers.push_back({{"Item", reference(idOf(c.Item))}});
  ordered_json root;
  root["saveItems"] = std::move(items);
  root["specificWeapons"] = std::move(owned);
  root["itemContainers"] = std::move(containers);
  return root.dump();
}

bool decodeSaveText(std::string_view text, SavedText* out, std::string* error) {
  // Returns false so that each failure can be reported and returned in one statement; the message
  // is dropped when the caller passed no error string.
  auto refuse = [error](std::string message) {
    if (error) *error = std::move(message);
    return false;
  };
  // Checked before parsing, so an oversized text costs no parse tree.
  if (text.size() > kMaxSaveFileBytes)
    return refuse("the save text is " + std::to_string(text.size()) + " bytes, more than a save can be");
  // The parser checks UTF-8 as it reads strings; a stray byte outside one is a syntax error either way.
  json root;
  try {
    root = json::parse(text.begin(), text.end());
  } catch (const json::exception& e) {
    return refuse(std::string("the save text is not valid JSON: ") + e.what());
  }
  try {
    // Read into a local first: a Refusal thrown halfway leaves *out as it was. A null out makes
    // this a pure check.
    SavedText saved = readText(root);
    if (out) *out = std::move(saved);
    return true;
  } catch (const Refusal& r) {
    return refuse(r.message);
  }
}

SaveItem seededSaveItem(const StoreOffer& offer) {
  return SaveItem(offer.item, offer.skins.empty() ? std::string() : offer.skins.front().sprite, 0);
}

namespace {

// A default item starts with skin 0 owned; for another item the list exists but is empty.
std::shared_ptr<SpecificWeapon> seededOwnership(const StoreOffer& offer) {
  return std::make_shared<SpecificWeapon>(offer.defaultItem ? SpecificWeapon(0) : SpecificWeapon());
}

std::string itemName(const Item* item) {
  return item ? "\"" + item->NameofItem + "\"" : std::string("an item");
}

// The entry that db already holds for `item`, as an index, or nullopt.
std::optional<size_t> currentEntry(const SaveDataBase& db, const Item* item) {
  // Compares record pointers, not positions, so it finds the item even when db is in another order
  // than the offers. The first match wins.
  for (size_t i = 0; i < db.saveItems.size(); ++i)
    if (db.saveItems[i].Weapon == item) return i;
  return std::nullopt;
}

// Slots 0 and 1 take weapons, slot 2 a character item. The casts only satisfy the helpers'
// parameter type; the result is tested and the record is not changed.
bool fitsSlot(const Item* item, size_t slot) {
  return slot < 2 ? asWeapon(const_cast<Item*>(item)) != nullptr
                  : asAbilityItem(const_cast<Item*>(item)) != nullptr;
}

}  // namespace

void applySave(const SavedText& saved, const SaveNames& names, std::span<Item* const> firstweapons,
               SaveDataBase& db, std::vector<std::string>* notes) {
  auto note = [notes](std::string message) {
    if (notes) notes->push_back(std::move(message));
  };
  const std::span<const StoreOffer> offers = names.offers();

  // Which saved entry belongs to which offer, by the item's id; the first entry for an item wins.
  std::vector<std::optional<size_t>> savedFor(offers.size());
  if (saved.saveItems) {
    for (size_t j = 0; j < saved.saveItems->size(); ++j) {
      const SavedText::Entry& e = (*saved.saveItems)[j];
      // A missing Weapon key counts as id 0, the same as a written empty reference.
      const int32_t id = e.weapon.value_or(0);
      Item* item = names.item(id);
      const StoreOffer* offer = names.offerOf(item);
      if (!offer) {
        note("the save names item id " + std::to_string(id) + " in entry " + std::to_string(j) +
             ", which the store does not sell; it is left out");
        continue;
      }
      // The offer's index comes from pointer distance, which requires offerOf to return an element
      // of the very span that offers() gives.
      const auto at = static_cast<size_t>(offer - offers.data());
      if (savedFor[at]) {
        note("the save lists " + itemName(item) + " twice; entry " + std::to_string(j) + " is left out");
        continue;
      }
      savedFor[at] = j;
    }
  }

  std::vector<SaveItem> items;
  std::vector<std::shared_ptr<SpecificWeapon>> owned;
  items.reserve(offers.size());
  owned.reserve(offers.size());
  for (size_t i = 0; i < offers.size(); ++i) {
    const StoreOffer& offer = offers[i];
    const auto skinCount = static_cast<int32_t>(offer.skins.size());
    const std::optional<size_t> was = currentEntry(db, offer.item);
    // Starts from a copy of the current entry, or from the seed, and the save then overrides
    // single fields. db itself stays untouched until the end, since later rounds still search it.
    SaveItem item = was ? db.saveItems[*was] : seededSaveItem(offer);
    std::shared_ptr<SpecificWeapon> skins;
    if (was && *was < db.specificWeapons.size() && db.specificWeapons[*was]) skins = db.specificWeapons[*was];

    if (const std::optional<size_t> j = savedFor[i]) {
      const SavedText::Entry& e = (*saved.saveItems)[*j];
      if (e.equipid) {
        // With 3 skins the indices 0 to 2 are accepted; 3 or -1 gives a note and index 0.
        if (*e.equipid >= 0 && *e.equipid < skinCount) {
          item.equipid = *e.equipid;
        } else {
          note("the save equips skin " + std::to_string(*e.equipid) + " of " + itemName(offer.item) +
               ", which has " + std::to_string(skinCount) + " skins; its first skin is equipped");
          item.equipid = 0;
        }
      }
      if (e.skin) {
        if (const StoreSkin* skin = names.skinOf(offer.item, *e.skin)) {
          item.Skin = skin->sprite;
        } else {
          // Id 0 gets no note, because encodeSaveText writes it for a skin without a known id, so
          // it is no sign of damage.
          if (*e.skin != 0)
            note("the save names skin id " + std::to_string(*e.skin) + " for " + itemName(offer.item) +
                 ", which is none of its skins; the skin of its level is shown");
          item.Skin = offer.skins[static_cast<size_t>(item.equipid)].sprite;
        }
      }
      if (saved.specificWeapons) {
        // A new object rather than an edit of the current one, which others may share. The saved
        // list replaces ownership instead of adding to it.
        skins = std::make_shared<SpecificWeapon>();
        // Indexed by the saved position j, not the offer index i. If the save lists B then A and
        // the store offers A then B, A has i = 0 and j = 1 and takes its skins from list 1. A list
        // too short for j leaves the item with no owned skins.
        if (*j < saved.specificWeapons->size()) {
          int dropped = 0;
          for (int32_t index : (*saved.specificWeapons)[*j]) {
            if (index >= 0 && index < skinCount)
              skins->Add(index);
            else
              ++dropped;
          }
          if (dropped > 0)
            note("the save owns " + std::to_string(dropped) + " skin(s) of " + itemName(offer.item) +
                 " that it does not have; they are left out");
        }
      }
    }
    // Whatever came before, the index into the skins must hold from here on.
    if (item.equipid < 0 || item.equipid >= skinCount) item.equipid = 0;
    item.Weapon = offer.item;
    // Translating the sprite to an id and back tests whether it belongs to this item. A sprite
    // that fails gets replaced by that of the equipped index, which the check above has just put
    // in range.
    if (!names.skinOf(offer.item, names.skinId(offer.item, item.Skin)))
      item.Skin = offer.skins.empty() ? std::string() : offer.skins[static_cast<size_t>(item.equipid)].sprite;
    items.push_back(std::move(item));
    // The seed applies only when neither the save nor db had ownership. An empty list from the
    // save counts as an answer and stays empty.
    owned.push_back(skins ? std::move(skins) : seededOwnership(offer));
  }
  std::vector<ItemContainer> containers(3);
  for (size_t slot = 0; slot < 3; ++slot) {
    Item* fallback = slot < firstweapons.size() ? firstweapons[slot] : nullptr;
    Item* current = slot < db.itemContainers.size() ? db.itemContainers[slot].Item : nullptr;
    // The starting item is used as passed, without a fitsSlot check, so firstweapons must be
    // ordered primary, secondary, character.
    Item* chosen = fitsSlot(current, slot) ? current : fallback;
    if (saved.itemContainers && slot < saved.itemContainers->size()) {
      const int32_t id = (*saved.itemContainers)[slot];
      Item* item = names.item(id);
      static constexpr const char* kSlots[] = {"primary weapon", "secondary weapon", "character"};
      if (fitsSlot(item, slot)) {
        chosen = item;
      } else {
        note(std::string("the save's ") + kSlots[slot] + " is " +
             (item ? itemName(item) + ", which cannot go there"
                   : "item id " + std::to_string(id) + ", which is unknown") +
             "; the starting one is used");
        // A saved choice that does not fit falls back to the starting item, even if db held a
        // usable one for this slot.
        chosen = fallback;
      }
    }
    containers[slot] = ItemContainer(chosen);
  }
  if (containers[0].Item && containers[0].Item == containers[1].Item) {
    note("the save carries " + itemName(containers[0].Item) +
         " in both weapon slots; the secondary is reset");
    // Picks a starting weapon other than the one carried. With starting weapons A and B, a save
    // with C twice gets B as secondary, and one with B twice gets A.
    Item* other = firstweapons.size() > 1 && firstweapons[1] != containers[0].Item ? firstweapons[1]
                  : firstweapons.size() > 0                                        ? firstweapons[0]
                                                                                   : nullptr;
    containers[1] = ItemContainer(other);
  }

  // The three lists are replaced together at the end, because saveItems and specificWeapons must
  // match by position.
  db.saveItems = std::move(items);
  db.specificWeapons = std::move(owned);
  db.itemContainers = std::move(containers);
}

void applyEquippedSkins(const SaveDataBase& db, std::span<const StoreOffer> offers) {
  for (size_t i = 0; i < offers.size() && i < db.saveItems.size(); ++i) {
    const StoreOffer& offer = offers[i];
    const SaveItem& saved = db.saveItems[i];
    // Skips an offer whose entry at the same position is for another item, so a database not in
    // offer order changes nothing for it, rather than giving it a foreign skin.
    if (!offer.item || saved.Weapon != offer.item || offer.skins.empty()) continue;
    // With 3 skins, an equipid of 5 counts as level 0. The level picks the bonus, while the sprite
    // comes from the saved skin when there is one.
    const auto level = static_cast<size_t>(
        saved.equipid >= 0 && static_cast<size_t>(saved.equipid) < offer.skins.size() ? saved.equipid : 0);
    offer.item->Skin = saved.Skin.empty() ? offer.skins[level].sprite : saved.Skin;
    if (Weapon* weapon = asWeapon(offer.item))
      weapon->givedamage = offer.skins[level].bonus;
    else if (AbilityItem* character = asAbilityItem(offer.item))
      character->bonusHealth = offer.skins[level].bonus;
  }
}

}  // namespace game
