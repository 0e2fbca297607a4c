#pragma once

namespace game {

/// One step of a critically damped spring on an angle (degrees), turning `current` towards `target` the
/// short way round without overshooting it. `velocity` (degrees per second) is the spring's state, kept by
/// the caller between steps; `smoothTime` is roughly the time to get there (at least 0.0001 s); `step` is
/// the length of this step. There is no speed limit. Used by the player's body and the sentry gun's head.
float smoothTurn(float current, float target, float& velocity, float smoothTime, float step);

}  // namespace game
