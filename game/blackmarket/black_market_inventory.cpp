/*
 * Implements the rules by which a book of item lines grows and shrinks, with orders capped per
 * item and deliveries not.
 */
#include "game/blackmarket/black_market_inventory.h"

#include <algorithm>

#include "game/items/item_records.h"

namespace game {

// A line created with 5 units and down to 3 has both counts at 4 after adding 1.
void BlackMarketContainer::AddAmount(int32_t n) {
  amount += n;
  maxamount_ = amount;
}

void BlackMarketInventory::AddItem(BlackMarketItem* item, int32_t amount) {
  if (!item || amount <= 0) return;
  if (Items.size() >= kMostLines) return;
  if (BlackMarketContainer* line = lineOf(item)) {
    if (item->MaxAmount == line->maxamount()) return;
    line->AddAmount(amount);
    return;
  }
  // The cap applies to the new line: asking for 8 of an item whose MaxAmount is 3 stores 3.
  Items.push_back(std::make_shared<BlackMarketContainer>(item, std::min(amount, item->MaxAmount)));
}

void BlackMarketInventory::RemoveItem(const BlackMarketItem* item) {
  auto it =
      std::find_if(Items.begin(), Items.end(), [&](const BlackMarketLine& l) { return l->Item == item; });
  if (it != Items.end()) Items.erase(it);
}

// Matches by address, not by item. A slot that shares the line keeps it alive after the erase.
void BlackMarketInventory::RemoveLine(const BlackMarketContainer* line) {
  std::erase_if(Items, [&](const BlackMarketLine& l) { return l.get() == line; });
}

int32_t BlackMarketInventory::Receive(BlackMarketItem* item, int32_t amount) {
  if (!item || amount <= 0) return 0;
  if (BlackMarketContainer* line = lineOf(item)) {
    line->AddAmount(amount);
    return amount;
  }
  // Checked after the lookup, unlike in AddItem, so a full book still accepts more of an item it
  // already holds.
  if (Items.size() >= kMostLines) return 0;
  Items.push_back(std::make_shared<BlackMarketContainer>(item, amount));
  return amount;
}

BlackMarketContainer* BlackMarketInventory::lineOf(const BlackMarketItem* item) const {
  for (const BlackMarketLine& l : Items)
    if (l->Item == item) return l.get();
  return nullptr;
}

int32_t BlackMarketInventory::unitsOf(const BlackMarketItem* item) const {
  const BlackMarketContainer* line = lineOf(item);
  return line ? line->amount : 0;
}

}  // namespace game
