#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

void spark(Canvas& c) {
  c.fillSoft(circle({}, 0.04f), palette::fireYellow, 0.06f, 0.7f);
  c.fill(star({}, 0.11f, 0.025f, 4), Color::hex(0xfff3c0));
  c.fill(circle({}, 0.03f), Color::white());
}

// A puff of smoke: a cluster of soft balls, lit on top, thinning to nothing at the rim. Light grey, so the
// game can tint it darker for burning wrecks.
void smoke(Canvas& c) {
  Dice dice(61);
  Shape puff = circle({0, 0}, 0.2f);
  for (int i = 0; i < 6; ++i) {
    float angle = i * 60.0f + dice.range(-15, 15);
    puff = puff.blended(circle(engine::directionAt(angle) * 0.17f, dice.range(0.1f, 0.15f)), 0.06f);
  }
  puff = puff.roughened(0.03f, 9, 62);
  Paint body([](Vec2 p) {
    float n = fractalNoise(p * 6.0f, 3, 63);
    Color c = engine::lerp(Color::hex(0x8c8883), Color::hex(0xc9c6c0),
                           std::clamp(0.5f + p.y * 1.2f - p.x * 0.6f, 0.0f, 1.0f));
    return toned(c, (n - 0.5f) * 0.3f);
  });
  c.fillSoft(puff, body, 0.07f, 0.85f);
}

Shape tongue(Vec2 base, float width, float height, float lean) {
  return taperedCapsule(base, width, base + Vec2{lean, height}, width * 0.12f);
}

// A flame for particles: tongues rising from a hot base, red at the rim and white at the heart.
void fire(Canvas& c) {
  Vec2 base{0, -0.2f};
  Shape flames = tongue(base, 0.17f, 0.42f, 0.02f) | tongue(base + Vec2{-0.1f, 0.0f}, 0.1f, 0.28f, -0.08f) |
                 tongue(base + Vec2{0.11f, 0.01f}, 0.1f, 0.3f, 0.07f);
  flames = flames.roughened(0.02f, 8, 71);
  c.fillSoft(flames.grown(0.04f), palette::fireRed.withAlpha(0.5f), 0.06f);
  c.fill(flames, linearGradient({0, -0.35f}, {0, 0.3f},
                                {{0, palette::fireRed}, {0.6f, palette::fireOrange}, {1, palette::fireRed}}));
  Shape middle = tongue(base + Vec2{0, 0.02f}, 0.12f, 0.28f, 0.02f).roughened(0.015f, 10, 72);
  c.fill(middle, linearGradient({0, -0.3f}, {0, 0.2f}, palette::fireYellow, palette::fireOrange));
  c.fill(tongue(base + Vec2{0, 0.02f}, 0.07f, 0.14f, 0.0f), palette::fireCore, 0.95f);
}

// A fireball caught at its brightest: a white-hot heart, orange body, and a rim already turning to smoke.
void explosion(Canvas& c) {
  Dice dice(81);
  for (int i = 0; i < 9; ++i) {
    Vec2 at = engine::directionAt(i * 40.0f + dice.range(-12, 12)) * dice.range(0.42f, 0.56f);
    Shape puff = circle(at, dice.range(0.13f, 0.2f)).roughened(0.03f, 8, 84 + i);
    c.fillSoft(puff, engine::lerp(Color::hex(0x2e2826), Color::hex(0x5a4e48), dice.unit()), 0.05f, 0.85f);
  }
  Shape ball = circle({}, 0.52f).roughened(0.08f, 4.5f, 82);
  c.fillSoft(ball.grown(0.03f), palette::fireRed, 0.04f);
  c.fill(ball, radialGradient({0.03f, 0.04f}, 0.56f,
                              {{0, palette::fireCore},
                               {0.3f, palette::fireYellow},
                               {0.68f, palette::fireOrange},
                               {1, palette::fireRed}}));
  Shape hot = circle({0.03f, 0.05f}, 0.28f).roughened(0.06f, 6, 83);
  c.fillSoft(hot, palette::fireCore, 0.08f, 0.85f);
  for (int i = 0; i < 12; ++i) {
    Vec2 dir = engine::directionAt(i * 30.0f + dice.range(-12, 12));
    float from = dice.range(0.66f, 0.78f), to = from + dice.range(0.05f, 0.12f);
    c.fill(taperedCapsule(dir * to, 0.022f, dir * from, 0.006f),
           i % 2 ? palette::fireYellow : palette::fireCore, 0.9f);
  }
  c.fill(circle({0.03f, 0.05f}, 0.11f), Color::white(), 0.8f);
}

// White so the game tints it; strongest at the leading edge, as a pressure front is.
void shockwave(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    float r = p.length();
    float edge = 0.6f;
    float a =
        r < edge ? smoothstep(edge - 0.3f, edge - 0.015f, r) : 1 - smoothstep(edge - 0.01f, edge + 0.02f, r);
    return Color::white().withAlpha(a * a * 0.9f);
  });
}

// The scorch a blast leaves: soot thick at the centre and thinning into ragged streaks outwards, with a few
// embers still glowing in it.
void blastMark(Canvas& c) {
  Dice dice(91);
  c.fillSoft(circle({}, 0.3f).roughened(0.06f, 5, 92), Color::hex(0x161210), 0.12f, 0.8f);
  for (int i = 0; i < 14; ++i) {
    Vec2 dir = engine::directionAt(i * 360.0f / 14 + dice.range(-10, 10));
    float reach = dice.range(0.32f, 0.48f);
    c.fillSoft(taperedCapsule(dir * 0.12f, 0.07f, dir * reach, 0.01f), Color::hex(0x231c18), 0.04f, 0.6f);
  }
  c.fill(circle({}, 0.14f).roughened(0.03f, 7, 93), Color::hex(0x0c0908), 0.85f);
  for (int i = 0; i < 5; ++i) {
    Vec2 at = engine::directionAt(dice.range(0, 360)) * dice.range(0.03f, 0.2f);
    c.fillSoft(circle(at, 0.018f), palette::fireOrange, 0.015f, 0.8f);
  }
}

}  // namespace

void addEffects(Recipes& out) {
  out.push_back(recipe("spark", {.width = 16, .height = 16}, spark));
  out.push_back(recipe("smoke", {.width = 64, .height = 64}, smoke));
  out.push_back(recipe("fire", {.width = 64, .height = 64}, fire));
  out.push_back(recipe("explosion", {.width = 128, .height = 128, .pixelsPerUnit = 64}, explosion));
  out.push_back(recipe("shockwave_ring", {.width = 128, .height = 128}, shockwave));
  out.push_back(recipe("blast_mark", {.width = 96, .height = 96}, blastMark));
}

}  // namespace content::art
