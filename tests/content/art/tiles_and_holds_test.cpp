#include <gtest/gtest.h>

#include <cmath>
#include <cstdlib>
#include <string>

#include "content/art/hold.h"
#include "tests/content/art/drawn_sprites.h"

namespace content {
namespace {

using testing::alphaAt;
using testing::drawnSprite;

/// Mean colour difference between pixel columns (or rows) a and b.
double lineDifference(const engine::Image& img, int a, int b, bool columns) {
  int length = columns ? img.height : img.width;
  double sum = 0;
  for (int i = 0; i < length; ++i) {
    const uint8_t* p = columns ? img.pixel(a, i) : img.pixel(i, a);
    const uint8_t* q = columns ? img.pixel(b, i) : img.pixel(i, b);
    for (int c = 0; c < 3; ++c) sum += std::abs(p[c] - q[c]);
  }
  return sum / (length * 3.0);
}

class FloorTile : public ::testing::TestWithParam<std::string> {};

// Across the seam (last column to the first) the picture must change no more than it does between
// neighbouring columns inside the tile; a border, a cut-off pattern or a noise that does not wrap breaks
// this.
TEST_P(FloorTile, RepeatsWithoutASeam) {
  const engine::Image& img = drawnSprite(GetParam()).image;
  ASSERT_EQ(img.width, 64);
  ASSERT_EQ(img.height, 64);
  for (bool columns : {true, false}) {
    int last = (columns ? img.width : img.height) - 1;
    double inside = 0;
    for (int i = 0; i < last; ++i) inside += lineDifference(img, i, i + 1, columns);
    inside /= last;
    double seam = lineDifference(img, last, 0, columns);
    EXPECT_LE(seam, inside * 1.25 + 0.5)
        << (columns ? "left/right" : "top/bottom") << " seam " << seam << " against " << inside << " inside";
  }
}

INSTANTIATE_TEST_SUITE_P(Floors, FloorTile,
                         ::testing::Values("floor_concrete", "floor_tile", "floor_wood", "floor_grass",
                                           "floor_dirt"));

struct Hold {
  const char* weapon;
  engine::Vec2 hand;
};

class WeaponInHand : public ::testing::TestWithParam<Hold> {};

// Weapons and soldiers share an origin: laid over any soldier at the same position and rotation, a weapon
// must cover the hand that holds it, and point the way the soldier faces (up).
TEST_P(WeaponInHand, SitsInTheHandsAndPointsForward) {
  const Hold hold = GetParam();
  const GeneratedSprite& weapon = drawnSprite(hold.weapon);
  EXPECT_GT(alphaAt(weapon, hold.hand.x, hold.hand.y), 128) << "weapon misses the hand";
  for (const char* soldier : {"char_ranger", "char_commando", "char_medic", "char_ghost", "enemy_soldier_1",
                              "enemy_soldier_2", "enemy_soldier_3", "enemy_soldier_4"}) {
    const GeneratedSprite& body = drawnSprite(soldier);
    EXPECT_EQ(body.pixelsPerUnit, weapon.pixelsPerUnit);
    EXPECT_GT(alphaAt(body, hold.hand.x, hold.hand.y), 128) << soldier << " has no hand there";
  }
  // The far end of the weapon lies ahead of the hand, none of it far behind the body.
  EXPECT_GT(alphaAt(weapon, art::hold::barrelX, hold.hand.y + 0.12f), 0);
  EXPECT_EQ(alphaAt(weapon, art::hold::barrelX, -0.1f), 0);
}

INSTANTIATE_TEST_SUITE_P(
    Weapons, WeaponInHand,
    ::testing::Values(Hold{"gun_rifle", art::hold::supportHand}, Hold{"gun_ak", art::hold::supportHand},
                      Hold{"gun_shotgun", art::hold::supportHand}, Hold{"gun_beam", art::hold::supportHand},
                      Hold{"gun_flamer", art::hold::supportHand}, Hold{"gun_smg", art::hold::supportHand},
                      Hold{"gun_pistol", art::hold::gripHand}, Hold{"knife", art::hold::gripHand}),
    [](const auto& info) { return std::string(info.param.weapon); });

}  // namespace
}  // namespace content
