/*
 * Paints wall blocks and doors and registers them as recipes. A wall's surface is a function from
 * a point to a colour, passed through the bevel; damage is painted over the finished concrete,
 * while doors are stacked from shapes. Random choices come from fixed seeds, so the pictures
 * repeat. The cracks of one wall share a Dice, so adding or dropping a roll changes those that
 * follow.
 */
#include <cmath>

#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// At the default 64 pixels per unit and a central pivot this is exactly one unit, so points run
// from -0.5 to 0.5, which the bevel and the brick pattern count on.
constexpr Frame kBlockFrame{.width = 64, .height = 64};

float fract(float v) { return v - std::floor(v); }

/// The top of a wall block catches the light along its top and left edges and falls into shade along the
/// others, so a row of blocks reads as raised above the floor.
Color bevelled(Color c, Vec2 p) {
  float toTop = 0.5f - p.y, toLeft = p.x + 0.5f, toBottom = p.y + 0.5f, toRight = 0.5f - p.x;
  constexpr float kBand = 0.07f;
  // Runs from 1 at the edge to 0 at kBand inside it. Halfway, at 0.035, it is 0.5, and squaring it
  // below leaves a quarter of the full effect.
  float light = std::max(1 - std::min(toTop, toLeft) / kBand, 0.0f);
  float shade = std::max(1 - std::min(toBottom, toRight) / kBand, 0.0f);
  // Tested before the bright rim, so the dark one wins in the two corners where they meet. Both
  // are about a pixel wide.
  if (std::min(toBottom, toRight) < 0.018f) return darker(c, 0.7f);
  if (std::min(toTop, toLeft) < 0.014f) return lighter(c, 0.35f);
  return toned(c, light * light * 0.22f - shade * shade * 0.38f);
}

Color brickAt(Vec2 p) {
  constexpr int kCourses = 4;
  Vec2 q = p + Vec2{0.5f, 0.5f};
  int course = static_cast<int>(std::floor(q.y * kCourses));
  float shift = (course & 1) ? 0.25f : 0.0f;
  float along = q.x * 2 + shift * 2;
  int brick = static_cast<int>(std::floor(along));
  Vec2 f{fract(along), fract(q.y * kCourses)};
  // Back to units, so that the two distances compare: a brick is half a unit long and a course a
  // quarter high. For q = (0.1, 0.3) the course is 1, along is 0.7 and f is (0.7, 0.2), giving
  // 0.15 and 0.05: the horizontal joint is nearer.
  float toJointX = std::min(f.x, 1 - f.x) * 0.5f, toJointY = std::min(f.y, 1 - f.y) / kCourses;
  float toMortar = std::min(toJointX, toJointY);
  // In shifted courses along runs from 0.5 to 2.5, so brick 2 is cut by the right edge. Wrapping
  // it to 0 gives it the shade of the half brick at the left edge, and the two match across
  // neighbouring blocks.
  int wrappedBrick = ((brick % 2) + 2) % 2, wrappedCourse = ((course % kCourses) + kCourses) % kCourses;
  if (toMortar < 0.014f) return toned(palette::mortar, (valueNoise(p * 48.0f, 61, 48) - 0.5f) * 0.25f);
  float shadeOf = static_cast<float>(hashCell(wrappedBrick, wrappedCourse, 62) % 100) / 100.0f;
  Color col = toned(palette::brick, (shadeOf - 0.5f) * 0.3f);
  col = toned(col, (fractalNoise(p * 16.0f, 2, 63, 16) - 0.5f) * 0.25f);
  if (toMortar < 0.03f) {
    // The nearer joint decides which edge this is; top and left edges are lit, as in bevelled.
    bool litSide = (toJointY < toJointX) ? f.y > 0.5f : f.x < 0.5f;
    col = toned(col, litSide ? 0.12f : -0.16f);
  }
  return col;
}

Color concreteWallAt(Vec2 p) {
  float mottle = fractalNoise(p * 4.0f, 3, 71, 4);
  float pores = cellNoise(p * 16.0f, 72, 16);
  Color col = toned(Color::hex(0xa3a49f), (mottle - 0.5f) * 0.22f);
  if (pores < 0.08f) col = toned(col, -0.15f);
  // A cast seam across the middle.
  if (std::fabs(p.y) < 0.008f) col = toned(col, -0.2f);
  if (std::fabs(p.y + 0.014f) < 0.006f) col = toned(col, 0.08f);
  return col;
}

void brickWall(Canvas& c) {
  c.over(c.area(), [](Vec2 p) { return bevelled(brickAt(p), p); });
}

void concreteWall(Canvas& c) {
  c.over(c.area(), [](Vec2 p) { return bevelled(concreteWallAt(p), p); });
  for (float x : {-0.36f, 0.36f}) {
    for (float y : {-0.36f, 0.36f}) {
      part(c, circle({x, y}, 0.028f), palette::steel, {.outline = 0.6f, .depth = 0.02f, .gloss = 0.5f});
    }
  }
}

/// A crack that wanders from a point, thinning as it goes and forking now and then: a dark line with a
/// lit lower lip.
void crack(Canvas& c, Vec2 from, float heading, float length, float width, Dice& dice, int forks) {
  Vec2 at = from;
  int steps = std::max(2, static_cast<int>(length / 0.045f));
  for (int i = 0; i < steps; ++i) {
    heading += dice.range(-28, 28);
    Vec2 next = at + engine::directionAt(heading) * 0.045f;
    // The width falls evenly to 0 at the last step; the floors in the segment below keep the tip
    // from vanishing.
    float w0 = width * (1 - static_cast<float>(i) / steps),
          w1 = width * (1 - static_cast<float>(i + 1) / steps);
    Shape segment = taperedCapsule(at, std::max(w0, 0.004f), next, std::max(w1, 0.003f));
    c.fill(segment.moved({0.005f, -0.008f}), Color::hex(0xe4e2da), 0.55f);
    c.fill(segment, Color::hex(0x24222a), 0.92f);
    // The first step never forks, later ones do so one time in four. A branch gets one fork level
    // less, which ends the recursion: called with 1, a crack may branch several times but its
    // branches do not.
    if (forks > 0 && i > 0 && dice.unit() < 0.25f) {
      crack(c, next, heading + dice.range(35, 65) * (dice.unit() < 0.5f ? 1 : -1), length * 0.4f, w1 * 0.8f,
            dice, forks - 1);
    }
    at = next;
  }
}

void crater(Canvas& c, Vec2 at, float radius, uint32_t seed) {
  Shape hole = circle(at, radius).roughened(radius * 0.3f, 9 / radius * 0.1f, seed);
  c.fill(hole.grown(0.03f), Color::hex(0xc9c6bc));  // fresh broken face around the hole
  part(c, hole, Paint([seed](Vec2 p) {
         return toned(Color::hex(0x45423f), (cellNoise(p * 28.0f, seed) - 0.3f) * 0.4f);
       }),
       {.outline = 0.7f, .bevel = -1.0f, .depth = 0.06f});
  for (float angle : {20.0f, 110.0f}) {
    Vec2 d = engine::directionAt(angle) * radius;
    c.fill(capsule(at - d, at + d, 0.007f) & hole.grown(-0.015f), Color::hex(0x6e4c3c),
           0.9f);  // reinforcing bar
  }
}

void crackedWall(Canvas& c, int stage) {
  concreteWall(c);
  Dice dice(80 + stage);
  Vec2 impact{0.04f, 0.06f};
  int cracks = stage == 1 ? 4 : 7;
  for (int i = 0; i < cracks; ++i) {
    float heading = i * 360.0f / cracks + dice.range(-20, 20);
    crack(c, impact, heading, dice.range(0.18f, 0.3f) * (stage == 1 ? 1.0f : 1.4f), 0.02f + 0.006f * stage,
          dice, 1);
  }
  if (stage < 2) return;
  // Painted after the cracks, so the hole covers the point where they all start.
  crater(c, impact, 0.12f, 85);
  crater(c, {-0.26f, -0.24f}, 0.07f, 87);
}

// Doors are a slab one unit long, thinner than a wall block, lying along x.
constexpr Frame kDoorFrame{.width = 64, .height = 32};

void hinges(Canvas& c) {
  for (float x : {-0.42f, 0.42f})
    part(c, box({x, 0}, {0.05f, 0.14f}, 0.015f), palette::gunmetal, {.gloss = 0.3f});
}

void woodDoor(Canvas& c) {
  Shape slab = box({0, 0}, {0.47f, 0.11f}, 0.02f);
  dropShadow(c, slab, 0.8f, 0.6f);
  part(c, slab, Paint([](Vec2 p) {
         // Noise squeezed far more across the door than along it makes streaks that run
         // lengthwise.
         float grain = fractalNoise({p.x * 4, p.y * 50}, 3, 91);
         return toned(palette::woodLight, (grain - 0.5f) * 0.35f);
       }));
  // Two grooves at a third of the way in from either side split the 0.22 thickness into three
  // planks.
  for (float y : {-0.037f, 0.037f}) detail(c, box({0, y}, {0.44f, 0.004f}), palette::woodDark, 0.8f);
  hinges(c);
  part(c, circle({0.28f, 0.0f}, 0.035f), palette::brass, {.outline = 0.7f, .gloss = 0.7f});
}

void metalDoor(Canvas& c) {
  Shape slab = box({0, 0}, {0.47f, 0.12f}, 0.02f);
  dropShadow(c, slab, 0.8f, 0.6f);
  part(c, slab, palette::steel, {.gloss = 0.25f});
  // Hazard stripes along the leading edge.
  Shape band = box({0, 0.075f}, {0.4f, 0.03f});
  c.fill(band, palette::uiAmber);
  // The sign of the fraction less a half makes diagonal stripes, twelve periods to the unit along
  // x, black in the first half of each. The factor 0.04 brings the steep ramp down to roughly a
  // distance in units, as a shape's edge expects.
  c.fill(band & Shape([](Vec2 p) { return (fract((p.x - p.y) * 12) - 0.5f) * 0.04f; }, band.bounds()),
         palette::black);
  // The limit lies a little past the last rivet at 0.36, so rounding in the repeated sum cannot
  // drop it.
  for (float x = -0.36f; x <= 0.37f; x += 0.12f) {
    part(c, circle({x, -0.055f}, 0.014f), palette::chrome, {.outline = 0.5f, .depth = 0.01f, .gloss = 0.6f});
  }
  hinges(c);
}

void brokenDoor(Canvas& c) {
  Dice dice(95);
  Paint wood([](Vec2 p) {
    return toned(palette::wood, (fractalNoise({p.x * 4, p.y * 50}, 3, 96) - 0.5f) * 0.35f);
  });
  // The two halves, splintered where the charge went through.
  Shape left = polygon({{-0.47f, -0.1f},
                        {-0.1f, -0.1f},
                        {-0.16f, -0.04f},
                        {-0.06f, 0.0f},
                        {-0.14f, 0.05f},
                        {-0.08f, 0.1f},
                        {-0.47f, 0.1f}});
  // Turned about its outer end, so the half hangs askew yet stays under its hinge.
  Shape right = polygon({{0.47f, -0.1f},
                         {0.14f, -0.1f},
                         {0.2f, -0.05f},
                         {0.1f, -0.01f},
                         {0.18f, 0.04f},
                         {0.12f, 0.1f},
                         {0.47f, 0.1f}})
                    .rotated(-8, {0.47f, 0});
  dropShadow(c, left | right, 0.8f, 0.6f);
  part(c, left, wood);
  part(c, right, wood);
  for (int i = 0; i < 6; ++i) {
    Vec2 at{dice.range(-0.12f, 0.12f), dice.range(-0.18f, 0.18f)};
    Vec2 end = at + engine::directionAt(dice.range(0, 360)) * dice.range(0.05f, 0.1f);
    part(c, taperedCapsule(at, 0.018f, end, 0.006f), palette::woodLight, {.outline = 0.6f, .depth = 0.01f});
  }
  hinges(c);
}

}  // namespace

void addWalls(Recipes& out) {
  out.push_back(recipe("wall_brick", kBlockFrame, brickWall));
  out.push_back(recipe("wall_concrete", kBlockFrame, concreteWall));
  out.push_back(recipe("wall_cracked_1", kBlockFrame, [](Canvas& c) { crackedWall(c, 1); }));
  out.push_back(recipe("wall_cracked_2", kBlockFrame, [](Canvas& c) { crackedWall(c, 2); }));
  out.push_back(recipe("door_wood", kDoorFrame, woodDoor));
  out.push_back(recipe("door_metal", kDoorFrame, metalDoor));
  out.push_back(recipe("door_broken", kDoorFrame, brokenDoor));
}

}  // namespace content::art
