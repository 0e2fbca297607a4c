/*
 * Draws bullets, the muzzle flash and the beam as layers of light, from a wide soft glow to a
 * small bright core. The sprites point along +y, and the bullets fade towards their tail through
 * the shared gradient in fadingTail(). Later layers are narrower and brighter, so the order of the
 * fills matters.
 */
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// Light has no outline: projectiles and flashes are drawn as a hot core inside a soft glow, so they read
// against dark floors and bright ones alike.

Paint fadingTail(Color color, float tail, float head) {
  // The gradient depends on y alone. With tail -0.26 and head 0.22, alpha climbs from 0 at the
  // tail to 0.8 near y = 0 and reaches the colour's own alpha at the head.
  return linearGradient({0, tail}, {0, head},
                        {{0, color.withAlpha(0)}, {0.55f, color.withAlpha(0.8f)}, {1, color}});
}

void tracer(Canvas& c, Color color, float radius) {
  Vec2 tail{0, -0.26f}, head{0, 0.22f};
  c.fillSoft(capsule(tail, head, radius * 1.6f), fadingTail(color, tail.y, head.y + 0.05f), radius * 1.4f,
             0.55f);
  c.fill(taperedCapsule(tail, radius * 0.25f, head, radius),
         fadingTail(lighter(color, 0.5f), tail.y, head.y));
  c.fill(circle(head, radius * 0.7f), Color::hex(0xfffbea));
}

void playerBullet(Canvas& c) { tracer(c, palette::tracerPlayer, 0.045f); }

// Shorter and thicker than the player's tracer: 0.32 from tail to head against 0.48, with a head
// radius of 0.06 against 0.045.
void enemyBullet(Canvas& c) {
  Vec2 tail{0, -0.2f}, head{0, 0.12f};
  c.fillSoft(capsule(tail, head, 0.09f), fadingTail(palette::tracerEnemy, tail.y, head.y + 0.08f), 0.07f,
             0.6f);
  c.fill(taperedCapsule(tail, 0.02f, head, 0.06f), fadingTail(palette::tracerEnemy, tail.y, head.y));
  c.fill(circle(head, 0.045f), Color::hex(0xffd2b0));
}

void beamSegment(Canvas& c) {
  // Constant along its length so the game can stretch or repeat it from the emitter to the hit.
  c.over(c.area(), [](Vec2 p) {
    float x = std::fabs(p.x);
    float core = 1 - smoothstep(0.02f, 0.05f, x);
    float halo = 1 - smoothstep(0.0f, 0.24f, x);
    // Squaring makes the halo drop quickly: at x = 0.12 it is 0.5, so alpha is 0.25 * 0.85, about
    // 0.21. Past 0.24 nothing is left.
    Color glowColor = palette::beamCyan.withAlpha(halo * halo * 0.85f);
    return engine::lerp(glowColor, Color::hex(0xf2feff), core);
  });
}

void muzzleFlash(Canvas& c) {
  Vec2 base{0, 0};
  c.fillSoft(circle({0, 0.12f}, 0.12f), palette::fireYellow, 0.1f, 0.55f);
  Shape flame = taperedCapsule(base, 0.07f, {0, 0.55f}, 0.01f) |
                taperedCapsule(base, 0.05f, {-0.2f, 0.3f}, 0.008f) |
                taperedCapsule(base, 0.05f, {0.2f, 0.3f}, 0.008f) |
                taperedCapsule(base, 0.04f, {-0.24f, 0.08f}, 0.006f) |
                taperedCapsule(base, 0.04f, {0.24f, 0.08f}, 0.006f);
  c.fill(flame,
         radialGradient(base, 0.5f,
                        {{0, palette::fireCore}, {0.35f, palette::fireYellow}, {1, palette::fireOrange}}));
  // Shrinking by 0.025 removes the thin tips, so the hot inner flame stays short: the middle
  // tongue ends near y = 0.41 instead of 0.55.
  c.fill(flame.grown(-0.025f), radialGradient(base, 0.3f, palette::fireCore, palette::fireYellow), 0.9f);
  c.fill(circle(base + Vec2{0, 0.05f}, 0.05f), Color::white());
}

}  // namespace

void addProjectiles(Recipes& out) {
  out.push_back(recipe("bullet_player", {.width = 16, .height = 40}, playerBullet));
  out.push_back(recipe("bullet_enemy", {.width = 20, .height = 32}, enemyBullet));
  // The float literal matters here: 6.0f / 48 is 0.125, whereas an integer 6 / 48 would be 0.
  out.push_back(recipe("muzzle_flash", {.width = 48, .height = 48, .pivot = {0.5f, 6.0f / 48}}, muzzleFlash));
  out.push_back(recipe("beam_segment", {.width = 32, .height = 64, .pivot = {0.5f, 0}}, beamSegment));
}

}  // namespace content::art
