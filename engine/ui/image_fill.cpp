/*
 * Turns a fill amount into a triangle fan. A straight fill cuts the box down to its filled part
 * and returns that as a rectangle. A radial fill walks the box's edge from the start angle, adding
 * each corner it passes so that the fan keeps the box's outline.
 */
#include "engine/ui/image_fill.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {

// The first corner is repeated at the end to close the fan: four triangles need five rim points.
FillShape quad(UiBox box) {
  return {box.centre(), {box.min, Vec2{box.max.x, box.min.y}, box.max, Vec2{box.min.x, box.max.y}, box.min}};
}

float startAngle(FillOrigin origin) {
  switch (origin) {
    case FillOrigin::Right:
      return 0;
    case FillOrigin::Top:
      return 90;
    case FillOrigin::Left:
      return 180;
    case FillOrigin::Bottom:
      break;
  }
  return 270;
}

// Where a ray from the centre at this angle leaves the box, measured in the box's own proportions.
Vec2 rimPoint(UiBox box, float degrees) {
  Vec2 d = directionAt(degrees);
  // Dividing by the larger component puts the ray on the edge of a square reaching from -1 to 1,
  // which half then stretches to the box. At 45 degrees both components become 1, the box's
  // corner.
  float reach = 1 / std::max(std::abs(d.x), std::abs(d.y));
  Vec2 half = box.size() * 0.5f;
  return box.centre() + Vec2{d.x * reach * half.x, d.y * reach * half.y};
}

// fmod keeps the sign of its input, so -45 has to be lifted to 315.
float wrapDegrees(float degrees) {
  float wrapped = std::fmod(degrees, 360.0f);
  return wrapped < 0 ? wrapped + 360 : wrapped;
}

}  // namespace

FillShape fillShape(UiBox box, FillMethod method, FillOrigin origin, float amount, bool clockwise) {
  // clamp would let NaN through, so it is turned into an empty fill first.
  amount = std::isnan(amount) ? 0 : std::clamp(amount, 0.0f, 1.0f);
  if (amount <= 0) return {box.centre(), {}};
  switch (method) {
    case FillMethod::Horizontal: {
      float filled = box.width() * amount;
      if (origin == FillOrigin::Right)
        box.min.x = box.max.x - filled;
      else
        box.max.x = box.min.x + filled;
      return quad(box);
    }
    case FillMethod::Vertical: {
      float filled = box.height() * amount;
      if (origin == FillOrigin::Top)
        box.min.y = box.max.y - filled;
      else
        box.max.y = box.min.y + filled;
      return quad(box);
    }
    case FillMethod::Radial360:
      break;
  }
  float start = startAngle(origin);
  float sweep = amount * 360;
  float turn = clockwise ? -1.0f : 1.0f;
  FillShape shape{box.centre(), {rimPoint(box, start)}};
  // The corners the sweep passes, in the order it passes them.
  std::vector<float> corners;
  for (float corner : {45.0f, 135.0f, 225.0f, 315.0f}) {
    // Degrees from the start in the turning direction. Clockwise from Top (90), the corner at 45
    // is 45 away and the one at 135 is 315 away.
    float travelled = wrapDegrees(turn * (corner - start));
    // Both ends are left out because the rim gets its start and end points separately.
    if (travelled > 0 && travelled < sweep) corners.push_back(travelled);
  }
  std::sort(corners.begin(), corners.end());
  for (float travelled : corners) shape.rim.push_back(rimPoint(box, start + turn * travelled));
  shape.rim.push_back(rimPoint(box, start + turn * sweep));
  return shape;
}

}  // namespace engine
