#pragma once

#include <bit>
#include <cstdint>
#include <string_view>

#include "engine/core/vec2.h"

namespace engine {

/// FNV-1a over the raw bits of what it is fed: two runs agree only if they agree bit for bit.
class StateHasher {
 public:
  void add(uint64_t v) {
    for (int i = 0; i < 8; ++i) byte(static_cast<uint8_t>(v >> (8 * i)));
  }
  void add(int v) { add(static_cast<uint64_t>(static_cast<int64_t>(v))); }
  void add(uint32_t v) { add(static_cast<uint64_t>(v)); }
  void add(bool v) { byte(v ? 1 : 0); }
  void add(float v) { add(static_cast<uint64_t>(std::bit_cast<uint32_t>(v))); }
  void add(double v) { add(std::bit_cast<uint64_t>(v)); }
  void add(Vec2 v) { add(v.x), add(v.y); }
  void add(std::string_view s) {
    add(static_cast<uint64_t>(s.size()));
    for (char c : s) byte(static_cast<uint8_t>(c));
  }
  uint64_t value() const { return hash_; }

 private:
  void byte(uint8_t b) {
    hash_ ^= b;
    hash_ *= 1099511628211ULL;
  }
  uint64_t hash_ = 1469598103934665603ULL;
};

}  // namespace engine
