/*
 * Checks the numbers kept in the preferences: coins, stage and advert flag. A read brings a stored
 * value within its number's range and reports a bad one without repairing it, while add and write
 * store the value they have clamped. The tests put raw values straight into the preferences, past
 * the clamping, then go through the StoredNumber and compare both the result and what is stored.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

#include "engine/core/scene.h"
#include "engine/persist/preferences.h"
#include "game/services/game_services.h"
#include "game/services/preference_access.h"

using namespace game;

namespace {

constexpr int32_t kMax = std::numeric_limits<int32_t>::max();
constexpr int32_t kMin = std::numeric_limits<int32_t>::min();

// The scene keeps a pointer to the preferences member, so a Store must not be copied or moved once
// built.
struct Store {
  engine::Scene scene;
  engine::Preferences preferences;  // in memory
  Store() { scene.system<GameServices>().preferences = &preferences; }
};

// Counts messages by their line ends, so a message has to be exactly one line.
int linesIn(const std::string& text) {
  int n = 0;
  for (char c : text) n += c == '\n';
  return n;
}

}  // namespace

TEST(StoredNumbers, WhatPlayCannotProduceReadsClampedWithOneMessagePerKey) {
  struct Case {
    const char* name;
    const StoredNumber* number;
    std::optional<int32_t> stored;
    int32_t reads;
    int messages;
  };
  // Coins and stage are held at 0 or above and the advert flag within 0 and 1, so a stored 7 reads
  // as 1 and -1 reads as 0.
  const Case cases[] = {
      {"no coins stored yet", &kStoredCoins, std::nullopt, 0, 0},
      {"a balance", &kStoredCoins, 1234, 1234, 0},
      {"the largest balance", &kStoredCoins, kMax, kMax, 0},
      {"a negative balance", &kStoredCoins, -5, 0, 1},
      {"a wrapped balance", &kStoredCoins, kMin, 0, 1},
      {"no stage stored yet", &kStoredStage, std::nullopt, 0, 0},
      {"the fourth stage", &kStoredStage, 3, 3, 0},
      {"a negative stage", &kStoredStage, -1, 0, 1},
      {"adverts on", &kStoredAdsOff, std::nullopt, 0, 0},
      {"adverts switched off", &kStoredAdsOff, 1, 1, 0},
      {"a hand-edited advert flag", &kStoredAdsOff, 7, 1, 1},
      {"a negative advert flag", &kStoredAdsOff, -1, 0, 1},
  };
  for (const Case& c : cases) {
    // A fresh store for each case: two cases in a row expect a message for the coins, so the
    // memory of what was reported must not outlive the store.
    Store s;
    if (c.stored) s.preferences.setInt(c.number->key, *c.stored);
    ::testing::internal::CaptureStderr();
    // The coin text reads the balance every frame: still one message.
    for (int i = 0; i < 3; ++i) EXPECT_EQ(c.number->read(s.scene), c.reads) << c.name;
    const std::string said = ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(linesIn(said), c.messages) << c.name << ": " << said;
    if (c.messages) {
      EXPECT_NE(said.find(std::string(c.number->key)), std::string::npos) << said;
    }
    // A key that was never stored gives 0 here, hence the fallback.
    EXPECT_EQ(s.preferences.getInt(c.number->key), c.stored.value_or(0))
        << c.name << ": reading changes nothing";
  }
}

TEST(StoredNumbers, SumsSaturateAtTheEndsOfTheRangeInsteadOfWrapping) {
  struct Case {
    const char* name;
    int32_t stored;
    int32_t amount;
    int32_t after;
  };
  // The stored value is clamped before the amount is added: -100 counts as 0, so 5 more makes 5.
  // The sum is clamped too: 20 - 50 = -30 becomes 0.
  const Case cases[] = {
      {"ten coins", 35, 10, 45},
      {"past the largest balance", kMax - 3, 10, kMax},
      {"at the largest balance", kMax, kMax, kMax},
      {"onto a negative balance", -100, 5, 5},
      {"a price above the balance", 20, -50, 0},
  };
  for (const Case& c : cases) {
    Store s;
    s.preferences.setInt("Coins", c.stored);
    ::testing::internal::CaptureStderr();
    // Returns the new balance as well as storing it; the two are compared separately.
    EXPECT_EQ(kStoredCoins.add(s.scene, c.amount), c.after) << c.name;
    ::testing::internal::GetCapturedStderr();
    EXPECT_EQ(s.preferences.getInt("Coins"), c.after) << c.name;
  }
}

TEST(StoredNumbers, AWriteIsBroughtWithinTheRange) {
  Store s;
  kStoredStage.write(s.scene, -7);
  EXPECT_EQ(s.preferences.getInt("Stage"), 0);
  kStoredStage.write(s.scene, 12);
  EXPECT_EQ(s.preferences.getInt("Stage"), 12);
}

TEST(StoredNumbers, WithoutAStoreEverythingReadsAsZeroAndWritesAreDropped) {
  // A bare scene, with no preferences handed to its services.
  engine::Scene scene;
  EXPECT_EQ(kStoredCoins.read(scene), 0);
  kStoredCoins.add(scene, 5);
  EXPECT_EQ(kStoredCoins.read(scene), 0);
}
