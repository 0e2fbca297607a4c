/*
 * Draws the item and skill icons and registers each as a named recipe. Some are composed here from
 * shapes and paints inside kIconFrame, while others reuse world drawings, with worldIcon() setting
 * the zoom to suit their size. Within a drawing the order of calls is the stacking order, so a
 * shadow goes down before the part that casts it and highlights come late.
 */
#include "content/art/drawings.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"
#include "content/art/ui_style.h"

namespace content::art {

namespace {

// Item and skill icons are coloured: they name a thing, not an action, so they look like the thing.

/// The frame for an icon that reuses a world drawing `extent` units across.
Frame worldIcon(float extent) {
  // Zoom is inversely proportional to extent, so extent times zoom is 0.86 for any drawing: 0.44
  // gives about 1.95 and 0.95 about 0.91. The extent must be above zero.
  Frame f = kIconFrame;
  f.zoom = 0.86f / extent;
  return f;
}

void health(Canvas& c) {
  // The pieces are united before painting, so the shadow and the outline follow one silhouette
  // instead of tracing each lobe.
  Shape heart = circle({-0.14f, 0.1f}, 0.17f) | circle({0.14f, 0.1f}, 0.17f) |
                polygon({{-0.295f, 0.02f}, {0.295f, 0.02f}, {0, -0.34f}}).grown(0.01f) |
                box({0, 0.04f}, {0.2f, 0.08f});
  dropShadow(c, heart, 1.4f, 0.45f);
  part(c, heart, radialGradient({-0.1f, 0.12f}, 0.45f, Color::hex(0xff6a5c), Color::hex(0xb8232a)),
       {.gloss = 0.6f});
}

void ammo(Canvas& c) {
  // The rounds are 0.17 apart and 0.13 wide, which leaves gaps of 0.04. Gradients are placed
  // relative to x, so all three are shaded alike.
  for (float x : {-0.17f, 0.0f, 0.17f}) {
    Shape shell = box({x, -0.1f}, {0.065f, 0.18f}, 0.015f);
    Shape tip = taperedCapsule({x, 0.08f}, 0.065f, {x, 0.26f}, 0.02f);
    dropShadow(c, shell | tip, 1.4f, 0.45f);
    part(c, shell, linearGradient({x - 0.06f, 0}, {x + 0.06f, 0}, Color::hex(0xf3cf6a), palette::goldDark),
         {.gloss = 0.4f});
    part(c, tip, linearGradient({x - 0.06f, 0}, {x + 0.06f, 0}, Color::hex(0xe0a27a), Color::hex(0x9a5a3a)),
         {.gloss = 0.4f});
    detail(c, box({x, -0.24f}, {0.065f, 0.012f}), palette::goldDark);
  }
}

void shield(Canvas& c) {
  // Growing by 0.03 rounds the corners and lifts the top edge from 0.3 to 0.33, where the gradient
  // starts.
  Shape crest =
      polygon({{-0.3f, 0.3f}, {0.3f, 0.3f}, {0.28f, -0.02f}, {0, -0.36f}, {-0.28f, -0.02f}}).grown(0.03f);
  dropShadow(c, crest, 1.4f, 0.45f);
  part(c, crest, linearGradient({0, 0.33f}, {0, -0.38f}, Color::hex(0x7fb8ff), Color::hex(0x2a5ea8)),
       {.gloss = 0.5f});
  part(c, polygon({{-0.2f, 0.22f}, {0.2f, 0.22f}, {0.19f, -0.02f}, {0, -0.25f}, {-0.19f, -0.02f}}),
       Color::hex(0x3d74c4), {.outline = 0.5f, .bevel = -0.6f});
  part(c, star({0, 0.02f}, 0.12f, 0.05f, 5), palette::uiInk, {.outline = 0.5f, .bevel = 0.3f});
}

void recon(Canvas& c) {
  // A radar screen mid-sweep, two contacts on it.
  Shape screen = circle({}, 0.34f);
  dropShadow(c, screen, 1.4f, 0.45f);
  // The rim is the screen grown by 0.03 and filled whole; the next fill covers its middle and
  // leaves a ring.
  part(c, screen.grown(0.03f), palette::gunmetal, {.gloss = 0.3f});
  c.fill(screen, Color::hex(0x0f3a2c));
  // The gradient's bright end sits at the top of the 90 degree edge, where the arm is drawn later,
  // so the sweep fades from alpha 0.7 at the arm's tip to 0.1 at the 30 degree rim.
  c.fill(sector({}, 0.33f, 30, 90),
         linearGradient({0.2f, 0.2f}, {0, 0.33f}, Color::hex(0x2fd08a, 0.1f), Color::hex(0x5cf0a8, 0.7f)));
  for (float r : {0.12f, 0.23f}) c.fill(ring({}, r, 0.012f), Color::hex(0x4fe0a0), 0.5f);
  c.fill(box({}, {0.33f, 0.006f}) | box({}, {0.006f, 0.33f}), Color::hex(0x4fe0a0), 0.4f);
  c.fill(capsule({}, {0, 0.33f}, 0.014f), Color::hex(0xb8ffd8));
  for (Vec2 at : {Vec2{0.16f, 0.14f}, Vec2{-0.12f, -0.17f}}) {
    c.fillSoft(circle(at, 0.025f), palette::uiRed, 0.03f);
    c.fill(circle(at, 0.02f), Color::hex(0xffb0a0));
  }
}

void breacher(Canvas& c) {
  // A breaching charge: putty blocks, a detonator and its light.
  Shape block = box({0, -0.04f}, {0.3f, 0.19f}, 0.05f);
  dropShadow(c, block, 1.4f, 0.45f);
  part(c, block, Color::hex(0xc9b48a), {.gloss = 0.2f});
  for (float x : {-0.1f, 0.1f}) detail(c, box({x, -0.04f}, {0.008f, 0.17f}), Color::hex(0x8f7c58));
  // The strap's half width of 0.32 against the block's 0.3 makes it stick out by 0.02 on either
  // side.
  part(c, box({0, -0.04f}, {0.32f, 0.045f}), palette::black, {.outline = 0.6f, .bevel = 0.3f});
  part(c, box({0.02f, 0.07f}, {0.12f, 0.07f}, 0.02f), palette::gunmetal, {.gloss = 0.3f});
  glow(c, circle({0.08f, 0.08f}, 0.03f), palette::laserRed, 0.1f);
  part(c, circle({0.08f, 0.08f}, 0.03f), palette::laserRed, {.outline = 0.5f, .gloss = 0.8f});
  part(c, polyline({{-0.06f, 0.1f}, {-0.16f, 0.24f}, {-0.3f, 0.26f}}, 0.035f), palette::uiRed,
       {.outline = 0.5f});
}

void firepitIcon(Canvas& c) {
  drawFirePit(c);
  Shape flame = taperedCapsule({0, -0.05f}, 0.13f, {0.02f, 0.35f}, 0.02f) |
                taperedCapsule({-0.1f, -0.05f}, 0.08f, {-0.18f, 0.2f}, 0.015f) |
                taperedCapsule({0.1f, -0.05f}, 0.08f, {0.18f, 0.22f}, 0.015f);
  part(c, flame, linearGradient({0, -0.1f}, {0, 0.35f}, palette::fireYellow, palette::fireRed),
       {.outline = 0.8f, .bevel = 0.4f});
  // Filled last and without an outline, so the pale core blends into the flames around it.
  c.fill(taperedCapsule({0, -0.04f}, 0.06f, {0, 0.15f}, 0.015f), palette::fireCore);
}

void turretIcon(Canvas& c) {
  drawSentryBase(c);
  drawSentryHead(c);
}

void laserIcon(Canvas& c) {
  glow(c, capsule({0, 0.25f}, {0, 0.7f}, 0.02f), palette::laserRed, 0.08f);
  c.fill(capsule({0, 0.25f}, {0, 0.7f}, 0.012f), Color::hex(0xffd0d0));
  drawLaserEmitter(c, palette::laserRed);
}

}  // namespace

// Appends to the list and leaves earlier entries alone. The extent given to worldIcon() has to
// match what the drawing function paints, or the icon comes out too large or too small.
void addSkillIcons(Recipes& out) {
  out.push_back(recipe("icon_coin", worldIcon(0.44f), [](Canvas& c) { drawCoin(c, Coin::Gold); }));
  out.push_back(recipe("icon_bm_coin", worldIcon(0.44f), [](Canvas& c) { drawCoin(c, Coin::BlackMarket); }));
  out.push_back(recipe("icon_health", kIconFrame, health));
  out.push_back(recipe("icon_ammo", kIconFrame, ammo));
  out.push_back(recipe("icon_shield", kIconFrame, shield));
  out.push_back(recipe("icon_recon", kIconFrame, recon));
  out.push_back(recipe("icon_breacher", kIconFrame, breacher));
  out.push_back(recipe("icon_turret", worldIcon(0.95f), turretIcon));
  out.push_back(recipe("icon_laser", worldIcon(0.8f), laserIcon));
  out.push_back(recipe("icon_mine", worldIcon(0.62f), drawLandMine));
  out.push_back(recipe("icon_firepit", worldIcon(0.92f), firepitIcon));
}

}  // namespace content::art
