#pragma once

#include <vector>

#include "content/art/sprites.h"
#include "engine/core/image.h"

namespace content::art {

struct SheetOptions {
  int width = 1600;
  /// Each sprite drawn this many times larger (nearest pixel), to inspect edges.
  int zoom = 1;
};

/// Every sprite on a checked backdrop with its id written under it; floor and wall tiles are shown two by
/// two so a seam would show.
engine::Image contactSheet(const std::vector<GeneratedSprite>& sprites, SheetOptions options);

}  // namespace content::art
