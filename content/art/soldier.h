#pragma once

#include <cstdint>

#include "content/art/kit/canvas.h"
#include "content/art/kit/palette.h"

namespace content::art {

enum class Headgear { Helmet, Beret, Cap, Hood, Bandana, GasMask, HeavyHelmet };

/// What sets one soldier apart from another; the body, pose and hands are shared.
struct SoldierLook {
  Color skin = palette::skinTan;
  Color uniform = palette::olive;
  Color vest = palette::khaki;
  Color hat = palette::oliveDark;
  Headgear headgear = Headgear::Helmet;
  Color gloves = palette::black;
  /// No backpack when transparent.
  Color pack = Color::clear();
  /// Badges, goggles, visor, armbands.
  Color accent = Color::clear();
  bool camo = false;
  bool shoulderPads = false;
  bool medicCross = false;
  bool goggles = false;
  uint32_t seed = 1;
};

/// A soldier seen from above, facing +y, arms reaching to the weapon hold points; centred on the canvas
/// origin and about one unit across the shoulders.
void drawSoldier(Canvas& canvas, const SoldierLook& look);

}  // namespace content::art
