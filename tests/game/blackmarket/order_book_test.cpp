/*
 * Pins down how the black market keeps units per item, with BlackMarketContainer as one line and
 * BlackMarketInventory as the book of lines. AddItem is the limited way in, bound by the item's
 * MaxAmount and by five lines in all; Receive, for paid deliveries, is bound by the five lines
 * only. Each book starts empty, and no scene is needed.
 */
#include <gtest/gtest.h>

#include <array>

#include "game/blackmarket/black_market_inventory.h"
#include "game/items/item_records.h"

using namespace game;

namespace {

// Six records, one more than a book has lines for. They are alike in every field, so only the
// record's address tells one line from another.
struct Records {
  std::array<BlackMarketItem, 6> items{};
  Records() {
    for (BlackMarketItem& i : items) i.MaxAmount = 3;
  }
  BlackMarketItem* operator[](size_t i) { return &items[i]; }
};

}  // namespace

TEST(OrderBook, ALineKnowsWhatWasPutIn) {
  BlackMarketItem turret;
  BlackMarketContainer line(&turret, 2);
  EXPECT_EQ(line.amount, 2);
  EXPECT_EQ(line.maxamount(), 2);
  line.amount -= 1;  // one placed
  EXPECT_EQ(line.maxamount(), 2) << "using units does not lower what was put in";
  // One unit is left, so amount becomes 1 + 3 = 4. maxamount() follows to 4 as well, not to 2 + 3
  // = 5.
  line.AddAmount(3);
  EXPECT_EQ(line.amount, 4);
  EXPECT_EQ(line.maxamount(), 4);
}

TEST(OrderBook, FiveLinesAtMostAndNoMoreUnitsOnceFull) {
  Records r;
  BlackMarketInventory book;
  for (size_t i = 0; i < 5; ++i) book.AddItem(r[i], 1);
  ASSERT_EQ(book.Items.size(), 5u);
  book.AddItem(r[5], 1);
  EXPECT_EQ(book.Items.size(), 5u) << "a sixth item is refused";
  EXPECT_EQ(book.lineOf(r[5]), nullptr);
  // r[0] holds 1 of 3 units here, so it is the five lines that refuse it, not MaxAmount.
  book.AddItem(r[0], 1);
  EXPECT_EQ(book.unitsOf(r[0]), 1) << "a full book refuses more of an item it holds too";
}

TEST(OrderBook, AdditionsFollowTheLineRules) {
  struct Case {
    const char* name;
    int maxAmount;
    std::vector<int> additions;
    int used;  // units taken out after the first addition
    int unitsAfter;
  };
  const Case cases[] = {
      {"a new line is capped at MaxAmount", 3, {7}, 0, 3},
      {"units add to a line that took less than MaxAmount", 3, {1, 1}, 0, 2},
      {"a line that took exactly MaxAmount is full, even after some were used", 2, {2, 2}, 1, 1},
      {"a line short of MaxAmount takes the whole next addition, past MaxAmount", 2, {1, 5}, 0, 6},
      {"and once past it keeps taking", 2, {1, 5, 4}, 0, 10},
      {"nothing, or less than nothing, adds no line", 3, {0, -2}, 0, 0},
  };
  // A line counts as full only when what it took equals MaxAmount exactly. With a limit of 2, {1,
  // 5} leaves 1 after the first addition, so all 5 go in and make 6; 6 is not 2 either, so 4 more
  // make 10.
  for (const Case& c : cases) {
    BlackMarketItem item;
    item.MaxAmount = c.maxAmount;
    BlackMarketInventory book;
    for (size_t i = 0; i < c.additions.size(); ++i) {
      book.AddItem(&item, c.additions[i]);
      if (i == 0 && c.used)
        if (BlackMarketContainer* line = book.lineOf(&item)) line->amount -= c.used;
    }
    EXPECT_EQ(book.unitsOf(&item), c.unitsAfter) << c.name;
    EXPECT_LE(book.Items.size(), 1u) << c.name;
  }
}

TEST(OrderBook, RemovingTakesTheItemsLineOnly) {
  Records r;
  BlackMarketInventory book;
  book.AddItem(r[0], 1);
  book.AddItem(r[1], 2);
  book.RemoveItem(r[2]);
  EXPECT_EQ(book.Items.size(), 2u) << "an item with no line changes nothing";
  book.RemoveItem(r[0]);
  ASSERT_EQ(book.Items.size(), 1u);
  EXPECT_EQ(book.Items[0]->Item, r[1]);
}

TEST(OrderBook, ADeliveryLosesNothingThatFits) {
  Records r;
  BlackMarketInventory stock;
  EXPECT_EQ(stock.Receive(r[0], 3), 3);
  stock.lineOf(r[0])->amount -= 1;
  EXPECT_EQ(stock.Receive(r[0], 3), 3) << "a line that took its MaxAmount still takes a paid delivery";
  EXPECT_EQ(stock.unitsOf(r[0]), 5);
  EXPECT_EQ(stock.Receive(r[1], 7), 7) << "a paid delivery is not capped";
  // Together with r[0] and r[1] this brings the book to its five lines.
  for (size_t i = 2; i < 5; ++i) stock.Receive(r[i], 1);
  EXPECT_EQ(stock.Receive(r[5], 2), 0) << "a sixth item finds no room, and says so";
  EXPECT_EQ(stock.Receive(r[1], 1), 1) << "an item with a line still gets in when five are held";
}
