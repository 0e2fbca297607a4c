/*
 * Draws a blood drop, three splats and a boot print from simple shapes, and registers each as a
 * named recipe. Variation comes from fixed seeds rather than outside state. Each recipe stores a
 * drawing function that paints onto the Canvas it is given.
 */
#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// Blood is drawn dark and a little translucent so the floor shows through, with a wet sheen on top.
Paint wet(uint32_t seed) {
  return Paint([seed](Vec2 p) {
    float n = fractalNoise(p * 8.0f, 2, seed);
    // Noise below about 0.07 gives pure bloodDark and above about 0.79 pure blood; 0.5 mixes at
    // 0.6.
    return engine::lerp(palette::bloodDark, palette::blood, std::clamp(n * 1.4f - 0.1f, 0.0f, 1.0f));
  });
}

void drop(Canvas& c) {
  Shape d = circle({0, -0.02f}, 0.07f);
  c.fill(d, wet(5));
  c.fill(circle({-0.025f, 0.01f}, 0.02f), Color::hex(0xd86a5a), 0.7f);
}

void splat(Canvas& c, uint32_t seed) {
  Dice dice(seed);
  Shape pool = circle({dice.range(-0.05f, 0.05f), dice.range(-0.05f, 0.05f)}, dice.range(0.2f, 0.26f));
  for (int i = 0; i < 5; ++i) {
    Vec2 at = engine::directionAt(dice.range(0, 360)) * dice.range(0.08f, 0.24f);
    pool = pool.blended(circle(at, dice.range(0.07f, 0.13f)), 0.05f);
  }
  pool = pool.roughened(0.035f, 7, seed + 1);
  // The zero-radius circle only gives the loop something to union onto.
  Shape spatter = circle({0, 0}, 0.0f);
  for (int i = 0; i < 14; ++i) {
    Vec2 dir = engine::directionAt(dice.range(0, 360));
    float from = dice.range(0.25f, 0.45f);
    float r = dice.range(0.012f, 0.04f);
    Vec2 at = dir * from;
    spatter = spatter | circle(at, r);
    if (i % 3 == 0) spatter = spatter | taperedCapsule(dir * 0.2f, r * 0.9f, at, r * 0.6f);
  }
  Shape all = pool | spatter;
  // Pool and spatter are filled as one shape, so overlaps do not get darker.
  c.fill(all, wet(seed + 2), 0.92f);
  // A wet sheen on the side facing the light.
  Shape sheen = pool.grown(-0.09f).moved({-0.03f, 0.04f}) & pool.grown(-0.04f);
  c.fillSoft(sheen, Color::hex(0xc0554c), 0.05f, 0.3f);
}

void footprint(Canvas& c) {
  Shape sole = ellipse({0, 0.06f}, {0.075f, 0.12f}) | ellipse({0, -0.13f}, {0.06f, 0.075f});
  Shape treads = sole;
  for (int i = 0; i < 6; ++i) treads = treads - box({0, 0.15f - i * 0.045f}, {0.1f, 0.008f});
  // This cut joins the tread slot at y = -0.03 into one wider gap, parting heel from sole.
  c.fill(treads - box({0, -0.045f}, {0.1f, 0.012f}), Color::hex(0x2a2320), 0.55f);
}

}  // namespace

void addBlood(Recipes& out) {
  out.push_back(recipe("blood_drop", {.width = 16, .height = 16}, drop));
  for (int i = 1; i <= 3; ++i) {
    // Seeds are 917, 934 and 951; splat also uses seed + 1 and seed + 2, so the ranges stay apart.
    out.push_back(recipe("blood_splat_" + std::to_string(i), {.width = 96, .height = 96},
                         [i](Canvas& c) { splat(c, 900 + i * 17); }));
  }
  out.push_back(recipe("footprint", {.width = 16, .height = 28}, footprint));
}

}  // namespace content::art
