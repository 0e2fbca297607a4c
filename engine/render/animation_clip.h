#pragma once

#include <string>
#include <vector>

#include "engine/core/color.h"
#include "engine/core/vec2.h"

namespace engine {

template <class T>
struct Keyframe {
  /// Seconds from the start of the clip.
  float time = 0;
  T value{};
};

namespace detail {
inline float blend(float a, float b, float t) { return a + (b - a) * t; }
inline Vec2 blend(Vec2 a, Vec2 b, float t) { return lerp(a, b, t); }
inline Color blend(Color a, Color b, float t) { return lerp(a, b, t); }
}  // namespace detail

/// Values over time, straight lines between keys (listed in time order). Before the first key the track
/// holds the first value, after the last the last.
template <class T>
struct Track {
  std::vector<Keyframe<T>> keys{};

  bool empty() const { return keys.empty(); }
  T sample(float time) const {
    if (keys.empty()) return T{};
    if (time <= keys.front().time) return keys.front().value;
    for (size_t i = 1; i < keys.size(); ++i) {
      const Keyframe<T>& a = keys[i - 1];
      const Keyframe<T>& b = keys[i];
      if (time < b.time) {
        float span = b.time - a.time;
        return span > 0 ? detail::blend(a.value, b.value, (time - a.time) / span) : b.value;
      }
    }
    return keys.back().value;
  }
};

/// A sprite change at a time of the clip (frame-by-frame animation steps, it does not blend).
struct SpriteKey {
  float time = 0;
  std::string sprite{};
};

/// One animation. Transform tracks are offsets from the pose the entity had when its animator started, so
/// whatever else moves the entity still moves it.
struct AnimationClip {
  /// Seconds.
  float length = 1;
  bool loop = true;
  /// Added to the resting local position.
  Track<Vec2> position{};
  /// Degrees added to the resting local rotation.
  Track<float> rotation{};
  /// Multiplies the resting local scale.
  Track<Vec2> scale{};
  /// Tint of the entity's SpriteRenderer.
  Track<Color> color{};
  /// Sprite id of the entity's SpriteRenderer, in time order.
  std::vector<SpriteKey> sprite{};

  /// The sprite id in force at the time, or null when the clip changes no sprite.
  const std::string* spriteAt(float time) const {
    if (sprite.empty()) return nullptr;
    const std::string* current = &sprite.front().sprite;
    for (const SpriteKey& key : sprite)
      if (key.time <= time) current = &key.sprite;
    return current;
  }
};

}  // namespace engine
