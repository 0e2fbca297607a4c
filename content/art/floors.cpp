/*
 * Paints five seamless floor tiles and registers them as recipes of one shared size. Each function
 * first computes a colour for every point of the canvas from periodic noise, then most scatter
 * details such as stains, blades or pebbles on top. Those details go through the tiled fill and
 * part helpers, because they may cross an edge and have to reappear on the opposite side. Fixed
 * seeds feed the noise and the dice.
 */
#include <cmath>

#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// Floor tiles are one unit square and repeat without a seam: every pattern below is periodic over one unit
// (noise sampled at n cells per unit with a period of n, details wrapped across the edges).

constexpr Frame kTileFrame{.width = 64, .height = 64};

// Rounding down keeps the result from 0 up to 1 for negative input too: -0.25 gives 0.75, which
// the wrapping below relies on.
float fract(float v) { return v - std::floor(v); }

void concrete(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    float mottle = fractalNoise(p * 3.0f, 4, 11, 3);
    float grain = valueNoise(p * 32.0f, 12, 32);
    float aggregate = cellNoise(p * 12.0f, 13, 12);
    Color col = toned(palette::concrete, (mottle - 0.5f) * 0.3f + (grain - 0.5f) * 0.08f);
    // The darkening fades out towards the threshold: full 0.18 at 0, 0.09 at 0.06 and nothing at
    // 0.12, so specks have no hard rim.
    if (aggregate < 0.12f) col = toned(col, -0.18f * (1 - aggregate / 0.12f));
    return col;
  });
  Dice dice(14);
  for (int i = 0; i < 3; ++i) {
    Vec2 at{dice.range(-0.5f, 0.5f), dice.range(-0.5f, 0.5f)};
    fillTiled(c, circle(at, dice.range(0.08f, 0.16f)).roughened(0.04f, 9, 15 + i), Color::hex(0x5d5a55),
              0.12f);
  }
}

void ceramic(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    Vec2 q = (p + Vec2{0.5f, 0.5f}) * 2.0f;  // two tiles a side
    int cx = static_cast<int>(std::floor(q.x)) & 1, cy = static_cast<int>(std::floor(q.y)) & 1;
    Vec2 f{fract(q.x), fract(q.y)};
    // Half, because a tile is half a unit wide: f.x = 0.1 lies 0.05 units from the grout.
    float edge = std::min({f.x, 1 - f.x, f.y, 1 - f.y}) * 0.5f;  // units to the nearest grout line
    Color base = (cx ^ cy) ? Color::hex(0xc4bda8) : Color::hex(0xb3ab95);
    // The seed differs for each of the four tiles (21 to 24), so their mottling doesn't repeat.
    base = toned(base, (valueNoise(p * 24.0f, 21 + cx + cy * 2, 24) - 0.5f) * 0.08f);
    if (edge < 0.018f) return toned(palette::mortar, (valueNoise(p * 40.0f, 22, 40) - 0.5f) * 0.2f);
    if (edge < 0.045f) {
      // Glazed bevel: the edges facing the light catch it.
      float t = 1 - (edge - 0.018f) / 0.027f;
      // The comparisons act as 0 or 1 and exactly one holds, so only the nearest edge counts. Top
      // and left edges give +1, bottom and right -1. Halfway through the bevel, at edge = 0.0315,
      // t is 0.5 and a top edge is lightened by 0.09.
      float facing = (f.y > 0.5f ? 1.0f : -1.0f) * (std::fabs(f.y - 0.5f) > std::fabs(f.x - 0.5f)) +
                     (f.x < 0.5f ? 1.0f : -1.0f) * (std::fabs(f.x - 0.5f) >= std::fabs(f.y - 0.5f));
      base = toned(base, facing * t * 0.18f);
    }
    float sheen = 1 - smoothstep(0.0f, 0.18f, std::fabs((f.x - f.y) - 0.25f));
    return toned(base, sheen * 0.05f);
  });
}

void woodFloor(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    constexpr int kRows = 4;
    Vec2 q = p + Vec2{0.5f, 0.5f};
    int row = static_cast<int>(std::floor(q.y * kRows));
    float fy = fract(q.y * kRows);
    // The second modulo brings negative rows back in range: -1 becomes 3. The top border, row 4,
    // becomes row 0.
    int wrappedRow = ((row % kRows) + kRows) % kRows;
    // Each row hashes to its own joint position from 0 to 0.999, which staggers the boards.
    float joint = static_cast<float>(hashCell(wrappedRow, 0, 31) % 1000) / 1000.0f;
    float along = fract(q.x - joint);
    float toJoint = std::min(along, 1 - along);
    Color plank =
        toned(palette::wood, (static_cast<float>(hashCell(wrappedRow, 1, 32) % 100) / 100.0f - 0.5f) * 0.25f);
    float grain = fractalNoise({q.x * 3.0f, q.y * 36.0f + wrappedRow * 5.0f}, 3, 33 + wrappedRow, {3, 36});
    // Across the tile the sine advances by 24 half waves, twelve whole periods, so the streaks
    // meet at the seam.
    float streak = std::sin((q.y * kRows * 6.0f + grain * 4.0f) * 3.14159f);
    Color col = toned(plank, (grain - 0.5f) * 0.35f + streak * 0.04f);
    // Dividing by the row count turns the row fraction into units, comparable with toJoint.
    float gap = std::min(fy, 1 - fy) / kRows;
    if (gap < 0.012f || toJoint < 0.01f) return darker(palette::woodDark, 0.4f);
    if (gap < 0.03f) col = toned(col, fy > 0.5f ? 0.1f : -0.14f);  // board edges: rounded, lit from above
    if (toJoint < 0.03f && std::fabs(fy - 0.5f) > 0.22f) col = darker(col, 0.1f);
    return col;
  });
  // Nails beside each joint.
  for (int row = 0; row < 4; ++row) {
    // Must repeat the joint formula and seed used above, or the nails drift away from the joints.
    float joint = static_cast<float>(hashCell(row, 0, 31) % 1000) / 1000.0f;
    for (float side : {-0.035f, 0.035f}) {
      for (float dy : {0.07f, 0.18f}) {
        Vec2 at{joint + side - 0.5f, row * 0.25f + dy - 0.5f};
        fillTiled(c, circle(at, 0.009f), Color::hex(0x3a2a1e), 0.8f);
      }
    }
  }
}

void grassFloor(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    float patches = fractalNoise(p * 3.0f, 3, 41, 3);
    float fine = valueNoise(p * 20.0f, 42, 20);
    return toned(palette::grass, (patches - 0.5f) * 0.35f + (fine - 0.5f) * 0.12f);
  });
  Dice dice(43);
  for (int i = 0; i < 110; ++i) {
    Vec2 at{dice.range(-0.5f, 0.5f), dice.range(-0.5f, 0.5f)};
    Vec2 tip = at + engine::directionAt(90 + dice.range(-35, 35)) * dice.range(0.04f, 0.08f);
    // One blade in three is dark, and dark blades roll no dice for their shade.
    Color blade = i % 3 ? lighter(palette::grass, dice.range(0.1f, 0.3f)) : darker(palette::grass, 0.3f);
    fillTiled(c, taperedCapsule(at, 0.008f, tip, 0.002f), blade, 0.85f);
  }
  for (int i = 0; i < 5; ++i) {
    Vec2 at{dice.range(-0.5f, 0.5f), dice.range(-0.5f, 0.5f)};
    Color petal = i % 2 ? Color::hex(0xf4e9a0) : Color::hex(0xf2f2ea);
    fillTiled(c, circle(at, 0.016f), petal, 0.9f);
    fillTiled(c, circle(at, 0.006f), palette::gold);
  }
}

void dirtFloor(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    float patches = fractalNoise(p * 4.0f, 4, 51, 4);
    float fine = valueNoise(p * 28.0f, 52, 28);
    float cracks = cellNoise(p * 5.0f, 53, 5);
    Color col = toned(palette::dirt, (patches - 0.5f) * 0.4f + (fine - 0.5f) * 0.12f);
    if (cracks > 0.62f) col = toned(col, -0.08f);
    return col;
  });
  Dice dice(54);
  for (int i = 0; i < 9; ++i) {
    Vec2 at{dice.range(-0.5f, 0.5f), dice.range(-0.5f, 0.5f)};
    Shape pebble =
        ellipse(at, {dice.range(0.035f, 0.055f), dice.range(0.025f, 0.04f)}).rotated(dice.range(0, 180), at);
    // The shadow is the same pebble shifted down and right, painted first so the stone covers most
    // of it.
    fillTiled(c, pebble.moved({0.01f, -0.012f}), Color::hex(0x3e2e20), 0.45f);
    partTiled(c, pebble, toned(Color::hex(0x9c9282), dice.range(-0.2f, 0.15f)),
              {.outline = 0, .bevel = 1.5f, .depth = 0.03f});
  }
}

}  // namespace

void addFloors(Recipes& out) {
  out.push_back(recipe("floor_concrete", kTileFrame, concrete));
  out.push_back(recipe("floor_tile", kTileFrame, ceramic));
  out.push_back(recipe("floor_wood", kTileFrame, woodFloor));
  out.push_back(recipe("floor_grass", kTileFrame, grassFloor));
  out.push_back(recipe("floor_dirt", kTileFrame, dirtFloor));
}

}  // namespace content::art
