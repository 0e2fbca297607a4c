#pragma once

#include "engine/core/behaviour.h"

namespace engine {

/// What the drawing model gathers from a scene: sprites, tiled sprites, particle systems and lines. Sharing
/// one base lets it read just these from the scene's index by type, in creation order, rather than walk every
/// behaviour of every entity (a crowd is mostly bodies, colliders, bars and game logic that draw nothing).
class Drawn : public Behaviour {};

}  // namespace engine
