// The world as a player sees it: what the render view holds lands on the right pixels, the right way up.
#include <gtest/gtest.h>

#include "engine/render/line_renderer.h"
#include "engine/render/particle_system.h"
#include "engine/render/sprite_renderer.h"
#include "test_frame.h"

using namespace app::testing;
using engine::Color;
using engine::Vec2;

namespace {

constexpr Color kRed{1, 0, 0, 1};
constexpr Color kGreen{0, 1, 0, 1};
constexpr Color kBlue{0, 0, 1, 1};
constexpr Color kWhite{1, 1, 1, 1};
constexpr Color kYellow{1, 1, 0, 1};

// Returns the renderer that now belongs to the entity, so a test can go on to set its order, flips
// or pivot before drawing. The white default leaves a picture's own colours unchanged, which the
// orientation test depends on.
engine::SpriteRenderer& addSprite(engine::Entity& e, std::string sprite, Vec2 size, Color color = kWhite) {
  auto& renderer = e.add<engine::SpriteRenderer>();
  renderer.sprite = std::move(sprite);
  renderer.size = size;
  renderer.color = color;
  return renderer;
}

}  // namespace

// One world unit is 18 pixels, world (0, 0) is pixel (160, 90) and y grows upwards, so (2, 1)
// lands at x 160 + 36 = 196, y 90 - 18 = 72. An upside-down view would move the sprite to rows
// 90..126 and fail the first two probes.
TEST(WorldDrawing, BackgroundAndAPlainSpriteSitWhereTheCameraPutsThem) {
  TestFrame f;
  // World (2, 1) to (2 +- 1, 1 +- 1): screen x 178..214, y 54..90, above the middle of the screen.
  addSprite(f.entityAt({2, 1}), "", {2, 2}, Color{0.9f, 0.2f, 0.1f, 1});
  f.draw();
  EXPECT_TRUE(colorNear(f.at(196, 72), {0.9f, 0.2f, 0.1f, 1})) << "middle of the sprite";
  EXPECT_TRUE(colorNear(f.at(196, 100), TestFrame::kBackground)) << "below it, where y = 1 - 1.5";
  EXPECT_TRUE(colorNear(f.at(170, 72), TestFrame::kBackground)) << "left of it";
  EXPECT_TRUE(colorNear(f.at(3, 3), TestFrame::kBackground)) << "corner";
}

TEST(WorldDrawing, PicturesKeepTheirOrientationThroughFlipsRotationAndPivots) {
  struct Case {
    const char* name;
    Vec2 position;
    float rotation;
    bool flipX, flipY;
    // Left empty, the square is centred on its position: at (-4, 0) a side of 4 spans x -6..-2.
    std::optional<Vec2> pivot;
    // Seen on screen: top-left, top-right, bottom-left, bottom-right quarter of the drawn square.
    Color topLeft, topRight, bottomLeft, bottomRight;
  };
  // A quarter turn counter-clockwise carries the top-right quarter to the top-left, so green,
  // white, red, blue is expected. With pivot (0, 0) the position is the bottom-left corner; turned
  // 90 degrees about (-2, -2), the square swings left and covers the same area as the other cases.
  const Case cases[] = {
      {"as drawn", {-4, 0}, 0, false, false, {}, kRed, kGreen, kBlue, kWhite},
      {"mirrored left to right", {-4, 0}, 0, true, false, {}, kGreen, kRed, kWhite, kBlue},
      {"mirrored top to bottom", {-4, 0}, 0, false, true, {}, kBlue, kWhite, kRed, kGreen},
      {"turned a quarter counter-clockwise", {-4, 0}, 90, false, false, {}, kGreen, kWhite, kRed, kBlue},
      {"turned half way", {-4, 0}, 180, false, false, {}, kWhite, kBlue, kGreen, kRed},
      {"hung from its bottom-left corner",
       {-6, -2},
       0,
       false,
       false,
       Vec2{0, 0},
       kRed,
       kGreen,
       kBlue,
       kWhite},
      {"turned about its bottom-left corner",
       {-2, -2},
       90,
       false,
       false,
       Vec2{0, 0},
       kGreen,
       kWhite,
       kRed,
       kBlue},
  };
  for (const Case& c : cases) {
    // A fresh frame for each case keeps the previous case's sprite out of the picture.
    TestFrame f;
    f.library.add("quadrants", quadrantsImage(), 2);
    auto& sprite = addSprite(f.entityAt(c.position, c.rotation), "quadrants", {4, 4});
    sprite.flipX = c.flipX;
    sprite.flipY = c.flipY;
    sprite.pivot = c.pivot;
    f.draw();
    // Every case covers world (-6..-2, -2..2): screen x 52..124, y 54..126, quarters 36 pixels across.
    EXPECT_TRUE(colorNear(f.at(70, 72), c.topLeft)) << c.name << ": top-left";
    // The probes sit in the middle of the quarters: 52 + 18 = 70 and 52 + 54 = 106 across, 54 + 18
    // = 72 and 54 + 54 = 108 down.
    EXPECT_TRUE(colorNear(f.at(106, 72), c.topRight)) << c.name << ": top-right";
    EXPECT_TRUE(colorNear(f.at(70, 108), c.bottomLeft)) << c.name << ": bottom-left";
    EXPECT_TRUE(colorNear(f.at(106, 108), c.bottomRight)) << c.name << ": bottom-right";
    EXPECT_TRUE(colorNear(f.at(130, 90), TestFrame::kBackground)) << c.name << ": beside it";
  }
}

TEST(WorldDrawing, TheEntitysScaleAndTheRenderersColourApply) {
  TestFrame f;
  engine::Entity& e = f.entityAt({0, 0});
  e.transform().setLocalScale({0.5f, 0.5f});
  addSprite(e, "", {4, 4}, Color{0.2f, 0.6f, 1, 1});
  f.draw();
  // Four units scaled by a half: 36 pixels across about the middle.
  EXPECT_TRUE(colorNear(f.at(160, 90), {0.2f, 0.6f, 1, 1}));
  EXPECT_TRUE(colorNear(f.at(160 + 14, 90 + 14), {0.2f, 0.6f, 1, 1}));
  // 24 pixels out is past the scaled half-width of 18 but within the unscaled one of 36, so this
  // fails if the entity's scale is ignored.
  EXPECT_TRUE(colorNear(f.at(160 + 24, 90), TestFrame::kBackground));
}

TEST(WorldDrawing, HigherOrderDrawsOnTopWhateverTheCreationOrder) {
  TestFrame f;
  // The sprite with the higher order is created first, so drawing by creation order alone would
  // leave green on top.
  addSprite(f.entityAt({0, 0}), "", {2, 2}, kRed).order = 5;
  addSprite(f.entityAt({0, 0}), "", {2, 2}, kGreen).order = 1;
  addSprite(f.entityAt({4, 0}), "", {2, 2}, kBlue);
  addSprite(f.entityAt({4, 0}), "", {2, 2}, kWhite);
  f.draw();
  EXPECT_TRUE(colorNear(f.at(160, 90), kRed)) << "order 5 over order 1";
  EXPECT_TRUE(colorNear(f.at(232, 90), kWhite)) << "same order: the later entity on top";
}

TEST(WorldDrawing, AMissingSpriteShowsThePlaceholderChecker) {
  TestFrame f;
  addSprite(f.entityAt({0, 0}), "no such sprite", {4, 4});
  f.draw();
  int magenta = 0;
  // The sprite covers x 124..196, y 54..126; the scan stays six pixels inside it, 60 by 60, which
  // is the 3600 below.
  for (int y = 60; y < 120; ++y)
    for (int x = 130; x < 190; ++x) magenta += isNear(f.at(x, y), {1, 0, 1, 1}) ? 1 : 0;
  EXPECT_GT(magenta, 400) << "the checker's magenta cells";
  // A square of solid magenta would count 3600 and fail here.
  EXPECT_LT(magenta, 3600 - 400) << "and its black ones";
}

TEST(WorldDrawing, ANewPictureUnderTheSameIdIsUploadedAgain) {
  TestFrame f;
  f.library.add("swatch", solidImage(4, kRed), 2);
  addSprite(f.entityAt({0, 0}), "swatch", {2, 2});
  // This draw has to come before the swap: it makes the renderer use the red picture, so one
  // remembered by id alone would still show red afterwards.
  f.draw();
  EXPECT_TRUE(colorNear(f.at(160, 90), kRed));
  f.library.add("swatch", solidImage(4, kBlue), 2);
  f.draw();
  EXPECT_TRUE(colorNear(f.at(160, 90), kBlue));
}

TEST(WorldDrawing, LinesBlendFromTheirStartColourToTheirEndColourAcrossTheirWidth) {
  TestFrame f;
  auto& line = f.entityAt({}).add<engine::LineRenderer>();
  line.start = {-8, -4};
  line.end = {8, -4};
  line.width = 1;
  line.startColor = kRed;
  line.endColor = kBlue;
  f.draw();
  // y = -4 is screen row 162; the line is 18 pixels wide, from x 16 to x 304.
  Color nearStart = f.at(20, 162), nearEnd = f.at(300, 162), middle = f.at(160, 162);
  EXPECT_GT(nearStart.r, 0.9f);
  EXPECT_LT(nearStart.b, 0.1f);
  EXPECT_GT(nearEnd.b, 0.9f);
  EXPECT_LT(nearEnd.r, 0.1f);
  EXPECT_TRUE(colorNear(middle, {0.5f, 0, 0.5f, 1}, 0.05f));
  // Half the width is 9 pixels, so 7 above the centre is on the line and 12 is off it.
  EXPECT_TRUE(colorNear(f.at(160, 162 - 7), {0.5f, 0, 0.5f, 1}, 0.05f)) << "inside its width";
  EXPECT_TRUE(colorNear(f.at(160, 162 - 12), TestFrame::kBackground)) << "past its width";
}

TEST(WorldDrawing, ParticlesDrawAsQuadsOfTheirSizeAndColour) {
  TestFrame f;
  auto& smoke = f.entityAt({6, 3}).add<engine::ParticleSystem>();
  // With no steady emission the single burst is the only source of particles.
  smoke.emissionRate = 0;
  smoke.bursts = {{0, 1}};
  smoke.startSpeed = {0, 0};
  smoke.startSize = {2, 2};
  smoke.startLifetime = {10, 10};
  // Equal start and end colours make the result independent of the particle's age.
  smoke.startColor = smoke.endColor = kYellow;
  smoke.looping = false;
  smoke.shape.kind = engine::ParticleShape::Kind::Circle;
  // A circle of radius zero puts the particle exactly on the entity, so its screen position can be
  // worked out.
  smoke.shape.radius = 0;
  f.draw();
  ASSERT_EQ(smoke.particleCount(), 1);
  // World (6, 3) is screen (268, 36); the particle is 36 pixels across.
  EXPECT_TRUE(colorNear(f.at(268, 36), kYellow));
  EXPECT_TRUE(colorNear(f.at(268 + 14, 36 - 14), kYellow));
  EXPECT_TRUE(colorNear(f.at(268 + 24, 36), TestFrame::kBackground));
}
