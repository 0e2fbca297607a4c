/*
 * Builds the title sprite from stroke paths. Letters are laid out from left to right as polylines
 * and merged into one baked shape, which is then drawn as shadow, extrusion, face and highlight.
 * The O is skipped in that pass; its position is remembered and a reticle is drawn there
 * afterwards, on top of the letters.
 */
#include <cmath>

#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// The title wordmark, lettered with round-capped strokes (no font needed), the O replaced by a reticle.

constexpr float kStroke = 0.2f;
constexpr float kWide = 0.56f;
constexpr float kGap = 0.34f;

// Appends nine points, both ends included, to an existing path. A `toDeg` below `fromDeg` runs
// clockwise, which the letter bowls rely on.
void arc(std::vector<Vec2>& path, Vec2 centre, float radius, float fromDeg, float toDeg) {
  constexpr int kSteps = 8;
  for (int i = 0; i <= kSteps; ++i)
    path.push_back(centre + engine::directionAt(fromDeg + (toDeg - fromDeg) * i / kSteps) * radius);
}

/// A letter as strokes in a cell from (0, 0) to (width, 1).
struct Letter {
  float width;
  std::vector<std::vector<Vec2>> strokes;
};

Letter letter(char c) {
  const float w = kWide;
  switch (c) {
    case 'H':
      return {w, {{{0, 0}, {0, 1}}, {{w, 0}, {w, 1}}, {{0, 0.5f}, {w, 0.5f}}}};
    case 'A':
      return {w, {{{0, 0}, {w * 0.5f, 1}, {w, 0}}, {{w * 0.24f, 0.42f}, {w * 0.76f, 0.42f}}}};
    case 'I':
      // The single stem has no width of its own; its visible thickness comes from kStroke.
      return {0, {{{0, 0}, {0, 1}}}};
    case 'N':
      return {w, {{{0, 0}, {0, 1}, {w, 0}, {w, 1}}}};
    case 'T':
      return {w, {{{0, 1}, {w, 1}}, {{w * 0.5f, 1}, {w * 0.5f, 0}}}};
    case 'D': {
      // The stem and top lead into two quarter arcs. With w = 0.56 they are centred at x = 0.26
      // and end at x = 0.56; the jump from the first to the second draws the straight right side.
      std::vector<Vec2> path{{0, 0}, {0, 1}, {w - 0.3f, 1}};
      arc(path, {w - 0.3f, 0.7f}, 0.3f, 90, 0);
      arc(path, {w - 0.3f, 0.3f}, 0.3f, 0, -90);
      path.push_back({0, 0});
      return {w, {path}};
    }
    case 'P':
    case 'R': {
      std::vector<Vec2> path{{0, 0}, {0, 1}, {w - 0.25f, 1}};
      arc(path, {w - 0.25f, 0.75f}, 0.25f, 90, -90);
      path.push_back({0, 0.5f});
      Letter l{w, {path}};
      if (c == 'R') l.strokes.push_back({{w * 0.45f, 0.5f}, {w, 0}});
      return l;
    }
    default:
      return {w, {}};
  }
}

void addStrokes(std::vector<Shape>& out, const Letter& l, Vec2 origin) {
  for (const auto& stroke : l.strokes) {
    std::vector<Vec2> moved;
    for (Vec2 p : stroke) moved.push_back(origin + p);
    out.push_back(polyline(moved, kStroke));
  }
}

void logo(Canvas& c) {
  const std::string word = "HARDPOINT";
  // Starting one gap below zero cancels the gap added after the last letter. Seven wide letters,
  // the zero-width I, the O and eight gaps give 3.92 + 0 + 1 + 2.72 = 7.64, so x starts at -3.82.
  float total = -kGap;
  for (char ch : word) total += (ch == 'O' ? 1.0f : letter(ch).width) + kGap;
  float x = -total * 0.5f;
  // Letter cells run from 0 to 1 in y; this centres them on y = 0, level with the reticle.
  const Vec2 lift{0, -0.5f};
  std::vector<Shape> strokes;
  Vec2 reticle{};
  for (char ch : word) {
    if (ch == 'O') {
      reticle = Vec2{x + 0.5f, 0};
      x += 1.0f + kGap;
      continue;
    }
    Letter l = letter(ch);
    addStrokes(strokes, l, Vec2{x, 0} + lift);
    x += l.width + kGap;
  }
  // Baked because the passes below look up the same many-stroke field again and again.
  Shape letters = unite(std::move(strokes)).baked(c.pixel(), 0.3f);
  // A dark extrusion under the letters gives them weight; then the face, lit from above.
  Shape block = letters.moved({0.03f, -0.09f});
  dropShadow(c, block, 1.3f, 1.2f);
  part(c, block, Color::hex(0x5a2d14), {.outline = 1.6f, .bevel = 0.3f});
  part(c, letters,
       linearGradient({0, 0.6f}, {0, -0.6f},
                      {{0, Color::hex(0xffe08a)}, {0.55f, palette::uiAmber}, {1, Color::hex(0xd9741e)}}),
       {.outline = 1.6f, .depth = 0.08f});
  // Shrinking by 0.072 leaves a thin core of the strokes, whose half width is 0.1, and the
  // half-plane keeps the part above y = 0.28 as a glint.
  c.fill(letters.grown(-kStroke * 0.36f) & halfPlane({0, 0.28f}, {0, -1}), Color::white(), 0.35f);

  Shape sight = ring(reticle, 0.48f, kStroke);
  for (int i = 0; i < 4; ++i) {
    Vec2 d = engine::directionAt(90.0f * i);
    sight = sight | capsule(reticle + d * 0.2f, reticle + d * 0.68f, kStroke * 0.35f);
  }
  dropShadow(c, sight.moved({0.03f, -0.09f}), 1.3f, 1.2f);
  part(c, sight.moved({0.03f, -0.09f}), Color::hex(0x5a1414), {.outline = 1.6f, .bevel = 0.3f});
  part(c, sight, linearGradient({0, 0.6f}, {0, -0.6f}, Color::hex(0xff7a66), Color::hex(0xb8232a)),
       {.outline = 1.6f, .depth = 0.08f});
  part(c, circle(reticle, 0.09f), palette::uiInk, {.outline = 1.2f});
}

}  // namespace

void addLogo(Recipes& out) {
  out.push_back(
      recipe("logo_hardpoint", {.width = 640, .height = 160, .pixelsPerUnit = 128, .zoom = 0.62f}, logo));
}

}  // namespace content::art
