#pragma once

#include <functional>
#include <initializer_list>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace content::art {

using engine::Color;
using engine::Vec2;

/// The colour a shape is filled with, as a function of the point in sprite units (straight alpha).
class Paint {
 public:
  using Source = std::function<Color(Vec2)>;

  Paint(Color solid) : solid_(solid) {}                 // NOLINT: a plain colour is the common case
  Paint(Source source) : source_(std::move(source)) {}  // NOLINT

  Color at(Vec2 p) const { return source_ ? source_(p) : solid_; }

 private:
  Color solid_{};
  Source source_;
};

struct ColorStop {
  float at = 0;
  Color color{};
};

/// Colour along an ordered list of stops, clamped at both ends.
Color sampleStops(const std::vector<ColorStop>& stops, float t);

/// From `from` (first stop) to `to` (last stop), constant beyond both.
Paint linearGradient(Vec2 from, Vec2 to, std::vector<ColorStop> stops);
Paint linearGradient(Vec2 from, Vec2 to, Color start, Color end);
/// From the centre (first stop) out to the radius (last stop).
Paint radialGradient(Vec2 centre, float radius, std::vector<ColorStop> stops);
Paint radialGradient(Vec2 centre, float radius, Color inner, Color outer);

/// Lighter towards white (amount 0..1) but keeping a warm cast, as sunlight would.
Color lighter(Color c, float amount);
/// Darker towards a cool shadow colour (amount 0..1), so shade reads as shade, not as dirt.
Color darker(Color c, float amount);
/// Positive amounts lighten, negative darken.
Color toned(Color c, float amount);

}  // namespace content::art
