/*
 * Turns gradients into paints: each one reduces a point to a single position t, and sampleStops()
 * maps that to a colour.
 */
#include "content/art/kit/paint.h"

#include <algorithm>

namespace content::art {

// Needs at least one stop, in ascending order. Two stops at the same position make a hard step
// from one colour to the next.
Color sampleStops(const std::vector<ColorStop>& stops, float t) {
  if (t <= stops.front().at) return stops.front().color;
  for (size_t i = 1; i < stops.size(); ++i) {
    if (t <= stops[i].at) {
      float span = stops[i].at - stops[i - 1].at;
      float f = span > 0 ? (t - stops[i - 1].at) / span : 1.0f;
      return engine::lerp(stops[i - 1].color, stops[i].color, f);
    }
  }
  return stops.back().color;
}

Paint linearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops) {
  Vec2 axis = to - from;
  // The floor avoids dividing by zero when both ends coincide; t is then 0 and the first stop is
  // used everywhere.
  float len2 = std::max(dot(axis, axis), 1e-12f);
  return Paint([from, axis, len2, stops = std::move(stops)](Vec2 p) {
    return sampleStops(stops, dot(p - from, axis) / len2);
  });
}

Paint linearGradient(Vec2 from, Vec2 to, Color start, Color end) {
  return linearGradient(from, to, {{0, start}, {1, end}});
}

Paint radialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops) {
  return Paint([centre, radius, stops = std::move(stops)](Vec2 p) {
    return sampleStops(stops, (p - centre).length() / radius);
  });
}

Paint radialGradient(Vec2 centre, float radius, Color inner, Color outer) {
  return radialGradient(centre, radius, {{0, inner}, {1, outer}});
}

Color lighter(Color c, float amount) {
  Color light = Color::hex(0xfff6e0, c.a);
  return engine::lerp(c, light, std::clamp(amount, 0.0f, 1.0f));
}

Color darker(Color c, float amount) {
  // Blue is reduced least and lifted by 0.04, which cools the shade. Alpha is kept.
  Color shade{c.r * 0.35f, c.g * 0.33f, c.b * 0.45f + 0.04f, c.a};
  return engine::lerp(c, shade, std::clamp(amount, 0.0f, 1.0f));
}

Color toned(Color c, float amount) { return amount >= 0 ? lighter(c, amount) : darker(c, -amount); }

}  // namespace content::art
