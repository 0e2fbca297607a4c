#pragma once

#include <vector>

#include "engine/core/handle.h"
#include "engine/core/vec2.h"

namespace engine {
class Scene;
}

namespace content {

class Catalog;

/// Where a stage puts its black market: the phone, the black-market coins lying about, and the delivery
/// area where helicopters land (whole-unit points around its centre).
struct MarketSite {
  engine::Vec2 phone{};
  std::vector<engine::Vec2> coins;
  engine::Vec2 deliveryCentre{};
  engine::Vec2 deliverySize{4, 2};
  /// Stacks worth several coins each.
  std::vector<engine::Vec2> coinStacks;
};

/// The name of the market button on the play canvas, of the market screen's close button and of the
/// placement panel's two buttons (the bot and the tests press them).
inline constexpr const char* kMarketButton = "Market Button";
inline constexpr const char* kMarketClose = "Market Close";
inline constexpr const char* kOrderButton = "Order Button";
inline constexpr const char* kPlaceButton = "Place Button";
inline constexpr const char* kCancelButton = "Cancel Button";
/// The market screen's panel (a drawer on a landscape screen, a sheet across the top on a portrait one) and
/// the placement panel with PLACE and CANCEL.
inline constexpr const char* kMarketDrawer = "Drawer";
inline constexpr const char* kPlacementPanel = "Placement";
/// The objective shown when the market is opened without the phone.
inline constexpr const char* kFindThePhone = "Find the phone to open the black market";

/// Builds a stage's black market: the manager, the market button on the play canvas, the market screen
/// (order entries with icons and prices, the coins, the price, the order button with its cooldown, the
/// stock slots: a drawer on the right of a landscape screen, clear of the movement stick, and for a
/// left-handed player a short one in the top-right corner above it; a sheet across the top of a portrait
/// one, clear of the soldier and both sticks), the placement panel clear of the sticks on the movement
/// stick's side, the objective and refusal notices, the phone with its arrow, the coins and the delivery
/// area. Each element carries its placements and takes the one for the screen's shape and the player's hand
/// every frame, so turning the phone or switching hands rearranges the open market at once.
void buildBlackMarket(engine::Scene& scene, engine::EntityRef playCanvas, engine::EntityRef player,
                      const Catalog& catalog, const MarketSite& site);

}  // namespace content
