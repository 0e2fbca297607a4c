/*
 * Follows an order from payment to pickup: the helicopter arrives, drops a box when touched, and
 * the box gives its contents to the soldier. Grenades go to his own count, mines and pits to the
 * market's stock, which may be too full to take them. Coins are tested here too, as pickups that
 * pay on touch. The stage runs 50 frames to the second, so waits are written as seconds * 50.
 */
#include <gtest/gtest.h>

#include "engine/physics/body.h"
#include "tests/game/blackmarket/market_stage.h"

using namespace game;
using namespace game::testing;

namespace {

// An order of one mine and two grenades paid and sent; returns the helicopter.
BmItemHolder* sendOrder(MarketStage& s) {
  s.collectPhone();
  s.bm().BlackMarketOpen();
  // Without enough coins Order would send nothing and the function would return null, which its
  // callers assert against.
  s.mover().BmCoins = 100;
  s.press(s.mineEntry);
  s.press(s.grenadeEntry, 2);
  s.bm().Order();
  s.frames(1);
  auto copters = s.holders(BmItemHolderType::Carrier);
  return copters.empty() ? nullptr : copters[0];
}

}  // namespace

TEST(DeliveryHelicopter, CanBeCollectedOnlyAfterItsArrivalAndDropsOneBox) {
  MarketStage s;
  s.begin();
  BmItemHolder* copter = sendOrder(s);
  ASSERT_NE(copter, nullptr);
  // Held as a ref, since the test outlives the helicopter: the ref turns false once the entity is
  // gone.
  engine::EntityRef heli = copter->self();
  engine::Vec2 at = copter->transform().position();
  EXPECT_TRUE(copter->Indicatorobj()) << "an arrow leads to it";
  // 240 frames, 4.8 s: short of the arrival.
  s.frames(5 * 50 - 10);
  s.stepTo(at);
  EXPECT_FALSE(copter->hascome());
  EXPECT_TRUE(s.holders(BmItemHolderType::Holder).empty()) << "touched at 5 s it does nothing";
  // He leaves before it arrives, so that coming back later is a new touch.
  s.stepTo({0, -5});
  // 110 more frames bring the total past 7 s, by when it has arrived.
  s.frames(2 * 50 + 10);
  EXPECT_TRUE(copter->hascome());
  engine::EntityRef arrow = copter->Indicatorobj();
  // The box lands where the soldier stands, so he takes it at once; step off before it is touched.
  s.playerTransform().setPosition(at + engine::Vec2{1.2f, 0});
  s.frames(2);
  auto boxes = s.holders(BmItemHolderType::Holder);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0]->Orders().unitsOf(&s.mine), 1);
  EXPECT_EQ(boxes[0]->Orders().unitsOf(&s.grenade), 2);
  EXPECT_FALSE(arrow) << "the arrow goes when it is collected";
  EXPECT_EQ(heli->get<engine::Collider>(), nullptr) << "it cannot be collected twice";
  s.stepTo({0, -5});
  s.stepTo(at + engine::Vec2{1.2f, 0});
  EXPECT_EQ(s.holders(BmItemHolderType::Holder).size(), 1u) << "one box only";
  // 1005 frames, 20.1 s, just past the moment it goes.
  s.frames(20 * 50 + 5);
  EXPECT_FALSE(heli) << "it flies off and is gone 20 s after being collected";
}

TEST(ItemBox, GrenadesJoinThoseCarriedAndSpawnablesFillTheStock) {
  MarketStage s;
  s.begin();
  s.mover().GrenadeAmount = 3;
  s.collectPhone();
  engine::EntityRef box = s.scene.spawn("Box", {5, 5});
  BmItemHolder& holder = *box->get<BmItemHolder>();
  holder.Orders().AddItem(&s.grenade, 1);
  holder.Orders().AddItem(&s.mine, 2);
  holder.Orders().AddItem(&s.pit, 1);
  s.frames(1);
  s.stepTo({5, 5});
  EXPECT_EQ(s.mover().GrenadeAmount, 4) << "bought grenades are added, never a smaller count";
  ASSERT_EQ(s.bm().marketInventory.Items.size(), 2u);
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.mine), 2);
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.pit), 1);
  EXPECT_FALSE(box);
  s.bm().BlackMarketOpen();
  s.frames(1);
  EXPECT_EQ(s.slot(0).itemContainer.get(), s.bm().marketInventory.Items[0].get())
      << "the slot shares the line";
  EXPECT_EQ(s.slot(0).amount.get()->text, "2");
  EXPECT_EQ(s.slot(1).amount.get()->text, "1");
  EXPECT_EQ(s.slot(2).amount.get()->text, "");
}

TEST(ItemBox, WhatTheFullStockCannotTakeStaysInTheBox) {
  MarketStage s;
  s.begin();
  // Five kinds fill the stock, so a sixth finds no line to go into.
  BlackMarketItem others[5];
  for (BlackMarketItem& o : others) {
    o.ItemSprite = "icon_mine";
    s.stock(o, 1);
  }
  engine::EntityRef box = s.scene.spawn("Box", {5, 5});
  box->get<BmItemHolder>()->Orders().AddItem(&s.mine, 2);
  // Grenades need no stock line, so they are handed over though the stock is full.
  box->get<BmItemHolder>()->Orders().AddItem(&s.grenade, 2);
  s.frames(1);
  s.stepTo({5, 5});
  EXPECT_EQ(s.mover().GrenadeAmount, 2);
  ASSERT_TRUE(box) << "the mines are paid for: the box waits";
  EXPECT_EQ(box->get<BmItemHolder>()->Orders().unitsOf(&s.mine), 2);
  EXPECT_EQ(box->get<BmItemHolder>()->Orders().unitsOf(&s.grenade), 0)
      << "the grenades were handed over once";
  EXPECT_EQ(s.bm().notice(), "Stock full: place something first");
  s.bm().marketInventory.RemoveItem(&others[0]);
  // Walking off and back makes a new touch, which has the box try again.
  s.stepTo({0, 0});
  s.stepTo({5, 5});
  EXPECT_FALSE(box);
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.mine), 2);
  EXPECT_EQ(s.mover().GrenadeAmount, 2);
}

TEST(BlackMarketCoins, EachCoinAddsItsOwnAmountOnce) {
  struct Case {
    int amount;
    bool authored;
  };
  // The first case leaves the coin's own default, which must be 1; the second sets 5. From 2 coins
  // they give 3 and 7.
  for (Case c : {Case{1, false}, Case{5, true}}) {
    MarketStage s;
    engine::Entity& coin = s.extra("bm coin", {3, 0});
    coin.add<engine::Body>().setType(engine::BodyType::Dynamic);
    coin.add<engine::CircleCollider>().setRadius(0.2f);
    auto& bm = coin.add<BMCoin>();
    if (c.authored) bm.BmCoinsamount = c.amount;
    engine::EntityRef ref = coin.ref();
    s.mover().BmCoins = 2;
    s.begin();
    s.stepTo({2.4f, 0}, 4);
    EXPECT_EQ(s.mover().BmCoins, 2 + c.amount);
    EXPECT_FALSE(ref);
  }
}

// He is already standing there when it arrives, so the arrival itself has to serve him without a
// new approach. It is still coming 3 s into the wait and has served him 4.1 s after that.
TEST(DeliveryHelicopter, ASoldierWaitingOnTheLandingSpotIsServedWhenItArrives) {
  MarketStage s;
  s.begin();
  BmItemHolder* copter = sendOrder(s);
  ASSERT_NE(copter, nullptr);
  engine::Vec2 at = copter->transform().position();
  s.stepTo(at + engine::Vec2{0.5f, 0});
  s.frames(3 * 50);
  EXPECT_TRUE(s.holders(BmItemHolderType::Holder).empty()) << "still coming";
  s.frames(4 * 50 + 5);
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.mine), 1) << "the box dropped on him and he took it";
  EXPECT_EQ(s.mover().GrenadeAmount, 2);
}
