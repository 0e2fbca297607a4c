/*
 * Checks the save records in memory, without a file: what a new database holds, how owned skins
 * accumulate, and how the kit slots are read by position and kind.
 */
#include <gtest/gtest.h>

#include "game/store/save_database.h"

using namespace game;

TEST(SaveDatabase, StartsEmptyAndSpecificWeaponsKeepEveryAcquisition) {
  SaveDataBase db;
  EXPECT_TRUE(db.saveItems.empty());
  EXPECT_TRUE(db.specificWeapons.empty());
  EXPECT_TRUE(db.itemContainers.empty());
  EXPECT_EQ(db.primary(), nullptr) << "an unseeded database has no kit";

  SpecificWeapon owned(0);
  EXPECT_EQ(owned.weapons, (std::vector<int32_t>{0}));
  owned.Add(2);
  owned.Add(2);
  EXPECT_EQ(owned.weapons, (std::vector<int32_t>{0, 2, 2}));
}

// Slots go by position: 0 primary, 1 secondary, 2 character. A filled slot of the wrong kind reads
// as null, just like a missing one.
TEST(SaveDatabase, SlotsReadOnlyTheKindTheyHold) {
  Weapon rifle, pistol;
  AbilityItem ranger;
  SaveDataBase db;
  db.itemContainers = {ItemContainer(&rifle), ItemContainer(&pistol), ItemContainer(&ranger)};
  EXPECT_EQ(db.primary(), &rifle);
  EXPECT_EQ(db.secondary(), &pistol);
  EXPECT_EQ(db.characterItem(), &ranger);
  db.itemContainers[0] = ItemContainer(&ranger);
  EXPECT_EQ(db.primary(), nullptr) << "a character in a weapon slot is not a weapon";
}
