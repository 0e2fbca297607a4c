/*
 * Draws the game's ground devices (fire pit, magnet, mine, grenade, sentry turret, laser emitter)
 * out of layered shapes and appends a named recipe for each to the list it is given. Every draw
 * function paints back to front on its canvas, so the order of calls is the stacking order and
 * moving a call changes what hides what. The functions share no state. Variants such as hostile
 * turrets or live grenades come from one function with a parameter, bound by a lambda at
 * registration.
 */
#include <string>

#include "content/art/drawings.h"
#include "content/art/kit/noise.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

void drawFirePit(Canvas& c) {
  // The fixed seed ties the stones' look to the order of the dice calls below; an extra roll in
  // between shifts all later stones.
  Dice dice(131);
  Shape bed = circle({}, 0.3f);
  c.fillSoft(circle({}, 0.38f), palette::fireOrange.withAlpha(0.3f), 0.12f);
  part(c, bed, Paint([](Vec2 p) {
         return toned(Color::hex(0x2c2420), (fractalNoise(p * 10.0f, 2, 132) - 0.5f) * 0.5f);
       }),
       {.bevel = -0.8f});
  // Embers glowing between charred logs.
  c.over(bed.bounds(), [bed](Vec2 p) {
    // Noise sets the heat and closeness to the centre raises it. With a noise value of 0.5, the
    // centre gets 0.8 - 0.55 + 0.45 = 0.7, but a point 0.3 out gets only 0.25.
    float heat = fractalNoise(p * 9.0f, 2, 133) * 1.6f - 0.55f + (0.3f - p.length()) * 1.5f;
    // The bounds are larger than the round bed, so the distance test cuts the circle out again and
    // keeps embers 0.015 inside its rim.
    if (bed.distance(p) > -0.015f || heat <= 0) return Color::clear();
    // Opacity saturates at a heat of 0.4 while the colour runs on to 1, so weak embers are red and
    // see-through, and only strong ones turn yellow.
    return engine::lerp(palette::fireRed, palette::fireYellow, std::min(heat, 1.0f))
        .withAlpha(std::min(heat * 2.5f, 1.0f));
  });
  // Each log passes through the centre, so headings 120 degrees apart give three lines crossing at
  // 60 degrees.
  for (float angle : {20.0f, 140.0f, 260.0f}) {
    Vec2 d = engine::directionAt(angle);
    part(c, capsule(d * -0.2f, d * 0.2f, 0.05f).rotated(25), Paint([](Vec2 p) {
           return toned(Color::hex(0x3b2a20), (fractalNoise(p * 20.0f, 2, 135) - 0.5f) * 0.4f);
         }),
         {.depth = 0.03f});
  }
  // The flame comes after the logs so that it covers the point where they cross.
  c.fillSoft(circle({0, 0.02f}, 0.1f), palette::fireYellow, 0.08f, 0.8f);
  c.fill(circle({0, 0.02f}, 0.045f), palette::fireCore, 0.85f);
  // Nine stones at 40 degree steps close the circle. The jitter of 6 degrees either way leaves
  // neighbours at least 28 degrees apart, about 0.17 units between centres.
  for (int i = 0; i < 9; ++i) {
    float angle = i * 40.0f + dice.range(-6, 6);
    Vec2 at = engine::directionAt(angle) * 0.36f;
    Shape rock = ellipse(at, {dice.range(0.085f, 0.1f), dice.range(0.075f, 0.09f)})
                     .rotated(angle, at)
                     .roughened(0.012f, 14, 134 + i);
    dropShadow(c, rock, 0.8f, 0.4f);
    part(c, rock, toned(Color::hex(0x8a857c), dice.range(-0.15f, 0.1f)), {.depth = 0.05f});
  }
}

void drawMagnet(Canvas& c) {
  // The half plane keeps the side its direction points away from, here the lower half of the ring.
  // The band runs from 0.14 to 0.30, exactly the width of the legs (0.22 plus or minus 0.08), so
  // arc and legs join without a step; keep these numbers in line.
  Shape horseshoe = (ring({0, -0.02f}, 0.22f, 0.16f) & halfPlane({0, -0.02f}, {0, 1})) |
                    box({-0.22f, 0.1f}, {0.08f, 0.12f}) | box({0.22f, 0.1f}, {0.08f, 0.12f});
  dropShadow(c, horseshoe, 1, 1);
  part(c, horseshoe, palette::hostileRed, {.gloss = 0.4f});
  for (float x : {-0.22f, 0.22f})
    part(c, box({x, 0.25f}, {0.08f, 0.045f}, 0.01f), palette::chrome, {.gloss = 0.7f});
  // Lines of pull towards the poles.
  for (float r : {0.22f, 0.3f}) {
    // Both arcs centre between the poles and are cut off above y = 0.33. The inner one is drawn
    // stronger, so the pull fades with distance.
    Shape arc = ring({0, 0.3f}, r, 0.018f) & halfPlane({0, 0.33f}, {0, -1});
    c.fill(arc, palette::beamCyan, r < 0.25f ? 0.7f : 0.4f);
  }
}

void drawLandMine(Canvas& c) {
  Shape disc = circle({}, 0.27f);
  dropShadow(c, disc, 1, 0.5f);
  part(c, disc, palette::oliveDark, {.gloss = 0.2f});
  part(c, circle({}, 0.17f), palette::olive, {.outline = 0.7f, .gloss = 0.3f});
  // Ribs run from 0.05 to 0.14 from the centre, which keeps them on the pressure plate of radius
  // 0.17.
  for (int i = 0; i < 6; ++i) {
    Vec2 d = engine::directionAt(i * 60.0f);
    detail(c, capsule(d * 0.05f, d * 0.14f, 0.01f), palette::oliveDark, 0.7f);
  }
  // The glow goes under the lamp, leaving the lamp's edge crisp. At 0.215 out, the lamp fits
  // between the plate's edge (0.17) and the rim (0.27).
  glow(c, circle({0.0f, 0.215f}, 0.025f), palette::laserRed.withAlpha(0.8f), 0.08f);
  part(c, circle({0.0f, 0.215f}, 0.028f), palette::laserRed, {.outline = 0.6f, .gloss = 0.8f});
}

void drawGrenade(Canvas& c, bool live) {
  Shape body = ellipse({0, -0.02f}, {0.12f, 0.15f});
  dropShadow(c, body, 1, 0.5f);
  part(c, body, palette::olive, {.depth = 0.05f, .gloss = 0.3f});
  // The bars are wider than the body (0.13 against 0.12), and the intersection trims them to its
  // curved outline.
  for (float y : {-0.08f, 0.0f, 0.07f})
    detail(c, box({0, y}, {0.13f, 0.007f}) & body, palette::oliveDark, 0.8f);
  detail(c, box({0, -0.02f}, {0.007f, 0.16f}) & body, palette::oliveDark, 0.8f);
  part(c, box({0, 0.15f}, {0.05f, 0.035f}, 0.01f), palette::steel,
       {.outline = 0.7f, .gloss = 0.5f});  // fuse head
  part(c, capsule({0.04f, 0.16f}, {0.1f, -0.06f}, 0.018f), palette::steel,
       {.outline = 0.7f, .gloss = 0.4f});  // lever
  // The ring shows only while the pin is in; a live grenade swaps it for a lit fuse over the fuse
  // head. All else is shared, so both pictures line up.
  if (!live) {
    part(c, ring({-0.07f, 0.18f}, 0.04f, 0.014f), palette::chrome,
         {.outline = 0.5f, .bevel = 0});  // the pin's ring
  } else {
    glow(c, circle({0, 0.17f}, 0.03f), palette::laserRed, 0.12f);
    part(c, circle({0, 0.17f}, 0.025f), Color::hex(0xffd0c0), {.outline = 0.5f});
  }
}

void drawSentryBase(Canvas& c, bool hostile) {
  // A circle of radius zero is the starting value for the union; the hub painted later covers its
  // spot at the centre.
  Shape legs = circle({}, 0);
  for (float angle : {90.0f, 210.0f, 330.0f}) {
    Vec2 d = engine::directionAt(angle);
    legs = legs | taperedCapsule(d * 0.1f, 0.08f, d * 0.4f, 0.05f);
  }
  dropShadow(c, legs | circle({}, 0.22f), 1, 0.8f);
  part(c, legs, palette::gunmetal, {.depth = 0.03f, .gloss = 0.2f});
  // The feet need their own loop: the legs are painted as one joined shape, and feet drawn before
  // it would be covered.
  for (float angle : {90.0f, 210.0f, 330.0f}) {
    part(c, circle(engine::directionAt(angle) * 0.41f, 0.06f), palette::black, {.outline = 0.7f});
  }
  part(c, circle({}, 0.23f), hostile ? palette::charcoal : palette::steel, {.gloss = 0.3f});
  // The enemies' mount carries a red ring, so a turret reads as friend or foe from its base alone.
  part(c, ring({}, 0.17f, hostile ? 0.035f : 0.02f), hostile ? palette::hostileRed : palette::gunmetal,
       {.outline = 0, .bevel = 0.5f});
  // Bolts sit at 0.2, between the coloured ring, which ends near 0.19, and the hub's edge at 0.23.
  for (int i = 0; i < 6; ++i)
    part(c, circle(engine::directionAt(i * 60.0f + 30) * 0.2f, 0.014f), palette::chrome, {.outline = 0.4f});
}

void drawSentryHead(Canvas& c, bool hostile) {
  // The barrels start at y = 0.1, below the housing's top edge at 0.18. Painting the housing later
  // hides their roots, and it likewise overlaps the ammunition box.
  Shape barrels = box({-0.065f, 0.3f}, {0.038f, 0.2f}, 0.015f) | box({0.065f, 0.3f}, {0.038f, 0.2f}, 0.015f);
  Shape housing = box({0, -0.02f}, {0.23f, 0.2f}, 0.08f);
  dropShadow(c, housing | barrels, 1, 0.9f);
  part(c, barrels, palette::gunmetal, {.depth = 0.02f, .gloss = 0.4f});
  for (float x : {-0.065f, 0.065f})
    part(c, box({x, 0.48f}, {0.048f, 0.04f}, 0.012f), palette::black, {.outline = 0.7f});
  part(c, box({0.27f, -0.05f}, {0.07f, 0.12f}, 0.02f), hostile ? palette::maroon : palette::olive,
       {.depth = 0.03f});  // ammunition box
  part(c, housing, hostile ? palette::charcoal : palette::steel, {.gloss = 0.35f});
  if (hostile)
    for (float x : {-0.16f, 0.16f})
      detail(c, box({x, 0.06f}, {0.025f, 0.11f}, 0.01f), palette::hostileRed, 0.95f);  // warning flashes
  part(c, box({0, -0.1f}, {0.12f, 0.05f}, 0.02f), palette::gunmetal, {.outline = 0.6f});
  for (float x : {-0.08f, -0.04f, 0.0f, 0.04f, 0.08f})
    detail(c, box({x, -0.1f}, {0.008f, 0.035f}), palette::black, 0.8f);
  // The sensor eye: teal on the player's side, red on the enemies'.
  const Color eye = hostile ? palette::laserRed : palette::uiTeal;
  glow(c, circle({0, 0.07f}, 0.03f), eye.withAlpha(0.7f), 0.08f);
  part(c, circle({0, 0.07f}, 0.045f), eye, {.outline = 0.8f, .gloss = 0.9f});
}

void drawLaserEmitter(Canvas& c, Color lens) {
  Shape base = polygon({{-0.3f, -0.12f},
                        {-0.18f, -0.3f},
                        {0.18f, -0.3f},
                        {0.3f, -0.12f},
                        {0.3f, 0.08f},
                        {0.14f, 0.22f},
                        {-0.14f, 0.22f},
                        {-0.3f, 0.08f}})
                   .grown(0.02f);
  dropShadow(c, base, 1, 0.6f);
  part(c, base, palette::gunmetal, {.gloss = 0.3f});
  part(c, box({0, -0.06f}, {0.18f, 0.13f}, 0.04f), palette::steel, {.outline = 0.7f});
  for (float x : {-0.1f, 0.0f, 0.1f})
    detail(c, box({x, -0.1f}, {0.012f, 0.07f}, 0.006f), palette::gunmetal, 0.9f);
  part(c, box({0, 0.22f}, {0.09f, 0.08f}, 0.03f), palette::black);
  glow(c, circle({0, 0.28f}, 0.04f), lens.withAlpha(0.9f), 0.14f);
  part(c, circle({0, 0.27f}, 0.055f), lens, {.outline = 0.8f, .gloss = 1.0f});
  // The highlight must come last, as the lens would cover it; its offset up and to the left
  // suggests light from there.
  c.fill(circle({-0.015f, 0.285f}, 0.015f), Color::white(), 0.9f);
}

void addDevices(Recipes& out) {
  out.push_back(recipe("fire_pit", {.width = 64, .height = 64}, drawFirePit));
  out.push_back(recipe("magnet", {.width = 56, .height = 56}, drawMagnet));
  out.push_back(recipe("land_mine", {.width = 40, .height = 40}, drawLandMine));
  // The lambda fixes the extra argument, since a recipe's callback receives just the canvas.
  out.push_back(recipe("grenade", {.width = 28, .height = 32}, [](Canvas& c) { drawGrenade(c, false); }));
  out.push_back(recipe("grenade_live", {.width = 28, .height = 32}, [](Canvas& c) { drawGrenade(c, true); }));
  for (bool hostile : {false, true}) {
    // A std::string rather than a plain literal, so that + below joins the names. The friendly
    // pass adds nothing and gives "sentry_base".
    const std::string side = hostile ? "_hostile" : "";
    out.push_back(recipe("sentry_base" + side, {.width = 64, .height = 64},
                         [hostile](Canvas& c) { drawSentryBase(c, hostile); }));
    // The barrels reach 0.5 ahead while the housing ends 0.22 behind, so the pivot is off centre
    // to leave them room. The 28.0f matters: 28 / 72 in integers would be 0.
    out.push_back(recipe("sentry_head" + side, {.width = 56, .height = 72, .pivot = {0.5f, 28.0f / 72}},
                         [hostile](Canvas& c) { drawSentryHead(c, hostile); }));
  }
  out.push_back(recipe("laser_emitter", {.width = 48, .height = 48},
                       [](Canvas& c) { drawLaserEmitter(c, palette::laserRed); }));
  out.push_back(recipe("laser_emitter_heal", {.width = 48, .height = 48},
                       [](Canvas& c) { drawLaserEmitter(c, palette::healGreen); }));
}

}  // namespace content::art
