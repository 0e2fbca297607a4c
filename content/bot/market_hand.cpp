/*
 * Turns the bot's market decisions into pointer events. MarketHand::play looks at the market only
 * while no taps are queued and the bot is safe, then fills the queue with a whole round, either
 * placing an item or ordering; Taps::play works through it with at most one event per call. The
 * safety check guards only the start, so a queued round goes on playing even if the bot stops
 * being safe.
 */
#include "content/bot/market_hand.h"

#include <string_view>

#include "content/scenes/market_screen.h"
#include "engine/core/entity.h"
#include "engine/core/scene.h"
#include "engine/ui/ui_rect.h"
#include "game/blackmarket/b_market_item.h"
#include "game/blackmarket/black_market_item_slot.h"
#include "game/blackmarket/black_market_manager.h"
#include "game/blackmarket/bm_item_holder.h"
#include "game/blackmarket/market_pickups.h"
#include "game/items/item_records.h"
#include "game/player/player_movement.h"

namespace content::bot {

namespace {

// The pointer the bot taps with, apart from any finger a device would use.
constexpr int64_t kTapFinger = 77;
// Game time between attempts. The wait starts whether or not the attempt queued a tap, so one that
// finds nothing to do isn't repeated every frame.
constexpr float kPlaceRetry = 4;
constexpr float kOrderRetry = 3;

}  // namespace

void Taps::pause(int frames) {
  for (int i = 0; i < frames; ++i) taps_.emplace_back();
}

// A button stays at the front for its press and leaves with its lift. Button, one pause, button
// thus takes five calls: down, up, nothing, down, up.
void Taps::play(engine::InputState& input) {
  while (!taps_.empty()) {
    engine::EntityRef target = taps_.front();
    if (!target) {
      taps_.pop_front();
      return;  // a frame of pause
    }
    const engine::Entity* e = target.get();
    const auto* rect = e ? e->get<engine::UiRect>() : nullptr;
    if (!rect || !e->activeInHierarchy()) {  // gone, or hidden: nothing to press
      taps_.pop_front();
      down_ = false;
      // No event was sent for this entry, so the next one gets the same frame.
      continue;
    }
    const engine::Vec2 at = rect->rectOnScreen(input.screenSize).centre();
    input.pointerEvents.push_back(
        {kTapFinger, down_ ? engine::PointerEvent::Phase::Up : engine::PointerEvent::Phase::Down, at});
    if (down_) taps_.pop_front();
    down_ = !down_;
    return;
  }
}

// The phone comes before any holder while the market lacks it. A holder of type Holder counts at
// once; the others must have come and have an indicator.
engine::EntityRef MarketHand::errandTarget(engine::Scene& scene) const {
  const auto* market = scene.findFirst<game::BlackMarketManager>();
  if (!market) return {};
  if (!market->havephone())
    if (const auto* phone = scene.findFirst<game::BlackMarketPhone>()) return phone->self();
  for (const game::BmItemHolder* holder : scene.findAll<game::BmItemHolder>()) {
    if (holder->entity().isBeingDestroyed()) continue;
    if (holder->bmItemHolderType == game::BmItemHolderType::Holder) return holder->self();
    if (holder->hascome() && holder->Indicatorobj()) return holder->self();
  }
  return {};
}

std::optional<engine::Vec2> MarketHand::errand(engine::Scene& scene) const {
  if (const engine::Entity* target = errandTarget(scene).get()) return target->transform().position();
  return {};
}

void MarketHand::play(engine::Scene& scene, engine::InputState& input, bool safe) {
  if (!taps_.busy() && safe) {
    const auto* market = scene.findFirst<game::BlackMarketManager>();
    const float now = scene.clock().gameTime();
    if (market && market->havephone()) {
      if (!market->marketInventory.empty() && now >= nextPlacing_) {
        place(scene);
        nextPlacing_ = now + kPlaceRetry;
      } else if (!market->hascooldown() && now >= nextOrder_) {
        order(scene);
        nextOrder_ = now + kOrderRetry;
      }
    }
  }
  taps_.play(input);
}

void MarketHand::order(engine::Scene& scene) {
  const auto* market = scene.findFirst<game::BlackMarketManager>();
  const auto* soldier = market ? market->player.get() : nullptr;
  if (!soldier) return;
  // One delivery at a time: a helicopter still out there or a box not yet taken comes first.
  for (const game::BmItemHolder* holder : scene.findAll<game::BmItemHolder>())
    if (holder->bmItemHolderType == game::BmItemHolderType::Holder || holder->Indicatorobj()) return;
  // A local count: the coins are not spent until the queued taps are played, so purchases are
  // deducted here.
  int budget = soldier->BmCoins;
  // Saving, it waits for the first wish on sale (a turret), then spends what is left on the others.
  for (std::string_view wish : plan_.wishes) {
    if (!plan_.saveForFirst) break;
    const game::BMarketItem* first = nullptr;
    for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>(true))
      if (entry->item && entry->item->ItemPrefab == wish && entry->Price > 0) first = entry;
    if (!first) continue;
    if (budget < first->Price) return;
    break;
  }
  std::vector<engine::EntityRef> presses;
  for (std::string_view wish : plan_.wishes)
    for (game::BMarketItem* entry : scene.findAll<game::BMarketItem>(true)) {
      if (!entry->item || entry->item->ItemPrefab != wish || entry->Price <= 0) continue;
      // One press per unit. With 250 coins, a wish at 100 with MaxAmount 1 and one at 60 with
      // MaxAmount 3 give one press and two presses, leaving 30.
      for (int n = 0; n < entry->item->MaxAmount && budget >= entry->Price; ++n) {
        presses.push_back(entry->self());
        budget -= entry->Price;
      }
    }
  if (presses.empty()) return;
  // A name that isn't found queues an empty handle, which plays as one frame of pause.
  taps_.queue(scene.findByName(kMarketButton));
  taps_.pause(1);
  for (engine::EntityRef press : presses) taps_.queue(press);
  taps_.pause(1);
  taps_.queue(scene.findByName(kOrderButton, true));
  taps_.queue(scene.findByName(kMarketClose, true));
}

void MarketHand::place(engine::Scene& scene) {
  const auto* market = scene.findFirst<game::BlackMarketManager>();
  if (!market || market->itemSlots.empty()) return;
  // Only the front slot is handled in a round; the others wait for later rounds, kPlaceRetry
  // apart.
  const auto* slot = market->itemSlots.front().get();
  if (!slot) return;
  taps_.queue(scene.findByName(kMarketButton));
  taps_.pause(1);
  taps_.queue(slot->self());
  // The ghost tests its ground in its first frame.
  taps_.pause(3);
  taps_.queue(scene.findByName(kPlaceButton, true));
  taps_.pause(1);
  taps_.queue(scene.findByName(kMarketClose, true));
}

}  // namespace content::bot
