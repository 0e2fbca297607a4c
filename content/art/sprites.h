#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/image.h"
#include "engine/core/vec2.h"

namespace content {

/// One of the game's pictures, drawn at start-up.
struct GeneratedSprite {
  std::string id;
  engine::Image image;
  /// How many pixels make one world unit (a soldier is about one unit across).
  float pixelsPerUnit = 64;
  /// The sprite's origin as a fraction of its size measured from the bottom-left corner (x right, y up, like
  /// the world): (0.5, 0.5) is the centre. Characters, enemies and weapons share one origin, the body's
  /// centre, so a weapon placed at its holder's position and rotation lies in the holder's hands.
  engine::Vec2 pivot{0.5f, 0.5f};
};

/// Every sprite of the game. Facing things (characters, enemies, weapons, projectiles, turrets) look up the
/// image (+y), the direction the game turns to where they aim. The same build always draws the same pixels.
std::vector<GeneratedSprite> generateSprites();

/// The ids generateSprites() makes, in the same order, without drawing anything.
std::vector<std::string> spriteIds();

/// Draws only the sprite with this id; nothing for an unknown id.
std::optional<GeneratedSprite> generateSprite(std::string_view id);

}  // namespace content
