#pragma once

#include "engine/core/vec2.h"

/// Where a soldier's hands are, in units from the body's centre with the body facing +y. Characters draw
/// their arms to these points and weapons put their grips on them, so any weapon fits any soldier.
namespace content::art::hold {

inline constexpr engine::Vec2 gripHand{0.11f, 0.245f};
inline constexpr engine::Vec2 supportHand{0.085f, 0.47f};
/// The line along which long guns lie.
inline constexpr float barrelX = 0.1f;

}  // namespace content::art::hold
