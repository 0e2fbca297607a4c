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

Touch touchOf(b2Contact& contact);
/// Whether a behaviour on either side (a collider's entity or its body's) overrides the hook: a touch
/// nobody hears needs no manifold.
bool anyoneHears(const Scene& scene, b2Contact& contact, uint32_t hook);
/// Touches still under way after the step, other than those that began in it, that someone hears.
/// `fresh`: every pair that began touching in the step.
std::vector<Touch> continuingTouches(b2World& world, const Scene& scene, std::vector<ColliderPair> fresh);

enum class TouchPhase { Begin, Stay };
void dispatchTouches(Scene& scene, std::vector<Touch> touches, TouchPhase phase);
/// `pairs` sorted.
void dispatchTriggerEnters(Scene& scene, const std::vector<ColliderPair>& pairs);

}  // namespace physics_detail
}  // namespace engine
