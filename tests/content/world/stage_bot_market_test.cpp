// The defusal bot and the black market: the phone near its way is fetched, the coins lying about are
// taken, and once they pay for a turret or a laser it orders, fetches the box and places what came, all
// while it still clears the stage.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "content/bot/stage_bot.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/hazards/laser_gun.h"
#include "game/hazards/sentry_gun.h"
#include "game/player/player_movement.h"
#include "game/stage/game_manage.h"
#include "tests/content/world/session_fixture.h"

namespace {

using engine::Vec2;

using testing_support::playFrame;

// The player's own turrets and lasers standing.
size_t placedByThePlayer(engine::Scene& scene) {
  size_t count = scene.findAll<game::LaserGun>().size();
  for (const game::SentryGun* gun : scene.findAll<game::SentryGun>())
    if (!gun->fightsPlayer()) ++count;
  return count;
}

struct MarketRun {
  int phoneAt = -1;    // frame the phone was taken
  int orderedAt = -1;  // frame a helicopter was first out
  int placedAt = -1;   // frame the first turret or laser of the player's stood
  int clearedAt = -1;  // frame the stage-clear screen came up
  int32_t mostCoins = 0;
};

MarketRun playFirstStage(engine::Scene& scene, int bound) {
  content::bot::StageBot bot;
  MarketRun run;
  auto* market = scene.findFirst<game::BlackMarketManager>();
  const engine::Ref<game::GameManage> manage(*scene.findFirst<game::GameManage>());
  for (int frame = 0; frame < bound; ++frame) {
    playFrame(scene, bot);
    if (manage->StageClearCanvas->activeInHierarchy()) {
      run.clearedAt = frame;
      break;
    }
    if (auto* soldier = scene.findFirst<game::PlayerMovement>())
      run.mostCoins = std::max(run.mostCoins, soldier->BmCoins);
    if (run.phoneAt < 0 && market->havephone()) run.phoneAt = frame;
    if (run.orderedAt < 0 && !scene.findAll<game::BmItemHolder>().empty()) run.orderedAt = frame;
    if (run.placedAt < 0 && placedByThePlayer(scene) > 0) run.placedAt = frame;
  }
  return run;
}

TEST(StageBotMarket, TheDefusalBotTakesThePhoneBuysWithItsCoinsAndPlacesWhatCameOnTheWay) {
  // By hand, seeds 2 to 10 each placed a turret in the first stage, 11 to 28 seconds in; on seed 1 the
  // coins for it came late and the stage was cleared before the helicopter was reached.
  for (uint64_t seed : {2u, 5u, 8u}) {
    content::GameSession session(testing_support::sessionOptions(seed));
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    const MarketRun run = playFirstStage(scene, 60 * 60 * 3);
    const std::string where = "seed " + std::to_string(seed);
    ASSERT_GE(run.clearedAt, 0) << where << ": the market must not cost the clear";
    ASSERT_GE(run.phoneAt, 0) << where << ": the phone lies in the starting room";
    EXPECT_GE(run.mostCoins, 15) << where << ": enough coins picked up for a laser";
    ASSERT_GE(run.orderedAt, run.phoneAt) << where;
    ASSERT_GE(run.placedAt, run.orderedAt) << where;
    EXPECT_LT(run.placedAt, run.clearedAt) << where;
  }
}

TEST(StageBotMarket, ABotToldToLeaveTheMarketAloneNeitherFetchesThePhoneNorTapsTheMarket) {
  content::GameSession session(testing_support::sessionOptions(3));
  session.start(content::kDefusalScene);
  engine::Scene& scene = session.scene();
  content::bot::StageBotSettings settings;
  settings.usesMarket = false;
  content::bot::StageBot bot(settings);
  auto* market = scene.findFirst<game::BlackMarketManager>();
  // Seed 3 takes the phone in its first second when the market is played.
  bool opened = false;
  for (int frame = 0; frame < 60 * 4; ++frame) {
    playFrame(scene, bot);
    opened = opened || market->BlackMarketCanvas->activeSelf() || market->Objective->entity().activeSelf();
  }
  EXPECT_FALSE(market->havephone());
  EXPECT_FALSE(opened) << "the market button was tapped";
}

TEST(StageBotMarket, ThePhoneIsFetchedOnlyWhenItLiesNearTheWay) {
  // The same start twice: the phone lies 6.6 units from the soldier, in a corner of the starting room off
  // the bot's way to the first guard. Within reach it is the first thing taken; with a reach shorter than
  // that, the bot goes about its guards.
  for (float reach : {10.0f, 3.0f}) {
    content::GameSession session(testing_support::sessionOptions(3));
    session.start(content::kDefusalScene);
    engine::Scene& scene = session.scene();
    content::bot::StageBotSettings settings;
    settings.errandReach = reach;
    // No coins to lead it past the phone by chance.
    settings.pickupReach = 0;
    content::bot::StageBot bot(settings);
    auto* market = scene.findFirst<game::BlackMarketManager>();
    int takenAt = -1;
    for (int frame = 0; frame < 60 * 4 && takenAt < 0; ++frame) {
      playFrame(scene, bot);
      if (market->havephone()) takenAt = frame;
    }
    if (reach > 6.6f)
      EXPECT_GE(takenAt, 0) << "within reach";
    else
      EXPECT_LT(takenAt, 0) << "out of reach, the phone is no errand";
  }
}

}  // namespace
