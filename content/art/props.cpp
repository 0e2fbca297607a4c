/*
 * Draws the props from layered shapes: crate, oil barrel, sandbags, training dummy and phone. A
 * drawing function first casts one shadow for its main outline, then paints parts from the lowest
 * to the highest, with thin details and flat fills on top of the part they belong to. Wood and
 * cloth get their texture from two noise paints, whose seeds differ from part to part so that
 * neighbours don't share a pattern. addProps() registers the results.
 */
#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// Wood grain from noise sampled about eleven times more densely across the grain than along it (45
// against 4), which stretches it into streaks. A noise value of 0.5 leaves the base colour as it
// is; 0 and 1 shift the tone by -0.15 and +0.15. The values are captured by copy because the paint
// outlives this call.
Paint grained(Color base, uint32_t seed, bool alongX = true) {
  return Paint([base, seed, alongX](Vec2 p) {
    Vec2 q = alongX ? Vec2{p.x * 4, p.y * 45} : Vec2{p.y * 4, p.x * 45};
    return toned(base, (fractalNoise(q, 3, seed) - 0.5f) * 0.3f);
  });
}

Paint burlap(Color base, uint32_t seed) {
  return Paint([base, seed](Vec2 p) {
    // The product of two sines gives a fine checker of threads that repeats about every 0.024
    // units and shifts the tone by at most 0.03.
    float weave = (std::sin(p.x * 260) * std::sin(p.y * 260)) * 0.03f;
    return toned(base, (fractalNoise(p * 9.0f, 2, seed) - 0.5f) * 0.25f + weave);
  });
}

void crate(Canvas& c) {
  Shape body = box({}, {0.43f, 0.43f}, 0.03f);
  dropShadow(c, body, 1, 1.2f);
  part(c, body, grained(palette::wood, 101), {.depth = 0.05f});
  // Planks between a frame, braced corner to corner.
  for (float y : {-0.13f, 0.13f}) detail(c, box({0, y}, {0.36f, 0.006f}), palette::woodDark, 0.8f);
  Shape inner = box({}, {0.34f, 0.34f});
  // The brace is clipped at 0.36, slightly beyond the frame's inner edge at 0.34, so the frame
  // drawn next hides its cut ends.
  part(c, capsule({-0.31f, -0.31f}, {0.31f, 0.31f}, 0.055f) & inner.grown(0.02f),
       grained(palette::woodLight, 102, false), {.depth = 0.03f});
  Shape frame = box({}, {0.43f, 0.43f}, 0.03f) - box({}, {0.34f, 0.34f});
  part(c, frame, grained(palette::woodLight, 103), {.depth = 0.04f});
  // 0.385 is the middle of the frame's band, which runs from 0.34 to 0.43, so the plates sit on
  // its corners.
  for (float x : {-0.385f, 0.385f}) {
    for (float y : {-0.385f, 0.385f}) {
      part(c, box({x, y}, {0.05f, 0.05f}, 0.012f), palette::steel,
           {.outline = 0.7f, .depth = 0.02f, .gloss = 0.4f});
      detail(c, circle({x, y}, 0.012f), palette::gunmetal);
    }
  }
}

void oilBarrel(Canvas& c) {
  Shape drum = circle({}, 0.38f);
  dropShadow(c, drum, 1, 1.2f);
  part(c, drum, palette::hostileRed, {.depth = 0.06f, .gloss = 0.3f});
  part(c, ring({}, 0.3f, 0.035f), toned(palette::hostileRed, -0.2f), {.outline = 0.5f, .depth = 0.02f});
  detail(c, ring({}, 0.36f, 0.012f), toned(palette::hostileRed, 0.25f), 0.7f);
  // Bungs in the lid, and a hazard flame so players learn what happens when it is shot.
  part(c, circle({0.16f, 0.12f}, 0.06f), palette::steel, {.outline = 0.7f, .gloss = 0.5f});
  detail(c, circle({0.16f, 0.12f}, 0.025f), palette::gunmetal);
  part(c, circle({-0.17f, -0.14f}, 0.035f), palette::steel, {.outline = 0.7f, .gloss = 0.5f});
  // The points are centred on x = -0.02 and the move adds another -0.02, which puts the centre at
  // -0.04, in line with the flame.
  Shape diamond =
      polygon({{-0.02f, -0.12f}, {0.1f, -0.0f}, {-0.02f, 0.12f}, {-0.14f, 0.0f}}).moved({-0.02f, 0});
  part(c, diamond, palette::fireYellow, {.outline = 0.6f, .bevel = 0.3f});
  Shape flame = taperedCapsule({-0.04f, -0.05f}, 0.035f, {-0.04f, 0.05f}, 0.008f);
  c.fill(flame, palette::black);
}

void sandbags(Canvas& c) {
  Dice dice(111);
  // Shared by the shadow and the drawing loop, so both get the same outline for a bag.
  auto bag = [&](Vec2 at, float angle) { return box(at, {0.16f, 0.1f}, 0.08f).rotated(angle, at); };
  Shape all = circle({}, 0);
  std::vector<std::pair<Vec2, float>> bags;
  for (int i = 0; i < 4; ++i)
    bags.push_back({{-0.5f + i * 0.333f, -0.1f + (i == 0 || i == 3 ? 0.02f : 0.0f)}, (i - 1.5f) * -6.0f});
  // The upper row sits over the joints of the lower one: its bags are near x = -0.33, 0 and 0.34,
  // between those at -0.5, -0.17, 0.17 and 0.5. Being later in the list, it is also painted on
  // top.
  for (int i = 0; i < 3; ++i) bags.push_back({{-0.33f + i * 0.333f, 0.09f}, (i - 1.0f) * -6.0f});
  for (auto& [at, angle] : bags) all = all | bag(at, angle);
  // One shadow for the joined outline, cast before any bag is painted; separate shadows would
  // darken where they overlap and fall on bags already drawn.
  dropShadow(c, all, 1, 1.0f);
  int n = 0;
  for (auto& [at, angle] : bags) {
    Shape b = bag(at, angle);
    // Shades are drawn from the dice in list order, so inserting a bag changes the shade of those
    // after it. The noise seeds run from 112 to 118.
    part(c, b, burlap(toned(palette::khaki, dice.range(-0.12f, 0.08f)), 112 + n++), {.depth = 0.06f});
    Vec2 tieDir = engine::directionAt(angle);
    detail(c, capsule(at + tieDir * 0.12f + Vec2{0, -0.06f}, at + tieDir * 0.12f + Vec2{0, 0.06f}, 0.008f),
           palette::tan, 0.9f);
  }
}

// A straw soldier on a post: the shape of a man so aiming at it feels right, with a target to hit.
void dummy(Canvas& c) {
  Shape beam = capsule({-0.45f, 0.0f}, {0.45f, 0.0f}, 0.04f);
  Shape shoulders = capsule({-0.17f, -0.02f}, {0.17f, -0.02f}, 0.15f);
  Shape arms = capsule({-0.2f, 0.0f}, {-0.38f, 0.02f}, 0.07f) | capsule({0.2f, 0.0f}, {0.38f, 0.02f}, 0.07f);
  dropShadow(c, beam | shoulders | arms, 1, 1.3f);
  part(c, beam, grained(palette::woodDark, 121), {.depth = 0.03f});
  part(c, arms, burlap(lighter(palette::khaki, 0.1f), 122), {.depth = 0.05f});
  for (float x : {-0.33f, 0.33f})
    detail(c, box({x, 0.01f}, {0.012f, 0.075f}) & arms, palette::leather, 0.9f);  // rope
  // Painted after the arms and their ropes so that the shoulders cover the arms' inner ends.
  part(c, shoulders, burlap(palette::khaki, 123), {.depth = 0.06f});
  for (float x : {-0.12f, 0.12f})
    detail(c, capsule({x, -0.13f}, {x, 0.08f}, 0.008f), palette::tan, 0.9f);  // seams
  Shape straw = polygon({{0.42f, 0.05f}, {0.49f, 0.1f}, {0.45f, 0.02f}, {0.5f, -0.01f}, {0.43f, -0.03f}});
  part(c, straw, palette::gold, {.outline = 0.6f, .bevel = 0.3f});
  Vec2 head{0, 0.03f};
  part(c, circle(head, 0.14f), burlap(lighter(palette::khaki, 0.15f), 124), {.gloss = 0.2f});
  // The ring covers 0.069 to 0.101 from the centre, which leaves cloth showing between it and the
  // dot and inside the head's edge at 0.14.
  c.fill(ring(head, 0.085f, 0.032f), palette::hostileRed);
  c.fill(circle(head, 0.028f), palette::hostileRed);
}

void phone(Canvas& c) {
  Shape body = box({}, {0.2f, 0.34f}, 0.06f);
  dropShadow(c, body, 1, 0.7f);
  part(c, body, palette::black, {.gloss = 0.3f});
  Shape screen = box({0, 0.01f}, {0.165f, 0.28f}, 0.03f);
  c.fill(screen, linearGradient({0, -0.28f}, {0, 0.28f}, Color::hex(0x1f6f8f), Color::hex(0x63d7e8)));
  for (int i = 0; i < 3; ++i) {
    for (int j = 0; j < 3; ++j) {
      // Rows run downwards from y = 0.15 in steps of 0.1 and columns from x = -0.09 to 0.09; the
      // amber icon is the middle one of the top row.
      Vec2 at{-0.09f + j * 0.09f, 0.15f - i * 0.1f};
      c.fill(box(at, {0.03f, 0.03f}, 0.012f), i == 0 && j == 1 ? palette::uiAmber : palette::uiInk, 0.85f);
    }
  }
  c.fill(capsule({-0.05f, -0.23f}, {0.05f, -0.23f}, 0.012f), palette::uiInk, 0.8f);
  Shape sheen = polygon({{-0.165f, 0.29f}, {-0.02f, 0.29f}, {-0.165f, 0.0f}});
  // The triangle has a sharp corner where the screen's is rounded, so it is cut to the screen to
  // keep the sheen off the casing.
  c.fill(sheen & screen, Color::white(), 0.18f);
}

}  // namespace

void addProps(Recipes& out) {
  out.push_back(recipe("crate", {.width = 72, .height = 72}, crate));
  out.push_back(recipe("barrel_oil", {.width = 56, .height = 56}, oilBarrel));
  out.push_back(recipe("sandbags", {.width = 96, .height = 48}, sandbags));
  out.push_back(recipe("dummy", {.width = 72, .height = 56}, dummy));
  out.push_back(recipe("phone", {.width = 40, .height = 56}, phone));
}

}  // namespace content::art
