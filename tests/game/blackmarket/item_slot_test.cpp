/*
 * Tests placing stocked items from the market's slots: tapping a slot opens the spawn panel and a
 * ghost, and the place button puts down a unit if the ghost's ground is free. The slots share that
 * one panel and button, so choosing, cancelling and running out must leave it tied to the right
 * slot or to none. SlotStage starts with the phone collected and the market open; a test then
 * stocks items and runs a frame before it uses the slots.
 */
#include <gtest/gtest.h>

#include "engine/physics/box_collider.h"
#include "tests/game/blackmarket/market_stage.h"

using namespace game;
using namespace game::testing;

namespace {

struct SlotStage : MarketStage {
  SlotStage() {
    begin();
    collectPhone();
    bm().BlackMarketOpen();
    frames(1);
  }
  /// Taps slot i's button as a player would, then lets `framesAfter` frames run.
  void choose(int i, int framesAfter) {
    click(slot(i).b);
    frames(framesAfter);
  }
  engine::EntityRef ghost(int i) { return slot(i).obj(); }
  // The ref is tested first, because a slot with no ghost gives an empty one.
  bool ghostShown(int i) { return ghost(i) && ghost(i)->activeSelf(); }
  engine::Entity& wallAt(engine::Vec2 at) {
    engine::Entity& wall = scene.create("wall", at);
    wall.add<engine::BoxCollider>().setSize({1, 1});
    scene.commit(wall);
    return wall;
  }
};

}  // namespace

TEST(ItemSlots, ThreeUnitsPlacedOnFreeGroundEmptyTheSlotAndTheLineLeaves) {
  SlotStage s;
  s.stock(s.mine, 3);
  s.frames(1);
  EXPECT_TRUE(s.slot(0).b.get()->interactable);
  EXPECT_TRUE(s.slot(0).sprite->entity().activeSelf());
  EXPECT_EQ(s.slot(0).sprite.get()->sprite, "icon_mine");
  s.click(s.slot(0).b);
  EXPECT_TRUE(s.shown(s.spawnPanel));
  ASSERT_TRUE(s.ghost(0));
  s.frames(2);
  EXPECT_TRUE(s.slot(0).canplace());
  // One press uses one unit: the third empties the slot and closes the panel.
  for (int i = 0; i < 3; ++i) {
    s.click(s.placeButton);
    s.frames(1);
  }
  EXPECT_EQ(s.minesPlaced, 3);
  EXPECT_FALSE(s.shown(s.spawnPanel)) << "the last unit closes the panel";
  s.frames(1);
  EXPECT_TRUE(s.bm().marketInventory.empty());
  EXPECT_EQ(s.slot(0).amount.get()->text, "");
  EXPECT_FALSE(s.slot(0).b.get()->interactable);
  EXPECT_FALSE(s.ghost(0));
}

TEST(ItemSlots, BlockedGroundTurnsTheGhostRedAndTheButtonOnlyRefuses) {
  SlotStage s;
  s.stock(s.mine, 2);
  s.frames(1);
  // The wall spans x from -0.5 to 0.5 and y from 1.3 to 2.3, across the place where the ghost
  // stands.
  s.wallAt({0, 1.8f});
  s.choose(0, 2);
  ASSERT_TRUE(s.ghost(0));
  EXPECT_FALSE(s.slot(0).canplace());
  s.click(s.placeButton);
  s.frames(1);
  EXPECT_EQ(s.minesPlaced, 0);
  EXPECT_EQ(s.bm().notice(), "Blocked: find free ground");
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.mine), 2) << "nothing used up";
  // The ghost goes with the soldier, so moving him takes it off the wall.
  s.stepTo({-4, 0}, 3);
  EXPECT_TRUE(s.slot(0).canplace()) << "clear of the wall";
  s.click(s.placeButton);
  EXPECT_EQ(s.minesPlaced, 1);
}

TEST(ItemSlots, ThePanelBelongsToTheSlotChosenLastAndOnlyItsGhostShows) {
  SlotStage s;
  s.stock(s.mine, 2);
  s.stock(s.pit, 2);
  s.frames(1);
  s.choose(0, 1);
  s.choose(1, 1);
  EXPECT_FALSE(s.ghostShown(0));
  EXPECT_TRUE(s.ghostShown(1));
  s.choose(0, 2);
  EXPECT_TRUE(s.ghostShown(0));
  EXPECT_FALSE(s.ghostShown(1)) << "kept, hidden, until chosen again";
  s.click(s.placeButton);
  EXPECT_EQ(s.minesPlaced, 1);
  EXPECT_EQ(s.bm().marketInventory.unitsOf(&s.pit), 2);
  // Three choices must leave one listener; a leftover would act on the same press for another
  // slot.
  EXPECT_EQ(s.placeButton.get()->onClick.listenerCount(), 1u);
}

TEST(ItemSlots, CancelTakesTheGhostAwayAndAFreshOneComesNextTime) {
  SlotStage s;
  s.stock(s.mine, 2);
  s.frames(1);
  s.choose(0, 1);
  // Kept so that the old ghost can be seen to go, whatever the slot holds afterwards.
  engine::EntityRef first = s.ghost(0);
  s.click(s.cancelButton);
  s.frames(1);
  EXPECT_FALSE(first);
  EXPECT_FALSE(s.shown(s.spawnPanel));
  EXPECT_EQ(s.placeButton.get()->onClick.listenerCount(), 0u);
  s.click(s.slot(0).b);
  EXPECT_TRUE(s.ghost(0));
  EXPECT_TRUE(s.shown(s.spawnPanel));
}

TEST(ItemSlots, ThePlacedLastUnitOfTheFirstLineMovesTheSecondLineUp) {
  SlotStage s;
  s.stock(s.mine, 1);
  s.stock(s.pit, 2);
  s.frames(1);
  s.choose(0, 2);
  s.click(s.placeButton);
  s.frames(2);
  ASSERT_EQ(s.bm().marketInventory.Items.size(), 1u);
  // The pits were the second line and are now Items[0], which slot 0 shows.
  EXPECT_EQ(s.slot(0).itemContainer->Item, &s.pit);
  EXPECT_EQ(s.slot(0).amount.get()->text, "2");
  EXPECT_EQ(s.slot(1).amount.get()->text, "");
}

TEST(ItemSlots, AnEmptySlotCannotBeChosen) {
  SlotStage s;
  s.frames(1);
  EXPECT_FALSE(s.slot(2).b.get()->interactable);
  // Called directly, past the disabled button, so that the slot's own refusal is tested.
  s.slot(2).OpenSpawnPanel();
  EXPECT_FALSE(s.shown(s.spawnPanel));
  EXPECT_FALSE(s.ghost(2));
  EXPECT_EQ(s.bm().notice(), "None left in this slot");
}
