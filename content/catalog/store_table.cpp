/*
 * Holds the store's price list and joins it to the catalog by item id. storeOffers looks up each
 * row's item and copies its levels into an offer; firstWeapons picks the starting kit by the same
 * ids. The skin ids are checked while compiling, since saves depend on them.
 */
#include "content/catalog/store_table.h"

#include <iterator>

#include "engine/core/log.h"
#include "game/items/item_catalog.h"

namespace content {

namespace {

// bonus is the level's full figure, damage for a gun and extra health for a character, not a step
// on the level before: the first gun runs 22, 25, 28, 32, and 22 is its damage in the catalog.
struct SkinRow {
  int32_t id;
  const char* sprite;
  const char* name;
  int32_t price;
  int32_t bonus;
};

// The array has room for 4 levels and skinCount says how many are filled. Characters have 3, and
// the empty slot's id is 0, so nothing may read beyond skinCount.
struct OfferRow {
  int32_t item;
  bool defaultItem;
  SkinRow skins[4];
  int skinCount;
};

// Each level costs more and hits (or holds) harder; the first level's numbers are the catalog's own, so a
// player who never shops fights with the records as authored. A default item's first level is free.
constexpr OfferRow kOffers[] = {
    {1,
     true,
     {{110, "gun_rifle", "Standard", 0, 22},
      {111, "gun_rifle_desert", "Desert", 300, 25},
      {112, "gun_rifle_arctic", "Arctic", 800, 28},
      {113, "gun_rifle_gold", "Gold", 2000, 32}},
     4},
    {2,
     true,
     {{120, "gun_pistol", "Standard", 0, 30},
      {121, "gun_pistol_desert", "Desert", 200, 34},
      {122, "gun_pistol_arctic", "Arctic", 600, 38},
      {123, "gun_pistol_gold", "Gold", 1500, 43}},
     4},
    {3,
     false,
     {{130, "gun_smg", "Standard", 600, 13},
      {131, "gun_smg_desert", "Desert", 900, 15},
      {132, "gun_smg_arctic", "Arctic", 1500, 17},
      {133, "gun_smg_gold", "Gold", 2800, 20}},
     4},
    {4,
     false,
     {{140, "gun_ak", "Standard", 900, 28},
      {141, "gun_ak_desert", "Desert", 1200, 31},
      {142, "gun_ak_arctic", "Arctic", 1800, 35},
      {143, "gun_ak_gold", "Gold", 3200, 40}},
     4},
    {5,
     false,
     {{150, "gun_shotgun", "Standard", 1100, 18},
      {151, "gun_shotgun_desert", "Desert", 1500, 20},
      {152, "gun_shotgun_arctic", "Arctic", 2200, 23},
      {153, "gun_shotgun_gold", "Gold", 3600, 27}},
     4},
    {6,
     false,
     {{160, "gun_beam", "Standard", 1500, 9},
      {161, "gun_beam_desert", "Desert", 2000, 10},
      {162, "gun_beam_arctic", "Arctic", 2800, 12},
      {163, "gun_beam_gold", "Gold", 4500, 14}},
     4},
    {7,
     false,
     {{170, "gun_flamer", "Standard", 1800, 4},
      {171, "gun_flamer_desert", "Desert", 2400, 5},
      {172, "gun_flamer_arctic", "Arctic", 3200, 6},
      {173, "gun_flamer_gold", "Gold", 5000, 7}},
     4},
    {8,
     true,
     {{180, "char_ranger", "Standard", 0, 0},
      {181, "char_ranger_veteran", "Veteran", 400, 15},
      {182, "char_ranger_elite", "Elite", 1200, 35}},
     3},
    {9,
     false,
     {{190, "char_commando", "Standard", 800, 25},
      {191, "char_commando_veteran", "Veteran", 1400, 40},
      {192, "char_commando_elite", "Elite", 2400, 60}},
     3},
    {10,
     false,
     {{200, "char_medic", "Standard", 1400, 50},
      {201, "char_medic_veteran", "Veteran", 2200, 70},
      {202, "char_medic_elite", "Elite", 3400, 95}},
     3},
    {11,
     false,
     {{210, "char_ghost", "Standard", 2000, 75},
      {211, "char_ghost_veteran", "Veteran", 3000, 100},
      {212, "char_ghost_elite", "Elite", 4500, 130}},
     3},
};

// The save file names skins by these ids: never 0, never shared, and clear of the item ids.
consteval bool skinIdsUniqueAndSet() {
  int32_t ids[std::size(kOffers) * 4]{};
  size_t n = 0;
  for (const OfferRow& row : kOffers) {
    // Tested first, so that the loop below stays inside skins and ids.
    if (row.skinCount < 1 || row.skinCount > 4) return false;
    for (int k = 0; k < row.skinCount; ++k) ids[n++] = row.skins[k].id;
  }
  for (size_t i = 0; i < n; ++i) {
    // Also refuses 0, and keeps clear of the item ids only as long as those stay below 100; they
    // end at 23 now.
    if (ids[i] < 100) return false;
    for (size_t j = i + 1; j < n; ++j)
      if (ids[i] == ids[j]) return false;
  }
  return true;
}
static_assert(skinIdsUniqueAndSet(), "every skin needs an id of its own, from 100 up");

}  // namespace

std::vector<game::StoreOffer> storeOffers(const game::ItemCatalog& catalog) {
  std::vector<game::StoreOffer> offers;
  for (const OfferRow& row : kOffers) {
    game::StoreOffer offer;
    // A miss costs only this one offer. The item pointer still belongs to the catalog, which must
    // outlive the offers.
    offer.item = catalog.findItem(row.item);
    if (!offer.item) {
      engine::logError("store: no item with id " + std::to_string(row.item) + "; it is not sold");
      continue;
    }
    offer.defaultItem = row.defaultItem;
    for (int k = 0; k < row.skinCount; ++k) {
      const SkinRow& s = row.skins[k];
      // Filled by position, so the order must match the fields of the offer's skin type.
      offer.skins.push_back({s.id, s.sprite, s.name, s.price, s.bonus});
    }
    offers.push_back(std::move(offer));
  }
  return offers;
}

// The M4, the P226 and the Ranger, the three rows marked as default items above. A missing id
// would leave a null in the list, with nothing logged here.
std::vector<game::Item*> firstWeapons(const game::ItemCatalog& catalog) {
  return {catalog.findItem(1), catalog.findItem(2), catalog.findItem(8)};
}

}  // namespace content
