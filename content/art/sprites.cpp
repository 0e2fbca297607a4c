/*
 * Gathers the recipes of all families and turns them into pictures on request. Building the list
 * only creates closures; pixels appear when cook calls draw. The three entry points walk the same
 * list order, so ids and sprites line up, and a lookup draws just its first match.
 */
#include "content/art/sprites.h"

#include "content/art/recipe.h"

namespace content {

namespace art {

SpriteRecipe recipe(std::string id, Frame frame, std::function<void(Canvas&)> draw) {
  // Pivots count up from the bottom but the canvas counts down from the top, hence 1 - y: 72
  // pixels with a pivot of 8/72 put the origin 64 down. Zoom enlarges the drawing, not the stated
  // pixels per unit.
  return {std::move(id), frame.pixelsPerUnit, frame.pivot, [frame, draw = std::move(draw)] {
            Canvas canvas(frame.width, frame.height, frame.pixelsPerUnit * frame.zoom,
                          {frame.pivot.x * frame.width, (1 - frame.pivot.y) * frame.height});
            draw(canvas);
            return canvas.toImage();
          }};
}

}  // namespace art

namespace {

art::Recipes allRecipes() {
  using namespace art;
  Recipes all;
  for (auto add : {addCharacters, addEnemies, addZombies, addWeapons, addGunSkins, addProjectiles, addEffects,
                   addBlood, addFloors, addWalls, addProps, addDevices, addHelicopter, addPickups,
                   addControls, addActionIcons, addSkillIcons, addLogo, addDetailedGuns}) {
    add(all);
  }
  return all;
}

GeneratedSprite cook(const art::SpriteRecipe& recipe) {
  return {recipe.id, recipe.draw(), recipe.pixelsPerUnit, recipe.pivot};
}

}  // namespace

std::vector<GeneratedSprite> generateSprites() {
  std::vector<GeneratedSprite> sprites;
  for (const auto& recipe : allRecipes()) sprites.push_back(cook(recipe));
  return sprites;
}

std::vector<std::string> spriteIds() {
  std::vector<std::string> ids;
  for (const auto& recipe : allRecipes()) ids.push_back(recipe.id);
  return ids;
}

std::optional<GeneratedSprite> generateSprite(std::string_view id) {
  for (const auto& recipe : allRecipes()) {
    if (recipe.id == id) return cook(recipe);
  }
  return std::nullopt;
}

}  // namespace content
