/*
 * Paints the on-screen controls and plain interface pieces: stick, buttons, panels, crosshair,
 * arrow and bar. Each drawing function layers shapes from back to front, so the order of its calls
 * decides what covers what. addControls pairs the functions with names and frame sizes, and the
 * coordinates in a function only fit the frame it is registered with. The glyph functions sit
 * outside the unnamed namespace so that other art code can share their look.
 */
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"
#include "content/art/ui_style.h"

namespace content::art {

void glyph(Canvas& c, const Shape& shape, Color color) {
  dropShadow(c, shape, 1.4f, 0.45f);
  // The gradient spans the shape's own bounds, so a small glyph gets the same full range from
  // light to dark as a large one.
  Bounds b = shape.bounds();
  part(c, shape, linearGradient({0, b.max.y}, {0, b.min.y}, lighter(color, 0.3f), toned(color, -0.1f)),
       {.bevel = 0.5f, .depth = 0.04f});
}

void glyph(Canvas& c, const Shape& shape) { glyph(c, shape, palette::uiInk); }

namespace {

void stickBase(Canvas& c) {
  c.fill(circle({}, 0.92f), palette::uiPanel.withAlpha(0.42f));
  c.fill(ring({}, 0.9f, 0.05f), palette::uiInk.withAlpha(0.55f));
  c.fill(ring({}, 0.62f, 0.02f), palette::uiInk.withAlpha(0.18f));
  for (int i = 0; i < 4; ++i) {
    // With side at right angles to d, each triangle has its tip at 0.8 and its base at 0.7,
    // between the inner ring at 0.62 and the rim at 0.9.
    Vec2 d = engine::directionAt(90.0f * i), side = engine::directionAt(90.0f * i + 90);
    c.fill(polygon({d * 0.8f, d * 0.7f + side * 0.08f, d * 0.7f - side * 0.08f}),
           palette::uiInk.withAlpha(0.5f));
  }
}

void stickHandle(Canvas& c) {
  Shape knob = circle({}, 0.38f);
  dropShadow(c, knob, 1.2f, 0.8f);
  part(c, knob, linearGradient({0, 0.38f}, {0, -0.38f}, Color::hex(0xf4f1ea), Color::hex(0xb9bcc2)),
       {.gloss = 0.4f});
  // The gradient runs opposite to the knob's, with its light end at the bottom, and the bevel is
  // negative, so the middle reads as a hollow for the thumb.
  part(c, circle({}, 0.26f),
       linearGradient({0, -0.26f}, {0, 0.26f}, Color::hex(0xe9e7e0), Color::hex(0xc3c5ca)),
       {.outline = 0.4f, .bevel = -0.6f});
}

void roundButton(Canvas& c) {
  Shape disc = circle({}, 0.44f);
  dropShadow(c, disc, 1.2f, 0.6f);
  // Near-white so the game's tint sets its colour; a darker rim reads as a raised edge.
  part(c, disc, linearGradient({0, 0.44f}, {0, -0.44f}, Color::hex(0xfbfaf6), Color::hex(0xc9ccd2)),
       {.depth = 0.06f});
  c.fill(ring({}, 0.37f, 0.015f), Color::white(), 0.5f);
}

// 9-slice: the corners fit in 32 pixels, the middle is flat.
void rectButton(Canvas& c) {
  // The frame is 96 pixels at 128 per unit, so it reaches 0.375 each way. The lower corners end
  // deepest: (0.375 - 0.305 + 0.14) * 128 is about 27 pixels, inside the 32 pixel slice. A larger
  // radius or a lower plate uses up that margin.
  Shape plate = box({0, 0.015f}, {0.34f, 0.32f}, 0.14f);
  dropShadow(c, plate, 1.2f, 0.4f);
  part(c, plate, linearGradient({0, 0.33f}, {0, -0.3f}, Color::hex(0xfbfaf6), Color::hex(0xd0d3d8)),
       {.depth = 0.05f});
  c.fill(box({0, 0.05f}, {0.29f, 0.25f}, 0.1f).shell(0.012f) & halfPlane({0, 0.12f}, {0, -1}), Color::white(),
         0.6f);
}

void panel(Canvas& c, float opacity) {
  Shape plate = box({}, {0.47f, 0.47f}, 0.17f);
  // Opacity affects only this body fill; the edge and the faint inner line look the same on both
  // panels.
  c.fill(plate, palette::uiPanel.withAlpha(opacity));
  c.fill(plate.shell(0.025f).moved({0, 0}), palette::uiPanelEdge);
  c.fill(box({}, {0.43f, 0.43f}, 0.14f).shell(0.008f), palette::uiInk, 0.08f);
}

void crosshair(Canvas& c) {
  Shape reticle = ring({}, 0.26f, 0.05f);
  for (int i = 0; i < 4; ++i) {
    Vec2 d = engine::directionAt(90.0f * i);
    // The bars end at 0.45 + 0.028 = 0.478, just inside the 0.5 that 64 pixels at 64 per unit
    // allow.
    reticle = reticle | capsule(d * 0.32f, d * 0.45f, 0.028f);
  }
  reticle = reticle | circle({}, 0.035f);
  // Ring, bars and dot are joined first and painted once, so the bevel follows the combined
  // outline.
  part(c, reticle, palette::uiInk, {.bevel = 0.3f});
}

void aimDot(Canvas& c) { part(c, circle({}, 0.1f), palette::uiInk, {.bevel = 0.3f}); }

void edgeArrow(Canvas& c) {
  // The arrow points towards positive y, and growing it pushes the outline 0.03 beyond the points
  // listed here.
  Shape arrow = polygon({{0, 0.36f},
                         {0.3f, -0.06f},
                         {0.12f, -0.06f},
                         {0.12f, -0.32f},
                         {-0.12f, -0.32f},
                         {-0.12f, -0.06f},
                         {-0.3f, -0.06f}})
                    .grown(0.03f);
  glyph(c, arrow);
}

void barFill(Canvas& c) {
  c.over(c.area(), [](Vec2 p) {
    // The top edge, y = 0.125, gives t = 0 and pure white; the middle gives 0.5; the bottom gives
    // 1 and the grey. A taller frame would clamp to flat bands at both ends.
    float t = std::clamp(0.5f - p.y * 4, 0.0f, 1.0f);  // 16 pixels tall at 64 per unit: y in -0.125 .. 0.125
    return engine::lerp(Color::white(), Color::hex(0xe2e2e2), t);
  });
}

}  // namespace

void addControls(Recipes& out) {
  // 256 pixels at 128 per unit reach 1 unit each way, which the base's 0.92 radius needs.
  out.push_back(recipe("ui_stick_base", {.width = 256, .height = 256, .pixelsPerUnit = 128}, stickBase));
  out.push_back(recipe("ui_stick_handle", kIconFrame, stickHandle));
  out.push_back(recipe("ui_button_round", kIconFrame, roundButton));
  out.push_back(recipe("ui_button_rect", {.width = 96, .height = 96, .pixelsPerUnit = 128}, rectButton));
  out.push_back(recipe("ui_panel", kIconFrame, [](Canvas& c) { panel(c, 0.92f); }));
  // For a panel over the play screen's own controls, which would read through the usual one.
  out.push_back(recipe("ui_panel_solid", kIconFrame, [](Canvas& c) { panel(c, 1); }));
  out.push_back(recipe("crosshair", {.width = 64, .height = 64}, crosshair));
  out.push_back(recipe("aim_dot", {.width = 16, .height = 16}, aimDot));
  out.push_back(recipe("arrow_edge", {.width = 64, .height = 64}, edgeArrow));
  out.push_back(recipe("bar_fill", {.width = 64, .height = 16}, barFill));
  out.push_back(recipe("white", {.width = 1, .height = 1},
                       [](Canvas& c) { c.over(c.area(), [](Vec2) { return Color::white(); }); }));
}

}  // namespace content::art
