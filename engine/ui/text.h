#pragma once

#include <cstdint>
#include <string>

#include "engine/core/behaviour.h"
#include "engine/core/color.h"

namespace engine {

enum class HorizontalAlign : uint8_t { Left, Centre, Right };
enum class VerticalAlign : uint8_t { Top, Middle, Bottom };

/// Where the text sits inside its rect.
struct TextAlignment {
  HorizontalAlign horizontal = HorizontalAlign::Left;
  VerticalAlign vertical = VerticalAlign::Top;
  constexpr bool operator==(const TextAlignment&) const = default;
};

/// A label drawn inside its entity's rect. Shown while enabled and active on an enabled canvas.
class Text : public Behaviour {
 public:
  std::string text;
  /// Reference pixels: scaled with the canvas.
  float fontSize = 36;
  Color color = Color::white();
  TextAlignment alignment{};
  bool bold = false;
  /// A dark copy just below and to the right: a readout standing over the moving floor of play, with no
  /// panel of its own under it, reads over light ground and dark alike.
  bool shadow = false;
  /// Labels let touches through to the button under them unless asked otherwise.
  bool raycastTarget = false;

  float fontSizeOnScreen(Vec2 screenSize) const;
};

}  // namespace engine
