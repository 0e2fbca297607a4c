/*
 * Steps an angle along a spring curve from the caller's stored speed; the result is not wrapped,
 * so it can pass 360.
 */
#include "game/player/turn_smoothing.h"

#include <algorithm>
#include <cmath>

namespace game {

float smoothTurn(float current, float target, float& velocity, float smoothTime, float step) {
  float gap = target - current;
  // Going from 350 to 10, the gap of -340 becomes 20, so the goal is 370 and the turn crosses zero
  // forwards.
  float ahead = gap - 360.0f * std::floor(gap / 360.0f);  // [0, 360)
  if (ahead > 180.0f) ahead -= 360.0f;
  float goal = current + ahead;

  float time = std::max(smoothTime, 0.0001f);
  float omega = 2.0f / time;
  float x = omega * step;
  float decay = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);

  float offset = current - goal;
  float pull = (velocity + omega * offset) * step;
  velocity = (velocity - omega * pull) * decay;
  float result = goal + (offset + pull) * decay;

  // Landed on the far side of the goal: stop on it instead.
  if ((goal - current > 0.0f) == (result > goal)) {
    result = goal;
    velocity = 0;
  }
  return result;
}

}  // namespace game
