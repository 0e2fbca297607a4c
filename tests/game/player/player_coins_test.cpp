/*
 * Tests what a pickup does to coins, stored balance, health, sounds and display. Addamount changes
 * the numbers and the store within the call, while the texts and the health bar catch up on the
 * next frame, so the tests check the first group straight away and the second after a tick. Sounds
 * are counted as playing voices, or traced to a clip through its reference count.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <limits>

#include "tests/game/player/vitals_stage.h"

using namespace game;
using namespace game::testing;

TEST(Pickups, CoinsGoToTheStageAndAtOnceToTheStoreHealthIsAddedUncapped) {
  struct Case {
    const char* name;
    int32_t storedBefore;
    int coins, health;
    int32_t coinsAfter, storedAfter, healthAfter;
    int voices;  // a coin sound and a heal sound are authored
  };
  // The stage's coins start at 0 in each case, while the store keeps its old balance: 10 onto a
  // stored 35 gives 10 and 45. A negative balance counts as 0, so -40 plus 10 gives 10. One coin
  // sound plays per pickup, however many are authored.
  const Case cases[] = {
      {"ten coins", 0, 10, 0, 10, 10, 100, 1},
      {"ten coins onto a stored 35", 35, 10, 0, 10, 45, 100, 1},
      {"no coins plays no coin sound", 35, 0, 0, 0, 35, 100, 0},
      {"health beyond the maximum", 0, 0, 25, 0, 0, 125, 1},
      {"coins and health", 5, 3, 10, 3, 8, 110, 2},
      // The balance saturates rather than wrapping to about minus two billion.
      {"ten coins onto a balance near the largest", std::numeric_limits<int32_t>::max() - 4, 10, 0, 10,
       std::numeric_limits<int32_t>::max(), 100, 1},
      {"ten coins onto a stored negative balance", -40, 10, 0, 10, 10, 100, 1},
  };
  for (const Case& c : cases) {
    VitalsStage s;
    // Written before the start, so the stage begins with the balance already there.
    if (c.storedBefore) s.preferences.setInt("Coins", c.storedBefore);
    s.mover().Cointakesounds = {testClip("coin a"), testClip("coin b")};
    s.mover().PlayerHealSound = testClip("heal");
    s.start();
    s.frames(1);
    s.mover().Addamount(c.coins, c.health);
    EXPECT_EQ(s.mover().coins, c.coinsAfter) << c.name;
    EXPECT_EQ(s.stored("Coins"), c.storedAfter) << c.name << ": stored at once";
    EXPECT_EQ(s.mover().Health, c.healthAfter) << c.name;
    EXPECT_EQ(s.voices(), c.voices) << c.name;
    s.frames(1);
    // Health of 125 would fill the bar to 1.25; the expected value is cut to 1.
    EXPECT_FLOAT_EQ(s.healthBar.get()->fillAmount(), std::min(c.healthAfter / 100.0f, 1.0f))
        << c.name << ": an over-full bar stays full";
  }
}

TEST(Pickups, EveryCoinTextShowsTheNewCountFromTheNextFrame) {
  VitalsStage s;
  engine::Ref<engine::Text> second = s.extra("coins 2").add<engine::Text>();
  s.mover().CoinsAmount1 = second;  // CoinsAmount2 stays unset: optional
  s.mover().Cointakesounds = {testClip("coin")};
  s.start();
  s.frames(1);
  s.mover().Addamount(10, 0);
  // Still the old text, because no frame has run since the pickup.
  EXPECT_EQ(s.coinsText.get()->text, "Coins :0");
  s.frames(1);
  EXPECT_EQ(s.coinsText.get()->text, "Coins :10");
  EXPECT_EQ(second.get()->text, "Coins :10");
}

TEST(Pickups, WithoutCoinSoundsAuthoredCoinsStillCount) {
  VitalsStage s;
  // With the list empty and the other coin sound unset there is nothing to play, which must not
  // keep the coins from counting.
  s.mover().Cointakesounds.clear();
  s.mover().BmcoinsSound = nullptr;
  s.start();
  s.mover().Addamount(4, 0);
  EXPECT_EQ(s.mover().coins, 4);
  EXPECT_EQ(s.stored("Coins"), 4);
  EXPECT_EQ(s.voices(), 0);
}

TEST(Pickups, EachCoinSoundIsDrawnFromTheWholeList) {
  VitalsStage s;
  std::vector<engine::ClipPtr> clips = {testClip("a", 100), testClip("b", 100), testClip("c", 100)};
  s.mover().Cointakesounds = clips;
  s.start();
  std::vector<int> picked(clips.size(), 0);
  for (int i = 0; i < 30; ++i) {
    // The test and the mover hold references of their own, so only a rise over the count just
    // before the pickup shows which clip was chosen.
    std::vector<long> before;
    for (auto& clip : clips) before.push_back(clip.use_count());
    s.mover().Addamount(1, 0);
    // The voice that plays a clip holds it until the clip ends.
    for (size_t k = 0; k < clips.size(); ++k) picked[k] += clips[k].use_count() > before[k];
    // Gives the short clip time to end and be let go before the next counts are taken.
    s.frames(5);
  }
  // With even draws, a given clip is missed 30 times running with a chance of (2/3)^30, about 5 in
  // a million.
  for (size_t k = 0; k < clips.size(); ++k) EXPECT_GT(picked[k], 0) << "clip " << k << " never drawn";
  EXPECT_EQ(picked[0] + picked[1] + picked[2], 30) << "one sound per pickup";
}
