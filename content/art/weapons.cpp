/*
 * Draws the guns and the knife in world units and registers them as recipes at a chosen pixel
 * density. Long guns are built on one centreline, X, mostly from boxes that along lays between two
 * heights; the pistol and the knife sit on the grip hand instead. Parts are painted so that later
 * ones hide the joints and cut ends of earlier ones, which makes the order of the calls matter.
 * The finishes start from these same drawings, repainting their grey pixels.
 */
#include "content/art/hold.h"
#include "content/art/kit/palette.h"
#include "content/art/kit/style.h"
#include "content/art/recipe.h"

namespace content::art {

namespace {

// Weapons share the holder's origin (the body's centre), pointing up; the image reaches from just behind
// the origin to past the longest muzzle.
constexpr Frame kGunFrame{.width = 40, .height = 72, .pivot = {0.5f, 8.0f / 72.0f}};

constexpr float X = hold::barrelX;
// Guns are drawn thicker than life so they still read on a phone held at arm's length.
constexpr float kChunk = 1.35f;

// Spans two heights on the gun's centreline. Widths and corners are thickened by kChunk but
// lengths are not: from 0.8 to 0.9 with half width 0.022 gives a box centred at 0.85, 0.1 long and
// 0.0297 to either side.
Shape along(float from, float to, float halfWidth, float corner = 0.01f) {
  return box({X, (from + to) * 0.5f}, {halfWidth * kChunk, (to - from) * 0.5f}, corner * kChunk);
}

// The offset is in plain units, not scaled by kChunk, so it keeps its value when the thickness
// changes.
Shape along(float from, float to, float halfWidth, float corner, float offsetX) {
  return along(from, to, halfWidth, corner).moved({offsetX, 0});
}

void metal(Canvas& c, const Shape& s, Color color = palette::gunmetal) {
  part(c, s, color, {.depth = 0.03f, .gloss = 0.35f});
}

void vents(Canvas& c, float from, float to, int count, Color color) {
  for (int i = 0; i < count; ++i) {
    // Centres the slots in equal slices, so none touches an end: four between 0.46 and 0.63 start
    // at 0.481 and step by 0.0425.
    float y = from + (to - from) * (i + 0.5f) / count;
    detail(c, capsule({X - 0.018f, y}, {X + 0.018f, y}, 0.006f), color, 0.8f);
  }
}

// Works back from the muzzle, overlapping as it goes: the barrel covers the rear of the brake, the
// handguard the rear of the barrel, and the receiver the rear of the handguard and the inner end
// of the magazine. The scope comes after the receiver because it sits on top.
void rifle(Canvas& c) {
  metal(c, along(0.8f, 0.9f, 0.022f));                            // muzzle brake
  metal(c, along(0.62f, 0.84f, 0.013f), palette::steel);          // barrel
  metal(c, along(0.42f, 0.66f, 0.034f, 0.015f), palette::black);  // handguard
  vents(c, 0.46f, 0.63f, 4, palette::gunmetal);
  part(c, taperedCapsule({X - 0.06f, 0.36f}, 0.026f, {X - 0.12f, 0.45f}, 0.028f),
       palette::black);                                             // magazine
  metal(c, along(0.2f, 0.46f, 0.038f, 0.015f));                     // receiver
  part(c, along(0.13f, 0.25f, 0.03f, 0.02f), palette::black);       // stock
  metal(c, along(0.29f, 0.43f, 0.024f, 0.02f), palette::charcoal);  // scope
  part(c, circle({X, 0.43f}, 0.02f), palette::beamCyan, {.outline = 0.5f, .gloss = 0.9f});
}

// The AK: wooden stock and handguards, a curved magazine, the gas tube riding beside the barrel to its gas
// block, the slanted brake. Its metal is the gunmetal the finishes repaint; its wood stays wood in every
// skin.
void ak(Canvas& c) {
  constexpr Vec2 bend{X - 0.04f, 0.57f};  // the magazine curves forward about this point
  // A slice of a ring about the bend. Its end at -80 degrees lies near (X - 0.01, 0.4), where the
  // receiver later covers it; the other, at -136, sticks out to the left and further forward.
  const Shape magazine = (ring(bend, 0.175f, 0.07f) & sector(bend, 0.3f, -136, -80)).grown(0.006f);
  part(c, magazine, palette::charcoal, {.gloss = 0.25f});
  detail(c, ring(bend, 0.175f, 0.008f) & sector(bend, 0.3f, -130, -100), palette::slate, 0.9f);
  part(c, taperedCapsule({X - 0.035f, 0.33f}, 0.026f, {X - 0.09f, 0.285f}, 0.022f),
       palette::charcoal);  // grip
  const Shape stock =
      polygon({{X - 0.04f, 0.28f}, {X + 0.04f, 0.28f}, {X + 0.068f, 0.15f}, {X - 0.068f, 0.15f}});
  part(c, stock, palette::woodLight, {.outline = 0.8f, .depth = 0.03f});
  // The lower ends are spread by 1.4, so the grain fans out with the widening stock.
  for (float x : {-0.02f, 0.012f})
    detail(c, capsule({X + x * 1.4f, 0.17f}, {X + x, 0.245f}, 0.004f), palette::woodDark, 0.6f);
  part(c, box({X, 0.142f}, {0.07f, 0.012f}, 0.006f), palette::black, {.outline = 0.8f});  // butt plate
  metal(c, along(0.255f, 0.45f, 0.036f, 0.012f));                                         // receiver
  for (float y : {0.28f, 0.302f, 0.324f})  // ribs of the dust cover
    detail(c, capsule({X - 0.032f, y}, {X + 0.032f, y}, 0.005f), palette::steel, 0.8f);
  part(c, capsule({X + 0.055f, 0.3f}, {X + 0.055f, 0.39f}, 0.007f), palette::steel,
       {.outline = 0.6f});  // selector lever
  part(c, capsule({X + 0.05f, 0.425f}, {X + 0.088f, 0.43f}, 0.011f), palette::steel,
       {.outline = 0.7f, .gloss = 0.5f});                                                // charging handle
  metal(c, along(0.6f, 0.845f, 0.011f, 0.005f, -0.01f), palette::steel);                 // barrel
  metal(c, capsule({X + 0.026f, 0.56f}, {X + 0.026f, 0.675f}, 0.013f), palette::steel);  // gas tube
  // Painted after the barrel and the gas tube, so it hides where they begin.
  const Shape guard = along(0.455f, 0.6f, 0.05f, 0.024f);
  part(c, guard, palette::woodLight, {.outline = 0.8f, .depth = 0.03f});  // handguard
  detail(c, capsule({X + 0.026f, 0.47f}, {X + 0.026f, 0.585f}, 0.012f), palette::wood, 0.9f);
  for (float y : {0.5f, 0.53f, 0.56f})
    detail(c, capsule({X - 0.05f, y}, {X - 0.02f, y}, 0.004f), palette::woodDark, 0.7f);
  metal(c, along(0.445f, 0.475f, 0.03f, 0.008f), palette::charcoal);  // rear sight
  // The gas block reaches from X - 0.034 to X + 0.046, wide enough to bridge the barrel on the
  // left and the gas tube on the right, and covers the tube's front end.
  metal(c, polygon({{X - 0.034f, 0.66f}, {X + 0.046f, 0.66f}, {X + 0.046f, 0.685f}, {X - 0.034f, 0.71f}}));
  metal(c, along(0.765f, 0.795f, 0.026f, 0.008f, -0.006f));                                  // front sight
  // The tilted half plane cuts the front at a slant, from about 0.898 on the left to 0.879 on the
  // right.
  metal(c, along(0.8f, 0.9f, 0.021f, 0.006f, -0.01f) & halfPlane({X, 0.885f}, {0.35f, 1}));  // brake
  detail(c, capsule({X - 0.01f, 0.82f}, {X - 0.01f, 0.86f}, 0.005f), palette::black, 0.9f);
}

void shotgun(Canvas& c) {
  metal(c, along(0.42f, 0.9f, 0.022f, 0.01f), palette::steel);  // barrel
  detail(c, capsule({X, 0.45f}, {X, 0.88f}, 0.005f), palette::chrome, 0.6f);
  part(c, along(0.47f, 0.64f, 0.036f, 0.02f), palette::woodLight, {.depth = 0.03f});  // pump
  for (float y : {0.51f, 0.55f, 0.59f})
    detail(c, capsule({X - 0.025f, y}, {X + 0.025f, y}, 0.005f), palette::woodDark);
  metal(c, along(0.22f, 0.46f, 0.036f, 0.015f));  // receiver
  part(c, taperedCapsule({X, 0.14f}, 0.04f, {X, 0.26f}, 0.028f), palette::wood, {.depth = 0.03f});  // stock
  part(c, circle({X + 0.04f, 0.32f}, 0.014f), palette::brass, {.outline = 0.5f, .gloss = 0.8f});    // shells
  part(c, circle({X + 0.04f, 0.36f}, 0.014f), palette::brass, {.outline = 0.5f, .gloss = 0.8f});
}

void beam(Canvas& c) {
  // The glow goes down first, so the emitter covers its middle and a halo is left around the
  // muzzle.
  glow(c, circle({X, 0.84f}, 0.03f), palette::beamCyan.withAlpha(0.7f), 0.1f);
  metal(c, along(0.7f, 0.86f, 0.03f, 0.02f), palette::chrome);  // emitter
  part(c, circle({X, 0.855f}, 0.022f), palette::beamCyan, {.outline = 0.5f, .gloss = 1});
  part(c, along(0.2f, 0.72f, 0.045f, 0.035f), palette::offWhite, {.gloss = 0.3f});  // shell
  for (float y : {0.44f, 0.53f, 0.62f}) {
    // After kChunk the coils reach 0.0675 to either side and the shell 0.061, so they stand out as
    // rings.
    Shape coil = along(y - 0.02f, y + 0.02f, 0.05f, 0.015f);
    glow(c, coil, palette::beamCyan.withAlpha(0.5f), 0.05f);
    part(c, coil, palette::beamCyan, {.outline = 0.6f, .gloss = 0.6f});
  }
  part(c, along(0.24f, 0.38f, 0.022f, 0.012f), palette::charcoal);
  part(c, along(0.13f, 0.24f, 0.032f, 0.025f), palette::slate);
}

void flamer(Canvas& c) {
  glow(c, circle({X, 0.86f}, 0.02f), palette::uiBlue.withAlpha(0.8f), 0.06f);
  metal(c, along(0.62f, 0.86f, 0.018f, 0.01f), palette::steel);  // nozzle
  metal(c, along(0.8f, 0.85f, 0.028f), palette::brass);
  part(c, circle({X, 0.87f}, 0.014f), Color::hex(0x9fd8ff), {.outline = 0, .gloss = 1});  // pilot light
  // The tank's inner edge is at X - 0.045 and the body reaches X - 0.051, so the body, painted
  // later, overlaps it and leaves no gap.
  part(c, capsule({X - 0.1f, 0.24f}, {X - 0.1f, 0.52f}, 0.055f), palette::hostileRed,
       {.gloss = 0.45f});  // tank
  detail(c, capsule({X - 0.1f, 0.3f}, {X - 0.1f, 0.46f}, 0.01f), palette::fireYellow, 0.8f);
  metal(c, along(0.2f, 0.64f, 0.038f, 0.02f));  // body
  vents(c, 0.48f, 0.6f, 3, palette::black);
  part(c, capsule({X - 0.06f, 0.5f}, {X - 0.03f, 0.56f}, 0.012f), palette::black, {.outline = 0.5f});  // hose
  part(c, along(0.14f, 0.24f, 0.028f, 0.02f), palette::black);
}

void pistol(Canvas& c) {
  // Since along builds on X, this offset moves the parts onto the grip hand, the one that holds
  // the pistol.
  float x = hold::gripHand.x - X;
  part(c, along(0.17f, 0.3f, 0.024f, 0.012f, x), palette::black);  // grip
  metal(c, along(0.22f, 0.48f, 0.03f, 0.012f, x));                 // slide
  for (float y : {0.24f, 0.27f, 0.3f})
    detail(c, capsule({X + x - 0.02f, y}, {X + x + 0.02f, y}, 0.004f), palette::black);
  part(c, circle({X + x, 0.465f}, 0.012f), palette::black, {.outline = 0});
}

void smg(Canvas& c) {
  metal(c, along(0.56f, 0.7f, 0.018f), palette::black);  // suppressor
  metal(c, along(0.22f, 0.58f, 0.036f, 0.015f));         // body
  vents(c, 0.44f, 0.56f, 3, palette::black);
  part(c, box({X - 0.085f, 0.38f}, {0.05f, 0.022f}, 0.01f), palette::black);  // side magazine
  part(c, along(0.15f, 0.24f, 0.016f, 0.01f), palette::charcoal);             // folded stock
  part(c, circle({X, 0.46f}, 0.014f), palette::steel, {.outline = 0.5f, .gloss = 0.6f});
}

// Placed straight on the grip hand without along, so kChunk does not thicken it.
void knife(Canvas& c) {
  Vec2 grip = hold::gripHand;
  Shape blade = polygon({{grip.x - 0.03f, 0.3f},
                         {grip.x + 0.03f, 0.3f},
                         {grip.x + 0.028f, 0.5f},
                         {grip.x, 0.6f},
                         {grip.x - 0.02f, 0.52f}});
  part(c, blade, palette::chrome, {.depth = 0.02f, .gloss = 0.6f});
  detail(c, capsule({grip.x + 0.008f, 0.31f}, {grip.x + 0.006f, 0.48f}, 0.005f), Color::hex(0xe8eef2), 0.8f);
  // Covers the square base of the blade at 0.3; the handle then overlaps the guard's rear edge.
  part(c, box({grip.x, 0.295f}, {0.058f, 0.016f}, 0.008f), palette::steel);  // guard
  part(c, box({grip.x, 0.22f}, {0.028f, 0.07f}, 0.018f), palette::leather);  // handle
  for (float y : {0.19f, 0.22f, 0.25f})
    detail(c, capsule({grip.x - 0.02f, y}, {grip.x + 0.02f, y}, 0.004f), palette::woodDark);
}

}  // namespace

void addWeaponsDrawn(Recipes& out, int detail, const std::string& suffix) {
  // Size and pixels per unit grow together, so the gun keeps its size in the world and the drawing
  // functions need no change: detail 4 gives 160 by 288 pixels at 256 per unit, still 0.625 by
  // 1.125 units. The pivot is a fraction and carries over as it is.
  const Frame frame{.width = kGunFrame.width * detail,
                    .height = kGunFrame.height * detail,
                    .pixelsPerUnit = kGunFrame.pixelsPerUnit * static_cast<float>(detail),
                    .pivot = kGunFrame.pivot};
  // The "gun_" prefix is what addFinishes looks for when it picks the drawings to repaint; an id
  // without it gets no skins, as with the knife below.
  out.push_back(recipe("gun_rifle" + suffix, frame, rifle));
  out.push_back(recipe("gun_ak" + suffix, frame, ak));
  out.push_back(recipe("gun_shotgun" + suffix, frame, shotgun));
  out.push_back(recipe("gun_beam" + suffix, frame, beam));
  out.push_back(recipe("gun_flamer" + suffix, frame, flamer));
  out.push_back(recipe("gun_pistol" + suffix, frame, pistol));
  out.push_back(recipe("gun_smg" + suffix, frame, smg));
  out.push_back(recipe("knife" + suffix, frame, knife));
}

void addWeapons(Recipes& out) { addWeaponsDrawn(out, 1, ""); }

}  // namespace content::art
