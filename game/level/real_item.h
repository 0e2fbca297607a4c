#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// A collectable lying on the map (coins, health). Bullets fly through it.
/// Not finished: the pickup itself (crediting the player on touch) arrives with the item spawner; for now
/// the class only marks an entity as a pickup.
class RealItem : public engine::Behaviour {};

}  // namespace game
