#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <nlohmann/json.hpp>
#include <string>

#include "engine/core/scene.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/input_recording.h"
#include "engine/runtime/report.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/hazards/land_mine.h"
#include "game/hazards/sentry_gun.h"
#include "game/names.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

// The frames at which a run reached each step of the black market, or -1.
struct MarketSteps {
  int phone = -1, ordered = -1, stocked = -1, placed = -1;
};

struct MarketRun {
  MarketSteps steps;
  nlohmann::json report;
  uint64_t hash = 0;
};

// Plays a kept recording alone (no bot) and notes when each step of the black market happened; `placedCount`
// counts what the box brought, standing in the world.
MarketRun replayMarket(const std::string& file, const std::function<size_t(Scene&)>& placedCount) {
  MarketRun run;
  std::string error;
  auto replay = loadRecording(std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / file, &error);
  EXPECT_TRUE(replay) << error;
  if (!replay) return run;
  content::GameSession session(testing_support::sessionOptions(replay->seed));
  for (const auto& [key, value] : replay->stored) session.preferences().setInt(key, value);
  session.start(replay->scene);
  MarketSteps& steps = run.steps;
  size_t placed = placedCount(session.scene());
  runHeadless(session.scene(), {.frames = static_cast<int>(replay->frames.size()),
                                .frameTime = replay->frameTime,
                                .replay = &*replay,
                                .beforeFrame = [&](Scene& scene, InputState&, int frame) {
                                  const auto* market = scene.findFirst<game::BlackMarketManager>();
                                  if (!market) return;
                                  if (steps.phone < 0 && market->havephone()) steps.phone = frame;
                                  if (steps.ordered < 0 && !scene.findAll<game::BmItemHolder>().empty())
                                    steps.ordered = frame;
                                  if (steps.stocked < 0 && !market->marketInventory.empty())
                                    steps.stocked = frame;
                                  size_t now = placedCount(scene);
                                  if (steps.stocked >= 0 && steps.placed < 0 && now > placed)
                                    steps.placed = frame;
                                  placed = now;
                                }});
  run.report = session.report().build(session.scene(), replay->scene, 0, replay->seed);
  run.hash = session.scene().stateHash();
  return run;
}

void expectStepsInOrder(const MarketSteps& steps, const char* what) {
  EXPECT_GE(steps.phone, 0) << "the phone was taken";
  EXPECT_GT(steps.ordered, steps.phone) << "then an order went out";
  EXPECT_GT(steps.stocked, steps.ordered) << "then the box filled the stock";
  EXPECT_GT(steps.placed, steps.stocked) << "then " << what << " was placed from it";
}

size_t landMines(Scene& scene) { return scene.findAll<game::LandMine>().size(); }

// The player's turrets fight the enemies.
size_t playerTurrets(Scene& scene) {
  size_t count = 0;
  for (const game::SentryGun* gun : scene.findAll<game::SentryGun>())
    if (gun->Target == game::names::kEnemyTag) ++count;
  return count;
}

}  // namespace

// Recorded from the zombie bot: it taps a class, runs for the phone, orders a land mine, walks to the landed
// helicopter, takes the box and places the mine in front of itself, all through taps and the sticks.
TEST(MarketReplay, TheKeptRecordingTakesThePhoneOrdersCollectsAndPlaces) {
  uint64_t hashes[2];
  for (uint64_t& hash : hashes) {
    MarketRun run = replayMarket("zombie-market-order-place.json", landMines);
    expectStepsInOrder(run.steps, "a mine");
    EXPECT_EQ(run.report["havephone"], true);
    EXPECT_TRUE(run.report["stock"].empty()) << "the one mine bought was placed";
    hash = run.hash;
  }
  EXPECT_EQ(hashes[0], hashes[1]) << "a replay gives the same state every time";
}

// Recorded from the zombie bot once it saved its black-market coins for a turret: the phone, the order, the
// box and the turret standing at the end of the recording (with two land mines still in stock).
TEST(MarketReplay, TheKeptTurretRecordingPlacesAPlayerTurret) {
  uint64_t hashes[2];
  for (uint64_t& hash : hashes) {
    MarketRun run = replayMarket("zombie-market-turret.json", playerTurrets);
    expectStepsInOrder(run.steps, "a turret");
    EXPECT_EQ(run.report["havephone"], true);
    EXPECT_GE(run.report["emplacements"].get<int>(), 1) << "the turret still stands when the recording ends";
    // The coins left after the turret bought land mines; the turret itself is no longer in stock.
    ASSERT_FALSE(run.report["stock"].empty());
    for (const auto& entry : run.report["stock"]) EXPECT_NE(entry["item"], game::names::kPlayerTurret);
    hash = run.hash;
  }
  EXPECT_EQ(hashes[0], hashes[1]) << "a replay gives the same state every time";
}
