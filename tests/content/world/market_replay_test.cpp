#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "engine/core/scene.h"
#include "engine/runtime/headless_run.h"
#include "engine/runtime/input_recording.h"
#include "engine/runtime/report.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/hazards/land_mine.h"
#include "tests/content/world/session_fixture.h"

using namespace engine;

namespace {

// The frames at which a run reached each step of the black market, or -1.
struct MarketSteps {
  int phone = -1, ordered = -1, stocked = -1, placed = -1;
};

}  // namespace

// Recorded from the zombie bot: it taps a class, runs for the phone, orders a land mine, walks to the landed
// helicopter, takes the box and places the mine in front of itself, all through taps and the sticks.
TEST(MarketReplay, TheKeptRecordingTakesThePhoneOrdersCollectsAndPlaces) {
  std::string error;
  auto replay = loadRecording(
      std::filesystem::path(HARDPOINT_TEST_DATA_DIR) / "replays" / "zombie-market-order-place.json", &error);
  ASSERT_TRUE(replay) << error;
  uint64_t hashes[2];
  for (uint64_t& hash : hashes) {
    content::GameSession session(testing_support::sessionOptions(replay->seed));
    for (const auto& [key, value] : replay->stored) session.preferences().setInt(key, value);
    session.start(replay->scene);
    MarketSteps steps;
    size_t mines = session.scene().findAll<game::LandMine>().size();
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
                                    size_t now = scene.findAll<game::LandMine>().size();
                                    if (steps.stocked >= 0 && steps.placed < 0 && now > mines)
                                      steps.placed = frame;
                                    mines = now;
                                  }});
    EXPECT_GE(steps.phone, 0) << "the phone was taken";
    EXPECT_GT(steps.ordered, steps.phone) << "then an order went out";
    EXPECT_GT(steps.stocked, steps.ordered) << "then the box filled the stock";
    EXPECT_GT(steps.placed, steps.stocked) << "then a mine was placed from it";
    auto report = session.report().build(session.scene(), replay->scene, 0, replay->seed);
    EXPECT_EQ(report["havephone"], true);
    EXPECT_TRUE(report["stock"].empty()) << "the one mine bought was placed";
    hash = session.scene().stateHash();
  }
  EXPECT_EQ(hashes[0], hashes[1]) << "a replay gives the same state every time";
}
