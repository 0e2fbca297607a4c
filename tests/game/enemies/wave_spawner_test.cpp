/*
 * Drives a WaveSpawner frame by frame and watches its countdown, the size and timing of its waves,
 * its choice of tier and where enemies appear. WaveStage wires the spawner to two texts and to an
 * area, then starts the scene, so a test has only to run frames and look. What arrives depends on
 * the template a tier names: real zombies that can hold back the next wave, or plain entities that
 * are merely counted or located.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/ui/text.h"
#include "game/enemies/wave_spawner.h"
#include "game/level/item_spawner.h"
#include "tests/game/enemies/zombie_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// Frames of an eighth of a second, and a countdown unit that is not a whole number of them, so each
// countdown crosses zero inside a frame (as it does in play) instead of landing on it.
constexpr float kFrame = 0.125f;
constexpr float kUnit = 4.9f;

struct WaveStage : ZombieStage {
  engine::Ref<WaveSpawner> waves;
  engine::Ref<engine::Text> waveText, countdownText;
  int soldiersMade = 0;
  std::vector<engine::Vec2> placed;

  // Templates and spawner fields must be in place before start() at the end. A test that needs
  // other values passes them in here.
  explicit WaveStage(std::vector<EnemyTier> tiers, int perWave = 3, float cooldownUnit = kUnit,
                     engine::Vec2 areaSize = {6, 4}) {
    templates.add("Soldier", [this](engine::Entity&) { ++soldiersMade; });
    templates.add("Marker", [this](engine::Entity& e) { placed.push_back(e.transform().position()); });
    engine::Entity& area = extra("area", {20, 10});
    auto& spawner = area.add<ItemSpawner>();
    spawner.itemSpawnRange = {areaSize.x, areaSize.y};
    // The item spawner is here only to lend its area; with no items allowed it adds nothing of its
    // own to the scene.
    spawner.MaxItems = 0;
    waveText = extra("wave text").add<engine::Text>();
    countdownText = extra("countdown").add<engine::Text>();
    auto& w = extra("waves").add<WaveSpawner>();
    w.EnemyTiers = std::move(tiers);
    w.SpawnPosition = spawner;
    w.SpawnCountIncrease = perWave;
    w.IncreaseCooldownTime = cooldownUnit;
    w.WaveCount = waveText;
    w.CoolDownTime = countdownText;
    waves = w;
    start();
  }
  WaveSpawner& w() { return *waves.get(); }
  // Rounds to whole frames, so the time run can differ a little from the time asked: 1.2 s is 9.6
  // frames, runs as 10 and lasts 1.25 s.
  void seconds(float s) { frames(static_cast<int>(std::lround(s / kFrame)), kFrame); }
  int zombies() { return static_cast<int>(scene.findAll<Zombie>().size()); }
  // Hits each zombie for exactly the health it has, then runs one frame so that the dead are gone
  // from the scene before the caller counts again.
  void killAll() {
    for (Zombie* z : scene.findAll<Zombie>()) z->TakeDamage(z->Health);
    frames(1, kFrame);
  }
  bool countdownShown() { return countdownText.get()->entity().activeSelf(); }
};

}  // namespace

TEST(WaveSpawner, WaveKBringsKTimesTheFirstAfterACountdownKTimesAsLong) {
  WaveStage s({{"Zombie", 0}});
  for (int wave = 1; wave <= 3; ++wave) {
    // The countdown runs its k × 4.9 seconds; the wave arrives in the frame after it crosses zero.
    int waited = 0;
    // The cap ends the loop if no wave ever comes, so the test fails on its expectations instead
    // of hanging.
    while (s.zombies() == 0 && waited < 1000) {
      s.frames(1, kFrame);
      ++waited;
    }
    EXPECT_EQ(s.waveText.get()->text, "Wave :" + std::to_string(wave));
    EXPECT_NEAR(static_cast<float>(waited - 1) * kFrame, kUnit * static_cast<float>(wave), kFrame)
        << "wave " << wave;
    // The loop above stopped at the first arrivals; these frames let the rest in. The third wave
    // of 9 comes as 5, 2, 1 and 1, so four frames in all are enough.
    s.frames(4, kFrame);
    EXPECT_EQ(s.zombies(), 3 * wave) << "wave " << wave;
    s.seconds(3);
    EXPECT_EQ(s.w().i, wave) << "the next wave waits for these to die";
    s.killAll();
    s.frames(1, kFrame);
    EXPECT_EQ(s.w().i, wave + 1);
  }
}

TEST(WaveSpawner, AWaveArrivesAsTheLargerHalfOfWhatIsLeftEachFrame) {
  WaveStage s({{"Zombie", 0}}, 5, 0.9f);
  s.frames(8, kFrame);  // the countdown crosses zero
  std::vector<int> arrivals;
  int before = 0;
  for (int f = 0; f < 4; ++f) {
    s.frames(1, kFrame);
    arrivals.push_back(s.zombies() - before);
    before = s.zombies();
  }
  // Five to come: 3 arrive and leave 2, then 1 leaves 1, then the last. The closing 0 shows that
  // the wave stops at its size.
  EXPECT_EQ(arrivals, (std::vector<int>{3, 1, 1, 0}));
}

TEST(WaveSpawner, TheCountdownShowsTheSecondsLeftRoundedUpAndHidesAsTheWaveBegins) {
  WaveStage s({{"Zombie", 0}});
  s.frames(1, kFrame);
  EXPECT_TRUE(s.countdownShown());
  s.frames(5, kFrame);  // 4.15 s left
  s.frames(1, kFrame);
  EXPECT_EQ(s.countdownText.get()->text, "CoolDownTime :5");
  // 39 frames have now taken 4.875 of the 4.9 seconds, so 0.025 is left and the next frame is the
  // one that crosses zero.
  s.frames(32, kFrame);
  s.frames(1, kFrame);  // crosses zero
  EXPECT_TRUE(s.countdownShown());
  EXPECT_EQ(s.zombies(), 0);
  s.frames(1, kFrame);
  EXPECT_FALSE(s.countdownShown()) << "hidden in the frame the wave begins to spawn";
  EXPECT_GT(s.zombies(), 0);
}

TEST(WaveSpawner, EnemiesThatAreNotZombiesDoNotHoldBackTheNextWave) {
  // The Soldier template builds an entity without a Zombie component, so there is nothing for the
  // spawner to wait for.
  WaveStage s({{"Soldier", 0}}, 1, 0.9f);
  s.seconds(1.2f);
  EXPECT_EQ(s.soldiersMade, 1);
  EXPECT_EQ(s.w().i, 2) << "the next countdown starts as soon as the wave is out";
}

TEST(WaveSpawner, AOneZombieWaveIntoAnEmptyStageStartsTheNextCountdownAtOnce) {
  WaveStage s({{"Zombie", 0}}, 1, 0.9f);
  s.seconds(1.2f);
  EXPECT_EQ(s.zombies(), 1);
  EXPECT_EQ(s.w().i, 2);
  // The second countdown begins at 2 × 0.9 = 1.8 s. Anything above 1.5 means it has only just
  // started, with room for two frames of 0.125 s to have been taken off.
  EXPECT_GT(s.w().CooldownTime, 1.5f);
}

TEST(WaveSpawner, TiersAdvanceOneAFrameWithPlayTimeAndNeverPastTheLast) {
  WaveStage s({{"Zombie", 0.25f}, {"Zombie", 0.05f}, {"Soldier", 0.1f}});
  // An eighth is exact in binary, so two frames make exactly 0.25, which is not yet past the first
  // threshold.
  s.frames(2, kFrame);
  EXPECT_EQ(s.w().currentTier, 0);
  s.frames(1, kFrame);  // past 0.25: one step, though the next threshold is passed too
  EXPECT_EQ(s.w().currentTier, 1);
  s.frames(1, kFrame);
  EXPECT_EQ(s.w().currentTier, 2);
  s.frames(20, kFrame);
  EXPECT_EQ(s.w().currentTier, 2);
}

TEST(WaveSpawner, WithoutTiersTheWavesCountDownAndBringNobody) {
  WaveStage s({});
  s.seconds(5.5f);
  EXPECT_EQ(s.zombies(), 0);
  EXPECT_EQ(s.w().i, 2);
  EXPECT_EQ(s.waveText.get()->text, "Wave :2");
}

TEST(WaveSpawner, ATierWithoutATemplateUsesUpItsWaveAndBringsNobody) {
  WaveStage s({{"", 0}});
  s.seconds(5.5f);
  EXPECT_EQ(s.zombies(), 0);
  EXPECT_EQ(s.w().i, 2);
}

TEST(WaveSpawner, EnemiesArriveOnWholeUnitOffsetsWithinTheArea) {
  // Halving brings 200 in as 100, 50, 25, 13, 6, 3, 2 and 1, eight frames, which fits in the
  // twelve run along with the short countdown. The area has only 7 × 5 = 35 whole-unit places, so
  // that many draws can be expected to reach all four edges.
  WaveStage s({{"Marker", 0}}, 200, 0.125f, {6, 4});
  s.frames(12, kFrame);
  ASSERT_GE(s.placed.size(), 200u);
  float minX = 1e9f, maxX = -1e9f, minY = 1e9f, maxY = -1e9f;
  for (engine::Vec2 at : s.placed) {
    EXPECT_EQ(at.x, std::round(at.x));
    EXPECT_EQ(at.y, std::round(at.y));
    minX = std::min(minX, at.x), maxX = std::max(maxX, at.x);
    minY = std::min(minY, at.y), maxY = std::max(maxY, at.y);
  }
  // The area is centred on (20, 10), 6 by 4.
  EXPECT_EQ(minX, 17);
  EXPECT_EQ(maxX, 23);
  EXPECT_EQ(minY, 8);
  EXPECT_EQ(maxY, 12);
}
