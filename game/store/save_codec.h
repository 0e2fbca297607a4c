#pragma once

// The save database as the save file's compact JSON line, and back.
//
// {"saveItems":[{"Weapon":{"instanceID":1},"Skin":{"instanceID":101},"equipid":0},...],
//  "specificWeapons":[{"weapons":[0,2]},{"weapons":[]},...],
//  "itemContainers":[{"Item":{"instanceID":1}},{"Item":{"instanceID":2}},{"Item":{"instanceID":8}}]}
//
// (one line, no spaces). A record reference is {"instanceID":n}, 0 for none. Reading is two steps: the
// text is checked for shape and limits (decodeSaveText), then its ids are matched against the store's
// offers (applySave), which never lets a stored number index anything unchecked.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "game/store/save_database.h"
#include "game/store/store_offer.h"

namespace game {

/// Limits past which a text is refused rather than read: no store comes near them.
inline constexpr std::size_t kMaxSaveFileBytes = 1 << 20;
inline constexpr std::size_t kMaxSavedItems = 1024;
inline constexpr std::size_t kMaxOwnedSkinsPerItem = 4096;
inline constexpr std::size_t kMaxSavedContainers = 16;

/// What a save text holds, ids as written. A key the text lacks stays nullopt.
struct SavedText {
  struct Entry {
    std::optional<int32_t> weapon;
    std::optional<int32_t> skin;
    std::optional<int32_t> equipid;
  };
  std::optional<std::vector<Entry>> saveItems;
  std::optional<std::vector<std::vector<int32_t>>> specificWeapons;
  /// Item ids (0 for an empty container).
  std::optional<std::vector<int32_t>> itemContainers;
};

/// The compact JSON line of `db`. A record the names do not know is written as id 0.
std::string encodeSaveText(const SaveDataBase& db, const SaveNames& names);

/// Checks and reads a save text: valid UTF-8 JSON, one object whose known keys have the shape above, every
/// number a 32-bit integer, no list past its limit. Keys it does not know are skipped. False with `*error`
/// set (and `*out` unchanged) otherwise.
bool decodeSaveText(std::string_view text, SavedText* out, std::string* error = nullptr);

/// Overwrites `db` from `saved`, so that it holds one entry per offer, in offer order, and three valid
/// containers. Entries are matched to offers by their item's id, so a store that gained, lost or reordered
/// items still reads the entries it knows. What the text lacks comes from `db` as it was, else from the
/// first-run seed (`firstweapons`: primary, secondary, character). Anything that cannot be used (an unknown
/// id, a skin index past the item's skins, a container of the wrong kind, one gun in both weapon slots) is
/// left out and said once in `*notes`.
void applySave(const SavedText& saved, const SaveNames& names, std::span<Item* const> firstweapons,
               SaveDataBase& db, std::vector<std::string>* notes);

/// The seeded entry of an offer: its first skin, equipped; skin 0 owned only for a default item.
SaveItem seededSaveItem(const StoreOffer& offer);

/// Writes each offer's equipped skin and its bonus into the item record: the next stage draws and fights
/// with them. An equip index outside the skins counts as the first skin.
void applyEquippedSkins(const SaveDataBase& db, std::span<const StoreOffer> offers);

}  // namespace game
