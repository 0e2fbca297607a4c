#pragma once

#include <string_view>

#include "engine/core/image.h"

namespace content::art {

inline constexpr int kGlyphWidth = 6;  // five columns and a gap
inline constexpr int kGlyphHeight = 7;

/// Writes lowercase ids (letters, digits, underscores) in a 5x7 pixel font; other characters show as gaps.
void writeLabel(engine::Image& image, int x, int y, std::string_view text, engine::Color color);

}  // namespace content::art
