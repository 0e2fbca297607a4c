#pragma once

#include <string>

#include "engine/core/handle.h"

namespace engine {
class Behaviour;
class Entity;
}  // namespace engine

namespace game {

/// The end of a bullet's flight: `effect` (if any) is left where the bullet is now, with the effect
/// template's own rotation whatever the bullet's heading, and the bullet goes.
void endBulletFlight(engine::Behaviour& bullet, const std::string& effect);

/// Pickups and other bullets neither stop a bullet nor take its hit, whatever else they carry.
bool fliesThrough(const engine::Entity& met);

}  // namespace game
