#pragma once

#include "content/art/kit/canvas.h"

namespace content::art {

/// How one part of a sprite is drawn in the house style: a flat colour with a dark outline, lit from the
/// top-left so the rim facing the light is brighter and the far rim falls into shade.
struct Look {
  /// In multiples of the house outline width; 0 draws no outline.
  float outline = 1;
  /// Strength of the rim light and rim shade; 0 leaves the colour flat.
  float bevel = 1;
  /// How far in from the edge the rim light reaches, in units.
  float depth = 0.08f;
  /// A soft specular spot towards the light: metal, helmets, glass.
  float gloss = 0;
};

/// The direction light comes from (up and to the left, in sprite units).
Vec2 lightDirection();
/// The house outline width on this canvas, in units (about two pixels on a 64-per-unit sprite).
float outlineWidth(const Canvas& canvas);

/// Draws a part: fill, shading and outline in one pass, so the outline hugs the anti-aliased edge.
void part(Canvas& canvas, const Shape& shape, const Paint& paint, Look look = {});
/// As part(), and again one canvas width or height away on every side, so a detail crossing the edge of a
/// tile comes back in on the opposite edge and the tile stays seamless.
void partTiled(Canvas& canvas, const Shape& shape, const Paint& paint, Look look = {});
/// As Canvas::fill(), wrapped like partTiled().
void fillTiled(Canvas& canvas, const Shape& shape, const Paint& paint, float opacity = 1);
/// A soft shadow cast down and to the right, as if the thing stood on the floor; `lift` raises it higher
/// (the shadow moves further and softens).
void dropShadow(Canvas& canvas, const Shape& shape, float strength = 1, float lift = 1);
/// A halo of light around the shape fading out over `radius` units.
void glow(Canvas& canvas, const Shape& shape, Color color, float radius, float strength = 1);
/// A thin line of colour without outline (seams, stitches, scratches, highlights).
void detail(Canvas& canvas, const Shape& shape, Color color, float opacity = 1);

}  // namespace content::art
