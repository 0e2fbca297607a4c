#pragma once

#include "content/art/kit/canvas.h"
#include "content/art/recipe.h"

namespace content::art {

/// Interface sprites: icons are 128 pixels a side and one unit across (-0.5 .. 0.5), drawn as off-white
/// glyphs with the house outline so the game can tint them and they stay readable over the world.
inline constexpr Frame kIconFrame{.width = 128, .height = 128, .pixelsPerUnit = 128};

/// A glyph in the interface style: lit top to bottom, outlined, with a soft shadow under it.
void glyph(Canvas& c, const Shape& shape, Color color);
void glyph(Canvas& c, const Shape& shape);

}  // namespace content::art
