/*
 * Checks the whole catalogue of generated sprites: which ids exist, that their pictures are well
 * formed, that drawing is repeatable, and that the variants of a gun agree with one another. Most
 * tests walk one shared list that is drawn on first use and then kept for the program's lifetime,
 * so references into it stay valid and tests may run in any order. Two tests draw afresh on
 * purpose, to compare new bytes with the shared ones. The gun tests find related pictures by
 * building ids: a finish is added after an underscore, and "@detail" comes last.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "content/art/recipe.h"
#include "content/art/skins.h"
#include "content/art/sprites.h"
#include "tests/content/art/drawn_sprites.h"

namespace content {
namespace {

using testing::drawnSprite;

// The first call pays for drawing the whole catalogue; later calls return the same list.
const std::vector<GeneratedSprite>& sprites() { return testing::drawnSprites(); }

// Sprites that fill their whole rectangle by design; everything else is an object on a clear background.
bool fillsItsRectangle(const std::string& id) {
  return id.starts_with("floor_") || id.starts_with("wall_") || id == "bar_fill" || id == "white";
}

TEST(SpriteCatalog, CoversEverythingTheGameAsksFor) {
  // The list is a minimum: further ids in the catalogue are fine, but dropping or renaming one of
  // these fails the test.
  const std::vector<std::string> needed = {"char_ranger",
                                           "char_commando",
                                           "char_medic",
                                           "char_ghost",
                                           "enemy_soldier_1",
                                           "enemy_soldier_2",
                                           "enemy_soldier_3",
                                           "enemy_soldier_4",
                                           "zombie_1",
                                           "zombie_2",
                                           "zombie_3",
                                           "zombie_4",
                                           "zombie_big",
                                           "gun_rifle",
                                           "gun_ak",
                                           "gun_shotgun",
                                           "gun_beam",
                                           "gun_flamer",
                                           "gun_pistol",
                                           "gun_smg",
                                           "knife",
                                           "bullet_player",
                                           "bullet_enemy",
                                           "muzzle_flash",
                                           "beam_segment",
                                           "spark",
                                           "smoke",
                                           "fire",
                                           "blood_drop",
                                           "blood_splat_1",
                                           "blood_splat_2",
                                           "blood_splat_3",
                                           "footprint",
                                           "explosion",
                                           "shockwave_ring",
                                           "blast_mark",
                                           "floor_concrete",
                                           "floor_tile",
                                           "floor_wood",
                                           "floor_grass",
                                           "floor_dirt",
                                           "wall_brick",
                                           "wall_concrete",
                                           "wall_cracked_1",
                                           "wall_cracked_2",
                                           "door_wood",
                                           "door_metal",
                                           "door_broken",
                                           "crate",
                                           "barrel_oil",
                                           "sandbags",
                                           "fire_pit",
                                           "magnet",
                                           "land_mine",
                                           "grenade",
                                           "grenade_live",
                                           "sentry_base",
                                           "sentry_head",
                                           "sentry_base_hostile",
                                           "sentry_head_hostile",
                                           "laser_emitter",
                                           "laser_emitter_heal",
                                           "dummy",
                                           "phone",
                                           "helicopter_body",
                                           "helicopter_rotor",
                                           "item_box",
                                           "coin",
                                           "bm_coin",
                                           "health_pack",
                                           "spawn_marker",
                                           "ui_stick_base",
                                           "ui_stick_handle",
                                           "ui_button_round",
                                           "ui_button_rect",
                                           "ui_panel",
                                           "ui_panel_solid",
                                           "icon_dash",
                                           "icon_switch",
                                           "icon_grenade",
                                           "icon_pause",
                                           "icon_use",
                                           "icon_fire",
                                           "icon_coin",
                                           "icon_bm_coin",
                                           "icon_health",
                                           "icon_ammo",
                                           "icon_reload",
                                           "icon_shield",
                                           "icon_recon",
                                           "icon_breacher",
                                           "icon_turret",
                                           "icon_laser",
                                           "icon_mine",
                                           "icon_firepit",
                                           "icon_lock",
                                           "icon_settings",
                                           "icon_store",
                                           "icon_play",
                                           "icon_back",
                                           "icon_music",
                                           "icon_sfx",
                                           "crosshair",
                                           "aim_dot",
                                           "arrow_edge",
                                           "bar_fill",
                                           "white",
                                           "logo_hardpoint"};
  std::vector<std::string> ids = spriteIds();
  // An expectation rather than an assertion, so one run names all the missing ids.
  for (const auto& id : needed) EXPECT_NE(std::find(ids.begin(), ids.end(), id), ids.end()) << id;
}

TEST(SpriteCatalog, IdsAreUniqueAndListedInDrawingOrder) {
  std::vector<std::string> ids = spriteIds();
  // A set drops duplicates, so any repeated id makes it smaller than the list.
  EXPECT_EQ(std::set<std::string>(ids.begin(), ids.end()).size(), ids.size());
  // Has to stop the test on a mismatch, because the loop below uses one index for both lists.
  ASSERT_EQ(ids.size(), sprites().size());
  for (size_t i = 0; i < ids.size(); ++i) EXPECT_EQ(ids[i], sprites()[i].id);
}

TEST(SpriteCatalog, EverySpriteHasPixelsScaleAndPivot) {
  for (const auto& s : sprites()) {
    SCOPED_TRACE(s.id);
    ASSERT_FALSE(s.image.empty());
    // Four bytes per pixel, with no padding between rows. The cast comes first so that the whole
    // product is worked out in `size_t`.
    ASSERT_EQ(s.image.rgba.size(), static_cast<size_t>(s.image.width) * s.image.height * 4);
    EXPECT_GT(s.pixelsPerUnit, 0);
    // The pivot is a fraction of the picture, from 0 to 1 each way, and may lie right on an edge.
    EXPECT_TRUE(s.pivot.x >= 0 && s.pivot.x <= 1 && s.pivot.y >= 0 && s.pivot.y <= 1);
    size_t visible = 0;
    for (size_t i = 3; i < s.image.rgba.size(); i += 4) visible += s.image.rgba[i] > 0;
    // Not a speck either: at least a tenth of the picture shows (the thin beam and bullets are the leanest).
    EXPECT_GE(visible * 10, static_cast<size_t>(s.image.width) * s.image.height / 10 + 1);
  }
}

TEST(SpriteCatalog, ObjectsStandOnAClearBackgroundAndTilesFillTheirSquare) {
  for (const auto& s : sprites()) {
    SCOPED_TRACE(s.id);
    const engine::Image& img = s.image;
    // The last column and row are one less than the size; reading at the width itself would be
    // outside the picture.
    int corners[4][2] = {{0, 0}, {img.width - 1, 0}, {0, img.height - 1}, {img.width - 1, img.height - 1}};
    if (fillsItsRectangle(s.id)) {
      // Looks at alpha only and wants full opacity everywhere: a single see-through pixel in a
      // floor or wall fails it. The assertion stops at the first such pixel instead of reporting
      // thousands.
      for (size_t i = 3; i < img.rgba.size(); i += 4) ASSERT_EQ(img.rgba[i], 255);
    } else {
      for (auto& c : corners) EXPECT_EQ(img.pixel(c[0], c[1])[3], 0) << c[0] << "," << c[1];
    }
  }
}

TEST(SpriteCatalog, DrawingTwiceGivesTheSameBytes) {
  // Calls the generator directly, not the shared list, so this really is a second drawing. It
  // catches randomness without a fixed seed and state left over from the first pass.
  std::vector<GeneratedSprite> again = generateSprites();
  ASSERT_EQ(again.size(), sprites().size());
  for (size_t i = 0; i < again.size(); ++i) {
    EXPECT_EQ(again[i].image.rgba, sprites()[i].image.rgba) << again[i].id;
    EXPECT_EQ(again[i].pivot, sprites()[i].pivot) << again[i].id;
  }
}

// Every gun and finish, and the knife, has its detailed copy for the store and the weapon panel: kGunDetail
// times the pixels each way at as many times the pixels per unit (so the same size in units, on the same
// pivot), and the same gun: its silhouette, shrunk back, is the play-sized one's.
TEST(SpriteCatalog, EveryGunHasADetailedCopyOfTheSameGun) {
  constexpr int n = content::art::kGunDetail;
  static_assert(n >= 2, "a copy at the play size would blur as much as the play-sized picture");
  int guns = 0, knives = 0;
  for (const auto& s : sprites()) {
    const bool gun = s.id.starts_with("gun_");
    // Skips everything that is neither a gun nor the knife, and also the detailed copies, whose
    // ids begin the same way; without the "@" check the test would look for a copy of a copy.
    if ((!gun && s.id != "knife") || s.id.find('@') != std::string::npos) continue;
    SCOPED_TRACE(s.id);
    // The conditional yields the variable itself, so the increment lands on one of the two
    // counters.
    ++(gun ? guns : knives);
    // If the copy does not exist, the lookup records a failure and returns the first sprite in the
    // list, so the test goes on to the size checks instead of crashing.
    const GeneratedSprite& detailed = drawnSprite(s.id + "@detail");
    // The sizes must be asserted, since the loops below read n by n blocks of the copy for each
    // pixel of the small picture.
    ASSERT_EQ(detailed.image.width, n * s.image.width);
    ASSERT_EQ(detailed.image.height, n * s.image.height);
    EXPECT_EQ(detailed.pixelsPerUnit, n * s.pixelsPerUnit);
    EXPECT_EQ(detailed.pivot, s.pivot);
    int alike = 0;
    for (int y = 0; y < s.image.height; ++y)
      for (int x = 0; x < s.image.width; ++x) {
        // Averages the alpha of the block that covers one small pixel. With n = 2 and a block of
        // 255, 255, 0, 0 the sum is 510 and the average 127, which matches a small pixel of 128
        // well within the 64 allowed. Colours are not compared, only the silhouette.
        int sum = 0;
        for (int dy = 0; dy < n; ++dy)
          for (int dx = 0; dx < n; ++dx) sum += detailed.image.pixel(n * x + dx, n * y + dy)[3];
        alike += std::abs(sum / (n * n) - s.image.pixel(x, y)[3]) <= 64;
      }
    // At least 97% of the pixels must agree, written without division: a picture of 100 by 40
    // needs 3880 of its 4000. The remainder leaves room for edges that fall differently at the
    // finer scale.
    EXPECT_GE(alike * 100, 97 * s.image.width * s.image.height);
  }
  // The plain gun counts as one of the four. The totals also guard the loop itself: if the id
  // filter matched nothing, the checks above would pass without having run.
  EXPECT_EQ(guns, 28) << "seven guns in four finishes each";
  EXPECT_EQ(knives, 1);
}

// A finish repaints a gun's metal but not the dark outline round its silhouette, at the play size and in the
// detailed copy alike, so a light finish still reads against light ground.
TEST(SpriteCatalog, AFinishKeepsTheGunsDarkRim) {
  // Brightness from 0 to 1, weighted towards green. Against the limit of 0.12 used below, a grey
  // of 30 is dark at 0.118 and a grey of 31 no longer is.
  auto light = [](const uint8_t* p) { return (0.3f * p[0] + 0.59f * p[1] + 0.11f * p[2]) / 255; };
  // A pixel is on the rim when it is at least half opaque and one of its four direct neighbours is
  // not, or lies outside the picture. Diagonal neighbours do not count, so the rim is one pixel
  // thick at either scale.
  auto onTheRim = [](const engine::Image& image, int x, int y) {
    if (image.pixel(x, y)[3] < 128) return false;
    for (auto [dx, dy] : {std::pair{1, 0}, std::pair{-1, 0}, std::pair{0, 1}, std::pair{0, -1}})
      if (!image.contains(x + dx, y + dy) || image.pixel(x + dx, y + dy)[3] < 128) return true;
    return false;
  };
  int guns = 0;
  for (const auto& plain : sprites()) {
    // The search starts after the four characters of "gun_", so the prefix's own underscore is not
    // found. "gun_rifle" passes, while an id with a finish or "@detail" behind it is skipped.
    if (!plain.id.starts_with("gun_") || plain.id.find_first_of("_@", 4) != std::string::npos) continue;
    ++guns;
    // The empty string stands for the play size, so the same checks run on both scales.
    for (const std::string& detail : {std::string(), std::string("@detail")})
      for (const std::string& finish : content::art::gunFinishes()) {
        const engine::Image& before = drawnSprite(plain.id + detail).image;
        const engine::Image& after = drawnSprite(plain.id + "_" + finish + detail).image;
        SCOPED_TRACE(plain.id + "_" + finish + detail);
        // Both pictures are read at the same coordinates below, so a different width must end the
        // test here.
        ASSERT_EQ(after.width, before.width);
        int dark = 0, keptDark = 0, inside = 0, repainted = 0;
        for (int y = 0; y < before.height; ++y)
          for (int x = 0; x < before.width; ++x) {
            // The rim is found in the plain gun, and the finished one is then read at those same
            // pixels.
            if (onTheRim(before, x, y)) {
              // Rim pixels that are already light in the plain gun have no dark outline to lose,
              // so they go into neither tally.
              if (light(before.pixel(x, y)) >= 0.12f) continue;
              ++dark;
              keptDark += light(after.pixel(x, y)) < 0.12f;
            } else if (before.pixel(x, y)[3] >= 128) {
              ++inside;
              // Compares the red channel only, so a pixel whose change is confined to green or
              // blue is not counted. The tally can be too low but not too high.
              repainted += before.pixel(x, y)[0] != after.pixel(x, y)[0];
            }
          }
        // Without any dark rim pixels the next check would read 0 >= 0 and pass while proving
        // nothing.
        ASSERT_GT(dark, 0);
        // For 200 dark rim pixels, 190 must stay dark. The few left over allow for small
        // differences along the edge.
        EXPECT_GE(keptDark * 100, 95 * dark);
        EXPECT_GE(repainted * 100, 20 * inside);  // the finish still shows
      }
  }
  EXPECT_EQ(guns, 7);
}

TEST(SpriteCatalog, OneSpriteCanBeDrawnAlone) {
  auto coin = generateSprite("coin");
  ASSERT_TRUE(coin.has_value());
  // Drawing one sprite alone must give the same bytes as drawing it among all the others, so a
  // sprite may not depend on what was drawn before it.
  EXPECT_EQ(coin->image.rgba, drawnSprite("coin").image.rgba);
  // An unknown id gives an empty result, not a placeholder picture.
  EXPECT_FALSE(generateSprite("no_such_sprite").has_value());
}

}  // namespace
}  // namespace content
