#pragma once

#include <vector>

#include "game/store/store_offer.h"

namespace game {
class ItemCatalog;
}

namespace content {

/// The store's version: the save file is "player1.data". A build whose store can no longer read the old
/// entries by their ids changes it and starts a fresh file, while coins and stage stay.
inline constexpr const char* kStoreVersion = "1";

/// What the store sells, in store order (guns, then characters), each with its skins: a look and an upgrade
/// level at once. Skin ids are written in the table and never change from build to build, as item ids do. An
/// item id the catalog does not have is left out with an error.
std::vector<game::StoreOffer> storeOffers(const game::ItemCatalog& catalog);

/// The starting kit of a first run, as the store seeds it: primary, secondary, character.
std::vector<game::Item*> firstWeapons(const game::ItemCatalog& catalog);

}  // namespace content
