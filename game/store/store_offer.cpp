/*
 * Translates between the ids of a save file and the store's records by linear search, where the
 * first match wins. Both skin lookups go through offerOf, so a skin is only ever sought among
 * those of its own item.
 */
#include "game/store/store_offer.h"

#include "game/items/item_catalog.h"

namespace game {

Item* SaveNames::item(int32_t instanceID) const {
  if (instanceID == 0) return nullptr;
  for (const StoreOffer& offer : offers_)
    if (offer.item && offer.item->instanceID == instanceID) return offer.item;
  return catalog_ ? catalog_->findItem(instanceID) : nullptr;
}

const StoreOffer* SaveNames::offerOf(const Item* item) const {
  if (!item) return nullptr;
  for (const StoreOffer& offer : offers_)
    if (offer.item == item) return &offer;
  return nullptr;
}

const StoreSkin* SaveNames::skinOf(const Item* item, int32_t skinId) const {
  const StoreOffer* offer = offerOf(item);
  // Id 0 is what skinId answers for no skin, so it must not match a row.
  if (!offer || skinId == 0) return nullptr;
  for (const StoreSkin& skin : offer->skins)
    if (skin.instanceID == skinId) return &skin;
  return nullptr;
}

int32_t SaveNames::skinId(const Item* item, std::string_view sprite) const {
  const StoreOffer* offer = offerOf(item);
  if (!offer) return 0;
  for (const StoreSkin& skin : offer->skins)
    if (skin.sprite == sprite) return skin.instanceID;
  return 0;
}

}  // namespace game
