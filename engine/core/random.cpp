#include "engine/core/random.h"

#include <cmath>

namespace engine {

void Rng::reseed(uint64_t seed, uint64_t stream) {
  state_ = 0;
  inc_ = (stream << 1u) | 1u;
  next();
  state_ += seed;
  next();
}

uint32_t Rng::next() {
  uint64_t old = state_;
  state_ = old * 6364136223846793005ULL + inc_;
  auto xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  auto rot = static_cast<uint32_t>(old >> 59u);
  return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

int Rng::range(int lo, int hi) {
  if (hi <= lo) return lo;
  auto span = static_cast<uint32_t>(static_cast<int64_t>(hi) - lo);
  // Rejection keeps every value equally likely: drop the tail that does not fill a whole span.
  uint32_t threshold = (0u - span) % span;
  for (;;) {
    uint32_t r = next();
    if (r >= threshold) return static_cast<int>(lo + static_cast<int64_t>(r % span));
  }
}

float Rng::fraction() {
  // Divide by 2^32 - 1 so that both 0 and 1 can come out.
  return static_cast<float>(static_cast<double>(next()) / 4294967295.0);
}

float Rng::range(float lo, float hi) {
  float t = fraction();
  float v = lo + (hi - lo) * t;
  // Guard float rounding so the result never leaves the closed range.
  if (lo <= hi) return v < lo ? lo : (v > hi ? hi : v);
  return v > lo ? lo : (v < hi ? hi : v);
}

int roundHalfEven(float value) {
  double v = value;
  double floorV = std::floor(v);
  double diff = v - floorV;
  double result;
  if (diff > 0.5) {
    result = floorV + 1;
  } else if (diff < 0.5) {
    result = floorV;
  } else {
    result = std::fmod(floorV, 2.0) == 0 ? floorV : floorV + 1;
  }
  return static_cast<int>(result);
}

}  // namespace engine
