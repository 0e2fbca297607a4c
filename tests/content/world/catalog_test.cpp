#include <gtest/gtest.h>

#include <set>

#include "content/catalog/catalog.h"

using namespace game;

TEST(Catalog, EveryRecordHasAStableUniqueIdAndIsFoundByIt) {
  content::Catalog a, b;
  std::set<int32_t> ids;
  auto check = [&](Item* item) {
    ASSERT_NE(item->instanceID, 0);
    EXPECT_TRUE(ids.insert(item->instanceID).second) << item->NameofItem;
    EXPECT_EQ(a.findItem(item->instanceID), item);
  };
  for (Weapon* w : a.weapons()) check(w);
  for (AbilityItem* c : a.characters()) check(c);
  for (AbilityItem* p : a.abilities()) check(p);
  for (AbilityItem* p : a.pickups()) check(p);
  // A second catalog of the same build hands out the same ids: the save file names records by them.
  for (size_t i = 0; i < a.weapons().size(); ++i)
    EXPECT_EQ(a.weapons()[i]->instanceID, b.weapons()[i]->instanceID);
  EXPECT_EQ(a.findItem(99999), nullptr);
  for (BlackMarketItem* m : a.blackMarketItems()) {
    EXPECT_FALSE(ids.count(m->instanceID)) << "black-market ids are their own too";
    EXPECT_EQ(a.findBlackMarketItem(m->instanceID), m);
  }
}

TEST(Catalog, OffersEveryKindOfWeaponAndAStartingKit) {
  content::Catalog catalog;
  std::set<WeaponType> kinds;
  for (Weapon* w : catalog.weapons()) {
    kinds.insert(w->weaponType);
    EXPECT_FALSE(w->Prefab.empty()) << w->NameofItem;
    EXPECT_GT(w->givedamage, 0) << w->NameofItem;
    EXPECT_GT(w->firerate, 0) << w->NameofItem;
  }
  EXPECT_EQ(kinds.size(), 4u) << "automatic, spread, beam and particle";
  EXPECT_NE(&catalog.starterPrimary(), &catalog.starterSecondary());
  EXPECT_EQ(catalog.starterCharacter().itemType, ItemType::Abilityitem);
  for (AbilityItem* p : catalog.pickups()) EXPECT_EQ(p->abilityType, AbilityType::collectable);
}
