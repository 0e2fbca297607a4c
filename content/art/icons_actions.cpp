/*
 * Builds the glyphs for the on-screen buttons and registers each under an icon name with a common
 * frame. Each function combines simple shapes by union, intersection and subtraction into one
 * silhouette, then hands it to glyph in a single call, so the parts read as one sign. Holes are
 * therefore cut from the shape itself and not painted over it.
 */
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"
#include "content/art/ui_style.h"

namespace content::art {

namespace {

// Action icons sit on the on-screen buttons: off-white glyphs, simple enough to read at thumb size.

Shape arrowHead(Vec2 tip, Vec2 dir, float size) {
  // The direction turned a quarter clockwise. It must have length 1, since both the head's length
  // and its width scale with it.
  Vec2 side{dir.y, -dir.x};
  return polygon({tip, tip - dir * size + side * size * 0.8f, tip - dir * size - side * size * 0.8f});
}

void dash(Canvas& c) {
  Shape chevrons = polyline({{-0.08f, 0.26f}, {0.14f, 0.0f}, {-0.08f, -0.26f}}, 0.11f) |
                   polyline({{0.1f, 0.26f}, {0.32f, 0.0f}, {0.1f, -0.26f}}, 0.11f);
  Shape speed = capsule({-0.38f, 0.14f}, {-0.2f, 0.14f}, 0.035f) |
                capsule({-0.42f, 0.0f}, {-0.14f, 0.0f}, 0.035f) |
                capsule({-0.38f, -0.14f}, {-0.2f, -0.14f}, 0.035f);
  glyph(c, chevrons | speed);
}

void switchWeapon(Canvas& c) {
  // The arrow head's base lies at y = -0.1 + 0.13 = 0.03, just above the ring's cut at 0.02, so
  // the two overlap and leave no gap.
  Shape top =
      (ring({}, 0.27f, 0.09f) & halfPlane({0, 0.02f}, {0, -1})) | arrowHead({0.27f, -0.1f}, {0, -1}, 0.13f);
  // Half a turn about the centre makes the second arrow, so a change to the first carries over.
  Shape bottom = top.rotated(180);
  glyph(c, top | bottom);
}

void grenade(Canvas& c) {
  Shape body = ellipse({-0.03f, -0.06f}, {0.24f, 0.28f});
  Shape head = box({-0.03f, 0.24f}, {0.1f, 0.07f}, 0.03f);
  Shape lever = capsule({0.06f, 0.28f}, {0.22f, -0.02f}, 0.045f);
  Shape pin = ring({-0.2f, 0.32f}, 0.08f, 0.035f);
  Shape grooves = box({-0.03f, -0.06f}, {0.3f, 0.018f}) | box({-0.03f, -0.06f}, {0.018f, 0.3f});
  // The grooves are taken from the body before the union; subtracting them last would also nick
  // whatever else they touch.
  glyph(c, (body - grooves) | head | lever | pin);
}

void pause(Canvas& c) {
  glyph(c, box({-0.13f, 0}, {0.075f, 0.28f}, 0.03f) | box({0.13f, 0}, {0.075f, 0.28f}, 0.03f));
}

void use(Canvas& c) {
  // An open hand, reaching to take or press.
  Shape palm = box({0.02f, -0.14f}, {0.17f, 0.15f}, 0.08f);
  Shape fingers =
      capsule({-0.11f, -0.02f}, {-0.12f, 0.2f}, 0.048f) | capsule({-0.01f, 0.0f}, {-0.01f, 0.3f}, 0.05f) |
      capsule({0.09f, 0.0f}, {0.1f, 0.27f}, 0.05f) | capsule({0.17f, -0.04f}, {0.2f, 0.16f}, 0.045f);
  Shape thumb = capsule({-0.12f, -0.16f}, {-0.3f, 0.0f}, 0.055f);
  // Blending rounds the creases where fingers and thumb meet the palm, unlike a plain union.
  glyph(c, palm.blended(fingers, 0.03f).blended(thumb, 0.04f));
  for (float x : {-0.065f, 0.04f, 0.135f})
    detail(c, capsule({x, -0.02f}, {x, 0.06f}, 0.008f), palette::fogGrey, 0.7f);
}

void fire(Canvas& c) {
  // A cartridge with a burst at its tip.
  Shape shell = box({0, -0.12f}, {0.11f, 0.2f}, 0.02f) | taperedCapsule({0, 0.08f}, 0.11f, {0, 0.3f}, 0.03f);
  Shape rim = box({0, -0.33f}, {0.13f, 0.03f}, 0.01f);
  // An empty start for the union; its point at the centre lies inside the shell and doesn't show.
  Shape burst = circle({}, 0);
  for (float a : {40.0f, 90.0f, 140.0f}) {
    Vec2 d = engine::directionAt(a);
    burst = burst | capsule(Vec2{0, 0.3f} + d * 0.1f, Vec2{0, 0.3f} + d * 0.17f, 0.025f);
  }
  // The cartridge is built upright, where its numbers are simple, and tilted as a whole.
  glyph(c, (shell | rim | burst).rotated(-30).moved({-0.02f, -0.02f}));
}

void reload(Canvas& c) {
  constexpr float kRadius = 0.26f;
  // The wedge removes 40 to 110 degrees. Its radius of 0.45 exceeds the ring's outer edge at
  // 0.305, so the band is cut right through.
  Shape loop = ring({}, kRadius, 0.09f) - sector({}, 0.45f, 40, 110);
  // A quarter turn on from 62 degrees, so the head points counterclockwise into the gap and its
  // base falls near the cut at 40 degrees.
  Vec2 tangent = engine::directionAt(62 + 90);
  Shape head = arrowHead(engine::directionAt(68) * kRadius + tangent * 0.02f, tangent, 0.16f);
  glyph(c, loop | head | circle({}, 0.06f));
}

void lock(Canvas& c) {
  Shape shackle = ring({0, 0.1f}, 0.15f, 0.07f) & halfPlane({0, 0.05f}, {0, -1});
  // The legs match the shackle's band, 0.115 to 0.185 from the middle, and run down into the body,
  // whose top is at 0.07.
  shackle = shackle | box({-0.15f, 0.02f}, {0.035f, 0.08f}) | box({0.15f, 0.02f}, {0.035f, 0.08f});
  Shape body = box({0, -0.12f}, {0.24f, 0.19f}, 0.05f);
  Shape keyhole = circle({0, -0.09f}, 0.045f) | box({0, -0.16f}, {0.02f, 0.06f});
  glyph(c, shackle | (body - keyhole));
}

void settings(Canvas& c) {
  Shape gear = circle({}, 0.26f);
  // Teeth start at 0.22, inside the disc of radius 0.26, so each is rooted in the gear.
  for (int i = 0; i < 8; ++i) gear = gear | box({0, 0.3f}, {0.06f, 0.08f}, 0.02f).rotated(i * 45.0f);
  glyph(c, gear - circle({}, 0.1f));
}

void store(Canvas& c) {
  Shape bag = polygon({{-0.28f, 0.12f}, {0.28f, 0.12f}, {0.32f, -0.34f}, {-0.32f, -0.34f}}).grown(0.02f);
  Shape handle = ring({0, 0.14f}, 0.14f, 0.05f) & halfPlane({0, 0.12f}, {0, -1});
  Shape coinMark = ring({0, -0.12f}, 0.09f, 0.035f);
  glyph(c, (bag - coinMark) | handle);
}

void play(Canvas& c) { glyph(c, polygon({{-0.2f, 0.3f}, {0.32f, 0}, {-0.2f, -0.3f}}).grown(0.04f)); }

void back(Canvas& c) {
  // The shaft begins inside the head, which hides its rounded end.
  Shape arrow = arrowHead({-0.34f, 0}, {-1, 0}, 0.24f).grown(0.02f) | capsule({-0.2f, 0}, {0.3f, 0}, 0.07f);
  glyph(c, arrow);
}

void music(Canvas& c) {
  // Each note head tilts about its own centre; without the second argument it would not stay at
  // its stem.
  Shape notes = ellipse({-0.16f, -0.2f}, {0.11f, 0.08f}).rotated(20, {-0.16f, -0.2f}) |
                ellipse({0.2f, -0.14f}, {0.11f, 0.08f}).rotated(20, {0.2f, -0.14f}) |
                box({-0.07f, 0.06f}, {0.03f, 0.27f}) | box({0.29f, 0.12f}, {0.03f, 0.27f}) |
                polygon({{-0.1f, 0.3f}, {0.32f, 0.39f}, {0.32f, 0.28f}, {-0.1f, 0.19f}});
  glyph(c, notes);
}

void sfx(Canvas& c) {
  Shape speaker = box({-0.25f, 0}, {0.08f, 0.1f}, 0.02f) |
                  polygon({{-0.2f, 0.1f}, {0.0f, 0.27f}, {0.0f, -0.27f}, {-0.2f, -0.1f}});
  // The wedge trims both rings to the 100 degrees facing away from the speaker.
  Shape waves = (ring({0.0f, 0}, 0.15f, 0.05f) | ring({0.0f, 0}, 0.29f, 0.05f)) & sector({}, 0.5f, -50, 50);
  glyph(c, speaker | waves);
}

}  // namespace

void addActionIcons(Recipes& out) {
  out.push_back(recipe("icon_dash", kIconFrame, dash));
  out.push_back(recipe("icon_switch", kIconFrame, switchWeapon));
  out.push_back(recipe("icon_grenade", kIconFrame, grenade));
  out.push_back(recipe("icon_pause", kIconFrame, pause));
  out.push_back(recipe("icon_use", kIconFrame, use));
  out.push_back(recipe("icon_fire", kIconFrame, fire));
  out.push_back(recipe("icon_reload", kIconFrame, reload));
  out.push_back(recipe("icon_lock", kIconFrame, lock));
  out.push_back(recipe("icon_settings", kIconFrame, settings));
  out.push_back(recipe("icon_store", kIconFrame, store));
  out.push_back(recipe("icon_play", kIconFrame, play));
  out.push_back(recipe("icon_back", kIconFrame, back));
  out.push_back(recipe("icon_music", kIconFrame, music));
  out.push_back(recipe("icon_sfx", kIconFrame, sfx));
}

}  // namespace content::art
