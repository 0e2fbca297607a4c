#pragma once

#include <functional>
#include <string>
#include <vector>

#include "content/art/kit/canvas.h"
#include "engine/core/image.h"

namespace content::art {

/// How to draw one sprite; cheap to make, so the catalogue of ids never has to draw.
struct SpriteRecipe {
  std::string id;
  float pixelsPerUnit = 64;
  Vec2 pivot{0.5f, 0.5f};
  std::function<engine::Image()> draw;
};

using Recipes = std::vector<SpriteRecipe>;

/// The drawing frame of a sprite: its size, its scale, and where its origin sits.
struct Frame {
  int width = 64;
  int height = 64;
  float pixelsPerUnit = 64;
  /// As GeneratedSprite::pivot, a fraction of the size from the bottom-left corner.
  Vec2 pivot{0.5f, 0.5f};
  /// Draws the picture this much larger than its pixels per unit say: icons that reuse a world drawing.
  float zoom = 1;
};

/// A recipe whose canvas has its unit origin on the sprite's pivot, so drawings place themselves relative to
/// the point the game positions and rotates.
SpriteRecipe recipe(std::string id, Frame frame, std::function<void(Canvas&)> draw);

// The families of sprites, each in its own file.
void addCharacters(Recipes& out);
void addEnemies(Recipes& out);
void addZombies(Recipes& out);
void addWeapons(Recipes& out);
/// The guns and the knife drawn `detail` times as many pixels each way, with `suffix` on their ids.
void addWeaponsDrawn(Recipes& out, int detail, const std::string& suffix);
/// The store's finishes of every gun (see skins.h).
void addGunSkins(Recipes& out);
/// How many times the play-sized pixels, each way, a gun's detailed copy has.
inline constexpr int kGunDetail = 4;
/// Every gun and finish, and the knife, again at kGunDetail times the pixels, as "<id>@detail": the store,
/// the welcome and the weapon panel show them several times their size in play, where the play-sized
/// picture (or one only twice its pixels) blurs.
void addDetailedGuns(Recipes& out);
void addProjectiles(Recipes& out);
void addEffects(Recipes& out);
void addBlood(Recipes& out);
void addFloors(Recipes& out);
void addWalls(Recipes& out);
void addProps(Recipes& out);
void addDevices(Recipes& out);
void addHelicopter(Recipes& out);
void addPickups(Recipes& out);
void addControls(Recipes& out);
void addActionIcons(Recipes& out);
void addSkillIcons(Recipes& out);
void addLogo(Recipes& out);

}  // namespace content::art
