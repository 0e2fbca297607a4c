#pragma once

#include <cmath>

namespace content::bot {

// Past the firing pull of the aim stick (0.7) it fires; below it, it only turns the soldier.
inline constexpr float kFiringPull = 1;
inline constexpr float kTurningPull = 0.5f;

/// How far apart two facings are, in degrees from 0 to 180, whichever way round.
inline float angleBetween(float a, float b) {
  float d = std::fmod(a - b, 360.0f);
  if (d > 180) d -= 360;
  if (d < -180) d += 360;
  return std::abs(d);
}

}  // namespace content::bot
