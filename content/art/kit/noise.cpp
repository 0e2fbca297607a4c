/*
 * Builds repeatable noise from integer hashes, so equal inputs and seeds give equal patterns. The
 * noise functions hash lattice cells after wrapping their indices to the period, while Dice steps
 * through a sequence using the same mixer.
 */
#include "content/art/kit/noise.h"

#include <algorithm>
#include <cmath>

namespace content::art {

namespace {

uint32_t avalanche(uint32_t h) {
  h ^= h >> 16;
  h *= 0x7feb352du;
  h ^= h >> 15;
  h *= 0x846ca68bu;
  h ^= h >> 16;
  return h;
}

// C++ remainders keep the sign of the dividend, so negatives are shifted up: -1 with a period of 4
// becomes 3.
int wrap(int i, int period) {
  if (period <= 0) return i;
  int m = i % period;
  return m < 0 ? m + period : m;
}

float cellUnit(int x, int y, uint32_t seed) {
  // Keeps 24 bits, which a float holds exactly, so the result stays below 1.
  return static_cast<float>(hashCell(x, y, seed) >> 8) * (1.0f / 16777216.0f);
}

float quintic(float t) { return t * t * t * (t * (t * 6 - 15) + 10); }

}  // namespace

uint32_t hashCell(int x, int y, uint32_t seed) {
  uint32_t h = avalanche(seed ^ 0x2c1b3c6du);
  h = avalanche(h ^ static_cast<uint32_t>(x) * 0x85ebca6bu);
  return avalanche(h ^ static_cast<uint32_t>(y) * 0xc2b2ae35u);
}

float valueNoise(Vec2 p, uint32_t seed, Period period) {
  float fx = std::floor(p.x), fy = std::floor(p.y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float tx = quintic(p.x - fx), ty = quintic(p.y - fy);
  int xa = wrap(x0, period.x), xb = wrap(x0 + 1, period.x);
  int ya = wrap(y0, period.y), yb = wrap(y0 + 1, period.y);
  float a = cellUnit(xa, ya, seed), b = cellUnit(xb, ya, seed);
  float c = cellUnit(xa, yb, seed), d = cellUnit(xb, yb, seed);
  float top = a + (b - a) * tx, bottom = c + (d - c) * tx;
  return top + (bottom - top) * ty;
}

float fractalNoise(Vec2 p, int octaves, uint32_t seed, Period period) {
  float sum = 0, weight = 1, total = 0;
  for (int i = 0; i < octaves; ++i) {
    // Each octave gets its own seed, and the period doubles with the frequency so tiles stay
    // seamless. Dividing by the total weight, 1.5 for two octaves, restores the range; octaves
    // must be at least 1.
    sum += valueNoise(p, seed + static_cast<uint32_t>(i) * 7919u, period) * weight;
    total += weight;
    weight *= 0.5f;
    p = p * 2.0f;
    period = {period.x * 2, period.y * 2};
  }
  return sum / total;
}

float cellNoise(Vec2 p, uint32_t seed, Period period) {
  float fx = std::floor(p.x), fy = std::floor(p.y);
  int x0 = static_cast<int>(fx), y0 = static_cast<int>(fy);
  float nearest = 4;
  for (int dy = -1; dy <= 1; ++dy) {
    for (int dx = -1; dx <= 1; ++dx) {
      uint32_t h = hashCell(wrap(x0 + dx, period.x), wrap(y0 + dy, period.y), seed);
      // Only the hash uses wrapped indices. The point's position keeps the unwrapped cell, so
      // distances across a tile's border stay right.
      float px = static_cast<float>(x0 + dx) + static_cast<float>(h & 0xffff) / 65536.0f;
      float py = static_cast<float>(y0 + dy) + static_cast<float>(h >> 16) / 65536.0f;
      float ddx = px - p.x, ddy = py - p.y;
      nearest = std::min(nearest, ddx * ddx + ddy * ddy);
    }
  }
  return std::sqrt(nearest);
}

uint32_t Dice::next() {
  state_ += 0x6d2b79f5u;
  return avalanche(state_);
}

}  // namespace content::art
