#pragma once

#include <array>
#include <cstdint>
#include <initializer_list>
#include <string>
#include <string_view>

namespace engine {

inline constexpr int kPhysicsLayerCount = 16;

/// A set of physics layers, one bit per layer index (an entity's layer()).
struct LayerMask {
  uint16_t bits = 0;

  static constexpr LayerMask all() { return {0xFFFF}; }
  static constexpr LayerMask none() { return {0}; }
  /// Just this layer; an index outside 0..15 gives the empty mask.
  static constexpr LayerMask of(int layer) {
    return {static_cast<uint16_t>(layer >= 0 && layer < kPhysicsLayerCount ? 1u << layer : 0u)};
  }
  constexpr bool contains(int layer) const { return (bits & of(layer).bits) != 0; }
  constexpr bool empty() const { return bits == 0; }
  constexpr LayerMask operator|(LayerMask o) const { return {static_cast<uint16_t>(bits | o.bits)}; }
  constexpr LayerMask operator&(LayerMask o) const { return {static_cast<uint16_t>(bits & o.bits)}; }
  constexpr LayerMask operator~() const { return {static_cast<uint16_t>(~bits)}; }
  constexpr bool operator==(const LayerMask&) const = default;
};

/// Names of the physics layers and which pairs of layers collide. Layer 0 is "Default"; the others have
/// no name until given one. Every layer collides with every layer until told otherwise.
class CollisionLayers {
 public:
  CollisionLayers();

  void setName(int layer, std::string name);
  /// Empty for an unnamed layer or an index out of range.
  const std::string& name(int layer) const;
  /// The lowest layer with this name, or -1. The empty name finds nothing.
  int indexOf(std::string_view name) const;
  /// The named layers together. A name no layer has is reported (it is a typo in the code) and adds nothing.
  LayerMask maskOf(std::initializer_list<std::string_view> names) const;

  /// Symmetric: a with b is b with a.
  void setCollide(int a, int b, bool collide);
  bool collide(int a, int b) const;
  /// Every layer that collides with this one.
  LayerMask collidesWith(int layer) const;

 private:
  std::array<std::string, kPhysicsLayerCount> names_;
  std::array<LayerMask, kPhysicsLayerCount> matrix_;
};

}  // namespace engine
