/*
 * Draws the sprites for things lying on the floor: the item box, two coins, the health pack and
 * the spawn marker. The solid items are stacked from a drop shadow upwards with part(), so call
 * order decides what covers what. The marker uses flat fills without shadow or outline.
 * addPickups() pairs the drawing functions with names and canvas sizes.
 */
#include "content/art/drawings.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

void itemBox(Canvas& c) {
  Shape body = box({}, {0.3f, 0.26f}, 0.04f);
  dropShadow(c, body, 1, 0.8f);
  part(c, body, palette::olive, {.gloss = 0.2f});
  part(c, box({0, 0}, {0.3f, 0.05f}), palette::uiAmber, {.outline = 0.6f, .bevel = 0.4f});
  part(c, box({0, 0}, {0.05f, 0.26f}), palette::uiAmber, {.outline = 0.6f, .bevel = 0.4f});
  for (float x : {-0.18f, 0.18f})
    part(c, capsule({x - 0.06f, 0.2f}, {x + 0.06f, 0.2f}, 0.02f), palette::gunmetal, {.outline = 0.6f});
  // Drawn last so that it covers the crossing of the two bands.
  part(c, star({0, 0}, 0.08f, 0.035f, 5), palette::offWhite, {.outline = 0.6f, .bevel = 0.3f});
}

}  // namespace

void drawCoin(Canvas& c, Coin kind) {
  bool skull = kind == Coin::BlackMarket;
  Color metal = skull ? palette::uiViolet : palette::gold,
        rim = skull ? Color::hex(0x3b2a5a) : palette::goldDark;
  Shape coin = circle({}, 0.19f);
  dropShadow(c, coin, 0.8f, 0.4f);
  part(c, coin, rim, {.depth = 0.05f, .gloss = 0.5f});
  // The negative bevel reverses the broad light gradient in part(), so this face is darker towards
  // the light and looks sunk into the rim.
  part(c, circle({}, 0.14f), metal, {.outline = 0.5f, .bevel = -0.8f, .depth = 0.04f});
  if (!skull) {
    part(c, star({0, 0}, 0.09f, 0.04f, 5), lighter(metal, 0.3f), {.outline = 0.5f, .depth = 0.03f});
  } else {
    Shape head = circle({0, 0.015f}, 0.07f) | box({0, -0.05f}, {0.04f, 0.03f}, 0.01f);
    // The sockets and nose are cut after head and jaw are joined; cutting the head alone would let
    // the jaw fill the nose slot again.
    head = head - circle({-0.028f, 0.01f}, 0.02f) - circle({0.028f, 0.01f}, 0.02f) -
           box({0, -0.035f}, {0.006f, 0.02f});
    part(c, head, palette::offWhite, {.outline = 0.5f, .depth = 0.02f});
  }
  // Rotation is about the ellipse's own centre; the default point, the origin, would swing the
  // glint away from the upper left.
  c.fill(ellipse({-0.07f, 0.09f}, {0.04f, 0.02f}).rotated(35, {-0.07f, 0.09f}), Color::white(), 0.55f);
}

void drawHealthPack(Canvas& c) {
  Shape body = box({0, -0.02f}, {0.3f, 0.24f}, 0.06f);
  dropShadow(c, body, 1, 0.8f);
  // The handle goes down before the body, whose top edge at y = 0.22 hides the handle's lower
  // side.
  part(c, capsule({-0.1f, 0.24f}, {0.1f, 0.24f}, 0.035f) - capsule({-0.08f, 0.24f}, {0.08f, 0.24f}, 0.005f),
       palette::black);
  part(c, body, palette::offWhite, {.gloss = 0.3f});
  Shape cross = box({0, -0.02f}, {0.16f, 0.055f}, 0.015f) | box({0, -0.02f}, {0.055f, 0.16f}, 0.015f);
  part(c, cross, palette::medicRed, {.outline = 0.7f, .gloss = 0.2f});
}

namespace {

void spawnMarker(Canvas& c) {
  // Painted on the floor where enemies will appear: warns without blocking the view.
  Shape dashes = ring({}, 0.4f, 0.05f);
  // A circle of zero radius covers no area, so it serves as an empty start for the unions below.
  Shape gaps = circle({}, 0);
  for (int i = 0; i < 8; ++i)
    gaps = gaps | box(engine::directionAt(i * 45.0f + 22.5f) * 0.4f, {0.04f, 0.04f})
                      .rotated(i * 45.0f + 22.5f, engine::directionAt(i * 45.0f + 22.5f) * 0.4f);
  // The cuts sit at 22.5 degrees plus multiples of 45, which leaves eight dashes centred on 0, 45,
  // 90 and so on, in line with the four pointers below.
  c.fill(dashes - gaps, palette::uiRed, 0.85f);
  for (int i = 0; i < 4; ++i) {
    float a = i * 90.0f;
    Vec2 d = engine::directionAt(a), side = engine::directionAt(a + 90);
    // A kite with its long tip outwards: for a = 0 the corners are (0.3, 0), (0.2, 0.08), (0.17,
    // 0) and (0.2, -0.08).
    Shape chevron = polygon({d * 0.3f, d * 0.2f + side * 0.08f, d * 0.17f, d * 0.2f - side * 0.08f});
    c.fill(chevron, palette::uiRed, 0.85f);
  }
  c.fill(circle({}, 0.06f), palette::uiRed, 0.6f);
  c.fillSoft(circle({}, 0.3f), palette::uiRed, 0.15f, 0.12f);
}

}  // namespace

void addPickups(Recipes& out) {
  out.push_back(recipe("item_box", {.width = 48, .height = 48}, itemBox));
  out.push_back(recipe("coin", {.width = 32, .height = 32}, [](Canvas& c) { drawCoin(c, Coin::Gold); }));
  out.push_back(
      recipe("bm_coin", {.width = 32, .height = 32}, [](Canvas& c) { drawCoin(c, Coin::BlackMarket); }));
  out.push_back(recipe("health_pack", {.width = 48, .height = 48}, drawHealthPack));
  out.push_back(recipe("spawn_marker", {.width = 64, .height = 64}, spawnMarker));
}

}  // namespace content::art
