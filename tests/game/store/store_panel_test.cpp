// Buying and equipping through the store panels, as a player clicks them.

#include <gtest/gtest.h>

#include <cerrno>
#include <string>
#include <vector>

#include "tests/engine/persist/temp_dir.h"
#include "tests/game/store/store_fixture.h"

namespace game::testing {
namespace {

// The fixture's store: 0 rifle, 1 pistol (no case here needs it), 2 smg, 3 and 4 characters.
constexpr size_t kRifle = 0, kSmg = 2, kRanger = 3, kMedic = 4;

// The smg's first skin costs 250, the whole balance, so this is the boundary where buying must
// still succeed. Ownership is recorded as the skin's index, 0, not as its id 121, and the panel's
// price for it drops to 0.
TEST(StorePanel, CoinsExactlyThePriceBuyTheSkinAndLeaveNothing) {
  StoreFixture f;
  f.preferences.setInt("Coins", 250);
  f.open();
  f.frames(1);
  f.select(kSmg, 0);
  f.click(f.buyButton);
  EXPECT_EQ(f.storedCoins(), 0);
  EXPECT_EQ(f.manager().TotalCoins(), 0);
  EXPECT_EQ(f.owned(kSmg), (std::vector<int32_t>{0}));
  EXPECT_EQ(f.panel(kSmg).Prices[0], 0);
  f.frames(1);
  EXPECT_TRUE(f.primaryButton->entity().activeSelf()) << "an owned skin can be equipped";
  EXPECT_FALSE(f.marker->activeSelf()) << "the smg is not carried yet";
  f.click(f.primaryButton);
  f.frames(1);
  EXPECT_TRUE(f.marker->activeSelf()) << "equipped here, marked here at once";
}

// One coin short of the 250 asked: neither the balance nor the owned list may change.
TEST(StorePanel, TooFewCoinsBuyNothing) {
  StoreFixture f;
  f.preferences.setInt("Coins", 249);
  f.open();
  f.select(kSmg, 0);
  EXPECT_FALSE(f.statsPanel->activeSelf()) << "a skin for sale shows its price, not its stats";
  EXPECT_EQ(f.price->text, "250");
  f.click(f.buyButton);
  EXPECT_EQ(f.storedCoins(), 249);
  EXPECT_TRUE(f.owned(kSmg).empty());
}

// Buying the 500-coin skin must not bring the cheaper skin 0 with it, so the owned list holds
// index 1 alone.
TEST(StorePanel, ASkinOfANeverOwnedItemBoughtAfterAReadIsTheOnlyOneOwned) {
  StoreFixture f;
  f.preferences.setInt("Coins", 1000);
  f.open();
  f.select(kSmg, 1);
  f.click(f.buyButton);
  EXPECT_EQ(f.owned(kSmg), (std::vector<int32_t>{1}));
  EXPECT_EQ(f.storedCoins(), 500);
}

// A new store starts with the rifle as primary and the pistol as secondary, so the first click has
// to be refused and the pistol stay where it is.
TEST(StorePanel, AGunInOneSlotCannotGoInTheOtherUntilTheSlotHoldsAnotherGun) {
  StoreFixture f;
  f.preferences.setInt("Coins", 10000);
  f.open();
  f.select(kRifle, 0);
  f.click(f.secondaryButton);
  EXPECT_EQ(f.save.secondary(), &f.world.pistol) << "the rifle is the primary";
  // Another skin of the rifle in its own slot works.
  f.select(kRifle, 1);
  f.click(f.buyButton);
  f.click(f.primaryButton);
  EXPECT_EQ(f.save.primary(), &f.world.rifle);
  EXPECT_EQ(f.world.rifle.Skin, "rifle_1");
  // Damage comes from the panel's bonus list {22, 26, 30} at the equipped skin's index, so skin 1
  // gives 26.
  EXPECT_EQ(f.world.rifle.givedamage, 26);
  // Once the smg is primary, the rifle may be secondary.
  f.select(kSmg, 0);
  f.click(f.buyButton);
  f.click(f.primaryButton);
  f.select(kRifle, 1);
  f.click(f.secondaryButton);
  EXPECT_EQ(f.save.primary(), &f.world.smg);
  EXPECT_EQ(f.save.secondary(), &f.world.rifle);
}

// The marker follows the equipped skin, not the selected one. Skin 0's button is at x = 0 and the
// selected skin 2's at x = 200, so comparing x tells them apart.
TEST(StorePanel, SelectingAnotherSkinShowsItsDamageWhileTheMarkerStaysOnTheEquippedOne) {
  StoreFixture f;
  f.open();
  f.select(kRifle, 2);
  f.frames(1);
  EXPECT_EQ(f.stats->text, "Name :M4\nFireRate :0.12\nDamage :30");
  const auto* markerRect = f.marker->get<engine::UiRect>();
  const auto* equippedButton = f.panel(kRifle).skinButtons[0]->entity().get<engine::UiRect>();
  EXPECT_EQ(markerRect->anchoredPosition.x, equippedButton->anchoredPosition.x);
  EXPECT_TRUE(f.marker->activeSelf()) << "the rifle is carried";
  f.select(kMedic, 1);
  f.frames(1);
  EXPECT_EQ(f.stats->text, "BonusHealth :80");
  EXPECT_FALSE(f.marker->activeSelf()) << "the medic is not worn";
}

TEST(StorePanel, WhatIsBoughtAndEquippedIsThereWhenTheMenuIsMadeAgain) {
  StoreFixture f;
  f.preferences.setInt("Coins", 1000);
  f.open();
  f.select(kMedic, 0);
  f.click(f.buyButton);
  f.click(f.characterButton);
  f.select(kRifle, 2);
  f.click(f.buyButton);
  f.click(f.primaryButton);
  // 1000 less 400 for the medic and 300 for the rifle's third skin.
  EXPECT_EQ(f.storedCoins(), 300);
  // A stage in between empties nothing on disk; the records may be anything by now.
  f.world.rifle.givedamage = 1;
  f.world.rifle.Skin = "?";
  f.save.saveItems.clear();
  // The panels are rebuilt with their full prices, so the 0 found for skin 2 below comes from the
  // reloaded ownership, while the unbought skin 1 is back at 100.
  f.reopen();
  EXPECT_FALSE(f.claimPanel->activeSelf());
  EXPECT_EQ(f.save.characterItem(), &f.world.medic);
  EXPECT_EQ(f.world.medic.bonusHealth, 50);
  EXPECT_EQ(f.save.primary(), &f.world.rifle);
  EXPECT_EQ(f.world.rifle.Skin, "rifle_2");
  EXPECT_EQ(f.world.rifle.givedamage, 30);
  EXPECT_EQ(f.owned(kRifle), (std::vector<int32_t>{0, 2}));
  EXPECT_EQ(f.panel(kRifle).Prices[2], 0);
  EXPECT_EQ(f.panel(kRifle).Prices[1], 100);
}

// BuySkin is called directly here, so it has to refuse by itself. The balance stays at 500 - 100 =
// 400 and the file stays byte for byte the same, which a repeated entry in the owned list would
// break.
TEST(StorePanel, BuyingAnOwnedSkinAgainCostsNothingAndDoesNotGrowTheSave) {
  StoreFixture f;
  f.preferences.setInt("Coins", 500);
  f.open();
  f.select(kRifle, 1);
  f.click(f.buyButton);
  const std::string written = *f.file.memoryFile("1");
  for (int i = 0; i < 10; ++i) f.panel(kRifle).BuySkin();
  EXPECT_EQ(f.owned(kRifle), (std::vector<int32_t>{0, 1}));
  EXPECT_EQ(f.storedCoins(), 400);
  EXPECT_EQ(*f.file.memoryFile("1"), written);
}

// GiveMoney brings the balance to 2147483647, the largest int32_t, so adding anything to it before
// the price of 900 is taken off would overflow.
TEST(StorePanel, TheLargestBalanceBuysWithoutOverflow) {
  StoreFixture f;
  f.open();
  f.manager().GiveMoney();
  f.select(kMedic, 1);
  f.click(f.buyButton);
  EXPECT_EQ(f.storedCoins(), 2147483647 - 900);
}

// The preferences claim an earlier run but there is no file. The store must write a fresh save
// with the starting items and still keep the welcome panel hidden.
TEST(StorePanel, SavedButNoFileSeedsWithoutTheWelcome) {
  StoreFixture f;
  f.openAsLaterRun();
  EXPECT_FALSE(f.claimPanel->activeSelf());
  EXPECT_TRUE(f.file.memoryFile("1"));
  EXPECT_EQ(f.owned(kRifle), (std::vector<int32_t>{0}));
  EXPECT_TRUE(f.owned(kSmg).empty());
}

// The file outranks the flag: a seed here would leave the smg unowned, so finding skin 1 shows
// that the file was read.
TEST(StorePanel, ASaveFileIsReadEvenWhenTheSavedFlagWentWithThePreferences) {
  StoreFixture first;
  first.preferences.setInt("Coins", 1000);
  first.open();
  first.select(kSmg, 1);
  first.click(first.buyButton);
  const std::string written = *first.file.memoryFile("1");

  StoreFixture f;  // new preferences: no "saved"
  f.file.setMemoryFile("1", written);
  f.open();
  EXPECT_EQ(f.owned(kSmg), (std::vector<int32_t>{1})) << "the bought skin is not overwritten by a seed";
  EXPECT_FALSE(f.claimPanel->activeSelf());
}

TEST(StorePanel, APurchaseThatCannotBeSavedIsNotMadeAndCostsNothing) {
  // Declared first so that it outlives the fixture, whose save file lives in this folder.
  engine::test::TempDir dir;
  StoreFixture f(dir.path());
  f.preferences.setInt("Coins", 1000);
  f.open();
  const std::string before = *engine::readFile(f.file.path("1"));
  engine::WriteFaults full;
  full.failWrite = true;
  full.errorNumber = ENOSPC;
  f.file.setWriteFaultsForTesting(full);
  f.select(kSmg, 0);
  ::testing::internal::CaptureStderr();
  f.click(f.buyButton);
  const std::string said = ::testing::internal::GetCapturedStderr();
  EXPECT_NE(said.find("keeps what it held before"), std::string::npos) << said;
  EXPECT_EQ(f.storedCoins(), 1000);
  EXPECT_TRUE(f.owned(kSmg).empty());
  EXPECT_EQ(f.panel(kSmg).Prices[0], 250);
  EXPECT_EQ(*engine::readFile(f.file.path("1")), before);
  // An equip that cannot be saved holds in memory and is not undone by reading the old file back ...
  f.select(kRanger, 1);
  f.panel(kRanger).Prices[1] = 0;  // as if owned
  f.click(f.characterButton);
  EXPECT_EQ(f.panel(kRanger).equipnumber(), 1);
  EXPECT_EQ(f.world.ranger.bonusHealth, 25);
  EXPECT_FALSE(f.manager().saveUpToDate());
  // ... and reaches the file once the disk has room again, at quit at the latest.
  f.file.setWriteFaultsForTesting(std::nullopt);
  f.scene.quit();
  // The second fixture shares only the folder with the first, so the skin it finds equipped must
  // have come from the file.
  StoreFixture next(dir.path());
  next.openAsLaterRun();
  EXPECT_EQ(next.panel(kRanger).equipnumber(), 1);
}

// Here the rename step fails rather than the write, and the scene is never quit: the pending equip
// has to be saved while the store is being destroyed.
TEST(StorePanel, AnEquipThatCouldNotBeSavedIsSavedWhenTheMenuIsLeft) {
  engine::test::TempDir dir;
  StoreFixture f(dir.path());
  f.open();
  engine::WriteFaults failing;
  failing.failRename = true;
  f.file.setWriteFaultsForTesting(failing);
  f.select(kRanger, 0);
  ::testing::internal::CaptureStderr();
  f.panel(kRanger).Prices[1] = 0;
  f.select(kRanger, 1);
  f.click(f.characterButton);
  ::testing::internal::GetCapturedStderr();
  f.file.setWriteFaultsForTesting(std::nullopt);
  f.scene.destroy(f.root);  // a stage is loaded
  f.scene.runCleanup();
  StoreFixture next(dir.path());
  next.openAsLaterRun();
  EXPECT_EQ(next.panel(kRanger).equipnumber(), 1);
}

// The bad content must be kept unchanged in exactly one renamed file, while the normal path ends
// up with a save that decodes.
TEST(StorePanel, ADamagedFileOnDiskIsKeptAsideAndANewOneWritten) {
  engine::test::TempDir dir;
  StoreFixture f(dir.path());
  f.preferences.setInt("saved", 1);
  ASSERT_TRUE(engine::writeFileAtomically(f.file.path("1"), "not a save"));
  ::testing::internal::CaptureStderr();
  f.open();
  ::testing::internal::GetCapturedStderr();
  int aside = 0;
  for (const auto& entry : std::filesystem::directory_iterator(dir.path()))
    if (entry.path().filename().string().starts_with("player1.data.corrupt-")) {
      ++aside;
      EXPECT_EQ(*engine::readFile(entry.path()), "not a save");
    }
  EXPECT_EQ(aside, 1);
  std::string error;
  ASSERT_TRUE(decodeSaveFile(*engine::readFile(f.file.path("1")), nullptr, &error)) << error;
}

// Quitting empties the lists, so unchanged file contents show that the emptied state was not
// written over the save.
TEST(StorePanel, QuittingEmptiesTheListsButLeavesTheFile) {
  StoreFixture f;
  f.open();
  const std::string written = *f.file.memoryFile("1");
  f.scene.quit();
  EXPECT_TRUE(f.save.saveItems.empty());
  EXPECT_TRUE(f.save.itemContainers.empty());
  EXPECT_EQ(*f.file.memoryFile("1"), written);
}

}  // namespace
}  // namespace game::testing
