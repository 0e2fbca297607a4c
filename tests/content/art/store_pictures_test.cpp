#include <gtest/gtest.h>

#include <map>
#include <set>
#include <string>
#include <vector>

#include "content/art/skins.h"
#include "content/art/sprites.h"
#include "content/catalog/catalog.h"
#include "content/catalog/store_table.h"
#include "game/items/item_records.h"
#include "tests/content/art/drawn_sprites.h"

namespace content {
namespace {

using testing::drawnSprite;

// What the store sells, read from its own table: the cases of the tests below.
std::vector<game::StoreOffer> offers() {
  static const Catalog catalog;
  return storeOffers(catalog);
}

// Each gun in the store is told apart at a glance: its standard picture is its own, drawn differently from
// every other gun's, and its skins are that picture in the store's finishes. The gun's record starts on the
// same picture, so the hand and the weapon panel show what the store shows.
TEST(StorePictures, EveryGunHasAPictureFamilyOfItsOwn) {
  const std::vector<std::string> finishes = art::gunFinishes();
  std::map<std::string, std::string> gunOf;  // standard picture -> the gun that shows it
  int guns = 0;
  for (const game::StoreOffer& offer : offers()) {
    if (!game::asWeapon(offer.item)) continue;
    ++guns;
    const std::string& name = offer.item->NameofItem;
    SCOPED_TRACE(name);
    ASSERT_EQ(offer.skins.size(), finishes.size() + 1);
    const std::string& standard = offer.skins[0].sprite;
    EXPECT_EQ(offer.item->Skin, standard);
    const auto [shared, fresh] = gunOf.emplace(standard, name);
    EXPECT_TRUE(fresh) << standard << " is also the picture of " << shared->second;
    for (size_t k = 1; k < offer.skins.size(); ++k)
      EXPECT_EQ(offer.skins[k].sprite, standard + "_" + finishes[k - 1]);
    for (const auto& [picture, other] : gunOf) {
      if (other == name) continue;
      EXPECT_FALSE(drawnSprite(picture).image.rgba == drawnSprite(standard).image.rgba)
          << name << " is drawn as " << other;
    }
  }
  EXPECT_EQ(guns, 7);
}

// A skin named in the store table but never drawn would show as a blank; the store, the hand and the
// weapon panel draw it at play size, and the store and panel its detailed copy as well.
TEST(StorePictures, EverySkinTheStoreNamesIsDrawn) {
  const std::vector<std::string> ids = spriteIds();
  const std::set<std::string> drawn(ids.begin(), ids.end());
  int skins = 0;
  for (const game::StoreOffer& offer : offers())
    for (const game::StoreSkin& skin : offer.skins) {
      ++skins;
      EXPECT_TRUE(drawn.count(skin.sprite)) << offer.item->NameofItem << ": " << skin.sprite;
      if (!game::asWeapon(offer.item)) continue;
      EXPECT_TRUE(drawn.count(skin.sprite + "@detail")) << offer.item->NameofItem << ": " << skin.sprite;
    }
  EXPECT_EQ(skins, 7 * 4 + 4 * 3);
}

}  // namespace
}  // namespace content
