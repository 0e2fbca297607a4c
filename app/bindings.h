#pragma once

#include <SDL.h>

#include <cstdint>

#include "engine/core/input.h"

namespace app {

/// A set of actions as bits (1 << Action), the way InputState keeps them.
using ActionSet = uint32_t;
constexpr ActionSet actionBit(engine::Action action) { return 1u << static_cast<unsigned>(action); }

/// What a key press asks for (by physical key, so WASD sits in the same place on every layout).
ActionSet keyActions(SDL_Scancode key);
/// Keys that keep pressing while held (menu navigation repeats like text cursors do).
bool repeatsWhileHeld(SDL_Scancode key);
/// What a pad button press asks for.
ActionSet padButtonActions(Uint8 button);

void pressAll(engine::InputState& input, ActionSet actions);

}  // namespace app
