#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// The weapon inventory on the player's entity. Empty for now: the player controller only takes hold of
/// it. Carrying and switching the two guns and the class ability arrive with the weapon inventory, which
/// will keep the controller's weapon fields (Bullet_point, firerate, giveDamage, ...) current every frame.
class UiInventory : public engine::Behaviour {};

}  // namespace game
