#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// The supply helicopter, nose up. The rotor mast sits on the body's origin, so the game draws the rotor at
// the body's position and spins it there.

void body(Canvas& c) {
  Shape fuselage = ellipse({0, 0.35f}, {0.62f, 1.05f}).blended(box({0, -0.2f}, {0.45f, 0.6f}, 0.35f), 0.1f);
  Shape boom = taperedCapsule({0, -0.6f}, 0.2f, {0, -2.1f}, 0.09f);
  Shape fin = box({0, -2.05f}, {0.5f, 0.07f}, 0.05f);
  Shape skids =
      capsule({-0.68f, -0.55f}, {-0.68f, 1.0f}, 0.045f) | capsule({0.68f, -0.55f}, {0.68f, 1.0f}, 0.045f);
  Shape struts =
      capsule({-0.68f, 0.6f}, {-0.4f, 0.6f}, 0.035f) | capsule({0.68f, 0.6f}, {0.4f, 0.6f}, 0.035f) |
      capsule({-0.68f, -0.2f}, {-0.4f, -0.2f}, 0.035f) | capsule({0.68f, -0.2f}, {0.4f, -0.2f}, 0.035f);
  Shape all = fuselage | boom | fin | skids;
  // Flying: the shadow falls far and soft.
  dropShadow(c, all, 0.8f, 4);

  part(c, skids | struts, palette::gunmetal, {.gloss = 0.3f});
  Paint olive([](Vec2 p) { return toned(palette::olive, (fractalNoise(p * 3.0f, 3, 141) - 0.5f) * 0.15f); });
  part(c, boom, olive, {.depth = 0.12f});
  part(c, fin, palette::oliveDark, {.depth = 0.05f});
  // Tail rotor, seen edge-on from above.
  part(c, capsule({0.18f, -1.85f}, {0.18f, -2.3f}, 0.03f), palette::black, {.outline = 0.7f});
  part(c, circle({0.15f, -2.07f}, 0.05f), palette::steel, {.outline = 0.7f});
  part(c, fuselage, olive, {.depth = 0.2f, .gloss = 0.15f});
  // Cockpit glazing at the nose.
  Shape glass = ellipse({0, 0.95f}, {0.42f, 0.4f}) & ellipse({0, 0.35f}, {0.56f, 0.99f});
  part(c, glass, linearGradient({-0.3f, 1.2f}, {0.3f, 0.6f}, Color::hex(0x9fd4e6), Color::hex(0x2a4e66)),
       {.gloss = 0.6f});
  detail(c, box({0, 0.92f}, {0.012f, 0.38f}) & glass, palette::oliveDark);
  c.fill(polygon({{-0.3f, 1.05f}, {-0.12f, 1.22f}, {-0.05f, 1.15f}, {-0.24f, 0.96f}}) & glass, Color::white(),
         0.35f);
  // Engine housing and the sliding doors.
  part(c, box({0, -0.12f}, {0.26f, 0.42f}, 0.15f), toned(palette::olive, 0.08f), {.gloss = 0.2f});
  for (float x : {-0.14f, 0.0f, 0.14f})
    detail(c, box({x, -0.4f}, {0.025f, 0.1f}, 0.02f), palette::black, 0.8f);
  for (float x : {-0.47f, 0.47f}) detail(c, box({x, 0.2f}, {0.012f, 0.3f}), palette::oliveDark, 0.9f);
  // Markings: a star roundel on each side.
  for (float x : {-0.3f, 0.3f}) {
    part(c, circle({x, 0.25f}, 0.1f), palette::offWhite, {.outline = 0.6f, .bevel = 0.3f});
    c.fill(star({x, 0.25f}, 0.085f, 0.035f, 5), palette::oliveDark);
  }
  part(c, circle({}, 0.13f), palette::gunmetal, {.gloss = 0.4f});  // rotor mast
}

void rotor(Canvas& c) {
  // A faint disc of blur with the blades over it: reads as spinning even in a still frame.
  c.over(circle({}, 2.4f).bounds(), [](Vec2 p) {
    float r = p.length();
    if (r > 2.4f) return Color::clear();
    float a = 0.12f * smoothstep(2.4f, 2.2f, r) * (0.6f + 0.4f * smoothstep(0.3f, 1.6f, r));
    return Color::hex(0x1e2024, a);
  });
  for (int i = 0; i < 4; ++i) {
    float angle = 45.0f + i * 90.0f;
    Shape blade = box({1.2f, 0}, {1.12f, 0.075f}, 0.04f).rotated(angle);
    part(c, blade, palette::charcoal, {.depth = 0.03f, .gloss = 0.2f});
    c.fill(box({2.15f, 0}, {0.13f, 0.06f}, 0.03f).rotated(angle), palette::uiAmber);  // painted tips
  }
  part(c, circle({}, 0.17f), palette::steel, {.gloss = 0.5f});
  part(c, circle({}, 0.07f), palette::gunmetal, {.outline = 0.6f});
}

}  // namespace

void addHelicopter(Recipes& out) {
  out.push_back(recipe("helicopter_body", {.width = 192, .height = 320, .pivot = {0.5f, 0.55f}}, body));
  out.push_back(recipe("helicopter_rotor", {.width = 320, .height = 320}, rotor));
}

}  // namespace content::art
