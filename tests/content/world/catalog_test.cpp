/*
 * Checks the catalog of item records from three sides: ids that are unique and unchanging, lookup
 * by id or by exact name, and guns that agree with the gun table. Each test builds its own
 * catalog, so none depends on what another did. Order counts as well as content, because weapons
 * are compared index by index with a second catalog and with the rows of the table.
 */
#include <gtest/gtest.h>

#include <iterator>
#include <memory>
#include <set>
#include <vector>

#include "content/catalog/catalog.h"
#include "content/catalog/gun_table.h"
#include "engine/audio/audio_clip.h"
#include "engine/audio/audio_clip_library.h"

using namespace game;

TEST(Catalog, EveryRecordHasAStableUniqueIdAndIsFoundByIt) {
  content::Catalog a, b;
  // One set gathers weapons, characters, abilities and pickups, so an id shared between two kinds
  // fails just like one repeated within a kind.
  std::set<int32_t> ids;
  auto check = [&](Item* item) {
    // A failed ASSERT in the lambda leaves only the lambda, so the loops go on and report further
    // bad records.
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
    // This also catches two market records with one id: a single lookup cannot return both, so one
    // of them would fail.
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

TEST(Catalog, EveryRecordKeepsTheIdItHasAlwaysHad) {
  // Save files name records by these ids: a record may be added with a new id, never renumbered.
  struct Pin {
    const char* name;
    int32_t id;
  };
  const Pin items[] = {
      {"M4 Carbine", 1}, {"P226 Sidearm", 2},  {"Vector SMG", 3}, {"AK-74", 4},    {"Breaker Shotgun", 5},
      {"Arc Beam", 6},   {"Dragon Flamer", 7}, {"Ranger", 8},     {"Commando", 9}, {"Medic", 10},
      {"Ghost", 11},     {"Recon", 12},        {"Breacher", 13},  {"Coin", 14},    {"Coin Stack", 15},
      {"Medkit", 16},    {"Crate", 17},
  };
  const Pin market[] = {{"Grenade", 18},  {"PlayerTurret", 19}, {"DamageLaser", 20},
                        {"LandMine", 21}, {"FirePit", 22},      {"HealLaser", 23}};
  content::Catalog catalog;
  // The crate is found by id but counted in none of the four lists, so those must hold 16 records
  // to match the 17 pins. The loop below only looks up pinned records; this sum is what notices
  // one added without a pin.
  size_t records = catalog.weapons().size() + catalog.characters().size() + catalog.abilities().size() +
                   catalog.pickups().size() + 1;  // and the crate
  EXPECT_EQ(records, std::size(items)) << "a new record needs its pin here";
  for (const Pin& pin : items) {
    Item* item = catalog.findItem(pin.id);
    ASSERT_NE(item, nullptr) << pin.name;
    EXPECT_EQ(item->NameofItem, pin.name);
  }
  EXPECT_EQ(catalog.blackMarketItems().size(), std::size(market));
  for (const Pin& pin : market) {
    BlackMarketItem* item = catalog.findBlackMarketItem(pin.id);
    ASSERT_NE(item, nullptr) << pin.name;
    EXPECT_EQ(item->ItemPrefab, pin.name);
  }
}

TEST(Catalog, ANameNoRecordHasIsFoundAsNothingNotAsTheFirstRecord) {
  content::Catalog catalog;
  EXPECT_EQ(catalog.weapon("M4 Carbine"), catalog.weapons()[0]);
  EXPECT_EQ(catalog.ability("Breacher")->NameofItem, "Breacher");
  // One letter short of the first gun's name, so neither a match on the beginning nor a fallback
  // to the first record would pass.
  EXPECT_EQ(catalog.weapon("M4 Carbin"), nullptr);
  EXPECT_EQ(catalog.character("Nobody"), nullptr);
  EXPECT_EQ(catalog.ability("Recce"), nullptr);
  EXPECT_EQ(catalog.pickup(""), nullptr);
  EXPECT_EQ(catalog.blackMarketItem("Nuke"), nullptr);
}

TEST(Catalog, EachGunIsOneRowWithItsRecordItsVisualAndItsSound) {
  content::Catalog catalog;
  engine::AudioClipLibrary clips;
  // One silent sample each is enough, since the checks compare which clip a gun was given and not
  // how it sounds.
  for (const char* id :
       {"shot_rifle", "shot_pistol", "shot_smg", "shot_shotgun", "beam_loop", "flame_loop", "reload"})
    clips.add(std::make_shared<engine::AudioClip>(id, std::vector<float>{0.0f}));
  catalog.attachSounds(clips);
  // Must stop the test on a mismatch: the loop uses the table's index to reach into the weapons.
  ASSERT_EQ(catalog.weapons().size(), std::size(content::kGuns));
  for (size_t i = 0; i < std::size(content::kGuns); ++i) {
    const content::GunRow& row = content::kGuns[i];
    const Weapon& gun = *catalog.weapons()[i];
    EXPECT_EQ(gun.instanceID, row.id);
    EXPECT_EQ(gun.Prefab, row.prefab);
    EXPECT_EQ(gun.weaponsound, clips.get(row.shot)) << row.name;
    EXPECT_EQ(gun.reloadsound, clips.get("reload")) << row.name;
    EXPECT_FALSE(row.recoil.empty()) << row.name;
  }
}
