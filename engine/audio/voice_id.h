#pragma once

#include <cstdint>

namespace engine {

/// Names one playing voice of the mixer. It goes stale by itself when the voice ends or is stolen (the
/// slot's generation moves on), so holding one is always safe. The default value names nothing.
struct VoiceId {
  uint32_t index = 0;
  uint32_t generation = 0;
  constexpr bool operator==(const VoiceId&) const = default;
  explicit constexpr operator bool() const { return generation != 0; }
};

}  // namespace engine
