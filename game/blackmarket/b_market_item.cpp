#include "game/blackmarket/b_market_item.h"

#include <string>

#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/text.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/items/item_records.h"
#include "game/stage/stage_statics.h"

namespace game {

void BMarketItem::onStart() {
  blackMarket = scene().system<StageStatics>().blackMarket;
  if (!Amount)
    if (auto* text = entity().getInChildren<engine::Text>(true)) Amount = *text;
  show();
}

void BMarketItem::AddItem() {
  // Pressed before its first frame (the screen it sits on was hidden before it could start).
  if (!blackMarket) blackMarket = scene().system<StageStatics>().blackMarket;
  BlackMarketManager* market = blackMarket.get();
  if (!market || !item) return;
  market->PlayButtonsound();
  BlackMarketInventory& order = market->Orders();
  if (amount_ < item->MaxAmount) {
    const int32_t before = order.unitsOf(item);
    order.AddItem(item, 1);
    // A unit the order book would not take (five other kinds are in it) must not be counted or charged:
    // the helicopter would bring less than was paid for.
    if (order.unitsOf(item) == before) {
      market->refuse("Five kinds per order at most");
      return;
    }
    ++amount_;
    market->setOrderPrice(market->OrderPrice() + Price);
  } else {
    market->setOrderPrice(market->OrderPrice() - amount_ * Price);
    amount_ = 0;
    order.RemoveItem(item);
  }
  show();
}

void BMarketItem::clear() {
  amount_ = 0;
  show();
}

void BMarketItem::show() {
  if (engine::Text* text = Amount.get()) text->text = std::string("X").append(std::to_string(amount_));
}

}  // namespace game
