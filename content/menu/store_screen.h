#pragma once

#include "engine/core/handle.h"

namespace engine {
class Entity;
}

namespace game {
class StoreManager;
}

namespace content {

/// What buildStoreScreen made.
struct StoreScreen {
  /// Everything the store shows, under the given parent; the parent's owner shows and hides it.
  engine::EntityRef body;
  /// The welcome panel of the very first run; the store controller shows it, its claim button hides it.
  engine::EntityRef welcome;
  /// The store controller, on an entity of its own at the scene's root: it is made with the menu, so it
  /// loads or seeds the save database whether or not the store is ever opened. Its host gives it the menu
  /// controller whose click its buttons make.
  engine::Ref<game::StoreManager> controller;
};

/// Builds the store into `parent` (a canvas, or a node on one, that covers the screen): the grid of guns and
/// characters with their pictures, the open item with its row of skins (pictures, prices, locks), the
/// stats of an owned skin, the buy and equip buttons, the equipped marker and the loadout being carried.
/// The top 170 reference pixels are left free for the host's title, coins and back button. What is sold
/// comes from the store table and the scene's item catalog. The welcome panel goes last under
/// `welcomeParent` (the main screen, so that it greets the player there, over everything on it), or on a
/// canvas of its own when there is none.
StoreScreen buildStoreScreen(engine::Entity& parent, engine::Entity* welcomeParent = nullptr);

}  // namespace content
