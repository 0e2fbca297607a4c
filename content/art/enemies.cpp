/*
 * Describes four hostile soldiers as plain data and registers a recipe for each. The look
 * functions only choose colours, headgear and a seed; drawSoldier does all the drawing, so a new
 * enemy needs a new look and a place in the list in addEnemies.
 */
#include "content/art/recipe.h"
#include "content/art/soldier.h"

namespace content::art {

namespace {

constexpr Frame kSoldierFrame{.width = 80, .height = 80};

// Hostiles wear red and grey, so the player never mistakes one for a friend at a glance.
SoldierLook rifleman() {
  // Designated initialisers must follow the order of the struct's fields, and fields left out take
  // their defaults.
  return {.skin = palette::skinTan,
          .uniform = palette::steelGrey,
          .vest = palette::slate,
          .hat = palette::hostileRed,
          .headgear = Headgear::Beret,
          .gloves = palette::black,
          .accent = palette::gold,
          .seed = 51};
}

SoldierLook trooper() {
  return {.skin = palette::skinLight,
          .uniform = palette::maroon,
          .vest = palette::charcoal,
          .hat = palette::slate,
          .headgear = Headgear::Helmet,
          .gloves = palette::black,
          .pack = palette::slate,
          .seed = 62};
}

SoldierLook gasser() {
  return {.skin = palette::skinBrown,
          .uniform = palette::fogGrey,
          .vest = palette::hostileRed,
          .hat = palette::charcoal,
          .headgear = Headgear::GasMask,
          .gloves = palette::charcoal,
          .camo = true,
          .seed = 73};
}

SoldierLook heavy() {
  return {.skin = palette::skinDark,
          .uniform = palette::slate,
          .vest = palette::maroon,
          .hat = palette::black,
          .headgear = Headgear::HeavyHelmet,
          .gloves = palette::black,
          .accent = palette::hostileRed,
          .shoulderPads = true,
          .seed = 84};
}

}  // namespace

void addEnemies(Recipes& out) {
  int number = 1;
  // List order decides the names: rifleman becomes enemy_soldier_1 and heavy enemy_soldier_4, so
  // append new looks at the end. The lambda copies the look because the list is gone after the
  // loop.
  for (const SoldierLook& look : {rifleman(), trooper(), gasser(), heavy()}) {
    out.push_back(recipe("enemy_soldier_" + std::to_string(number++), kSoldierFrame,
                         [look](Canvas& c) { drawSoldier(c, look); }));
  }
}

}  // namespace content::art
