#pragma once

#include "engine/core/behaviour.h"

namespace game {

/// The black-market manager of a stage, published by the stage controller. Empty for now: ordering,
/// payment and delivery arrive with the black-market subsystem.
class BlackMarketManager : public engine::Behaviour {};

}  // namespace game
