/*
 * Takes the black market through whole sessions: the soldier finds the phone, orders through the
 * buttons on screen, collects the delivery and puts one piece down. Each step leans on the one
 * before, since the market stays shut without the phone and a slot can only be used once the
 * delivery has been picked up. Ticks between the steps let the scene react before anything is
 * checked. A second test weighs the coins lying about on a defusal stage against the price of a
 * turret.
 */
#include <gtest/gtest.h>

#include <string>

#include "content/scenes/market_screen.h"
#include "content/scenes/scene_list.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/runtime/report.h"
#include "engine/ui/button.h"
#include "engine/ui/text.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/items/item_records.h"
#include "game/player/player_movement.h"
#include "tests/content/world/session_fixture.h"

using engine::Scene;
using engine::Vec2;

namespace {

constexpr float kFrame = 1 / 60.0f;

// The product is cut to whole frames: 0.2f gives 12 ticks, and less than a sixtieth of a second
// gives none.
void run(Scene& scene, float seconds) {
  for (int i = 0; i < static_cast<int>(seconds * 60); ++i) scene.tick(kFrame);
}

// A failed ASSERT leaves only this helper: the test is marked as failed, but its next steps still
// run.
void press(Scene& scene, const char* name) {
  engine::Entity* e = scene.findByName(name).get();
  ASSERT_TRUE(e) << name;
  ASSERT_TRUE(e->get<engine::Button>()->click()) << name << " did not take the press";
}

// Entries with no item set are skipped; null means that nothing on sale has this prefab, so
// callers check before use.
game::BMarketItem* entryFor(Scene& scene, const char* prefab) {
  for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>(true))
    if (entry->item && entry->item->ItemPrefab == prefab) return entry;
  return nullptr;
}

// Jumps instead of walking, then ticks six frames so that whatever lies at the new spot can be
// picked up.
void moveSoldier(Scene& scene, Vec2 to) {
  scene.findFirst<game::PlayerMovement>()->transform().setPosition(to);
  run(scene, 0.1f);
}

}  // namespace

TEST(BlackMarket, BothStagesSellFromThePhoneToAPlacedMine) {
  for (int stage : {content::kZombieScene, content::kDefusalScene}) {
    content::GameSession session(testing_support::sessionOptions(5));
    session.start(stage);
    testing_support::chooseClass(session);
    Scene& scene = session.scene();
    run(scene, 0.2f);
    auto* market = scene.findFirst<game::BlackMarketManager>();
    ASSERT_TRUE(market) << stage;
    press(scene, content::kMarketButton);
    run(scene, 0.1f);
    EXPECT_FALSE(market->BlackMarketCanvas->activeSelf()) << "no phone, no market";
    EXPECT_TRUE(market->Objective->entity().activeInHierarchy());
    EXPECT_EQ(market->Objective->text, content::kFindThePhone);

    auto* phone = scene.findFirst<game::BlackMarketPhone>();
    ASSERT_TRUE(phone);
    moveSoldier(scene, phone->transform().position());
    EXPECT_TRUE(market->havephone()) << stage;
    auto report = session.report().build(scene, stage, 0, 5);
    EXPECT_EQ(report["havephone"], true);

    game::PlayerMovement& soldier = *scene.findFirst<game::PlayerMovement>();
    soldier.BmCoins = 40;
    press(scene, content::kMarketButton);
    run(scene, 0.1f);
    ASSERT_TRUE(market->BlackMarketCanvas->activeInHierarchy());
    game::BMarketItem* mines = entryFor(scene, "LandMine");
    ASSERT_TRUE(mines);
    mines->AddItem();
    mines->AddItem();
    run(scene, 0.1f);
    // Read after both additions, so the difference below is what the order button alone takes: two
    // mines at their price.
    const int32_t before = soldier.BmCoins;
    press(scene, content::kOrderButton);
    EXPECT_EQ(soldier.BmCoins, before - 2 * mines->Price);
    run(scene, 0.1f);
    auto* copter = scene.findFirst<game::BmItemHolder>();
    ASSERT_TRUE(copter);
    // Copied now, so the soldier is later sent to where the copter was first seen, wherever it is
    // by then.
    Vec2 landing = copter->transform().position();
    run(scene, 7.2f);
    moveSoldier(scene, landing);
    run(scene, 0.3f);
    ASSERT_EQ(market->marketInventory.unitsOf(mines->item), 2) << stage << ": the box was taken at once";
    report = session.report().build(scene, stage, 0, 5);
    EXPECT_EQ(report["stock"][0]["item"], "LandMine");
    EXPECT_EQ(report["stock"][0]["count"], 2);
    EXPECT_EQ(report["blackMarketCoins"], soldier.BmCoins);

    game::BlackMarketItemSlot& slot = *market->itemSlots[0].get();
    slot.b->click();
    run(scene, 0.1f);
    ASSERT_TRUE(slot.obj());
    EXPECT_TRUE(slot.canplace()) << stage << ": the landing ground is free";
    press(scene, content::kPlaceButton);
    run(scene, 0.1f);
    EXPECT_EQ(market->marketInventory.unitsOf(mines->item), 1);
  }
}

TEST(BlackMarket, TheDefusalStageLeavesEnoughCoinsAboutForATurret) {
  content::GameSession session(testing_support::sessionOptions(5));
  session.start(content::kDefusalScene);
  Scene& scene = session.scene();
  run(scene, 0.2f);
  int lying = 0;
  for (const game::BMCoin* coin : scene.findAll<game::BMCoin>()) lying += coin->BmCoinsamount;
  // Stays zero if no entry sells the turret; the comparison of coins would then pass for nothing,
  // so the price is asserted first.
  int turret = 0;
  for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>(true))
    if (entry->item && entry->item->ItemPrefab == "PlayerTurret") turret = entry->Price;
  ASSERT_GT(turret, 0) << "the turret is on sale";
  EXPECT_GE(lying, turret) << "no zombie drops coins on a defusal stage";
}
