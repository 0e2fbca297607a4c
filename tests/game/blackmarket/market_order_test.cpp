/*
 * Tests the path of an order: entry presses build it and its price, Order checks it against its
 * contents, the coins and the cooldown, and a paid order leaves as a helicopter while the entries
 * return to zero. Around that it covers opening the screen with the phone, the texts, and the
 * arrow to the phone. Presses change the order at once, but the price text and the order button's
 * state are read after a frame has run. A frame is 0.02 s.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <string>

#include "engine/render/camera.h"
#include "tests/game/blackmarket/market_stage.h"

using namespace game;
using namespace game::testing;

TEST(MarketEntries, PressesCountUpToTheMaximumThenWrapToNoneAndThePriceFollows) {
  MarketStage s;
  s.pit.MaxAmount = 2;
  s.begin();
  std::vector<std::string> shown;
  std::vector<int> prices;
  // With a maximum of 2 and a price of 20: 1 unit for 20, 2 for 40, then back to 0.
  for (int i = 0; i < 3; ++i) {
    s.press(s.pitEntry);
    shown.push_back(s.pitEntry.get()->Amount.get()->text);
    prices.push_back(s.bm().OrderPrice());
  }
  EXPECT_EQ(shown, (std::vector<std::string>{"X1", "X2", "X0"}));
  EXPECT_EQ(prices, (std::vector<int>{20, 40, 0}));
  EXPECT_TRUE(s.bm().Orders().empty()) << "the wrap takes the item's line out of the order";
  s.press(s.mineEntry, 2);
  s.press(s.pitEntry);
  s.frames(1);
  EXPECT_EQ(s.bm().OrderPrice(), 2 * 50 + 20);
  EXPECT_EQ(s.text(s.priceText), "120");
}

TEST(MarketEntries, AUnitTheOrderCannotTakeIsNeitherCountedNorCharged) {
  MarketStage s;
  s.begin();
  s.collectPhone();
  s.bm().BlackMarketOpen();
  s.frames(1);
  // Five other kinds already fill the order.
  BlackMarketItem others[5];
  // Added straight to the order, past the entries, so the running price stays 0 and a charge for
  // the refused mine would show.
  for (BlackMarketItem& o : others) s.bm().Orders().AddItem(&o, 1);
  s.press(s.mineEntry);
  EXPECT_EQ(s.mineEntry.get()->amount(), 0);
  EXPECT_EQ(s.mineEntry.get()->Amount.get()->text, "X0");
  EXPECT_EQ(s.bm().OrderPrice(), 0);
  EXPECT_EQ(s.bm().notice(), "Five kinds per order at most");
}

TEST(MarketScreen, RefusedUntilThePhoneIsCollectedWithTheObjectiveForAMoment) {
  MarketStage s;
  s.begin();
  EXPECT_FALSE(s.shown(s.canvas)) << "hidden before the first frame";
  EXPECT_FALSE(s.shown(s.objective));
  s.marketButton->get<engine::Button>()->click();
  EXPECT_FALSE(s.shown(s.canvas));
  EXPECT_TRUE(s.shown(s.objective));
  s.frames(55);  // 1.1 s
  EXPECT_TRUE(s.shown(s.objective));
  // 61 frames in all, 1.22 s.
  s.frames(6);
  EXPECT_FALSE(s.shown(s.objective)) << "gone after 1.2 s";

  s.collectPhone();
  EXPECT_TRUE(s.bm().havephone());
  EXPECT_FALSE(s.phone) << "the phone is taken off the map";
  EXPECT_FALSE(s.phoneArrow) << "and its arrow with it";
  s.marketButton->get<engine::Button>()->click();
  EXPECT_TRUE(s.shown(s.canvas));
  EXPECT_FALSE(s.shown(s.objective));
}

TEST(MarketOrder, TooFewCoinsRefusesVisiblyAndEnoughPaysAndSendsAHelicopter) {
  MarketStage s;
  s.begin();
  s.collectPhone();
  s.bm().BlackMarketOpen();
  s.press(s.mineEntry);
  // 30 coins against a mine at 50.
  s.mover().BmCoins = 30;
  s.frames(1);
  EXPECT_TRUE(s.orderButton.get()->interactable) << "a composed order can be pressed";
  s.click(s.orderButton);
  s.frames(1);
  EXPECT_EQ(s.mover().BmCoins, 30);
  EXPECT_FALSE(s.bm().hascooldown());
  EXPECT_TRUE(s.holders(BmItemHolderType::Carrier).empty());
  EXPECT_EQ(s.bm().notice(), "Not enough BM coins");
  EXPECT_TRUE(s.shown(s.notice));
  EXPECT_EQ(s.bm().OrderPrice(), 50) << "the order is kept for when there are coins";

  // 60 - 50 leaves 10; the order was kept, so it needs no new presses.
  s.mover().BmCoins = 60;
  s.click(s.orderButton);
  s.frames(1);
  EXPECT_EQ(s.mover().BmCoins, 10);
  EXPECT_TRUE(s.bm().hascooldown());
  auto copters = s.holders(BmItemHolderType::Carrier);
  ASSERT_EQ(copters.size(), 1u);
  engine::Vec2 offset = copters[0]->transform().position() - kDeliveryCentre;
  // The landing spot is the delivery centre moved by a whole number of units, -2 to 2, on each
  // axis. The test holds it to that rule and not to one point.
  EXPECT_EQ(offset.x, std::round(offset.x));
  EXPECT_EQ(offset.y, std::round(offset.y));
  EXPECT_LE(std::abs(offset.x), 2);
  EXPECT_LE(std::abs(offset.y), 2);
  EXPECT_EQ(copters[0]->Orders().unitsOf(&s.mine), 1) << "the helicopter carries a copy of the order";
  EXPECT_TRUE(s.bm().Orders().empty());
  EXPECT_EQ(s.bm().OrderPrice(), 0);
  EXPECT_EQ(s.mineEntry.get()->Amount.get()->text, "X0");
  EXPECT_TRUE(s.shown(s.canvas)) << "the market stays open";
}

TEST(MarketOrder, AnEmptyOrderAndOneDuringTheCooldownAreRefused) {
  MarketStage s;
  s.begin();
  s.collectPhone();
  // Plenty of coins, so that a refusal here must have another cause.
  s.mover().BmCoins = 500;
  s.frames(1);
  EXPECT_FALSE(s.orderButton.get()->interactable) << "nothing to order";
  s.bm().Order();  // as a key or a bot would
  EXPECT_EQ(s.bm().notice(), "Choose something to order");
  EXPECT_TRUE(s.holders(BmItemHolderType::Carrier).empty());

  s.press(s.mineEntry);
  s.bm().Order();
  s.frames(1);
  s.press(s.pitEntry);
  s.frames(1);
  EXPECT_FALSE(s.orderButton.get()->interactable) << "the cooldown holds the button with an order composed";
  // Called past the disabled button to reach Order's own check; had the pit been paid for, 430
  // coins would be left and not 450.
  s.bm().Order();
  s.frames(1);
  EXPECT_EQ(s.bm().notice(), "Wait for the cooldown");
  EXPECT_EQ(s.holders(BmItemHolderType::Carrier).size(), 1u);
  EXPECT_EQ(s.mover().BmCoins, 450);
}

TEST(MarketOrder, TheCooldownCountsDownInWholeSecondsThenGoesBlank) {
  MarketStage s;
  s.begin();
  s.collectPhone();
  s.mover().BmCoins = 100;
  s.press(s.mineEntry);
  s.bm().Order();
  EXPECT_EQ(s.text(s.coolText), "10");
  EXPECT_TRUE(s.shown(s.coolText.get()->self()));
  // Frames of 0.02 s: 9.52 s left after 24 frames still shows 10; 25 frames leave 9.5, which rounds to
  // the even 10; 26 leave 9.48: 9.
  s.frames(24);
  EXPECT_EQ(s.text(s.coolText), "10");
  s.frames(2);
  EXPECT_EQ(s.text(s.coolText), "9");
  // The text shows 0 before the cooldown ends: 480 frames make 9.6 s, and the rest rounds down.
  s.frames(500 - 26 - 20);  // 0.4 s left
  EXPECT_EQ(s.text(s.coolText), "0");
  EXPECT_TRUE(s.bm().hascooldown());
  // 505 frames, 10.1 s, take it past the end, where the text goes blank and does not stay at 0.
  s.frames(25);
  EXPECT_FALSE(s.bm().hascooldown());
  EXPECT_EQ(s.text(s.coolText), "");
  // The button needs an order composed as well as the cooldown over.
  s.press(s.pitEntry);
  s.frames(1);
  EXPECT_TRUE(s.orderButton.get()->interactable);
  EXPECT_FALSE(s.shown(s.coolText.get()->self())) << "hidden once a new order can go";
}

TEST(MarketScreen, ClosingDiscardsTheOrderNotSent) {
  MarketStage s;
  s.begin();
  s.collectPhone();
  s.bm().BlackMarketOpen();
  s.press(s.mineEntry, 2);
  s.press(s.grenadeEntry);
  s.bm().BlackMarketClose();
  EXPECT_FALSE(s.shown(s.canvas));
  EXPECT_TRUE(s.bm().Orders().empty());
  EXPECT_EQ(s.bm().OrderPrice(), 0);
  // The pit entry was not pressed and must read the same as the cleared ones.
  for (auto* entry : {&s.mineEntry, &s.grenadeEntry, &s.pitEntry}) {
    EXPECT_EQ(entry->get()->Amount.get()->text, "X0");
    EXPECT_EQ(entry->get()->amount(), 0);
  }
}

TEST(MarketScreen, TheCoinAndPriceTextsFollowEveryFrame) {
  MarketStage s;
  s.begin();
  s.mover().BmCoins = 7;
  s.frames(1);
  EXPECT_EQ(s.text(s.coinsText), "7");
  EXPECT_EQ(s.text(s.priceText), "0");
}

TEST(PhoneArrow, PointsAtTheUncollectedPhoneFromTheEdgeAndStopsOnceItIsTaken) {
  MarketStage s;
  s.begin();
  engine::Camera* camera = engine::Camera::main(s.scene);
  ASSERT_NE(camera, nullptr);
  engine::Transform& arrow = s.phoneArrow->transform();
  engine::Vec2 v = camera->worldToViewport(arrow.position());
  // A margin of 0.1 puts the top limit at 1 - 0.1 = 0.9.
  EXPECT_NEAR(v.y, 0.9f, 1e-4f) << "at the margin from the top edge";
  EXPECT_NEAR(v.x, 0.5f, 1e-4f);
  EXPECT_NEAR(arrow.rotation(), 0, 1e-3f) << "pointing up, towards the phone";

  s.stepTo({0, 28});
  // The camera is moved by hand to bring the phone into view, where the arrow sits on it and turns
  // from 0 to 180.
  camera->transform().setPosition({0, 28});
  s.frames(1);
  EXPECT_NEAR(s.phoneArrow->transform().position().y, kPhoneAt.y, 1e-3f) << "on the phone once in view";
  EXPECT_NEAR(s.phoneArrow->transform().rotation(), 180, 1e-3f);
}

TEST(PhoneArrow, WithoutAPhoneNoArrowIsPlaced) {
  // Passing false builds the stage without a phone. The arrow is put at an arbitrary point first,
  // so that a placement during the two frames would show.
  MarketStage s(false);
  s.phoneArrow->transform().setPosition({3, 3});
  s.begin();
  s.frames(2);
  EXPECT_EQ(s.phoneArrow->transform().position(), (engine::Vec2{3, 3}));
}
