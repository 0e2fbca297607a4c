#pragma once

#include <algorithm>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "content/art/sprites.h"

namespace content::testing {

/// Every sprite, drawn once for the whole test program: drawing is the slow part.
inline const std::vector<GeneratedSprite>& drawnSprites() {
  static const std::vector<GeneratedSprite> sprites = generateSprites();
  return sprites;
}

inline const GeneratedSprite& drawnSprite(const std::string& id) {
  const auto& all = drawnSprites();
  auto it = std::find_if(all.begin(), all.end(), [&](const GeneratedSprite& s) { return s.id == id; });
  if (it == all.end()) {
    ADD_FAILURE() << "no sprite " << id;
    return all.front();
  }
  return *it;
}

/// The alpha of the sprite at a point given in units from its pivot (+y up), as the game would place it.
inline int alphaAt(const GeneratedSprite& s, float x, float y) {
  int px = static_cast<int>(s.pivot.x * s.image.width + x * s.pixelsPerUnit);
  int py = static_cast<int>((1 - s.pivot.y) * s.image.height - y * s.pixelsPerUnit);
  return s.image.contains(px, py) ? s.image.pixel(px, py)[3] : 0;
}

}  // namespace content::testing
