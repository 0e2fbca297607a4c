/*
 * Describes four soldiers as data and registers each in three uniforms, all painted by
 * drawSoldier. The base functions return complete looks, while veteran and elite take a copy of
 * one and recolour it. addCharacters runs these once at registration and stores the finished look
 * in each recipe.
 */
#include "content/art/recipe.h"
#include "content/art/skins.h"
#include "content/art/soldier.h"

namespace content::art {

namespace {

constexpr Frame kSoldierFrame{.width = 80, .height = 80};

// The four playable soldiers: told apart at a glance by headgear and the colour of their shoulders.
SoldierLook ranger() {
  // Fields left out keep SoldierLook's defaults, and designators must follow the order in which
  // the struct declares them.
  return {.skin = palette::skinTan,
          .uniform = palette::olive,
          .vest = palette::khaki,
          .hat = palette::oliveDark,
          .headgear = Headgear::Helmet,
          .gloves = palette::leather,
          .pack = palette::tan,
          .seed = 11};
}

SoldierLook commando() {
  return {.skin = palette::skinBrown,
          .uniform = palette::forest,
          .vest = palette::charcoal,
          .hat = palette::khaki,
          .headgear = Headgear::Bandana,
          .gloves = palette::black,
          .camo = true,
          .shoulderPads = true,
          .seed = 23};
}

SoldierLook medic() {
  return {.skin = palette::skinLight,
          .uniform = Color::hex(0xc9ccc6),
          .vest = Color::hex(0x8f9890),
          .hat = palette::offWhite,
          .headgear = Headgear::Helmet,
          .gloves = Color::hex(0x5a9bb0),
          .pack = palette::offWhite,
          .accent = palette::medicRed,
          .medicCross = true,
          .seed = 37};
}

SoldierLook ghost() {
  return {.skin = palette::skinDark,
          .uniform = Color::hex(0x46505c),
          .vest = palette::charcoal,
          .hat = Color::hex(0x30353d),
          .headgear = Headgear::Hood,
          .gloves = palette::black,
          .accent = palette::uiTeal,
          .goggles = true,
          .seed = 41};
}

// The store's uniforms: the same soldier, told by the same headgear and skin, in other colours.
SoldierLook veteran(SoldierLook look) {
  // Only these fields change; gloves, pack, accent, goggles and seed still come from the base
  // soldier.
  look.uniform = Color::hex(0x8c7a55);
  look.vest = Color::hex(0x5b4a32);
  look.hat = Color::hex(0x6b5a3c);
  look.camo = true;
  look.shoulderPads = true;
  return look;
}

SoldierLook elite(SoldierLook look) {
  look.uniform = Color::hex(0x262a31);
  look.vest = Color::hex(0x3b414b);
  look.hat = Color::hex(0x1c1f24);
  look.gloves = palette::black;
  look.accent = Color::hex(0xe8b84a);
  // Switched off explicitly because the commando's base look has camo on.
  look.camo = false;
  look.shoulderPads = true;
  return look;
}

}  // namespace

// These ids are also the suffixes addCharacters writes by hand, as in char_medic_elite, so change
// both places together.
std::vector<std::string> characterUniforms() { return {"veteran", "elite"}; }

void addCharacters(Recipes& out) {
  // std::pair deduces const char* for the literals, so names of different lengths still give four
  // pairs of one type, as the braced list requires.
  for (auto [id, look] : {std::pair{"char_ranger", ranger()}, std::pair{"char_commando", commando()},
                          std::pair{"char_medic", medic()}, std::pair{"char_ghost", ghost()}}) {
    // An init-capture: clang 14 cannot capture a structured binding by name.
    out.push_back(recipe(id, kSoldierFrame, [look = look](Canvas& c) { drawSoldier(c, look); }));
    // The id is a const char*, so it becomes a std::string before the suffix can be added.
    out.push_back(recipe(std::string(id) + "_veteran", kSoldierFrame,
                         [look = veteran(look)](Canvas& c) { drawSoldier(c, look); }));
    out.push_back(recipe(std::string(id) + "_elite", kSoldierFrame,
                         [look = elite(look)](Canvas& c) { drawSoldier(c, look); }));
  }
}

}  // namespace content::art
