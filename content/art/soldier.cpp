/*
 * Paints a soldier from above in layers, back to front: one shadow for the whole body, then
 * backpack, torso, vest, shoulder pads, sleeves, armbands, gloves and finally the head. Later
 * paint covers earlier paint, so the order of the calls in drawSoldier is part of the picture. The
 * torso and arm outlines come from small functions because the shadow and the cloth both need them
 * and must agree. Nothing is kept between calls.
 */
#include "content/art/soldier.h"

#include "content/art/hold.h"
#include "content/art/kit/noise.h"
#include "content/art/kit/style.h"

namespace content::art {

namespace {

// The returned paint holds copies of the colour and the seed, not a reference to the look, so it
// may outlive the call that made it.
Paint cloth(const SoldierLook& look, Color base) {
  if (!look.camo) {
    return Paint([base, seed = look.seed](Vec2 p) {
      // A faint weave so large areas of cloth are not dead flat.
      return toned(base, (valueNoise(p * 40.0f, seed) - 0.5f) * 0.08f);
    });
  }
  // Two noise fields over the same cloth: the offset and the other seed keep the light blotches
  // from following the dark ones. The dark test comes first and wins where both apply, so n = 0.3
  // with m = 0.7 gives the dark shade.
  return Paint([base, seed = look.seed](Vec2 p) {
    float n = fractalNoise(p * 6.5f, 2, seed);
    float m = fractalNoise(p * 6.5f + Vec2{17.3f, 4.1f}, 2, seed + 5);
    if (n < 0.36f) return darker(base, 0.45f);
    if (m > 0.64f) return lighter(toned(base, 0.05f), 0.22f);
    return base;
  });
}

Shape rightArm() {
  Vec2 shoulder{0.27f, 0.0f}, elbow{0.25f, 0.17f};
  return taperedCapsule(shoulder, 0.085f, elbow, 0.07f) |
         taperedCapsule(elbow, 0.068f, hold::gripHand, 0.055f);
}

// Not a mirror of the right arm: the elbow lies further forward, at 0.29 against 0.17. Both
// capsules end on the elbow, so their union has no gap there.
Shape leftArm() {
  Vec2 shoulder{-0.27f, 0.02f}, elbow{-0.17f, 0.29f};
  return taperedCapsule(shoulder, 0.085f, elbow, 0.068f) |
         taperedCapsule(elbow, 0.066f, hold::supportHand, 0.055f);
}

Shape torso() {
  return ellipse({0, -0.03f}, {0.37f, 0.19f})
      .blended(capsule({-0.25f, -0.02f}, {0.25f, -0.02f}, 0.13f), 0.05f);
}

void drawHead(Canvas& canvas, const SoldierLook& look) {
  const Vec2 head{0, 0.03f};
  Shape skull = circle(head, 0.15f);
  switch (look.headgear) {
    case Headgear::Helmet:
    case Headgear::GasMask: {
      Shape helmet = circle(head + Vec2{0, -0.005f}, 0.175f);
      part(canvas, helmet, look.hat, {.gloss = 0.35f});
      detail(canvas, ring(head, 0.125f, 0.012f), darker(look.hat, 0.35f), 0.6f);
      if (look.headgear == Headgear::GasMask) {
        part(canvas, ellipse(head + Vec2{0, 0.16f}, {0.1f, 0.07f}), palette::charcoal);
        part(canvas, circle(head + Vec2{0, 0.2f}, 0.055f), palette::steelGrey, {.gloss = 0.5f});
        detail(canvas, ring(head + Vec2{0, 0.2f}, 0.028f, 0.012f), palette::charcoal);
      }
      break;
    }
    case Headgear::HeavyHelmet: {
      part(canvas, circle(head, 0.19f), look.hat, {.gloss = 0.4f});
      Shape visor = ring(head, 0.15f, 0.06f) & sector(head, 0.3f, 50, 130);
      part(canvas, visor, look.accent, {.bevel = 0.5f, .gloss = 0.6f});
      detail(canvas, capsule(head + Vec2{-0.06f, -0.04f}, head + Vec2{0.06f, -0.04f}, 0.012f),
             darker(look.hat, 0.4f), 0.7f);
      break;
    }
    case Headgear::Beret: {
      part(canvas, skull, look.skin);
      part(canvas, ellipse(head + Vec2{0, 0.13f}, {0.045f, 0.035f}), toned(look.skin, -0.1f),
           {.bevel = 0.4f});
      Shape beret = ellipse(head + Vec2{-0.025f, -0.01f}, {0.165f, 0.145f}).rotated(18, head);
      part(canvas, beret, look.hat, {.gloss = 0.15f});
      // A look with a transparent accent still gets a badge, in brass.
      part(canvas, circle(head + Vec2{-0.09f, 0.06f}, 0.03f),
           look.accent.a > 0 ? look.accent : palette::brass, {.outline = 0.7f, .gloss = 0.6f});
      break;
    }
    case Headgear::Cap: {
      part(canvas, skull, look.skin);
      // The peak goes under the crown: it reaches 0.15 + 0.075 = 0.225 ahead of the head's centre
      // and the crown 0.155, so 0.07 of it shows.
      part(canvas, ellipse(head + Vec2{0, 0.15f}, {0.13f, 0.075f}), darker(look.hat, 0.15f));
      part(canvas, circle(head, 0.155f), look.hat, {.gloss = 0.2f});
      detail(canvas, circle(head, 0.02f), darker(look.hat, 0.4f));
      break;
    }
    case Headgear::Hood: {
      Shape hood = ellipse(head + Vec2{0, -0.02f}, {0.19f, 0.2f});
      part(canvas, hood, look.hat);
      // Opening and face nest inside the hood, their front edges at 0.175 and 0.165 against its
      // 0.18, which leaves a dark rim round the face.
      part(canvas, ellipse(head + Vec2{0, 0.075f}, {0.11f, 0.1f}), darker(look.hat, 0.65f), {.bevel = 0.3f});
      part(canvas, ellipse(head + Vec2{0, 0.09f}, {0.085f, 0.075f}), look.skin, {.outline = 0.6f});
      break;
    }
    case Headgear::Bandana: {
      part(canvas, skull, darker(look.skin, 0.55f), {.gloss = 0.1f});  // cropped hair
      part(canvas, ellipse(head + Vec2{0, 0.125f}, {0.065f, 0.05f}), look.skin, {.bevel = 0.5f});
      Shape band = ring(head, 0.13f, 0.05f) & halfPlane(head + Vec2{0, -0.02f}, {0, -1});
      part(canvas, band, look.hat, {.bevel = 0.5f});
      part(canvas, taperedCapsule(head + Vec2{0.02f, -0.15f}, 0.03f, head + Vec2{0.09f, -0.27f}, 0.018f),
           look.hat);
      break;
    }
  }
  if (look.medicCross) {
    Vec2 c = head + Vec2{0, -0.02f};
    part(canvas, circle(c, 0.085f), palette::offWhite, {.outline = 0.6f, .bevel = 0.4f});
    Shape cross = box(c, {0.055f, 0.018f}, 0.005f) | box(c, {0.018f, 0.055f}, 0.005f);
    // This cross takes the accent, while the one on the backpack has a fixed palette colour, so a
    // new accent does not recolour both.
    part(canvas, cross, look.accent, {.outline = 0, .bevel = 0.3f});
  }
  if (look.goggles) {
    Vec2 g = head + Vec2{0, 0.115f};
    part(canvas, capsule(g + Vec2{-0.11f, -0.02f}, g + Vec2{0.11f, -0.02f}, 0.035f), palette::black);
    glow(canvas, capsule(g + Vec2{-0.06f, 0}, g + Vec2{0.06f, 0}, 0.02f), look.accent.withAlpha(0.6f), 0.06f);
    part(canvas, circle(g + Vec2{-0.05f, 0}, 0.032f), look.accent, {.outline = 0.6f, .gloss = 0.8f});
    part(canvas, circle(g + Vec2{0.05f, 0}, 0.032f), look.accent, {.outline = 0.6f, .gloss = 0.8f});
  }
}

}  // namespace

void drawSoldier(Canvas& canvas, const SoldierLook& look) {
  Shape body = torso() | rightArm() | leftArm();
  // Must match the pack box painted below, or the shadow and the pack drift apart.
  if (look.pack.a > 0) body = body | box({0, -0.21f}, {0.19f, 0.12f}, 0.06f);
  dropShadow(canvas, body);

  if (look.pack.a > 0) {
    Shape pack = box({0, -0.21f}, {0.19f, 0.12f}, 0.06f);
    part(canvas, pack, look.pack);
    part(canvas, box({0, -0.27f}, {0.13f, 0.05f}, 0.03f), toned(look.pack, -0.12f), {.outline = 0.7f});
    if (look.medicCross) {
      Shape cross = box({0, -0.25f}, {0.06f, 0.02f}) | box({0, -0.25f}, {0.02f, 0.06f});
      part(canvas, cross, palette::medicRed, {.outline = 0.6f});
    }
  }
  part(canvas, torso(), cloth(look, look.uniform));
  part(canvas, box({0, -0.06f}, {0.21f, 0.15f}, 0.09f), look.vest);
  for (float side : {-1.0f, 1.0f}) {
    detail(canvas, capsule({0.12f * side, -0.15f}, {0.12f * side, 0.1f}, 0.014f), darker(look.vest, 0.35f),
           0.7f);
  }
  if (look.shoulderPads) {
    for (float side : {-1.0f, 1.0f}) {
      part(canvas, ellipse({0.29f * side, -0.02f}, {0.1f, 0.12f}), look.vest, {.gloss = 0.3f});
    }
  }

  part(canvas, rightArm(), cloth(look, look.uniform));
  part(canvas, leftArm(), cloth(look, look.uniform));
  // Both a visible accent and a role flag are needed, since goggles and visors use the accent too.
  // Clipping to the arm grown by 0.01 fits the band to the sleeve and lets it stand out a hair
  // beyond the cloth.
  if (look.accent.a > 0 && (look.medicCross || look.shoulderPads)) {
    // Armbands mark the role from any angle.
    part(canvas, capsule({0.245f, 0.08f}, {0.285f, 0.1f}, 0.03f) & rightArm().grown(0.01f), look.accent,
         {.outline = 0.5f, .bevel = 0.4f});
    part(canvas, capsule({-0.275f, 0.1f}, {-0.235f, 0.12f}, 0.03f) & leftArm().grown(0.01f), look.accent,
         {.outline = 0.5f, .bevel = 0.4f});
  }
  // The gloves are a little larger than the arm ends (0.06 against 0.055), so they hide the cuffs.
  part(canvas, circle(hold::gripHand, 0.06f), look.gloves, {.gloss = 0.2f});
  part(canvas, circle(hold::supportHand, 0.06f), look.gloves, {.gloss = 0.2f});

  drawHead(canvas, look);
}

}  // namespace content::art
