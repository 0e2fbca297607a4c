#pragma once

#include <cstdint>

#include "engine/core/vec2.h"

namespace content::art {

using engine::Vec2;

/// A well-mixed 32-bit hash of a lattice cell; the same numbers on every compiler, unlike std::
/// distributions.
uint32_t hashCell(int x, int y, uint32_t seed);

/// How often a pattern repeats, in lattice cells along x and y; 0 never repeats. Sampling a tile at
/// n cells per unit with a period of n makes it seamless.
struct Period {
  int x = 0;
  int y = 0;
  Period() = default;
  Period(int both) : x(both), y(both) {}  // NOLINT: a square period is the usual case
  Period(int alongX, int alongY) : x(alongX), y(alongY) {}
};

/// Smooth value noise in [0, 1] with one lattice cell per unit.
float valueNoise(Vec2 p, uint32_t seed, Period period = {});

/// Octaves of value noise, each twice the frequency and half the weight of the last, normalised to [0, 1].
float fractalNoise(Vec2 p, int octaves, uint32_t seed, Period period = {});

/// Distance from p to the nearest of one scattered point per cell (0 at a point, about 0.5 between two):
/// stones, spots, cells of cracked earth.
float cellNoise(Vec2 p, uint32_t seed, Period period = {});

/// A small deterministic generator for scattering details (droplets, pebbles, scratches) inside one sprite.
class Dice {
 public:
  explicit Dice(uint32_t seed) : state_(seed * 2654435761u + 0x9e3779b9u) {}
  uint32_t next();
  /// In [0, 1).
  float unit() { return static_cast<float>(next() >> 8) * (1.0f / 16777216.0f); }
  /// In [lo, hi).
  float range(float lo, float hi) { return lo + (hi - lo) * unit(); }

 private:
  uint32_t state_;
};

}  // namespace content::art
