#pragma once

// The touches a step produced, captured as plain values so that dispatch can run after the simulation
// while hooks destroy, spawn and disable freely.

#include <cstdint>
#include <vector>

#include "engine/core/vec2.h"
#include "engine/physics/physics_internal.h"

class b2Contact;
class b2World;

namespace engine {

class Scene;

namespace physics_detail {

/// A touch between two solid colliders; `first` is the lower packed slot.
struct Touch {
  ColliderPair pair;
  Vec2 point{};
  Vec2 normal{};  // from first towards second
  Vec2 velocityOfFirst{};
  Vec2 velocityOfSecond{};
};

/// With `geometry` false only the pair is filled in (no listener reads the rest).
Touch touchOf(b2Contact& contact, bool geometry = true);
/// Every hook overridden by a behaviour on either side (a collider's entity or its body's): a touch nobody
/// hears needs no record, and one nobody reads the geometry of needs no manifold.
uint32_t hooksOfTouch(const Scene& scene, b2Contact& contact);
/// Touches still under way after the step, other than those that began in it, that someone hears.
/// `fresh`: every pair that began touching in the step.
std::vector<Touch> continuingTouches(b2World& world, const Scene& scene, std::vector<ColliderPair> fresh);

enum class TouchPhase { Begin, Stay };
void dispatchTouches(Scene& scene, const std::vector<Touch>& touches, TouchPhase phase);
/// `pairs` sorted.
void dispatchTriggerEnters(Scene& scene, const std::vector<ColliderPair>& pairs);

}  // namespace physics_detail
}  // namespace engine
